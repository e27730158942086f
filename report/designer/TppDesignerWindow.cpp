/*
 * Implements the report designer's main window. It builds a design page (component palette, report
 * tabs, a workspace in a scroll area, and the property panel) and a preview page, plus the menus
 * and a toolbar. Every edit goes to the DesignerController, which owns the undo stack, the
 * selection and the grid. Open, save and new go through the report's template, to a file or a
 * database, and each first calls askSaveChanges. User hooks from TppDesignerEvents and menu
 * commands run inside guarded, so a std::exception becomes a message box. After each command,
 * updateActions brings the menu checks, the enabled states and the title back in line with the
 * report and the controller.
 */
#include "TppDesignerWindow.h"

#include "BandToggleCommand.h"
#include "ClassRegistry.h"
#include "DesignWorkspace.h"
#include "DesignerController.h"
#include "DesignerDialogs.h"
#include "LanguageStringNumbers.h"
#include "NewReportCommands.h"
#include "PageSetupDialog.h"
#include "PagewrightErrors.h"
#include "PreviewPanels.h"
#include "PrintToFileSetupDialog.h"
#include "PropertyPanel.h"
#include "RecentTemplates.h"
#include "ReportDataDialog.h"
#include "ReportTabs.h"
#include "SubReportTemplates.h"
#include "TextMeasurer.h"
#include "TppBand.h"
#include "TppCalc.h"
#include "TppComponent.h"
#include "TppCustomPreview.h"
#include "TppCustomReport.h"
#include "TppDataTreeWindow.h"
#include "TppGroupDialog.h"
#include "TppOutlineSettingsDialog.h"
#include "TppReport.h"
#include "TppReportTemplate.h"
#include "TppResourceManager.h"
#include "TppStretchable.h"
#include "TppViewer.h"
#include "TppWizardRegistry.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The name Save As offers for a report that was never saved.
const QString kNewReportName = QStringLiteral("Untitled.rtm");

// The bases the component classes share ("TppCustomText") are registered for
// streams and scripts but are nothing a user places.
bool isComponentClass(const ClassInfo& info) {
    // All four tests must pass. TppComponent itself is dropped by name, so only classes derived
    // from it can reach the palette.
    return info.isCreatable() && info.inheritsFrom(TppComponent::staticClassInfo()) &&
           info.name() != TppComponent::staticClassInfo().name() &&
           !info.name().startsWith(QLatin1String("TppCustom"));
}

// The Arrange menu's commands in their order.
const std::pair<Arrangement, const char*> (&arrangements())[10] {
    // The array's order is the Arrange menu's order. buildMenus puts separators after AlignMiddles
    // and SameHeight, giving groups of five, three and two. updateActions finds each action again
    // by the object name paired with it here. The return type fixes the count at ten.
    static const std::pair<Arrangement, const char*> all[] = {
        {Arrangement::AlignLefts, "actAlignLefts"},     {Arrangement::AlignCentres, "actAlignCentres"},
        {Arrangement::AlignRights, "actAlignRights"},   {Arrangement::AlignTops, "actAlignTops"},
        {Arrangement::AlignMiddles, "actAlignMiddles"}, {Arrangement::AlignBottoms, "actAlignBottoms"},
        {Arrangement::SameWidth, "actSameWidth"},       {Arrangement::SameHeight, "actSameHeight"},
        {Arrangement::SpaceAcross, "actSpaceAcross"},   {Arrangement::SpaceDown, "actSpaceDown"},
    };
    return all;
}

// What F1 shows when the application gives the designer no help file of its own.
QString designerHelpText() {
    // Shown as a plain message by showHelp when help is enabled, no help file is set and no OnHelp
    // handler exists.
    return QStringLiteral(
        "Designing a report\n\n"
        "Choose a component on the palette and click on a band to place it; Select returns to the "
        "arrow. Drag components to move them, drag a handle to resize one, drag a band's divider to "
        "change the band's height. Shift+click adds to the selection; drag on empty space to select "
        "what the rectangle touches.\n\n"
        "Ctrl+arrow keys move the selection by one pixel, Shift+arrow keys change its size. Delete "
        "removes it; Edit > Undelete brings it back. Ctrl+Z and Ctrl+Y undo and redo every edit.\n\n"
        "The property panel on the right shows the selected component; type a new value and press "
        "Enter. The Preview tab shows the report as it prints; File > Save keeps the layout.");
}

} // namespace

