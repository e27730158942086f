/*
 * Runs the batch subcommand. The arguments become BatchOptions and the job list becomes BatchJobs.
 * The shard comes from an option or from the scheduler's environment, and every file that a job or
 * the batch writes is checked against the files read before anything runs. Jobs that the manifests
 * already record as done are counted and skipped. The rest go to BatchWorkers, and each result is
 * appended to this shard's manifest as it arrives and tallied for the closing summary line. Given
 * only --worker, the same command is instead one worker process on standard input and output.
 */
#include "BatchCommand.h"

#include "BatchJobList.h"
#include "BatchManifest.h"
#include "BatchShard.h"
#include "BatchWorker.h"
#include "CommandOptions.h"
#include "OutputClash.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

constexpr const char* kSynopsis = "pagewright batch JOBS [--jobs N] [--shard K/N | --shard-count N] "
                                  "[--manifest FILE] [--job-timeout SECONDS]";

// Printed after the synopsis, both for help and after a usage mistake.
constexpr const char* kDetails =
    "Renders every job of the job list JOBS, one JSON object a line, each what\n"
    "pagewright render would be given (\"template\", \"data\", \"search\", \"outputs\" ...;\n"
    "README.md lists the keys), in worker processes: a job that fails or crashes\n"
    "its worker fails alone. Each ended job is a line of the manifest (job, status,\n"
    "pages, bytes, seconds, error); a job the manifest records as done, whose\n"
    "files are all there as recorded, is passed over, so a batch that was stopped\n"
    "goes on where it was.\n"
    "  --jobs N            N workers at a time (1 by default)\n"
    "  --shard K/N         only the jobs whose index (from 0) is K modulo N; in a\n"
    "                      Slurm job array the task tells the shard itself, in a\n"
    "                      Kubernetes Indexed Job JOB_COMPLETION_INDEX does, of\n"
    "                      --shard-count N completions\n"
    "  --manifest FILE     the manifest (JOBS' name with .manifest.jsonl by\n"
    "                      default); a shard writes FILE with .K-of-N before its\n"
    "                      extension\n"
    "  --job-timeout SECONDS  a job that runs longer fails and its worker is\n"
    "                      stopped\n"
    "Status: 0 when every job is done, 1 when a job failed, 2 for a bad job list\n"
    "or a usage mistake.\n";

// The command line as read, before any file is opened; parseBatchOptions fills manifest in when
// none is given.
struct BatchOptions {
    QString jobList;
    int workers = 1;
    QString shard;
    // Empty when --shard-count is absent; chooseBatchShard needs it only with JOB_COMPLETION_INDEX
    // or to check a Slurm array's size.
    std::optional<int> shardCount;
    QString manifest;
    // Stays 0 when --job-timeout is absent; a given value must be above 0.
    double jobTimeout = 0;
};

