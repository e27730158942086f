#pragma once

#include "PagewrightCommand.h"

#include <QProcessEnvironment>

// Where a batch runs: the program its workers are (`pagewright`, which a
// batch runs as `pagewright batch --worker`) and the environment a
// scheduler tells its shard through.
struct BatchSetting {
    QString workerProgram;
    QProcessEnvironment environment;
};

// `pagewright batch JOBS [--jobs N] [--shard K/N | --shard-count N]
// [--manifest FILE] [--job-timeout SECONDS]`: renders every job of the job
// list (of this shard) in worker processes, records each in the manifest,
// and passes over the jobs an earlier run did. Status 0 when every job is
// done, 1 when one failed, 2 for a bad job list or a usage mistake.
int runBatchCommand(const QStringList& arguments, QTextStream& out, QTextStream& err,
                    const BatchSetting& setting);

extern const PagewrightCommand batchCommand;
