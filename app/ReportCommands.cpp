/*
 * The checks behind "Show Report" and "Design Report", shared by the window and the report
 * command: they refuse with an advisory message or hand the work to a ReportActions.
 */
#include "ReportCommands.h"

#include "AdvisoryMessages.h"

#include <QFileInfo>

std::optional<InputRefusal> showReport(const LoanInputs& inputs, Dataset& schedule,
                                       const QString& templatePath, ReportActions& reports,
                                       const FormatSettings& settings) {
    // The checks run in order: an empty schedule, then a missing template file, and only then is
    // the template loaded.
    if (schedule.isEmpty())
        return InputRefusal{std::nullopt, advisory::noRecords};
    if (!QFileInfo(templatePath).isFile())
        return InputRefusal{std::nullopt, advisory::noReportFile};
    // An answer of false ends the run with no refusal, so the caller shows no message.
    if (!reports.loadTemplate(templatePath))
        return std::nullopt;
    const auto header = ReportHeader::read(inputs, schedule, settings);
    if (const auto* refusal = std::get_if<InputRefusal>(&header))
        return *refusal;
    reports.preview(std::get<ReportHeader>(header));
    return std::nullopt;
}

// Designing needs only the template file, not a schedule.
std::optional<InputRefusal> designReport(const QString& templatePath, ReportActions& reports) {
    if (!QFileInfo(templatePath).isFile())
        return InputRefusal{std::nullopt, advisory::noReportFile};
    reports.design(templatePath);
    return std::nullopt;
}
