#include "ArchiveCommand.h"
#include "CheckCommand.h"
#include "CommandRun.h"
#include "ConvertCommand.h"
#include "DataSource.h"
#include "DataSourceOption.h"
#include "PagewrightErrors.h"
#include "RenderCommand.h"
#include "TemplateClasses.h"
#include "TppDBPipeline.h"
#include "TppReport.h"
#include "TppReportTemplate.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

// What the commands do to the files around them: an output never replaces
// an input or another output, a file appears under its name only once
// complete and an earlier one survives any failure, every failure says what
// the system said, and new files take the user's umask.

namespace {

const QDir golden(QStringLiteral(PW_GOLDEN_DIR));

CommandRun render(const QStringList& arguments) {
    return runCommand([&](QTextStream& out, QTextStream& err, const Clock& clock) {
        return runRenderCommand(arguments, out, err, clock);
    });
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// Every file and folder below `folder`, hidden ones included, with its bytes:
// what a refused or failed command must leave as it was.
QMap<QString, QByteArray> contentsOf(const QString& folder) {
    QMap<QString, QByteArray> contents;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        contents.insert(QDir(folder).relativeFilePath(path),
                        it.fileInfo().isFile() && !it.fileInfo().isSymLink() ? bytesOf(path)
                                                                             : QByteArray("<entry>"));
    }
    return contents;
}

QStringList names(const QMap<QString, QByteArray>& contents) {
    return contents.keys();
}

// A saved-text report (a record per row) and its data, where a test may harm them.
class OutputSafety : public testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(QFile::copy(golden.filePath("text_file_comma/report.rtm"), at("report.rtm")));
        ASSERT_TRUE(QFile::copy(golden.filePath("text_file_comma/Rows.csv"), at("Rows.csv")));
    }
    QString at(const QString& name) const { return folder.filePath(name); }
    QStringList renderArguments() const { return {at("report.rtm"), "--data", "Rows=" + at("Rows.csv")}; }
    // The template with its paper replaced by `paper`, a page of the given size in thousandths of a
    // millimetre: the script_on_get_text case, whose paper is 100 mm square.
    QString templateWithPaper(const QString& name, const QString& paper) const {
        QByteArray text = bytesOf(golden.filePath("script_on_get_text/report.rtm"));
        text.replace("  PrinterSetup.mmPaperHeight = 100000\n  PrinterSetup.mmPaperWidth = 100000\n",
                     paper.toUtf8());
        EXPECT_TRUE(text.contains(paper.toUtf8()));
        writeFile(at(name), text);
        return at(name);
    }
    QTemporaryDir folder;
};

struct ClashCase {
    const char* name;
    std::function<CommandRun(OutputSafety&)> run;
    QStringList named; // what the message names: the output and what it clashes with
};

