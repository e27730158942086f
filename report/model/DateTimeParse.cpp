/*
 * Reads typed dates and times into day counts through encodeDate and encodeTime. parseDate splits
 * on the date separator and assigns the numbers to day, month and year in the order the short date
 * pattern uses. parseTime strips an AM/PM marker, splits on the time separator and reads an
 * optional fraction of the seconds. parseDateTime splits at the first blank and joins both
 * results.
 */
#include "DateTimeParse.h"

#include "DateTimeDays.h"

#include <QStringList>

namespace {

std::optional<int> number(const QString& text) {
    // Only plain digits count, and at most nine of them, so the value always fits an int; a sign,
    // an inner blank or empty text gives nothing.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return text.toInt();
}

// The order of day, month and year in the short date pattern, as "dmy" letters.
QString dateOrder(const QString& pattern) {
    QString order;
    for (QChar c : pattern) {
        const QChar letter = c.toLower();
        if ((letter == u'd' || letter == u'm' || letter == u'y') && !order.contains(letter))
            order += letter;
    }
    // Letters the pattern lacks are added in m, d, y order, so all three are always present:
    // "yyyy-mm" gives "ymd".
    for (QChar letter : {u'm', u'd', u'y'})
        if (!order.contains(letter))
            order += letter;
    return order;
}

int widenYear(int year, int typedDigits, const FormatSettings& settings, int currentYear) {
    // A year typed with three or more digits stands as typed: "024" stays 24, while "24" is
    // widened.
    return typedDigits > 2 ? year : widenTwoDigitYear(year, settings, currentYear);
}

bool takeMarker(QString& text, const QString& marker) {
    // An empty marker never matches, so empty settings texts fall through to the literal "AM" and
    // "PM".
    if (marker.isEmpty() || !text.endsWith(marker, Qt::CaseInsensitive))
        return false;
    text.chop(marker.size());
    text = text.trimmed();
    return true;
}

} // namespace

int widenTwoDigitYear(int year, const FormatSettings& settings, int currentYear) {
    if (settings.twoDigitYearCenturyWindow <= 0)
        return year + currentYear / 100 * 100;
    const int threshold = currentYear - settings.twoDigitYearCenturyWindow;
    year += threshold / 100 * 100;
    // With a window of 50 in 2024 the threshold is 1974: 30 first becomes 1930, which is below it,
    // so it ends as 2030; 80 becomes 1980.
    if (year < threshold)
        year += 100;
    return year;
}

std::optional<double> parseDate(const QString& text, const FormatSettings& settings, int currentYear) {
    const QStringList parts = text.trimmed().split(settings.dateSeparator);
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    const QString order = dateOrder(settings.shortDateFormat);
    int day = 0;
    int month = 0;
    int year = currentYear;
    int part = 0;
    for (QChar field : order) {
        // With only two parts, the year is skipped and stays currentYear; part advances only for
        // fields that were read.
        if (field == u'y' && parts.size() == 2)
            continue; // the year was left out
        const std::optional<int> value = number(parts[part].trimmed());
        if (!value)
            return std::nullopt;
        if (field == u'd')
            day = *value;
        else if (field == u'm')
            month = *value;
        else
            year = widenYear(*value, int(parts[part].trimmed().size()), settings, currentYear);
        ++part;
    }
    return encodeDate(year, month, day);
}

std::optional<double> parseTime(const QString& text, const FormatSettings& settings) {
    QString rest = text.trimmed();
    int meridiem = 0; // 1 AM, 2 PM
    if (takeMarker(rest, settings.timeAmString) || takeMarker(rest, QStringLiteral("AM")))
        meridiem = 1;
    else if (takeMarker(rest, settings.timePmString) || takeMarker(rest, QStringLiteral("PM")))
        meridiem = 2;
    QStringList parts = rest.split(settings.timeSeparator);
    // A lone number is a time only with a marker: "3 PM" is, "3" is not.
    if (parts.size() > 3 || (parts.size() == 1 && meridiem == 0))
        return std::nullopt;
    int millisecond = 0;
    if (parts.size() == 3) {
        const qsizetype dot = parts[2].indexOf(settings.decimalSeparator);
        if (dot >= 0) {
            const std::optional<int> z = number(parts[2].mid(dot + 1));
            if (!z || parts[2].size() - dot - 1 > 3)
                return std::nullopt;
            // The fraction is scaled by its digit count: ".5" gives 500 ms, ".25" gives 250 and
            // ".125" gives 125; an empty fraction is refused by number.
            millisecond = *z * (dot + 2 == parts[2].size() ? 100 : dot + 3 == parts[2].size() ? 10 : 1);
            parts[2].truncate(dot);
        }
    }
    int fields[3] = {0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const std::optional<int> value = number(parts[i].trimmed());
        if (!value)
            return std::nullopt;
        fields[i] = *value;
    }
    int hour = fields[0];
    if (meridiem != 0) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        // 12 AM becomes 0, 12 PM stays 12, and 3 PM becomes 15.
        hour = hour % 12 + (meridiem == 2 ? 12 : 0);
    }
    return encodeTime(hour, fields[1], fields[2], millisecond);
}

std::optional<double> parseDateTime(const QString& text, const FormatSettings& settings, int currentYear) {
    const QString trimmed = text.trimmed();
    // The first blank separates the date from the time; text without one is a date alone.
    const qsizetype blank = trimmed.indexOf(u' ');
    if (blank < 0)
        return parseDate(trimmed, settings, currentYear);
    const std::optional<double> date = parseDate(trimmed.left(blank), settings, currentYear);
    const std::optional<double> time = parseTime(trimmed.mid(blank + 1), settings);
    if (!date || !time)
        return std::nullopt;
    // For a negative day count the time is subtracted, so the fraction moves away from zero like
    // the date: -2 with 0.25 gives -2.25.
    return *date >= 0 ? *date + *time : *date - *time;
}
