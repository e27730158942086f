/*
 * Implements `kestrel schedule` and the usage text shared by the commands. The command reads the
 * loan options, computes the schedule into a table, and writes it as CSV: a header line of the
 * table's field names, then one line per record in field order. Float fields go through csvAmount,
 * which writes thousandths unless those would round to different cents than the stored double, and
 * every other field is written as its text. Usage errors and refused inputs answer status 2, and
 * success answers 0.
 */
#include "ScheduleCommand.h"

#include "AmortizationSchedule.h"
#include "LoanOptions.h"
#include "NumberFormat.h"

#include <QLocale>

namespace {

// Status 2 covers both a usage error and a refused input.
constexpr int kRefused = 2;

// Amounts are written in thousandths, as the schedule rounds them. Its
// doubles are not always the nearest ones to their thousandths (a difference
// of two amounts may be 102.06500000000005 where the text says 102.065), and
// where the two round to different cents the amount is written in full, so
// that a report over the CSV prints the cents a report over the table prints.
QString csvAmount(double value) {
    // The invariant settings are used instead of the caller's, so the CSV's decimal point does not
    // follow the locale.
    static const FormatSettings plain = FormatSettings::invariant();
    const QString thousandths = formatFloat(QStringLiteral("0.000"), value, plain);
    const QString cents = QStringLiteral("0.00");
    // For example, 2.5 gives "2.500", and 2.500 and 2.5 both format to the same cents, so "2.500"
    // is written.
    if (formatFloat(cents, thousandths.toDouble(), plain) == formatFloat(cents, value, plain))
        return thousandths;
    // With shortest precision the full value comes out as the fewest digits that read back as the
    // same double, in fixed notation and never as an exponent.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace

// The three commands here print this text after every usage error's message, and each prefixes
// that message with its own command name.
QString kestrelUsage() {
    return QStringLiteral(
        "Usage:\n"
        "  kestrel                 start the calculator window\n"
        "  kestrel schedule [options]\n"
        "                          compute the amortization schedule and print it as CSV\n"
        "  kestrel report [options] [--template FILE] (--dump | --png DIR [--dpi N] | --pdf FILE\n"
        "                          [--reproducible])\n"
        "                          what \"Show Report\" shows, without a window: --dump prints each\n"
        "                          page as text (\"page N of M\", then one line per draw command:\n"
        "                          class, left, top, width, height in thousandths of a millimetre,\n"
        "                          and a text command's text as JSON); --png DIR writes\n"
        "                          page-0001.png ..., the paper alone at 100 % (96 pixels an\n"
        "                          inch, or N with --dpi N); --pdf FILE writes the pages as a PDF\n"
        "                          file (fonts embedded, texts selectable; with --reproducible, or\n"
        "                          SOURCE_DATE_EPOCH set, the same pages make the same bytes:\n"
        "                          the file records no date, or that moment). The template FILE\n"
        "                          defaults to the Amortization.rtm beside the program\n"
        "  kestrel preview ARCHIVE  the preview window on the pages of an archive (.raf) that a\n"
        "                          report's ArchiveFile output or pagewright render --archive\n"
        "                          wrote, turned and zoomed as a report's; no data is needed\n"
        "  kestrel export --xlsx FILE [options]\n"
        "                          what \"Export To Excel\" writes, without a window: the schedule as\n"
        "                          a workbook (A1:F1 merged with [HEADER HERE], the column titles in\n"
        "                          row 5, one row per month from row 6, amounts as numbers in\n"
        "                          #,0.000). FILE is replaced only once the new workbook is complete\n"
        "  kestrel --help          show this text (so does COMMAND --help)\n"
        "  kestrel --version       show the program's version\n"
        "\n"
        "Options of schedule, report and export (defaults are the window's):\n"
        "  --amount X              loan amount (10000)\n"
        "  --term N                term, a whole number (12)\n"
        "  --term-unit month|year  unit of the term (month)\n"
        "  --rate X                yearly interest rate in percent (6)\n"
        "  --start YYYY-MM-DD      start date of the loan (today)\n"
        "  --extra-monthly X       additional payment every month (0)\n"
        "  --extra-yearly X        additional payment once a year (0)\n"
        "  --yearly-month M        month of the yearly payment: 1-12 or Jan ... Sept ... Dec (Jan)\n"
        "  --extra-once X          one-time additional payment (0)\n"
        "  --once-date YYYY-MM-DD  month and year of the one-time payment (today)\n"
        "\n"
        "An option's value may also follow an equals sign: --amount=250000.\n"
        "Numbers are read as the edit boxes read them, with the locale's decimal separator.\n"
        "Output: a header line DATE,PAYMENT,PRINCIPAL_PAID,INTEREST_PAID,TOTAL_INTEREST,BALANCE\n"
        "and one line per month; amounts have three decimals and \".\" as the decimal point.\n"
        "A refused input prints its \"ADVISORY : \" message on standard error and exits with status 2;\n"
        "a template or generation error in kestrel report, or a workbook kestrel export cannot write,\n"
        "prints its message and exits with status 1.\n");
}

int runScheduleCommand(const QStringList& arguments, QTextStream& out, QTextStream& err, const Clock& clock,
                       const FormatSettings& settings) {
    LoanInputs inputs;
    try {
        // This command takes only the loan options, so --template or --xlsx here is a usage error.
        CommandOptions options(loanOptions());
        options.read(arguments);
        inputs = readLoanOptions(options, clock);
    } catch (const UsageError& error) {
        err << "kestrel schedule: " << error.message << "\n" << kestrelUsage();
        return kRefused;
    }
    MemoryTable table;
    if (!computeCommandSchedule(inputs, table, settings, err))
        return kRefused;
    // The header is made from the table's own field names, so the column order follows
    // defineTable, and each row below walks the fields in the same order.
    const FieldDefs fields = table.fieldDefs();
    QStringList header;
    for (const FieldDef& field : fields)
        header << field.name;
    out << header.join(u',') << "\n";
    // The table is walked with its cursor from the first record until eof; an empty table still
    // gets the header line.
    for (table.first(); !table.eof(); table.next()) {
        QStringList cells;
        for (int f = 0; f < fields.size(); ++f)
            cells << (fields[f].type == FieldType::Float ? csvAmount(table.value(f).toDouble())
                                                         : table.value(f).toString());
        out << cells.join(u',') << "\n";
    }
    // The status is 0 once every row is written; nothing here checks the output stream for a write
    // error.
    return 0;
}