BatchOptions parseBatchOptions(const QStringList& arguments) {
    CommandOptions line({valuedOption("jobs", "N"), valuedOption("shard", "K/N"),
                         valuedOption("shard-count", "N"), valuedOption("manifest", "FILE"),
                         valuedOption("job-timeout", "SECONDS")});
    line.read(arguments);
    // Reads a whole-number option in 1..most and is empty when the option is absent; text such as
    // "4x", "0", or 300 for --jobs (most 256) is a usage mistake.
    const auto count = [&line](const char* name, int most) -> std::optional<int> {
        const auto text = line.value(QLatin1String(name));
        if (!text)
            return std::nullopt;
        bool ok = false;
        const int number = text->toInt(&ok);
        if (!ok || number < 1 || number > most)
            throw UsageError{QStringLiteral("--%1 needs a number from 1 to %2, not \"%3\"")
                                 .arg(QLatin1String(name))
                                 .arg(most)
                                 .arg(*text)};
        return number;
    };
    BatchOptions options;
    // Without --jobs there is one worker.
    options.workers = count("jobs", 256).value_or(1);
    options.shardCount = count("shard-count", 1000000);
    options.shard = line.value(QStringLiteral("shard")).value_or(QString());
    options.manifest = line.value(QStringLiteral("manifest")).value_or(QString());
    if (const auto text = line.value(QStringLiteral("job-timeout"))) {
        bool ok = false;
        options.jobTimeout = text->toDouble(&ok);
        if (!ok || options.jobTimeout <= 0)
            throw UsageError{
                QStringLiteral("--job-timeout expects a number of seconds, not \"%1\"").arg(*text)};
    }
    // At most one positional argument, the job list, is allowed; a second one is named in the
    // error.
    const QStringList lists = line.positional();
    if (lists.size() > 1)
        throw UsageError{QStringLiteral("unexpected \"%1\"").arg(lists[1])};
    options.jobList = lists.value(0);
    if (options.jobList.isEmpty())
        throw UsageError{QStringLiteral("which JOBS?")};
    // The default manifest sits beside the list with its last suffix replaced: "lists/jobs.jsonl"
    // gives "lists/jobs.manifest.jsonl", and "a.b.jsonl" gives "a.b.manifest.jsonl".
    if (options.manifest.isEmpty()) {
        const QFileInfo list(options.jobList);
        options.manifest = list.dir().filePath(list.completeBaseName() + QStringLiteral(".manifest.jsonl"));
    }
    return options;
}

// `pagewright batch --worker`: one of a batch's workers, on the standard
// input and output the batch holds.
int runWorker(QTextStream& err) {
    // Wraps the process's stdin and stdout as QIODevices for runBatchWorker; the batch process
    // talks to this worker through them.
    QFile in;
    QFile out;
    if (!in.open(stdin, QIODevice::ReadOnly) || !out.open(stdout, QIODevice::WriteOnly)) {
        err << "pagewright batch: the worker has no standard input or output\n";
        return 1;
    }
    const SystemClock clock;
    runBatchWorker(in, out, err, clock);
    return 0;
}

// What a run of the batch did, for its last line.
struct Tally {
    int ok = 0;
    int failed = 0;
    // Jobs of this shard skipped because jobsDone reported them; ok and failed count only the jobs
    // run now.
    int doneBefore = 0;
};

} // namespace

