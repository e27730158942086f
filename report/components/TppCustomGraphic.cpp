/*
 * Registers the pen, the brush and the two parent-size flags for persistence, and gives a new
 * graphic a square default box. The colour helpers build a changed copy of the current pen or
 * brush and pass it to SetPen or SetBrush. Those store it only when it differs and then call
 * GraphicChanged, which calls Change only outside loading.
 */
#include "TppCustomGraphic.h"

#include "ClassBuilder.h"
#include "PenAndBrushChanges.h"
#include "Units.h"

const ClassInfo& TppCustomGraphic::staticClassInfo() {
    static const ClassInfo info = describeClass<TppCustomGraphic>(
        "TppCustomGraphic", &TppCustomComponent::staticClassInfo(), [](auto& c) {
            c.object("Brush", [](TppCustomGraphic& g) -> Persistent* { return &g.brush_; });
            c.property("ParentHeight", &TppCustomGraphic::ParentHeight, &TppCustomGraphic::SetParentHeight)
                .withDefault(false);
            c.property("ParentWidth", &TppCustomGraphic::ParentWidth, &TppCustomGraphic::SetParentWidth)
                .withDefault(false);
            c.object("Pen", [](TppCustomGraphic& g) -> Persistent* { return &g.pen_; });
        });
    return info;
}

TppCustomGraphic::TppCustomGraphic(OwnedComponent* owner) : TppCustomComponent(owner) {
    // The default box is 50 screen pixels square, converted to millimetres before it is stored.
    const int side = UnitsToMM(50, utScreenPixels);
    storeBox(0, 0, side, side);
}

TppCustomGraphic::~TppCustomGraphic() {
    markDestroying();
}

void TppCustomGraphic::SetPen(const TppPen& pen) {
    // An equal pen returns early, so assigning the same pen again raises no GraphicChanged.
    if (pen == pen_)
        return;
    pen_ = pen;
    GraphicChanged();
}

void TppCustomGraphic::SetBrush(const TppBrush& brush) {
    if (brush == brush_)
        return;
    brush_ = brush;
    GraphicChanged();
}

void TppCustomGraphic::GraphicChanged() {
    // While a template is being read, Change is skipped, so loading properties raises no change
    // notifications.
    if (!isLoading())
        Change();
}

void TppCustomGraphic::SetFillColor(int color) {
    // brushFilledWith starts from the current brush, so its other settings are kept, and the
    // result still passes SetBrush's equality check.
    SetBrush(brushFilledWith(brush_, color));
}

void TppCustomGraphic::SetNoFill() {
    SetBrush(brushWithoutFill(brush_));
}

void TppCustomGraphic::SetLineColor(int color) {
    SetPen(penDrawnIn(pen_, color));
}

void TppCustomGraphic::SetNoLine() {
    SetPen(penWithoutLine(pen_));
}

void TppCustomGraphic::SetLineWidth(int width) {
    SetPen(penOfWidth(pen_, width));
}
