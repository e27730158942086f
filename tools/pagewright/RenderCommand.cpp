/*
 * Implements the render subcommand. runRenderCommand parses the options and checks them for
 * clashes, then renderWithOptions opens every --data source once and either bursts or renders
 * once. renderOnce builds a RenderForm, loads the template, narrows the data to the searched rows,
 * points the form at that data, writes the outputs and then prints. Exceptions become the exit
 * status: a usage mistake answers 2 with the help, template, data, output and memory failures
 * answer 1 with the message alone, and success or --help answers 0.
 */
#include "RenderCommand.h"

#include "BurstRender.h"
#include "CupsPrinterCatalog.h"
#include "HeadlessLayers.h"
#include "PagewrightErrors.h"
#include "RenderForm.h"
#include "TemplatePipelineNames.h"
#include "TppPrinterList.h"
#include "TppReport.h"

#include <new>
#include <optional>

namespace {

// Adjacent literals join into one line; it is printed after "Usage: " both for --help and for
// every usage mistake, followed by kDetails.
constexpr const char* kSynopsis =
    "pagewright render TEMPLATE [--data NAME=SOURCE ...] [--link DETAIL.FIELD=MASTER.FIELD ...] "
    "[--search NAME=VALUE ...] [--pass one|two] [--pages LIST] [--ignore-read-errors] [--strict] "
    "[--dump | --png DIR "
    "[--dpi N]] "
    "[--text FILE] [--report-text FILE] [--archive FILE] [--pdf FILE [--reproducible]] [--xlsx FILE] "
    "[--print [PRINTER] [--copies N] [--collate]] [--burst-by PIPELINE.FIELD] [--allow-file-access] "
    "[--script-timeout SECONDS] [--script-total-timeout SECONDS] [--script-memory MEGABYTES] "
    "[--script-objects COUNT]";

// Printed after the synopsis by --help on standard output and by usage mistakes on standard error;
// a clash message is printed without it.
constexpr const char* kDetails =
    "Loads TEMPLATE, generates its pages and writes them: --dump prints each page\n"
    "as text (\"page N of M\", then one line per draw command), --png DIR writes\n"
    "page-0001.png ...: the paper alone as the preview shows it at 100 %, or at\n"
    "N pixels an inch with --dpi N (a Letter page is 816 x 1056 at 96).\n"
    "  --data NAME=SOURCE  the rows of the template's pipeline NAME: its user name,\n"
    "                      which the template refers to as \"pp\" and NAME (as the\n"
    "                      designer names pipelines) or as NAME itself. SOURCE is a\n"
    "                      CSV file (first line the field names, each optionally\n"
    "                      name:dtType, e.g. AMOUNT:dtCurrency; \".\" decimals, ISO\n"
    "                      dates), sqlite:PATH?table=T or sqlite:PATH?query=SELECT ...,\n"
    "                      or a server's table or query in the same forms:\n"
    "                      postgresql://USER@HOST:PORT/DB?table=T (a socket folder\n"
    "                      as HOST written %2F..., or as host=/folder&table=T;\n"
    "                      query= comes last). The password comes from PGPASSWORD\n"
    "                      or ~/.pgpass, never from the address. Other Qt SQL\n"
    "                      drivers the same way: mysql://, odbc:DSN?table=T, ...\n"
    "  --link DETAIL.FIELD=MASTER.FIELD  makes the --data pipeline DETAIL the detail\n"
    "                      of MASTER: it walks its records whose FIELD equals the\n"
    "                      master's, so its source must be sorted on FIELD; repeat\n"
    "                      --link for more fields of the same pair\n"
    "  --search NAME=VALUE  the value of the template's search criterion NAME (its\n"
    "                      name, or its field's name or alias), several values\n"
    "                      separated by commas, as its SearchExpression holds them;\n"
    "                      repeat for more criteria. Each criterion with a value,\n"
    "                      given here or stored in the template, keeps only the\n"
    "                      matching rows of its pipeline's --data (the report's\n"
    "                      own pipeline when it names none; one no --data gives\n"
    "                      is an error): for a database a\n"
    "                      WHERE clause around the table or query, its values bound\n"
    "                      as parameters (never spliced by hand); for a CSV\n"
    "                      file the rows are filtered in memory. A criterion that\n"
    "                      shows all values keeps every row\n"
    "  --pass two          count all pages first, so \"Page n of m\" is known;\n"
    "                      --pass one overrides a template that asks for two\n"
    "  --pages LIST        only these pages, e.g. 1,3,5-12; a list that names no\n"
    "                      page of the report writes nothing and the status is 1\n"
    "  --text FILE         the texts the template saves (Save on band and text),\n"
    "                      one record per band, as its TextFileType says: comma,\n"
    "                      tab, fixed-length or custom\n"
    "  --report-text FILE  each page as 66 lines of 80 characters\n"
    "  --archive FILE      the pages themselves, for pagewright archive\n"
    "  --pdf FILE          the pages as PDF, each on its own paper, fonts embedded,\n"
    "                      texts selectable, the document name as title\n"
    "  --reproducible      the PDF records no date, so the same template and data\n"
    "                      make the same bytes; SOURCE_DATE_EPOCH (seconds since\n"
    "                      1970) records that moment instead\n"
    "  --xlsx FILE         the records of --text as a workbook: a row per record, a\n"
    "                      column per saved text; numbers and dates as typed cells\n"
    "  --print [PRINTER]   prints on the CUPS queue PRINTER (the default queue\n"
    "                      when none is named) as one job named after the\n"
    "                      report's DocumentName; a queue that is not there is\n"
    "                      refused, never replaced by another\n"
    "  --copies N          with --print: N copies (1 to 999), each page N times\n"
    "                      in a row, or with --collate the whole set N times\n"
    "  --burst-by PIPELINE.FIELD  one set of files per value of the field: the\n"
    "                      file options and --png name each with {value}, as in\n"
    "                      --pdf 'out/{value}.pdf'. Each holds the pages of that\n"
    "                      value's rows alone, with their own page numbers and\n"
    "                      count; the rows of a value must stand together (sort\n"
    "                      by the field). In a name the value keeps its letters,\n"
    "                      digits, - and _ (and . and blanks inside it); any other\n"
    "                      character is %XX, each byte of its UTF-8\n"
    "  --ignore-read-errors  a template property or object that cannot be read is\n"
    "                      skipped, as \"Ignore All\" does, and named on standard\n"
    "                      error; without it the first one ends the render\n"
    "  --strict            a template whose loading warns is refused (status 1):\n"
    "                      an event handler whose object or event does not exist;\n"
    "                      without it the warning is printed on standard error\n"
    "                      and the report renders without that handler\n"
    "  --allow-file-access  let the template's scripts use members that read or\n"
    "                      write files (SaveToFile, LoadFromFile); refused without it\n"
    "  --script-timeout SECONDS  a script program (an event handler ...) that runs\n"
    "                      longer fails the render with a script error\n"
    "                      (default 30); 0 lifts it, and the next one unless given\n"
    "  --script-total-timeout SECONDS  the same for all the runs of the template's\n"
    "                      scripts together (default 600)\n"
    "  --script-memory MEGABYTES  what the scripts may hold (the lines, items and\n"
    "                      bytes of their objects), and the longest string they\n"
    "                      may make (default 256); more is a script error\n"
    "  --script-objects COUNT  the objects the scripts may hold at once\n"
    "                      (default 100000); 0 lifts either of these two\n"
    "Give --dump or --png DIR, a file option, --print, or several. Pages are\n"
    "written as they are made; in one pass the dump and the archive wait for the\n"
    "page count.\n"
    "A template or data error prints the message and the status is 1, a usage\n"
    "mistake 2; a report without pages writes nothing and the status is 0.\n"
    "Files appear under their names only once complete; a failed render leaves\n"
    "earlier ones as they were. An output that is the same file as an input or\n"
    "as another output is refused (status 2) before anything is written. A\n"
    "report that its script cancels (Report.Cancel) says so, leaves none of the\n"
    "files of --text, --report-text, --archive, --pdf and --xlsx, and the status\n"
    "is 1.\n";

// The printer list shows the CUPS queues while the command prints, and the
// catalogue it had before afterwards: pages of reports that do not print
// keep the paper they have without a printer.
class CupsPrintersInstalled {
public:
    // Saves the printer list's current catalogue, then installs a CUPS one; the const cast lets
    // the saved catalogue be handed back to setCatalog later.
    CupsPrintersInstalled()
        : previous_(std::const_pointer_cast<PrinterCatalog>(TppPrinterList::instance().catalog())) {
        TppPrinterList::instance().setCatalog(std::make_shared<CupsPrinterCatalog>());
    }
    // Restores the saved catalogue, also when rendering leaves by an exception.
    ~CupsPrintersInstalled() { TppPrinterList::instance().setCatalog(previous_); }
    // Not copyable, because each copy's destructor would set the saved catalogue back once more.
    CupsPrintersInstalled(const CupsPrintersInstalled&) = delete;
    CupsPrintersInstalled& operator=(const CupsPrintersInstalled&) = delete;

private:
    // Shared ownership keeps the earlier catalogue alive while the CUPS one is installed.
    std::shared_ptr<PrinterCatalog> previous_;
};

// The report once over all the data, onto every output.
void renderOnce(const RenderOptions& options, RenderData& data, QTextStream& out, QTextStream& err,
                const Clock& clock, RenderOutcome& outcome) {
    // Only when printing. The optional lives as long as the function does, so the previous
    // catalogue returns once printing, or a failure, ends.
    std::optional<CupsPrintersInstalled> cups;
    if (options.printer)
        cups.emplace();
    // The form wraps each opened dataset in a data source and pipeline and links masters to
    // details before the template loads.
    RenderForm form(data, options.links);
    // loadTemplate returns a problem only for a --search value the template's criterion does not
    // take; that is a usage mistake with status 2.
    if (const QString problem = form.loadTemplate(options, err, clock); !problem.isEmpty())
        throw RenderUsageError{problem};
    // Runs after loading because the criteria and their stored values come from the template and
    // --search. It reopens each searched source with its conditions, so readFrom must follow to
    // point the form's data sources at the new datasets.
    data.keepSearchedRows(form.report());
    form.readFrom(data);
    // The outputs are written before the cancellation check, and printing comes only after that
    // check.
    writeReportOutputs(form.report(), options.request, {options.output, options.files, options.pdfCreated},
                       out, outcome);
    refuseCancelled(form.report());
    if (options.printer)
        printOnPrinter(form.report(), options.request, *options.printer);
}

} // namespace

