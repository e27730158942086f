/*
 * Tests the report designer window end to end. The fixture saves the report to a temporary folder
 * and opens a TppDesignerWindow on it with scripted dialogs. Each test then drives the window
 * through simulated mouse and wheel events, its named actions and direct calls on its controller.
 * ScriptedDialogs records every message, question and file request and returns the answers a test
 * queues beforehand, so an answer must be set before the call that prompts for it. Tests that open
 * their window through TppDesigner reset the fixture's window first, and the last tests check
 * settings normalisation and default bounds without any window.
 */
#include "DesignerFixture.h"
#include "IconFile.h"
#include "ScheduleData.h"
#include "ScriptedDialogs.h"

#include "ComponentReader.h"
#include "ComponentWriter.h"
#include "DataSource.h"
#include "DesignWorkspace.h"
#include "DesignerClasses.h"
#include "DesignerCommands.h"
#include "DesignerDialogs.h"
#include "DesignerSettings.h"
#include "FormRegistry.h"
#include "MemoryTable.h"
#include "PagewrightErrors.h"
#include "PropertyPanel.h"
#include "ReportTabs.h"
#include "TppCustomTemplateDialog.h"
#include "TppDBPipeline.h"
#include "TppDBText.h"
#include "TppDesigner.h"
#include "TppDesignerWindow.h"
#include "TppReportTemplate.h"
#include "TraCodeModule.h"
#include "WindowStates.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Fixture that adds a shown designer window on the report from DesignerFixture, with its own
// temporary folder and scripted dialogs.
class DesignerWindowTest : public ::testing::Test, public DesignerFixture {
protected:
    // Saves the report to report.rtm before the window opens, so Save has a real path and the
    // open-file and close tests can compare against it.
    DesignerWindowTest() {
        ReportTemplate(*report).SetFileName(folder.filePath("report.rtm"));
        ReportTemplate(*report).SaveToFile();
        // The window reads answers from dialogs, so dialogs must be declared before window; window
        // is a unique_ptr so tests can destroy it early with reset().
        window = std::make_unique<TppDesignerWindow>(*report, dialogs, events);
        window->resize(1000, 700);
        window->show();
    }

    // Widget coordinates of a workspace point.
    QPoint at(QPoint workspace) const { return window->workspace().toWidget(workspace); }
    QWidget& surface() const { return window->workspace(); }
    DesignerController& designer() const { return window->controller(); }

    // Temporary folder that holds report.rtm and any copies a test saves; it is removed when the
    // fixture goes.
    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<TppDesignerWindow> window;
};

// ppLabel1 starts at left 10; dragging by (24, 11) in two moves gives left 10 + 24 = 34. Undo must
// restore the start and redo the end, so the whole drag counts as one undoable step.
TEST_F(DesignerWindowTest, TheMouseMovesAComponentOnTheWorkspaceAndUndoPutsItBack) {
    auto* label = dynamic_cast<TppComponent*>(form.FindComponent("ppLabel1"));
    ASSERT_TRUE(label);
    const int left = label->mmLeft();
    const QPoint grab = at(QPoint(20, 15));
    QTest::mousePress(&surface(), Qt::LeftButton, Qt::NoModifier, grab);
    QTest::mouseMove(&surface(), grab + QPoint(10, 5));
    QTest::mouseMove(&surface(), grab + QPoint(24, 11));
    QTest::mouseRelease(&surface(), Qt::LeftButton, Qt::NoModifier, grab + QPoint(24, 11));
    EXPECT_EQ(label->mmLeft(), mm(34));
    EXPECT_EQ(label->mmTop(), mm(21, true));
    EXPECT_TRUE(window->statusText().text().contains("Left")) << "the status bar shows the position";
    window->action("actUndo")->trigger();
    EXPECT_EQ(label->mmLeft(), left);
    window->action("actRedo")->trigger();
    EXPECT_EQ(label->mmLeft(), mm(34));
}

TEST_F(DesignerWindowTest, CopyAndPasteGoThroughTheClipboardUnderOurType) {
    // Selecting alone does not update the window; the signal has to be emitted by hand, as in the
    // other tests that select before using an action.
    designer().selection().selectOnly(first);
    emit designer().selectionChanged();
    window->action("actCopy")->trigger();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->hasFormat(kComponentMimeType));
    // Pasting what was just copied adds one copy to the header, making three components.
    window->action("actPaste")->trigger();
    EXPECT_EQ(header->ObjectCount(), 3);

    // A clipboard with the component MIME type but unreadable content must be ignored: nothing is
    // added and no message is shown.
    auto* garbage = new QMimeData;
    garbage->setData(kComponentMimeType, "garbage");
    QGuiApplication::clipboard()->setMimeData(garbage);
    window->action("actPaste")->trigger();
    EXPECT_EQ(header->ObjectCount(), 3);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// The panel lists the selected object's properties, nested ones under dotted names such as
