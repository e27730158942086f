/*
 * Runs batch render jobs in three ways: `runBatchJob` renders one job in this process,
 * `runBatchWorker` is a worker process's loop that answers one JSON line for each JSON job line,
 * and `WorkerRun` is the batch's side, which drives worker processes from a local event loop. On
 * the batch side, each worker's `started` signal hands out the job at `next_`, and each answer
 * line calls `finished` and hands out the next job. With no jobs left, the worker's input is
 * closed, its loop ends and the process exits. `ended` fails a job left unanswered, retires the
 * worker and starts a new one while jobs remain. The loop quits once no worker is left. `next_`,
 * `workers_` and `failure_` are shared by every signal handler.
 */
#include "BatchWorker.h"

#include "PagewrightErrors.h"
#include "RenderCommand.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>
#include <csignal>
#include <cstring>
#include <exception>
#include <list>
#include <new>
#include <sys/prctl.h>
#include <unistd.h>

// One job, in this process -----------------------------------------------------------

JobResult runBatchJob(const QString& id, const QStringList& renderArguments, QTextStream& messages,
                      const Clock& clock) {
    // `ok` stays false unless the render returns normally; each catch below fills `error` instead.
    JobResult result;
    RenderOutcome outcome;
    QString said;
    {
        // Collects everything the render writes to its error stream, so that each line can be
        // prefixed with the job's id once the render is over.
        QTextStream err(&said);
        // A job cannot ask for the dump, so nothing is written here.
        QString dump;
        QTextStream out(&dump);
        // The handlers' order matters: std::bad_alloc is a std::exception, so it must be caught
        // before the generic handler, which would otherwise report its what() text.
        try {
            const RenderOptions options = parseRenderOptions(renderArguments);
            if (const QString clash = options.clash(); !clash.isEmpty()) {
                result.error = clash;
            } else {
                renderWithOptions(options, out, err, clock, outcome);
                result.ok = true;
            }
        } catch (const RenderUsageError& error) {
            result.error = error.message;
        } catch (const std::bad_alloc&) {
            result.error = QStringLiteral("out of memory");
        } catch (const Exception& error) {
            result.error = error.message();
        } catch (const std::exception& error) {
            result.error = QString::fromLocal8Bit(error.what());
        } catch (...) {
            result.error = QStringLiteral("the job failed in an unexpected way");
        }
        // Flushes into `said` before the block ends, because `said` is split below.
        err.flush();
    }
    // For example, if the render said "a\n\nb\n", two lines are written, "job ID: a" and "job ID:
    // b"; empty lines are dropped.
    for (const QString& line : said.split(u'\n', Qt::SkipEmptyParts))
        messages << "job " << id << ": " << line << "\n";
    messages.flush();
    // Whatever the render put in `outcome` before it failed is still reported.
    result.pages = outcome.pages;
    for (const QString& file : outcome.files)
        result.outputs << ManifestOutput{file, QFileInfo(file).size()};
    return result;
}

// The worker's side ---------------------------------------------------------------

namespace {

// Compact JSON holds no newline of its own, so the trailing '\n' makes each answer exactly one
// line, which the batch reads with canReadLine/readLine.
QByteArray answerLine(const JobResult& result) {
    QJsonArray outputs;
    for (const ManifestOutput& output : result.outputs)
        outputs.append(QJsonObject{{"file", output.file}, {"bytes", double(output.bytes)}});
    const QJsonObject answer{
        {"ok", result.ok}, {"pages", result.pages}, {"outputs", outputs}, {"error", result.error}};
    return QJsonDocument(answer).toJson(QJsonDocument::Compact) + '\n';
}

// Anything that is not a JSON object gives nullopt, which tells stray output apart from answers. A
// field that is missing reads as false, 0 or empty.
std::optional<JobResult> readAnswer(const QByteArray& line) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject answer = document.object();
    JobResult result;
    result.ok = answer.value(QLatin1String("ok")).toBool();
    result.pages = answer.value(QLatin1String("pages")).toInt();
    result.error = answer.value(QLatin1String("error")).toString();
    for (const auto& output : answer.value(QLatin1String("outputs")).toArray())
        result.outputs << ManifestOutput{output[QLatin1String("file")].toString(),
                                         qint64(output[QLatin1String("bytes")].toDouble())};
    return result;
}

} // namespace

