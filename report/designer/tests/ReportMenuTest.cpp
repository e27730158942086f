/*
 * Tests drive the designer window's report menu and the setup dialogs it opens against the
 * fixture's report. Each test checks what the report holds afterwards, the messages and questions
 * ScriptedDialogs records instead of showing, and that undo and redo restore it. The fixture
 * constructor shows one window, and designer() and undo() reach its controller and undo stack,
 * where every change the tests make lands. Most tests accept or reject a dialog, inspect the
 * report, then undo and redo to show that one step covers the whole change. Placed and placedIn
 * snapshot a band's components before a removal and after undo.
 */
#include "DesignerFixture.h"
#include "ScheduleData.h"
#include "ScriptedDialogs.h"

#include "BandToggleCommand.h"
#include "DataSource.h"
#include "FormRegistry.h"
#include "LanguageStringNumbers.h"
#include "MemoryTable.h"
#include "PageSetupCommand.h"
#include "PageSetupDialog.h"
#include "PrintToFileSetupDialog.h"
#include "RecentTemplates.h"
#include "ReportDataDialog.h"
#include "TppCustomTemplateDialog.h"
#include "TppDesignerWindow.h"
#include "TppReportTemplate.h"
#include "Units.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ReportMenuTest : public ::testing::Test, public DesignerFixture {
protected:
    // The window gets dialogs by reference; window is declared after dialogs, so it is destroyed
    // first.
    ReportMenuTest() {
        window = std::make_unique<TppDesignerWindow>(*report, dialogs, events);
        window->show();
    }

    // The window's own controller: commands from its menu and from the dialogs built on it land on
    // this undo stack.
    DesignerController& designer() const { return window->controller(); }
    QUndoStack& undo() const { return designer().undoStack(); }

    ScriptedDialogs dialogs;
    std::unique_ptr<TppDesignerWindow> window;
};

// What identifies a component's place: its name, its band's name, its index and its position, used
// to show that undo restores the same names, places and order.
struct Placed {
    QString name;
    QString band;
    int index;
    int left;
    int top;
};

// Lists a band's components in Objects order; a null band gives an empty list, so a comparison
// against a missing band fails without a crash.
QList<Placed> placedIn(const TppBand* band) {
    QList<Placed> placed;
    if (band)
        for (const TppComponent* component : band->Objects())
            placed << Placed{component->Name(), band->Name(), component->Index(), component->mmLeft(),
                             component->mmTop()};
    return placed;
}

// Needed by EXPECT_EQ on lists of Placed; all five fields must match.
bool operator==(const Placed& a, const Placed& b) {
    return a.name == b.name && a.band == b.band && a.index == b.index && a.left == b.left && a.top == b.top;
}

TEST_F(ReportMenuTest, EachBandToggleAddsOrRemovesItsBandAndUndoBringsItBackWithItsComponents) {
    // The fixture has a header with labels and an empty footer, and no title, summary or page style.
    for (const ToggledBand& toggled : toggledBands()) {
        // Names the toggle in each failure so a loop pass can be traced to its band.
        SCOPED_TRACE(toggled.objectName);
        QAction* command = window->action(QString::fromLatin1(toggled.objectName));
        ASSERT_TRUE(command && command->isCheckable());
        // A band the report lacks is first added through its toggle, which must then read checked;
        // a band already there skips this and is only removed and restored.
        if (!report->GetBand(toggled.bandType)) {
            EXPECT_FALSE(command->isChecked());
            command->trigger();
            TppBand* added = report->GetBand(toggled.bandType);
            ASSERT_TRUE(added);
            EXPECT_TRUE(command->isChecked());
            EXPECT_FALSE(added->Name().isEmpty()) << "a new band is named like any component";
        }
        TppBand* band = report->GetBand(toggled.bandType);
        // An empty band gets a probe label named after the band type, so there is always a
        // component to lose and get back.
        if (band->Objects().isEmpty())
            addLabel(qPrintable(QStringLiteral("ppProbe%1").arg(toggled.bandType)), band, 7, 1, 30, 17);
        const QString bandName = band->Name();
        const QList<Placed> before = placedIn(band);
        ASSERT_FALSE(before.isEmpty());
        // Selecting a component of the band shows that removal also empties the selection.
        designer().selection().selectOnly(band->Objects().first());
        const int bandsBefore = report->BandCount();

        // The second trigger removes the band: one band fewer, its components gone and the toggle
        // unchecked.
        command->trigger();
        EXPECT_FALSE(report->GetBand(toggled.bandType));
        EXPECT_FALSE(command->isChecked());
        EXPECT_EQ(report->BandCount(), bandsBefore - 1);
        EXPECT_FALSE(form.FindComponent(before.first().name)) << "the band's components went with it";
        EXPECT_TRUE(designer().selection().isEmpty()) << "nothing of the band stays selected";

        // Undo, then redo, then undo again must each give the same snapshot, so the restore holds
        // when repeated.
        undo().undo();
        ASSERT_TRUE(report->GetBand(toggled.bandType));
        EXPECT_EQ(report->GetBand(toggled.bandType)->Name(), bandName);
        EXPECT_EQ(placedIn(report->GetBand(toggled.bandType)), before) << "same names, places and order";
        EXPECT_TRUE(command->isChecked());
        undo().redo();
        EXPECT_FALSE(report->GetBand(toggled.bandType));
        undo().undo();
        EXPECT_EQ(placedIn(report->GetBand(toggled.bandType)), before);
    }
    // The bands keep their print order whatever came and went.
    QStringList order;
    // After all the toggles, reading the bands' SortKey values in Bands order must already give a
    // sorted list.
    for (const TppBand* band : report->Bands())
        order << band->SortKey();
    QStringList sorted = order;
    sorted.sort();
    EXPECT_EQ(order, sorted);
}

