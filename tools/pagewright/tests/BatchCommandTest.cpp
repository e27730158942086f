/*
 * Tests the batch command, which renders every job of a JSON-lines job list, records each job's
 * result in a manifest and on a rerun skips the jobs already done. Most tests run it in-process
 * through runCommand and runBatchCommand. The crash and kill tests start it as a real child
 * process and find its workers through Linux /proc. The Batch fixture writes the listing template
 * into a temporary folder before each test. Its helpers add CSV row files and job lists beside it,
 * and the tests then compare the manifest, read back with ManifestEntry::read, and the output
 * files against single renders or against an uninterrupted run. Shard choice is tested directly
 * through chooseBatchShard.
 */
#include "BatchCommand.h"
#include "BatchJobList.h"
#include "BatchManifest.h"
#include "BatchShard.h"
#include "CommandRun.h"
#include "RenderCommand.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// A listing of the field NAME, eight lines a page, with its page numbers.
constexpr const char* kListing = R"(object Report1: TppReport
  PrinterSetup.mmMarginBottom = 10000
  PrinterSetup.mmMarginLeft = 10000
  PrinterSetup.mmMarginRight = 10000
  PrinterSetup.mmMarginTop = 10000
  PrinterSetup.mmPaperHeight = 100000
  PrinterSetup.mmPaperWidth = 100000
  AutoStop = False
  DataPipeline = ppRows
  object ppDetailBand1: TppDetailBand
    mmHeight = 10000
    object ppDBText1: TppDBText
      DataField = 'NAME'
      DataPipelineName = 'ppRows'
      AutoSize = False
      mmHeight = 5000
      mmWidth = 30000
      BandType = 4
    end
  end
  object ppFooterBand1: TppFooterBand
    mmHeight = 10000
    object ppSystemVariable1: TppSystemVariable
      VarType = vtPageSetDesc
      AutoSize = False
      mmHeight = 5000
      mmWidth = 40000
      BandType = 8
    end
  end
end
)";

// A file that cannot be opened gives the marker bytes "(missing)" rather than an empty array, so
// comparing it with a real, even empty, file fails and shows why.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Every file below `folder`, hidden ones included, with its bytes.
QMap<QString, QByteArray> contentsOf(const QString& folder) {
    QMap<QString, QByteArray> contents;
    // Hidden and system files are listed too, so a stray hidden file left in an output folder
    // changes the key list and fails the folder comparisons; keys are relative so two folders
    // compare by name inside them.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        contents.insert(QDir(folder).relativeFilePath(path), bytesOf(path));
    }
    return contents;
}

// A manifest that cannot be opened, such as one not yet written, gives an empty list, which the
// polling loop in the kill test relies on; lines that ManifestEntry::read does not accept are
// skipped.
QList<ManifestEntry> entriesOf(const QString& manifest) {
    QList<ManifestEntry> entries;
    QFile file(manifest);
    if (file.open(QIODevice::ReadOnly))
        while (!file.atEnd())
            if (const auto entry = ManifestEntry::read(file.readLine()))
                entries << *entry;
    return entries;
}

// Each test gets a fresh QTemporaryDir, removed with the fixture; SetUp writes listing.rtm there
// so every job's relative "template": "listing.rtm" resolves against the job list's folder.
class Batch : public testing::Test {
protected:
    void SetUp() override { write("listing.rtm", kListing); }