// Font.Name. Its edits go through the controller's undo stack, so one undo reverts the caption.
TEST_F(DesignerWindowTest, ThePropertyPanelShowsTheRegistryAndEditsThroughTheUndoStack) {
    designer().selection().selectOnly(first);
    emit designer().selectionChanged();
    PropertyPanel& panel = window->propertyPanel();
    ASSERT_EQ(panel.object(), first);
    const int caption = panel.rowOf("Caption");
    ASSERT_GE(caption, 0);
    EXPECT_EQ(panel.item(caption, 1)->text(), "Label1");
    EXPECT_GE(panel.rowOf("Font.Name"), 0) << "nested objects are listed dotted";
    panel.editProperty("Caption", "Amount");
    EXPECT_EQ(first->Caption(), "Amount");
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.item(panel.rowOf("Caption"), 1)->text(), "Amount");
    // Text that does not parse as a number is rejected without a message and without an undo
    // entry, so the later single undo still reaches the caption edit.
    panel.editProperty("mmLeft", "not a number");
    EXPECT_EQ(first->mmLeft(), mm(10)) << "a text that means nothing changes nothing";
    designer().undoStack().undo();
    EXPECT_EQ(first->Caption(), "Label1");
}

// Covers three editors: colours by name, set properties as checkable flag menus and object
// references as combo boxes filtered by type.
TEST_F(DesignerWindowTest, ThePanelNamesColoursSetsFlagsAndOffersReferencesThatFit) {
    ScheduleData data;
    TppDBPipeline* pipeline = data.pipeline(form);
    designer().selection().selectOnly(first);
    emit designer().selectionChanged();
    PropertyPanel& panel = window->propertyPanel();
    ASSERT_GE(panel.rowOf("Color"), 0);
    EXPECT_EQ(panel.item(panel.rowOf("Color"), 1)->text(), "clWhite");
    panel.editProperty("Color", "clRed");
    EXPECT_EQ(first->Color(), 0x0000FF) << "a colour is typed by its name";

    // A set is typed in bracket notation; the resulting style must equal the OR of the two flags.
    panel.editProperty("Font.Style", "[fsBold,fsItalic]");
    EXPECT_EQ(first->Font().style, unsigned(TppFont::fsBold | TppFont::fsItalic));
    QCoreApplication::processEvents();
    auto* flags = qobject_cast<QToolButton*>(panel.cellWidget(panel.rowOf("Font.Style"), 1));
    ASSERT_TRUE(flags) << "a set is edited as checkable flags";
    // The flag menu lists the set's members in order, so entry 1 is fsItalic; triggering it clears
    // italic and leaves bold.
    QAction* italic = flags->menu()->actions().at(1);
    EXPECT_TRUE(italic->isChecked());
    italic->trigger();
    EXPECT_EQ(first->Font().style, unsigned(TppFont::fsBold));

    // Creating a DBText in the detail band gives the panel an object with a DataPipeline reference
    // to offer.
    auto* field = new TppDBText(&form);
    field->SetName("ppDBText1");
    field->SetBand(detail);
    designer().selection().selectOnly(field);
    emit designer().selectionChanged();
    const int row = panel.rowOf("DataPipeline");
    ASSERT_GE(row, 0);
    auto* choice = qobject_cast<QComboBox*>(panel.cellWidget(row, 1));
    ASSERT_TRUE(choice);
    EXPECT_GE(choice->findText("plCustomers"), 0);
    EXPECT_LT(choice->findText("ppLabel1"), 0) << "only pipelines fit a pipeline reference";
    panel.editProperty("DataPipeline", "plCustomers");
    EXPECT_EQ(field->DataPipeline(), pipeline);
    // Setting a reference to an object of the wrong type throws EDesignError rather than storing
    // it.
    EXPECT_THROW(designer().setProperty(*field, "DataPipeline", QString("ppLabel1")), EDesignError);
    EXPECT_EQ(field->DataPipeline(), pipeline) << "a refused reference leaves the old one set";
    // One undo reverts only the panel's pipeline edit, since the refused set added nothing to the
    // stack.
    designer().undoStack().undo();
    EXPECT_EQ(field->DataPipeline(), nullptr);
}