// Both paths share the one RenderData, so each --data source is opened here, once per call.
void renderWithOptions(const RenderOptions& options, QTextStream& out, QTextStream& err, const Clock& clock,
                       RenderOutcome& outcome) {
    registerHeadlessLayers();
    // The pipeline names the template file refers to decide each source's component name. An
    // unknown pipeline or a source that cannot be read throws EDataError here, before any template
    // loads.
    RenderData data(options.data, pipelineNamesInFile(options.templatePath));
    // --burst-by hands the same opened data to renderBurst; otherwise one render covers all the
    // rows.
    if (options.burst)
        renderBurst(options, data, out, err, clock, outcome);
    else
        renderOnce(options, data, out, err, clock, outcome);
}

int runRenderCommand(const QStringList& arguments, QTextStream& out, QTextStream& err, const Clock& clock) {
    // Every usage mistake prints the whole help on standard error and answers 2.
    const auto refused = [&](const QString& message) {
        err << "pagewright render: " << message << "\nUsage: " << kSynopsis << "\n" << kDetails;
        return 2;
    };
    RenderOptions options;
    try {
        options = parseRenderOptions(arguments);
    } catch (const RenderHelpWanted&) {
        // --help is no mistake: the help goes to standard output and the status is 0.
        out << "Usage: " << kSynopsis << "\n" << kDetails;
        return 0;
    } catch (const RenderUsageError& error) {
        return refused(error.message);
    }
    // Refused before any source is opened or file written, with status 2 and without the help
    // text.
    if (const QString clash = options.clash(); !clash.isEmpty()) {
        err << "pagewright render: " << clash << "\n";
        return 2;
    }
    try {
        RenderOutcome outcome;
        renderWithOptions(options, out, err, clock, outcome);
    } catch (const RenderUsageError& error) {
        // A --search value the criterion does not take only shows while rendering, and it is still
        // a usage mistake.
        return refused(error.message);
    } catch (const EPagewrightError& error) {
        // Template, data and output failures answer 1 with the message alone.
        err << "pagewright render: " << error.message() << "\n";
        return 1;
    } catch (const std::bad_alloc&) {
        // What the render held is gone by now; the message needs little.
        err << "pagewright render: there is not enough memory\n";
        return 1;
    }
    return 0;
}

// The run pointer takes no clock, so this lambda, which captures nothing and therefore converts to
// a plain function pointer, supplies the machine's clock for the call.
const PagewrightCommand renderCommand = {
    "render", kSynopsis,
    [](const QStringList& arguments, QTextStream& out, QTextStream& err) {
        // From the command line the report's dates and times are the machine's.
        const SystemClock clock;
        return runRenderCommand(arguments, out, err, clock);
    },
    kDetails};
