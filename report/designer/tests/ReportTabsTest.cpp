/*
 * Drives a designer window over the fixture's report through its tabs, one for the main report and
 * one for each child report of a subreport, by clicking tabs and triggering the window's named
 * actions. The constructor builds the subreports, clears the modified flag and shows the window.
 * Each test then acts through chooseTab, click and the actions, and reads results back through
 * captions, layoutOf, the selected list and the scripted dialogs' recorded questions and messages.
 */
#include "DesignerFixture.h"
#include "ScriptedDialogs.h"

#include "ComponentWriter.h"
#include "DesignWorkspace.h"
#include "PropertyPanel.h"
#include "ReportTabs.h"
#include "SubReportTemplates.h"
#include "TppChildReport.h"
#include "TppDataTreeWindow.h"
#include "TppDesigner.h"
#include "TppDesignerWindow.h"
#include "TppReportTemplate.h"
#include "TppSubReport.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The fixture's report with a subreport in its detail band; the child
// report holds a label and a subreport of its own.
class ReportTabsTest : public ::testing::Test, public DesignerFixture {
protected:
    ReportTabsTest() {
        outer = addSubReport("ppSubReport1", detail);
        child = outer->ChildReportIfAny();
        childDetail = child->GetBand(btDetail);
        inner = addLabel("ppLabel10", childDetail, 5, 5, 40, 17);
        nested = addSubReport("ppSubReport2", childDetail);
        // Cleared only after the subreports are built, so later Modified() checks and the close
        // prompt reflect only the tests' own edits.
        report->SetModified(false);
        window = std::make_unique<TppDesignerWindow>(*report, dialogs, events);
        // Appends each report handed to OnReportSelected, so tests compare the whole sequence of
        // switches.
        events.OnReportSelected = [this](TppCustomReport* chosen) { selected << chosen; };
        window->resize(1000, 700);
        window->show();
    }

    TppSubReport* addSubReport(const char* name, TppBand* band) {
        auto* subReport = new TppSubReport(&form);
        subReport->SetName(name);
        // The user name drops the first two characters, so "ppSubReport1" becomes "SubReport1",
        // the caption the tests expect on its tab.
        subReport->SetUserName(QString::fromLatin1(name).mid(2));
        subReport->SetBand(band);
        subReport->SetBounds(mm(200), 0, mm(100), mm(30, true));
        // Gives the subreport its child report, which ChildReportIfAny returns in the constructor.
        createChildReport(*subReport);
        return subReport;
    }

    DesignerController& designer() const { return window->controller(); }
    ReportTabs& tabs() const { return window->reportTabs(); }
    // Tab captions in tab order, the form most assertions compare against.
    QStringList captions() const {
        QStringList captions;
        for (int index = 0; index < tabs().count(); ++index)
            captions << tabs().tabText(index);
        return captions;
    }
    void chooseTab(int index) const {
        // Clicks the centre of the tab's rectangle, so the switch goes through the tab bar's own
        // mouse handling.
        QTest::mouseClick(&tabs(), Qt::LeftButton, Qt::NoModifier, tabs().tabRect(index).center());
    }
    // A click on the workspace, in workspace pixels.
    void click(QPoint point) const {
        // toWidget maps the workspace point to widget coordinates for the mouse event.
        QTest::mouseClick(&window->workspace(), Qt::LeftButton, Qt::NoModifier,
                          window->workspace().toWidget(point));
    }
    // x stays as given while y is offset by the band's areaTop in the current layout, so inBand(1,
    // 400, 5) lands 5 pixels into band 1 however tall the bands above it are.
    QPoint inBand(int band, int x, int y) const { return {x, designer().layout().areaTop(band) + y}; }
    QString layoutOf(const TppCustomReport& shown) const {
        // Writes only the given report as text, so a layout before and after a save or load can be
        // compared as strings.
        return QString::fromLatin1(WriteComponents({&shown}, &form, StreamForm::Text));
    }

    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    TppSubReport* outer = nullptr;
    TppChildReport* child = nullptr;
    TppBand* childDetail = nullptr;
    TppLabel* inner = nullptr;
    TppSubReport* nested = nullptr;
    QList<TppCustomReport*> selected;
    // Declared last, so it is destroyed before the dialogs and the list its handler writes to;
    // reset() can also close it early.
    std::unique_ptr<TppDesignerWindow> window;
};

