#include "WindowReportActions.h"

#include "PagewrightErrors.h"
#include "Prompter.h"
#include "TppDesigner.h"
#include "TppDesignerWindow.h"
#include "TppReport.h"
#include "TppReportTemplate.h"

#include <QFileInfo>

namespace {

bool sameFile(const QString& one, const QString& other) {
    return !one.isEmpty() && QFileInfo(one).canonicalFilePath() == QFileInfo(other).canonicalFilePath();
}

} // namespace

WindowReportActions::WindowReportActions(Prompter& prompter, const FormatSettings& settings,
                                         const Clock& clock)
    : prompter_(prompter), settings_(settings), clock_(clock) {}

WindowReportActions::~WindowReportActions() = default;

AmortizationReport& WindowReportActions::report() {
    if (!report_) {
        if (!schedule_)
            throw EPagewrightError(QStringLiteral("The report has no schedule to read."));
        report_ = std::make_unique<AmortizationReport>(*schedule_, settings_, clock_);
        // What the template warns about while it loads (an event handler
        // without its object) is shown in a message box.
        report_->report().SetWarningPrompter(&prompter_);
        // The window shows that a template is being read or written; the command line does not.
        ReportTemplate(report_->report()).SetBusyCursor(&waitCursor_);
    }
    return *report_;
}

bool WindowReportActions::loadTemplate(const QString& path) {
    if (TppDesignerWindow* window = designer_ ? designer_->Form() : nullptr; window && window->isVisible()) {
        if (!window->askSaveChanges())
            return false;
        TppReport& designed = report().report();
        if (!designed.Modified() && sameFile(ReportTemplate(designed).FileName(), path))
            return true;
    }
    report().loadTemplate(path);
    return true;
}

void WindowReportActions::preview(const ReportHeader& header) {
    report().printWithHeader(header);
}

void WindowReportActions::design(const QString& path) {
    if (!designer_) {
        designer_ = std::make_unique<TppDesigner>();
        designer_->SetName(QStringLiteral("Designer1"));
        designer_->SetReport(&report().report());
        designer_->SetSettingsFolder(designerSettingsFolder_);
        designer_->SetDialogs(designerDialogs_);
    }
    // An open designer may hold edits not yet saved: it comes to the front
    // as it is rather than being loaded over.
    if (!designer_->Form())
        report().loadTemplate(path);
    designer_->Show();
}
