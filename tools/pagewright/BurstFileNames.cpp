#include "BurstFileNames.h"

#include "PagewrightErrors.h"

#include <QFile>

namespace {

constexpr QLatin1StringView kPlaceholder("{value}");
// The longest name Linux, macOS and Windows file systems all take, in bytes.
constexpr qsizetype kLongestName = 255;

bool standsAsItIs(char32_t c, bool atAnEnd) {
    if (QChar::isLetterOrNumber(c) || c == U'-' || c == U'_')
        return true;
    // A leading dot hides the file (and ".." climbs); a trailing dot or
    // blank is dropped by some file systems, which would merge two names.
    return !atAnEnd && (c == U'.' || c == U' ');
}

} // namespace

QString burstFileNamePart(const QString& value) {
    const QList<uint> characters = value.toUcs4();
    QString name;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const auto c = char32_t(characters[i]);
        if (standsAsItIs(c, i == 0 || i == characters.size() - 1)) {
            name += QString::fromUcs4(&c, 1);
            continue;
        }
        for (const char byte : QString::fromUcs4(&c, 1).toUtf8())
            name += u'%' + QString::number(uchar(byte), 16).rightJustified(2, u'0').toUpper();
    }
    return name;
}

bool hasBurstValue(const QString& path) {
    return path.contains(kPlaceholder);
}

QString withBurstValue(const QString& path, const QString& value) {
    if (value.isEmpty())
        throw EDataError(QStringLiteral("A record without a value to burst by has no name for its files."));
    QString named = path;
    named.replace(kPlaceholder, burstFileNamePart(value));
    for (const QString& part : named.split(u'/'))
        if (QFile::encodeName(part).size() > kLongestName)
            throw EDataError(
                QStringLiteral("The value \"%1\" makes a file name longer than %2 bytes: %3")
                    .arg(value.left(40) + (value.size() > 40 ? QStringLiteral("...") : QString()))
                    .arg(kLongestName)
                    .arg(part.left(60) + QStringLiteral("...")));
    return named;
}
