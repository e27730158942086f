#pragma once

#include "CommandOptions.h"
#include "DataSourceOption.h"
#include "HeadlessPrint.h"
#include "MasterLinkOption.h"
#include "PrinterOutput.h"
#include "SearchOption.h"
#include "TppPageRequest.h"
#include "TppTypes.h"
#include "TraScriptLimits.h"

#include <QStringList>
#include <optional>
#include <vector>

// A mistake in the arguments of `pagewright render` (status 2).
using RenderUsageError = UsageError;

// --help or -h among the arguments.
struct RenderHelpWanted {};

// The files a render writes besides (or instead of) the page output.
struct FileOutputs {
    QString text;       // --text: the template's TextFileType
    QString reportText; // --report-text: the 80 x 66 grid
    QString archive;    // --archive
    QString pdf;        // --pdf
    QString xlsx;       // --xlsx

    bool any() const;
    // The files given, under their options' names.
    QList<CommandFile> named() const;
    // The file options of the command line; UsageError when one is given
    // twice.
    static FileOutputs read(const CommandOptions& options);
};

// `--burst-by PIPELINE.FIELD`: one set of files per value of the field.
struct BurstField {
    QString pipelineName;
    QString fieldName;
};

struct RenderOptions {
    QString templatePath;
    std::vector<DataSourceOption> data;
    std::vector<MasterLinkOption> links;
    std::vector<SearchOption> searches;
    std::optional<TppPassSettingType> passes; // the template's own when not given
    TppPageRequest request;
    std::optional<PageOutput> output;
    FileOutputs files;
    std::optional<PrinterOutput> printer;
    std::optional<BurstField> burst;
    // When the --pdf file says it was made (TppPdfFileDevice::CreationDate).
    std::optional<QDateTime> pdfCreated;
    bool ignoreReadErrors = false;
    bool strict = false; // a template that loads with warnings is refused
    bool allowFileAccess = false;
    TraScriptLimits scriptLimits;

    // What the render reads, for outputClash.
    QList<CommandFile> inputs() const;
    // Empty unless an output would write over an input or another output.
    QString clash() const;
};

// The options the arguments give; RenderUsageError or RenderHelpWanted.
RenderOptions parseRenderOptions(const QStringList& arguments);
