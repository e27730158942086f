#pragma once

#include <QList>
#include <QString>

// What the Arrange menu does to a multi-selection, each one undoable step.
enum class Arrangement {
    AlignLefts,
    AlignRights,
    AlignTops,
    AlignBottoms,
    AlignCentres, // the horizontal centres on one vertical line
    AlignMiddles, // the vertical centres on one horizontal line
    SameWidth,
    SameHeight,
    SpaceAcross, // equal gaps from left to right, the outer two staying
    SpaceDown,   // equal gaps from top to bottom, the outer two staying
};

// One selected component's box in thousandths of a millimetre, its top
// measured in its band, and whether it stretches with its parent's width
// or height (then that axis is not its own to change).
struct ArrangedBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool fixedAcross = false;
    bool fixedDown = false;
    friend bool operator==(const ArrangedBox&, const ArrangedBox&) = default;
};

// The boxes arranged after `reference` (the primary selection), which stays
// where it is; spacing takes the outermost boxes as its ends. Nothing moves
// left of or above 0.
QList<ArrangedBox> arrangeBoxes(QList<ArrangedBox> boxes, int reference, Arrangement arrangement);

// How many selected components an arrangement needs to mean anything.
int componentsNeeded(Arrangement arrangement);
// The undo menu's name of an arrangement ("Align Lefts").
QString arrangementName(Arrangement arrangement);
