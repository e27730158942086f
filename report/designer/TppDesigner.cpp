/*
 * The designer component: its published properties as given to the class registry, the window it
 * creates to edit its linked report, and the settings that window reads and writes. Most setters
 * store the value and, when a window exists, pass it on, either directly or through updateWindow.
 * The getters for visibility, bounds and window state read the window when there is one.
 * CreateDesignerWindow needs a report and no window yet; it applies the component's values, then
 * the stored settings, and connects the close and destroy callbacks. Notify deletes the window
 * when the report is removed.
 */
#include "TppDesigner.h"

#include "ClassBuilder.h"
#include "DesignerController.h"
#include "DesignerDialogs.h"
#include "EnumerationNames.h"
#include "PagewrightErrors.h"
#include "PropertyPanel.h"
#include "TppComponent.h"
#include "TppCustomReport.h"
#include "TppDesignerWindow.h"
#include "TppNotifyOperation.h"
#include "WindowStates.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

const QStringList& showComponentNames() {
    // The order fixes each name's bit in the ShowComponents set. HiddenClasses turns a name into a
    // class name by putting "Tpp" in place of its first two letters, so "scDBText" becomes
    // "TppDBText".
    static const QStringList names = {
        QStringLiteral("scBarCode"),        QStringLiteral("scDBText"),   QStringLiteral("scLabel"),
        QStringLiteral("scMemo"),           QStringLiteral("scRichText"), QStringLiteral("scCalc"),
        QStringLiteral("scImage"),          QStringLiteral("scShape"),    QStringLiteral("scLine"),
        QStringLiteral("scTeeChart"),       QStringLiteral("scDBMemo"),   QStringLiteral("scDBRichText"),
        QStringLiteral("scDBCalc"),         QStringLiteral("scDBImage"),  QStringLiteral("scDBBarCode"),
        QStringLiteral("scDBTeeChart"),     QStringLiteral("scRegion"),   QStringLiteral("scSubReport"),
        QStringLiteral("scSystemVariable"), QStringLiteral("scVariable")};
    return names;
}

namespace {

// ShowComponents as a set: bit i stands for showComponentNames()[i].
unsigned shownSet(const TppDesigner& designer) {
    // ShowComponents of "scLabel" and "scMemo" gives bits 2 and 3, which is 12.
    unsigned set = 0;
    const QStringList& names = showComponentNames();
    for (int index = 0; index < names.size(); ++index)
        if (designer.ShowComponents().contains(names.at(index)))
            set |= 1u << index;
    return set;
}

void setShownSet(TppDesigner& designer, unsigned set) {
    QStringList shown;
    const QStringList& names = showComponentNames();
    for (int index = 0; index < names.size(); ++index)
        if (set & (1u << index))
            shown << names.at(index);
    designer.SetShowComponents(shown);
}

} // namespace

