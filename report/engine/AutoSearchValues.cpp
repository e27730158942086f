/*
 * Turns text a user typed into a search value for a field of a given data type, and checks such
 * text. Date types are tried first in the locale's formats from FormatSettings and then as ISO
 * dates, integers as 32-bit numbers, and the float types through the locale's decimal rules.
 * String-like types get the wild card appended when it is absent. searchValue throws an EDataError
 * for refused text, while searchValueProblem returns a message instead, empty when the text is
 * accepted. storedSearchValue and the check strip thousands separators from numbers.
 */
#include "AutoSearchValues.h"

#include "AutoSearchMessages.h"
#include "DateTimeDays.h"
#include "DateTimeFormat.h"
#include "DateTimeParse.h"
#include "NumberParse.h"
#include "PagewrightErrors.h"
#include "TppResourceManager.h"

#include <QDateTime>

namespace {

bool isDateType(TppDataType type) {
    return type == dtDate || type == dtTime || type == dtDateTime;
}

bool isIntegerType(TppDataType type) {
    return type == dtInteger || type == dtLongint;
}

bool isFloatType(TppDataType type) {
    return type == dtSingle || type == dtDouble || type == dtExtended || type == dtCurrency;
}

// An ISO date ("2024-03-15", with a time after a blank or "T" for the date
// and time types): what people type whatever their locale's order.
std::optional<double> parseIsoDays(const QString& text, TppDataType type) {
    if (type == dtTime)
        return std::nullopt;
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (date.isValid())
        return daysFromDateTime(QDateTime(date, QTime(0, 0), Qt::UTC));
    if (type == dtDate)
        return std::nullopt;
    // "2024-03-15 17:30" becomes "2024-03-15T17:30" so Qt's ISO parser accepts it.
    const QDateTime dateTime = QDateTime::fromString(QString(text).replace(u' ', u'T'), Qt::ISODate);
    if (!dateTime.isValid())
        return std::nullopt;
    // Rebuilt in UTC from its date and time fields, so the day count follows the written clock
    // time whatever zone the parse assumed.
    return daysFromDateTime(QDateTime(dateTime.date(), dateTime.time(), Qt::UTC));
}

// Only date, time and date-time types reach this; the default case handles dtDateTime.
std::optional<double> parseDays(const QString& text, TppDataType type, const FormatSettings& settings,
                                int currentYear) {
    std::optional<double> days;
    switch (type) {
    case dtDate:
        days = parseDate(text, settings, currentYear);
        break;
    case dtTime:
        days = parseTime(text, settings);
        break;
    default:
        days = parseDateTime(text, settings, currentYear);
        break;
    }
    // ISO is the fallback, used only when the locale form is refused.
    return days ? days : parseIsoDays(text, type);
}

// The form a refused date is wanted in: the last day of 2024 as the locale writes it.
QString dateExample(TppDataType type, const FormatSettings& settings) {
    const QDateTime example(QDate(2024, 12, 31), QTime(17, 30), Qt::UTC);
    switch (type) {
    case dtDate:
        return formatDateTime(settings.shortDateFormat, example, settings);
    case dtTime:
        return formatDateTime(settings.shortTimeFormat, example, settings);
    default:
        // Date and time formats joined by a blank, e.g. the example day and 17:30 in the locale's
        // short forms.
        return formatDateTime(settings.shortDateFormat + u' ' + settings.shortTimeFormat, example, settings);
    }
}

// With "," as the separator, " 1,234 " becomes "1234".
QString withoutThousands(const QString& text, const FormatSettings& settings) {
    QString plain = text.trimmed();
    plain.remove(settings.thousandSeparator);
    return plain;
}

} // namespace

// "a,b," gives ["a","b"]: only one trailing empty part is dropped, and "" gives an empty list.
// Parts are not trimmed.
QStringList splitSearchExpression(const QString& expression) {
    QStringList parts = expression.split(u',');
    if (parts.last().isEmpty())
        parts.removeLast();
    return parts;
}

QVariant searchValue(const QString& part, TppDataType type, const QString& wildCard,
                     const FormatSettings& settings, int currentYear) {
    // Builds the error; the caller throws it, naming the refused text and the kind wanted.
    const auto refuse = [&](const char* kind) {
        return EDataError(QStringLiteral("'%1' is not a valid %2").arg(part, QLatin1String(kind)));
    };
    if (isDateType(type)) {
        const std::optional<double> days = parseDays(part.trimmed(), type, settings, currentYear);
        if (!days)
            throw refuse(type == dtDate ? "date" : type == dtTime ? "time" : "date and time");
        return dateTimeFromDays(*days);
    }
    if (isIntegerType(type)) {
        // Unlike the check below, this parse does not strip thousands separators.
        const std::optional<qint32> number = parseInt32(part.trimmed());
        if (!number)
            throw refuse("integer value");
        return *number;
    }
    if (isFloatType(type)) {
        const std::optional<long double> number = parseFloat(part.trimmed(), settings);
        if (!number)
            throw refuse("floating point value");
        // The long double result is narrowed to double for the variant.
        return double(*number);
    }
    if (type == dtChar || type == dtString || type == dtMemo) {
        // With "*" as the wild card, "Smi" becomes "Smi*", while "S*th" stays as typed; an empty
        // wild card leaves every part as it is.
        if (!wildCard.isEmpty() && !part.contains(wildCard))
            return part + wildCard;
        return part;
    }
    // Other types, Booleans among them, give an empty string.
    return QString();
}

QString searchValueProblem(const QString& text, TppDataType type, const FormatSettings& settings,
                           int currentYear) {
    // Empty text is accepted, with no message.
    if (text.isEmpty())
        return {};
    // The message follows the text itself, e.g. "abc " plus the language string.
    const auto problem = [&](int message) { return text + u' ' + LanguageString(message); };
    if (type == dtBoolean)
        return QStringLiteral("01FNTY").contains(text.at(0).toUpper())
                   ? QString()
                   : LanguageString(AutoSearchMessage::NotBoolean);
    if (isDateType(type)) {
        if (parseDays(text.trimmed(), type, settings, currentYear))
            return {};
        return problem(type == dtDate   ? AutoSearchMessage::NotDate
                       : type == dtTime ? AutoSearchMessage::NotTime
                                        : AutoSearchMessage::NotDateTime) +
               QStringLiteral(" Enter it as %1.").arg(dateExample(type, settings));
    }
    // Separators are stripped first, so "1,234" passes where ',' is the thousands separator.
    if (isIntegerType(type))
        return parseInt32(withoutThousands(text, settings)) ? QString()
                                                            : problem(AutoSearchMessage::NotNumber);
    if (isFloatType(type))
        return parseFloat(withoutThousands(text, settings), settings) ? QString()
                                                                      : problem(AutoSearchMessage::NotNumber);
    return {};
}

// Numbers are kept without thousands separators; every other type is kept as typed.
QString storedSearchValue(const QString& text, TppDataType type, const FormatSettings& settings) {
    if (isIntegerType(type) || isFloatType(type))
        return withoutThousands(text, settings);
    return text;
}