// However an output names a file the command reads or writes already, the
// command refuses before it opens anything: status 2, both named, every file
// as it was and no new one.
TEST_F(OutputSafety, AnOutputThatIsAnInputOrAnotherOutputIsRefusedBeforeAnythingIsOpened) {
    ASSERT_TRUE(QFile::link("report.rtm", at("link.rtm")));
    ASSERT_EQ(
        ::link(QFile::encodeName(at("Rows.csv")).constData(), QFile::encodeName(at("hard.csv")).constData()),
        0);
    ASSERT_TRUE(QFile::copy(at("Rows.csv"), at("orders.db")));
    ASSERT_TRUE(QDir(folder.path()).mkdir("pages"));
    ASSERT_TRUE(QFile::copy(at("report.rtm"), at("pages/page-0001.png")));
    ASSERT_EQ(render(renderArguments() << "--archive" << at("pages.raf")).status, 0);
    const auto renderWith = [](const QStringList& more) {
        return [more](OutputSafety& t) { return render(t.renderArguments() << more); };
    };
    const QString dir = folder.path();
    const ClashCase cases[] = {
        {"--pdf over the template", renderWith({"--pdf", dir + "/report.rtm"}), {"--pdf", "the template"}},
        {"--text over the CSV it reads",
         renderWith({"--text", dir + "/Rows.csv"}),
         {"--text", "the data of Rows"}},
        {"--report-text through a symbolic link to the template",
         renderWith({"--report-text", dir + "/link.rtm"}),
         {"link.rtm", "report.rtm"}},
        {"--xlsx through a hard link to the data",
         renderWith({"--xlsx", dir + "/hard.csv"}),
         {"hard.csv", "Rows.csv"}},
        {"--archive spelled another way",
         renderWith({"--archive", dir + "/pages/../report.rtm"}),
         {"pages/../report.rtm"}},
        {"two outputs into one file",
         renderWith({"--text", dir + "/out.txt", "--report-text", dir + "/./out.txt"}),
         {"--report-text", "--text"}},
        {"--png where a template stands as a page",
         [](OutputSafety& t) {
             return render(
                 {t.at("pages/page-0001.png"), "--data", "Rows=" + t.at("Rows.csv"), "--png", t.at("pages")});
         },
         {"--png", "the template"}},
        {"--pdf over a SQLite database read",
         [](OutputSafety& t) {
             return render({t.at("report.rtm"), "--data", "Rows=sqlite:" + t.at("orders.db") + "?table=t",
                            "--pdf", t.at("orders.db")});
         },
         {"--pdf", "orders.db"}},
        {"archive --pdf over the archive",
         [](OutputSafety& t) {
             return runCommand(runArchiveCommand, {t.at("pages.raf"), "--pdf", t.at("pages.raf")});
         },
         {"--pdf", "the archive"}},
    };
    for (const ClashCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = contentsOf(folder.path());
        const CommandRun run = c.run(*this);
        EXPECT_EQ(run.status, 2) << run.err.toStdString();
        for (const QString& word : c.named)
            EXPECT_TRUE(run.err.contains(word)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("nothing was written")) << run.err.toStdString();
        EXPECT_EQ(contentsOf(folder.path()), before)
            << "now: " << names(contentsOf(folder.path())).join(' ').toStdString();
    }
    // Devices are nobody's file: two outputs may both go to /dev/null.
    EXPECT_EQ(render(renderArguments() << "--text"
                                       << "/dev/null"
                                       << "--report-text"
                                       << "/dev/null")
                  .status,
              0);
}

// A render that fails leaves every earlier output as it was (the text files
// were once truncated at the start and deleted at the failure) and no new
// file, folder or scratch file of its own.
TEST_F(OutputSafety, AFailedRenderLeavesTheEarlierFilesAndNothingElse) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("pages"));
    writeFile(at("pages/page-0001.png"), "earlier picture");
    writeFile(at("pages/notes.txt"), "the user's");
    for (const char* name : {"out.txt", "grid.txt", "out.raf", "out.pdf", "out.xlsx"})
        writeFile(at(name), "earlier");
    const QStringList outputs{"--text",      at("out.txt"), "--report-text", at("grid.txt"), "--archive",
                              at("out.raf"), "--pdf",       at("out.pdf"),   "--xlsx",       at("out.xlsx")};
    {
        SCOPED_TRACE("the pages are all drawn, then the disk is full when the text is completed");
        const auto before = contentsOf(folder.path());
        const CommandRun run =
            render(renderArguments() << "--text"
                                     << "/dev/full" << outputs.mid(2) << "--png" << at("pages"));
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.contains("No space left on device")) << run.err.toStdString();
        EXPECT_EQ(contentsOf(folder.path()), before)
            << names(contentsOf(folder.path())).join(' ').toStdString();
    }
    {
        SCOPED_TRACE("a page too large to draw as a picture");
        const QString big = templateWithPaper(
            "big.rtm", "  PrinterSetup.mmPaperHeight = 5000000\n  PrinterSetup.mmPaperWidth = 5000000\n");
        const auto before = contentsOf(folder.path());
        const CommandRun run = render(QStringList{big, "--data", "Rows=" + at("Rows.csv")}
                                      << outputs << "--png" << at("pages") << "--dpi"
                                      << "1200");
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(
            run.err.contains("Page 1 is too large to draw as a picture: 5000.0 x 5000.0 mm at 1200 pixels"))
            << run.err.toStdString();
        EXPECT_EQ(contentsOf(folder.path()), before)
            << names(contentsOf(folder.path())).join(' ').toStdString();
    }
    {
        SCOPED_TRACE("a pictures folder the run had to make goes again");
        const CommandRun run = render(renderArguments() << "--png" << at("new/pages") << "--text"
                                                        << "/dev/full");
        EXPECT_EQ(run.status, 1);
        EXPECT_FALSE(QFileInfo::exists(at("new")));
    }
}

