/*
 * Turns the arguments of `pagewright render` into a RenderOptions, checking each option on its own
 * and then the ways options must fit together, and works out which files a render reads and writes
 * so that outputClash can refuse overlaps. parseRenderOptions first rewrites a bare --print so the
 * parser accepts it. It then reads the file outputs, script limits and printer, since whether a
 * page output is read at all depends on them. The data, links, searches, passes, pages and burst
 * field follow, and last come the checks that span several options: pipelines named by links and
 * by --burst-by, and the burst's outputs. Each mistake is thrown as RenderUsageError, and --help
 * throws RenderHelpWanted before anything is parsed.
 */
#include "RenderOptions.h"

#include "BurstFileNames.h"
#include "CommandOptions.h"
#include "PageList.h"
#include "ScriptLimitOptions.h"

#include <algorithm>

bool FileOutputs::any() const {
    return !text.isEmpty() || !reportText.isEmpty() || !archive.isEmpty() || !pdf.isEmpty() ||
           !xlsx.isEmpty();
}

// Each pair ties an option's flag to its member, so one list fixes both the role text and the
// order: text, report-text, archive, pdf, xlsx. Empty paths are left out, so with no file options
// the list is empty.
QList<CommandFile> FileOutputs::named() const {
    QList<CommandFile> files;
    for (const auto& [option, path] :
         {std::pair{"--text", &text}, std::pair{"--report-text", &reportText},
          std::pair{"--archive", &archive}, std::pair{"--pdf", &pdf}, std::pair{"--xlsx", &xlsx}})
        if (!path->isEmpty())
            files << CommandFile{QLatin1String(option), *path};
    return files;
}

// A file option missing from the line leaves its member empty, which any() and named() read as not
// given.
FileOutputs FileOutputs::read(const CommandOptions& options) {
    FileOutputs outputs;
    for (const auto& [name, path] :
         {std::pair{"text", &outputs.text}, std::pair{"report-text", &outputs.reportText},
          std::pair{"archive", &outputs.archive}, std::pair{"pdf", &outputs.pdf},
          std::pair{"xlsx", &outputs.xlsx}})
        *path = options.value(QLatin1String(name)).value_or(QString());
    return outputs;
}

QList<CommandFile> RenderOptions::inputs() const {
    // The template is always the first input. A data source whose file() is empty adds nothing to
    // the list.
    QList<CommandFile> read{{QStringLiteral("the template"), templatePath}};
    for (const DataSourceOption& source : data)
        if (const QString file = source.file(); !file.isEmpty())
            read << CommandFile{QStringLiteral("the data of %1").arg(source.pipelineName), file};
    return read;
}

QString RenderOptions::clash() const {
    QList<CommandFile> outputs = files.named();
    if (output)
        outputs << output->files();
    // With no page output, no output files and no page folders are added. The page output's
    // folders go to outputClash apart from its files.
    return outputClash(inputs(), outputs, output ? output->pageFolders() : QList<CommandFile>());
}

namespace {

QList<QCommandLineOption> renderLineOptions() {
    // The options render accepts: the script limit options and the page output options, then the
    // render's own.
    return scriptLimitOptions() + PageOutput::commandLineOptions() +
           QList{valuedOption("data", "NAME=SOURCE"),
                 valuedOption("link", "DETAIL.FIELD=MASTER.FIELD"),
                 valuedOption("search", "NAME=VALUE"),
                 valuedOption("pass", "one|two"),
                 valuedOption("pages", "LIST"),
                 valuedOption("burst-by", "PIPELINE.FIELD"),
                 valuedOption("text", "FILE"),
                 valuedOption("report-text", "FILE"),
                 valuedOption("archive", "FILE"),
                 valuedOption("xlsx", "FILE"),
                 valuedOption("print", "PRINTER"),
                 valuedOption("copies", "N"),
                 switchOption("collate"),
                 switchOption("ignore-read-errors"),
                 switchOption("strict"),
                 switchOption("allow-file-access")};
}

// "--print" names its printer or is alone (the default printer); the parser
// wants a value either way, so a bare one gets an empty value.
QStringList withPrinterValue(const QStringList& arguments) {
    QStringList given;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // Everything from "--" on is copied unchanged, so a positional argument spelled "--print"
        // is never rewritten.
        if (arguments[i] == u"--") {
            given << arguments.mid(i);
            break;
        }
        if (arguments[i] != u"--print") {
            given << arguments[i];
            continue;
        }
        // The next argument counts as the printer only when it exists and does not start with '-'.
        // For example ["--print", "lab", "t.rpt"] becomes ["--print=lab", "t.rpt"], and
        // ["--print", "--pdf", "a.pdf"] becomes ["--print=", "--pdf", "a.pdf"].
        const bool named = i + 1 < arguments.size() && !arguments[i + 1].startsWith(u'-');
        // The ++i consumes the printer name so it is not also passed on as a positional argument.
        given << QStringLiteral("--print=") + (named ? arguments[++i] : QString());
    }
    return given;
}

