#include "OutputClash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sys/stat.h>

namespace {

// What a path names on this machine.
struct FileIdentity {
    enum class Kind { Missing, File, Folder, Special };
    Kind kind = Kind::Missing;
    dev_t device = 0;
    ino_t inode = 0;
    QString madeAt; // where a missing file would be made

    bool operator==(const FileIdentity& other) const {
        if (kind == Kind::Missing || other.kind == Kind::Missing)
            return kind == other.kind && madeAt == other.madeAt;
        return kind != Kind::Special && device == other.device && inode == other.inode;
    }
};

// Where writing `path` would create a file: through its symbolic links (a
// dangling one makes the file it points to), in its nearest existing folder
// with that folder's own links resolved.
QString madeAt(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    QString rest;
    QString folder = QDir::cleanPath(info.absoluteFilePath());
    while (!QFileInfo::exists(folder)) {
        const QFileInfo step(folder);
        rest = rest.isEmpty() ? step.fileName() : step.fileName() + u'/' + rest;
        const QString parent = step.absolutePath();
        if (parent == folder)
            break;
        folder = parent;
    }
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return rest.isEmpty() ? canonical : QDir(canonical).filePath(rest);
}

FileIdentity identify(const QString& path) {
    FileIdentity identity;
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        identity.madeAt = madeAt(path);
        return identity;
    }
    identity.kind = S_ISREG(status.st_mode)   ? FileIdentity::Kind::File
                    : S_ISDIR(status.st_mode) ? FileIdentity::Kind::Folder
                                              : FileIdentity::Kind::Special;
    identity.device = status.st_dev;
    identity.inode = status.st_ino;
    return identity;
}

// The name of a page picture, as a pictures folder holds them.
bool isPagePictureName(const QString& name) {
    static const QRegularExpression picture(QStringLiteral("^page-\\d{4,}\\.png$"));
    return picture.match(name).hasMatch();
}

// Whether writing the pictures into `folder` would replace `file`: the
// folder is the file, or the file stands in it under a picture's name
// (itself, or where its symbolic links lead).
bool inPageFolder(const CommandFile& file, const FileIdentity& folder) {
    if (identify(file.path) == folder)
        return true;
    QFileInfo entry(file.path);
    for (int depth = 0; depth < 40; ++depth) {
        if (isPagePictureName(entry.fileName()) && identify(entry.absolutePath()) == folder)
            return true;
        if (!entry.isSymLink())
            break;
        entry.setFile(entry.symLinkTarget());
    }
    return false;
}

QString clashText(const CommandFile& output, const CommandFile& other) {
    return QStringLiteral("%1 \"%2\" is the same file as %3 \"%4\"; nothing was written")
        .arg(output.role, output.path, other.role, other.path);
}

QString pageFolderClashText(const CommandFile& folder, const CommandFile& file) {
    return QStringLiteral("%1 \"%2\" would put its pages over %3 \"%4\"; nothing was written")
        .arg(folder.role, folder.path, file.role, file.path);
}

} // namespace

QString outputClash(const QList<CommandFile>& inputs, const QList<CommandFile>& outputs,
                    const QList<CommandFile>& pageFolders) {
    QList<FileIdentity> written;
    for (qsizetype i = 0; i < outputs.size(); ++i) {
        const FileIdentity identity = identify(outputs[i].path);
        for (const CommandFile& input : inputs)
            if (identify(input.path) == identity)
                return clashText(outputs[i], input);
        for (qsizetype j = 0; j < i; ++j)
            if (written[j] == identity)
                return clashText(outputs[i], outputs[j]);
        written << identity;
    }
    for (const CommandFile& folder : pageFolders) {
        const FileIdentity identity = identify(folder.path);
        for (const QList<CommandFile>* files : {&inputs, &outputs})
            for (const CommandFile& file : *files)
                if (inPageFolder(file, identity))
                    return pageFolderClashText(folder, file);
    }
    return {};
}
