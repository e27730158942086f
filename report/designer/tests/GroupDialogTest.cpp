/*
 * Tests drive the group dialog through its own widgets against the fixture's report, then check
 * what Ok, Cancel and the undo stack leave in it. The constructor hooks the Customers pipeline to
 * the report. addGroup builds groups straight on the form, without the dialog, so each test starts
 * from a known group list. open shows a fresh dialog that reads that list. The dialog edits only
 * its own entries until accept writes them back in a step that undo takes back, and
 * ScriptedDialogs records the messages it would have shown.
 */
#include "DesignerFixture.h"
#include "ScheduleData.h"
#include "ScriptedDialogs.h"

#include "TppGroup.h"
#include "TppGroupDialog.h"
#include "TppGroupFooterBand.h"
#include "TppGroupHeaderBand.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The fixture's report over Customers (Country, Amount, ...), optionally
// with groups on Country and on Amount.
class GroupDialogTest : public ::testing::Test, public DesignerFixture {
protected:
    // Gives the report a pipeline before any test runs, so there are fields to break on; the bare
    // report in the first test has none and so nothing to add.
    GroupDialogTest() {
        pipeline = data.pipeline(form);
        report->SetDataPipeline(pipeline);
    }

    // Builds a group the way a loaded report would hold it: tied to the report and the pipeline,
    // breaking on field, with bands named from the group's name (ppGroup1 gives ppGroup1Header and
    // ppGroup1Footer). CreateBands must run before the names are set, because HeaderBand and
    // FooterBand are read right after it.
    TppGroup* addGroup(const char* name, const char* field) {
        auto* group = new TppGroup(&form);
        group->SetName(name);
        group->SetReport(report);
        group->SetBreakName(field);
        group->SetDataPipeline(pipeline);
        group->CreateBands();
        group->HeaderBand()->SetName(QStringLiteral("%1Header").arg(name));
        group->FooterBand()->SetName(QStringLiteral("%1Footer").arg(name));
        return group;
    }
    // Shows the dialog so that enabling and focus behave as they would for a user; the returned
    // pointer ends the dialog at the end of the test or of an enclosing block, as the delete
    // test's inner block needs.
    std::unique_ptr<TppGroupDialog> open() {
        auto dialog = std::make_unique<TppGroupDialog>(*controller, dialogs);
        dialog->show();
        return dialog;
    }
    // Reads the visible rows top to bottom, each as "Group[index]:Pipeline.Field", so a test can
    // compare the whole list at once and check both order and naming.
    QStringList entryTexts(const TppGroupDialog& dialog) const {
        QStringList texts;
        for (int row = 0; row < dialog.groupList().count(); ++row)
            texts << dialog.groupList().item(row)->text();
        return texts;
    }

    // Supplies the Customers pipeline; it is declared before pipeline, which the constructor fills
    // from it.
    ScheduleData data;
    TppDBPipeline* pipeline = nullptr;
    // Records the messages the dialog raises instead of showing them; tests read dialogs.messages.
    ScriptedDialogs dialogs;
};

TEST_F(GroupDialogTest, WithNothingToBreakOnAddIsDisabled) {
    // A second owner, report and controller with no pipeline, so no field exists to break on and
    // every button that would make or describe an entry stays off.
    OwnedComponent bare;
    auto* empty = new TppReport(&bare);
    empty->SetName("Report2");
    DesignerController designer(*empty, events);
    TppGroupDialog dialog(designer, dialogs);
    EXPECT_FALSE(dialog.addButton().isEnabled());
    EXPECT_FALSE(dialog.deleteButton().isEnabled());
    EXPECT_FALSE(dialog.dataFieldButton().isEnabled());
    EXPECT_FALSE(dialog.customFieldButton().isEnabled());
}

