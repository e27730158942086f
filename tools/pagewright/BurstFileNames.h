#pragma once

#include <QString>

// How a value of `--burst-by` becomes part of a file name. The value is
// data, not a path: whatever it holds, the name it makes stays one name in
// the folder the user chose.
//
// Letters and digits of any script, "-" and "_" stand as they are, and so do
// "." and a blank inside the value; everything else (a slash, a backslash,
// "%", a colon, quotes, control characters and NUL, a leading or trailing
// dot or blank) is written as "%" and the two hexadecimal digits of each of
// its UTF-8 bytes. So ".." becomes "%2E%2E", "a/b" "a%2Fb", and two different
// values never make the same name.
QString burstFileNamePart(const QString& value);

// Whether `path` has the placeholder "{value}".
bool hasBurstValue(const QString& path);

// `path` with every "{value}" replaced by burstFileNamePart(value).
// EDataError when the value is empty (there is no name to give its files)
// or when a name it makes is longer than a file system takes (255 bytes).
QString withBurstValue(const QString& path, const QString& value);
