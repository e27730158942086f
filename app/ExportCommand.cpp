/*
 * Runs `kestrel export`: it reads the loan options and the required --xlsx path, computes the
 * schedule, and writes it as a workbook. It answers the process's exit status.
 */
#include "ExportCommand.h"

#include "LoanOptions.h"
#include "ScheduleCommand.h"
#include "ScheduleWorkbook.h"

namespace {

// Status 2 means a usage error or a refused input, 1 means the workbook was not written, and 0
// means it was written.
constexpr int kRefused = 2;
constexpr int kFailed = 1;

} // namespace

int runExportCommand(const QStringList& arguments, QTextStream&, QTextStream& err, const Clock& clock,
                     const FormatSettings& settings) {
    QString path;
    LoanInputs inputs;
    try {
        // These are the shared loan options plus --xlsx, which is the only option this command
        // adds.
        CommandOptions options(loanOptions() + QList{valuedOption("xlsx", "FILE")});
        options.read(arguments);
        const auto file = options.value(QStringLiteral("xlsx"));
        if (!file)
            throw UsageError{QStringLiteral("--xlsx FILE names the workbook to write")};
        path = *file;
        inputs = readLoanOptions(options, clock);
    } catch (const UsageError& error) {
        err << "kestrel export: " << error.message << "\n" << kestrelUsage();
        return kRefused;
    }
    MemoryTable schedule;
    if (!computeCommandSchedule(inputs, schedule, settings, err))
        return kRefused;
    // The schedule is computed in full before any file is touched, so a refused input never
    // reaches the workbook path.
    const WorkbookOutcome written = writeScheduleWorkbook(schedule, path);
    if (!written.written()) {
        err << workbookNotWritten(written) << "\n";
        return kFailed;
    }
    return 0;
}
