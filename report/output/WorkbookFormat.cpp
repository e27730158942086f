/*
 * Turns the report's display formats into workbook number formats. Number pictures are split into
 * sections at semicolons outside quotes, and each section is rebuilt from digit placeholders,
 * decimal point, exponent and literal text; a "$" anywhere, or an empty format for a currency
 * value, gives a format built from the settings' currency styles. Date-time pictures go through
 * DateFormatWriter, which expands pictures nested in the settings and writes the workbook's codes,
 * answering nullopt where a picture has no workbook equivalent. Both take the value because
 * optional decimals and whether a "c" shows a time depend on it.
 */
#include "WorkbookFormat.h"

#include "DecimalDigits.h"

#include <QStringList>
#include <cmath>
#include <vector>

namespace {

// Either quote opens literal text, closed by the same quote or by the end of the picture.
bool isQuote(QChar c) {
    return c == u'\'' || c == u'"';
}

// Characters the workbook prints as they stand outside quotes; every other
// one (letters, digits, "%", "/", "@", "*", "_" ...) means something there,
// and in a number format so do "," and ".".
enum class Codes { Number, Date };

// Commas and points are literal only in date formats; in number formats they are the thousands and
// decimal marks.
bool printsAsItStands(QChar c, Codes codes) {
    if (c == u' ' || c == u'-' || c == u'+' || c == u'(' || c == u')' || c == u':')
        return true;
    return codes == Codes::Date && (c == u',' || c == u'.');
}

// Literal text in the workbook's terms: quoted where it must be.
QString literal(const QString& text, Codes codes) {
    QString out;
    QString quoted;
    const auto flush = [&] {
        if (quoted.isEmpty())
            return;
        // A double quote cannot stand inside quotes, so a run holding one has every character
        // escaped instead: (kg) gives ("kg"), while a"b gives \a\"\b.
        if (quoted.contains(u'"'))
            for (QChar c : quoted)
                out += u'\\' + QString(c);
        else
            out += u'"' + quoted + u'"';
        quoted.clear();
    };
    for (QChar c : text) {
        if (printsAsItStands(c, codes)) {
            flush();
            out += c;
        } else {
            quoted += c;
        }
    }
    flush();
    return out;
}

// Semicolons inside quotes do not split, and an unclosed quote runs to the end. Quoted parts keep
// their quotes. The result always has at least one section, so sections[0] exists even for an
// empty picture.
QStringList splitSections(const QString& picture) {
    QStringList sections;
    qsizetype start = 0;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        if (isQuote(picture[i])) {
            const qsizetype close = picture.indexOf(picture[i], i + 1);
            i = close < 0 ? picture.size() : close;
        } else if (picture[i] == u';') {
            sections << picture.mid(start, i - start);
            start = i + 1;
        }
    }
    sections << picture.mid(start);
    return sections;
}

// A number picture's section as parts: digit placeholders, the decimal
// point, an exponent, and literal text.
struct NumberPart {
    enum Kind { Digit, Point, Exponent, Text } kind;
    QString text;
};

