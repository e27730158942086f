/*
 * Tests exporting the schedule to an .xlsx workbook, both through the export command and through
 * the main window's Button3. The command cases drive runExportCommand with captured streams and
 * check the exit status (0, 1 or 2), the start of the error text and the files left in the folder.
 * The window cases check the workbook names under the documents folder, the URLs handed to the
 * opener and the advisories the prompter recorded. File modes are read with stat and compared
 * under a chosen umask.
 */
#include "AdvisoryMessages.h"
#include "CommandRun.h"
#include "ExportCommand.h"
#include "MainWindowHarness.h"
#include "ScheduleWorkbook.h"
#include "WorkbookReader.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <sys/stat.h>

namespace {

// runCommand supplies the streams and the clock and collects the status and both outputs into a
// CommandRun.
CommandRun runExport(const QStringList& arguments) {
    return runCommand([&](QTextStream& out, QTextStream& err, const Clock& clock) {
        return runExportCommand(arguments, out, err, clock, FormatSettings::invariant());
    });
}

// Hidden files are listed too, so a leftover temporary file whose name starts with a dot still
// fails the comparison.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(ExportCommand, WritesTheScheduleAsTheSheetLaysItOutAndReplacesTheFileWhole) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("schedule.xlsx"));
    // A longer loan first, so that the second export must replace every row of it.
    ASSERT_EQ(runExport({"--xlsx", path, "--term", "3", "--term-unit", "year"}).status, 0);
    // Every input but the start date keeps its default, which gives the worked example the
    // workbook is compared to.
    const CommandRun result = runExport({"--xlsx", path, "--start", "2024-03-15"});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty());
    expectWorkedExampleWorkbook(path);
    EXPECT_EQ(filesIn(folder.path()), QStringList{"schedule.xlsx"}) << "no temporary file is left behind";
}

TEST(ExportCommand, RefusalsAndFailuresWriteNothing) {
    QTemporaryDir folder;
    // A plain file where a folder is expected makes creating the folder for not-a-folder/a.xlsx
    // fail, which gives status 1.
    QFile blocker(folder.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    struct Case {
        const char* name;
        QStringList arguments;
        int status;
        QString messageStart;
    };
    const Case cases[] = {
        {"no workbook named", {"--amount", "10000"}, 2, "kestrel export: --xlsx"},
        {"an input the edit box refuses",
         {"--xlsx", folder.filePath("a.xlsx"), "--amount", "ten"},
         2,
         advisory::notNumeric},
        {"a folder that cannot be made",
         {"--xlsx", folder.filePath("not-a-folder/a.xlsx")},
         1,
         "ADVISORY : Unable to write the workbook"},
    };
    for (const Case& c : cases) {
        const CommandRun result = runExport(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_TRUE(result.err.startsWith(c.messageStart)) << c.name << ": " << result.err.toStdString();
        // After every case, whether refused or failed, the folder holds only the blocker: no
        // workbook and no partial file.
        EXPECT_EQ(filesIn(folder.path()), QStringList{"not-a-folder"}) << c.name;
    }
}

mode_t modeOf(const QString& path) {
    struct stat status {};
    // Only the permission bits are kept. A path that stat cannot read gives 0, which no expected
    // mode equals.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 0777 : 0;
}

// A new workbook is readable as the user's umask says, as any new file of
// theirs (it was once always 0600); one that is replaced keeps its mode.
TEST(ExportCommand, ANewWorkbookTakesTheUmaskAndAReplacedOneKeepsItsMode) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("schedule.xlsx"));
    // A new file under umask 022 gets 0666 & ~022 = 0644. The previous mask is restored right
    // after the export.
    const mode_t previous = ::umask(022);
    const CommandRun written = runExport({"--xlsx", path});
    ::umask(previous);
    ASSERT_EQ(written.status, 0) << written.err.toStdString();
    EXPECT_EQ(modeOf(path), 0644u);
    // The second export replaces the file and must keep 0600 rather than take the umask's 0644.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    ASSERT_EQ(runExport({"--xlsx", path, "--term", "24"}).status, 0);
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(filesIn(folder.path()), QStringList{"schedule.xlsx"});
}

// Writing to a device writes into it, never over it: /dev/full stays the
// device and the export says the disk is full.
TEST(ExportCommand, ADeviceIsWrittenIntoAndItsErrorTold) {
    // /dev/full opens but fails every write with ENOSPC, so the export fails while the device
    // stays a device.
    const CommandRun full = runExport({"--xlsx", "/dev/full"});
    EXPECT_EQ(full.status, 1);
    EXPECT_TRUE(full.err.contains("No space left on device")) << full.err.toStdString();
    EXPECT_TRUE(QFileInfo("/dev/full").exists() && !QFileInfo("/dev/full").isFile());
}

class ExportWindowTest : public testing::Test, protected MainWindowHarness {
protected:
    void SetUp() override { openWindow(); }
    QString documents(const QString& name) const { return QDir(services.documentsDir).filePath(name); }
};

TEST_F(ExportWindowTest, EachExportIsANewWorkbookNamedAfterTheLoanAndOpened) {
    click("btnCompute");
    // Two exports of the same loan: the second gets " (2)" before the extension instead of
    // replacing the first.
    click("Button3");
    click("Button3");
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('\n').toStdString();
    const QString first = documents(QStringLiteral("Loan 10000 over 12 months at 6%.xlsx"));
    const QString second = documents(QStringLiteral("Loan 10000 over 12 months at 6% (2).xlsx"));
    EXPECT_EQ(opened,
              (QStringList{QUrl::fromLocalFile(first).toString(), QUrl::fromLocalFile(second).toString()}));
    expectWorkedExampleWorkbook(first);
    EXPECT_EQ(filesIn(services.documentsDir).size(), 2);
    // A umask can only be read by setting it, so it is set to 0 and put back at once. With 022,
    // for example, the expected mode is 0644.
    const mode_t umask = ::umask(0);
    ::umask(umask);
    EXPECT_EQ(modeOf(second), 0666u & ~umask) << "the user's umask, as for any new file";
}

TEST_F(ExportWindowTest, NothingToExportOrNowhereToWriteOrNothingToOpenItSaysSo) {
    // Before any compute the schedule has no records, so only the advisory appears and the
    // documents folder is never created.
    click("Button3");
    EXPECT_EQ(prompter.messages, QStringList{advisory::noRecords});
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(QDir(services.documentsDir).exists()) << "an empty schedule writes nothing";

    click("btnCompute");
    // The opener now reports failure. The workbook is still written, and the second message names
    // its path.
    openerSucceeds = false;
    click("Button3");
    const QString path = documents(QStringLiteral("Loan 10000 over 12 months at 6%.xlsx"));
    EXPECT_EQ(prompter.messages.value(1), workbookNotOpened(path));
    EXPECT_EQ(filesIn(services.documentsDir), QStringList{QFileInfo(path).fileName()})
        << "the written workbook stays";

    // A file named Blocked makes Blocked/Documents impossible to create. openWindow builds a new
    // window over the changed services, and the prompter keeps the earlier messages, so this one
    // is at index 2.
    writeFile(QStringLiteral("Blocked"), "a file where the documents folder would be");
    services.documentsDir = dir.filePath(QStringLiteral("Blocked/Documents"));
    openWindow();
    click("btnCompute");
    opened.clear();
    click("Button3");
    EXPECT_TRUE(prompter.messages.value(2).startsWith("ADVISORY : Unable to write the workbook "))
        << prompter.messages.value(2).toStdString();
    EXPECT_TRUE(opened.isEmpty());
}

} // namespace
