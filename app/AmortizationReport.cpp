/*
 * Builds the report's components on one form: a data source over the schedule table, a database
 * pipeline that reads it, and the report, whose built-in layout is made from that pipeline.
 * loadTemplate swaps in a template file's layout and then regroups its date groups by year.
 * setHeader writes the loan's figures into six header labels that it finds by name.
 * printWithHeader records those labels' captions and the report's modified mark, fills the labels,
 * prints, and restores the recorded state when it leaves, even if Print throws.
 */
#include "AmortizationReport.h"

#include "AmortizationLayout.h"
#include "DataSource.h"
#include "HeadlessLayers.h"
#include "MemoryTable.h"
#include "TppCustomText.h"
#include "TppDBPipeline.h"
#include "TppReport.h"
#include "TppReportTemplate.h"

AmortizationReport::AmortizationReport(MemoryTable& schedule, const FormatSettings& settings,
                                       const Clock& clock) {
    // This runs before any component is created on the form.
    registerHeadlessLayers();
    form_.SetName(QStringLiteral("frmMain"));
    // Each component is created with form_ as its owner argument; the source takes the schedule's
    // address, and runReportCommand declares the table before this object so that it outlives it.
    auto* source = new DataSource(&form_, &schedule);
    source->SetName(QStringLiteral("DataSource1"));
    auto* pipeline = new TppDBPipeline(&form_);
    pipeline->SetName(QStringLiteral("ppDBPipeline1"));
    pipeline->SetUserName(QStringLiteral("DBPipeline1"));
    pipeline->SetDataSource(source);
    report_ = new TppReport(&form_);
    report_->SetName(QStringLiteral("Report1"));
    report_->SetLocaleSettings(settings);
    // The report gets the clock's address, so the Clock passed in must last as long as this
    // object.
    report_->SetClock(&clock);
    // The built-in layout is tied to this pipeline, the same one a loaded template finds by name.
    buildAmortizationLayout(*report_, *pipeline);
}

AmortizationReport::~AmortizationReport() = default;

void AmortizationReport::loadTemplate(const QString& path) {
    TppReportTemplate& reportTemplate = ReportTemplate(*report_);
    reportTemplate.SetFileName(path);
    reportTemplate.LoadFromFile();
    // This runs only after LoadFromFile returns, so it works on the loaded layout; when loading
    // throws it is skipped.
    breakDateGroupsByYear(*report_);
}

namespace {

// The order pairs with the values array in setHeader by index: the first label gets the loan
// amount and the last gets the total payment.
const char* const kHeaderLabels[] = {"pplblAutoLoanAmt", "pplblLoanTerm",    "pplblInterestRate",
                                     "pplblMonthPay",    "pplblTotInterest", "pplblTotPay"};

} // namespace

void AmortizationReport::setHeader(const ReportHeader& header) {
    const QString* values[] = {&header.loanAmount, &header.loanTerm,      &header.interestRate,
                               &header.monthPay,   &header.totalInterest, &header.totalPay};
    // A name that finds no component, or a component that is not a TppCustomText, is skipped
    // without an error.
    for (size_t i = 0; i < std::size(kHeaderLabels); ++i)
        if (auto* label = dynamic_cast<TppCustomText*>(form_.FindComponent(QLatin1String(kHeaderLabels[i]))))
            label->SetCaption(*values[i]);
}

void AmortizationReport::printWithHeader(const ReportHeader& header) {
    // Found again by name afterwards: nothing may rely on a label outliving the run.
    struct Restore {
        OwnedComponent& form;
        TppReport& report;
        bool modified;
        QList<std::pair<QLatin1String, QString>> captions;
        ~Restore() {
            for (const auto& [name, caption] : captions)
                if (auto* label = dynamic_cast<TppCustomText*>(form.FindComponent(name)))
                    label->SetCaption(caption);
            report.SetModified(modified);
        }
    } restore{form_, *report_, report_->Modified(), {}};
    // Only labels that exist are recorded, and the destructor looks each of them up again by name
    // instead of keeping pointers.
    for (const char* name : kHeaderLabels)
        if (auto* label = dynamic_cast<TppCustomText*>(form_.FindComponent(QLatin1String(name))))
            restore.captions.append({QLatin1String(name), label->Caption()});
    setHeader(header);
    report_->Print();
}