// Quoted text loses its quotes here and is quoted again by literal on output; commas are only
// recorded in thousands and dropped. decimals counts the placeholders after the first point and
// before any exponent, and forcedDecimals records whether one of them is a 0.
QString numberSection(const QString& section, long double value) {
    std::vector<NumberPart> parts;
    bool thousands = false;
    bool pointSeen = false;
    int decimals = 0;
    bool forcedDecimals = false;
    const auto text = [&](const QString& t) {
        if (!parts.empty() && parts.back().kind == NumberPart::Text)
            parts.back().text += t;
        else
            parts.push_back({NumberPart::Text, t});
    };
    bool exponentSeen = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (isQuote(c)) {
            const qsizetype close = section.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? section.size() : close;
            text(section.mid(i + 1, end - i - 1));
            i = end;
        } else if (c == u'0' || c == u'#') {
            parts.push_back({NumberPart::Digit, QString(c)});
            if (pointSeen && !exponentSeen) {
                ++decimals;
                forcedDecimals = forcedDecimals || c == u'0';
            }
        } else if (c == u'.') {
            // Only the first point is the decimal point; later ones print nothing.
            if (!pointSeen && !exponentSeen)
                parts.push_back({NumberPart::Point, QStringLiteral(".")});
            pointSeen = true;
        } else if (c == u',') {
            thousands = true;
        } else if ((c == u'E' || c == u'e') && i + 1 < section.size() &&
                   (section[i + 1] == u'+' || section[i + 1] == u'-') && !exponentSeen) {
            // An E counts as an exponent only when a sign follows it, and only the first; letter
            // and sign stay together as the workbook's exponent code.
            parts.push_back({NumberPart::Exponent, section.mid(i, 2)});
            exponentSeen = true;
            ++i;
        } else {
            text(QString(c));
        }
    }

    // Optional decimals the value leaves empty print no decimal point on the
    // page; the workbook would print one.
    if (decimals > 0 && !forcedDecimals && !exponentSeen &&
        DecimalDigits::of(std::fabs(value))
                .roundedToDecimals(decimals)
                .fractionDigits(decimals)
                .count(u'0') == decimals) {
        // Example: 0.## for 3.001 rounds to 3.00, whose two decimal digits are both zero, so the
        // point and every placeholder after it are dropped and the format is 0; text parts stay.
        // For 3.5 the fraction 50 has one zero, so 0.## stays.
        std::erase_if(parts, [afterPoint = false](const NumberPart& part) mutable {
            afterPoint = afterPoint || part.kind == NumberPart::Point;
            return afterPoint && part.kind != NumberPart::Text;
        });
    }

    // Thousands are asked for by a comma anywhere; the workbook wants one
    // comma between the integer placeholders (a comma after them scales).
    if (thousands) {
        // Only placeholders before the point or exponent count. #,##0 loses its comma in parsing,
        // leaving four placeholders, and the first gets it back; a lone 0 becomes #,0; with no
        // integer placeholder, as in .00 with a comma, #,# is inserted before the point.
        std::vector<std::size_t> integerDigits;
        std::size_t end = parts.size();
        for (std::size_t k = 0; k < parts.size(); ++k) {
            if (parts[k].kind == NumberPart::Point || parts[k].kind == NumberPart::Exponent) {
                end = k;
                break;
            }
            if (parts[k].kind == NumberPart::Digit)
                integerDigits.push_back(k);
        }
        if (integerDigits.size() >= 2)
            parts[integerDigits[0]].text += u',';
        else if (integerDigits.size() == 1)
            parts[integerDigits[0]].text.prepend(QStringLiteral("#,"));
        else
            parts.insert(parts.begin() + std::ptrdiff_t(end), {NumberPart::Digit, QStringLiteral("#,#")});
    }

    QString out;
    for (const NumberPart& part : parts)
        out += part.kind == NumberPart::Text ? literal(part.text, Codes::Number) : part.text;
    return out;
}