TEST_F(ReportMenuTest, PageSetupOkChangesPaperMarginsAndColumnsAsOneUndoableStep) {
    const TppPageDef original = report->PageDef();
    PageSetupDialog dialog(designer(), dialogs);
    dialog.show();
    QString a4;
    // Keeps the last paper name starting with A4 that the list offers, since exact names depend on
    // the printer list.
    for (int index = 0; index < dialog.paperBox().count(); ++index)
        if (dialog.paperBox().itemText(index).startsWith("A4"))
            a4 = dialog.paperBox().itemText(index);
    ASSERT_FALSE(a4.isEmpty()) << "every printer list has A4";
    dialog.paperBox().setCurrentText(a4);
    // setCurrentText alone leaves the size fields as they were; the dialog acts on textActivated,
    // the signal a user's pick emits.
    emit dialog.paperBox().textActivated(a4);
    EXPECT_EQ(dialog.widthEdit().text(), "8.268") << "210 mm in the report's inches";
    // Landscape swaps the sides, so the width shows the former height.
    dialog.landscapeButton().click();
    EXPECT_EQ(dialog.widthEdit().text(), "11.693") << "the page turned";
    dialog.marginEdit(PageSetupDialog::Left).setText("0.5");
    dialog.columnsBox().setValue(2);
    // accept applies paper, orientation, margin and columns together, which is why the undo count
    // below is one.
    dialog.accept();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("; ").toStdString();
    EXPECT_EQ(report->PrinterSetup().Orientation(), poLandscape);
    EXPECT_EQ(report->PageDef().mmWidth, 297000);
    EXPECT_EQ(report->PageDef().mmHeight, 210000);
    EXPECT_EQ(report->PageDef().mmMarginLeft, UnitsToMM(0.5f, utInches, Axis::Horizontal));
    EXPECT_EQ(report->PageDef().mmMarginTop, original.mmMarginTop) << "an untouched figure is not set again";
    EXPECT_EQ(report->Columns(), 2);
    ASSERT_TRUE(report->GetBand(btColumnHeader)) << "columns bring their header and footer";
    const QString columnHeader = report->GetBand(btColumnHeader)->Name();
    EXPECT_FALSE(columnHeader.isEmpty());
    EXPECT_TRUE(report->Modified());
    EXPECT_EQ(undo().count(), 1);

    // That one undo reverts everything: page definition, portrait orientation, a single column and
    // no column bands.
    undo().undo();
    EXPECT_EQ(report->PageDef(), original);
    EXPECT_EQ(report->PrinterSetup().Orientation(), poPortrait);
    EXPECT_EQ(report->Columns(), 1);
    EXPECT_FALSE(report->GetBand(btColumnHeader));
    EXPECT_FALSE(report->GetBand(btColumnFooter));
    undo().redo();
    EXPECT_EQ(report->PageDef().mmWidth, 297000);
    EXPECT_EQ(report->Columns(), 2);
    ASSERT_TRUE(report->GetBand(btColumnHeader));
    // Redo brings back the column header under the name it first got.
    EXPECT_EQ(report->GetBand(btColumnHeader)->Name(), columnHeader);
}

