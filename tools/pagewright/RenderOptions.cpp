#include "RenderOptions.h"

#include "BurstFileNames.h"
#include "PageList.h"
#include "ScriptLimitOptions.h"

#include <algorithm>

bool FileOutputs::any() const {
    return !text.isEmpty() || !reportText.isEmpty() || !archive.isEmpty() || !pdf.isEmpty() ||
           !xlsx.isEmpty();
}

QList<CommandFile> FileOutputs::named() const {
    QList<CommandFile> files;
    for (const auto& [option, path] :
         {std::pair{"--text", &text}, std::pair{"--report-text", &reportText},
          std::pair{"--archive", &archive}, std::pair{"--pdf", &pdf}, std::pair{"--xlsx", &xlsx}})
        if (!path->isEmpty())
            files << CommandFile{QLatin1String(option), *path};
    return files;
}

FileOutputs FileOutputs::take(QStringList& arguments) {
    FileOutputs outputs;
    const std::pair<const char*, QString FileOutputs::*> options[] = {
        {"--text", &FileOutputs::text},       {"--report-text", &FileOutputs::reportText},
        {"--archive", &FileOutputs::archive}, {"--pdf", &FileOutputs::pdf},
        {"--xlsx", &FileOutputs::xlsx},
    };
    for (qsizetype i = 0; i < arguments.size();) {
        const auto option = std::find_if(std::begin(options), std::end(options), [&](const auto& entry) {
            return arguments[i] == QLatin1String(entry.first);
        });
        if (option == std::end(options)) {
            ++i;
            continue;
        }
        if (i + 1 >= arguments.size() || arguments[i + 1].startsWith(u"--"))
            throw RenderUsageError{QStringLiteral("%1 needs a file").arg(arguments[i])};
        if (!(outputs.*option->second).isEmpty())
            throw RenderUsageError{QStringLiteral("%1 is given twice").arg(arguments[i])};
        outputs.*option->second = arguments[i + 1];
        arguments.remove(i, 2);
    }
    return outputs;
}

QList<CommandFile> RenderOptions::inputs() const {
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
    return outputClash(inputs(), outputs, output ? output->pageFolders() : QList<CommandFile>());
}