// --print [PRINTER] [--copies N] [--collate]: the pages on a CUPS queue.
std::optional<PrinterOutput> readPrinterOutput(const CommandOptions& options) {
    std::optional<PrinterOutput> output;
    // A bare --print arrives here with an empty value and so leaves printerName empty.
    if (const auto printer = options.value(QStringLiteral("print"))) {
        output = PrinterOutput{};
        output->printerName = *printer;
    }
    if (const auto copies = options.value(QStringLiteral("copies"))) {
        bool ok = false;
        const int count = copies->toInt(&ok);
        // This is tested before the number, so "--copies x" without --print is reported as lacking
        // --print rather than as a bad count.
        if (!output)
            throw RenderUsageError{QStringLiteral("--copies goes with --print")};
        // Accepts 1 to 999. "0", "1000" and text that toInt cannot read are all refused.
        if (!ok || count < 1 || count > 999)
            throw RenderUsageError{QStringLiteral("--copies needs a number from 1 to 999")};
        output->copies = count;
    }
    if (options.isSet(QStringLiteral("collate"))) {
        if (!output)
            throw RenderUsageError{QStringLiteral("--collate goes with --print")};
        output->collate = true;
    }
    return output;
}

// A burst writes files only, each output naming where its value goes.
void checkBurstOutputs(const RenderOptions& options) {
    // The dump goes to the output stream, which cannot be split into one file per burst value.
    if (options.output && options.output->kind == PageOutput::Kind::Dump)
        throw RenderUsageError{QStringLiteral("--burst-by writes files: give --pdf, --text, --report-text, "
                                              "--xlsx, --archive or --png with {value} in their names")};
    if (options.printer)
        throw RenderUsageError{QStringLiteral("--burst-by writes files, it does not --print")};
    // Every file option, every page output file and every page folder must carry the value, as
    // hasBurstValue checks. For example "out.pdf" is refused and "out/{value}.pdf" is accepted.
    QList<CommandFile> outputs = options.files.named();
    if (options.output) {
        outputs << options.output->files();
        outputs << options.output->pageFolders();
    }
    for (const CommandFile& output : outputs)
        if (!hasBurstValue(output.path))
            throw RenderUsageError{
                QStringLiteral("%1 \"%2\" would be the same for every value of --burst-by: "
                               "put {value} where the value goes, as in out/{value}.pdf")
                    .arg(output.role, output.path)};
}

} // namespace