TEST_F(ReportMenuTest, PageSetupRefusesFiguresThatMeanNothingAndCancelChangesNothing) {
    const TppPageDef original = report->PageDef();
    // Each case sets only the fields it names; a null field leaves the dialog's own value.
    struct Case {
        const char* name;
        const char* width;
        const char* left;
        const char* right;
        const char* message;
    };
    const Case cases[] = {
        {"a width that is no number", "wide", nullptr, nullptr, "The paper width \"wide\" is not a number."},
        {"a paper of no width", "0", nullptr, nullptr, "The paper width must be greater than 0."},
        {"a paper longer than 100 metres", "99999", nullptr, nullptr, "The paper width is too large."},
        {"a negative margin", nullptr, "-1", nullptr, "The left margin cannot be negative."},
        {"margins wider than the paper", nullptr, "5", "4",
         "The margins leave no room to print on the paper."},
    };
    // A fresh dialog and an empty message list for each case, so each sees exactly the one message
    // its own input causes.
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        dialogs.messages.clear();
        PageSetupDialog dialog(designer(), dialogs);
        dialog.show();
        if (row.width)
            dialog.widthEdit().setText(row.width);
        if (row.left)
            dialog.marginEdit(PageSetupDialog::Left).setText(row.left);
        if (row.right)
            dialog.marginEdit(PageSetupDialog::Right).setText(row.right);
        dialog.accept();
        EXPECT_EQ(dialogs.messages, QStringList{row.message});
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays for a correction";
        EXPECT_EQ(report->PageDef(), original);
    }

    // Cancel after edits: reject must leave no page change, no undo entry and no modified flag.
    PageSetupDialog dialog(designer(), dialogs);
    dialog.show();
    dialog.landscapeButton().click();
    dialog.marginEdit(PageSetupDialog::Top).setText("1");
    dialog.reject();
    EXPECT_EQ(report->PageDef(), original);
    EXPECT_EQ(report->PrinterSetup().Orientation(), poPortrait);
    EXPECT_FALSE(undo().canUndo());
    EXPECT_FALSE(report->Modified());
}