// Tabs must appear for a palette-placed subreport, vanish with a deleted one and its nested child,
// return on undo, and appear again for a pasted copy with a child of its own.
TEST_F(ReportTabsTest, TheTabsFollowSubreportsAsTheyAreCreatedDeletedUndoneAndPasted) {
    EXPECT_EQ(captions(), (QStringList{"Main", "SubReport1", "SubReport2"}))
        << "the nested child comes after the one holding it";
    EXPECT_EQ(child->BandCount(), 3) << "a new child report has its title, detail and summary";

    window->paletteAction("TppSubReport")->trigger();
    // Names are numbered on from those in use, so the placed subreport is looked up as
    // ppSubReport3.
    click(inBand(1, 400, 5));
    auto* made = dynamic_cast<TppSubReport*>(form.FindComponent("ppSubReport3"));
    ASSERT_TRUE(made);
    ASSERT_TRUE(made->ChildReportIfAny()) << "a placed subreport has its child at once";
    EXPECT_EQ(captions(), (QStringList{"Main", "SubReport1", "SubReport2", "SubReport3"}));
    window->action("actUndo")->trigger();
    EXPECT_EQ(captions(), (QStringList{"Main", "SubReport1", "SubReport2"}));
    window->action("actRedo")->trigger();
    EXPECT_EQ(tabs().count(), 4);

    designer().selection().selectOnly(outer);
    // The selection is changed directly, so the signal is emitted by hand to let the window react
    // before Delete.
    emit designer().selectionChanged();
    window->action("actDelete")->trigger();
    EXPECT_EQ(captions(), (QStringList{"Main", "SubReport3"}));
    window->action("actUndo")->trigger();
    EXPECT_EQ(captions(), (QStringList{"Main", "SubReport1", "SubReport2", "SubReport3"}));
    EXPECT_TRUE(form.FindComponent("ppChildReport1")) << "the child comes back under its name";
    EXPECT_TRUE(form.FindComponent("ppLabel10")) << "with what it held";

    designer().selection().selectOnly(dynamic_cast<TppComponent*>(form.FindComponent("ppSubReport3")));
    emit designer().selectionChanged();
    window->action("actCopy")->trigger();
    window->action("actPaste")->trigger();
    // Copy then paste adds a fifth tab.
    ASSERT_EQ(tabs().count(), 5);
    EXPECT_NE(tabs().tabs().at(4).report, tabs().tabs().at(3).report)
        << "the pasted one has a child of its own";
}

