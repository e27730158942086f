/*
 * Gives components that sit in a print parent their base behaviour. Generate runs OnPrint, decides
 * whether the component draws, and places it in the parent's print area, stopping with OutOfSpace
 * when a growing parent has no room. Placement offsets the design position by the parent's origin,
 * partial adjustment, shift and stretch, then lets MeasureContent set the space used. Drawing and
 * click handling are handed to shared helper functions.
 */
#include "TppCustomComponent.h"

#include "ClassBuilder.h"
#include "ComponentPlacement.h"
#include "PrintableDrawing.h"
#include "TppPrintParent.h"

const ClassInfo& TppCustomComponent::staticClassInfo() {
    static const ClassInfo info = describeClass<TppCustomComponent>(
        "TppCustomComponent", &TppComponent::staticClassInfo(), [](auto& c) {
            // The band was the only parent older layouts knew.
            c.defined("ShiftWithBand", PropertyKind::Boolean, nullptr,
                      [](TppCustomComponent& t, const QVariant& v) { t.SetShiftWithParent(v.toBool()); });
            c.defined("StretchWithBand", PropertyKind::Boolean, nullptr,
                      [](TppCustomComponent& t, const QVariant& v) { t.SetStretchWithParent(v.toBool()); });
        });
    return info;
}

TppCustomComponent::TppCustomComponent(OwnedComponent* owner) : TppComponent(owner) {}

TppCustomComponent::~TppCustomComponent() {
    markDestroying();
}

void TppCustomComponent::Generate() {
    TppPrintParent* parent = PrintParent();
    // A component that reprints on overflow is marked again when its parent continues after an
    // overflow.
    if (ReprintOnOverFlow() && parent && parent->ParentOverFlow())
        MarkForReprint();
    // A component hidden before OnPrint that OnPrint makes visible is drawn.
    const bool shownBefore = Visible() || DrawComponent;
    DoOnPrint();
    if (!shownBefore && Visible())
        DrawComponent = true;
    if (DrawComponent && Visible() && parent) {
        placeInParent(*parent);
        // Running out of space leaves GenerationComplete unset, so the component pass records this
        // component as unfinished.
        if (OutOfSpace)
            return;
    }
    // Components that are invisible, not drawn, or without a parent finish at once without being
    // placed.
    GenerationComplete = true;
}

void TppCustomComponent::placeInParent(const TppPrintParent& parent) {
    const int left = parent.ParentOriginLeft() + mmLeft();
    int top = parent.ParentOriginTop() + mmTop();
    int height = mmHeight();
    const ParentGrowth grown = parentGrowth(parent);
    // A continued parent moves content up by its partial adjustment; e.g. a design top of 50 with
    // adjustment 30 lands 20 below the parent's origin.
    if (parent.ParentPartialGeneration())
        top -= parent.ParentPartialAdjustment();
    if (ShiftWithParent())
        top = shiftedTop(*this, top, grown);
    if (StretchWithParent())
        height = stretchedHeight(top, height, parent.ParentCurrentPosition(), parent.ParentPageBottom());
    // A static parent prints only when its whole height fits, so only a
    // growing one can leave a component without room.
    if (parent.ParentIsDynamic()) {
        // A negative height means there is no room at all.
        height = heightThatFits(*this, parent, top, height, parent.ParentPageBottom());
        if (height < 0) {
            OutOfSpace = true;
            return;
        }
    }
    PrintRect = {left, top, left + mmWidth(), top + height};
    SpaceUsed = height;
    // MeasureContent may change SpaceUsed, so the bottom is set from it afterwards.
    MeasureContent();
    PrintRect.Bottom = top + SpaceUsed;
}

void TppCustomComponent::CreateDrawCommand(TppPage& page) {
    createDrawCommand(*this, page);
}

void TppCustomComponent::PropertiesToDrawCommand(TppDrawCommand& command) {
    copyComponentProperties(*this, command);
}

void TppCustomComponent::DrawCommandClick(TppDrawCommand& command) {
    fireDrawCommandClick(*this, command);
}
