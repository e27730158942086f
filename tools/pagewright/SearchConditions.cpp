/*
 * Turns an enabled auto-search criterion into a SearchCondition and applies it in one of two ways:
 * sql writes a parenthesised WHERE fragment whose values are named bound parameters, while matches
 * tests one value in memory. matchesAll runs every condition over a dataset's current record. The
 * helpers keep the two paths in step: boundValue writes date-times as ISO text, compare orders
 * values for the in-memory side, and likePattern and likeExpression turn the same written value
 * and wildcard into a LIKE pattern and a regular expression, both anchored at the start only.
 */
#include "SearchConditions.h"

#include "AutoSearchValues.h"
#include "Dataset.h"
#include "PagewrightErrors.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

bool isText(const QVariant& value) {
    return value.typeId() == QMetaType::QString;
}

// A value as SQLite holds what the CSV reader and the dataset give: dates
// and times as ISO text, numbers and texts as they are.
QVariant boundValue(const QVariant& value, TppDataType type) {
    // Only a QDateTime is rewritten; every other variant, including a QDate or QTime, is bound
    // unchanged.
    if (value.typeId() != QMetaType::QDateTime)
        return value;
    const QDateTime moment = value.toDateTime();
    // The data type picks the text: a date keeps yyyy-MM-dd, a time keeps HH:mm:ss, and any other
    // type gets both joined by a space.
    switch (type) {
    case dtDate:
        return moment.date().toString(Qt::ISODate);
    case dtTime:
        return moment.time().toString(QStringLiteral("HH:mm:ss"));
    default:
        return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
}

// -1, 0 or 1; none when the two do not compare (a null, or a text against a number).
std::optional<int> compare(const QVariant& field, const QVariant& wanted) {
    // A null or invalid field compares with nothing, so every comparison operator fails on it.
    if (field.isNull() || !field.isValid())
        return std::nullopt;
    if (field.typeId() == QMetaType::QDate || field.typeId() == QMetaType::QDateTime ||
        field.typeId() == QMetaType::QTime) {
        QDateTime left = field.toDateTime();
        if (field.typeId() == QMetaType::QTime)
            left = QDateTime(QDate(1899, 12, 30), field.toTime());
        const QDateTime right = wanted.toDateTime();
        return left < right ? -1 : left > right ? 1 : 0;
    }
    // If either side is text, both compare as text with case, so "10" sorts before "9".
    if (isText(field) || isText(wanted)) {
        const int order = field.toString().compare(wanted.toString(), Qt::CaseSensitive);
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }
    bool leftOk = false;
    bool rightOk = false;
    const double left = field.toDouble(&leftOk);
    const double right = wanted.toDouble(&rightOk);
    // If either side does not read as a number, nothing is compared, rather than the value
    // counting as 0.
    if (!leftOk || !rightOk)
        return std::nullopt;
    return left < right ? -1 : left > right ? 1 : 0;
}

// The pattern of "begins with" as SQL's LIKE reads it: the literal parts
// escaped, the wildcard as "%", and "%" at the end.
QString likePattern(const QString& value, const QString& wildCard) {
    // With an empty wildcard the whole value is one literal part. For value "a*b_c" and wildcard
    // "*" the parts are "a" and "b_c", and the pattern becomes "a%b\_c%".
    const QStringList parts = wildCard.isEmpty() ? QStringList{value} : value.split(wildCard);
    QStringList escaped;
    for (QString part : parts) {
        // The backslash is escaped first, so the backslashes added before % and _ are not doubled
        // again; the SQL names backslash as its ESCAPE character.
        part.replace(u'\\', QStringLiteral("\\\\"))
            .replace(u'%', QStringLiteral("\\%"))
            .replace(u'_', QStringLiteral("\\_"));
        escaped << part;
    }
    return escaped.join(u'%') + u'%';
}

QRegularExpression likeExpression(const QString& value, const QString& wildCard) {
    const QStringList parts = wildCard.isEmpty() ? QStringList{value} : value.split(wildCard);
    QStringList escaped;
    for (const QString& part : parts)
        escaped << QRegularExpression::escape(part);
    // \A anchors only the start, which matches the trailing % of the SQL pattern.
    // DotMatchesEverything lets a wildcard span line breaks.
    return QRegularExpression(QStringLiteral("\\A") + escaped.join(QStringLiteral(".*")),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::DotMatchesEverythingOption);
}

// ASCII letters made small and nothing else, as "begins with" compares
// them: the server's lower() would fold other letters too, by its locale.
QString asciiLower(const QString& text) {
    // The argument is spliced into the SQL as written, so callers pass a column expression or a
    // parameter mark.
    return QStringLiteral("translate(%1, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz')")
        .arg(text);
}

} // namespace

std::optional<SearchCondition> SearchCondition::of(const TppAutoSearchField& field) {
    // A disabled criterion, or one showing all values, restricts nothing, so it yields no
    // condition.
    if (!field.Enabled() || field.ShowAllValues())
        return std::nullopt;
    SearchCondition condition;
    condition.fieldName = field.FieldName();
    condition.op = field.SearchOperator();
    condition.dataType = field.DataType();
    // The blank tests need no values, so they return before the value count is checked.
    if (condition.op == soBlank || condition.op == soNotBlank)
        return condition;
    const int count = field.ValueCount();
    // A criterion with no values gives no condition.
    if (count == 0)
        return std::nullopt;
    const bool range = condition.op == soBetween || condition.op == soNotBetween;
    const bool list = condition.op == soInList || condition.op == soNotInList;
    const bool like = condition.op == soLike || condition.op == soNotLike;
    if (range && count != 2)
        throw EDataError(QStringLiteral("The search of %1 is between two values, not \"%2\"")
                             .arg(field.FieldAlias(), field.SearchExpression()));
    // "Begins with" reads the criterion's wildcard itself, in the value as written.
    const QStringList written = splitSearchExpression(field.SearchExpression());
    // Ranges and lists take all count values, and every other operator takes only the first. For a
    // like, the text as written is kept, so its wildcard survives.
    for (int i = 0; i < (range || list ? count : 1); ++i)
        condition.values << (like ? QVariant(written.at(i)) : field.Values(i));
    if (like)
        condition.wildCard = field.WildCard();
    return condition;
}

