/*
 * Tests stretchable components through GenerationFixture. add<> places test blocks on the
 * fixture's band, startReport prepares generation, and runPass generates the band once between a
 * page top and bottom into `page`. The tests cover a follower shifting below a stretching memo
 * across pages, setters that exclude conflicting placement rules, refusal of cyclic
 * ShiftRelativeTo chains, forgetting targets that leave the band or are freed, keep-together, and
 * the order in which a draw command is filled, announced, placed and reported to scripts.
 */
#include "GenerationFixture.h"
#include "PagewrightErrors.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class StretchableTest : public testing::Test, public GenerationFixture {};

// Each pass has 120000 - 20000 = 100000 of space. A memo with 250000 of content fills pages 1 and
// 2 and ends on page 3, which is the only page where the follower may appear.
TEST_F(StretchableTest, ShifterAppearsOnceBelowTheLastPageOfItsTarget) {
    auto* memo = add<TestBlock>(0, 0, 1000, 0);
    memo->SetStretch(true);
    memo->SetmmBottomOffset(700);
    memo->content = 250000;
    auto* follower = add<TestBlock>(3000, 40000, 1000, 2000);
    follower->SetShiftRelativeTo(memo);
    follower->SetTag(9);
    EXPECT_EQ(band->PrintHeight(), phDynamic);
    startReport();

    QList<int> followerPages;
    // Page 1 always runs, and later pages run only while the band reports it ran out of space. The
    // cap of 5 passes stops a band that never finishes.
    for (int pageNo = 1; pageNo <= 5 && (pageNo == 1 || band->OutOfSpace); ++pageNo) {
        runPass(20000, 120000);
        for (int i = 0; i < page.DrawCommandCount(); ++i)
            if (page.DrawCommand(i)->Tag() == 9) {
                followerPages << pageNo;
                EXPECT_EQ(page.DrawCommand(i)->Top(), memo->PrintRect.Bottom + 700)
                    << "directly below the memo's last line plus its bottom offset";
                // The expected left edge adds the fixture's band offset of 5000 to the block's
                // 3000.
                EXPECT_EQ(page.DrawCommand(i)->Left(), 5000 + 3000);
            }
    }
    EXPECT_EQ(followerPages, QList<int>{3});
    EXPECT_FALSE(band->OutOfSpace);
    // The follower's 2000 and the 700 bottom offset count toward the memo's used space.
    EXPECT_EQ(memo->SpaceUsed, memo->PrintRect.Height() + 700 + 2000)
        << "the memo reports its chain's height";
}

TEST_F(StretchableTest, ShifterThatDoesNotFitContinuesOnTheNextPage) {
    // Marking the page as already having content keeps the memo and follower from being forced
    // onto it.
    report->pageHasContent = true;
    auto* memo = add<TestBlock>(0, 0, 1000, 0);
    memo->SetStretch(true);
    // The memo's 95000 plus the follower's 8000 exceeds the 100000 available, so the follower must
    // wait for the next pass.
    memo->content = 95000;
    auto* follower = add<TestBlock>(0, 0, 1000, 8000);
    follower->SetShiftRelativeTo(memo);
    follower->SetTag(9);
    startReport();

    runPass(20000, 120000);
    EXPECT_TRUE(memo->PartialGeneration) << "own content done, the follower is not";
    EXPECT_TRUE(band->OverFlow) << "a stretching memo is unfinished";
    EXPECT_EQ(page.DrawCommandCount(), 1);

    runPass(20000, 120000);
    ASSERT_EQ(page.DrawCommandCount(), 1) << "the memo is not drawn again";
    EXPECT_EQ(page.DrawCommand(0)->Tag(), 9);
    EXPECT_TRUE(band->AllObjectsPrinted);
}

TEST_F(StretchableTest, SettersKeepThePlacementRulesApart) {
    auto* memo = add<TestBlock>(0, 0, 1000, 1000);
    memo->SetShiftWithParent(true);
    memo->SetStretchWithParent(true);
    EXPECT_FALSE(memo->ShiftWithParent()) << "shifting and stretching with the parent exclude each other";
    memo->SetStretch(true);
    EXPECT_FALSE(memo->StretchWithParent());
    EXPECT_EQ(band->PrintHeight(), phDynamic) << "a stretching memo makes its static band dynamic";

    auto* follower = add<TestBlock>(0, 0, 1000, 1000);
    follower->SetShiftRelativeTo(memo);
    memo->SetStretch(false);
    // Turning stretch off is ignored while a follower shifts relative to this memo.
    EXPECT_TRUE(memo->Stretch()) << "refused while another follows it";
    EXPECT_EQ(memo->ShifterList(), QList<TppStretchable*>{follower});

    // Reprinting on overflow and shifting relative to a target are exclusive. Setting the first
    // clears the target and removes the follower from the memo's shifter list.
    follower->SetReprintOnOverFlow(true);
    EXPECT_EQ(follower->ShiftRelativeTo(), nullptr);
    EXPECT_EQ(memo->ShifterCount(), 0);
}