// The report's previous warning prompter is kept in hostWarnings_ before this window installs its
// own. That lets the destructor restore it. The controller is built from the same report and event
// table the window uses.
TppDesignerWindow::TppDesignerWindow(TppCustomReport& report, DesignerDialogs& dialogs,
                                     const TppDesignerEvents& events, QWidget* parent)
    : QMainWindow(parent), report_(report), dialogs_(dialogs), events_(events), warnings_(dialogs),
      hostWarnings_(report.WarningPrompter()),
      controller_(std::make_unique<DesignerController>(report, events)) {
    // From here on, the report's warnings are asked through this window's dialogs, until the
    // destructor puts the previous prompter back.
    report_.SetWarningPrompter(&warnings_);
    setWindowTitle(caption_);
    resize(790, 600);
    // Controller errors reach the user as a message box rather than as an exception.
    controller_->onError = [this](const QString& text) { dialogs_.showMessage(text); };
    scriptForm_.follow(*this);

    pages_ = new QTabWidget(this);
    auto* design = new QWidget(pages_);
    auto* designLayout = new QVBoxLayout(design);
    designLayout->setContentsMargins(0, 0, 0, 0);
    palette_ = new QToolBar(QStringLiteral("Components"), design);
    palette_->setObjectName(QStringLiteral("ComponentPalette"));
    designLayout->addWidget(palette_);
    reportTabs_ = new ReportTabs(*controller_, design);
    designLayout->addWidget(reportTabs_);
    auto* splitter = new QSplitter(design);
    scroll_ = new QScrollArea(splitter);
    scroll_->setBackgroundRole(QPalette::Dark);
    // The workspace is made without a parent. QScrollArea::setWidget then takes ownership of it.
    workspace_ = new DesignWorkspace(*controller_);
    scroll_->setWidget(workspace_);
    // Needs both the controller and the workspace, so it must come after the workspace is created.
    scriptObjects_ = std::make_unique<DesignerScriptObjects>(*controller_, *workspace_);
    properties_ = new PropertyPanel(*controller_, splitter);
    splitter->addWidget(scroll_);
    splitter->addWidget(properties_);
    // Only the workspace side stretches when the window grows. Because the children cannot
    // collapse, the property panel can never be dragged to zero width.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setChildrenCollapsible(false);
    // The workspace takes what the window gains; the panel keeps a width its names fit.
    splitter->setSizes({560, 300});
    designLayout->addWidget(splitter);
    pages_->addTab(design, QStringLiteral("Design"));
    // The preview panel lays itself out in this page when first shown.
    previewPage_ = new QWidget(pages_);
    pages_->addTab(previewPage_, QStringLiteral("Preview"));
    setCentralWidget(pages_);

    // The status label takes the spare width (stretch 1). The zoom label is permanent, so
    // temporary status messages do not cover it.
    status_ = new QLabel(this);
    statusBar()->addWidget(status_, 1);
    zoomStatus_ = new QLabel(QStringLiteral("100 %"), this);
    zoomStatus_->setObjectName(QStringLiteral("zoomStatus"));
    statusBar()->addPermanentWidget(zoomStatus_);
    // Keeps the zoom label and the zoom actions in step with the workspace. For example, a percent
    // equal to kMaxZoom disables Zoom In, and one equal to kMinZoom disables Zoom Out.
    connect(workspace_, &DesignWorkspace::zoomChanged, this, [this](int percent) {
        zoomStatus_->setText(QStringLiteral("%1 %").arg(percent));
        action(QStringLiteral("actZoomIn"))->setEnabled(percent < DesignWorkspace::kMaxZoom);
        action(QStringLiteral("actZoomOut"))->setEnabled(percent > DesignWorkspace::kMinZoom);
    });

    // The data tree works on the controller's scope and docks on the right. Its visibility is
    // driven by setDataTreeVisible.
    dataTree_ = new TppDataTreeWindow(controller_->scope(), this);
    addDockWidget(Qt::RightDockWidgetArea, dataTree_);
    // Fields dragged from the data tree and dropped on the workspace are routed through
    // fieldsDropped, which guards the layout step.
    workspace_->onFieldsDropped = [this](QPoint point, const QList<DraggedField>& fields) {
        fieldsDropped(point, fields);
    };

    // The menus come before the palette and before the first updateActions. updateActions looks
    // actions up by name and uses the result without checking for null.
    buildMenus();
    buildPalette();

    connect(controller_.get(), &DesignerController::statusTextChanged, status_, &QLabel::setText);
    connect(controller_.get(), &DesignerController::selectionChanged, this,
            &TppDesignerWindow::selectionChanged);
    // Fires on every undo, redo and new step. The panel refresh is queued, so it runs after the
    // step that triggered it has returned.
    connect(&controller_->undoStack(), &QUndoStack::indexChanged, this, [this] {
        // Undo back to what was last saved or opened leaves nothing to save.
        if (controller_->undoStack().isClean())
            report_.SetModified(false);
        QMetaObject::invokeMethod(properties_, &PropertyPanel::refresh, Qt::QueuedConnection);
        updateActions();
    });
    connect(pages_, &QTabWidget::currentChanged, this, &TppDesignerWindow::pageChanged);
    connect(reportTabs_, &ReportTabs::reportSelected, this, &TppDesignerWindow::reportSelected);
    // The tree's own close button is View > Show Data turned off.
    connect(dataTree_, &TppDataTreeWindow::closed, this, [this] { setDataTreeVisible(false); });
    // This first sync shows the report in the property panel (nothing is selected yet) and sets
    // every menu check from the report's current state.
    selectionChanged();
    updateActions();
}

TppDesignerWindow::~TppDesignerWindow() {
    // The controller clears its undo stack as it goes, which would call back
    // into this half-destroyed window and its report tabs and read a report
    // that may be gone: nothing listens to the controller any more.
    controller_->undoStack().disconnect();
    controller_->disconnect();
    // A report that is going away (it closes its window) warns nobody any more.
    if (!report_.isDestroying() && report_.WarningPrompter() == &warnings_)
        report_.SetWarningPrompter(hostWarnings_);
    // The preview is detached from the report before it is freed, so it no longer refers to the
    // report during teardown.
    if (preview_)
        preview_->SetReport(nullptr);
    preview_.reset();
}

// Runs the action and reports whether it finished. A std::exception is shown as a message and
// yields false. Other exception types are not caught here and propagate to the caller.
bool TppDesignerWindow::guarded(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        dialogs_.showMessage(QString::fromUtf8(error.what()));
        return false;
    }
}

// Creates a menu action addressed later by its object name. A null slot leaves the action
// disabled. Otherwise updateActions runs after the slot even when the slot threw, because guarded
// has already turned the exception into a message.
QAction* TppDesignerWindow::addCommand(QMenu* menu, const QString& objectName, const QString& caption,
                                       const std::function<void()>& slot, const QKeySequence& shortcut) {
    auto* action = menu->addAction(caption);
    action->setObjectName(objectName);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    if (slot)
        connect(action, &QAction::triggered, this, [this, slot] {
            guarded(slot);
            updateActions();
        });
    else
        action->setEnabled(false);
    return action;
}

// Searches the window's children by object name and returns null when none matches. Names used
// unchecked in updateActions must therefore be created in buildMenus.
QAction* TppDesignerWindow::action(const QString& objectName) const {
    return findChild<QAction*>(objectName);
}