// Save clears the modified flag. When the file turns read-only, Save falls back to Save As until a
// writable name is chosen.
TEST_F(DesignerWindowTest, SaveWritesTheFileAndAReadOnlyFileGoesToSaveAs) {
    designer().selection().selectOnly(first);
    designer().nudge(5, 0, 0, 0);
    ASSERT_TRUE(report->Modified());
    EXPECT_TRUE(window->saveReport());
    EXPECT_FALSE(report->Modified());

    const QString path = folder.filePath("report.rtm");
    // Without the owner's write bit the file is read-only, for the superuser too.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    // The template must report ReadOnly before the second save, or Save would just write the file.
    ASSERT_TRUE(ReportTemplate(*report).ReadOnly());
    designer().nudge(5, 0, 0, 0);
    // Save goes to Save As, which refuses the read-only file once more and asks again.
    dialogs.saveFiles = {path, folder.filePath("copy.rtm")};
    EXPECT_TRUE(window->saveReport());
    EXPECT_EQ(dialogs.messages, (QStringList{"File is read-only.", "File is read-only."}));
    // Two save dialogs: the first returns the read-only path and is refused, the second returns
    // copy.rtm, which is written and becomes the template's file name.
    EXPECT_EQ(dialogs.saveAsked, 2);
    EXPECT_TRUE(QFile::exists(folder.filePath("copy.rtm")));
    EXPECT_EQ(ReportTemplate(*report).FileName(), folder.filePath("copy.rtm"));
}

// Answers the template's database dialog with a name, as a user would.
class NamingTemplateDialog final : public TppCustomTemplateDialog {
public:
    // Static so that every instance the form registry creates shares one answer; an empty answer
    // makes ShowModal return false.
    static inline QString answer;
    void Show() override {}
    bool ShowModal() override {
        TemplateName = answer;
        return !answer.isEmpty();
    }
    void Close() override {}
};

// With templates stored in a MemoryTable, Save and Open use the table and the naming dialog
// instead of file dialogs. Save to File still writes a file.
TEST_F(DesignerWindowTest, SaveAsAndOpenGoThroughTheDatabaseWhenTheTemplateLivesThere) {
    MemoryTable table;
    storeTemplatesIn(table);
    TppReportTemplate& stored = ReportTemplate(*report);
    // The registry is a singleton, so the dialog is unregistered at the end of the test to keep it
    // from reaching later tests.
    FormRegistry::instance().RegisterForm(TppCustomTemplateDialog::abstractName(),
                                          [] { return static_cast<TppForm*>(new NamingTemplateDialog); });
    NamingTemplateDialog::answer = "Schedule";

    designer().selection().selectOnly(first);
    designer().nudge(5, 0, 0, 0);
    // The template has no database name yet, so Save shows the naming dialog, which answers
    // "Schedule" and stores one record.
    EXPECT_TRUE(window->saveReport()) << "no name yet: Save asks for one";
    EXPECT_EQ(stored.DatabaseSettings().Name(), "Schedule");
    EXPECT_EQ(table.recordCount(), 1);
    EXPECT_FALSE(report->Modified());
    EXPECT_EQ(dialogs.saveAsked, 0) << "no file dialog for a database template";

    const int saved = first->mmLeft();
    designer().nudge(5, 0, 0, 0);
    // Open finds the unsaved nudge and asks about it; answering No discards it, so the reloaded
    // label sits where it was saved.
    dialogs.answer = DesignerDialogs::Answer::No;
    EXPECT_TRUE(window->openReport());
    auto* reloaded = dynamic_cast<TppComponent*>(form.FindComponent("ppLabel1"));
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->mmLeft(), saved) << "the layout read back from the table";

    // Save to File leaves the database alone and asks for a file.
    dialogs.saveFiles = {folder.filePath("copy.rtm")};
    EXPECT_TRUE(window->saveReportToFile());
    EXPECT_TRUE(QFile::exists(folder.filePath("copy.rtm")));
    FormRegistry::instance().UnregisterForm(TppCustomTemplateDialog::abstractName());
}

