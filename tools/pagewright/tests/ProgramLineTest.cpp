#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    int status = -1;
    QString out;
    QString err;
};

ProgramRun pagewright(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(PW_PAGEWRIGHT), arguments);
    ProgramRun run;
    if (!process.waitForFinished(30000))
        return run;
    run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// What every command answers alike, whoever reads its own options.
TEST(PagewrightProgram, VersionHelpAndMistakesAreAnsweredAlikeByEveryCommand) {
    const ProgramRun version = pagewright({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.startsWith("pagewright ")) << version.out.toStdString();

    for (const char* command :
         {"archive", "barcode", "check", "convert", "resave", "script", "render", "batch"}) {
        SCOPED_TRACE(command);
        const ProgramRun help = pagewright({command, "--help"});
        EXPECT_EQ(help.status, 0) << help.err.toStdString();
        EXPECT_TRUE(help.out.contains(QStringLiteral("Usage: pagewright %1").arg(command)))
            << help.out.toStdString();
    }
    for (const char* command :
         {"archive", "barcode", "check", "convert", "resave", "script", "render", "batch"}) {
        SCOPED_TRACE(command);
        const ProgramRun unknown = pagewright({command, "--no-such-option"});
        EXPECT_EQ(unknown.status, 2);
        EXPECT_TRUE(unknown.err.contains("unknown option \"--no-such-option\"")) << unknown.err.toStdString();
    }

    const ProgramRun joined = pagewright({"barcode", "bcEAN_13", "400638133393", "--addon=12"});
    EXPECT_EQ(joined.status, 0) << joined.err.toStdString();
    EXPECT_EQ(pagewright({"no-such-command"}).status, 2);
}

} // namespace