void TppDesignerWindow::buildMenus() {
    fileMenu_ = menuBar()->addMenu(QStringLiteral("&File"));
    // New lets the user choose a wizard. The second entry runs the registry's default wizard with
    // no choice.
    addCommand(fileMenu_, QStringLiteral("actNew"), QStringLiteral("&New"), [this] { newReport(true); });
    addCommand(fileMenu_, QStringLiteral("actNewReport"), newReportCaption(), [this] { newReport(false); });
    addCommand(
        fileMenu_, QStringLiteral("actOpen"), QStringLiteral("&Open..."), [this] { openReport(); },
        QKeySequence::Open);
    // Goes through close(), so closeEvent's save prompt and OnCloseQuery decide whether the window
    // really closes.
    addCommand(fileMenu_, QStringLiteral("actClose"), QStringLiteral("&Close"), [this] { close(); });
    fileMenu_->addSeparator();
    addCommand(
        fileMenu_, QStringLiteral("actSave"), QStringLiteral("&Save"), [this] { saveReport(); },
        QKeySequence::Save);
    addCommand(fileMenu_, QStringLiteral("actSaveAs"), QStringLiteral("Save &As..."),
               [this] { saveReportAs(); });
    fileMenu_->addSeparator();
    addCommand(fileMenu_, QStringLiteral("actLoadSubReport"), QStringLiteral("&Load SubReport..."),
               [this] { loadSubReport(*controller_, dialogs_); });
    addCommand(fileMenu_, QStringLiteral("actSaveSubReport"), QStringLiteral("S&ave SubReport..."),
               [this] { saveSubReport(*controller_, dialogs_); });
    addCommand(fileMenu_, QStringLiteral("actLoadFromFile"), QStringLiteral("Loa&d From File..."),
               [this] { openReportFromFile(); });
    addCommand(fileMenu_, QStringLiteral("actSaveToFile"), QStringLiteral("Sa&ve to File..."),
               [this] { saveReportToFile(); });
    fileMenu_->addSeparator();
    addCommand(fileMenu_, QStringLiteral("actPageSetup"), QStringLiteral("Page Set&up..."),
               [this] { PageSetupDialog::edit(*controller_, dialogs_, this); });
    addCommand(fileMenu_, QStringLiteral("actPrintToFileSetup"), QStringLiteral("Print to &File Setup..."),
               [this] { PrintToFileSetupDialog::edit(*controller_, dialogs_, this); });
    // Print only switches to the preview page. showPage then runs the print job into the embedded
    // preview.
    addCommand(
        fileMenu_, QStringLiteral("actPrint"), QStringLiteral("&Print"), [this] { showPreviewPage(); },
        QKeySequence::Print);
    // The named separator is left last in the File menu. rebuildRecentMenu appends the recent
    // entries after it.
    fileMenu_->addSeparator()->setObjectName(QStringLiteral("recentSeparator"));

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    // Undo and redo call the stack directly. updateActions later adds the step's name to their
    // menu text and tooltip.
    QUndoStack& stack = controller_->undoStack();
    addCommand(
        edit, QStringLiteral("actUndo"), QStringLiteral("&Undo"), [&stack] { stack.undo(); },
        QKeySequence::Undo);
    addCommand(
        edit, QStringLiteral("actRedo"), QStringLiteral("&Redo"), [&stack] { stack.redo(); },
        QKeySequence::Redo);
    // The icon text stays one word, so toolbar buttons keep their width while the menu text
    // changes.
    action(QStringLiteral("actUndo"))->setIconText(QStringLiteral("Undo"));
    action(QStringLiteral("actRedo"))->setIconText(QStringLiteral("Redo"));
    addCommand(edit, QStringLiteral("actUndelete"), QStringLiteral("&Undelete"),
               [this] { controller_->undelete(); });
    edit->addSeparator();
    addCommand(
        edit, QStringLiteral("actCut"), QStringLiteral("Cu&t"), [this] { clipboardCopy(true); },
        QKeySequence::Cut);
    addCommand(
        edit, QStringLiteral("actCopy"), QStringLiteral("&Copy"), [this] { clipboardCopy(false); },
        QKeySequence::Copy);
    addCommand(
        edit, QStringLiteral("actPaste"), QStringLiteral("&Paste"), [this] { clipboardPaste(); },
        QKeySequence::Paste);
    addCommand(edit, QStringLiteral("actDelete"), QStringLiteral("&Delete"),
               [this] { controller_->deleteSelection(); });
    addCommand(
        edit, QStringLiteral("actSelectAll"), QStringLiteral("Se&lect All"),
        [this] { controller_->selectAll(); }, QKeySequence::SelectAll);
    edit->addSeparator();
    addCommand(edit, QStringLiteral("actBringToFront"), QStringLiteral("Bring to &Front"),
               [this] { controller_->bringToFront(); });
    addCommand(edit, QStringLiteral("actSendToBack"), QStringLiteral("Send to &Back"),
               [this] { controller_->sendToBack(); });

    QMenu* arrange = menuBar()->addMenu(QStringLiteral("&Arrange"));
    // The arrangement is copied into the lambda, because before C++20 a structured binding cannot
    // be captured directly.
    for (const auto& [arrangement, objectName] : arrangements()) {
        addCommand(arrange, QString::fromLatin1(objectName), arrangementName(arrangement),
                   [this, arrangement = arrangement] { controller_->arrange(arrangement); });
        if (arrangement == Arrangement::AlignMiddles || arrangement == Arrangement::SameHeight)
            arrange->addSeparator();
    }

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    QMenu* toolbars = view->addMenu(QStringLiteral("&Toolbars"));
    toolbars->addAction(palette_->toggleViewAction());
    // The ruler check starts on to match the workspace. Each trigger flips the workspace's own
    // flag rather than reading the checkbox.
    QAction* rulers = addCommand(view, QStringLiteral("actRulers"), QStringLiteral("&Rulers"),
                                 [this] { workspace_->setRulersVisible(!workspace_->rulersVisible()); });
    rulers->setCheckable(true);
    rulers->setChecked(true);
    addCommand(
        view, QStringLiteral("actZoomIn"), QStringLiteral("Zoom &In"), [this] { workspace_->zoomIn(); },
        QKeySequence::ZoomIn);
    addCommand(
        view, QStringLiteral("actZoomOut"), QStringLiteral("Zoom &Out"), [this] { workspace_->zoomOut(); },
        QKeySequence::ZoomOut);
    addCommand(
        view, QStringLiteral("actZoom100"), QStringLiteral("&Actual Size"),
        [this] { workspace_->setZoom(100); }, QKeySequence(Qt::CTRL | Qt::Key_0));
    // Flips settings_.showData. setDataTreeVisible keeps that flag, this checkbox and the dock in
    // step.
    QAction* showData = addCommand(view, QStringLiteral("actShowData"), QStringLiteral("&Show Data"),
                                   [this] { setDataTreeVisible(!settings_.showData); });
    showData->setCheckable(true);
    showData->setChecked(true);
    QMenu* grid = view->addMenu(QStringLiteral("&Grid Options"));
    // Flips the controller's grid flag. The initial check comes from applySettings, which copies
    // the stored grid into the controller.
    QAction* snap = addCommand(grid, QStringLiteral("actSnapToGrid"), QStringLiteral("&Snap to Grid"),
                               [this] { controller_->grid.snapToGrid = !controller_->grid.snapToGrid; });
    snap->setCheckable(true);
    QAction* display =
        addCommand(grid, QStringLiteral("actDisplayGrid"), QStringLiteral("&Display Grid"), [this] {
            // Displaying the grid needs a repaint, while snapping only affects later moves, so
            // only this toggle updates the workspace.
            controller_->grid.displayGrid = !controller_->grid.displayGrid;
            workspace_->update();
        });
    display->setCheckable(true);

    QMenu* reportMenu = menuBar()->addMenu(QStringLiteral("&Report"));
    // One checkable action per band that can be toggled. updateActions checks each one when the
    // report currently has that band type.
    for (const ToggledBand& band : toggledBands())
        addCommand(reportMenu, QString::fromLatin1(band.objectName), QString::fromLatin1(band.caption),
                   [this, type = band.bandType] { toggleReportBand(*controller_, type); })
            ->setCheckable(true);
    addCommand(reportMenu, QStringLiteral("actData"), QStringLiteral("&Data..."),
               [this] { ReportDataDialog::edit(*controller_, dialogs_, this); });
    addCommand(reportMenu, QStringLiteral("actGroups"), QStringLiteral("&Groups..."),
               [this] { editGroups(); });
    addCommand(reportMenu, QStringLiteral("actOutline"), QStringLiteral("&Outline..."),
               [this] { editOutlineSettings(); });
    reportMenu->addSeparator();
    auto* orientation = new QActionGroup(this);
    // Object names come from the caption without the ampersand, giving actPortrait and
    // actLandscape. updateActions checks these from the printer orientation. The values 0 and 1
    // are written to PrinterSetup.Orientation.
    for (const auto& choiceOf : {std::pair{"&Portrait", 0}, std::pair{"&Landscape", 1}}) {
        const QString caption = QString::fromLatin1(choiceOf.first);
        const int value = choiceOf.second;
        QAction* choice = addCommand(
            reportMenu, QStringLiteral("act") + QString(caption).remove(QLatin1Char('&')), caption,
            [this, value] { setReportProperty(QStringLiteral("PrinterSetup.Orientation"), value); });
        choice->setCheckable(true);
        orientation->addAction(choice);
    }
    QMenu* passes = reportMenu->addMenu(QStringLiteral("P&ass Setting"));
    auto* passGroup = new QActionGroup(this);
    // Both the ampersand and the space are removed, giving actOnePass and actTwoPass, the names
    // updateActions checks from PassSetting.
    for (const auto& choiceOf : {std::pair{"&One Pass", 0}, std::pair{"&Two Pass", 1}}) {
        const QString caption = QString::fromLatin1(choiceOf.first);
        const int value = choiceOf.second;
        QAction* choice = addCommand(
            passes,
            QStringLiteral("act") + QString(caption).remove(QLatin1Char('&')).remove(QLatin1Char(' ')),
            caption, [this, value] { setReportProperty(QStringLiteral("PassSetting"), value); });
        choice->setCheckable(true);
        passGroup->addAction(choice);
    }
    // By the time the slot runs, Qt has already flipped this action's check. The new value is
    // therefore taken from the hidden mirror action instead. For example, with CachePages true the
    // mirror is checked, so false is written.
    QAction* cache =
        addCommand(reportMenu, QStringLiteral("actCachePages"), QStringLiteral("&Cache Pages"), [this] {
            setReportProperty(QStringLiteral("CachePages"),
                              !action(QStringLiteral("actCachePagesState"))->isChecked());
        });
    cache->setCheckable(true);
    // Never placed in a menu. It only mirrors the report's CachePages, and updateActions sets it
    // alongside the visible action.
    auto* cacheState = new QAction(this);
    cacheState->setObjectName(QStringLiteral("actCachePagesState"));
    cacheState->setCheckable(true);
    QMenu* units = reportMenu->addMenu(QStringLiteral("&Units"));
    auto* unitGroup = new QActionGroup(this);
    // Each unit's action is named actUnits followed by the enum's ordinal. updateActions checks
    // the one matching int(report_.Units()).
    const std::pair<const char*, TppUnitType> unitChoices[] = {{"&Screen Pixels", utScreenPixels},
                                                               {"&Inches", utInches},
                                                               {"&Millimeters", utMillimeters},
                                                               {"&Printer Pixels", utPrinterPixels},
                                                               {"&Thousandths of MM", utMMThousandths}};
    for (const auto& unitChoice : unitChoices) {
        const char* caption = unitChoice.first;
        const int ordinal = int(unitChoice.second);
        QAction* choice =
            addCommand(units, QStringLiteral("actUnits%1").arg(ordinal), QString::fromLatin1(caption),
                       [this, ordinal] { setReportProperty(QStringLiteral("Units"), ordinal); });
        choice->setCheckable(true);
        unitGroup->addAction(choice);
    }

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    addCommand(
        help, QStringLiteral("actHelpTopics"), QStringLiteral("&Help Topics"), [this] { showHelp(); },
        QKeySequence::HelpContents);
    addCommand(help, QStringLiteral("actAbout"), QStringLiteral("&About"),
               [this] { dialogs_.showMessage(QStringLiteral("Pagewright report designer")); });

    // The toolbar reuses the menu actions themselves, so enabled and checked states are shared and
    // need no separate update.
    QToolBar* standard = addToolBar(QStringLiteral("Standard"));
    standard->setObjectName(QStringLiteral("StandardToolbar"));
    for (const char* name : {"actOpen", "actSave", "actPrint", "actCut", "actCopy", "actPaste", "actUndo",
                             "actRedo", "actBringToFront", "actSendToBack"})
        standard->addAction(action(QString::fromLatin1(name)));
    toolbars->addAction(standard->toggleViewAction());
}

