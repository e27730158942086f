/*
 * Keeps the settings that say where a report's layout is stored, as a file or in a database, and
 * registers them as persistent properties with their defaults. Description is one name whose
 * meaning follows SaveTo, and Assign copies every setting from another template. A process-wide
 * factory picks the template class that CreateReportTemplate builds for a report; the base class
 * is the fallback.
 */
#include "TppCustomTemplate.h"

#include "ClassBuilder.h"
#include "EnumerationNames.h"
#include "TppCustomReport.h"

#include <atomic>

namespace {
// Atomic, so a factory can be registered while another thread creates templates. It stays null
// until SetReportTemplateFactory is called.
std::atomic<ReportTemplateFactory> reportTemplateFactory{nullptr};
} // namespace

const ClassInfo& TppCustomTemplate::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppCustomTemplate>("TppCustomTemplate", &Persistent::staticClassInfo(), [](auto& c) {
            using T = TppCustomTemplate;
            c.object("DatabaseSettings", [](T& t) -> Persistent* { return &t.databaseSettings_; });
            c.property("FileName", &T::FileName, &T::SetFileName);
            c.property("Format", &T::Format, &T::SetFormat)
                .names(enumerationNames("TppFormatType"))
                .withDefault(ftBinary);
            c.property("Offset", &T::Offset, &T::SetOffset).withDefault(0);
            c.property("SaveTo", &T::SaveTo, &T::SetSaveTo)
                .names(enumerationNames("TppSaveToType"))
                .withDefault(stFile);
            c.property("ShowBusyCursor", &T::ShowBusyCursor, &T::SetShowBusyCursor).withDefault(true);
        });
    return info;
}

QString TppCustomTemplate::Description() const {
    // With stFile the description is the file name; otherwise it is the database settings' name.
    // SetDescription writes to the same place, so reading it back returns what was set.
    return saveTo_ == stFile ? fileName_ : databaseSettings_.Name();
}

void TppCustomTemplate::SetDescription(const QString& description) {
    if (saveTo_ == stFile)
        SetFileName(description);
    else
        databaseSettings_.SetName(description);
}

void TppCustomTemplate::Assign(const TppCustomTemplate& other) {
    databaseSettings_.Assign(other.databaseSettings_);
    // Goes through SetFileName rather than the field, so that setter's own handling also runs on a
    // copy.
    SetFileName(other.fileName_);
    offset_ = other.offset_;
    format_ = other.format_;
    saveTo_ = other.saveTo_;
    showBusyCursor_ = other.showBusyCursor_;
}

void SetReportTemplateFactory(ReportTemplateFactory factory) {
    reportTemplateFactory = factory;
}

std::unique_ptr<TppCustomTemplate> CreateReportTemplate(TppCustomReport& report) {
    // A registered factory decides the class. Registering null brings back the base template.
    if (const ReportTemplateFactory factory = reportTemplateFactory)
        return factory(report);
    return std::make_unique<TppCustomTemplate>(&report);
}