// A file that fails to parse leaves the loaded report and its file name unchanged after one error
// message. Closing with unsaved changes asks to save, and Cancel keeps the window open.
TEST_F(DesignerWindowTest, OpenKeepsTheOldReportWhenTheFileDoesNotLoadAndClosingAsksToSave) {
    QFile broken(folder.filePath("broken.rtm"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The band list is never closed, so reading this stream fails.
    broken.write("object Report1: TppReport\n  Bands = <garbage\n");
    broken.close();
    dialogs.openFile = broken.fileName();
    EXPECT_FALSE(window->action("actOpen") == nullptr);
    window->action("actOpen")->trigger();
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(form.FindComponent("ppLabel1")) << "the old layout stays";
    EXPECT_EQ(ReportTemplate(*report).FileName(), folder.filePath("report.rtm"));

    designer().selection().selectOnly(first);
    designer().nudge(5, 0, 0, 0);
    dialogs.answer = DesignerDialogs::Answer::Cancel;
    EXPECT_FALSE(window->close());
    // The question names the template's file, report.rtm.
    EXPECT_EQ(dialogs.asked, QStringList{"Save changes to report.rtm ?"});
    dialogs.answer = DesignerDialogs::Answer::Yes;
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(report->Modified()) << "Yes saved it";
}

// The preview runs the report's programs: one that does not compile is
// named with where and why, and the design page comes back.
TEST_F(DesignerWindowTest, ThePreviewSaysWhereAndWhyAProgramDoesNotCompile) {
    // A routine that calls an undeclared identifier must fail when the preview compiles the
    // report's programs. The message names routine, line and column, and the window returns to
    // page 0, the design page.
    registerScriptClasses();
    auto* module = new TraCodeModule(&form);
    module->SetParent(report);
    module->addRoutine("procedure Broken;\r\nbegin\r\n  Foo;\r\nend;");
    window->showPreviewPage();
    QCoreApplication::processEvents();
    EXPECT_EQ(
        dialogs.messages,
        QStringList{"Could not compile program: Broken (line 3, column 3): Undeclared identifier: 'Foo'."});
    EXPECT_EQ(window->pages().currentIndex(), 0);
}

// Registered classes appear as palette actions. Hidden classes come from TppDesigner's
// ShowComponents, where only scLabel hides TppDBText, and a chosen palette class is placed by
// clicking the workspace.
TEST_F(DesignerWindowTest, ThePaletteOffersRegisteredComponentsButTheHiddenOnes) {
    EXPECT_TRUE(window->paletteAction("TppLabel"));
    EXPECT_TRUE(window->paletteAction("TppDBText"));
    TppDesigner settings;
    settings.SetShowComponents({"scLabel"});
    EXPECT_TRUE(settings.HiddenClasses().contains("TppDBText"));
    EXPECT_FALSE(settings.HiddenClasses().contains("TppLabel"));
    window->setHiddenClasses(settings.HiddenClasses());
    EXPECT_TRUE(window->paletteAction("TppLabel"));
    EXPECT_FALSE(window->paletteAction("TppDBText"));

    window->paletteAction("TppLabel")->trigger();
    // A point 4 pixels into band 1, the detail band; the click adds a second component there.
    const QPoint click = at(QPoint(300, designer().layout().areaTop(1) + 4));
    QTest::mouseClick(&surface(), Qt::LeftButton, Qt::NoModifier, click);
    EXPECT_EQ(detail->ObjectCount(), 2);
}

// The preview opens on page 1 without messages. Returning to the design page stops printing, and
// nudging by 1 moves the label from 10 to 11 pixels.
TEST_F(DesignerWindowTest, ThePreviewPageShowsTheReportAndComesBackToTheDesign) {
    window->showPreviewPage();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->pages().currentIndex(), 1);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("; ").toStdString();
    window->showDesignPage();
    EXPECT_FALSE(report->Printing());
    designer().selection().selectOnly(first);
    designer().nudge(1, 0, 0, 0);
    EXPECT_EQ(px(first->mmLeft()), 11) << "the design is editable again";
}

// Destroys the fixture's window so that only the one opened through the TppDesigner component
// exists and raises its events.
TEST_F(DesignerWindowTest, TheDesignerHandsTheWindowsEventsOn) {
    window.reset();
    QTemporaryDir settings;
    TppDesigner component;
    component.SetReport(report);
    component.SetDialogs(&dialogs);
    component.SetSettingsFolder(settings.path());
    component.SetHelpFile("designer.hlp");
    QStringList events;
    component.OnCreate = [&] { events << "create"; };
    component.OnShow = [&] { events << "show"; };
    component.OnTabChange = [&](int page) { events << QStringLiteral("tab change %1").arg(page); };
    component.OnTabChanged = [&](int page) { events << QStringLiteral("tab changed %1").arg(page); };
    component.OnDestroyComponent = [&](TppComponent* gone) { events << "destroy " + gone->Name(); };
    // The help handler sees the configured help file and turns off the designer's own help, so no
    // message box appears.
    component.OnHelp = [&](QString& file, bool& enabled) {
        events << "help " + file;
        enabled = false;
    };
    bool mayClose = false;
    // OnCloseQuery decides whether close succeeds; the first close is refused and the second
    // allowed, so "close" is recorded only once.
    component.OnCloseQuery = [&](bool& canClose) { canClose = mayClose; };
    component.OnClose = [&] { events << "close"; };
    component.Show();
    TppDesignerWindow* shown = component.Form();
    ASSERT_TRUE(shown);
    shown->controller().selection().selectOnly(first);
    shown->controller().deleteSelection();
    shown->showPreviewPage();
    QCoreApplication::processEvents();
    shown->showDesignPage();
    shown->action("actHelpTopics")->trigger();
    dialogs.answer = DesignerDialogs::Answer::No;
    EXPECT_FALSE(shown->close()) << "OnCloseQuery kept it open";
    mayClose = true;
    EXPECT_TRUE(shown->close());
    // Order expected: create and show on opening, destroy for the deleted label, a change/changed
    // pair for page 1 (preview) and for page 0 (design), the help call, then the allowed close.
    EXPECT_EQ(events, (QStringList{"create", "show", "destroy ppLabel1", "tab change 1", "tab changed 1",
                                   "tab change 0", "tab changed 0", "help designer.hlp", "close"}));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("; ").toStdString();
}

// The window reads the designer's events as it needs them: handlers set
// before it opens or while it is open serve Open, Save and Help, and once
// cleared while it is open the window's own commands serve again.
TEST_F(DesignerWindowTest, EventsSetOrClearedWhileTheWindowIsOpenCountFromThen) {
    // Runs the same checks twice, with handlers set before Show and after it, to show the window
    // reads the handlers at the time each command runs.
    window.reset();
    const struct {
        const char* name;
        bool setBeforeShow;
    } cases[] = {{"handlers set before the window opens", true}, {"handlers set while it is open", false}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        dialogs.messages.clear();
        QTemporaryDir settings;
        TppDesigner component;
        component.SetReport(report);
        component.SetDialogs(&dialogs);
        component.SetSettingsFolder(settings.path());
        QStringList handled;
        const auto setHandlers = [&] {
            component.OnCustomOpenDoc = [&] {
                handled << "open";
                return true;
            };
            component.OnCustomSaveDoc = [&] {
                handled << "save";
                return true;
            };
            component.OnHelp = [&](QString&, bool& enabled) {
                handled << "help";
                enabled = false;
            };
        };
        // In the first case the handlers exist before the window opens.
        if (row.setBeforeShow)
            setHandlers();
        component.Show();
        TppDesignerWindow* shown = component.Form();
        ASSERT_TRUE(shown);
        // In the second case they are installed after the window is already open.
        if (!row.setBeforeShow)
            setHandlers();
        const auto runFileAndHelpCommands = [&] {
            for (const char* command : {"actOpen", "actSave", "actHelpTopics"})
                shown->action(command)->trigger();
        };
        runFileAndHelpCommands();
        EXPECT_EQ(handled, (QStringList{"open", "save", "help"}));
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("; ").toStdString();

        // Clearing the handlers on the open window must bring back the window's own Open, Save and
        // Help.
        component.OnCustomOpenDoc = nullptr;
        component.OnCustomSaveDoc = nullptr;
        component.OnHelp = nullptr;
        handled.clear();
        // Marks the report modified so Save has something to write; the cleared flag shows that
        // the built-in save ran.
        report->SetModified(true);
        runFileAndHelpCommands();
        EXPECT_TRUE(handled.isEmpty());
        EXPECT_FALSE(report->Modified()) << "Save wrote the template's own file";
        ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join("; ").toStdString();
        // With no handler, the built-in help shows a single message that mentions Undelete.
        EXPECT_TRUE(dialogs.messages.first().contains("Undelete")) << "the designer's own help";
    }
}

// The designer's settings are published: a form stream keeps them, and set
// on an open window they change it, whose bounds are read back from it.
TEST_F(DesignerWindowTest, TheDesignersSettingsAreStoredWithTheFormAndChangeAnOpenWindow) {
    // Streams a configured TppDesigner and reads it back, then opens a window from it and checks
    // that later setter calls reach the open window and that resizing the window updates the
    // component.
    window.reset();
    registerDesignerClasses();
    auto* component = new TppDesigner(&form);
    component->SetName("Designer1");
    component->SetReport(report);
    component->SetCaption("Schedule designer");
    component->SetShowComponents({"scLabel", "scDBText"});
    component->SetPosition(poDesigned);
    component->SetWindowTag(7);
    TppIcon icon;
    icon.SetData(iconFileBytes(Qt::green));
    component->SetIcon(icon);
    // The component is written as text with form as root; reading it into copyForm with form as
    // lookup root resolves the Report reference back to the same report.
    const QByteArray stream = WriteComponents({component}, &form, StreamForm::Text);
    OwnedComponent copyForm;
    const ReadResult read = ReadComponents(stream, copyForm, &form);
    ASSERT_EQ(read.components.size(), 1);
    const auto* copy = dynamic_cast<const TppDesigner*>(read.components.first());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Caption(), "Schedule designer");
    // Set as {scLabel, scDBText}, the list reads back in the order {scDBText, scLabel}.
    EXPECT_EQ(copy->ShowComponents(), (QStringList{"scDBText", "scLabel"}));
    EXPECT_EQ(copy->Position(), poDesigned);
    EXPECT_EQ(copy->WindowTag(), 7);
    EXPECT_EQ(copy->Icon().Data(), icon.Data());
    EXPECT_EQ(copy->Report(), report);
    // ShowData still has its default at this point, so the stream leaves it out.
    EXPECT_FALSE(stream.contains("ShowData")) << "defaults are not written";

    QTemporaryDir settings;
    component->SetDialogs(&dialogs);
    component->SetSettingsFolder(settings.path());
    // ShowData is set false before Show and is applied when the window opens.
    component->SetShowData(false);
    component->Show();
    TppDesignerWindow* shown = component->Form();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->windowTitle().startsWith("Schedule designer - "))
        << shown->windowTitle().toStdString();
    EXPECT_FALSE(shown->action("actShowData")->isChecked()) << "ShowData is taken when the window opens";
    EXPECT_EQ(shown->windowIcon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::green));
    component->SetCaption("Renamed");
    component->SetTabsVisible(false);
    component->SetShowData(true);
    // These setters act on the already open window: title, report tabs, the ShowData action and
    // width.
    component->SetWindowWidth(640);
    EXPECT_TRUE(shown->windowTitle().startsWith("Renamed - "));
    EXPECT_TRUE(shown->reportTabs().isHidden());
    EXPECT_TRUE(shown->action("actShowData")->isChecked());
    EXPECT_EQ(shown->width(), 640);
    shown->resize(700, 500);
    // Bounds go the other way too: resizing the window updates WindowWidth and WindowHeight on the
    // component.
    EXPECT_EQ(component->WindowWidth(), 700);
    EXPECT_EQ(component->WindowHeight(), 500);
    dialogs.answer = DesignerDialogs::Answer::No;
    shown->close();
    delete component;
}