// Writes the property through the controller. refresh then updates the data tree, the workspace,
// the property panel and the menu checks.
void TppDesignerWindow::setReportProperty(const QString& path, const QVariant& value) {
    controller_->setProperty(report_, path, value);
    refresh();
}

// The old actions are collected before clear(), which only removes them from the toolbar. They are
// then deleted together with the old group, so rebuilding for a new hidden list does not
// accumulate actions.
void TppDesignerWindow::buildPalette() {
    const QList<QAction*> old = palette_->actions();
    palette_->clear();
    delete paletteGroup_;
    qDeleteAll(old);
    paletteGroup_ = new QActionGroup(this);
    // The select arrow has no class. Triggering it gives the controller an empty palette class,
    // and paletteAction maps an empty name back to it.
    QAction* arrow = palette_->addAction(QStringLiteral("Select"));
    arrow->setObjectName(QStringLiteral("paletteSelect"));
    arrow->setCheckable(true);
    arrow->setChecked(true);
    paletteGroup_->addAction(arrow);
    connect(arrow, &QAction::triggered, this, [this] { controller_->setPaletteClass(QString()); });
    // The registry's classes are sorted by name, so the palette buttons appear in alphabetical
    // order.
    QList<const ClassInfo*> classes = ClassRegistry::instance().classes();
    std::sort(classes.begin(), classes.end(),
              [](const ClassInfo* a, const ClassInfo* b) { return a->name() < b->name(); });
    for (const ClassInfo* info : classes) {
        // Hidden class names are matched without regard to case.
        if (!isComponentClass(*info) || hiddenClasses_.contains(info->name(), Qt::CaseInsensitive))
            continue;
        // The stretchable part of memos and rich texts is a base other
        // placeable classes build on, not a thing to place; the old
        // calculation only lives until a template's read converts it.
        if (info->name() == TppStretchable::staticClassInfo().name() ||
            info->name() == TppCalc::staticClassInfo().name())
            continue;
        const QString name = info->name();
        // The button text drops a leading Tpp, so TppLabel shows as Label. The object name keeps
        // the full name (paletteTppLabel), which is what paletteAction looks up.
        QAction* button = palette_->addAction(name.startsWith(QLatin1String("Tpp")) ? name.mid(3) : name);
        button->setObjectName(QStringLiteral("palette") + name);
        button->setCheckable(true);
        button->setToolTip(name);
        paletteGroup_->addAction(button);
        connect(button, &QAction::triggered, this, [this, name] { controller_->setPaletteClass(name); });
    }
}

