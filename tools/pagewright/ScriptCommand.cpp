/*
 * Implements `pagewright script`. It parses the file, an optional template and the script limits,
 * then reads the file. It builds an environment with invariant format settings, a beep written to
 * `err`, and the limits. When --report is given, it loads that template into a report on a form
 * that has a code module. runScriptFile then runs the programs, writing their raw bytes to `out`,
 * and its status becomes the command's. Usage mistakes return 2, and an unreadable file or a
 * template that fails to load returns 1.
 */
#include "ScriptCommand.h"

#include "CommandOptions.h"
#include "HeadlessLayers.h"
#include "PagewrightErrors.h"
#include "ScriptLimitOptions.h"
#include "TppReport.h"
#include "TppReportTemplate.h"
#include "TraCodeModule.h"
#include "TraScriptFile.h"

#include <QFile>
#include <memory>

namespace {

constexpr const char* kSynopsis = "pagewright script FILE [--report TEMPLATE] [--script-timeout SECONDS] "
                                  "[--script-total-timeout SECONDS] [--script-memory MEGABYTES] "
                                  "[--script-objects COUNT]";

constexpr const char* kDetails =
    "Runs FILE, a file of script programs: every line starting with procedure or\n"
    "function begins a program, GlobalVars and GlobalConsts hold the globals, and\n"
    "the routine Main runs. ShowMessage prints to standard output; a compile error\n"
    "prints as \"Program <n> (<line>,<column>): <message>\".\n"
    "With --report TEMPLATE the programs run in the code module of that template's\n"
    "report and reach its objects by user name. The script options move the\n"
    "bounds of a run (30 seconds), of all runs (600 seconds), of the memory (256 MB)\n"
    "and of the objects (100000) the programs may hold; 0 lifts one.\n";

struct ScriptOptions {
    QString file;
    QString report;
    TraScriptLimits limits;
};

bool parse(const QStringList& arguments, ScriptOptions& options, QString& error) {
    CommandOptions line(scriptLimitOptions() + QList{valuedOption("report", "TEMPLATE")});
    // Any UsageError from reading the line or the limits becomes the error text and a false
    // result.
    try {
        line.read(arguments);
        options.limits = readScriptLimits(line);
        options.report = line.value(QStringLiteral("report")).value_or(QString());
        const QStringList files = line.positional();
        // Exactly one file is required. The message names either the missing file or the first
        // extra argument.
        if (files.size() != 1)
            throw UsageError{files.isEmpty() ? QStringLiteral("which FILE?")
                                             : QStringLiteral("unexpected \"%1\"").arg(files[1])};
        options.file = files.first();
    } catch (const UsageError& usage) {
        error = usage.message;
        return false;
    }
    return true;
}

// The template's report on a form, as an application holds it, with its code
// module (a new one when the template has none).
struct ScriptReport {
    OwnedComponent form;
    TppReport* report = nullptr;
    TraCodeModule* module = nullptr;

    explicit ScriptReport(const QString& path) {
        form.SetName(QStringLiteral("Form1"));
        report = new TppReport(&form);
        report->SetName(QStringLiteral("Report1"));
        TppReportTemplate& reportTemplate = ReportTemplate(*report);
        reportTemplate.SetFileName(path);
        // LoadFromFile may throw EPagewrightError. runScriptCommand catches it and returns status
        // 1.
        reportTemplate.LoadFromFile();
        module =
            static_cast<TraCodeModule*>(TppReportModule::Find(*report, TraCodeModule::staticClassInfo()));
        if (!module) {
            module = new TraCodeModule(&form);
            module->SetParent(report);
        }
    }
};

} // namespace

int runScriptCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    ScriptOptions options;
    QString error;
    if (!parse(arguments, options, error)) {
        err << "pagewright script: " << error << "\nUsage: " << kSynopsis << "\n" << kDetails;
        return 2;
    }
    QFile file(options.file);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "pagewright script: cannot read " << options.file << ": " << file.errorString() << "\n";
        return 1;
    }
    // The settings are fixed, not the machine's, so a script prints the same
    // text everywhere.
    TraEnvironment environment;
    environment.settings = FormatSettings::invariant();
    // The bell character is flushed at once, so it sounds when the script asks rather than at
    // exit.
    environment.beep = [&err] { err << '\a' << Qt::flush; };
    environment.limits = options.limits;
    // Script text is 8-bit: its bytes go out as they are, whatever the encoding.
    auto write = [&out](const QByteArray& bytes) {
        // Text already queued in the stream is flushed first, so it comes out before these raw
        // bytes. A stream with no device gets the bytes as Latin-1, one character per byte.
        out.flush();
        if (QIODevice* device = out.device())
            device->write(bytes);
        else
            out << QString::fromLatin1(bytes);
    };
    std::unique_ptr<ScriptReport> report;
    if (!options.report.isEmpty()) {
        // The layers are registered only when a template is to be loaded.
        registerHeadlessLayers();
        try {
            report = std::make_unique<ScriptReport>(options.report);
        } catch (const EPagewrightError& failure) {
            err << "pagewright script: " << failure.message() << "\n";
            return 1;
        }
    }
    // Without --report, the module is null.
    const int status = runScriptFile(file.readAll(), environment, write, report ? report->module : nullptr);
    // A file behind `out` is flushed so that it holds the script's output by the time the status
    // is returned.
    if (QIODevice* device = out.device())
        if (auto* output = qobject_cast<QFile*>(device))
            output->flush();
    return status;
}

const PagewrightCommand scriptCommand = {"script", kSynopsis, runScriptCommand, kDetails};