// readLine gives an empty array only at the end of input. A blank line "\n" is not empty, so it is
// handled as a job with no arguments and answered with an error.
void runBatchWorker(QIODevice& in, QIODevice& out, QTextStream& messages, const Clock& clock) {
    for (QByteArray line = in.readLine(); !line.isEmpty(); line = in.readLine()) {
        // Malformed JSON gives an empty object, so it too is answered with an error instead of
        // stopping the worker.
        const QJsonObject job = QJsonDocument::fromJson(line).object();
        QStringList arguments;
        for (const auto& argument : job.value(QLatin1String("arguments")).toArray())
            arguments << argument.toString();
        JobResult result;
        if (arguments.isEmpty())
            result.error = QStringLiteral("the worker was given no job");
        else
            result = runBatchJob(job.value(QLatin1String("id")).toString(), arguments, messages, clock);
        const QByteArray answer = answerLine(result);
        // When the answer cannot be written in full, the worker stops taking jobs.
        if (out.write(answer) != answer.size())
            return;
        // Flushing sends the answer at once; the batch gives the next job only after it reads this
        // line.
        if (auto* file = qobject_cast<QFileDevice*>(&out))
            file->flush();
    }
}

// The batch's side -----------------------------------------------------------------

namespace {

// Why a worker that ended took its job with it.
QString workerEnd(const QProcess& process, bool timedOut, double timeoutSeconds) {
    // Checked first because a process stopped by kill() also reports a crash exit, so the timeout
    // is named as the reason.
    if (timedOut)
        return QStringLiteral("the job ran longer than %1 seconds; its worker was stopped")
            .arg(timeoutSeconds);
    if (process.exitStatus() == QProcess::CrashExit)
        return QStringLiteral("the worker ended in the middle of the job: killed by signal %1 (%2)")
            .arg(process.exitCode())
            .arg(QString::fromLocal8Bit(strsignal(process.exitCode())));
    return QStringLiteral("the worker ended in the middle of the job with status %1").arg(process.exitCode());
}

// Lives for a single call of BatchWorkers::run. `jobs_` and `finished_` are references, so they
// must outlive the run; they do, because run returns only after the loop ends.
class WorkerRun {
public:
    WorkerRun(const QString& program, const QStringList& arguments, double timeoutSeconds,
              const std::vector<const BatchJob*>& jobs, const BatchWorkers::Finished& finished)
        : program_(program), arguments_(arguments), timeoutSeconds_(timeoutSeconds), jobs_(jobs),
          finished_(finished) {}

    // Starts min(workerCount, job count) workers; 4 workers and 2 jobs start 2. With no jobs, or a
    // count of zero or less, no worker starts, the loop is skipped and `finished` is never called.
    void run(int workerCount) {
        for (int i = 0; i < workerCount && i < int(jobs_.size()); ++i)
            startWorker();
        if (!workers_.empty())
            loop_.exec();
        if (failure_)
            std::rethrow_exception(failure_);
    }

private:
    // `job` is the job being run, or null while idle; `clock` and `timeout` are restarted for each
    // job.
    struct Worker {
        QProcess process;
        const BatchJob* job = nullptr;
        QElapsedTimer clock;
        QTimer timeout;
        bool timedOut = false;
    };

    void startWorker() {
        // Each Worker is held by unique_ptr, so its address stays fixed while the lambdas below
        // hold a raw pointer to it.
        workers_.push_back(std::make_unique<Worker>());
        Worker* worker = workers_.back().get();
        QProcess& process = worker->process;
        // A worker's standard error goes straight to the batch's, and its standard output is kept
        // for answers.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const pid_t batch = ::getpid();
        // A worker must not outlive its batch: killed, the batch takes its
        // workers along instead of leaving them rendering for nobody.
        process.setChildProcessModifier([batch] {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != batch)
                ::_exit(1);
        });
        worker->timeout.setSingleShot(true);
        // Only marks the worker and kills it; the job is reported through `finished` and then
        // `ended`.
        QObject::connect(&worker->timeout, &QTimer::timeout, [this, worker] {
            guarded([&] {
                worker->timedOut = true;
                worker->process.kill();
            });
        });
        QObject::connect(&process, &QProcess::started,
                         [this, worker] { guarded([&] { dispatch(*worker); }); });
        QObject::connect(&process, &QProcess::readyReadStandardOutput,
                         [this, worker] { guarded([&] { readAnswers(*worker); }); });
        QObject::connect(&process, &QProcess::finished, [this, worker] { guarded([&] { ended(*worker); }); });
        // Only FailedToStart is handled here; a crash arrives through `finished`.
        QObject::connect(&process, &QProcess::errorOccurred, [this, worker](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                guarded([&] { failedToStart(*worker); });
        });
        process.start(program_, arguments_);
    }

    // Exceptions stay on this side of the event loop: the first ends the run.
    template <typename F> void guarded(F&& step) {
        // Setting `next_` to the end stops all further dispatch and replacement. Killing every
        // worker makes each one end, so the loop quits when the last one is retired. Only the
        // first exception is kept.
        try {
            step();
        } catch (...) {
            if (!failure_)
                failure_ = std::current_exception();
            next_ = jobs_.size();
            for (const auto& worker : workers_)
                worker->process.kill();
        }
    }