QAction* TppDesignerWindow::paletteAction(const QString& className) const {
    return findChild<QAction*>(className.isEmpty() ? QStringLiteral("paletteSelect")
                                                   : QStringLiteral("palette") + className);
}

// The palette is rebuilt at once, so a hidden class's button disappears while the window is open.
void TppDesignerWindow::setHiddenClasses(const QStringList& classNames) {
    hiddenClasses_ = classNames;
    buildPalette();
}

void TppDesignerWindow::setAllowSaveToFile(bool allow) {
    allowSaveToFile_ = allow;
    updateActions();
}

// Stored grid and font defaults go into the controller, which uses them for later edits. Window
// state 0 with stored bounds restores the geometry, 2 maximises, and 1 leaves the window as it is.
// The recent list is loaded before its menu is rebuilt.
void TppDesignerWindow::applySettings(const DesignerSettings& settings) {
    settings_ = settings;
    controller_->grid = settings.grid;
    controller_->defaultFontName = settings.defaultFontName;
    controller_->defaultFontSize = settings.defaultFontSize;
    recent_.setMax(settings.recentMax);
    recent_.setLines(settings.recent);
    action(QStringLiteral("actSnapToGrid"))->setChecked(settings.grid.snapToGrid);
    action(QStringLiteral("actDisplayGrid"))->setChecked(settings.grid.displayGrid);
    setDataTreeVisible(settings.showData);
    if (settings.windowState == 0 && settings.bounds)
        setGeometry(*settings.bounds);
    else if (settings.windowState == 2)
        setWindowState(Qt::WindowMaximized);
    rebuildRecentMenu();
    workspace_->update();
}

// Starts from the settings last applied and overlays the live values. The window state maps
// maximised to 2, minimised to 1 and normal to 0. Bounds are read only in state 0, so a maximised
// window keeps the normal bounds stored earlier.
DesignerSettings TppDesignerWindow::currentSettings() const {
    DesignerSettings settings = settings_;
    settings.grid = controller_->grid;
    settings.windowState = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    if (settings.windowState == 0)
        settings.bounds = geometry();
    settings.recentMax = recent_.max();
    settings.recent = recent_.lines();
    return settings;
}

// Old entries are deleted later rather than at once. This can run from an entry's own triggered
// handler (openRecent, then touchRecent, then here), and that action must outlive its signal.
void TppDesignerWindow::rebuildRecentMenu() {
    for (QAction* old : recentActions_)
        fileMenu_->removeAction(old), old->deleteLater();
    recentActions_.clear();
    const QStringList captions = recent_.captions();
    for (int index = 0; index < captions.size(); ++index) {
        QAction* entry = fileMenu_->addAction(captions.at(index));
        entry->setObjectName(QStringLiteral("actRecent%1").arg(index));
        // The entry's fields are copied into the lambda, so it still works after recent_ reorders
        // or drops entries.
        const QStringList fields = recent_.entries().at(index);
        connect(entry, &QAction::triggered, this, [this, fields] {
            guarded([&] { openRecent(fields); });
            updateActions();
        });
        recentActions_ << entry;
    }
}

// A template with no file name is shown, and offered in Save As, as Untitled.rtm.
QString TppDesignerWindow::templateDisplayName() const {
    const QString file = ReportTemplate(report_).FileName();
    return file.isEmpty() ? kNewReportName : file;
}

// Marking the stack clean means that undoing back to this point later also clears the report's
// Modified flag, through the indexChanged handler.
void TppDesignerWindow::saved() {
    controller_->undoStack().setClean();
    touchRecent();
    updateActions();
}

void TppDesignerWindow::touchRecent() {
    // An empty entry means the template has no location worth recording, and the recent list is
    // left unchanged.
    const QStringList entry = recentEntryOf(ReportTemplate(report_));
    if (entry.isEmpty())
        return;
    recent_.touch(entry);
    rebuildRecentMenu();
}

// A file entry goes through openReport with its second field as the file name; openReport asks
// about unsaved changes itself. A database entry needs the prompt here, then loads into the
// controller's scope.
bool TppDesignerWindow::openRecent(const QStringList& entry) {
    if (!isDatabaseEntry(entry))
        return openReport(entry.value(1));
    if (!askSaveChanges())
        return false;
    loadDatabaseEntry(ReportTemplate(report_), entry, controller_->scope());
    controller_->layoutReplaced();
    touchRecent();
    refresh();
    return true;
}

// Returns whether the caller may go on. An unmodified report or a No answer gives true, and Cancel
// gives false. Yes returns the save's own result, so a cancelled or refused Save As stops the
// caller too.
bool TppDesignerWindow::askSaveChanges() {
    if (!report_.Modified())
        return true;
    QString name = QFileInfo(templateDisplayName()).fileName();
    // On a subreport's tab the prompt says which part is shown.
    if (designedChildReport(*controller_))
        name = reportTabs_->tabText(reportTabs_->currentIndex()) + QStringLiteral(": ") + name;
    const auto answer = dialogs_.askYesNoCancel(QStringLiteral("Save changes to %1 ?").arg(name));
    if (answer == DesignerDialogs::Answer::Cancel)
        return false;
    if (answer == DesignerDialogs::Answer::Yes)
        return saveReport();
    return true;
}

