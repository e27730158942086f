#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <optional>

// The part of a job list one run takes: every job whose index is `index`
// modulo `count`. The shards 0 to count - 1 together take every job once.
struct BatchShard {
    int index = 0;
    int count = 1;

    bool whole() const { return count == 1; }
    bool takes(int jobIndex) const { return jobIndex % count == index; }
};

// The shard of this run: `--shard K/N` when given (`option`), else the one a
// scheduler's environment names: a Slurm job array's task
// (SLURM_ARRAY_TASK_ID from SLURM_ARRAY_TASK_MIN in steps of
// SLURM_ARRAY_TASK_STEP, SLURM_ARRAY_TASK_COUNT tasks) or a Kubernetes
// Indexed Job's JOB_COMPLETION_INDEX, of `shardCount` completions (which the
// Job knows and its pods are not told); else the whole list. None, with
// `problem` saying why, when what is given does not make a shard.
std::optional<BatchShard> chooseBatchShard(const QString& option, std::optional<int> shardCount,
                                           const QProcessEnvironment& environment, QString& problem);
