/*
 * Finds the named parameters (":name") in SQL text and can write values in their place.
 * sqlPlaceholders walks the text once and skips quoted strings, quoted names, line comments,
 * nested block comments, dollar-quoted text and "::" casts, so a colon inside any of them is never
 * taken for a parameter. sqlWithLiterals uses that list to rebuild the text, putting each
 * placeholder's value in its spot as the driver formats it. A name with no given value gets a null
 * value.
 */
#include "SqlPlaceholders.h"

#include <QSqlDriver>
#include <QSqlField>

namespace {

bool isNameStart(QChar c) {
    return c.isLetter() || c == u'_';
}

bool isNamePart(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// The end of a text quoted by `quote` that starts at `from` (the opening
// quote); a doubled quote stands for itself, and in an escape string (E'…')
// so does a quote after a backslash.
qsizetype endOfQuoted(const QString& sql, qsizetype from, QChar quote, bool backslashEscapes) {
    // Starts just after the opening quote and returns one past the closing quote, or the text's
    // end if the quote is never closed.
    for (qsizetype i = from + 1; i < sql.size(); ++i) {
        if (backslashEscapes && sql[i] == u'\\') {
            ++i;
        } else if (sql[i] == quote) {
            if (i + 1 < sql.size() && sql[i + 1] == quote)
                ++i;
            else
                return i + 1;
        }
    }
    return sql.size();
}

// The end of a dollar-quoted text ($$…$$, $tag$…$tag$) starting at `from`,
// or `from` when no tag starts there ($1 is a positional parameter).
qsizetype endOfDollarQuoted(const QString& sql, qsizetype from) {
    qsizetype tagEnd = from + 1;
    // A digit right after the "$" ends the scan, so "$1" finds no closing "$" and is given back
    // unchanged as `from`.
    while (tagEnd < sql.size() && sql[tagEnd] != u'$' && isNamePart(sql[tagEnd]) &&
           !(tagEnd == from + 1 && sql[tagEnd].isDigit()))
        ++tagEnd;
    if (tagEnd >= sql.size() || sql[tagEnd] != u'$')
        return from;
    const QString tag = sql.mid(from, tagEnd - from + 1);
    // The closing tag must match exactly; if it is never found, the rest of the text counts as
    // quoted.
    const qsizetype close = sql.indexOf(tag, tagEnd + 1);
    return close < 0 ? sql.size() : close + tag.size();
}

// Block comments nest, as the server reads them.
qsizetype endOfBlockComment(const QString& sql, qsizetype from) {
    int depth = 0;
    for (qsizetype i = from; i + 1 < sql.size(); ++i) {
        if (sql[i] == u'/' && sql[i + 1] == u'*') {
            ++depth;
            ++i;
        } else if (sql[i] == u'*' && sql[i + 1] == u'/') {
            ++i;
            if (--depth == 0)
                return i + 1;
        }
    }
    return sql.size();
}

// A value of a type the driver quotes or writes as a number; anything else
// as its text.
QVariant quotable(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
    case QMetaType::QByteArray:
    case QMetaType::QString:
        return value;
    default:
        // Any other type, such as a float, is sent as its text; null or invalid values stay null.
        return value.isNull() || !value.isValid() ? QVariant() : QVariant(value.toString());
    }
}

} // namespace

QList<SqlPlaceholder> sqlPlaceholders(const QString& sql) {
    QList<SqlPlaceholder> found;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        const QChar next = i + 1 < sql.size() ? sql[i + 1] : QChar();
        if (c == u'\'') {
            // A quote counts as an escape string only when it follows a lone E or e, so in
            // "somE'x'" the E ends a name and the string is plain.
            const bool escapes =
                i > 0 && (sql[i - 1] == u'E' || sql[i - 1] == u'e') && (i < 2 || !isNamePart(sql[i - 2]));
            i = endOfQuoted(sql, i, c, escapes);
        } else if (c == u'"') {
            i = endOfQuoted(sql, i, c, false);
        } else if (c == u'-' && next == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? sql.size() : end + 1;
        } else if (c == u'/' && next == u'*') {
            i = endOfBlockComment(sql, i);
        } else if (c == u'$' && (i == 0 || !isNamePart(sql[i - 1]))) {
            const qsizetype end = endOfDollarQuoted(sql, i);
            i = end == i ? i + 1 : end;
        } else if (c == u':' && next == u':') {
            i += 2;
        } else if (c == u':' && isNameStart(next) && (i == 0 || !isNamePart(sql[i - 1]))) {
            qsizetype end = i + 1;
            while (end < sql.size() && isNamePart(sql[end]))
                ++end;
            // For ":CUSTNO" at index 10 this records {10, 7, "CUSTNO"}: the length counts the
            // colon, but the name leaves it out.
            found.append({i, end - i, sql.mid(i + 1, end - i - 1)});
            i = end;
        } else {
            ++i;
        }
    }
    return found;
}

QString sqlWithLiterals(const QString& sql, const QList<std::pair<QString, QVariant>>& values,
                        const QSqlDriver& driver) {
    QString result;
    qsizetype copied = 0;
    for (const SqlPlaceholder& placeholder : sqlPlaceholders(sql)) {
        QVariant value;
        for (const auto& [name, given] : values)
            if (name == placeholder.name) {
                value = quotable(given);
                break;
            }
        QSqlField field(placeholder.name, value.metaType());
        field.setValue(value);
        // Copies the text between the end of the last placeholder and the start of this one.
        result += QStringView(sql).mid(copied, placeholder.position - copied);
        result += driver.formatValue(field);
        copied = placeholder.position + placeholder.length;
    }
    result += QStringView(sql).mid(copied);
    return result;
}