// OnCustomOpenDoc replaces only the dialog-driven open. A named file, such as a recent entry, is
// opened directly even when the hook is set. When no name is given and the template saves to a
// database, the database dialog is used instead of a file dialog.
bool TppDesignerWindow::openReport(const QString& fileName) {
    if (!askSaveChanges())
        return false;
    if (events_.OnCustomOpenDoc && fileName.isEmpty()) {
        const bool opened = events_.OnCustomOpenDoc();
        if (opened)
            controller_->layoutReplaced();
        refresh();
        return opened;
    }
    TppReportTemplate& reportTemplate = ReportTemplate(report_);
    if (fileName.isEmpty() && reportTemplate.SaveTo() == stDatabase)
        return openFromDatabase();
    return openFile(fileName);
}

// Always uses a file dialog, even when the template's target is a database.
bool TppDesignerWindow::openReportFromFile() {
    if (!askSaveChanges())
        return false;
    return openFile(QString());
}

// A cancelled dialog returns false with nothing changed. A failed load restores the previous name
// and rethrows, so guarded shows the error.
bool TppDesignerWindow::openFromDatabase() {
    TppReportTemplate& reportTemplate = ReportTemplate(report_);
    const QString previous = reportTemplate.DatabaseSettings().Name();
    if (!reportTemplate.LoadWithDialog())
        return false;
    try {
        reportTemplate.LoadFromDatabase();
    } catch (...) {
        // The old layout stays, and so does the name it was loaded under.
        reportTemplate.DatabaseSettings().SetName(previous);
        throw;
    }
    controller_->layoutReplaced();
    touchRecent();
    refresh();
    return true;
}

// An empty name asks for one, and a cancelled dialog returns false. The save target switches to
// stFile only after a successful load. A failed load restores both the old file name and the old
// target.
bool TppDesignerWindow::openFile(const QString& fileName) {
    TppReportTemplate& reportTemplate = ReportTemplate(report_);
    QString file = fileName;
    if (file.isEmpty())
        file = dialogs_.openFileName(reportTemplate.FileFilter(), reportTemplate.FileName());
    if (file.isEmpty())
        return false;
    const QString previous = reportTemplate.FileName();
    const TppSaveToType previousTarget = reportTemplate.SaveTo();
    reportTemplate.SetFileName(file);
    try {
        reportTemplate.LoadFromFile();
    } catch (...) {
        // The load left the old layout in place; its name stays with it.
        reportTemplate.SetFileName(previous);
        reportTemplate.SetSaveTo(previousTarget);
        throw;
    }
    reportTemplate.SetSaveTo(stFile);
    controller_->layoutReplaced();
    touchRecent();
    refresh();
    return true;
}

// An empty wizard name, for example a cancelled chooser, stops before anything is replaced.
bool TppDesignerWindow::newReport(bool chooseWizard) {
    if (!askSaveChanges())
        return false;
    const QString wizard =
        chooseWizard ? chooseNewReportWizard(this) : TppWizardRegistry::instance().DefaultWizard;
    if (wizard.isEmpty())
        return false;
    // Unset events leave the wizard the report's own data and report.
    const WizardDataHooks hooks{events_.OnGetDataNames, events_.OnGetFields, events_.OnCreateReport};
    // The wizard replaces the layout in place: nothing of the old one may
    // stay selected or undoable.
    const WizardRun run = runReportWizard(
        wizard, report_, this, [this] { controller_->layoutReplaced(); }, hooks);
    // Refreshed whether or not the wizard finished, since the layout may already have been
    // replaced. After a finished run, the wizard's chosen after-action picks the preview page or
    // the design page.
    refresh();
    if (!run.finished)
        return false;
    if (run.afterAction == waPreview)
        showPreviewPage();
    else
        showDesignPage();
    return true;
}

// With OnCustomSaveDoc set, the hook does the whole save. Its success only marks the stack clean
// and does not touch the recent list. Otherwise, a database target without a ready database or a
// name, a file target without a name or still called Untitled.rtm, and a read-only file each fall
// through to Save As.
bool TppDesignerWindow::saveReport() {
    if (events_.OnCustomSaveDoc) {
        const bool saved = events_.OnCustomSaveDoc();
        if (saved)
            controller_->undoStack().setClean();
        updateActions();
        return saved;
    }
    TppReportTemplate& reportTemplate = ReportTemplate(report_);
    if (reportTemplate.SaveTo() == stDatabase) {
        if (!reportTemplate.IsDatabaseReady(true) || reportTemplate.DatabaseSettings().Name().isEmpty())
            return saveReportAs();
        reportTemplate.SaveToDatabase();
        saved();
        return true;
    }
    const QString file = reportTemplate.FileName();
    if (file.isEmpty() || QFileInfo(file).fileName() == kNewReportName)
        return saveReportAs();
    if (reportTemplate.ReadOnly()) {
        dialogs_.showMessage(QStringLiteral("File is read-only."));
        return saveReportAs();
    }
    reportTemplate.SaveToFile();
    saved();
    return true;
}

// Refused outright when saving to a file is not allowed, including the database branch. An
// explicit file name skips the database dialog and writes a file.
bool TppDesignerWindow::saveReportAs(const QString& fileName) {
    if (!allowSaveToFile_)
        return false;
    TppReportTemplate& reportTemplate = ReportTemplate(report_);
    if (fileName.isEmpty() && reportTemplate.SaveTo() == stDatabase) {
        const QString previous = reportTemplate.DatabaseSettings().Name();
        if (!reportTemplate.SaveWithDialog())
            return false;
        try {
            reportTemplate.SaveToDatabase();
        } catch (...) {
            reportTemplate.DatabaseSettings().SetName(previous);
            throw;
        }
        saved();
        return true;
    }
    return saveFile(fileName);
}

bool TppDesignerWindow::saveReportToFile() {
    if (!allowSaveToFile_)
        return false;
    return saveFile(QString());
}