// Undo and redo switch the designer to the report whose edit they act on, so the selected list
// runs child, report, child, report, child across the tab switch and the four steps.
TEST_F(ReportTabsTest, AChildTabDesignsTheChildAndUndoGoesBackToWhereEachEditWasMade) {
    designer().selection().selectOnly(first);
    // Moves first one step along x; first starts at mm(10), which the second undo must restore.
    designer().nudge(1, 0, 0, 0);
    const int movedLeft = first->mmLeft();

    chooseTab(1);
    EXPECT_EQ(&designer().report(), child);
    EXPECT_EQ(selected, (QList<TppCustomReport*>{child})) << "OnReportSelected after the switch";
    EXPECT_TRUE(designer().selection().isEmpty()) << "the main report's selection does not follow";
    EXPECT_EQ(designer().bandAt(0)->Report(), child) << "the workspace shows the child's bands";
    EXPECT_EQ(window->propertyPanel().object(), child);
    EXPECT_TRUE(window->action("actLoadSubReport")->isEnabled());

    window->paletteAction("TppLabel")->trigger();
    click(inBand(1, 100, 10));
    TppComponent* made = designer().selection().primary();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Band(), childDetail) << "a label made on the child's tab lands in the child";
    EXPECT_TRUE(report->Modified()) << "the main report holds the child and is saved with it";
    const QString madeName = made->Name();

    chooseTab(0);
    EXPECT_EQ(&designer().report(), report);
    EXPECT_FALSE(window->action("actLoadSubReport")->isEnabled());

    window->action("actUndo")->trigger();
    EXPECT_EQ(&designer().report(), child) << "the undo designs the report of its edit";
    EXPECT_EQ(tabs().currentIndex(), 1);
    EXPECT_FALSE(form.FindComponent(madeName));
    window->action("actUndo")->trigger();
    EXPECT_EQ(&designer().report(), report);
    EXPECT_EQ(first->mmLeft(), mm(10));
    window->action("actRedo")->trigger();
    window->action("actRedo")->trigger();
    EXPECT_EQ(first->mmLeft(), movedLeft);
    auto* remade = dynamic_cast<TppComponent*>(form.FindComponent(madeName));
    ASSERT_TRUE(remade);
    EXPECT_EQ(remade->Band(), childDetail);
    EXPECT_EQ(selected, (QList<TppCustomReport*>{child, report, child, report, child}));

    // Answering No lets the window close without writing, and exactly one save question naming
    // SubReport1 is expected.
    dialogs.answer = DesignerDialogs::Answer::No;
    window->close();
    EXPECT_EQ(dialogs.asked, QStringList{"Save changes to SubReport1: Untitled.rtm ?"});
}

// The Report menu's band switches act on the report of the tab, and their
// undo goes back to it from another tab.
TEST_F(ReportTabsTest, ABandSwitchedOffOnAChildTabComesBackThereOnUndo) {
    // The main report's band count, to show that switches on the child's tab leave it alone.
    const int mainBands = report->BandCount();
    chooseTab(1);
    ASSERT_TRUE(child->GetBand(btTitle));
    EXPECT_TRUE(window->action("actTitle")->isChecked()) << "the switch shows the child's title";
    window->action("actTitle")->trigger();
    EXPECT_FALSE(child->GetBand(btTitle));
    EXPECT_EQ(report->BandCount(), mainBands);

    chooseTab(0);
    window->action("actUndo")->trigger();
    EXPECT_EQ(&designer().report(), child);
    EXPECT_TRUE(child->GetBand(btTitle));
    EXPECT_EQ(report->BandCount(), mainBands) << "the main report does not get the child's title";
    // Back on the main tab, so redo too has to switch to the child before acting.
    chooseTab(0);
    window->action("actRedo")->trigger();
    EXPECT_FALSE(child->GetBand(btTitle));
    EXPECT_EQ(report->BandCount(), mainBands);
}

