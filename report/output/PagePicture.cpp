#include "PagePicture.h"

#include "PagewrightErrors.h"
#include "PngFileWriter.h"
#include "TppImageDevice.h"
#include "TppResourceManager.h"
#include "TppScreenDevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <utility>

QImage pagePictureAt100Percent(const TppPage& page) {
    TppScreenDevice device;
    device.ShowPage(page);
    return device.PageBitmap();
}

QImage pagePicture(const TppPage& page, int pixelsPerInch) {
    TppImageDevice device;
    device.HorizontalPixelsPerInch = device.VerticalPixelsPerInch = pixelsPerInch;
    return device.PagePicture(page);
}

namespace {

QImage drawnPagePicture(const TppPage& page, int pixelsPerInch) {
    QImage picture = pagePicture(page, pixelsPerInch);
    // The only reason a page has no picture: its pixels do not fit in memory
    // (or in the sizes an image can have).
    if (picture.isNull()) {
        const TppPageDef& paper = page.PageDef();
        throw EPrintError(QStringLiteral("Page %1 is too large to draw as a picture: %2 x %3 mm at %4 pixels "
                                         "an inch.")
                              .arg(page.AbsolutePageNo)
                              .arg(paper.mmWidth / 1000.0, 0, 'f', 1)
                              .arg(paper.mmHeight / 1000.0, 0, 'f', 1)
                              .arg(pixelsPerInch));
    }
    return picture;
}

// The hidden folder a run keeps its pictures in names the machine and the
// process, so that a later run can tell one whose process is gone (killed
// in the middle of a run) from one that another run is filling.
QString stagingPrefix() {
    return QStringLiteral(".pages-%1.%2-").arg(QSysInfo::machineHostName()).arg(::getpid());
}

// Whether the process has ended: a killed one may wait a moment to be
// reaped, and is gone already if it is left as a zombie.
bool processGone(pid_t pid) {
    if (pid <= 0)
        return false;
    if (::kill(pid, 0) != 0)
        return errno == ESRCH;
    QFile status(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    // "pid (name) S ...": the state follows the name's closing parenthesis.
    const QByteArray line = status.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && line.mid(close + 2, 1) == "Z";
}

// Removes the hidden folders of runs of this machine that no longer run;
// those of other machines (on a shared folder) and of running processes stay.
void removeAbandonedStaging(const QString& folder) {
    static const QRegularExpression staging(QStringLiteral("^\\.pages-(.+)\\.(\\d+)-[^.]+$"));
    const QString host = QSysInfo::machineHostName();
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch match = staging.match(name);
        if (!match.hasMatch() || match.captured(1) != host)
            continue;
        if (processGone(pid_t(match.captured(2).toLongLong())))
            QDir(dir.filePath(name)).removeRecursively();
    }
}

} // namespace

QString pagePictureName(int absolutePageNo) {
    return QString::asprintf("page-%04d.png", absolutePageNo);
}

QString pagePictureFile(const TppPage& page, const QString& folder) {
    return QDir(folder).filePath(pagePictureName(page.AbsolutePageNo));
}

QString writePagePicture(const TppPage& page, const QString& folder, int pixelsPerInch) {
    const QString path = pagePictureFile(page, folder);
    PngFileWriter file(0);
    file.write(path, drawnPagePicture(page, pixelsPerInch));
    return path;
}

PictureFolder::PictureFolder(const QString& folder, int pixelsPerInch)
    : folder_(folder), pixelsPerInch_(pixelsPerInch) {}

PictureFolder::~PictureFolder() {
    discard();
}

void PictureFolder::prepare() {
    for (QFileInfo step(QDir::cleanPath(QFileInfo(folder_).absoluteFilePath())); !step.exists();
         step.setFile(step.absolutePath())) {
        made_.prepend(step.absoluteFilePath());
        if (step.isRoot())
            break;
    }
    if (!QDir().mkpath(folder_)) {
        discard();
        throw EPagewrightError(QStringLiteral("Cannot create the folder \"%1\".").arg(folder_));
    }
    removeAbandonedStaging(folder_);
    QTemporaryDir staging(QDir(folder_).filePath(stagingPrefix() + QStringLiteral("XXXXXX")));
    if (!staging.isValid()) {
        const QString cause = staging.errorString();
        discard();
        throw EPagewrightError(QStringLiteral("Cannot write into the folder \"%1\": %2").arg(folder_, cause));
    }
    staging.setAutoRemove(false);
    staging_ = staging.path();
}

void PictureFolder::write(const TppPage& page) {
    if (staging_.isEmpty())
        prepare();
    const QString path = pagePictureFile(page, staging_);
    files_.write(path, drawnPagePicture(page, pixelsPerInch_));
    pictures_ << QFileInfo(path).fileName();
}

void PictureFolder::commit() {
    files_.finish();
    for (const QString& name : std::as_const(pictures_)) {
        const QString from = QDir(staging_).filePath(name);
        const QString to = QDir(folder_).filePath(name);
        // rename(2) replaces an older picture in one step; QFile::rename would refuse it.
        if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
            throw EPrintError(QStringLiteral("%1 %2").arg(LanguageStringFmt(kMsgCannotOpenFile, {to}),
                                                          QString::fromLocal8Bit(std::strerror(errno))));
    }
    pictures_.clear();
    made_.clear();
    if (!staging_.isEmpty())
        QDir(std::exchange(staging_, QString())).removeRecursively();
}

void PictureFolder::discard() {
    files_.abandon();
    if (!staging_.isEmpty())
        QDir(std::exchange(staging_, QString())).removeRecursively();
    pictures_.clear();
    // Only folders that are empty again go: what another program put there stays.
    for (auto it = made_.crbegin(); it != made_.crend(); ++it)
        QDir().rmdir(*it);
    made_.clear();
}