const ClassInfo& TppDesigner::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppDesigner>("TppDesigner", &TppCommunicator::staticClassInfo(), [](auto& c) {
            using D = TppDesigner;
            c.property("AllowDataSettingsChange", &D::AllowDataSettingsChange, &D::SetAllowDataSettingsChange)
                .withDefault(false);
            c.property("AllowSaveToFile", &D::AllowSaveToFile, &D::SetAllowSaveToFile).withDefault(true);
            c.property("Caption", &D::Caption, &D::SetCaption).startsAs(QStringLiteral("Pagewright"));
            c.object("DataSettings", [](D& d) -> Persistent* { return &d.dataSettings_; });
            c.property("EnableHelp", &D::EnableHelp, &D::SetEnableHelp).withDefault(true);
            c.property("HelpFile", &D::HelpFile, &D::SetHelpFile);
            c.object("Icon", [](D& d) -> Persistent* { return &d.icon_; });
            c.property("IniStorageName", &D::IniStorageName, &D::SetIniStorageName)
                .startsAs(QStringLiteral("($WINSYS)\\Pwright.ini"));
            c.property("IniStorageType", &D::IniStorageType, &D::SetIniStorageType)
                .startsAs(QStringLiteral("IniFile"));
            c.reference("MergeMenu", &D::MergeMenu, &D::SetMergeMenu);
            c.property("Position", &D::Position, &D::SetPosition)
                .names({"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
                        "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"})
                .withDefault(poScreenCenter);
            c.property("RAPInterface", &D::RAPInterface, &D::SetRAPInterface)
                .names({"riDialog", "riNotebookTab"})
                .withDefault(riDialog | riNotebookTab);
            c.property("RAPOptions", &D::RAPOptions, &D::SetRAPOptions)
                .names({"roViewVariables", "roEditVariables", "roViewEvents", "roEditEvents", "roViewGlobals",
                        "roEditGlobals"})
                .withDefault(63u);
            c.reference("Report", &D::Report, &D::SetReport);
            c.property("ShowComponents", &shownSet, &setShownSet)
                .names(showComponentNames())
                .withDefault((1u << showComponentNames().size()) - 1);
            c.property("ShowData", &D::ShowData, &D::SetShowData).withDefault(true);
            c.property("TabsVisible", &D::TabsVisible, &D::SetTabsVisible).withDefault(true);
            c.property("Visible", &D::Visible, &D::SetVisible).withDefault(true);
            c.property("WindowHeight", &D::WindowHeight, &D::SetWindowHeight).withDefault(400);
            c.property("WindowLeft", &D::WindowLeft, &D::SetWindowLeft).withDefault(100);
            c.property("WindowState", &D::WindowState, &D::SetWindowState)
                .names(enumerationNames("TppWindowState"))
                .withDefault(wsNormal);
            c.property("WindowTag", &D::WindowTag, &D::SetWindowTag).withDefault(0);
            c.property("WindowTop", &D::WindowTop, &D::SetWindowTop).withDefault(50);
            c.property("WindowWidth", &D::WindowWidth, &D::SetWindowWidth).withDefault(600);
            // Each event becomes an Event-kind property, which propertyRows leaves out of the
            // panel.
            for (const QString& event : EventNames())
                c.property(
                     event.toLatin1().constData(), [event](const D& d) { return d.EventMethod(event); },
                     [event](D& d, const QString& method) { d.SetEventMethod(event, method); })
                    .as(PropertyKind::Event);
        });
    return info;
}

const ClassInfo& TppDesigner::DataSettings::staticClassInfo() {
    static const ClassInfo info =
        describeClass<DataSettings>("TppDataSettings", &Persistent::staticClassInfo(), [](auto&) {});
    return info;
}

void TppDesigner::SetEventMethod(const QString& event, const QString& method) {
    // An empty method name removes the entry, so the map never holds an empty one.
    if (method.isEmpty())
        eventMethods_.remove(event);
    else
        eventMethods_.insert(event, method);
}

TppDesigner::TppDesigner(OwnedComponent* owner)
    : TppCommunicator(owner), showComponents_(showComponentNames()) {}

TppDesigner::~TppDesigner() {
    markDestroying();
    // Disconnected first, so deleting the window here does not call OnDestroy on a component that
    // is being destroyed. Deleting a null pointer does nothing, so a window that was never made is
    // skipped.
    QObject::disconnect(windowDestroyed_);
    delete window_.data();
    delete closing_.data();
    // Unlinks the report through the same path as any other change of report.
    SetReport(nullptr);
}

void TppDesigner::SetReport(TppCustomReport* report) {
    // Setting the same report again neither unlinks it nor links it twice.
    if (report_ == report)
        return;
    if (report_)
        UnlinkFrom(report_);
    report_ = report;
    if (report_)
        LinkTo(report_);
}

void TppDesigner::SetCaption(const QString& caption) {
    caption_ = caption;
    updateWindow();
}

void TppDesigner::SetIcon(const TppIcon& icon) {
    icon_.Assign(icon);
    updateWindow();
}

void TppDesigner::SetAllowSaveToFile(bool allow) {
    allowSaveToFile_ = allow;
    updateWindow();
}

void TppDesigner::SetEnableHelp(bool enable) {
    enableHelp_ = enable;
    updateWindow();
}

void TppDesigner::SetHelpFile(const QString& file) {
    helpFile_ = file;
    updateWindow();
}

void TppDesigner::SetShowData(bool show) {
    showData_ = show;
    if (window_)
        window_->setDataTreeVisible(show);
}

void TppDesigner::SetTabsVisible(bool visible) {
    tabsVisible_ = visible;
    updateWindow();
}

bool TppDesigner::Visible() const {
    // An open window wins, so this reports what the user did to it, not the last value set.
    return window_ ? window_->isVisible() : visible_;
}

void TppDesigner::SetVisible(bool visible) {
    visible_ = visible;
    if (window_)
        window_->setVisible(visible);
}

