/*
 * Turns parsed command-line options into LoanInputs. Text fields keep the option's raw text for
 * later readers, while term unit, dates and month are checked here and refused with a UsageError.
 * Defaults for dates come from the Clock. computeCommandSchedule then defines the table and fills
 * it, reporting a refusal on the error stream.
 */
#include "LoanOptions.h"

#include "AmortizationSchedule.h"

#include <optional>

namespace {

// The index in this list is the value stored in yearlyMonthIndex, and the September entry is spelt
// "Sept".
const QStringList kMonthNames = {"Jan", "Feb", "Mar",  "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sept", "Oct", "Nov", "Dec"};

// 1-12 or a name of the drop-down list ("Jan" ... "Sept" ... "Dec"); answers the list index.
std::optional<int> monthIndex(const QString& text) {
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    // A number is never tried as a name: "13" is refused, and "3" gives index 2.
    if (isNumber)
        return number >= 1 && number <= 12 ? std::optional<int>(number - 1) : std::nullopt;
    // The comparison ignores case, so "sept" matches but "Sep" does not.
    for (int i = 0; i < kMonthNames.size(); ++i)
        if (kMonthNames[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return std::nullopt;
}

std::optional<QDate> isoDate(const QString& text) {
    const QDate date = QDate::fromString(text, Qt::ISODate);
    // A date that does not exist, such as 2024-02-30, fails isValid and is refused.
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

} // namespace

QList<QCommandLineOption> loanOptions() {
    return {valuedOption("amount", "X"),       valuedOption("term", "N"),
            valuedOption("term-unit", "UNIT"), valuedOption("rate", "X"),
            valuedOption("start", "DATE"),     valuedOption("extra-monthly", "X"),
            valuedOption("extra-yearly", "X"), valuedOption("yearly-month", "M"),
            valuedOption("extra-once", "X"),   valuedOption("once-date", "DATE")};
}

LoanInputs readLoanOptions(const CommandOptions& options, const Clock& clock) {
    if (const QStringList extra = options.positional(); !extra.isEmpty())
        throw UsageError{QStringLiteral("unexpected argument \"%1\"").arg(extra.first())};
    LoanInputs in;
    // Both dates start from the clock's present moment, so --start and --once-date each default to
    // today.
    in.startDate = clock.now();
    in.onceDate = in.startDate.date();
    // An absent option leaves the field as LoanInputs initialises it, and a present one is copied
    // verbatim, unchecked.
    const auto text = [&options](const char* name, QString& into) {
        if (const auto value = options.value(QString::fromLatin1(name)))
            into = *value;
    };
    text("amount", in.loanAmount);
    text("term", in.term);
    text("rate", in.interest);
    text("extra-monthly", in.extraMonthly);
    text("extra-yearly", in.extraYearly);
    text("extra-once", in.extraOnce);
    if (const auto unit = options.value(QStringLiteral("term-unit"))) {
        // The match is exact and case-sensitive, so "Year" is refused.
        if (*unit != u"month" && *unit != u"year")
            throw UsageError{QStringLiteral("--term-unit is month or year")};
        in.termTypeIndex = *unit == u"year" ? 1 : 0;
    }
    const auto date = [&options](const char* name) -> std::optional<QDate> {
        const auto value = options.value(QString::fromLatin1(name));
        if (!value)
            return std::nullopt;
        const auto parsed = isoDate(*value);
        if (!parsed)
            throw UsageError{QStringLiteral("--%1 expects a date as YYYY-MM-DD").arg(QLatin1String(name))};
        return parsed;
    };
    if (const auto start = date("start"))
        in.startDate = QDateTime(*start, in.startDate.time());
    if (const auto once = date("once-date"))
        in.onceDate = *once;
    if (const auto value = options.value(QStringLiteral("yearly-month"))) {
        const auto month = monthIndex(*value);
        if (!month)
            throw UsageError{QStringLiteral("--yearly-month is 1-12 or Jan, Feb, ... Sept, ... Dec")};
        in.yearlyMonthIndex = *month;
    }
    return in;
}

bool computeCommandSchedule(const LoanInputs& inputs, MemoryTable& table, const FormatSettings& settings,
                            QTextStream& err) {
    // The table's fields are defined before compute fills it, so the table is redefined on every
    // call.
    AmortizationSchedule::defineTable(table);
    const auto outcome = AmortizationSchedule::compute(inputs, table, settings);
    if (const auto* refusal = std::get_if<InputRefusal>(&outcome)) {
        err << refusal->message << "\n";
        return false;
    }
    return true;
}