// A narrower page deletes the controls left wholly outside it, once the
// user says so, in the same undoable step; with columns, the controls
// beyond a column's width in the bands printed in columns.
TEST_F(ReportMenuTest, APageTooNarrowForSomeControlsAsksBeforeDeletingThem) {
    const TppPageDef original = report->PageDef();
    const int secondLeft = second->mmLeft();
    // Each call opens a new dialog for a 1.5 inch paper with quarter-inch side margins, leaving 1
    // inch to print on, and returns it so that its visibility can be checked after accept.
    const auto narrow = [this] {
        auto dialog = std::make_unique<PageSetupDialog>(designer(), dialogs);
        dialog->show();
        dialog->widthEdit().setText("1.5");
        dialog->marginEdit(PageSetupDialog::Left).setText("0.25");
        dialog->marginEdit(PageSetupDialog::Right).setText("0.25");
        dialog->accept();
        return dialog;
    };
    const QStringList question{"Controls beyond the new page width will be deleted."};

    // Answer No: the question is asked once, and the dialog stays open with nothing changed.
    dialogs.answer = DesignerDialogs::Answer::No;
    EXPECT_TRUE(narrow()->isVisible()) << "No keeps the setup open and changes nothing";
    EXPECT_EQ(dialogs.asked, question);
    EXPECT_EQ(report->PageDef(), original);
    EXPECT_TRUE(form.FindComponent("ppLabel2"));

    dialogs.asked.clear();
    // Answer Yes: the dialog closes, the page changes and ppLabel2 is deleted while ppLabel1
    // stays.
    dialogs.answer = DesignerDialogs::Answer::Yes;
    EXPECT_FALSE(narrow()->isVisible());
    EXPECT_EQ(dialogs.asked, question);
    EXPECT_EQ(report->PageDef().printableWidth(), UnitsToMM(1.0f, utInches, Axis::Horizontal));
    EXPECT_FALSE(form.FindComponent("ppLabel2")) << "the label an inch from the left is outside";
    EXPECT_TRUE(form.FindComponent("ppLabel1"));
    // Page change and deletion share one undo entry; undo brings ppLabel2 back at its old left.
    EXPECT_EQ(undo().count(), 1);
    undo().undo();
    EXPECT_EQ(report->PageDef(), original);
    auto* back = dynamic_cast<TppComponent*>(form.FindComponent("ppLabel2"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->mmLeft(), secondLeft);

    // controlsOutside is called directly. With two columns it returns only farRight, added in the
    // detail, along with the column-width message; with one column it returns nothing.
    TppLabel* farRight = addLabel("ppLabel9", detail, 480, 0, 20, 17);
    const ControlsOutside inColumns = controlsOutside(*report, {report->PrinterSetup(), 2});
    EXPECT_EQ(inColumns.components, (QList<TppComponent*>{farRight}))
        << "five inches in is past the second half of the page, in the detail only";
    EXPECT_EQ(inColumns.message, kMsgControlsBeyondColumnWidth);
    EXPECT_TRUE(controlsOutside(*report, {report->PrinterSetup(), 1}).components.isEmpty());
}

TEST_F(ReportMenuTest, PrintToFileSetupSetsTheDeviceFileAndFormatInOneUndoableStep) {
    PrintToFileSetupDialog dialog(designer(), dialogs);
    dialog.show();
    // findData matches the data stored with each entry; a negative index would mean that device is
    // not offered.
    const int text = dialog.deviceBox().findData("TextFile");
    const int archive = dialog.deviceBox().findData("ArchiveFile");
    ASSERT_GE(text, 0);
    ASSERT_GE(archive, 0) << "every registered file device is offered";
    EXPECT_FALSE(dialog.printToFileBox().isChecked()) << "the report prints to the screen";

    // Print to file with no file name is refused with one message and the device stays Screen.
    dialog.printToFileBox().setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialogs.messages, QStringList{"Choose the file to print to."});
    EXPECT_EQ(report->DeviceType(), "Screen");

    dialog.deviceBox().setCurrentIndex(text);
    EXPECT_TRUE(dialog.textFileTypeBox().isEnabled());
    dialogs.saveFiles = {"/tmp/schedule"};
    // Browse takes the next scripted save path and adds the text device's extension to it.
    dialog.browseButton().click();
    EXPECT_EQ(dialog.fileNameEdit().text(), "/tmp/schedule.txt") << "the device's extension is added";
    dialog.textFileTypeBox().setCurrentIndex(dialog.textFileTypeBox().findData(int(ftTab)));
    // An archive keeps a name of its own.
    dialog.deviceBox().setCurrentIndex(archive);
    // Each device shows its own file name: empty for the archive until one is typed, and the text
    // file's name again on switching back.
    EXPECT_FALSE(dialog.textFileTypeBox().isEnabled());
    EXPECT_EQ(dialog.fileNameEdit().text(), "");
    dialog.fileNameEdit().setText("/tmp/schedule.raf");
    dialog.deviceBox().setCurrentIndex(text);
    EXPECT_EQ(dialog.fileNameEdit().text(), "/tmp/schedule.txt");
    dialog.allowPrintToFileBox().setChecked(true);
    // accept writes the device, both file names, the format and the allow flag as one undo step.
    dialog.accept();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(report->DeviceType(), "TextFile");
    EXPECT_EQ(report->TextFileName(), "/tmp/schedule.txt");
    EXPECT_EQ(report->ArchiveFileName(), "/tmp/schedule.raf");
    EXPECT_EQ(report->TextFileType(), ftTab);
    EXPECT_TRUE(report->AllowPrintToFile());
    EXPECT_EQ(undo().count(), 1);
    // Undo restores every setting, the comma format included.
    undo().undo();
    EXPECT_EQ(report->DeviceType(), "Screen");
    EXPECT_EQ(report->TextFileName(), "");
    EXPECT_EQ(report->ArchiveFileName(), "");
    EXPECT_EQ(report->TextFileType(), ftComma);
    EXPECT_FALSE(report->AllowPrintToFile());
    // Redo puts the file settings back, so the second dialog opens with them.
    undo().redo();

    // Turning file output off returns the report to the screen.
    PrintToFileSetupDialog again(designer(), dialogs);
    EXPECT_TRUE(again.printToFileBox().isChecked());
    EXPECT_EQ(again.fileNameEdit().text(), "/tmp/schedule.txt");
    // Unchecking print to file sets the device back to Screen but keeps the text file name.
    again.printToFileBox().setChecked(false);
    again.accept();
    EXPECT_EQ(report->DeviceType(), "Screen");
    EXPECT_EQ(report->TextFileName(), "/tmp/schedule.txt");
}

TEST_F(ReportMenuTest, TheDataDialogOffersTheReachablePipelinesAndNoneUndoably) {
    ScheduleData data;
    // The pipeline is created on the form after the window exists, and the dialog built next still
    // lists it.
    TppDBPipeline* pipeline = data.pipeline(form);
    ReportDataDialog dialog(designer(), dialogs);
    QStringList offered;
    for (int row = 0; row < dialog.pipelineList().count(); ++row)
        offered << dialog.pipelineList().item(row)->text();
    // (none) comes first and is current while the report has no pipeline.
    EXPECT_EQ(offered, (QStringList{"(none)", "Customers"}));
    EXPECT_EQ(dialog.pipelineList().currentRow(), 0);
    dialog.pipelineList().setCurrentRow(1);
    // accept sets the report's pipeline in a step that undo takes back.
    dialog.accept();
    EXPECT_EQ(report->DataPipeline(), pipeline);
    undo().undo();
    EXPECT_EQ(report->DataPipeline(), nullptr);
    undo().redo();

    ReportDataDialog again(designer(), dialogs);
    EXPECT_EQ(again.pipelineList().currentRow(), 1) << "the report's pipeline is the one chosen";
    // Row 0 means no pipeline: accepting it clears the report's.
    again.pipelineList().setCurrentRow(0);
    again.accept();
    EXPECT_EQ(report->DataPipeline(), nullptr);
}