// Keeps asking until a writable name is chosen or the dialog is cancelled, which returns false. A
// name with no suffix that does not exist gets the template's extension: for example, report
// becomes report. followed by FileExtension(). A failed write restores the previous file name and
// rethrows.
bool TppDesignerWindow::saveFile(const QString& fileName) {
    TppReportTemplate& reportTemplate = ReportTemplate(report_);
    QString file = fileName;
    // A read-only file is asked about again rather than written over.
    for (;;) {
        if (file.isEmpty())
            file = dialogs_.saveFileName(reportTemplate.FileFilter(), templateDisplayName());
        if (file.isEmpty())
            return false;
        if (QFileInfo(file).suffix().isEmpty() && !QFileInfo(file).exists())
            file += QStringLiteral(".") + reportTemplate.FileExtension();
        // The template's own rule, so that the superuser is refused a
        // read-only file just as everybody else is.
        if (TppTemplate::IsReadOnlyFile(file)) {
            dialogs_.showMessage(QStringLiteral("File is read-only."));
            file.clear();
            continue;
        }
        break;
    }
    const QString previous = reportTemplate.FileName();
    reportTemplate.SetFileName(file);
    reportTemplate.SetSaveTo(stFile);
    try {
        reportTemplate.SaveToFile();
    } catch (...) {
        reportTemplate.SetFileName(previous);
        throw;
    }
    saved();
    return true;
}

// An empty selection gives no bytes, so the clipboard is left as it was and nothing is cut. A cut
// copies first, then removes the selection. The clipboard takes ownership of the QMimeData.
void TppDesignerWindow::clipboardCopy(bool cut) {
    const QByteArray bytes = controller_->copySelection();
    if (bytes.isEmpty())
        return;
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kComponentMimeType), bytes);
    QGuiApplication::clipboard()->setMimeData(data);
    if (cut)
        controller_->cutSelection();
}

// Clipboard contents without the component format are ignored.
void TppDesignerWindow::clipboardPaste() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(QString::fromLatin1(kComponentMimeType)))
        return;
    controller_->paste(data->data(QString::fromLatin1(kComponentMimeType)));
}

// The property panel shows the primary selected component, or the report itself when nothing is
// selected. The OnSelectionChanged hook receives null in that case.
void TppDesignerWindow::selectionChanged() {
    // A component just made returns the palette to the select arrow.
    if (QAction* tool = paletteAction(controller_->paletteClass()))
        tool->setChecked(true);
    TppComponent* primary = controller_->selection().primary();
    properties_->setObject(primary ? static_cast<OwnedComponent*>(primary) : &controller_->report());
    if (events_.OnSelectionChanged)
        events_.OnSelectionChanged(primary);
    updateActions();
    workspace_->update();
}

// Recomputes every action's enabled or checked state from the controller and the report. Each
// arrangement needs at least componentsNeeded components selected. The title is the caption, a
// dash and the file name, with a star when modified: for example, Pagewright - Untitled.rtm*.
void TppDesignerWindow::updateActions() {
    const bool selected = !controller_->selection().isEmpty();
    QUndoStack& stack = controller_->undoStack();
    // The menu names the step; the toolbar's buttons keep their one word, and their width.
    QAction* undo = action(QStringLiteral("actUndo"));
    undo->setEnabled(stack.canUndo());
    undo->setText(stack.canUndo() ? QStringLiteral("&Undo ") + stack.undoText() : QStringLiteral("&Undo"));
    undo->setToolTip(stack.canUndo() ? QStringLiteral("Undo ") + stack.undoText() : QStringLiteral("Undo"));
    QAction* redo = action(QStringLiteral("actRedo"));
    redo->setEnabled(stack.canRedo());
    redo->setText(stack.canRedo() ? QStringLiteral("&Redo ") + stack.redoText() : QStringLiteral("&Redo"));
    redo->setToolTip(stack.canRedo() ? QStringLiteral("Redo ") + stack.redoText() : QStringLiteral("Redo"));
    action(QStringLiteral("actPortrait"))->setChecked(report_.PrinterSetup().Orientation() == poPortrait);
    action(QStringLiteral("actLandscape"))->setChecked(report_.PrinterSetup().Orientation() == poLandscape);
    action(QStringLiteral("actUndelete"))->setEnabled(controller_->canUndelete());
    for (const char* name : {"actCut", "actCopy", "actDelete", "actBringToFront", "actSendToBack"})
        action(QString::fromLatin1(name))->setEnabled(selected);
    const int selectedCount = int(controller_->selection().components().size());
    for (const auto& [arrangement, objectName] : arrangements())
        action(QString::fromLatin1(objectName))->setEnabled(selectedCount >= componentsNeeded(arrangement));
    action(QStringLiteral("actSaveAs"))->setEnabled(allowSaveToFile_);
    action(QStringLiteral("actSaveToFile"))->setEnabled(allowSaveToFile_);
    // Loading a subreport needs a child report's tab to be showing. Saving one also needs saving
    // to a file to be allowed.
    const bool childTab = designedChildReport(*controller_) != nullptr;
    action(QStringLiteral("actLoadSubReport"))->setEnabled(childTab);
    action(QStringLiteral("actSaveSubReport"))->setEnabled(childTab && allowSaveToFile_);
    action(QStringLiteral("actUnits%1").arg(int(report_.Units())))->setChecked(true);
    for (const ToggledBand& band : toggledBands())
        action(QString::fromLatin1(band.objectName))
            ->setChecked(controller_->report().GetBand(band.bandType) != nullptr);
    if (QAction* cache = action(QStringLiteral("actCachePages")))
        cache->setChecked(report_.CachePages());
    if (QAction* state = action(QStringLiteral("actCachePagesState")))
        state->setChecked(report_.CachePages());
    (report_.PassSetting() == psTwoPass ? action(QStringLiteral("actTwoPass"))
                                        : action(QStringLiteral("actOnePass")))
        ->setChecked(true);
    QString title = caption_ + QStringLiteral(" - ") + QFileInfo(templateDisplayName()).fileName();
    if (report_.Modified())
        title += QLatin1Char('*');
    setWindowTitle(title);
}

void TppDesignerWindow::setCaption(const QString& caption) {
    caption_ = caption;
    updateActions();
}

// settings_.showData is updated too, so currentSettings stores whichever state was chosen last,
// whether by menu, by settings or by the dock's close button.
void TppDesignerWindow::setDataTreeVisible(bool visible) {
    settings_.showData = visible;
    action(QStringLiteral("actShowData"))->setChecked(visible);
    dataTree_->setVisible(visible);
}

// A window-supplied measurer takes precedence over the screen-font measurer, which is built once
// and shared by every call.
void TppDesignerWindow::fieldsDropped(QPoint point, const QList<DraggedField>& fields) {
    static const FontMetricsMeasurer screenFonts;
    guarded([&] {
        dataTree_->layoutManager().dropFields(*controller_, point, fields,
                                              measurer_ ? *measurer_ : screenFonts);
    });
    updateActions();
}