// Scripts reach the open window as the report's ReportDesigner, and the
// controls on it as a component's DesignControl and, while it is selected,
// its SelectionObject, each where the component is drawn.
TEST_F(DesignerWindowTest, ScriptsSeeTheOpenDesignerAndWhereItDrawsAComponent) {
    // Script lookups reach the designer window through the report and each component's drawn
    // control through the component. SelectionObject exists only while the component is selected.
    registerDesignerClasses();
    auto* shown = dynamic_cast<TraForm*>(TraWindowObjects::find("ReportDesigner", *report));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->caption(), window->windowTitle());

    auto* control = dynamic_cast<TraControl*>(TraWindowObjects::find("DesignControl", *first));
    ASSERT_TRUE(control);
    // ppLabel1 is drawn at workspace (10, 10) with size 60 x 17, and the control's bounds are in
    // the window's widget coordinates.
    const QRect drawn(at(QPoint(10, 10)), QSize(60, 17));
    EXPECT_EQ(control->bounds(), drawn);
    EXPECT_FALSE(TraWindowObjects::find("SelectionObject", *first)) << "not selected";
    designer().selection().selectOnly(first);
    auto* selection = dynamic_cast<TraControl*>(TraWindowObjects::find("SelectionObject", *first));
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->bounds(), drawn);
    EXPECT_EQ(TraWindowObjects::find("DesignControl", *first), control) << "one stand-in per component";
    designer().deleteSelection();
    // After deletion the same control object remains but reports empty bounds.
    EXPECT_EQ(control->bounds(), QRect()) << "a deleted component is drawn nowhere";

    // Once the window is destroyed the lookups return nothing, for the report and for a component
    // that was never looked up.
    window.reset();
    EXPECT_FALSE(TraWindowObjects::find("ReportDesigner", *report)) << "nil once the window is gone";
    EXPECT_FALSE(TraWindowObjects::find("DesignControl", *second));
}

