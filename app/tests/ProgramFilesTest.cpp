/*
 * Checks where programFilesFolder finds the configuration and report template, given the folder
 * the program runs from. It picks the program's own folder when either file is there, then the
 * installed share folder under the parent prefix when that holds them, and falls back to the
 * program's folder when neither has them. Each case builds a fresh temporary prefix with an empty
 * bin folder and empty files, since only whether a file exists matters.
 */
#include "ProgramFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A prefix as an installation lays it out: the program in bin, its files
// where the package puts them.
TEST(ProgramFilesTest, BesideTheProgramElseTheInstalledShareFolder) {
    const struct {
        const char* name;
        QStringList files; // relative to the prefix
        const char* expected;
    } cases[] = {
        {"a build keeps them beside the program", {"bin/CONFIG.INI", "bin/Amortization.rtm"}, "bin"},
        {"the template alone beside it is enough", {"bin/Amortization.rtm"}, "bin"},
        {"beside wins over installed", {"bin/CONFIG.INI", "share/kestrel/CONFIG.INI"}, "bin"},
        {"installed under the prefix",
         {"share/kestrel/CONFIG.INI", "share/kestrel/Amortization.rtm"},
         "share/kestrel"},
        {"neither: beside, where they are reported missing", {}, "bin"},
    };
    for (const auto& c : cases) {
        QTemporaryDir prefix;
        ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
        for (const QString& file : c.files) {
            // Parent folders are made first, because QFile cannot create the share folders when it
            // opens a file.
            ASSERT_TRUE(QDir(prefix.path()).mkpath(QFileInfo(file).path()));
            QFile created(prefix.filePath(file));
            ASSERT_TRUE(created.open(QIODevice::WriteOnly));
        }
        // The expected path goes through QDir::cleanPath, so the comparison is between two paths
        // in the same normalized form.
        EXPECT_EQ(programFilesFolder(prefix.filePath(QStringLiteral("bin"))),
                  QDir::cleanPath(prefix.filePath(QLatin1String(c.expected))))
            << c.name;
    }
}

} // namespace
