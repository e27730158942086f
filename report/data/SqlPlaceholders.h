#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

class QSqlDriver;

// A named parameter (":CUSTNO") in a statement's text: where it stands and
// the name without its colon.
struct SqlPlaceholder {
    qsizetype position = 0;
    qsizetype length = 0;
    QString name;
};

// The named parameters of `sql`, in order. Quoted texts ('…', E'…', $tag$…$tag$),
// quoted names ("…"), comments, casts ("::date") and slices ("a[1:n]") hold
// none, so a quoted value such as 'at:noon' is never taken for one.
QList<SqlPlaceholder> sqlPlaceholders(const QString& sql);

// `sql` with each named parameter replaced by its value as a literal the
// driver quotes itself (QSqlDriver::formatValue), for a statement that cannot
// be prepared; a name without a value becomes NULL. Values of other types than
// numbers, Booleans, dates, times and bytes are quoted as their text, so none
// reaches the statement unquoted.
QString sqlWithLiterals(const QString& sql, const QList<std::pair<QString, QVariant>>& values,
                        const QSqlDriver& driver);