// Edit options pull in the matching view options, and roViewVariables is always added. With
// interface riDialog the options become roViewVariables | roEditVariables, and a later
// roEditEvents leaves only roViewVariables. With interface 0 every option is dropped.
TEST(DesignerSettingsStoreTest, RapOptionsAreNormalisedByTheInterface) {
    TppDesigner designer;
    designer.SetRAPOptions(roEditEvents | roEditGlobals);
    EXPECT_EQ(designer.RAPOptions(),
              unsigned(roViewVariables | roViewEvents | roEditEvents | roViewGlobals | roEditGlobals));
    designer.SetRAPInterface(riDialog);
    EXPECT_EQ(designer.RAPOptions(), unsigned(roViewVariables | roEditVariables));
    designer.SetRAPOptions(roEditEvents);
    EXPECT_EQ(designer.RAPOptions(), unsigned(roViewVariables));
    designer.SetRAPInterface(0);
    designer.SetRAPOptions(roEditEvents);
    EXPECT_EQ(designer.RAPOptions(), 0u);
}

// Before the user has placed it, the designer opens at 790 x 600 on a
// 1024 x 768 screen and in proportion on others, centred, never beyond the screen.
TEST(DesignerDefaultBounds, ScaleWithTheScreenAndStayOnIt) {
    // Each case gives a screen and the bounds expected for it.
    const struct {
        const char* name;
        QRect screen;
        QRect expected;
    } cases[] = {
        {"the screen it was laid out for", QRect(0, 0, 1024, 768), QRect(117, 84, 790, 600)},
        {"1400 x 1000", QRect(0, 0, 1400, 1000), QRect(160, 109, 1080, 781)},
        {"a 1400 x 1000 screen at twice the scale", QRect(0, 0, 700, 500), QRect(80, 55, 540, 390)},
        {"a second screen to the right", QRect(1920, 0, 1024, 768), QRect(2037, 84, 790, 600)},
    };
    // Worked: on 1400 x 1000, 790 * 1400 / 1024 = 1080 and 600 * 1000 / 768 = 781 after
    // truncation, centred at ((1400 - 1080) / 2, (1000 - 781) / 2) = (160, 109). The second screen
    // keeps its offset of 1920.
    for (const auto& c : cases) {
        const QRect bounds = defaultDesignerBounds(c.screen);
        EXPECT_EQ(bounds, c.expected) << c.name;
        EXPECT_TRUE(c.screen.contains(bounds)) << c.name;
    }
    // Width 1200 is cut to the screen's 1024 at x 0; height 300 fits, so y moves from 900 to 768 -
    // 300 = 468.
    EXPECT_EQ(fitOnScreen(QRect(-50, 900, 1200, 300), QRect(0, 0, 1024, 768)), QRect(0, 468, 1024, 300))
        << "saved on a larger screen: shrunk and moved onto this one";
}