QString SearchCondition::sql(const std::function<QString(const QString&)>& quote,
                             QList<std::pair<QString, QVariant>>& parameters,
                             QSqlDriver::DbmsType dialect) const {
    const bool postgres = dialect == QSqlDriver::PostgreSQL;
    const QString column = quote(fieldName);
    // A number or a date is blank or begins with a text as its text.
    const QString text = postgres ? QStringLiteral("CAST(%1 AS TEXT)").arg(column) : column;
    QStringList marks;
    for (const QVariant& value : values) {
        // Names continue from the list's size, so conditions sharing one list never collide: after
        // a two-value between, the next condition starts at pagewright_search_3.
        const QString name = QStringLiteral("pagewright_search_%1").arg(parameters.size() + 1);
        const bool like = op == soLike || op == soNotLike;
        parameters.append(
            {name, like ? QVariant(likePattern(value.toString(), wildCard)) : boundValue(value, dataType)});
        marks << u':' + name;
    }
    // The array is indexed directly by op for the six comparison cases below.
    static const char* const comparisons[] = {"=", "<>", "<", "<=", ">", ">="};
    switch (op) {
    case soEqual:
    case soNotEqual:
    case soLessThan:
    case soLessThanOrEqualTo:
    case soGreaterThan:
    case soGreaterThanOrEqualTo:
        return QStringLiteral("(%1 %2 %3)").arg(column, QLatin1String(comparisons[op]), marks[0]);
    case soLike:
    case soNotLike: {
        const QString negation = op == soNotLike ? QStringLiteral("NOT ") : QString();
        // On PostgreSQL both the text-cast column and the pattern are lowered for ASCII letters
        // only; other dialects pass the column and the pattern as they are.
        if (postgres)
            return QStringLiteral("(%1 %2LIKE %3 ESCAPE '\\')")
                .arg(asciiLower(text), negation, asciiLower(marks[0]));
        return QStringLiteral("(%1 %2LIKE %3 ESCAPE '\\')").arg(column, negation, marks[0]);
    }
    case soBetween:
        return QStringLiteral("(%1 BETWEEN %2 AND %3)").arg(column, marks[0], marks[1]);
    case soNotBetween:
        return QStringLiteral("(%1 NOT BETWEEN %2 AND %3)").arg(column, marks[0], marks[1]);
    case soInList:
        return QStringLiteral("(%1 IN (%2))").arg(column, marks.join(QStringLiteral(", ")));
    case soNotInList:
        return QStringLiteral("(%1 NOT IN (%2))").arg(column, marks.join(QStringLiteral(", ")));
    case soBlank:
        // The text form lets PostgreSQL compare a non-text column with ''.
        return QStringLiteral("(%1 IS NULL OR %2 = '')").arg(column, text);
    case soNotBlank:
        return QStringLiteral("(%1 IS NOT NULL AND %2 <> '')").arg(column, text);
    }
    // Reached only by an op that no case lists; 1 = 0 then excludes every row.
    return QStringLiteral("(1 = 0)");
}

bool SearchCondition::matches(const QVariant& value) const {
    const bool null = value.isNull() || !value.isValid();
    switch (op) {
    case soBlank:
        return null || value.toString().isEmpty();
    case soNotBlank:
        return !null && !value.toString().isEmpty();
    case soLike:
    case soNotLike: {
        // A null passes neither like nor not like.
        if (null)
            return false;
        const bool like =
            likeExpression(values.value(0).toString(), wildCard).match(value.toString()).hasMatch();
        return op == soLike ? like : !like;
    }
    case soInList:
    case soNotInList: {
        // A null passes neither in nor not in.
        if (null)
            return false;
        const bool found = std::any_of(values.begin(), values.end(),
                                       [&](const QVariant& wanted) { return compare(value, wanted) == 0; });
        return op == soInList ? found : !found;
    }
    case soBetween:
    case soNotBetween: {
        const std::optional<int> low = compare(value, values.value(0));
        const std::optional<int> high = compare(value, values.value(1));
        // If either end does not compare, both between and not between fail.
        if (!low || !high)
            return false;
        // The bounds are inclusive: 5 between 5 and 10 gives low 0 and high -1, which is inside.
        const bool inside = *low >= 0 && *high <= 0;
        return op == soBetween ? inside : !inside;
    }
    default: {
        const std::optional<int> order = compare(value, values.value(0));
        if (!order)
            return false;
        switch (op) {
        case soEqual:
            return *order == 0;
        case soNotEqual:
            return *order != 0;
        case soLessThan:
            return *order < 0;
        case soLessThanOrEqualTo:
            return *order <= 0;
        case soGreaterThan:
            return *order > 0;
        default:
            // Covers soGreaterThanOrEqualTo and any other op that reaches here.
            return *order >= 0;
        }
    }
    }
}

bool matchesAll(const std::vector<SearchCondition>& conditions, const Dataset& rows,
                const std::vector<int>& fields) {
    // fields[i] is the column for conditions[i]; the loop stops at the first condition that fails.
    for (std::size_t i = 0; i < conditions.size(); ++i)
        if (!conditions[i].matches(rows.value(fields[i])))
            return false;
    return true;
}