// The cause the system gives, not only "Stream write error" or "Unable to
// open file".
TEST_F(OutputSafety, FailuresSayWhatTheSystemSaid) {
    // Root writes into any folder whatever its mode; /sys refuses it too.
    QString refused = "/sys/pagewright-out.txt";
    if (::geteuid() != 0) {
        ASSERT_TRUE(QDir(folder.path()).mkdir("locked"));
        ASSERT_EQ(::chmod(QFile::encodeName(at("locked")).constData(), 0555), 0);
        refused = at("locked/out.txt");
    }
    const struct {
        const char* option;
        QString file;
        QString said;
    } cases[] = {
        {"--text", "/dev/full", "Stream write error: No space left on device"},
        {"--report-text", "/dev/full", "Stream write error: No space left on device"},
        {"--archive", "/dev/full", "Stream write error: No space left on device"},
        {"--pdf", "/dev/full", "Stream write error: No space left on device"},
        {"--xlsx", "/dev/full", "Stream write error: No space left on device"},
        {"--text", refused, "Unable to open file: " + refused + ". Permission denied"},
        {"--pdf", refused, "Unable to open file: " + refused + ". Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.file.toStdString());
        const CommandRun run = render(renderArguments() << c.option << c.file);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.contains(c.said)) << run.err.toStdString();
    }
    const CommandRun converted =
        runCommand(runConvertCommand, {at("report.rtm"), "/dev/full", "--to", "text"});
    EXPECT_EQ(converted.status, 1);
    EXPECT_TRUE(converted.err.contains("No space left on device")) << converted.err.toStdString();
}

// New files take the user's umask, as any program's do; a file replaced
// keeps the permissions it had.
TEST_F(OutputSafety, NewFilesTakeTheUmaskAndReplacedOnesKeepTheirMode) {
    writeFile(at("kept.txt"), "earlier");
    ASSERT_EQ(::chmod(QFile::encodeName(at("kept.txt")).constData(), 0600), 0);
    const mode_t previous = ::umask(027);
    const CommandRun run =
        render(renderArguments() << "--text" << at("out.txt") << "--report-text" << at("kept.txt")
                                 << "--archive" << at("out.raf") << "--pdf" << at("out.pdf") << "--xlsx"
                                 << at("out.xlsx") << "--png" << at("pages"));
    ::umask(previous);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const auto modeOf = [](const QString& path) {
        struct stat status {};
        return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 0777 : 0;
    };
    for (const char* name : {"out.txt", "out.raf", "out.pdf", "out.xlsx", "pages/page-0001.png"})
        EXPECT_EQ(modeOf(at(name)), 0640u) << name;
    EXPECT_EQ(modeOf(at("kept.txt")), 0600u);
    EXPECT_NE(bytesOf(at("kept.txt")), "earlier");
}

// A template that stores a paper side of zero or less is refused by name,
// rather than laid out on the default paper.
TEST_F(OutputSafety, APaperWithoutSizeIsRefusedWhenTheTemplateIsRead) {
    const char* const papers[] = {
        "  PrinterSetup.mmPaperHeight = -100000\n  PrinterSetup.mmPaperWidth = 100000\n",
        "  PrinterSetup.mmPaperHeight = 100000\n  PrinterSetup.mmPaperWidth = -5\n",
        "  PrinterSetup.PaperHeight = -3.5\n  PrinterSetup.mmPaperWidth = 100000\n",
        "  PrinterSetup.mmPaperHeight = 0\n  PrinterSetup.mmPaperWidth = 100000\n",
    };
    for (const char* paper : papers) {
        SCOPED_TRACE(paper);
        const QString path = templateWithPaper("paper.rtm", paper);
        const CommandRun rendered =
            render({path, "--data", "Rows=" + golden.filePath("script_on_get_text/Rows.csv"), "--dump"});
        EXPECT_EQ(rendered.status, 1);
        EXPECT_TRUE(rendered.err.contains("Invalid paper size: width and height must be greater than zero."))
            << rendered.err.toStdString();
        EXPECT_TRUE(rendered.out.isEmpty());
        const CommandRun checked = runCommand(runCheckCommand, {path});
        EXPECT_EQ(checked.status, 1);
        EXPECT_TRUE(checked.err.contains("Invalid paper size")) << checked.err.toStdString();
    }
}