// The property panel shows whole names beside readable values, and edits
// that undo back to what was saved leave nothing to save.
TEST_F(DesignerWindowTest, ThePanelShowsWholeNamesAndValuesAndUndoReturnsToSaved) {
    window->show();
    QCoreApplication::processEvents();
    PropertyPanel& panel = window->propertyPanel();
    EXPECT_GE(panel.width(), 220) << "the panel has room for its two columns";
    // The report's nested PrinterSetup names are long; the tooltip gives the whole name and the
    // name column must leave room for values.
    window->propertyPanel().setObject(report);
    QCoreApplication::processEvents();
    const int row = panel.rowOf("PrinterSetup.MarginBottom");
    ASSERT_GE(row, 0);
    EXPECT_EQ(panel.item(row, 0)->toolTip(), "PrinterSetup.MarginBottom");
    EXPECT_LT(panel.columnWidth(0), panel.viewport()->width()) << "the values stay in sight";

    designer().selection().selectOnly(first);
    emit designer().selectionChanged();
    QCoreApplication::processEvents();
    // A value with four decimals must read back exactly, without single-precision rounding noise.
    panel.editProperty("Left", "1.1024");
    QCoreApplication::processEvents();
    const int left = panel.rowOf("Left");
    ASSERT_GE(left, 0);
    EXPECT_EQ(panel.item(left, 1)->text(), "1.1024") << "no single-precision noise";
    EXPECT_TRUE(report->Modified());
    EXPECT_TRUE(window->windowTitle().endsWith('*'));
    // The action's icon text stays "Undo" so the toolbar button keeps its width, while its menu
    // text names the change.
    EXPECT_EQ(window->action("actUndo")->iconText(), "Undo") << "the toolbar's button keeps its width";
    EXPECT_EQ(window->action("actUndo")->text(), "&Undo Change Left");

    // Undoing back to the state at opening clears the modified flag and the title's asterisk.
    window->action("actUndo")->trigger();
    EXPECT_FALSE(report->Modified()) << "undo is back where the report was opened";
    EXPECT_FALSE(window->windowTitle().endsWith('*'));
    window->action("actRedo")->trigger();
    // Saving after redo moves the clean point, so an edit followed by one undo is unmodified
    // again.
    ASSERT_TRUE(window->saveReport());
    panel.editProperty("Left", "2");
    window->action("actUndo")->trigger();
    // Readable names drop the path and the mm prefix and split the words.
    EXPECT_FALSE(report->Modified()) << "undo is back where it was saved";
    EXPECT_EQ(readablePropertyName("PrinterSetup.mmMarginTop"), "Margin Top");
}