// Answers the template's database dialog with a name, as a user would.
class NamingTemplateDialog final : public TppCustomTemplateDialog {
public:
    // Show and Close do nothing, so no window appears; ShowModal fills in the name and returns
    // true, as if a user had typed it and pressed Ok.
    void Show() override {}
    bool ShowModal() override {
        // The comma checks that recent entries keep such a name whole.
        TemplateName = QStringLiteral("Schedule, monthly");
        return true;
    }
    void Close() override {}
};

TEST_F(ReportMenuTest, ADatabaseTemplateIsARecentEntryThatOpensFromTheDatabaseAgain) {
    MemoryTable table;
    storeTemplatesIn(table);
    TppReportTemplate& stored = ReportTemplate(*report);
    // This name dialog is registered only around the saveReportAs call and unregistered straight
    // after it.
    FormRegistry::instance().RegisterForm(TppCustomTemplateDialog::abstractName(),
                                          [] { return static_cast<TppForm*>(new NamingTemplateDialog); });
    ASSERT_TRUE(window->saveReportAs());
    FormRegistry::instance().UnregisterForm(TppCustomTemplateDialog::abstractName());

    // The recent entry for a database template holds the name, the save kind and three more items,
    // in this order.
    const QStringList entry = {"Schedule, monthly", "stDatabase", "plTemplates", "name", "body"};
    ASSERT_EQ(window->recentReports().entries(), QList<QStringList>{entry});
    EXPECT_EQ(RecentReports::decode(window->recentReports().lines().first()), entry)
        << "the comma in the name survives the stored line";
    ASSERT_TRUE(window->action("actRecent0"));
    EXPECT_EQ(window->action("actRecent0")->text(), "&1 Schedule, monthly");

    // Elsewhere meanwhile: a file, and the label moved.
    QTemporaryDir folder;
    // Saving to a file makes that entry the newest and moves the database entry to index 1.
    ASSERT_TRUE(window->saveReportAs(folder.filePath("other.rtm")));
    const int saved = first->mmLeft();
    designer().selection().selectOnly(first);
    // The label moves after the last save, so reopening must bring back the saved left.
    designer().nudge(5, 0, 0, 0);
    // No is the scripted answer to any question raised while the template opens.
    dialogs.answer = DesignerDialogs::Answer::No;
    ASSERT_EQ(window->recentReports().entries().value(1), entry);
    // The second recent entry reopens the template from the table.
    window->action("actRecent1")->trigger();

    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("; ").toStdString();
    EXPECT_EQ(stored.SaveTo(), stDatabase);
    EXPECT_EQ(stored.DatabaseSettings().Name(), "Schedule, monthly");
    auto* reloaded = dynamic_cast<TppComponent*>(form.FindComponent("ppLabel1"));
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->mmLeft(), saved) << "the layout read back from the table";
    EXPECT_EQ(window->recentReports().entries().first(), entry) << "opened, it is the newest again";

    // An entry whose pipeline is gone is refused and leaves the template where it was.
    stored.SetSaveTo(stFile);
    // Setting the save target to file first lets the test see that a refused open leaves it alone;
    // touch then puts a new entry first whose pipeline, plMissing, the form lacks.
    window->recentReports().touch({"Gone", "stDatabase", "plMissing", "name", "body"});
    // Reapplying the settings rebuilds the recent menu from the current list.
    window->applySettings(window->currentSettings());
    // The menu's old entries go later; the new ones are those to find.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Opening the entry is refused with one message, and the save target, the database settings
    // and the layout stay as they were.
    window->action("actRecent0")->trigger();
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(stored.SaveTo(), stFile);
    EXPECT_EQ(stored.DatabaseSettings().DataPipeline(), form.FindComponent("plTemplates"));
    EXPECT_EQ(stored.DatabaseSettings().Name(), "Schedule, monthly");
    EXPECT_TRUE(form.FindComponent("ppLabel1"));
}

} // namespace
