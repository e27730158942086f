/*
 * Arranges a multi-selection of boxes. It can align edges or centres on a reference box, give the
 * boxes the reference's width or height, or space them evenly along one axis. arrangeBoxes takes
 * the list by value and returns the changed copy. It returns the list unchanged when the reference
 * index is out of range or there are fewer boxes than componentsNeeded asks for. Spacing goes
 * through spaceEvenly, whose member pointers pick the axis. A box's fixedAcross or fixedDown flag
 * leaves its horizontal or vertical values alone.
 */
#include "Arrangement.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Equal gaps between the boxes along one axis, the first and last staying.
void spaceEvenly(QList<ArrangedBox>& boxes, int ArrangedBox::*start, int ArrangedBox::*length,
                 bool ArrangedBox::*fixed) {
    // Indices are sorted by start coordinate, leaving the boxes themselves in caller order. Stable
    // sorting keeps list order among boxes that start at the same place, so the same one of them
    // is taken as an end each time.
    QList<int> order(boxes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return boxes[a].*start < boxes[b].*start; });
    const ArrangedBox& first = boxes[order.first()];
    const ArrangedBox& last = boxes[order.last()];
    // Example: lefts 0, 30 and 100 with widths 10, 10 and 20 give span 120 and occupied 40. The
    // gap is (120 - 40) / 2 = 40, so the middle box moves to 0 + 10 + 40 = 50, and 50 + 10 + 40
    // lands on the last box at 100.
    const int span = last.*start + last.*length - first.*start;
    long long occupied = 0;
    for (int index : order)
        occupied += boxes[index].*length;
    // arrangeBoxes lets only three or more boxes through, so the divisor is at least two. When the
    // boxes together are longer than the span, the gap is negative and they are laid out
    // overlapping.
    const double gap = double(span - occupied) / double(order.size() - 1);
    double next = first.*start + first.*length + gap;
    // Only the inner boxes are visited; the first and last by start keep their places.
    for (int i = 1; i + 1 < order.size(); ++i) {
        ArrangedBox& box = boxes[order[i]];
        // A fixed box keeps its place, but its length still advances the running position, so the
        // boxes after it are laid out as though it had moved.
        if (!(box.*fixed))
            box.*start = int(std::lround(next));
        next += box.*length + gap;
    }
}

} // namespace

QList<ArrangedBox> arrangeBoxes(QList<ArrangedBox> boxes, int reference, Arrangement arrangement) {
    if (reference < 0 || reference >= boxes.size() || boxes.size() < componentsNeeded(arrangement))
        return boxes;
    // The reference is copied before the loop, which visits the reference too, so every box is
    // measured against its original place.
    const ArrangedBox ref = boxes[reference];
    if (arrangement == Arrangement::SpaceAcross) {
        spaceEvenly(boxes, &ArrangedBox::left, &ArrangedBox::width, &ArrangedBox::fixedAcross);
        return boxes;
    }
    if (arrangement == Arrangement::SpaceDown) {
        spaceEvenly(boxes, &ArrangedBox::top, &ArrangedBox::height, &ArrangedBox::fixedDown);
        return boxes;
    }
    for (ArrangedBox& box : boxes) {
        switch (arrangement) {
        case Arrangement::AlignLefts:
            if (!box.fixedAcross)
                box.left = ref.left;
            break;
        case Arrangement::AlignRights:
            if (!box.fixedAcross)
                box.left = std::max(0, ref.left + ref.width - box.width);
            break;
        case Arrangement::AlignCentres:
            if (!box.fixedAcross)
                box.left = std::max(0, ref.left + ref.width / 2 - box.width / 2);
            break;
        case Arrangement::AlignTops:
            if (!box.fixedDown)
                box.top = ref.top;
            break;
        case Arrangement::AlignBottoms:
            if (!box.fixedDown)
                box.top = std::max(0, ref.top + ref.height - box.height);
            break;
        case Arrangement::AlignMiddles:
            if (!box.fixedDown)
                box.top = std::max(0, ref.top + ref.height / 2 - box.height / 2);
            break;
        case Arrangement::SameWidth:
            if (!box.fixedAcross)
                box.width = ref.width;
            break;
        case Arrangement::SameHeight:
            if (!box.fixedDown)
                box.height = ref.height;
            break;
        // These cases are handled and returned above; they are listed so the switch names every
        // enumerator.
        case Arrangement::SpaceAcross:
        case Arrangement::SpaceDown:
            break;
        }
    }
    return boxes;
}

int componentsNeeded(Arrangement arrangement) {
    // Spacing keeps both outer boxes in place, so with two boxes nothing would move; it needs a
    // third.
    return arrangement == Arrangement::SpaceAcross || arrangement == Arrangement::SpaceDown ? 3 : 2;
}

QString arrangementName(Arrangement arrangement) {
    switch (arrangement) {
    case Arrangement::AlignLefts:
        return QStringLiteral("Align Lefts");
    case Arrangement::AlignRights:
        return QStringLiteral("Align Rights");
    case Arrangement::AlignTops:
        return QStringLiteral("Align Tops");
    case Arrangement::AlignBottoms:
        return QStringLiteral("Align Bottoms");
    case Arrangement::AlignCentres:
        return QStringLiteral("Align Centres");
    case Arrangement::AlignMiddles:
        return QStringLiteral("Align Middles");
    case Arrangement::SameWidth:
        return QStringLiteral("Make Same Width");
    case Arrangement::SameHeight:
        return QStringLiteral("Make Same Height");
    case Arrangement::SpaceAcross:
        return QStringLiteral("Space Evenly Across");
    case Arrangement::SpaceDown:
        return QStringLiteral("Space Evenly Down");
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}