QRect TppDesigner::bounds() const {
    return window_ ? window_->geometry() : bounds_;
}

void TppDesigner::setBounds(const QRect& bounds) {
    bounds_ = bounds;
    if (window_)
        window_->setGeometry(bounds);
}

void TppDesigner::SetWindowLeft(int left) {
    // Moves the rectangle and keeps its size: with x at 100, a left of 150 moves it by 50. The
    // three setters below also start from bounds(), so they change one edge or size of the current
    // geometry.
    setBounds(bounds().translated(left - bounds().x(), 0));
}

void TppDesigner::SetWindowTop(int top) {
    setBounds(bounds().translated(0, top - bounds().y()));
}

void TppDesigner::SetWindowWidth(int width) {
    QRect changed = bounds();
    changed.setWidth(width);
    setBounds(changed);
}

void TppDesigner::SetWindowHeight(int height) {
    QRect changed = bounds();
    changed.setHeight(height);
    setBounds(changed);
}

TppWindowState TppDesigner::WindowState() const {
    return window_ ? windowStateOf(window_->windowState()) : windowState_;
}

void TppDesigner::SetWindowState(TppWindowState state) {
    windowState_ = state;
    if (window_)
        window_->setWindowState(withWindowState(window_->windowState(), state));
}

void TppDesigner::SetWindowTag(int tag) {
    windowTag_ = tag;
    updateWindow();
}

// Does nothing without a window. CreateDesignerWindow calls it once the window exists, so values
// set earlier are applied then.
void TppDesigner::updateWindow() const {
    if (!window_)
        return;
    window_->setCaption(caption_);
    applyWindowIcon(*window_, icon_.Image());
    window_->setAllowSaveToFile(allowSaveToFile_);
    window_->setTabsVisible(tabsVisible_);
    window_->helpFile = helpFile_;
    window_->enableHelp = enableHelp_;
    window_->setProperty("tag", windowTag_);
}

void TppDesigner::Notify(TppCommunicator* sender, int operation) {
    // The window is deleted before report_ is cleared. Afterwards report_ is null, so the branch
    // below does not run for the removed report.
    if (operation == ppopRemove && sender == report_) {
        // The window edits the report; it cannot outlive it, not even
        // while a close waits to free it.
        delete window_.data();
        delete closing_.data();
        report_ = nullptr;
    }
    // A template replaces the layout in place (the application's "Show
    // Report" loads the file again): nothing of the old layout may stay
    // selected or undoable.
    if (sender == report_ && window_) {
        if (operation == ppopReplacingLayout)
            window_->controller().layoutReplaced();
        else if (operation == ppopLayoutRebuilt)
            window_->refresh();
    }
    // The base class is told last, after the window has reacted.
    TppCommunicator::Notify(sender, operation);
}

void TppDesigner::SetShowComponents(const QStringList& elements) {
    showComponents_ = elements;
    if (window_)
        window_->setHiddenClasses(HiddenClasses());
}

// The names in ShowComponents are matched without regard to case.
QStringList TppDesigner::HiddenClasses() const {
    QStringList hidden;
    for (const QString& element : showComponentNames())
        if (!showComponents_.contains(element, Qt::CaseInsensitive))
            hidden << QStringLiteral("Tpp") + element.mid(2);
    return hidden;
}

void TppDesigner::SetRAPInterface(unsigned options) {
    // Bits other than the two interface bits are dropped. Each call resets the options: none gives
    // 0, the dialog alone gives viewing and editing of variables, and any interface with the
    // notebook tab gives all 63. Options set before the interface are lost.
    rapInterface_ = options & (riDialog | riNotebookTab);
    if (rapInterface_ == 0)
        rapOptions_ = 0;
    else if (rapInterface_ == riDialog)
        rapOptions_ = roViewVariables | roEditVariables;
    else
        rapOptions_ = 63;
}

void TppDesigner::SetRAPOptions(unsigned options) {
    // With no interface the options stay 0.
    if (rapInterface_ == 0)
        return;
    options &= 63;
    if (rapInterface_ == riDialog) {
        // The dialog keeps only the variable options, and viewing variables is always on.
        rapOptions_ = (options & (roViewVariables | roEditVariables)) | roViewVariables;
        return;
    }
    options |= roViewVariables;
    // Editing a kind implies viewing it, so roEditEvents alone stores roViewVariables,
    // roViewEvents and roEditEvents.
    if (options & roEditEvents)
        options |= roViewEvents;
    if (options & roEditGlobals)
        options |= roViewGlobals;
    rapOptions_ = options;
}

