/*
 * Runs `kestrel report`: it reads the loan, page-output and template options, refuses outputs that
 * clash with the files it reads, computes the schedule, and goes through showReport with actions
 * that stream the pages to the chosen output instead of a preview window. It answers the exit
 * status.
 */
#include "ReportCommand.h"

#include "AmortizationReport.h"
#include "AmortizationSchedule.h"
#include "HeadlessPrint.h"
#include "LoanOptions.h"
#include "PageStream.h"
#include "PagewrightErrors.h"
#include "ReportCommands.h"
#include "ScheduleCommand.h"
#include "TemporaryPageSpool.h"
#include "TppPageRequest.h"
#include "TppReport.h"

#include <QDir>

namespace {

// Status 2 means a usage error, an output clash or a refused input; 1 means a Pagewright error
// while building, loading or generating.
constexpr int kRefused = 2;
constexpr int kFailed = 1;

// "Show Report" that writes the pages instead of opening the preview.
class PageWritingActions final : public ReportActions {
public:
    PageWritingActions(AmortizationReport& report, const PageOutput& output, QTextStream& out)
        : report_(report), output_(output), out_(out) {}

    // This always answers true, so showReport always goes on to read the header and call preview.
    bool loadTemplate(const QString& path) override {
        report_.loadTemplate(path);
        return true;
    }
    void preview(const ReportHeader& header) override {
        // This uses setHeader, not printWithHeader, so the captions are not restored; the report
        // object ends with the command.
        report_.setHeader(header);
        const std::unique_ptr<PageSink> sink = output_.sink(out_);
        const std::unique_ptr<PageSpool> spool = temporaryPageSpool();
        // The sink and the spool are owned here and outlive the streaming call.
        streamPages(report_.report(), TppPageRequest(), {sink.get()}, spool.get());
    }
    // The command line has no designer, so this does nothing.
    void design(const QString&) override {}

private:
    AmortizationReport& report_;
    const PageOutput& output_;
    QTextStream& out_;
};

} // namespace

int runReportCommand(const QStringList& arguments, QTextStream& out, QTextStream& err, const Clock& clock,
                     const FormatSettings& settings, const QString& appDir) {
    LoanInputs inputs;
    QString templatePath;
    std::optional<PageOutput> output;
    try {
        CommandOptions options(loanOptions() + PageOutput::commandLineOptions() +
                               QList{valuedOption("template", "FILE")});
        options.read(arguments);
        QString error;
        output = PageOutput::read(options, error);
        if (!output)
            throw UsageError{error};
        // Without --template, the file is Amortization.rtm in appDir.
        templatePath = options.value(QStringLiteral("template"))
                           .value_or(QDir(appDir).filePath(QStringLiteral("Amortization.rtm")));
        inputs = readLoanOptions(options, clock);
    } catch (const UsageError& error) {
        err << "kestrel report: " << error.message << "\n" << kestrelUsage();
        return kRefused;
    }
    // The program's configuration beside it is as much its own as the template.
    const QList<CommandFile> read{
        {QStringLiteral("the template"), templatePath},
        {QStringLiteral("the program's configuration"), QDir(appDir).filePath(QStringLiteral("CONFIG.INI"))}};
    // The template and CONFIG.INI are checked against every output file and page folder before
    // anything is computed or written.
    if (const QString clash = outputClash(read, output->files(), output->pageFolders()); !clash.isEmpty()) {
        err << "kestrel report: " << clash << "\n";
        return kRefused;
    }

    MemoryTable schedule;
    if (!computeCommandSchedule(inputs, schedule, settings, err))
        return kRefused;
    try {
        // The report is built inside the try, so Pagewright errors thrown while building, loading
        // the template or streaming become status 1.
        AmortizationReport report(schedule, settings, clock);
        PageWritingActions actions(report, *output, out);
        if (const auto refusal = showReport(inputs, schedule, templatePath, actions, settings)) {
            err << refusal->message << "\n";
            return kRefused;
        }
    } catch (const EPagewrightError& error) {
        err << error.message() << "\n";
        return kFailed;
    }
    return 0;
}
