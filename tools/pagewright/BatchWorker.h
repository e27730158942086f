#pragma once

#include "BatchJobList.h"
#include "BatchManifest.h"
#include "Clock.h"

#include <QIODevice>
#include <QTextStream>
#include <functional>
#include <vector>

// What became of one job.
struct JobResult {
    bool ok = false;
    int pages = 0;
    QList<ManifestOutput> outputs;
    QString error;
};

// Renders one job in this process. Whatever the render says besides its
// failure (a skipped template property, a script's ShowMessage) goes to
// `messages`, each line after "job ID: ".
JobResult runBatchJob(const QString& id, const QStringList& renderArguments, QTextStream& messages,
                      const Clock& clock);

// A worker process of a batch: reads one job a line from `in`
// ({"id": ..., "arguments": [...]}), renders it and answers one line on `out`
// ({"ok", "pages", "outputs", "error"}), until `in` ends. Each job starts
// from nothing but the process's registries: a job's template, data and
// scripts are gone when its answer is written.
void runBatchWorker(QIODevice& in, QIODevice& out, QTextStream& messages, const Clock& clock);

// Runs jobs on worker processes of their own: `workerCount` of them at a
// time, each started as `program` with `arguments` (a worker as above). A
// worker that ends in the middle of a job (a crash, the system out of
// memory, a job that runs longer than `jobTimeoutSeconds` when that is not
// 0) fails that job alone; a new worker takes the jobs after it. Workers end
// with the process that started them.
class BatchWorkers {
public:
    BatchWorkers(QString program, QStringList arguments, int workerCount, double jobTimeoutSeconds);

    // Runs every job and tells `finished` of each as it ends, with its
    // result and the seconds it took. Returns once all have ended.
    using Finished = std::function<void(const BatchJob& job, const JobResult& result, double seconds)>;
    void run(const std::vector<const BatchJob*>& jobs, const Finished& finished);

private:
    QString program_;
    QStringList arguments_;
    int workerCount_;
    double jobTimeoutSeconds_;
};