// The orientation actions follow the printer setup through undo as well as through the action.
TEST_F(DesignerWindowTest, OrientationIsCheckedAsThePrinterSetupSays) {
    EXPECT_TRUE(window->action("actPortrait")->isChecked());
    window->action("actLandscape")->trigger();
    EXPECT_EQ(report->PrinterSetup().Orientation(), poLandscape);
    EXPECT_TRUE(window->action("actLandscape")->isChecked());
    window->action("actUndo")->trigger();
    EXPECT_TRUE(window->action("actPortrait")->isChecked()) << "undo checks the orientation back";
}

// In a report of several columns the bands that print in each column are
// as wide as a column on the workspace; the others as wide as the page.
TEST_F(DesignerWindowTest, ColumnBandsAreAsWideAsAColumn) {
    // With one column every band is page wide; with three columns only the detail band shrinks to
    // the column width in pixels plus 1.
    const int page = designer().workspaceWidth();
    EXPECT_EQ(designer().bandWidth(*detail), page) << "one column: the page";
    report->SetColumns(3);
    EXPECT_EQ(designer().bandWidth(*header), page);
    EXPECT_EQ(designer().bandWidth(*footer), page);
    EXPECT_EQ(designer().bandWidth(*detail), px(report->mmColumnWidth()) + 1);
    EXPECT_LT(designer().bandWidth(*detail), page / 2);

    window->refresh();
    QCoreApplication::processEvents();
    // Grabs the workspace to check that paper is drawn only inside the column.
    const QImage shown = window->workspace().grab().toImage();
    const int detailTop = designer().layout().areaTop(designer().bandIndex(detail));
    const QPoint beyondColumn = at(QPoint(designer().bandWidth(*detail) + 20, detailTop + 30));
    const QPoint inColumn = at(QPoint(designer().bandWidth(*detail) - 20, detailTop + 30));
    // The grabbed image is in device pixels, so widget points are scaled by its ratio before
    // reading a pixel.
    const qreal ratio = shown.devicePixelRatio();
    EXPECT_EQ(shown.pixelColor(inColumn * ratio), QColor(Qt::white));
    EXPECT_NE(shown.pixelColor(beyondColumn * ratio), QColor(Qt::white)) << "no band beyond the column";
}

// Ctrl+wheel zooms the workspace from 50 to 400 %: the rulers follow, and a
// click lands on the component drawn under it.
TEST_F(DesignerWindowTest, TheWorkspaceZoomsWithItsRulers) {
    // Ctrl+wheel steps the zoom: one notch up from 100 gives 125, and repeated notches stop at 400
    // and 50.
    DesignWorkspace& workspace = window->workspace();
    const QSize atActualSize = workspace.sizeHint();
    // Builds a Ctrl+wheel event at (50, 50) with the given vertical delta and sends it directly to
    // the workspace.
    const auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(50, 50), workspace.mapToGlobal(QPointF(50, 50)), {}, QPoint(0, delta),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&workspace, &event);
    };
    wheel(120);
    EXPECT_EQ(workspace.zoom(), 125);
    for (int i = 0; i < 10; ++i)
        wheel(120);
    EXPECT_EQ(workspace.zoom(), 400) << "no further than 400 %";
    for (int i = 0; i < 10; ++i)
        wheel(-120);
    EXPECT_EQ(workspace.zoom(), 50) << "no smaller than 50 %";
    window->action("actZoom100")->trigger();
    EXPECT_EQ(workspace.zoom(), 100);

    workspace.setZoom(200);
    QCoreApplication::processEvents();
    // At 200 % the workspace content beyond the ruler is about twice as wide, within 2 pixels for
    // rounding.
    EXPECT_NEAR(workspace.sizeHint().width() - DesignWorkspace::kRulerSize,
                2 * (atActualSize.width() - DesignWorkspace::kRulerSize), 2);
    EXPECT_EQ(window->findChild<QLabel*>("zoomStatus")->text(), "200 %");
    // The ruler's inch mark, a full-depth tick, lies two inches of screen out.
    const int ppi = DesignerController::toPixels(25400, false);
    const QImage shown = workspace.grab().toImage();
    const qreal ratio = shown.devicePixelRatio();
    EXPECT_EQ(shown.pixelColor(QPoint(DesignWorkspace::kRulerSize + 2 * ppi, 4) * ratio), QColor(Qt::black));

    // Mapping the centre of the second component to widget coordinates and back must round-trip at
    // 200 %, and a click there selects it.
    const PixelBox box = designer().boxOf(*second);
    const QPoint centre(box.left + box.width / 2, box.top + box.height / 2);
    EXPECT_EQ(workspace.toWorkspace(workspace.toWidget(centre)), centre);
    QTest::mouseClick(&workspace, Qt::LeftButton, Qt::NoModifier, workspace.toWidget(centre));
    EXPECT_EQ(designer().selection().primary(), second) << "the click finds what is drawn there";
}

} // namespace