std::unique_ptr<DesignerSettingsStore> TppDesigner::CreateSettingsStore() const {
    // A folder set on the component wins over the platform's configuration folder. An unknown
    // storage type gives no store, and then no settings are read or written.
    QString folder = settingsFolder_;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return createSettingsStore(iniStorageType_, iniStorageName_, folder);
}

TppDesignerWindow* TppDesigner::CreateDesignerWindow() {
    if (window_)
        throw EDesignError(
            QStringLiteral("TppDesigner.CreateDesignerWindow: DesignerWindow already exists."));
    if (!report_)
        throw EDesignError(QStringLiteral("The designer has no report to edit."));
    QtDesignerDialogs* standard = nullptr;
    // The standard dialogs are made only once, on first need, and kept across windows.
    if (!dialogs_ && !ownDialogs_)
        ownDialogs_ = std::make_unique<QtDesignerDialogs>(nullptr);
    if (!dialogs_)
        standard = static_cast<QtDesignerDialogs*>(ownDialogs_.get());
    auto* window = new TppDesignerWindow(*report_, dialogs_ ? *dialogs_ : *ownDialogs_, Events());
    // Only the component's own dialogs are given the new window as parent; supplied dialogs are
    // left as they are.
    if (standard)
        standard->setParentWidget(window);
    // window_ is set first, since updateWindow does nothing without it.
    window_ = window;
    updateWindow();
    window->setHiddenClasses(HiddenClasses());
    window->setDataTreeVisible(showData_);
    window->setGeometry(bounds_);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect screenArea = screen ? screen->availableGeometry() : QRect();
    // Every centring choice from poScreenCenter on centres the component's bounds on the screen's
    // free area.
    if (screen && position_ >= poScreenCenter) {
        // The window has no owner form of its own: every centred placement
        // centres it on the screen.
        QRect frame = window->geometry();
        frame.moveCenter(screenArea.center());
        window->setGeometry(frame);
    }
    window->setWindowState(withWindowState(window->windowState(), windowState_));
    // A connection left from an earlier window is dropped, so OnDestroy follows only this window.
    QObject::disconnect(windowDestroyed_);
    windowDestroyed_ = QObject::connect(window, &QObject::destroyed, [this] {
        if (OnDestroy)
            OnDestroy();
    });
    window->onClosed = [this] { windowClosed(); };
    window->settingsStore = [this] { return CreateSettingsStore(); };
    // The user's last choice, once there is one, wins over the component's.
    DesignerSettings defaults;
    defaults.showData = showData_;
    if (screen)
        defaults.bounds = defaultDesignerBounds(screenArea);
    // Without a store, or when reading fails, the window gets exactly these defaults.
    DesignerSettings settings = defaults;
    if (auto store = CreateSettingsStore()) {
        try {
            settings = DesignerSettings::read(*store, defaults);
        } catch (const std::exception&) {
            // Settings that cannot be read leave the defaults.
        }
    }
    // Saved on a larger screen, or at a smaller scale factor: brought onto this one.
    if (screen && settings.bounds)
        settings.bounds = fitOnScreen(*settings.bounds, screenArea);
    window->applySettings(settings);
    // OnCreate runs only after the settings are applied, so it sees the window as it opens.
    if (OnCreate)
        OnCreate();
    return window;
}

TppDesignerWindow* TppDesigner::Form() const {
    return window_;
}

void TppDesigner::Show() {
    // May throw, when there is no report.
    if (!window_)
        CreateDesignerWindow();
    // OnShow comes from the window's show event.
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void TppDesigner::windowClosed() {
    TppDesignerWindow* window = window_;
    if (!window)
        return;
    // Settings are read from the window before OnClose runs and before the window can be freed.
    const DesignerSettings settings = window->currentSettings();
    if (auto store = CreateSettingsStore()) {
        try {
            settings.write(*store);
        } catch (const std::exception&) {
            // A settings file that cannot be written costs the settings, not the close.
        }
    }
    if (OnClose)
        OnClose();
    // window_ is cleared so that Show makes a new window. closing_ still points to this one until
    // deleteLater frees it, so the destructor or Notify can delete it first if the report goes
    // away.
    if (settings.freeOnClose) {
        window_ = nullptr;
        closing_ = window;
        window->deleteLater();
    }
}