RenderOptions parseRenderOptions(const QStringList& arguments) {
    // Help is answered before parsing, even when the other arguments would be refused.
    if (asksForHelp(arguments))
        throw RenderHelpWanted{};
    CommandOptions line(renderLineOptions());
    line.read(withPrinterValue(arguments));
    RenderOptions options;
    options.files = FileOutputs::read(line);
    options.scriptLimits = readScriptLimits(line);
    // The printer must be known before the next step, which decides whether a page output is
    // wanted.
    options.printer = readPrinterOutput(line);
    // --pdf and --reproducible are the PDF file's here, beside the page output.
    const bool reproducible = line.isSet(QStringLiteral("reproducible"));
    const bool pageOutputGiven = line.isSet(QStringLiteral("dump")) || line.isSet(QStringLiteral("png"));
    // A page output is read when --dump or --png is given, or when no file option and no printer
    // would receive the pages. With only --pdf given, PdfIsAFile keeps the PDF a file output and
    // no page output is made.
    if (pageOutputGiven || (!options.files.any() && !options.printer)) {
        QString error;
        options.output = PageOutput::read(line, error, PageOutput::PdfIsAFile);
        if (!options.output)
            throw RenderUsageError{error};
    }
    for (const QString& text : line.values(QStringLiteral("data"))) {
        const auto option = DataSourceOption::parse(text);
        if (!option)
            throw RenderUsageError{QStringLiteral("--data expects NAME=SOURCE, not \"%1\"").arg(text)};
        if (const QString problem = option->problem(); !problem.isEmpty())
            throw RenderUsageError{QStringLiteral("--data %1: %2").arg(option->pipelineName, problem)};
        // Pipeline names clash regardless of case. "Orders=a.csv" and "orders=b.csv" together are
        // refused.
        for (const DataSourceOption& earlier : options.data)
            if (earlier.pipelineName.compare(option->pipelineName, Qt::CaseInsensitive) == 0)
                throw RenderUsageError{
                    QStringLiteral("--data names the pipeline %1 twice").arg(option->pipelineName)};
        options.data.push_back(*option);
    }
    for (const QString& text : line.values(QStringLiteral("link"))) {
        const auto link = MasterLinkOption::parse(text);
        if (!link)
            throw RenderUsageError{
                QStringLiteral("--link expects DETAIL.FIELD=MASTER.FIELD, not \"%1\"").arg(text)};
        options.links.push_back(*link);
    }
    for (const QString& text : line.values(QStringLiteral("search"))) {
        const auto search = SearchOption::parse(text);
        if (!search)
            throw RenderUsageError{QStringLiteral("--search expects NAME=VALUE, not \"%1\"").arg(text)};
        options.searches.push_back(*search);
    }
    if (const auto pass = line.value(QStringLiteral("pass"))) {
        if (*pass != u"two" && *pass != u"one")
            throw RenderUsageError{QStringLiteral("--pass is one or two")};
        // Without --pass, passes stays unset and the template's own setting applies.
        options.passes = *pass == u"two" ? psTwoPass : psOnePass;
    }
    if (const auto list = line.value(QStringLiteral("pages"))) {
        QStringList pages;
        // A list that parses but yields no pages is refused as well.
        if (!ParsePageList(*list, pages, true) || pages.isEmpty())
            throw RenderUsageError{
                QStringLiteral("--pages: \"%1\" is not a list of pages such as 1,3,5-12").arg(*list)};
        options.request.PageSetting = psPageList;
        options.request.PageList = pages;
    }
    if (const auto text = line.value(QStringLiteral("burst-by"))) {
        // The first dot splits the text. "Orders.Region" gives pipeline "Orders" and field
        // "Region", and "a.b.c" gives "a" and "b.c". ".Region" (dot 0), "Orders." (dot last) and
        // "Orders" (no dot, -1) are all refused.
        const qsizetype dot = text->indexOf(u'.');
        if (dot <= 0 || dot == text->size() - 1)
            throw RenderUsageError{
                QStringLiteral("--burst-by expects PIPELINE.FIELD, not \"%1\"").arg(*text)};
        options.burst = BurstField{text->left(dot), text->mid(dot + 1)};
    }
    options.ignoreReadErrors = line.isSet(QStringLiteral("ignore-read-errors"));
    options.strict = line.isSet(QStringLiteral("strict"));
    options.allowFileAccess = line.isSet(QStringLiteral("allow-file-access"));
    const QStringList templates = line.positional();
    // Exactly one positional argument, the template, is accepted.
    if (templates.size() > 1)
        throw RenderUsageError{QStringLiteral("unexpected \"%1\"").arg(templates[1])};
    options.templatePath = templates.value(0);
    if (options.templatePath.isEmpty())
        throw RenderUsageError{QStringLiteral("which TEMPLATE?")};
    QString dateError;
    // The --reproducible flag was read earlier, and the creation date it selects is fixed only
    // here.
    options.pdfCreated = pdfCreationDate(reproducible, dateError);
    if (!dateError.isEmpty())
        throw RenderUsageError{dateError};
    QStringList pipelines;
    for (const DataSourceOption& option : options.data)
        pipelines << option.pipelineName;
    // The links are checked against the pipelines --data gives, by name.
    if (const QString problem = masterLinksProblem(options.links, pipelines); !problem.isEmpty())
        throw RenderUsageError{problem};
    // The burst pipeline must come from --data and must not be the detail side of any link. Both
    // tests ignore case.
    if (options.burst) {
        if (!pipelines.contains(options.burst->pipelineName, Qt::CaseInsensitive))
            throw RenderUsageError{QStringLiteral("--burst-by names the pipeline %1, which no --data gives")
                                       .arg(options.burst->pipelineName)};
        for (const MasterLinkOption& link : options.links)
            if (link.detailPipeline.compare(options.burst->pipelineName, Qt::CaseInsensitive) == 0)
                throw RenderUsageError{
                    QStringLiteral("--burst-by names %1, the detail of %2: burst by a field "
                                   "of the master")
                        .arg(link.detailPipeline, link.masterPipeline)};
        // The burst output checks run only when --burst-by is given.
        checkBurstOutputs(options);
    }
    return options;
}