    void dispatch(Worker& worker) {
        // Closing the write channel ends the worker's input: runBatchWorker returns, the process
        // exits and `ended` follows.
        if (next_ >= jobs_.size()) {
            worker.process.closeWriteChannel();
            return;
        }
        // `next_` advances as the job is given out, so each job goes to one worker.
        worker.job = jobs_[next_++];
        QJsonArray arguments;
        for (const QString& argument : worker.job->renderArguments)
            arguments.append(argument);
        const QJsonObject request{{"id", worker.job->id}, {"arguments", arguments}};
        worker.clock.start();
        if (timeoutSeconds_ > 0)
            worker.timeout.start(int(std::min(timeoutSeconds_ * 1000, 2.0e9)));
        worker.process.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    }

    // A worker that has ended answers no more: what it said last is read,
    // but it is given nothing.
    void readAnswers(Worker& worker, bool giveNext = true) {
        // Handles several answers that arrive in one read; a partial line waits, because
        // canReadLine needs its newline.
        while (worker.process.canReadLine()) {
            const QByteArray line = worker.process.readLine();
            const std::optional<JobResult> result = readAnswer(line);
            // A line that is not an answer, or that comes when no job is pending, is passed on to
            // stderr.
            if (!result || !worker.job) {
                // Not ours: something in the worker wrote to its standard output.
                std::fputs(line.constData(), stderr);
                continue;
            }
            worker.timeout.stop();
            const BatchJob& job = *std::exchange(worker.job, nullptr);
            // The clock runs from dispatch: 1.5e9 ns gives 1.5 seconds.
            finished_(job, *result, double(worker.clock.nsecsElapsed()) / 1e9);
            if (giveNext)
                dispatch(worker);
        }
    }

    void ended(Worker& worker) {
        worker.timeout.stop();
        // Once a worker has timed out, any answer it left is not read, so its job is reported as
        // timed out.
        if (!worker.timedOut)
            readAnswers(worker, false);
        // A job that is still set was never answered, so that job alone fails, with the reason
        // workerEnd gives.
        if (worker.job) {
            JobResult result;
            result.error = workerEnd(worker.process, worker.timedOut, timeoutSeconds_);
            const BatchJob& job = *std::exchange(worker.job, nullptr);
            finished_(job, result, double(worker.clock.nsecsElapsed()) / 1e9);
        }
        retire(worker);
        // A replacement starts only while jobs remain, so one crash loses only its own job.
        if (next_ < jobs_.size())
            startWorker();
        quitWhenDone();
    }

    // The program does not start: while other workers run they take the
    // jobs; with none left every job fails alike.
    void failedToStart(Worker& worker) {
        const QString why =
            QStringLiteral("the worker %1 could not start: %2").arg(program_, worker.process.errorString());
        retire(worker);
        // While other workers run, they take the jobs that remain. With none left, each remaining
        // job fails with the same reason and 0 seconds, and no new start is tried.
        if (workers_.empty())
            while (next_ < jobs_.size()) {
                JobResult result;
                result.error = why;
                finished_(*jobs_[next_++], result, 0);
            }
        quitWhenDone();
    }

    // Retired workers stay in `retired_` until the WorkerRun is destroyed.
    void retire(Worker& worker) {
        for (auto at = workers_.begin(); at != workers_.end(); ++at)
            if (at->get() == &worker) {
                // Not deleted here, inside the process's own signal.
                retired_.push_back(std::move(*at));
                workers_.erase(at);
                return;
            }
    }

    void quitWhenDone() {
        if (workers_.empty())
            loop_.quit();
    }

    QString program_;
    QStringList arguments_;
    double timeoutSeconds_;
    const std::vector<const BatchJob*>& jobs_;
    const BatchWorkers::Finished& finished_;
    // Index of the next job not yet given out. It only grows, up to jobs_.size().
    std::size_t next_ = 0;
    std::list<std::unique_ptr<Worker>> workers_;
    std::list<std::unique_ptr<Worker>> retired_;
    // A local loop, so run() blocks until every job has ended.
    QEventLoop loop_;
    std::exception_ptr failure_;
};

} // namespace

BatchWorkers::BatchWorkers(QString program, QStringList arguments, int workerCount, double jobTimeoutSeconds)
    : program_(std::move(program)), arguments_(std::move(arguments)), workerCount_(workerCount),
      jobTimeoutSeconds_(jobTimeoutSeconds) {}

// Each call builds a new WorkerRun, so nothing carries over from one run to the next.
void BatchWorkers::run(const std::vector<const BatchJob*>& jobs, const Finished& finished) {
    WorkerRun(program_, arguments_, jobTimeoutSeconds_, jobs, finished).run(workerCount_);
}