TEST_F(GroupDialogTest, AddingAGroupNamesItByPipelineAndFieldAndOkGivesTheReportOneThatUndoTakesBack) {
    auto dialog = open();
    EXPECT_TRUE(dialog->addButton().isEnabled());
    EXPECT_FALSE(dialog->deleteButton().isEnabled());
    EXPECT_TRUE(dialog->dataFieldButton().isChecked());
    EXPECT_TRUE(dialog->customFieldButton().isEnabled()) << "the labels are text components";
    EXPECT_FALSE(dialog->keepTogetherBox().isEnabled()) << "nothing to set without an entry";
    EXPECT_TRUE(dialog->reprintOnPageBox().isChecked());

    // One click adds an entry on the first field, Country, named by position, pipeline and field.
    dialog->addButton().click();
    EXPECT_EQ(entryTexts(*dialog), QStringList{"Group[0]:Customers.Country"});
    EXPECT_TRUE(dialog->keepTogetherBox().isEnabled());
    EXPECT_TRUE(dialog->keepTogetherBox().isChecked()) << "a new entry keeps together";
    // accept is the only point where the report changes: it creates the group with named bands and
    // marks the report modified.
    dialog->accept();
    ASSERT_EQ(report->GroupCount(), 1);
    TppGroup* group = report->Group(0);
    EXPECT_EQ(group->BreakName(), "Country");
    EXPECT_EQ(group->DataPipeline(), pipeline);
    ASSERT_TRUE(group->HeaderBand());
    ASSERT_TRUE(group->FooterBand());
    EXPECT_FALSE(group->HeaderBand()->Name().isEmpty()) << "the new bands can be found by name";
    EXPECT_TRUE(report->Modified());

    // Undo removes the new group and redo brings it back on the same field.
    controller->undoStack().undo();
    EXPECT_EQ(report->GroupCount(), 0);
    controller->undoStack().redo();
    ASSERT_EQ(report->GroupCount(), 1);
    EXPECT_EQ(report->Group(0)->BreakName(), "Country");
}

TEST_F(GroupDialogTest, StartNewPageAndStartNewColumnRuleTheOtherBoxes) {
    report->SetColumns(2);
    addGroup("ppGroup1", "Country")->SetKeepTogether(true);
    auto dialog = open();
    ASSERT_EQ(dialog->currentEntry(), 0);
    EXPECT_TRUE(dialog->keepTogetherBox().isChecked());
    EXPECT_FALSE(dialog->resetPageNoBox().isEnabled());
    EXPECT_TRUE(dialog->newPageThresholdEdit().isEnabled());

    // With two columns both new page and new column are offered; checking new page enables reset
    // page number and both unchecks and disables keep together and the threshold.
    dialog->newPageBox().click();
    EXPECT_TRUE(dialog->resetPageNoBox().isEnabled());
    EXPECT_FALSE(dialog->keepTogetherBox().isChecked());
    EXPECT_FALSE(dialog->keepTogetherBox().isEnabled());
    EXPECT_FALSE(dialog->newPageThresholdEdit().isEnabled());
    dialog->resetPageNoBox().click();

    // With new column and new page both on, turning new page off clears and disables reset page
    // number, but keep together stays off while new column is still checked.
    dialog->newColumnBox().click();
    dialog->newPageBox().click();
    EXPECT_FALSE(dialog->resetPageNoBox().isChecked());
    EXPECT_FALSE(dialog->resetPageNoBox().isEnabled());
    EXPECT_FALSE(dialog->keepTogetherBox().isEnabled()) << "a new column still rules it out";
    // Turning new column off as well re-enables keep together and shows the entry's own value,
    // true from addGroup; the earlier reset page number click did not survive new page being
    // turned off.
    dialog->newColumnBox().click();
    EXPECT_TRUE(dialog->keepTogetherBox().isEnabled());
    EXPECT_TRUE(dialog->keepTogetherBox().isChecked()) << "back to the entry's own value";
    EXPECT_FALSE(dialog->entries().at(0).resetPageNo);
}

TEST_F(GroupDialogTest, AnEntryShownWithANewColumnCannotKeepTogether) {
    report->SetColumns(2);
    // A group loaded with new column already set shows keep together off and disabled from the
    // start, not only after a click.
    addGroup("ppGroup1", "Country")->SetNewColumn(true);
    auto dialog = open();
    EXPECT_FALSE(dialog->keepTogetherBox().isEnabled());
    EXPECT_FALSE(dialog->keepTogetherBox().isChecked());
}

TEST_F(GroupDialogTest, ATextThatIsNoNumberIsRefusedOnceAndTheOldValueComesBack) {
    addGroup("ppGroup1", "Country");
    auto dialog = open();
    QLineEdit& edit = dialog->newPageThresholdEdit();
    ASSERT_EQ(edit.text(), "0");
    // Text set by code is not validated; only typed input is.
    edit.setText("oops");
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "text the dialog sets itself is not checked";
    edit.setText("0");
    edit.setFocus();
    edit.end(false);
    // Typing a after 0 gives "0a", which is no number: one message, the text returns to 0 and is
    // selected, so the next key replaces it.
    QTest::keyClick(&edit, 'a');
    EXPECT_EQ(dialogs.messages, QStringList{"Invalid Number."});
    EXPECT_EQ(edit.text(), "0");
    EXPECT_EQ(edit.selectedText(), "0");
    // The 2 replaces the selected 0 with no further message, and accept stores 2 as the threshold.
    QTest::keyClicks(&edit, "2");
    EXPECT_EQ(dialogs.messages.size(), 1);
    dialog->accept();
    EXPECT_NEAR(report->Group(0)->NewPageThreshold(), 2.0, 0.001);
}