// Saving writes the child alone without changing its template settings or the modified flag;
// loading replaces the child as one undo step, and a file that is not a template shows one message
// and changes nothing.
TEST_F(ReportTabsTest, SaveSubReportWritesTheChildAloneAndLoadSubReportReadsItBackAsOneStep) {
    EXPECT_FALSE(window->action("actSaveSubReport")->isEnabled()) << "the main report's tab is chosen";
    chooseTab(1);
    // Snapshot of the child before any change, compared after the load and after redo.
    const QString saved = layoutOf(*child);
    const QString file = folder.filePath("child.rtm");
    // The scripted dialog answers the save prompt with this path.
    dialogs.saveFiles = {file};
    window->action("actSaveSubReport")->trigger();
    ASSERT_TRUE(QFile::exists(file)) << dialogs.messages.join("; ").toStdString();
    EXPECT_TRUE(ReportTemplate(*child).FileName().isEmpty()) << "the child's own settings stay";
    EXPECT_FALSE(report->Modified());

    designer().selection().selectOnly(inner);
    emit designer().selectionChanged();
    window->action("actDelete")->trigger();
    dialogs.openFile = file;
    // Counted after the delete, so the load alone must add exactly one step.
    const int steps = designer().undoStack().count();
    window->action("actLoadSubReport")->trigger();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("; ").toStdString();
    EXPECT_EQ(layoutOf(*child), saved) << "the child is as it was saved";
    EXPECT_EQ(designer().undoStack().count(), steps + 1);
    EXPECT_EQ(captions(), (QStringList{"Main", "SubReport1", "SubReport2"}));

    // Undoing the load returns to the state right after the delete, so ppLabel10 is gone again.
    window->action("actUndo")->trigger();
    EXPECT_FALSE(form.FindComponent("ppLabel10")) << "one undo takes the whole load back";
    window->action("actRedo")->trigger();
    EXPECT_EQ(layoutOf(*child), saved);

    QFile garbage(folder.filePath("garbage.rtm"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a template");
    garbage.close();
    dialogs.openFile = garbage.fileName();
    window->action("actLoadSubReport")->trigger();
    EXPECT_EQ(dialogs.messages.size(), 1) << "the failed load is shown";
    EXPECT_EQ(layoutOf(*child), saved) << "and leaves the child as it was";
    // The failed load adds no undo step.
    EXPECT_EQ(designer().undoStack().count(), steps + 1);
}

// Undelete from the main tab must restore the label into the child's detail band and switch to the
// child; layoutReplaced then returns to the main report and its tab.
TEST_F(ReportTabsTest, UndeleteOnAnotherTabPutsTheComponentsBackWhereTheyCameFrom) {
    chooseTab(1);
    designer().selection().selectOnly(inner);
    emit designer().selectionChanged();
    window->action("actDelete")->trigger();
    chooseTab(0);
    window->action("actUndelete")->trigger();
    EXPECT_EQ(&designer().report(), child);
    auto* back = dynamic_cast<TppComponent*>(form.FindComponent("ppLabel10"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Band(), childDetail) << "not the main report's detail band";

    designer().layoutReplaced();
    EXPECT_EQ(&designer().report(), report) << "a load takes the child reports with the old layout";
    EXPECT_EQ(tabs().currentIndex(), 0);
}

// Closing the data tree window itself must untick Show Data and clear the stored setting, and the
// action must show it again.
TEST_F(ReportTabsTest, ClosingTheDataTreeWithItsOwnButtonUnticksShowData) {
    ASSERT_TRUE(window->action("actShowData")->isChecked());
    window->dataTree().close();
    EXPECT_FALSE(window->action("actShowData")->isChecked());
    EXPECT_FALSE(window->currentSettings().showData);
    window->action("actShowData")->trigger();
    EXPECT_TRUE(window->dataTree().isVisible());
    EXPECT_TRUE(window->currentSettings().showData);
}

// With tabs hidden, the window made by the TppDesigner component hides its tab bar, yet a switch
// made through the controller still reaches the component's OnReportSelected.
TEST_F(ReportTabsTest, TheDesignerHandsOnReportSelectedOnAndTabsVisibleHidesTheBar) {
    // Destroys the fixture's window before the component makes its own.
    window.reset();
    QTemporaryDir settings;
    TppDesigner component;
    component.SetReport(report);
    component.SetDialogs(&dialogs);
    component.SetSettingsFolder(settings.path());
    component.SetTabsVisible(false);
    QList<TppCustomReport*> chosen;
    component.OnReportSelected = [&](TppCustomReport* shown) { chosen << shown; };
    component.Show();
    TppDesignerWindow* shown = component.Form();
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->reportTabs().isVisible());
    shown->controller().designReport(*child);
    EXPECT_EQ(chosen, (QList<TppCustomReport*>{child}));
    dialogs.answer = DesignerDialogs::Answer::No;
    shown->close();
}

} // namespace