    QString at(const QString& name) const { return folder.filePath(name); }
    // Parent folders are made first so names like "out/x" work; a failed open is an EXPECT,
    // recorded without stopping the test, and the absolute path is returned either way.
    QString write(const QString& name, const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(at(name)).path());
        QFile file(at(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return at(name);
    }
    // rows.csv with `count` names.
    QString rows(const QString& name, int count) const {
        // The header names the one field NAME the listing prints; for name "names1" and count 3
        // the rows are "names1 1", "names1 2" and "names1 3", written to names1.csv.
        QByteArray csv = "NAME:dtString\n";
        for (int row = 1; row <= count; ++row)
            csv += name.toUtf8() + " " + QByteArray::number(row) + "\n";
        return write(name + ".csv", csv);
    }
    // A job of the listing over `data` into `outputs`/ID.txt and .raf.
    static QByteArray job(const QString& id, const QString& data, const QString& outputs) {
        // Gives one compact JSON object followed by a newline, one line of a job list; job("a",
        // "names.csv", "out") reads Rows from names.csv and writes out/a.txt as report-text and
        // out/a.raf as archive, all paths relative to the list.
        return QJsonDocument(QJsonObject{{"id", id},
                                         {"template", "listing.rtm"},
                                         {"data", QJsonObject{{"Rows", data}}},
                                         {"outputs", QJsonObject{{"report-text", outputs + "/" + id + ".txt"},
                                                                 {"archive", outputs + "/" + id + ".raf"}}}})
                   .toJson(QJsonDocument::Compact) +
               "\n";
    }
    // `count` jobs over lists of 1 to `count` * `rows` names, into `outputs`.
    QString jobList(const QString& name, int count, const QString& outputs, int rowsEach = 3) const {
        // Job n reads names<n>.csv holding n * rowsEach rows: with count 4 and the default 3 the
        // jobs have 3, 6, 9 and 12 rows; the outputs folder is made before the list is written so
        // the jobs have a folder to write into.
        QByteArray list;
        for (int n = 1; n <= count; ++n) {
            rows(QStringLiteral("names%1").arg(n), n * rowsEach);
            list += job(QStringLiteral("job%1").arg(n), QStringLiteral("names%1.csv").arg(n), outputs);
        }
        QDir().mkpath(at(outputs));
        return write(name, list);
    }

    // Runs the batch in-process and captures its status, standard output and standard error; the
    // empty default environment carries no scheduler variables, so without --shard the whole list
    // is one shard.
    CommandRun batch(const QStringList& arguments, const QProcessEnvironment& environment = {}) const {
        return runCommand([&](QTextStream& out, QTextStream& err, const Clock&) {
            return runBatchCommand(arguments, out, err, {QStringLiteral(PW_PAGEWRIGHT), environment});
        });
    }

    QTemporaryDir folder;
};

TEST_F(Batch, AJobListThatIsNotOneIsRefusedBeforeAnythingRuns) {
    rows("names", 3);
    const QByteArray good = job("a", "names.csv", "out");
    const std::pair<QByteArray, const char*> cases[] = {
        {"{\"template\": \"listing.rtm\"\n", "line 1: not JSON"},
        {"[1, 2]\n", "a job is a JSON object"},
        {good + "{\"template\": \"listing.rtm\", \"otuputs\": {}}\n", "line 2: \"otuputs\" is not a key"},
        {"{\"template\": \"listing.rtm\", \"data\": {\"Rows\": \"names.csv\"}}\n", "has no \"outputs\""},
        {"{\"data\": {\"Rows\": \"names.csv\"}, \"outputs\": {\"text\": \"x.txt\"}}\n",
         "has no \"template\""},
        {"{\"template\": \"listing.rtm\", \"outputs\": {\"dump\": \"x\"}}\n", "\"dump\" is not an output"},
        {good + "\n" + good, "line 3: line 1 writes"},
        {good + job("a", "names.csv", "elsewhere"), "the id \"a\" is the id of line 1 too"},
        {"{\"template\": \"listing.rtm\", \"pages\": \"x\", \"outputs\": {\"text\": \"x.txt\"}}\n",
         "\"x\" is not a list of pages"},
        {"{\"template\": \"listing.rtm\", \"outputs\": {\"text\": \"jobs.manifest.jsonl\"}}\n",
         "an output of job 0 \""},
        {"{\"template\": \"listing.rtm\", \"outputs\": {\"text\": \"jobs.jsonl\"}}\n", "the job list \""},
    };
    // Since every case is refused, no manifest can linger from an earlier case to mask this check.
    for (const auto& [list, message] : cases) {
        SCOPED_TRACE(message);
        const CommandRun run = batch({write("jobs.jsonl", list)});
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(message))) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(at("jobs.manifest.jsonl")));
    }
}

