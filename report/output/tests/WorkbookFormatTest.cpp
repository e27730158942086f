/*
 * Checks that display formats become workbook number and date formats that show the same as the
 * page. Two parameterized suites run tables of rows through workbookNumberFormat and
 * workbookDateFormat under FormatSettings::invariant(), and RowName gives each instance its row's
 * name. Two single tests change the locale's currency and separator settings and check that the
 * result carries them.
 */
#include "WorkbookFormat.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

// One number row: the display format, the field's data type, the value shown, and the workbook
// format expected for them.
struct NumberCase {
    const char* name;
    const char* displayFormat;
    TppDataType type;
    // The value is an input because it can decide the form: with "0.##", 1.5 keeps the point and
    // optional decimals, while 2.001 gives just "0".
    long double value;
    const char* expected; // nullptr: no workbook form
};

// Each row names what the page shows that the workbook must show alike.
const NumberCase kNumberCases[] = {
    {"no format is General", "", dtDouble, 1.5L, ""},
    {"currency without a format has the locale's decimals", "", dtCurrency, 5,
     "\"$\"#,##0.00;(\"$\"#,##0.00)"},
    {"thousands between the placeholders stay", "#,0.00", dtDouble, 1, "#,0.00"},
    {"a comma after the digits asks for thousands, never scales", "0,", dtDouble, 1, "#,0"},
    {"a comma anywhere asks for thousands once", "0,000,0", dtDouble, 1, "0,0000"},
    {"thousands without integer placeholders", ",.00", dtDouble, 1, "#,#.00"},
    {"bracketed negatives", "#,0.00;(#,0.00)", dtDouble, -1, "#,0.00;(#,0.00)"},
    {"an empty negative section is the first with a minus", "0.0;;\"zero\"", dtDouble, -1,
     "0.0;-0.0;\"zero\""},
    {"an empty zero section is the first", "0.0;(0.0);", dtDouble, 0, "0.0;(0.0);0.0"},
    {"a percent sign is literal, never a scale", "0.00 %", dtDouble, 12.5L, "0.00 \"%\""},
    {"quoted text in either quotes", "0 'kg';0\" g\"", dtDouble, 1, "0 \"kg\";0 \"g\""},
    {"a literal quote is escaped", "0'\"'", dtDouble, 1, "0\\\""},
    {"a dollar sign asks for the locale's currency with the decimals after the point", "$#,0.0;($#,0.0)",
     dtDouble, 1, "\"$\"#,##0.0;(\"$\"#,##0.0)"},
    {"a dollar sign without a point has no decimals", "$#,0", dtInteger, 1, "\"$\"#,##0;(\"$\"#,##0)"},
    {"scientific", "0.00E+00", dtDouble, 1234.5L, "0.00E+00"},
    {"optional decimals the value fills keep the point", "0.##", dtDouble, 1.5L, "0.##"},
    {"optional decimals the value leaves empty lose the point", "0.##", dtDouble, 2.001L, "0"},
    {"forced decimals keep the point", "0.0#", dtDouble, 2, "0.0#"},
};

// Empty fixture; each instance gets one NumberCase as its parameter.
class WorkbookNumberFormat : public testing::TestWithParam<NumberCase> {};