namespace {

// --print [PRINTER] [--copies N] [--collate]: the pages on a CUPS queue.
std::optional<PrinterOutput> takePrinterOutput(QStringList& arguments) {
    std::optional<PrinterOutput> output;
    const qsizetype at = arguments.indexOf(QStringLiteral("--print"));
    if (at >= 0) {
        output = PrinterOutput{};
        const bool named = at + 1 < arguments.size() && !arguments[at + 1].startsWith(u'-');
        if (named)
            output->printerName = arguments[at + 1];
        arguments.remove(at, named ? 2 : 1);
        if (arguments.contains(QStringLiteral("--print")))
            throw RenderUsageError{QStringLiteral("--print is given twice")};
    }
    if (const qsizetype copies = arguments.indexOf(QStringLiteral("--copies")); copies >= 0) {
        bool ok = false;
        const int count = arguments.value(copies + 1).toInt(&ok);
        if (!output)
            throw RenderUsageError{QStringLiteral("--copies goes with --print")};
        if (!ok || count < 1 || count > 999)
            throw RenderUsageError{QStringLiteral("--copies needs a number from 1 to 999")};
        output->copies = count;
        arguments.remove(copies, 2);
    }
    if (const qsizetype collate = arguments.indexOf(QStringLiteral("--collate")); collate >= 0) {
        if (!output)
            throw RenderUsageError{QStringLiteral("--collate goes with --print")};
        output->collate = true;
        arguments.remove(collate);
    }
    return output;
}

QString valueOf(const QStringList& arguments, qsizetype& i) {
    if (i + 1 >= arguments.size())
        throw RenderUsageError{QStringLiteral("%1 needs a value").arg(arguments[i])};
    return arguments[++i];
}

// A burst writes files only, each output naming where its value goes.
void checkBurstOutputs(const RenderOptions& options) {
    if (options.output && options.output->kind == PageOutput::Kind::Dump)
        throw RenderUsageError{QStringLiteral("--burst-by writes files: give --pdf, --text, --report-text, "
                                              "--xlsx, --archive or --png with {value} in their names")};
    if (options.printer)
        throw RenderUsageError{QStringLiteral("--burst-by writes files, it does not --print")};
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

RenderOptions parseRenderOptions(QStringList arguments) {
    if (arguments.contains(u"--help") || arguments.contains(u"-h"))
        throw RenderHelpWanted{};
    RenderOptions options;
    options.files = FileOutputs::take(arguments);
    QString limitsError;
    const std::optional<TraScriptLimits> limits = takeScriptLimits(arguments, limitsError);
    if (!limits)
        throw RenderUsageError{limitsError};
    options.scriptLimits = *limits;
    options.printer = takePrinterOutput(arguments);
    // Before the page output takes its options: here it is the --pdf file's.
    const bool reproducible = arguments.removeAll(QStringLiteral("--reproducible")) > 0;
    const bool pageOutputGiven = arguments.contains(u"--dump") || arguments.contains(u"--png");
    if (pageOutputGiven || (!options.files.any() && !options.printer)) {
        QString error;
        options.output = PageOutput::take(arguments, error);
        if (!options.output)
            throw RenderUsageError{error};
    }
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--data") {
            const QString text = valueOf(arguments, i);
            const auto option = DataSourceOption::parse(text);
            if (!option)
                throw RenderUsageError{QStringLiteral("--data expects NAME=SOURCE, not \"%1\"").arg(text)};
            if (const QString problem = option->problem(); !problem.isEmpty())
                throw RenderUsageError{QStringLiteral("--data %1: %2").arg(option->pipelineName, problem)};
            for (const DataSourceOption& earlier : options.data)
                if (earlier.pipelineName.compare(option->pipelineName, Qt::CaseInsensitive) == 0)
                    throw RenderUsageError{
                        QStringLiteral("--data names the pipeline %1 twice").arg(option->pipelineName)};
            options.data.push_back(*option);
        } else if (argument == u"--link") {
            const QString text = valueOf(arguments, i);
            const auto link = MasterLinkOption::parse(text);
            if (!link)
                throw RenderUsageError{
                    QStringLiteral("--link expects DETAIL.FIELD=MASTER.FIELD, not \"%1\"").arg(text)};
            options.links.push_back(*link);
        } else if (argument == u"--search") {
            const QString text = valueOf(arguments, i);
            const auto search = SearchOption::parse(text);
            if (!search)
                throw RenderUsageError{QStringLiteral("--search expects NAME=VALUE, not \"%1\"").arg(text)};
            options.searches.push_back(*search);
        } else if (argument == u"--pass") {
            const QString pass = valueOf(arguments, i);
            if (pass != u"two" && pass != u"one")
                throw RenderUsageError{QStringLiteral("--pass is one or two")};
            options.passes = pass == u"two" ? psTwoPass : psOnePass;
        } else if (argument == u"--pages") {
            const QString list = valueOf(arguments, i);
            QStringList pages;
            if (!ParsePageList(list, pages, true) || pages.isEmpty())
                throw RenderUsageError{
                    QStringLiteral("--pages: \"%1\" is not a list of pages such as 1,3,5-12").arg(list)};
            options.request.PageSetting = psPageList;
            options.request.PageList = pages;
        } else if (argument == u"--burst-by") {
            const QString text = valueOf(arguments, i);
            const qsizetype dot = text.indexOf(u'.');
            if (options.burst)
                throw RenderUsageError{QStringLiteral("--burst-by is given twice")};
            if (dot <= 0 || dot == text.size() - 1)
                throw RenderUsageError{
                    QStringLiteral("--burst-by expects PIPELINE.FIELD, not \"%1\"").arg(text)};
            options.burst = BurstField{text.left(dot), text.mid(dot + 1)};
        } else if (argument == u"--ignore-read-errors") {
            options.ignoreReadErrors = true;
        } else if (argument == u"--strict") {
            options.strict = true;
        } else if (argument == u"--allow-file-access") {
            options.allowFileAccess = true;
        } else if (argument.startsWith(u"--") || !options.templatePath.isEmpty()) {
            throw RenderUsageError{QStringLiteral("unexpected \"%1\"").arg(argument)};
        } else {
            options.templatePath = argument;
        }
    }
    if (options.templatePath.isEmpty())
        throw RenderUsageError{QStringLiteral("which TEMPLATE?")};
    QString dateError;
    options.pdfCreated = pdfCreationDate(reproducible, dateError);
    if (!dateError.isEmpty())
        throw RenderUsageError{dateError};
    QStringList pipelines;
    for (const DataSourceOption& option : options.data)
        pipelines << option.pipelineName;
    if (const QString problem = masterLinksProblem(options.links, pipelines); !problem.isEmpty())
        throw RenderUsageError{problem};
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
        checkBurstOutputs(options);
    }
    return options;
}