// Print to File from the window: a job that fails keeps the earlier file.
TEST_F(OutputSafety, PrintingToAFileThatFailsKeepsTheEarlierFile) {
    registerTemplateClasses();
    auto dataset = DataSourceOption::parse("Rows=" + at("Rows.csv"))->open();
    OwnedComponent form;
    form.SetName("Form1");
    auto* source = new DataSource(&form, dataset.get());
    auto* pipeline = new TppDBPipeline(&form);
    pipeline->SetName("ppRows");
    pipeline->SetUserName("Rows");
    pipeline->SetDataSource(source);
    auto* report = new TppReport(&form);
    report->SetName("Report1");
    TppReportTemplate& layout = ReportTemplate(*report);
    layout.SetFileName(at("report.rtm"));
    layout.LoadFromFile();
    writeFile(at("out.txt"), "earlier");
    report->SetDeviceType("TextFile");
    report->SetShowPrintDialog(false);
    report->SetTextFileName(at("out.txt"));
    int values = 0;
    report->OnSaveText.handler = [&](TppCommunicator*, QString&) {
        if (++values == 5)
            throw EPrintError(QStringLiteral("the handler failed"));
    };
    const auto before = contentsOf(folder.path());
    EXPECT_THROW(report->Print(), EPrintError);
    EXPECT_EQ(contentsOf(folder.path()), before) << names(contentsOf(folder.path())).join(' ').toStdString();
    EXPECT_EQ(report->FileDevice(), nullptr);
}

// Killed in the middle of writing, a render leaves the earlier files under
// their names and nothing in the system's temporary folder.
TEST_F(OutputSafety, AKilledRenderLeavesTheEarlierFiles) {
    QByteArray rows = "NAME:dtString,CITY:dtString,QTY:dtInteger,NOTE:dtString\n";
    for (int row = 0; row < 20000; ++row)
        rows += "name " + QByteArray::number(row) + ",city,1,note\n";
    writeFile(at("many.csv"), rows);
    for (const char* name : {"out.txt", "grid.txt", "out.xlsx", "out.raf"})
        writeFile(at(name), "earlier");
    QTemporaryDir systemTemporary;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", systemTemporary.path());
    // Qt makes its runtime folder in the temporary folder when none is set.
    QTemporaryDir runtime;
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PW_PAGEWRIGHT),
                  {"render", at("report.rtm"), "--data", "Rows=" + at("many.csv"), "--text", at("out.txt"),
                   "--report-text", at("grid.txt"), "--xlsx", at("out.xlsx"), "--archive", at("out.raf")});
    ASSERT_TRUE(process.waitForStarted());
    // Killed once the outputs are open and being written.
    const QString fds = QStringLiteral("/proc/%1/fd").arg(process.processId());
    QElapsedTimer waited;
    waited.start();
    bool writing = false;
    while (!writing && waited.elapsed() < 20000 && process.state() == QProcess::Running) {
        for (const QString& fd :
             QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            const QByteArray path = QFile::encodeName(QDir(fds).filePath(fd));
            char target[4096] = {};
            const ssize_t length = ::readlink(path.constData(), target, sizeof target - 1);
            const QString opened = QFile::decodeName(QByteArray(target, length > 0 ? length : 0));
            struct stat status {};
            writing = writing || (opened.startsWith(folder.path()) && !opened.endsWith(".csv") &&
                                  !opened.endsWith(".rtm") && ::stat(path.constData(), &status) == 0 &&
                                  status.st_size > 0);
        }
        QThread::msleep(20);
    }
    ASSERT_EQ(process.state(), QProcess::Running) << "the render ended before it could be killed";
    ASSERT_TRUE(writing);
    QThread::msleep(200);
    ::kill(pid_t(process.processId()), SIGKILL);
    process.waitForFinished();
    for (const char* name : {"out.txt", "grid.txt", "out.xlsx", "out.raf"})
        EXPECT_EQ(bytesOf(at(name)), "earlier") << name;
    EXPECT_TRUE(QDir(systemTemporary.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        << QDir(systemTemporary.path()).entryList(QDir::AllEntries | QDir::Hidden).join(' ').toStdString();
}

} // namespace