TEST_F(GroupDialogTest, KeepingAnInnerGroupTogetherClearsItOnTheOuterOnes) {
    addGroup("ppGroup1", "Country")->SetKeepTogether(true);
    addGroup("ppGroup2", "Amount");
    auto dialog = open();
    dialog->selectEntry(1);
    // Keeping the inner entry (index 1) together clears the flag on the outer entry (index 0),
    // where addGroup had set it.
    dialog->keepTogetherBox().click();
    EXPECT_TRUE(dialog->entries().at(1).keepTogether);
    EXPECT_FALSE(dialog->entries().at(0).keepTogether);
}

TEST_F(GroupDialogTest, DraggingAnEntryInTheListReordersTheGroups) {
    addGroup("ppGroup1", "Country");
    TppGroup* amount = addGroup("ppGroup2", "Amount");
    auto dialog = open();
    dialog->selectEntry(1);
    // Moves row 1 to row 0 through the list's model, the way a drop does, rather than through a
    // dialog method.
    ASSERT_TRUE(dialog->groupList().model()->moveRow(QModelIndex(), 1, QModelIndex(), 0));
    // Lets queued reactions to the move run before the list is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(entryTexts(*dialog), (QStringList{"Group[0]:Customers.Amount", "Group[1]:Customers.Country"}));
    EXPECT_EQ(dialog->currentEntry(), 0) << "the moved entry stays selected";
    dialog->accept();
    // accept carries the new order into the report's groups.
    EXPECT_EQ(report->Group(0), amount);
}

TEST_F(GroupDialogTest, InsertThenOkPutsTheNewGroupFirst) {
    TppGroup* amount = addGroup("ppGroup1", "Amount");
    auto dialog = open();
    // Insert adds an entry before the current one and copies its break field, so at first both
    // rows read Amount.
    dialog->insertButton().click();
    EXPECT_EQ(entryTexts(*dialog), (QStringList{"Group[0]:Customers.Amount", "Group[1]:Customers.Amount"}))
        << "the new entry takes the description shown";
    // Setting the index alone changes nothing; the dialog acts on activated, the signal a user's
    // pick emits, so the test emits it itself.
    dialog->breakList().setCurrentIndex(0);
    emit dialog->breakList().activated(0);
    EXPECT_EQ(entryTexts(*dialog), (QStringList{"Group[0]:Customers.Country", "Group[1]:Customers.Amount"}));
    dialog->accept();
    ASSERT_EQ(report->GroupCount(), 2);
    EXPECT_EQ(report->Group(1), amount);
    EXPECT_EQ(report->Group(0)->BreakName(), "Country");
    EXPECT_EQ(report->Bands().indexOf(amount->HeaderBand()),
              report->Bands().indexOf(report->Group(0)->HeaderBand()) + 1)
        << "the inner group's header comes after the outer one's";
}

TEST_F(GroupDialogTest, DeleteChangesNothingUntilOkAndUndoBringsTheGroupBackWithItsBands) {
    addGroup("ppGroup1", "Country");
    TppGroup* amount = addGroup("ppGroup2", "Amount");
    // A label in the first group's header shows that deleting a group removes what its bands hold
    // and that undo brings it back.
    addLabel("ppLabel9", report->Group(0)->HeaderBand(), 5, 5, 40, 17);
    {
        auto dialog = open();
        dialog->deleteButton().click();
        EXPECT_EQ(entryTexts(*dialog), QStringList{"Group[0]:Customers.Amount"});
        // reject drops the pending delete along with the dialog.
        dialog->reject();
    }
    EXPECT_EQ(report->GroupCount(), 2) << "Cancel leaves the groups as they were";

    auto dialog = open();
    dialog->deleteButton().click();
    dialog->accept();
    ASSERT_EQ(report->GroupCount(), 1);
    EXPECT_EQ(report->Group(0), amount);
    EXPECT_FALSE(form.FindComponent("ppLabel9")) << "the deleted group's bands went with it";

    // Undo restores the group under its old name and break field, in first place again, with its
    // bands' components.
    controller->undoStack().undo();
    ASSERT_EQ(report->GroupCount(), 2);
    EXPECT_EQ(report->Group(0)->Name(), "ppGroup1");
    EXPECT_EQ(report->Group(0)->BreakName(), "Country");
    EXPECT_TRUE(form.FindComponent("ppLabel9")) << "and came back with its components";
    EXPECT_EQ(report->Group(1), amount);
}

} // namespace
