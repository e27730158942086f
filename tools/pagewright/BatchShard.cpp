/*
 * Decides which part of a job list this run takes, as a shard index and count. chooseBatchShard
 * tries, in order, the --shard option, a Slurm array task's environment, and a Kubernetes
 * JOB_COMPLETION_INDEX with --shard-count. The first one present decides, and with none the
 * default BatchShard is returned. Every index and count passes through shardOf, which sets problem
 * and returns none when they are out of range.
 */
#include "BatchShard.h"

namespace {

std::optional<int> numberIn(const QString& text) {
    bool ok = false;
    // Surrounding spaces are ignored; empty or non-numeric text gives none.
    const int number = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

std::optional<BatchShard> shardOf(int index, int count, const QString& source, QString& problem) {
    // A valid shard has 0 ≤ index < count; "4/4" is refused with "the shards of 4 are 0 to 3".
    if (count < 1 || index < 0 || index >= count) {
        problem = count < 1 ? QStringLiteral("%1: there is no shard of %2 shards").arg(source).arg(count)
                            : QStringLiteral("%1 makes shard %2 of %3; the shards of %3 are 0 to %4")
                                  .arg(source)
                                  .arg(index)
                                  .arg(count)
                                  .arg(count - 1);
        return std::nullopt;
    }
    return BatchShard{index, count};
}

// The task's place in the array: arrays are numbered from their first task
// (--array=1-4 starts at 1) in their steps (--array=0-12:4).
std::optional<BatchShard> slurmShard(const QProcessEnvironment& environment, QString& problem) {
    const auto id = numberIn(environment.value(QStringLiteral("SLURM_ARRAY_TASK_ID")));
    const auto count = numberIn(environment.value(QStringLiteral("SLURM_ARRAY_TASK_COUNT")));
    // MIN and STEP default to 0 and 1 when unset; MAX is used for the check only when it is set.
    const auto first =
        numberIn(environment.value(QStringLiteral("SLURM_ARRAY_TASK_MIN"), QStringLiteral("0")));
    const auto step =
        numberIn(environment.value(QStringLiteral("SLURM_ARRAY_TASK_STEP"), QStringLiteral("1")));
    const auto last = numberIn(environment.value(QStringLiteral("SLURM_ARRAY_TASK_MAX")));
    if (!id || !count || !first || !step || *step < 1) {
        problem =
            QStringLiteral("SLURM_ARRAY_TASK_ID is set, but SLURM_ARRAY_TASK_COUNT, _MIN or _STEP do not "
                           "say which part of the array it is; give --shard K/N");
        return std::nullopt;
    }
    // A list such as --array=1,5,6 has tasks that no index and step make.
    if ((*id - *first) % *step != 0 || (last && *last - *first != (*count - 1) * *step)) {
        problem =
            QStringLiteral("the Slurm array's tasks are not a range from SLURM_ARRAY_TASK_MIN in steps of "
                           "SLURM_ARRAY_TASK_STEP (an --array list?); give --shard K/N");
        return std::nullopt;
    }
    return shardOf((*id - *first) / *step, *count, QStringLiteral("the Slurm array task %1").arg(*id),
                   problem);
}

} // namespace

std::optional<BatchShard> chooseBatchShard(const QString& option, std::optional<int> shardCount,
                                           const QProcessEnvironment& environment, QString& problem) {
    if (!option.isEmpty()) {
        // "0/4" splits into two numbers; "3" or "1/2/3" does not have exactly two parts and is
        // refused. An explicit --shard wins over the environment, and --shard-count is then not
        // checked.
        const QStringList parts = option.split(u'/');
        const auto index = numberIn(parts.value(0));
        const auto count = parts.size() == 2 ? numberIn(parts.value(1)) : std::nullopt;
        if (!index || !count) {
            problem = QStringLiteral("--shard expects K/N, such as 0/4, not \"%1\"").arg(option);
            return std::nullopt;
        }
        return shardOf(*index, *count, QStringLiteral("--shard %1").arg(option), problem);
    }
    if (environment.contains(QStringLiteral("SLURM_ARRAY_TASK_ID"))) {
        std::optional<BatchShard> shard = slurmShard(environment, problem);
        // When --shard-count is given, it must equal the array's task count.
        if (shard && shardCount && *shardCount != shard->count) {
            problem = QStringLiteral("--shard-count %1, but the Slurm array has %2 tasks")
                          .arg(*shardCount)
                          .arg(shard->count);
            return std::nullopt;
        }
        return shard;
    }
    if (environment.contains(QStringLiteral("JOB_COMPLETION_INDEX"))) {
        const auto index = numberIn(environment.value(QStringLiteral("JOB_COMPLETION_INDEX")));
        // An Indexed Job's index says nothing of the count, so --shard-count is required.
        if (!shardCount) {
            problem =
                QStringLiteral("JOB_COMPLETION_INDEX is set: give --shard-count N, the Job's completions");
            return std::nullopt;
        }
        if (!index) {
            problem = QStringLiteral("JOB_COMPLETION_INDEX \"%1\" is not a number")
                          .arg(environment.value(QStringLiteral("JOB_COMPLETION_INDEX")));
            return std::nullopt;
        }
        return shardOf(*index, *shardCount, QStringLiteral("JOB_COMPLETION_INDEX"), problem);
    }
    // --shard-count alone, with no scheduler index, is a usage mistake.
    if (shardCount) {
        problem =
            QStringLiteral("--shard-count goes with an Indexed Job's JOB_COMPLETION_INDEX, which is not set");
        return std::nullopt;
    }
    return BatchShard{};
}