int runBatchCommand(const QStringList& arguments, QTextStream& out, QTextStream& err,
                    const BatchSetting& setting) {
    // Worker mode applies only when --worker is the sole argument; with anything else beside it,
    // --worker goes to the option parser.
    if (arguments == QStringList{QStringLiteral("--worker")})
        return runWorker(err);
    if (asksForHelp(arguments)) {
        out << "Usage: " << kSynopsis << "\n" << kDetails;
        return 0;
    }
    BatchOptions options;
    try {
        options = parseBatchOptions(arguments);
    } catch (const UsageError& error) {
        // A usage mistake prints the message, then the full help, and exits 2.
        err << "pagewright batch: " << error.message << "\nUsage: " << kSynopsis << "\n" << kDetails;
        return 2;
    }
    QString problem;
    // readJobList returns an empty list and sets problem at the first bad line, so a bad list runs
    // no job.
    const std::vector<BatchJob> jobs = readJobList(options.jobList, problem);
    if (!problem.isEmpty()) {
        err << "pagewright batch: " << problem << "\n";
        return 2;
    }
    const std::optional<BatchShard> shard =
        chooseBatchShard(options.shard, options.shardCount, setting.environment, problem);
    if (!shard) {
        err << "pagewright batch: " << problem << "\n";
        return 2;
    }
    const QString manifest = shardManifestPath(options.manifest, *shard);
    // The manifest must not be the job list or any job's template; renderArguments.first() is the
    // template's absolute path, since JobReader puts it first.
    QList<CommandFile> inputs{{QStringLiteral("the job list"), options.jobList}};
    QList<CommandFile> outputs{{QStringLiteral("the manifest"), manifest}};
    for (const BatchJob& job : jobs)
        inputs << CommandFile{QStringLiteral("the template of job %1").arg(job.id),
                              job.renderArguments.first()};
    if (const QString clash = outputClash(inputs, outputs); !clash.isEmpty()) {
        err << "pagewright batch: " << clash << "\n";
        return 2;
    }
    // A job checks its outputs against what it reads itself; the batch's own
    // files are checked here, one job at a time so that a long list costs
    // what it holds.
    const QList<CommandFile> batchFiles{{QStringLiteral("the job list"), options.jobList},
                                        {QStringLiteral("the manifest"), manifest}};
    for (const BatchJob& job : jobs) {
        QList<CommandFile> written;
        for (const QString& output : job.outputs)
            written << CommandFile{QStringLiteral("an output of job %1").arg(job.id), output};
        if (const QString clash = outputClash(batchFiles, written); !clash.isEmpty()) {
            err << "pagewright batch: " << clash << "\n";
            return 2;
        }
    }

    Tally tally;
    // Reads the family of options.manifest, the unsharded name, so entries from any shard's file
    // count, including those from a run sharded differently.
    const QSet<QString> done = jobsDone(options.manifest, jobs);
    // Holds pointers into jobs, which is const and outlives the run.
    std::vector<const BatchJob*> todo;
    for (const BatchJob& job : jobs) {
        if (!shard->takes(job.index))
            continue;
        if (done.contains(job.id))
            ++tally.doneBefore;
        else
            todo.push_back(&job);
    }
    ManifestWriter writer;
    // The manifest is opened only when something is left to run, so a run with nothing to do
    // writes no file; failing to open it exits 1, not 2.
    if (!todo.empty() && !writer.open(manifest, problem)) {
        err << "pagewright batch: " << problem << "\n";
        return 1;
    }
    // Cleared by the first append that fails. Later entries are not tried, so the problem is
    // reported once, the jobs still run, and the status becomes 1.
    bool recorded = true;
    BatchWorkers workers(setting.workerProgram, {QStringLiteral("batch"), QStringLiteral("--worker")},
                         options.workers, options.jobTimeout);
    workers.run(todo, [&](const BatchJob& job, const JobResult& result, double seconds) {
        ManifestEntry entry{job.id,       result.ok, result.pages, seconds,
                            result.error, job.index, job.key,      result.outputs};
        // The conditional picks which counter to increment.
        ++(result.ok ? tally.ok : tally.failed);
        if (!result.ok) {
            err << "pagewright batch: job " << job.id << " failed: " << result.error << "\n";
            // Flushed at once so that a failure shows while other jobs are still running.
            err.flush();
        }
        if (recorded && !writer.append(entry, problem)) {
            recorded = false;
            err << "pagewright batch: " << problem << "\n";
        }
    });
    // The count covers this shard's jobs. With 3 run and 2 done before, in shard 1 of 4 of a
    // 20-job list, the line reads "5 jobs (shard 1 of 4 of 20 jobs): 2 ok, 1 failed, 2 done
    // before; manifest ...".
    out << QStringLiteral("%1 jobs").arg(todo.size() + std::size_t(tally.doneBefore));
    if (!shard->whole())
        out << QStringLiteral(" (shard %1 of %2 of %3 jobs)")
                   .arg(shard->index)
                   .arg(shard->count)
                   .arg(jobs.size());
    out << QStringLiteral(": %1 ok, %2 failed, %3 done before; manifest %4\n")
               .arg(tally.ok)
               .arg(tally.failed)
               .arg(tally.doneBefore)
               .arg(manifest);
    // Returns 1 when any job failed or any entry went unrecorded, else 0, including when every job
    // was done before.
    return tally.failed > 0 || !recorded ? 1 : 0;
}

// Binds runBatchCommand to this program's own path, which the workers are started as, and to the
// process environment; runBatchCommand itself takes both from its BatchSetting.
const PagewrightCommand batchCommand = {
    "batch", kSynopsis,
    [](const QStringList& arguments, QTextStream& out, QTextStream& err) {
        return runBatchCommand(
            arguments, out, err,
            {QCoreApplication::applicationFilePath(), QProcessEnvironment::systemEnvironment()});
    },
    kDetails};