TEST_P(WorkbookNumberFormat, ShowsWhatThePageShows) {
    const NumberCase& c = GetParam();
    // The row's C string is read as UTF-8 into the QString the converter takes.
    const std::optional<QString> format = workbookNumberFormat(QString::fromUtf8(c.displayFormat), c.type,
                                                               c.value, FormatSettings::invariant());
    // ASSERT stops the row here, before the dereference below, when no format comes back.
    ASSERT_TRUE(format.has_value());
    EXPECT_EQ(format->toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Formats, WorkbookNumberFormat, testing::ValuesIn(kNumberCases), RowName());

TEST(WorkbookNumberFormat, CurrencyFollowsTheLocalesStyle) {
    // Starts from the invariant settings so only the currency fields differ: the symbol and the
    // positive and negative style codes, whose layouts the trailing comments show. The expected
    // result puts the quoted symbol after the number, with a leading minus for negatives.
    FormatSettings euro = FormatSettings::invariant();
    euro.currencyString = QStringLiteral("€");
    euro.currencyFormat = 3;    // "1 $"
    euro.negCurrencyFormat = 8; // "-1 $"
    EXPECT_EQ(workbookNumberFormat("$#,0.00", dtDouble, 1, euro), "#,##0.00 \"€\";-#,##0.00 \"€\"");
}

struct DateCase {
    const char* name;
    const char* displayFormat;
    TppDataType type;
    // A default time, as in the date-only rows, is invalid and is turned into midnight by the
    // test.
    QTime time;
    const char* expected; // nullptr: no workbook form
};

const DateCase kDateCases[] = {
    {"days, months and two-digit years", "dd/mm/yy", dtDate, {}, "dd/mm/yy"},
    {"month names and literal text", "mmmm d, yyyy", dtDate, {}, "mmmm d, yyyy"},
    {"day names", "dddd d-mmm", dtDate, {}, "dddd d-mmm"},
    {"minutes after the hour", "h:nn AM/PM", dtTime, {13, 30}, "h:mm AM/PM"},
    {"an m right after the hour is minutes", "hh:mm:ss", dtTime, {13, 30}, "hh:mm:ss"},
    {"the locale's markers", "hh:nn ampm", dtTime, {13, 30}, "hh:mm AM/PM"},
    {"a date-time's default shows the time", "", dtDateTime, {13, 30, 5}, "m/d/yyyy h:mm:ss AM/PM"},
    {"a date-time's default leaves out midnight", "", dtDateTime, {0, 0}, "m/d/yyyy"},
    {"a date's default is the short date", "", dtDate, {}, "m/d/yyyy"},
    {"letters outside codes are quoted", "yyyy 'week' d", dtDate, {}, "yyyy \"week\" d"},
    {"milliseconds have no form", "hh:nn:ss.zzz", dtTime, {13, 30}, nullptr},
    {"minutes alone would read as a month", "nn", dtTime, {13, 30}, nullptr},
    {"a month before seconds would read as minutes", "mm:ss", dtDateTime, {13, 30}, nullptr},
};

class WorkbookDateFormat : public testing::TestWithParam<DateCase> {};

TEST_P(WorkbookDateFormat, ShowsWhatThePageShows) {
    const DateCase& c = GetParam();
    // Every row uses the same fixed day. UTC keeps the time from shifting with the machine's zone,
    // which matters for the rows whose form depends on whether the time is midnight.
    const QDateTime value(QDate(2024, 3, 15), c.time.isValid() ? c.time : QTime(0, 0), Qt::UTC);
    const std::optional<QString> format =
        workbookDateFormat(QString::fromUtf8(c.displayFormat), c.type, value, FormatSettings::invariant());
    // A null expected form means the converter must decline; the streamed message shows any form
    // it gave instead.
    if (!c.expected) {
        EXPECT_FALSE(format.has_value()) << format.value_or(QString()).toStdString();
        return;
    }
    ASSERT_TRUE(format.has_value());
    EXPECT_EQ(format->toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Formats, WorkbookDateFormat, testing::ValuesIn(kDateCases), RowName());

TEST(WorkbookDateFormat, TheLocalesSeparatorsStandForSlashAndColon) {
    // Both separators are set to '.', so the '/' and ':' of the display format come out as dots.
    FormatSettings german = FormatSettings::invariant();
    german.dateSeparator = u'.';
    german.timeSeparator = u'.';
    EXPECT_EQ(workbookDateFormat("dd/mm/yyyy hh:nn", dtDateTime, QDateTime(), german), "dd.mm.yyyy hh.mm");
}

} // namespace
