#include "PagewrightWindows.h"

#include "DesignerDialogs.h"
#include "PagewrightReport.h"
#include "QtPrinterCatalog.h"
#include "TppDesigner.h"
#include "TppPrinterList.h"
#include "TppReport.h"
#include "WindowLayers.h"

#include <QApplication>
#include <QScopeGuard>

namespace {

// Registered once for the program: the registries are process-wide and
// keep the prompter, so it lives as long as the program.
void registerWindowsOnce() {
    static QtDesignerDialogs messageBoxes(nullptr);
    static DesignerWarnings prompter(messageBoxes);
    static const bool registered = [] {
        registerWindowLayers({&prompter, nullptr, [] { return QApplication::activeWindow(); }});
        TppPrinterList::instance().setCatalog(std::make_shared<QtPrinterCatalog>());
        return true;
    }();
    (void)registered;
}

} // namespace

PagewrightWindows::PagewrightWindows(PagewrightReport& report) : report_(report) {
    registerWindowsOnce();
}

PagewrightWindows::~PagewrightWindows() = default;

void PagewrightWindows::preview() {
    // The template's own output (a printer, a file) is what it saves and
    // prints to otherwise; it is only set aside while the preview is open.
    TppReport& report = report_.report();
    const QString deviceType = report.DeviceType();
    report.SetDeviceType(QStringLiteral("Screen"));
    const auto restore = qScopeGuard([&] { report.SetDeviceType(deviceType); });
    report.Print();
}

TppDesigner& PagewrightWindows::designer() {
    if (!designer_) {
        designer_ = std::make_unique<TppDesigner>();
        designer_->SetName(QStringLiteral("Designer1"));
        designer_->SetReport(&report_.report());
    }
    return *designer_;
}

void PagewrightWindows::design() {
    designer().Show();
}
