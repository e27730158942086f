#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

// The built program renders 50,000 rows (1,137 pages) to each output in a
// process of its own, whose peak resident memory the system reports when it
// ends. Pages kept until the end of the job would take several hundred
// megabytes; the program itself, Qt and its fonts take about 40.

namespace {

constexpr int kRows = 50000;
// Well above what the program needs at any size, well below what holding
// the pages would take.
constexpr long kPeakLimitKiB = 120 * 1024;

// A listing as users write one, 44 rows a page, with a page number in the
// footer ("Page n" or "Page n of m", by `pageText`).
QByteArray listingTemplate(const char* passes, const char* pageText) {
    QByteArray text = "object Report1: TppReport\n"
                      "  PrinterSetup.mmPaperHeight = 279400\n"
                      "  PrinterSetup.mmPaperWidth = 215900\n"
                      "  AutoStop = False\n"
                      "  DataPipeline = ppcustomers\n"
                      "  PassSetting = ";
    text += passes;
    text += "\n  object ppDetailBand1: TppDetailBand\n"
            "    mmHeight = 5080\n";
    const char* fields[] = {"CompanyName", "Address", "Phone", "Fax"};
    for (int i = 0; i < 4; ++i)
        text += QStringLiteral("    object ppDBText%1: TppDBText\n"
                               "      DataField = '%2'\n"
                               "      DataPipelineName = 'ppcustomers'\n"
                               "      AutoSize = False\n"
                               "      mmHeight = 5080\n"
                               "      mmLeft = %3\n"
                               "      mmWidth = 47625\n"
                               "      BandType = 4\n"
                               "    end\n")
                    .arg(i + 1)
                    .arg(fields[i])
                    .arg(i * 47625)
                    .toUtf8();
    text += "  end\n"
            "  object ppFooterBand1: TppFooterBand\n"
            "    mmHeight = 20320\n"
            "    object ppSystemVariable1: TppSystemVariable\n"
            "      VarType = ";
    text += pageText;
    text += "\n      AutoSize = False\n"
            "      mmTop = 5080\n"
            "      mmHeight = 5080\n"
            "      mmWidth = 60000\n"
            "      BandType = 8\n"
            "    end\n"
            "  end\n"
            "end\n";
    return text;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray rows() {
    QByteArray csv = "CompanyName:dtString,Address:dtString,Phone:dtString,Fax:dtString\n";
    for (int n = 1; n <= kRows; ++n)
        csv += QStringLiteral("Company %1,%1 Main Street,555-%2,555-%3\n")
                   .arg(n)
                   .arg(n % 10000, 4, 10, QLatin1Char('0'))
                   .arg((n * 7) % 10000, 4, 10, QLatin1Char('0'))
                   .toUtf8();
    return csv;
}

struct Outcome {
    int status = -1;
    long peakKiB = 0;
};

// Runs pagewright with its output thrown away; its exit status and peak
// resident memory.
Outcome runPagewright(const QStringList& arguments) {
    std::vector<std::string> words{PW_PAGEWRIGHT};
    for (const QString& argument : arguments)
        words.push_back(argument.toStdString());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    Outcome run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status)) {
            run.status = WEXITSTATUS(status);
            run.peakKiB = usage.ru_maxrss;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

class FlatMemory : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new QTemporaryDir;
        ASSERT_TRUE(writeFile(path("rows.csv"), rows()));
        ASSERT_TRUE(writeFile(path("page-number.rtm"), listingTemplate("psOnePass", "vtPageNoDesc")));
        ASSERT_TRUE(writeFile(path("page-of-count.rtm"), listingTemplate("psOnePass", "vtPageSetDesc")));
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    static QString path(const QString& name) { return QDir(folder->path()).filePath(name); }

    static void expectFlat(const char* templateName, const QStringList& output) {
        const Outcome run = runPagewright(
            QStringList{"render", path(templateName), "--data", "customers=" + path("rows.csv")} + output);
        const std::string what = QStringLiteral("%1 %2").arg(templateName, output.join(u' ')).toStdString();
        ASSERT_EQ(run.status, 0) << what;
        EXPECT_LT(run.peakKiB, kPeakLimitKiB) << what << ": peak " << run.peakKiB / 1024 << " MiB";
    }

    static QTemporaryDir* folder;
};

QTemporaryDir* FlatMemory::folder = nullptr;

// A page number never changes once drawn, so no output waits for it; the
// dump and the archive show the count and wait, their pages put away in a
// temporary file.
TEST_F(FlatMemory, EveryOutputOfAOnePassReportWithAPageNumber) {
    const QStringList outputs[] = {
        {"--dump"},
        {"--text", path("out.txt")},
        {"--report-text", path("out-grid.txt")},
        {"--archive", path("out.raf")},
        {"--pdf", path("out.pdf")},
        {"--xlsx", path("out.xlsx")},
        {"--png", path("pictures"), "--dpi", "10"},
    };
    for (const QStringList& output : outputs)
        expectFlat("page-number.rtm", output);
}

// "Page n of m" in one pass: every page waits for the last one.
TEST_F(FlatMemory, AOnePassReportThatShowsThePageCount) {
    expectFlat("page-of-count.rtm", {"--pdf", path("count.pdf")});
}

} // namespace
