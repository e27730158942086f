/*
 * Checks arrangeBoxes, which moves or resizes boxes given as left, top, width and height to match
 * the box at a reference index. Also checks the controller's arrange command, which applies it to
 * a selection as one undo step. The pure function is tested on three fixed boxes, and the command
 * on the shared designer fixture.
 */
#include "Arrangement.h"
#include "DesignerFixture.h"

#include <gtest/gtest.h>

namespace {

// Three boxes: the reference in the middle of the list, one to its left
// and narrower, one below it and wider.
const QList<ArrangedBox> kBoxes = {
    {1000, 500, 2000, 400},  // 0
    {3000, 100, 4000, 600},  // 1: the reference
    {9000, 2000, 6000, 200}, // 2
};

TEST(ArrangementTest, BoxesFollowTheReference) {
    const struct {
        const char* name;
        Arrangement arrangement;
        QList<ArrangedBox> expected;
    } cases[] = {
        {"lefts", Arrangement::AlignLefts, {{3000, 500, 2000, 400}, kBoxes[1], {3000, 2000, 6000, 200}}},
        {"rights on the reference's right edge",
         Arrangement::AlignRights,
         {{5000, 500, 2000, 400}, kBoxes[1], {1000, 2000, 6000, 200}}},
        {"centres", Arrangement::AlignCentres, {{4000, 500, 2000, 400}, kBoxes[1], {2000, 2000, 6000, 200}}},
        {"tops", Arrangement::AlignTops, {{1000, 100, 2000, 400}, kBoxes[1], {9000, 100, 6000, 200}}},
        {"bottoms", Arrangement::AlignBottoms, {{1000, 300, 2000, 400}, kBoxes[1], {9000, 500, 6000, 200}}},
        {"middles", Arrangement::AlignMiddles, {{1000, 200, 2000, 400}, kBoxes[1], {9000, 300, 6000, 200}}},
        {"same width", Arrangement::SameWidth, {{1000, 500, 4000, 400}, kBoxes[1], {9000, 2000, 4000, 200}}},
        {"same height",
         Arrangement::SameHeight,
         {{1000, 500, 2000, 600}, kBoxes[1], {9000, 2000, 6000, 600}}},
        // From 1000 to 15000 hold 12000 of boxes: two gaps of 1000, the middle box moves to 4000.
        {"across: the outer two stay",
         Arrangement::SpaceAcross,
         {kBoxes[0], {4000, 100, 4000, 600}, kBoxes[2]}},
        // From 100 to 2200 hold 1200: gaps of 450, the box at 500 (sorted second) moves to 1150.
        {"down: sorted by top", Arrangement::SpaceDown, {{1000, 1150, 2000, 400}, kBoxes[1], kBoxes[2]}},
    };
    // Every case runs on the same three boxes with box 1 as the reference. For rights, its right
    // edge is 3000 + 4000 = 7000, so box 0 starts at 7000 - 2000 = 5000 and box 2 at 7000 - 6000 =
    // 1000.
    for (const auto& c : cases)
        EXPECT_EQ(arrangeBoxes(kBoxes, 1, c.arrangement), c.expected) << c.name;
}

TEST(ArrangementTest, LockedAxesTooFewBoxesAndTheEdgeAreRespected) {
    QList<ArrangedBox> locked = kBoxes;
    locked[0].fixedAcross = true; // stretches with its parent's width
    EXPECT_EQ(arrangeBoxes(locked, 1, Arrangement::AlignLefts)[0].left, 1000);
    EXPECT_EQ(arrangeBoxes(locked, 1, Arrangement::AlignTops)[0].top, 100) << "the other axis is its own";
    EXPECT_EQ(arrangeBoxes(kBoxes.mid(0, 2), 1, Arrangement::SpaceAcross), kBoxes.mid(0, 2))
        << "two boxes have no gap to share";
    const QList<ArrangedBox> atEdge = {{0, 0, 1000, 100}, {0, 0, 5000, 100}};
    // The reference ends at 1000, so the 5000-wide box would start at -4000 and is held at 0
    // instead.
    EXPECT_EQ(arrangeBoxes(atEdge, 0, Arrangement::AlignRights)[1].left, 0) << "nothing left of 0";
}

class ArrangeCommandTest : public ::testing::Test, public DesignerFixture {};

TEST_F(ArrangeCommandTest, EachArrangementIsOneUndoStep) {
    controller->selection().selectOnly(second);
    controller->selection().click(first, true); // the primary, as the last clicked
    const int secondLeft = second->mmLeft();
    controller->arrange(Arrangement::AlignLefts);
    EXPECT_EQ(second->mmLeft(), first->mmLeft());
    EXPECT_EQ(controller->undoStack().count(), 1);
    EXPECT_EQ(controller->undoStack().undoText(), "Align Lefts");
    controller->undoStack().undo();
    EXPECT_EQ(second->mmLeft(), secondLeft);
    controller->arrange(Arrangement::AlignTops);
    // Pushing Align Tops drops the undone Align Lefts, so a count of 1 after the repeat shows that
    // the second call, finding second already at first's top, pushed nothing.
    controller->arrange(Arrangement::AlignTops);
    EXPECT_EQ(controller->undoStack().count(), 1) << "an arrangement that changes nothing is no step";
}

} // namespace
