/*
 * Chooses the folder of CONFIG.INI and Amortization.rtm: the program's folder if it holds either
 * file, else the installed folder found from it if that holds either, else the program's folder.
 */
#include "ProgramFiles.h"

#include <QDir>
#include <QFileInfo>

QString programFilesFolder(const QString& programFolder) {
    const QDir beside(programFolder);
    const auto holdsFiles = [](const QDir& folder) {
        return QFileInfo::exists(folder.filePath(QStringLiteral("CONFIG.INI"))) ||
               QFileInfo::exists(folder.filePath(QStringLiteral("Amortization.rtm")));
    };
    if (holdsFiles(beside))
        return programFolder;
    const QDir installed(
        QDir::cleanPath(beside.filePath(QStringLiteral(KESTREL_INSTALLED_FILES_FROM_PROGRAM))));
    // One of the two files is enough for a folder to count.
    return holdsFiles(installed) ? installed.path() : programFolder;
}
