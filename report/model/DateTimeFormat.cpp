/*
 * Formats a date-time from a picture of letter tokens: runs of d, m, y, h, n, s and z, the
 * whole-pattern tokens c and t, am/pm markers, quoted literals, and '/' and ':' replaced by the
 * settings' separators. formatDateTime builds one DateTimeWriter per call; write clears the output
 * and hands the picture to append, which splits it into tokens and passes each to writeToken.
 * Tokens that stand for a whole pattern (c, t, ddddd, dddddd) go back into append one level
 * deeper. append saves and restores lastAmPm_, so an inner pattern's markers do not decide whether
 * the outer picture's hours use the 12-hour clock.
 */
#include "DateTimeFormat.h"

namespace {

bool startsWithNoCase(const QString& text, qsizetype at, QLatin1StringView word) {
    // Compares at most word.size() characters; near the end of text the shorter remainder never
    // matches.
    return QStringView(text).mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

QString twoDigits(int n) {
    // Pads to at least two digits: 5 gives "05", while 123 stays "123".
    return QString::number(n).rightJustified(2, u'0');
}

class DateTimeWriter {
public:
    DateTimeWriter(const QDateTime& value, const FormatSettings& settings)
        : date_(value.date()), time_(value.time()), settings_(settings) {}

    QString write(const QString& picture) {
        out_.clear();
        // An empty picture writes as "c": the short date and, unless the time is exactly midnight,
        // the long time.
        append(picture.isEmpty() ? QStringLiteral("c") : picture, 0);
        return out_;
    }

private:
    // Pictures nest ("c" holds the short date pattern, which could hold more);
    // two levels is all any real pattern needs and stops a pattern naming itself.
    void append(const QString& picture, int level) {
        if (level >= 2)
            return;
        const qsizetype savedAmPm = lastAmPm_;
        lastAmPm_ = lastAmPmAt(picture);
        QChar lastLetter;
        // The end of the run of one letter the token at i starts in: a token
        // that takes part of a long run ("hhhh…") leaves the rest to the
        // next, which must not count the run again.
        qsizetype runEnd = 0;
        for (qsizetype i = 0; i < picture.size();) {
            const QChar c = picture[i];
            // Text between matching quotes is copied as it stands; an unclosed quote copies the
            // rest of the picture.
            if (c == u'\'' || c == u'"') {
                const qsizetype close = picture.indexOf(c, i + 1);
                const qsizetype end = close < 0 ? picture.size() : close;
                out_ += picture.mid(i + 1, end - i - 1);
                i = close < 0 ? picture.size() : close + 1;
                continue;
            }
            QChar token = c.toUpper();
            if (token.isLetter()) {
                // An M after an hour letter means minutes: in "h:mm" the ':' is no letter, so
                // lastLetter is still H and the M run becomes N.
                if (token == u'M' && lastLetter == u'H')
                    token = u'N';
                lastLetter = token;
            }
            // For "hhhh" the run from 0 ends at 4; H takes two, so the token at 2 reuses that
            // runEnd and gets a count of 2.
            if (i >= runEnd) {
                runEnd = i + 1;
                while (runEnd < picture.size() && picture[runEnd].toUpper() == c.toUpper())
                    ++runEnd;
            }
            i = writeToken(picture, i, token, runEnd - i, level);
        }
        lastAmPm_ = savedAmPm;
    }

    // Writes the token at `i` and answers where the next one starts.
    qsizetype writeToken(const QString& picture, qsizetype i, QChar token, qsizetype count, int level) {
        switch (token.unicode()) {
        case u'C':
            append(settings_.shortDateFormat, level + 1);
            // A time of exactly midnight leaves the time out, so a bare date prints without one.
            if (time_.msecsSinceStartOfDay() != 0) {
                out_ += u' ';
                append(settings_.longTimeFormat, level + 1);
            }
            return i + 1;
        case u'D':
            writeDay(count, level);
            // A run longer than six letters is split: this token takes six, and the rest starts a
            // new token.
            return i + std::min<qsizetype>(count, 6);
        case u'M':
            writeMonth(count);
            return i + std::min<qsizetype>(count, 4);
        case u'Y':
            // Up to two letters give the year's last two digits (2024 gives "24"); three or more
            // give at least four digits, zero-padded.
            out_ += count <= 2 ? twoDigits(date_.year() % 100)
                               : QString::number(date_.year()).rightJustified(4, u'0');
            return i + count;
        case u'H': {
            int hour = time_.hour();
            // The hour is on the 12-hour clock only when a marker starts at or after the end of
            // this token; hours 0 and 12 both print 12, and 13 prints 1.
            if (lastAmPm_ >= i + count) {
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out_ += count == 1 ? QString::number(hour) : twoDigits(hour);
            return i + std::min<qsizetype>(count, 2);
        }
        case u'N':
            out_ += count == 1 ? QString::number(time_.minute()) : twoDigits(time_.minute());
            return i + std::min<qsizetype>(count, 2);
        case u'S':
            out_ += count == 1 ? QString::number(time_.second()) : twoDigits(time_.second());
            return i + std::min<qsizetype>(count, 2);
        case u'Z':
            // One or two letters leave the milliseconds unpadded (7 gives "7"); three give "007".
            out_ += count < 3 ? QString::number(time_.msec())
                              : QString::number(time_.msec()).rightJustified(3, u'0');
            return i + std::min<qsizetype>(count, 3);
        case u'T':
            // "t" writes the short time pattern, "tt" the long one.
            append(count == 1 ? settings_.shortTimeFormat : settings_.longTimeFormat, level + 1);
            return i + std::min<qsizetype>(count, 2);
        case u'A':
            return writeAmPm(picture, i);
        case u'/':
            out_ += settings_.dateSeparator;
            return i + 1;
        case u':':
            out_ += settings_.timeSeparator;
            return i + 1;
        default:
            out_ += picture[i];
            return i + 1;
        }
    }

    void writeDay(qsizetype count, int level) {
        // dayOfWeek counts Monday 1 to Sunday 7, so % 7 turns Sunday into 0 and the name lists are
        // read Sunday first; a missing name writes nothing.
        const int weekday = date_.dayOfWeek() % 7; // Sunday first
        switch (std::min<qsizetype>(count, 6)) {
        case 1:
            out_ += QString::number(date_.day());
            break;
        case 2:
            out_ += twoDigits(date_.day());
            break;
        case 3:
            out_ += settings_.shortDayNames.value(weekday);
            break;
        case 4:
            out_ += settings_.longDayNames.value(weekday);
            break;
        case 5:
            append(settings_.shortDateFormat, level + 1);
            break;
        default:
            append(settings_.longDateFormat, level + 1);
            break;
        }
    }

    void writeMonth(qsizetype count) {
        const int month = date_.month();
        switch (std::min<qsizetype>(count, 4)) {
        case 1:
            out_ += QString::number(month);
            break;
        case 2:
            out_ += twoDigits(month);
            break;
        case 3:
            // Months run 1 to 12, and the name lists start at index 0.
            out_ += settings_.shortMonthNames.value(month - 1);
            break;
        default:
            out_ += settings_.longMonthNames.value(month - 1);
            break;
        }
    }

    qsizetype writeAmPm(const QString& picture, qsizetype i) {
        const bool pm = time_.hour() >= 12;
        if (startsWithNoCase(picture, i, QLatin1StringView("am/pm"))) {
            // The marker's own spelling sets the case: "AM/PM" writes "AM" or "PM", and "am/pm"
            // writes "am" or "pm".
            out_ += pm ? picture.mid(i + 3, 2) : picture.mid(i, 2);
            return i + 5;
        }
        if (startsWithNoCase(picture, i, QLatin1StringView("a/p"))) {
            // "a/p" writes its first or third character, as spelled in the picture.
            out_ += pm ? picture[i + 2] : picture[i];
            return i + 3;
        }
        if (startsWithNoCase(picture, i, QLatin1StringView("ampm"))) {
            out_ += pm ? settings_.timePmString : settings_.timeAmString;
            return i + 4;
        }
        // An 'a' that starts no marker is copied as it stands.
        out_ += picture[i];
        return i + 1;
    }

    // Where the picture's last am/pm marker outside quotes starts, -1 for
    // none: an hour is on the 12-hour clock when one follows it. Found once
    // per picture, as tokens start where this walk passes too, outside quotes.
    static qsizetype lastAmPmAt(const QString& picture) {
        qsizetype last = -1;
        for (qsizetype i = 0; i < picture.size(); ++i) {
            const QChar c = picture[i];
            if (c == u'\'' || c == u'"') {
                const qsizetype close = picture.indexOf(c, i + 1);
                if (close < 0)
                    break;
                // Jumping to the closing quote keeps markers in quoted text from counting; an
                // unclosed quote ends the search, as append copies the rest literally.
                i = close;
            } else if (startsWithNoCase(picture, i, QLatin1StringView("am/pm")) ||
                       startsWithNoCase(picture, i, QLatin1StringView("a/p")) ||
                       startsWithNoCase(picture, i, QLatin1StringView("ampm"))) {
                last = i;
            }
        }
        return last;
    }

    QDate date_;
    QTime time_;
    const FormatSettings& settings_;
    QString out_;
    // -1 when the picture being written has no marker outside quotes.
    qsizetype lastAmPm_ = -1;
};

} // namespace

QString formatDateTime(const QString& picture, const QDateTime& value, const FormatSettings& settings) {
    return DateTimeWriter(value, settings).write(picture);
}