// Files are read from the job list's folder; a database on a server is
// named as written.
TEST_F(Batch, DataSourcesAreFoundFromTheJobList) {
    // A relative CSV path and a relative SQLite file gain the job list's folder; an in-memory
    // SQLite source and a server URL pass through unchanged.
    const std::pair<const char*, QString> cases[] = {
        {"names.csv", at("names.csv")},
        {"sqlite:shop.db?table=orders", "sqlite:" + at("shop.db") + "?table=orders"},
        {"sqlite::memory:?query=SELECT 1 AS NAME", "sqlite::memory:?query=SELECT 1 AS NAME"},
        {"postgresql://clerk@db.example/shop?table=orders",
         "postgresql://clerk@db.example/shop?table=orders"},
    };
    for (const auto& [source, read] : cases) {
        SCOPED_TRACE(source);
        // "reproducible": true becomes the flag --reproducible, and the pdf output becomes --pdf
        // with an absolute path after the data option, in the order the expected list fixes.
        const QByteArray line = QJsonDocument(QJsonObject{{"template", "listing.rtm"},
                                                          {"data", QJsonObject{{"Rows", source}}},
                                                          {"reproducible", true},
                                                          {"outputs", QJsonObject{{"pdf", "out.pdf"}}}})
                                    .toJson(QJsonDocument::Compact);
        QString problem;
        const std::vector<BatchJob> jobs = readJobList(write("jobs.jsonl", line + "\n"), problem);
        ASSERT_EQ(jobs.size(), 1u) << problem.toStdString();
        EXPECT_EQ(jobs[0].renderArguments, QStringList({at("listing.rtm"), "--data", "Rows=" + read,
                                                        "--reproducible", "--pdf", at("out.pdf")}));
    }
}

