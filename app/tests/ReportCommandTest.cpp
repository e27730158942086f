/*
 * Runs the report subcommand inside the test process through runCommand, which captures its
 * standard output, standard error and exit status. Every run uses the invariant number format, and
 * the test executable's folder is where the command looks for its template. The tests cover how
 * the text dump of a 30-year schedule is split into pages, one PNG per dumped page, refusing an
 * output that would overwrite the template or the configuration, and where refusals and failures
 * are reported.
 */
#include "ReportCommand.h"
#include "CommandRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Amortization.rtm is copied beside the test, as beside the program.
CommandRun run(const QStringList& arguments) {
    return runCommand([&](QTextStream& out, QTextStream& err, const Clock& clock) {
        return runReportCommand(arguments, out, err, clock, FormatSettings::invariant(),
                                QCoreApplication::applicationDirPath());
    });
}

// 100000 over 30 years at 6 % gives 360 monthly rows, which is enough to fill several pages.
const QStringList kThirtyYears = {"--amount", "100000", "--term", "30", "--term-unit", "year", "--rate", "6"};

TEST(ReportCommand, ThirtyYearsPageWithTheHeaderOnEveryPage) {
    const CommandRun result = run(kThirtyYears + QStringList{"--dump"});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    // Splitting at every line that starts with "page " leaves one piece per page, and each piece
    // begins with the rest of that line, "N of M".
    const QStringList pages = result.out.split(
        QRegularExpression("^page ", QRegularExpression::MultilineOption), Qt::SkipEmptyParts);
    ASSERT_GT(pages.size(), 1);
    const QString count = QString::number(pages.size());
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i].startsWith(QStringLiteral("%1 of %2\n").arg(i + 1).arg(count)))
            << pages[i].left(20).toStdString();
        EXPECT_TRUE(pages[i].contains("\"Month/Year\"")) << "the header on page " << i + 1;
    }
    EXPECT_TRUE(pages[0].contains("\"100,000.00\"")) << "the loan amount label";
    EXPECT_TRUE(pages[0].contains("\"6.00%\"")) << "the rate label, not scaled";
    EXPECT_TRUE(pages[0].contains("\"360 months to pay\""));
    // Each month appears once across all pages as a quoted MM/YYYY text, so a page break neither
    // drops nor repeats a row.
    EXPECT_EQ(result.out.count(QRegularExpression("\"\\d\\d/\\d{4}\"")), 360) << "every month once";
}

TEST(ReportCommand, WritesOnePicturePerPage) {
    QTemporaryDir folder;
    const CommandRun dump = run(kThirtyYears + QStringList{"--dump"});
    // The same arguments with --png write into the folder, and the number of files must equal the
    // number of pages the dump marks.
    const CommandRun pictures = run(kThirtyYears + QStringList{"--png", folder.path()});
    ASSERT_EQ(pictures.status, 0) << pictures.err.toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(),
              dump.out.count(QRegularExpression("^page ", QRegularExpression::MultilineOption)));
}

// The pages never go over the template, however the output names it, nor
// over the program's own configuration beside it.
TEST(ReportCommand, RefusesAnOutputThatIsTheTemplate) {
    QTemporaryDir folder;
    const QString report = folder.filePath("t.rtm");
    ASSERT_TRUE(
        QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath("Amortization.rtm"), report));
    // A symbolic link ending in .pdf points at the template, so the refusal has to follow links
    // rather than compare names.
    ASSERT_TRUE(QFile::link(report, folder.filePath("link.pdf")));
    QFile original(report);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The template's bytes before any run, so the check after the loop can show that no run wrote
    // to it.
    const QByteArray bytes = original.readAll();
    const QString config = QDir(QCoreApplication::applicationDirPath()).filePath("CONFIG.INI");
    const struct {
        QStringList output;
        const char* named;
    } cases[] = {
        {{"--pdf", report}, "the template"},
        {{"--pdf", folder.filePath("link.pdf")}, "the template"},
        {{"--pdf", config}, "the program's configuration"},
    };
    for (const auto& c : cases) {
        // --template points the run at the copy, which makes the copy and its link the files the
        // output must not overwrite.
        const CommandRun result = run(kThirtyYears + QStringList{"--template", report} + c.output);
        // Status 2 means the output was refused, and the error names what it would have
        // overwritten.
        EXPECT_EQ(result.status, 2) << c.output.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(c.named)) << result.err.toStdString();
    }
    QFile after(report);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
    // Only the template and its link remain, so no refused run left an output or temporary file
    // behind, not even a hidden one.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

TEST(ReportCommand, RefusalsAndErrorsGoToStandardError) {
    QTemporaryDir folder;
    const QString damaged = folder.filePath("damaged.rtm");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A template that stops in the middle of a property, so loading it fails instead of being
    // refused.
    file.write("object Report1: TppReport\n  Columns = \n");
    file.close();
    struct Case {
        QStringList arguments;
        int status;
        QString message;
    };
    // A missing template and a non-numeric amount are refusals, with status 2 and a fixed
    // advisory. The damaged template is a failure, with status 1 and a message that is not pinned.
    const Case cases[] = {
        {kThirtyYears + QStringList{"--dump", "--template", folder.filePath("missing.rtm")}, 2,
         "ADVISORY : Unable to find amortization report file."},
        {QStringList{"--amount", "ten", "--dump"}, 2, "ADVISORY : Not a valid numeric value."},
        {kThirtyYears + QStringList{"--dump", "--template", damaged}, 1, ""},
    };
    for (const Case& c : cases) {
        const CommandRun result = run(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments.join(' ').toStdString();
        // In every case nothing reaches standard output, so a run that fails leaves no partial
        // dump.
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_FALSE(result.err.isEmpty());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(result.err.trimmed(), c.message);
        }
    }
}

} // namespace