// Where the symbol ("$") and the digits ("1") go, by the settings' style numbers.
const char* const kPositiveCurrency[] = {"$1", "1$", "$ 1", "1 $"};
// The settings' style numbers index these tables, "$" standing for the currency string and "1" for
// the number; styles out of range are clamped to the first or last entry.
const char* const kNegativeCurrency[] = {"($1)", "-$1",  "$-1",  "$1-",  "(1$)", "-1$",  "1-$",   "1$-",
                                         "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};

// Example: 2 decimals, currency string $ and styles 0 and 1 give "$"#,##0.00;-"$"#,##0.00, the
// symbol quoted by literal.
QString currencyFormat(int decimals, const FormatSettings& settings) {
    QString number = QStringLiteral("#,##0");
    if (decimals > 0)
        number += u'.' + QString(decimals, u'0');
    const auto layout = [&](const char* style) {
        QString out;
        for (const char* c = style; *c; ++c)
            out += *c == '$'   ? literal(settings.currencyString, Codes::Number)
                   : *c == '1' ? number
                               : QString(QLatin1Char(*c));
        return out;
    };
    return layout(kPositiveCurrency[std::clamp(settings.currencyFormat, 0, 3)]) + u';' +
           layout(kNegativeCurrency[std::clamp(settings.negCurrencyFormat, 0, 15)]);
}

// Decimals of a currency format: the characters after the first "." of its
// first section, as the display formats count them.
int currencyDecimals(const QString& format) {
    // Every character after the point counts, not just digits, capped at 18: $#,##0.00 gives 2.
    const QString first = format.section(u';', 0, 0);
    const qsizetype point = first.indexOf(u'.');
    return point < 0 ? 0 : int(std::min<qsizetype>(first.size() - point - 1, 18));
}

// A date-time picture as the workbook's codes, one code or literal at a time.
class DateFormatWriter {
public:
    // Only the value's time is kept, for deciding whether a "c" adds the time. settings_ is held
    // by reference, so the settings must outlive the writer.
    DateFormatWriter(const QDateTime& value, const FormatSettings& settings)
        : time_(value.time()), settings_(settings) {}

    std::optional<QString> write(const QString& picture) {
        if (!append(picture, 0))
            return std::nullopt;
        // The workbook reads "m" as minutes right after an hour or right
        // before seconds, and as the month elsewhere: a month or minute the
        // picture places otherwise would change meaning.
        for (std::size_t k = 0; k < codes_.size(); ++k) {
            const QChar kind = codes_[k].kind;
            if (kind != u'M' && kind != u'N')
                continue;
            const bool afterHour = k > 0 && codes_[k - 1].kind == u'H';
            const bool beforeSecond = k + 1 < codes_.size() && codes_[k + 1].kind == u'S';
            if ((kind == u'N') != (afterHour || beforeSecond))
                return std::nullopt;
        }
        return out_;
    }

private:
    struct Code {
        QChar kind;
    };

    // The pending literal is flushed first, so the output keeps the picture's order.
    void code(QChar kind, const QString& text) {
        flushLiteral();
        codes_.push_back({kind});
        out_ += text;
    }

    void flushLiteral() {
        out_ += literal(pendingLiteral_, Codes::Date);
        pendingLiteral_.clear();
    }

    // Pictures nest ("c" holds the short date pattern); two levels as in
    // the display formats.
    bool append(const QString& picture, int level) {
        // Pictures nested deeper than two levels add nothing.
        if (level >= 2)
            return true;
        QChar lastLetter;
        for (qsizetype i = 0; i < picture.size();) {
            const QChar c = picture[i];
            if (isQuote(c)) {
                const qsizetype close = picture.indexOf(c, i + 1);
                const qsizetype end = close < 0 ? picture.size() : close;
                pendingLiteral_ += picture.mid(i + 1, end - i - 1);
                i = close < 0 ? picture.size() : close + 1;
                continue;
            }
            QChar token = c.toUpper();
            if (token.isLetter()) {
                // An M after an hour letter means minutes: in hh:mm the second run becomes N,
                // since lastLetter skips non-letters such as the colon.
                if (token == u'M' && lastLetter == u'H')
                    token = u'N';
                lastLetter = token;
            }
            qsizetype count = 1;
            // The run counts the same letter in either case; writeToken may consume less than the
            // run, and the rest is read again as a new run.
            while (i + count < picture.size() && picture[i + count].toUpper() == c.toUpper())
                ++count;
            const std::optional<qsizetype> next = writeToken(picture, i, token, count, level);
            if (!next)
                return false;
            i = *next;
        }
        // Only the outermost picture flushes its trailing literal, so a nested picture's trailing
        // text joins the text that follows it.
        if (level == 0)
            flushLiteral();
        return true;
    }

    std::optional<qsizetype> writeToken(const QString& picture, qsizetype i, QChar token, qsizetype count,
                                        int level) {
        const auto repeated = [](QChar letter, qsizetype n) { return QString(n, letter); };
        switch (token.unicode()) {
        case u'C':
            if (!append(settings_.shortDateFormat, level + 1))
                return std::nullopt;
            // At midnight a "c" shows the date only.
            if (time_.msecsSinceStartOfDay() != 0) {
                pendingLiteral_ += u' ';
                if (!append(settings_.longTimeFormat, level + 1))
                    return std::nullopt;
            }
            return i + 1;
        case u'D':
            // One to four d write that many; five means the short date, six or more the long date,
            // and at most six letters are consumed.
            if (count >= 5) {
                if (!append(count == 5 ? settings_.shortDateFormat : settings_.longDateFormat, level + 1))
                    return std::nullopt;
            } else {
                code(u'D', repeated(u'd', count));
            }
            return i + std::min<qsizetype>(count, 6);
        case u'M':
            code(u'M', repeated(u'm', std::min<qsizetype>(count, 4)));
            return i + std::min<qsizetype>(count, 4);
        case u'Y':
            // Any year run of three or more letters writes the four-digit year.
            code(u'Y', count <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"));
            return i + count;
        case u'H':
            code(u'H', repeated(u'h', std::min<qsizetype>(count, 2)));
            return i + std::min<qsizetype>(count, 2);
        case u'N':
            code(u'N', repeated(u'm', std::min<qsizetype>(count, 2)));
            return i + std::min<qsizetype>(count, 2);
        case u'S':
            code(u'S', repeated(u's', std::min<qsizetype>(count, 2)));
            return i + std::min<qsizetype>(count, 2);
        case u'Z':
            // A Z run has no workbook code, so the picture cannot be converted.
            return std::nullopt;
        case u'T':
            // A single t is the short time; tt or longer is the long time.
            if (!append(count == 1 ? settings_.shortTimeFormat : settings_.longTimeFormat, level + 1))
                return std::nullopt;
            return i + std::min<qsizetype>(count, 2);
        case u'A':
            return amPm(picture, i);
        case u'/':
            separator(settings_.dateSeparator, u'/');
            return i + 1;
        case u':':
            separator(settings_.timeSeparator, u':');
            return i + 1;
        default:
            pendingLiteral_ += picture[i];
            return i + 1;
        }
    }

    // The workbook shows its own date and time separators for "/" and ":";
    // other separators are written as they are.
    void separator(QChar separator, QChar code) {
        // The workbook shows its own separator for the code, so the code is written only when the
        // settings' separator is that code; otherwise the settings' separator is written as
        // literal text, so a dot date separator stays a bare dot.
        if (separator == code) {
            flushLiteral();
            out_ += code;
        } else {
            pendingLiteral_ += separator;
        }
    }

    std::optional<qsizetype> amPm(const QString& picture, qsizetype i) {
        const auto at = [&](QLatin1StringView word) {
            return picture.mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0;
        };
        if (at(QLatin1StringView("am/pm"))) {
            // Copied in the picture's case; consuming all five characters keeps its m from being
            // read as a month.
            code(u'A', picture.mid(i, 5));
            return i + 5;
        }
        if (at(QLatin1StringView("a/p"))) {
            code(u'A', picture.mid(i, 3));
            return i + 3;
        }
        if (at(QLatin1StringView("ampm"))) {
            // The workbook knows only its own markers.
            const QString markers = settings_.timeAmString + u'/' + settings_.timePmString;
            if (markers != QLatin1String("AM/PM") && markers != QLatin1String("am/pm"))
                return std::nullopt;
            code(u'A', markers);
            return i + 4;
        }
        // Any other a is literal text.
        pendingLiteral_ += picture[i];
        return i + 1;
    }

    QTime time_;
    const FormatSettings& settings_;
    std::vector<Code> codes_;
    QString pendingLiteral_;
    QString out_;
};

} // namespace

std::optional<QString> workbookNumberFormat(const QString& displayFormat, TppDataType type, long double value,
                                            const FormatSettings& settings) {
    // Without a display format, currency values take the settings' decimals and other types get an
    // empty format.
    if (displayFormat.isEmpty())
        return type == dtCurrency ? currencyFormat(settings.currencyDecimals, settings) : QString();
    // A "$" anywhere asks for the locale's currency style, as on the page.
    if (displayFormat.contains(u'$'))
        return currencyFormat(currencyDecimals(displayFormat), settings);
    const QStringList sections = splitSections(displayFormat);
    // Every section is built from the same value, so the optional-decimals rule uses it in each;
    // sections after the third are dropped.
    const QString positive = numberSection(sections[0], value);
    if (sections.size() == 1)
        return positive;
    // An empty section stands for the first one on the page (with a minus
    // for negative values); in the workbook it would show nothing.
    const QString negative = sections[1].isEmpty() ? u'-' + positive : numberSection(sections[1], value);
    if (sections.size() == 2)
        return positive + u';' + negative;
    // An empty zero section reuses the positive one.
    const QString zero = sections[2].isEmpty() ? positive : numberSection(sections[2], value);
    return positive + u';' + negative + u';' + zero;
}

std::optional<QString> workbookDateFormat(const QString& displayFormat, TppDataType type,
                                          const QDateTime& value, const FormatSettings& settings) {
    QString picture = displayFormat;
    // The default picture follows the type: short date for dates, long time for times, otherwise
    // "c", the date plus any time.
    if (picture.isEmpty())
        picture = type == dtDate   ? settings.shortDateFormat
                  : type == dtTime ? settings.longTimeFormat
                                   : QStringLiteral("c");
    return DateFormatWriter(value, settings).write(picture);
}