// Each case gives an option, an optional --shard-count and an environment, and expects a shard
// (index from 0, count) or a refusal. For the array 1-4 with task 1 the index is (1 − 1) / 1 = 0;
// for 10-40:10 with task 30 it is (30 − 10) / 10 = 2. For the list 1,5,6, ids 1 to 6 in steps of 1
// span 6 values while the count is 3, and the case expects a refusal. "4/4" is refused because the
// index must stay below the count.
TEST(BatchShard, TheShardComesFromTheOptionOrTheScheduler) {
    const auto environment = [](std::initializer_list<std::pair<const char*, const char*>> variables) {
        QProcessEnvironment set;
        for (const auto& [name, value] : variables)
            set.insert(QString::fromLatin1(name), QString::fromLatin1(value));
        return set;
    };
    struct Case {
        const char* name;
        QString option;
        std::optional<int> count;
        QProcessEnvironment environment;
        std::optional<std::pair<int, int>> shard; // none: refused
    };
    const Case cases[] = {
        {"no shard: the whole list", {}, {}, {}, std::pair{0, 1}},
        {"--shard", "2/4", {}, {}, std::pair{2, 4}},
        {"--shard outside its count", "4/4", {}, {}, std::nullopt},
        {"--shard not K/N", "2", {}, {}, std::nullopt},
        {"--shard wins over the environment",
         "1/2",
         {},
         environment({{"SLURM_ARRAY_TASK_ID", "3"}, {"SLURM_ARRAY_TASK_COUNT", "4"}}),
         std::pair{1, 2}},
        {"a Slurm array from 0",
         {},
         {},
         environment({{"SLURM_ARRAY_TASK_ID", "3"},
                      {"SLURM_ARRAY_TASK_COUNT", "4"},
                      {"SLURM_ARRAY_TASK_MIN", "0"},
                      {"SLURM_ARRAY_TASK_MAX", "3"},
                      {"SLURM_ARRAY_TASK_STEP", "1"}}),
         std::pair{3, 4}},
        {"a Slurm array from 1 (--array=1-4)",
         {},
         {},
         environment({{"SLURM_ARRAY_TASK_ID", "1"},
                      {"SLURM_ARRAY_TASK_COUNT", "4"},
                      {"SLURM_ARRAY_TASK_MIN", "1"},
                      {"SLURM_ARRAY_TASK_MAX", "4"},
                      {"SLURM_ARRAY_TASK_STEP", "1"}}),
         std::pair{0, 4}},
        {"a Slurm array in steps (--array=10-40:10)",
         {},
         {},
         environment({{"SLURM_ARRAY_TASK_ID", "30"},
                      {"SLURM_ARRAY_TASK_COUNT", "4"},
                      {"SLURM_ARRAY_TASK_MIN", "10"},
                      {"SLURM_ARRAY_TASK_MAX", "40"},
                      {"SLURM_ARRAY_TASK_STEP", "10"}}),
         std::pair{2, 4}},
        {"a Slurm array of a list (--array=1,5,6)",
         {},
         {},
         environment({{"SLURM_ARRAY_TASK_ID", "5"},
                      {"SLURM_ARRAY_TASK_COUNT", "3"},
                      {"SLURM_ARRAY_TASK_MIN", "1"},
                      {"SLURM_ARRAY_TASK_MAX", "6"},
                      {"SLURM_ARRAY_TASK_STEP", "1"}}),
         std::nullopt},
        {"an Indexed Job with its count",
         {},
         5,
         environment({{"JOB_COMPLETION_INDEX", "4"}}),
         std::pair{4, 5}},
        {"an Indexed Job without its count",
         {},
         {},
         environment({{"JOB_COMPLETION_INDEX", "4"}}),
         std::nullopt},
        {"a count without an Indexed Job", {}, 5, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString problem;
        const std::optional<BatchShard> shard = chooseBatchShard(c.option, c.count, c.environment, problem);
        // Only the presence of a shard is asserted first, printing the problem text, so a refusal
        // where a shard was expected stops the case before the shard is read.
        ASSERT_EQ(shard.has_value(), c.shard.has_value()) << problem.toStdString();
        if (shard) {
            EXPECT_EQ(std::pair(shard->index, shard->count), *c.shard);
        } else {
            // A refusal must always say why.
            EXPECT_FALSE(problem.isEmpty());
        }
    }
}

// Each job's files are what `pagewright render` writes for it; a job that
// fails fails alone; the manifest says what became of each; a rerun passes
// over the jobs done and does again the failed ones and those whose files
// are gone.
TEST_F(Batch, RendersEveryJobRecordsItAndResumes) {
    // Four good jobs plus a fifth, appended, whose data file does not exist; one failing job makes
    // the whole run exit 1 while the other four still complete.
    const QString jobs = jobList("jobs.jsonl", 4, "out");
    {
        QFile list(jobs);
        ASSERT_TRUE(list.open(QIODevice::Append));
        list.write(job("broken", "missing.csv", "out"));
    }
    const CommandRun first = batch({jobs, "--jobs", "2"});
    EXPECT_EQ(first.status, 1);
    EXPECT_TRUE(first.out.contains("5 jobs: 4 ok, 1 failed, 0 done before")) << first.out.toStdString();
    EXPECT_TRUE(first.err.contains("job broken failed:")) << first.err.toStdString();
    const QString manifest = at("jobs.manifest.jsonl");
    QList<ManifestEntry> entries = entriesOf(manifest);
    ASSERT_EQ(entries.size(), 5);
    // Sorted by index so entries[n - 1] is job n, whatever order the two parallel workers recorded
    // them in.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
    for (int n = 1; n <= 4; ++n) {
        const ManifestEntry& entry = entries[n - 1];
        SCOPED_TRACE(entry.job.toStdString());
        EXPECT_TRUE(entry.ok);
        // 3 names a job more: 8 lines a page.
        EXPECT_EQ(entry.pages, (n * 3 + 7) / 8);
        const QString text = at(QStringLiteral("out/job%1.txt").arg(n));
        EXPECT_EQ(entry.outputs.size(), 2);
        // An entry's byte count must equal the sizes of its two outputs, the text and the archive,
        // added together.
        EXPECT_EQ(entry.bytes(),
                  QFileInfo(text).size() + QFileInfo(at(QStringLiteral("out/job%1.raf").arg(n))).size());
        // The same data rendered alone must give the batch's text byte for byte.
        const CommandRun alone = runCommand([&](QTextStream& out, QTextStream& err, const Clock& clock) {
            return runRenderCommand({at("listing.rtm"), "--data",
                                     QStringLiteral("Rows=%1").arg(at(QStringLiteral("names%1.csv").arg(n))),
                                     "--report-text", at("alone.txt")},
                                    out, err, clock);
        });
        EXPECT_EQ(bytesOf(text), bytesOf(at("alone.txt")));
    }
    // The appended broken job has the highest index, so after the sort it is last.
    EXPECT_FALSE(entries[4].ok);
    EXPECT_TRUE(entries[4].error.contains("missing.csv")) << entries[4].error.toStdString();

    // An unchanged rerun skips the four finished jobs and tries only the failed one again.
    const CommandRun again = batch({jobs});
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(again.out.contains("5 jobs: 0 ok, 1 failed, 4 done before")) << again.out.toStdString();
    // Removing one output of job 2 and supplying the missing data makes the third run redo exactly
    // two jobs: job 2 and the broken one.
    ASSERT_TRUE(QFile::remove(at("out/job2.raf")));
    write("missing.csv", "NAME\nfound\n");
    const CommandRun last = batch({jobs});
    EXPECT_EQ(last.status, 0) << last.err.toStdString();
    EXPECT_TRUE(last.out.contains("5 jobs: 2 ok, 0 failed, 3 done before")) << last.out.toStdString();
    EXPECT_TRUE(QFile::exists(at("out/job2.raf")));
    // The manifest only grows: 5 entries from the first run, 1 from the second and 2 from the
    // third make 8.
    EXPECT_EQ(entriesOf(manifest).size(), 8);
}

// Shards, by option or by a scheduler's environment, write each its own
// manifest, and together the files of the whole list run at once.
TEST_F(Batch, ShardsTogetherWriteWhatTheWholeListWrites) {
    // Seven jobs split into three shards give 3, 2 and 2 jobs; the three shards are chosen three
    // ways: by --shard, by SLURM_ARRAY_TASK_ID and COUNT alone, and by JOB_COMPLETION_INDEX with
    // --shard-count.
    const QString whole = jobList("whole.jsonl", 7, "whole");
    ASSERT_EQ(batch({whole, "--jobs", "2"}).status, 0);
    const QString sharded = jobList("sharded.jsonl", 7, "sharded");
    const CommandRun first = batch({sharded, "--shard", "0/3"});
    EXPECT_TRUE(first.out.contains("3 jobs (shard 0 of 3 of 7 jobs): 3 ok")) << first.out.toStdString();
    QProcessEnvironment slurm;
    slurm.insert("SLURM_ARRAY_TASK_ID", "1");
    slurm.insert("SLURM_ARRAY_TASK_COUNT", "3");
    ASSERT_EQ(batch({sharded}, slurm).status, 0);
    QProcessEnvironment indexedJob;
    indexedJob.insert("JOB_COMPLETION_INDEX", "2");
    ASSERT_EQ(batch({sharded, "--shard-count", "3"}, indexedJob).status, 0);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(entriesOf(at(QStringLiteral("sharded.manifest.%1-of-3.jsonl").arg(k))).size(),
                  k == 0 ? 3 : 2);
    // A sharded run writes only its per-shard manifest, named with K-of-N, never the plain one.
    EXPECT_FALSE(QFile::exists(at("sharded.manifest.jsonl")));
    QMap<QString, QByteArray> wholeTexts = contentsOf(at("whole"));
    QMap<QString, QByteArray> shardTexts = contentsOf(at("sharded"));
    // Archives keep the moment each page was printed; their pages are
    // compared by their texts.
    EXPECT_EQ(wholeTexts.keys(), shardTexts.keys());
    for (const QString& name : wholeTexts.keys())
        if (name.endsWith(".txt")) {
            EXPECT_EQ(wholeTexts[name], shardTexts[name]) << name.toStdString();
        }
}

// The pids of the processes `parent` has started.
QList<qint64> childrenOf(qint64 parent) {
    QList<qint64> children;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(parent);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QByteArray& pid : bytesOf(tasks + "/" + task + "/children").split(' '))
            if (!pid.trimmed().isEmpty())
                children << pid.trimmed().toLongLong();
    return children;
}