// The settings store is optional: the callback may be unset, may throw, or may return none. When a
// store exists, the dialog's position is read before exec and written after it, whether the dialog
// was accepted or not. The layout is refreshed either way.
bool TppDesignerWindow::editGroups() {
    TppGroupDialog dialog(*controller_, dialogs_, this);
    std::unique_ptr<DesignerSettingsStore> store;
    if (settingsStore)
        guarded([&] { store = settingsStore(); });
    if (store)
        dialog.readPosition(*store);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (store)
        guarded([&] {
            dialog.writePosition(*store);
            store->flush();
        });
    refresh();
    return accepted;
}

// Only a TppReport has outline settings, so other reports return false without a dialog.
// Participant i takes createNodes at index i, and value(i) yields false when that list is shorter.
bool TppDesignerWindow::editOutlineSettings() {
    auto* report = dynamic_cast<TppReport*>(&report_);
    if (!report)
        return false;
    TppOutlineSettingsDialog dialog(*report, this);
    std::unique_ptr<DesignerSettingsStore> store;
    if (settingsStore)
        guarded([&] { store = settingsStore(); });
    if (store)
        dialog.readSettings(*store);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (store)
        guarded([&] {
            dialog.writeSettings(*store);
            store->flush();
        });
    if (!accepted)
        return false;
    const OutlinePreviewChoices choices = dialog.choices();
    QUndoStack& undo = controller_->undoStack();
    // All the property writes form a single undo step. endMacro runs after guarded, so the macro
    // is closed even when a setter throws.
    undo.beginMacro(LanguageString(kMsgOutlineSettings));
    guarded([&] {
        controller_->setProperty(*report, QStringLiteral("OutlineSettings.Enabled"), choices.enabled);
        controller_->setProperty(*report, QStringLiteral("OutlineSettings.CreatePageNodes"),
                                 choices.createPageNodes);
        for (int i = 0; i < dialog.participants().size(); ++i)
            if (auto* component = dynamic_cast<OwnedComponent*>(dialog.participants()[i]))
                controller_->setProperty(*component, QStringLiteral("OutlineSettings.CreateNode"),
                                         choices.createNodes.value(i));
    });
    undo.endMacro();
    refresh();
    return true;
}

// The data tree, workspace and property panel are refreshed before the actions, so the menu states
// reflect the refreshed layout.
void TppDesignerWindow::refresh() {
    dataTree_->refresh();
    workspace_->layoutChanged();
    properties_->refresh();
    updateActions();
}

void TppDesignerWindow::setTabsVisible(bool visible) {
    reportTabs_->setVisible(visible);
}

// The selection is re-synced before the refresh, so the panel and the palette match the newly
// chosen report before the hook sees it.
void TppDesignerWindow::reportSelected(TppCustomReport* report) {
    selectionChanged();
    refresh();
    if (events_.OnReportSelected)
        guarded([&] { events_.OnReportSelected(report); });
}

void TppDesignerWindow::showDesignPage() {
    pages_->setCurrentIndex(0);
}

void TppDesignerWindow::showPreviewPage() {
    pages_->setCurrentIndex(1);
}

// Index 0 is the design page and 1 the preview. OnTabChange runs before the page is shown and
// OnTabChanged after it, each guarded separately.
void TppDesignerWindow::pageChanged(int index) {
    if (events_.OnTabChange)
        guarded([&] { events_.OnTabChange(index); });
    showPage(index);
    if (events_.OnTabChanged)
        guarded([&] { events_.OnTabChanged(index); });
}

// The preview panel is made once and kept. Running the print job may change Modified, so the flag
// is recorded on entry and, on returning to design, the report stays modified if it was before. A
// failed preview switches back to the design page through the event loop, because this runs inside
// the tab widget's change handler.
void TppDesignerWindow::showPage(int index) {
    if (index == 1) {
        const bool ok = guarded([this] {
            previewWasModified_ = report_.Modified();
            if (!preview_) {
                preview_.reset(PreviewPanels::instance().Create(previewPage_, statusBar()));
                preview_->Embedded = true;
            }
            // Pages of an earlier preview show an older layout.
            report_.Reset();
            preview_->SetReport(&report_);
            report_.RunPrintJob();
        });
        if (!ok)
            QMetaObject::invokeMethod(this, &TppDesignerWindow::showDesignPage, Qt::QueuedConnection);
        return;
    }
    // A print job still running is cancelled before the preview lets go of the report.
    if (preview_) {
        guarded([this] {
            if (report_.Printing())
                report_.Cancel();
            preview_->SetReport(nullptr);
        });
        report_.SetModified(previewWasModified_ || report_.Modified());
    }
    refresh();
}

// If askSaveChanges throws, proceed stays false and the window stays open. OnCloseQuery is asked
// only once the save prompt has passed. onClosed runs after the event is accepted.
void TppDesignerWindow::closeEvent(QCloseEvent* event) {
    bool proceed = false;
    guarded([&] { proceed = askSaveChanges(); });
    if (proceed && events_.OnCloseQuery)
        guarded([&] {
            bool canClose = true;
            events_.OnCloseQuery(canClose);
            proceed = canClose;
        });
    if (!proceed) {
        event->ignore();
        return;
    }
    if (preview_)
        guarded([this] { preview_->SetReport(nullptr); });
    event->accept();
    if (onClosed)
        guarded([this] { onClosed(); });
}

// The hook receives the preset help file and enabled flag and may change them. When the hook is
// set, the window shows nothing itself. Without one, an enabled help shows the file name, or the
// built-in text when no file is set.
void TppDesignerWindow::showHelp() {
    QString file = helpFile;
    bool enabled = enableHelp;
    if (events_.OnHelp)
        guarded([&] { events_.OnHelp(file, enabled); });
    if (enabled && !events_.OnHelp)
        dialogs_.showMessage(file.isEmpty() ? designerHelpText() : file);
}

// Only activation changes matter here. isActiveWindow, read after the base handler, chooses
// between OnActivate and OnDeactivate.
void TppDesignerWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    const std::function<void()>& hook = isActiveWindow() ? events_.OnActivate : events_.OnDeactivate;
    if (hook)
        guarded(hook);
}

// Each of these handlers runs Qt's own handling first, then the hook, inside guarded.
void TppDesignerWindow::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    if (events_.OnHide)
        guarded(events_.OnHide);
}

void TppDesignerWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (events_.OnResize)
        guarded(events_.OnResize);
}

void TppDesignerWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (events_.OnShow)
        guarded(events_.OnShow);
}
