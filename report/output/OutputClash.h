#pragma once

#include <QList>
#include <QString>

// A file a command reads or writes, as the user named it: `role` says what
// it is to the command ("the template", "--pdf"), `path` how it was given.
struct CommandFile {
    QString role;
    QString path;
};

// Whether a command would write over what it reads, or write two of its
// outputs into one file. Every command checks its files with this before it
// opens any of them.
//
// Files are compared as the files themselves: an existing file by its device
// and inode (so hard links, symbolic links and other spellings of its path
// are the same file), a file still to be made by where it would be made,
// its folder's symbolic links resolved. Devices and pipes (/dev/null, a
// terminal) are no file anyone keeps and never clash.
//
// `pageFolders` are outputs that are folders of page pictures, which would
// hold "page-0001.png" and so on: an input or another output standing there
// under such a name, or being the folder itself, clashes with them.
//
// Answers a message naming both files, or an empty text when nothing clashes.
QString outputClash(const QList<CommandFile>& inputs, const QList<CommandFile>& outputs,
                    const QList<CommandFile>& pageFolders = {});