TEST_F(StretchableTest, CyclicShiftRelativeToIsRefusedAndKeepsTheOldValue) {
    auto* a = add<TestBlock>(0, 0, 1000, 1000);
    auto* b = add<TestBlock>(0, 0, 1000, 1000);
    auto* c = add<TestBlock>(0, 0, 1000, 1000);
    // The chain is c → b → a. Pointing a at c would close the loop a → c → b → a, and pointing b
    // at itself is the shortest cycle.
    b->SetShiftRelativeTo(a);
    c->SetShiftRelativeTo(b);
    for (TppStretchable* self : {a, b}) {
        TppStretchable* before = self->ShiftRelativeTo();
        try {
            self->SetShiftRelativeTo(self == a ? c : b);
            ADD_FAILURE() << "a cycle was accepted";
        } catch (const EInvalidPropertyError& error) {
            EXPECT_EQ(error.message(), "Cyclic assignment of ShiftRelativeTo property.");
        }
        EXPECT_EQ(self->ShiftRelativeTo(), before);
    }
}

// A follower's target is dropped when it moves to another band or is deleted.
TEST_F(StretchableTest, TargetsThatLeaveTheBandOrAreFreedAreForgotten) {
    auto* memo = add<TestBlock>(0, 0, 1000, 1000);
    auto* follower = add<TestBlock>(0, 0, 1000, 1000);
    follower->SetShiftRelativeTo(memo);
    TppDetailBand other(&form);
    memo->SetBand(&other);
    EXPECT_EQ(follower->ShiftRelativeTo(), nullptr) << "dropped when read";
    EXPECT_EQ(memo->ShifterCount(), 0);

    auto* second = add<TestBlock>(0, 0, 1000, 1000);
    second->SetShiftRelativeTo(follower);
    delete follower;
    EXPECT_EQ(second->ShiftRelativeTo(), nullptr);
    delete second;
    // The memo is moved back to the fixture band before the stack-allocated `other` band is
    // destroyed at the end of the test.
    memo->SetBand(band);
}

// Keep-together pushes a component to a new page only when the page already has content and the
// component has not been pushed before. A follower also needs its chain to have used space on the
// current page.
TEST_F(StretchableTest, KeepTogetherAppliesOnlyBelowOtherContentAndOnlyOnce) {
    auto* memo = add<TestBlock>(0, 0, 1000, 1000);
    memo->SetKeepTogether(true);
    EXPECT_FALSE(memo->KeepTogetherApplies()) << "nothing above it yet";
    report->pageHasContent = true;
    EXPECT_TRUE(memo->KeepTogetherApplies());
    memo->KeptTogether = true;
    EXPECT_FALSE(memo->KeepTogetherApplies()) << "pushed on once already: now it splits";

    auto* follower = add<TestBlock>(0, 0, 1000, 1000);
    follower->SetKeepTogether(true);
    follower->SetShiftRelativeTo(memo);
    memo->SpaceUsed = 0;
    EXPECT_FALSE(follower->KeepTogetherApplies()) << "its chain used no space on this page";
    memo->SpaceUsed = 100;
    EXPECT_TRUE(follower->KeepTogetherApplies());
}

// The box at (1000, 2000) lands at (6000, 22000): it is offset by the band's 5000 left edge and
// the pass's 20000 top.
TEST_F(StretchableTest, DrawCommandIsFilledAnnouncedPlacedThenToldToScripts) {
    auto* box = add<TestBox>(1000, 2000, 3000, 4000);
    box->SetTag(42);
    QStringList steps;
    box->OnDrawCommandCreate.handler = [&](TppCommunicator* sender, TppDrawCommand* command) {
        EXPECT_EQ(sender, box);
        EXPECT_EQ(command->Tag(), 42) << "filled before it is announced";
        EXPECT_EQ(command->Page(), nullptr) << "announced before it is placed";
        steps << "OnDrawCommandCreate";
    };
    // The listener subscribes to creation and click events the way a script would. Its interest in
    // clicks is what makes the command clickable.
    TppCommunicator listener;
    listener.AddEventKind(ciPrintableDrawCommandCreate);
    listener.AddEventKind(ciPrintableDrawCommandClick);
    listener.OnEventNotify = [&](TppCommunicator*, int kind, TppEventParams* params) {
        auto* command = dynamic_cast<TppDrawCommand*>(eventObjectOf(params->value(0)));
        ASSERT_NE(command, nullptr) << "the command travels as every event's object does";
        EXPECT_EQ(command->Page(), &page);
        steps << (kind == ciPrintableDrawCommandCreate ? "script create" : "script click");
    };
    box->SubscribeEvents(&listener);
    startReport();
    runPass(20000);

    ASSERT_EQ(page.DrawCommandCount(), 1);
    TppDrawCommand* command = page.DrawCommand(0);
    EXPECT_EQ(command->Box(), QRect(6000, 22000, 3000, 4000));
    EXPECT_EQ(command->SourceBand(), band);
    EXPECT_TRUE(command->Clickable()) << "a script listens for clicks";
    command->ClickHandler(command);
    EXPECT_EQ(steps, (QStringList{"OnDrawCommandCreate", "script create", "script click"}));

    box->UnsubscribeEvents(&listener);
    delete box;
    // The command stays on the page after its component is deleted. A click then reaches no
    // handler, so the step count stays at 3.
    command->ClickHandler(command); // the page outlives its component: nothing happens
    EXPECT_EQ(steps.size(), 3);
}

} // namespace