// Whether `process` has a file in `folder` open: an output it is writing
// (unnamed until complete, so read from the links as the system gives them).
bool writesInto(qint64 process, const QString& folder) {
    // The trailing slash keeps a sibling folder such as "out2" from matching "out".
    const QString prefix = folder + u'/';
    // The error_code overloads keep a process or descriptor that vanishes mid-scan from throwing;
    // a failed directory iterator simply ends, giving false.
    std::error_code failed;
    for (const auto& fd : std::filesystem::directory_iterator(
             QStringLiteral("/proc/%1/fd").arg(process).toStdString(), failed))
        if (QString::fromStdString(std::filesystem::read_symlink(fd.path(), failed).string())
                .startsWith(prefix))
            return true;
    return false;
}

QProcess* startBatch(const QStringList& arguments, QObject* owner) {
    // The QObject owner deletes the process with it; the offscreen platform lets the command run
    // without a display.
    auto* process = new QProcess(owner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process->setProcessEnvironment(environment);
    process->start(QStringLiteral(PW_PAGEWRIGHT), QStringList{"batch"} + arguments);
    return process;
}

// A worker that dies in the middle of a job (here killed as a crash would)
// fails that job alone; a new worker takes the jobs after it.
TEST_F(Batch, AWorkerThatCrashesFailsItsJobAlone) {
    // The long job, 40000 rows, comes first so its worker is busy long enough to be caught
    // writing; the three 5-row jobs after it must still succeed.
    QByteArray list = job("long", "long.csv", "out");
    rows("long", 40000);
    for (int n = 1; n <= 3; ++n) {
        rows(QStringLiteral("short%1").arg(n), 5);
        list += job(QStringLiteral("short%1").arg(n), QStringLiteral("short%1.csv").arg(n), "out");
    }
    QDir().mkpath(at("out"));
    QObject owner;
    QProcess* run = startBatch({write("jobs.jsonl", list)}, &owner);
    ASSERT_TRUE(run->waitForStarted());
    // Killed once its worker writes the long job's files.
    QElapsedTimer waited;
    waited.start();
    qint64 worker = 0;
    // The worker is found by polling every 20 ms, for at most 20 s, for a child holding a file
    // open under out.
    while (worker == 0 && waited.elapsed() < 20000) {
        QThread::msleep(20);
        for (const qint64 child : childrenOf(run->processId()))
            if (writesInto(child, at("out")))
                worker = child;
    }
    ASSERT_NE(worker, 0);
    ::kill(pid_t(worker), SIGSEGV);
    ASSERT_TRUE(run->waitForFinished(60000));
    // The batch itself survives the worker's crash and exits 1 because one job failed.
    EXPECT_EQ(run->exitCode(), 1);
    QList<ManifestEntry> entries = entriesOf(at("jobs.manifest.jsonl"));
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0].job, "long");
    EXPECT_FALSE(entries[0].ok);
    // The signal sent, or the abort a sanitizer's handler of it ends in.
    EXPECT_TRUE(entries[0].error.contains("killed by signal")) << entries[0].error.toStdString();
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(entries[n].ok) << entries[n].job.toStdString();
    // The test expects no long.txt at all: the file being written when the worker died is never
    // put in place.
    EXPECT_FALSE(QFile::exists(at("out/long.txt")));
}

