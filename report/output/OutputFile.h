#pragma once

#include <QFile>
#include <QFileDevice>
#include <QString>
#include <memory>

// Every file the program writes for the user goes through here, so that a
// file appears under its name only once it is complete: it is written beside
// its target and takes the target's name in one step, an earlier file
// survives any failure untouched, and a file that is new takes the user's
// umask (one that is replaced keeps its permissions). A name that leads
// through symbolic links writes the file they lead to.
//
// A name that stands for something other than a plain file (a terminal,
// /dev/null, /dev/full, a pipe) is written directly: there is nothing to put
// in its place, and renaming over it would replace the device itself.

// The output, not yet open.
std::unique_ptr<QFileDevice> createOutputFile(const QString& path);
// Puts what was written under the file's name; false when that fails, and
// then nothing changed there (for a device: the last bytes did not arrive).
// After a failure the file still tells the cause, until it is discarded.
bool commitOutputFile(QFileDevice& file);
// Drops what was written; an earlier file stays as it was. Harmless after a
// failed commit.
void discardOutputFile(QFileDevice& file);

// What the system said when the file failed ("No space left on device",
// "Permission denied"), or empty when it said nothing.
QString outputFileCause(const QFileDevice& file);

// The folder where the scratch files of an output to `path` belong: beside
// the file it ends up in, or the system's temporary folder when `path` is a
// device.
QString scratchFolderFor(const QString& path);

// A new, empty scratch file in `folder`, hidden and named after `baseName`,
// with the user's umask (the file it becomes keeps them). It is removed when
// the object goes.
class ScratchFile {
public:
    ScratchFile(const QString& folder, const QString& baseName);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Empty when the file could not be made; errorString() says why.
    const QString& fileName() const { return path_; }
    const QString& errorString() const { return error_; }
    // The file has taken another name (or is gone) and is no longer removed.
    void release() { path_.clear(); }

private:
    QString path_;
    QString error_;
};
