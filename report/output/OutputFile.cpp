#include "OutputFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

namespace {

// Something other than a plain file or a folder: a device, a pipe, a socket.
bool isSpecialFile(const QFileInfo& info) {
    return info.exists() && !info.isFile() && !info.isDir();
}

// Where a chain of symbolic links ends, whether or not a file is there yet.
QString linkEnd(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.absoluteFilePath();
}

} // namespace

std::unique_ptr<QFileDevice> createOutputFile(const QString& path) {
    if (isSpecialFile(QFileInfo(path)))
        return std::make_unique<QFile>(path);
    return std::make_unique<QSaveFile>(path);
}

bool commitOutputFile(QFileDevice& file) {
    // The last buffered bytes are written first: a save file whose flush
    // failed must not be renamed into place short of them. The file keeps
    // the cause until it is discarded.
    if (!file.flush())
        return false;
    if (auto* save = qobject_cast<QSaveFile*>(&file))
        return save->commit();
    file.close();
    return file.error() == QFileDevice::NoError;
}

void discardOutputFile(QFileDevice& file) {
    if (auto* save = qobject_cast<QSaveFile*>(&file)) {
        // A failed commit has closed it and removed what it wrote already.
        if (!save->isOpen())
            return;
        save->cancelWriting();
        // A cancelled commit only removes what was written beside the target.
        save->commit();
        return;
    }
    file.close();
}

QString outputFileCause(const QFileDevice& file) {
    return file.error() == QFileDevice::NoError ? QString() : file.errorString();
}

QString scratchFolderFor(const QString& path) {
    if (isSpecialFile(QFileInfo(path)))
        return QDir::tempPath();
    return QFileInfo(linkEnd(path)).absolutePath();
}

ScratchFile::ScratchFile(const QString& folder, const QString& baseName) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString suffix;
        for (int i = 0; i < 6; ++i)
            suffix += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
        const QString candidate = QDir(folder).filePath(QStringLiteral(".%1.%2").arg(baseName, suffix));
        // Made by open(2) with O_EXCL and mode 0666, so the umask decides
        // who may read it, as it would for any new file of the user's.
        QFile file(candidate);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            path_ = candidate;
            return;
        }
        if (!QFileInfo::exists(candidate)) {
            error_ = file.errorString();
            return;
        }
    }
    error_ = QStringLiteral("no free name for a scratch file in %1").arg(folder);
}

ScratchFile::~ScratchFile() {
    if (!path_.isEmpty())
        QFile::remove(path_);
}