// A batch killed at any moment and run again leaves exactly the files one
// run that was never stopped leaves.
TEST_F(Batch, AKilledBatchRunAgainEndsAsOneCleanRun) {
    // With 150 rows per step, job n has 150 × n rows, up to 1500 rows or 188 pages at eight lines
    // a page, so the run lasts long enough to be killed partway.
    const QString clean = jobList("clean.jsonl", 10, "clean", 150);
    ASSERT_EQ(batch({clean, "--jobs", "2"}).status, 0);
    const QString killed = jobList("killed.jsonl", 10, "killed", 150);
    QObject owner;
    QProcess* run = startBatch({killed, "--jobs", "2"}, &owner);
    ASSERT_TRUE(run->waitForStarted());
    QElapsedTimer waited;
    waited.start();
    // Waiting for three recorded entries, for at most 30 s, makes the kill fall after some jobs
    // have finished.
    while (entriesOf(at("killed.manifest.jsonl")).size() < 3 && waited.elapsed() < 30000)
        QThread::msleep(20);
    // The workers are listed before the kill, since once the parent is gone they can no longer be
    // found through it.
    const QList<qint64> workers = childrenOf(run->processId());
    ::kill(pid_t(run->processId()), SIGKILL);
    ASSERT_TRUE(run->waitForFinished());
    // If all ten jobs were recorded the kill came too late and the test proves nothing, so it
    // stops here.
    ASSERT_LT(entriesOf(at("killed.manifest.jsonl")).size(), 10) << "the batch ended before it was killed";
    // Its workers go with it.
    for (const qint64 worker : workers)
        for (int tries = 0; tries < 100 && QFile::exists(QStringLiteral("/proc/%1").arg(worker)); ++tries)
            QThread::msleep(20);
    // The rerun must finish the list; then the same file names, hidden ones included, and the same
    // texts as the clean run show that nothing partial was left behind.
    const CommandRun rest = batch({killed, "--jobs", "2"});
    EXPECT_EQ(rest.status, 0) << rest.err.toStdString();
    QMap<QString, QByteArray> cleanFiles = contentsOf(at("clean"));
    QMap<QString, QByteArray> killedFiles = contentsOf(at("killed"));
    EXPECT_EQ(cleanFiles.keys(), killedFiles.keys());
    for (const QString& name : cleanFiles.keys())
        if (name.endsWith(".txt")) {
            EXPECT_EQ(cleanFiles[name], killedFiles[name]) << name.toStdString();
        }
}

} // namespace
