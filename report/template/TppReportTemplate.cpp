/*
 * Loads and resets a report's layout through its template. BeginLoad moves the layout into a
 * backup and marks both reports as loading. ComponentsRead takes the one report that was read.
 * EndLoad gives the report either that layout or the backup's and frees both. New swaps in the
 * layout of an empty report of the same class.
 */
#include "TppReportTemplate.h"

#include "ClassBuilder.h"
#include "PagewrightErrors.h"
#include "TppCustomReport.h"
#include "TppNotifyOperation.h"

const ClassInfo& TppReportTemplate::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppReportTemplate>("TppReportTemplate", &TppTemplate::staticClassInfo(), [](auto&) {});
    return info;
}

TppReportTemplate::TppReportTemplate(TppCustomReport& report) : TppTemplate(&report), report_(report) {}

TppReportTemplate::~TppReportTemplate() = default;

std::unique_ptr<TppCustomReport> TppReportTemplate::emptyReport() const {
    // A class that does not describe itself answers its base's description;
    // the base holds every setting a layout has.
    std::unique_ptr<Persistent> created(
        report_.classInfo().isCreatable() ? report_.classInfo().create(nullptr) : nullptr);
    // A class whose info is not creatable, or whose created object is not a TppCustomReport,
    // yields a plain TppCustomReport; an object of the wrong type is freed with `created`.
    if (dynamic_cast<TppCustomReport*>(created.get()))
        return std::unique_ptr<TppCustomReport>(dynamic_cast<TppCustomReport*>(created.release()));
    return std::make_unique<TppCustomReport>();
}

void TppReportTemplate::refuseWhilePrinting(const char* what) const {
    if (report_.Printing())
        throw ETemplateLoadError(
            QStringLiteral("Cannot %1 while the report is printing.").arg(QLatin1String(what)));
}

void TppReportTemplate::BeginLoad() {
    // The check comes first, so a report that is printing is left untouched.
    refuseWhilePrinting("load a template");
    report_.BroadcastNotification(&report_, ppopReplacingLayout);
    // Remembered so that EndLoad can restore the flag after a failed load.
    wasModified_ = report_.Modified();
    backup_ = emptyReport();
    backup_->setState(OwnedComponent::Loading, true);
    backup_->TakeOverLayout(report_);
    report_.setState(OwnedComponent::Loading, true);
}

void TppReportTemplate::CheckStreamObjects(const std::vector<StreamObject>& objects) {
    RequireOneObject(objects, TppCustomReport::staticClassInfo(), QStringLiteral("report"));
}

void TppReportTemplate::StoredObjectCreated(OwnedComponent& object) {
    if (auto* read = dynamic_cast<TppCustomReport*>(&object))
        read->SetWarningPrompter(report_.WarningPrompter());
}

void TppReportTemplate::ComponentsRead(const ReadResult& result) {
    // value(0) gives null for an empty list, so an empty result and a first object that is not a
    // report both fail here; the components are freed before the throw.
    read_ = dynamic_cast<TppCustomReport*>(result.components.value(0));
    if (!read_) {
        qDeleteAll(result.components);
        throw ETemplateLoadError(QStringLiteral("The template holds no report."));
    }
    read_->setState(OwnedComponent::Loading, true);
}

void TppReportTemplate::EndLoad(bool succeeded) {
    // On failure the backup's layout goes back; read_ may be null then, and deleting null does
    // nothing.
    report_.TakeOverLayout(succeeded ? *read_ : *backup_);
    delete std::exchange(read_, nullptr);
    backup_.reset();
    report_.setState(OwnedComponent::Loading, false);
    // After a successful load the report is not modified; after a failed one it keeps the flag it
    // had in BeginLoad.
    report_.SetModified(!succeeded && wasModified_);
    report_.Reset();
    report_.BroadcastNotification(&report_, ppopLayoutRebuilt);
}

void TppReportTemplate::New() {
    refuseWhilePrinting("start a new report");
    FireOnNew();
    report_.BroadcastNotification(&report_, ppopReplacingLayout);
    // The template's own settings are set aside and assigned back after the layout swap, so only
    // the description is reset.
    TppCustomTemplate settings;
    settings.Assign(*this);
    const std::unique_ptr<TppCustomReport> empty = emptyReport();
    report_.TakeOverLayout(*empty);
    Assign(settings);
    SetDescription(QString());
    report_.SetModified(false);
    report_.Reset();
    report_.BroadcastNotification(&report_, ppopLayoutRebuilt);
}

void TppReportTemplate::Saved() {
    report_.SetModified(false);
}

void TppReportTemplate::Warn(const QString& text) const {
    report_.Warn(text);
}

TppReportTemplate& ReportTemplate(TppCustomReport& report) {
    auto* reportTemplate = dynamic_cast<TppReportTemplate*>(&report.Template());
    // Throws when the report's template is not a TppReportTemplate.
    if (!reportTemplate)
        throw EPagewrightError(
            QStringLiteral("Report templates cannot be loaded or saved: the template classes "
                           "are not registered."));
    return *reportTemplate;
}
