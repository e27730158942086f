/*
 * Holds the state shared by every placeable report item: an integer box that is read and written
 * in the report's units by conversion, visibility, the flags for following an overflowing parent,
 * and a pipeline reference resolved by name after loading. The class description registers the
 * stored properties, the mm-prefixed box values as defined properties, and a set of old names that
 * are read and dropped. During generation the band's hooks share the DrawComponent,
 * GenerationComplete and OverFlow flags to decide what is drawn on each page.
 */
#include "TppPrintable.h"

#include "CacheRecord.h"
#include "ClassBuilder.h"
#include "TppDataPipeline.h"
#include "TppEventKind.h"
#include "Units.h"

const ClassInfo& TppPrintable::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppPrintable>("TppPrintable", &TppCacheable::staticClassInfo(), [](auto& c) {
            c.property("UserName", &TppPrintable::UserName, &TppPrintable::SetUserName);
            c.property("Visible", &TppPrintable::Visible, &TppPrintable::SetVisible).withDefault(true);
            // The box is saved through the mm-prefixed defined properties below, so these
            // unit-converted views are left out of the stream.
            c.property("Left", &TppPrintable::Left, &TppPrintable::SetLeft).notStored();
            c.property("Top", &TppPrintable::Top, &TppPrintable::SetTop).notStored();
            c.property("Width", &TppPrintable::Width, &TppPrintable::SetWidth).notStored();
            c.property("Height", &TppPrintable::Height, &TppPrintable::SetHeight).notStored();
            c.property("ReprintOnOverFlow", &TppPrintable::ReprintOnOverFlow,
                       &TppPrintable::SetReprintOnOverFlow)
                .withDefault(false);
            c.property("ShiftWithParent", &TppPrintable::ShiftWithParent, &TppPrintable::SetShiftWithParent)
                .withDefault(false);
            c.property("StretchWithParent", &TppPrintable::StretchWithParent,
                       &TppPrintable::SetStretchWithParent)
                .withDefault(false);
            c.event("OnDrawCommandClick", &TppPrintable::OnDrawCommandClick);
            c.event("OnPrint", &TppPrintable::OnPrint);
            c.event("OnDrawCommandCreate", &TppPrintable::OnDrawCommandCreate);
            // The pipeline is written by name, and only when one is set. On reading, the name is
            // held as pending and resolved in Loaded against the owner.
            c.defined(
                 "DataPipelineName", PropertyKind::String,
                 [](const TppPrintable& p) { return p.pipeline_.name(); },
                 [](TppPrintable& p, const QVariant& v) { p.pipeline_.setPendingName(v.toString()); })
                .writtenWhen([](const TppPrintable& p) { return p.pipeline_.get() != nullptr; });
            c.defined("mmHeight", PropertyKind::Integer, &TppPrintable::mmHeight,
                      [](TppPrintable& p, const QVariant& v) { p.SetmmHeight(v.toInt()); });
            c.defined("mmLeft", PropertyKind::Integer, &TppPrintable::mmLeft,
                      [](TppPrintable& p, const QVariant& v) { p.SetmmLeft(v.toInt()); });
            c.defined("mmTop", PropertyKind::Integer, &TppPrintable::mmTop,
                      [](TppPrintable& p, const QVariant& v) { p.SetmmTop(v.toInt()); });
            c.defined("mmWidth", PropertyKind::Integer, &TppPrintable::mmWidth,
                      [](TppPrintable& p, const QVariant& v) { p.SetmmWidth(v.toInt()); });
            // What older layouts stored here is no longer a setting.
            for (const char* ignored :
                 {"DataSource", "OnFormatText", "Region", "ReportField", "ParentDataSource", "Alignment"})
                c.defined(ignored, PropertyKind::Integer, nullptr, [](TppPrintable&, const QVariant&) {});
        });
    return info;
}

TppPrintable::TppPrintable(OwnedComponent* owner) : TppCacheable(owner) {}

TppPrintable::~TppPrintable() {
    markDestroying();
}

void TppPrintable::SetVisible(bool visible) {
    // Returns early on no change, so Change fires only on a real edit.
    if (visible == visible_)
        return;
    visible_ = visible;
    Change();
}

void TppPrintable::storeBox(int left, int top, int width, int height) {
    // Stores the box without clamping and without Change; only BoundsChanged runs.
    box_ = {left, top, width, height};
    BoundsChanged();
}

void TppPrintable::SetmmLeft(int value) {
    // Each single-edge setter goes through the virtual SetBounds, so a subclass overriding
    // SetBounds sees every edit.
    SetBounds(value, box_.top, box_.width, box_.height);
}
void TppPrintable::SetmmTop(int value) {
    SetBounds(box_.left, value, box_.width, box_.height);
}
void TppPrintable::SetmmWidth(int value) {
    SetBounds(box_.left, box_.top, value, box_.height);
}
void TppPrintable::SetmmHeight(int value) {
    SetBounds(box_.left, box_.top, box_.width, value);
}

void TppPrintable::SetBounds(int left, int top, int width, int height) {
    // Negative sizes clamp to zero, so SetmmWidth(-500) stores width 0; positions are kept as
    // given, negative ones included.
    storeBox(left, top, std::max(width, 0), std::max(height, 0));
    Change();
}

float TppPrintable::Left() const {
    // Each getter converts the stored integer into the current units_, using the axis for
    // horizontal or vertical lengths.
    return UnitsFromMM(box_.left, units_, Axis::Horizontal);
}
float TppPrintable::Top() const {
    return UnitsFromMM(box_.top, units_, Axis::Vertical);
}
float TppPrintable::Width() const {
    return UnitsFromMM(box_.width, units_, Axis::Horizontal);
}
float TppPrintable::Height() const {
    return UnitsFromMM(box_.height, units_, Axis::Vertical);
}
void TppPrintable::SetLeft(float value) {
    // The converted value is passed on as an int, so a unit length round-trips only to the nearest
    // stored unit.
    SetmmLeft(UnitsToMM(value, units_, Axis::Horizontal));
}
void TppPrintable::SetTop(float value) {
    SetmmTop(UnitsToMM(value, units_, Axis::Vertical));
}
void TppPrintable::SetWidth(float value) {
    SetmmWidth(UnitsToMM(value, units_, Axis::Horizontal));
}
void TppPrintable::SetHeight(float value) {
    SetmmHeight(UnitsToMM(value, units_, Axis::Vertical));
}

void TppPrintable::SetDataPipeline(TppDataPipeline* pipeline) {
    // Change only when set reports that the reference really changed.
    if (pipeline_.set(pipeline))
        Change();
}

void TppPrintable::Notify(TppCommunicator* sender, int operation) {
    TppCacheable::Notify(sender, operation);
    // Every notification also reaches the pipeline reference, so it can react to its pipeline's
    // operations.
    pipeline_.notified(sender, operation);
}

void TppPrintable::Loaded() {
    TppCacheable::Loaded();
    // The pending name is resolved after the base class has loaded, and it goes through the
    // virtual SetDataPipeline so overrides take part.
    if (TppDataPipeline* named = pipeline_.takePending(Owner()))
        SetDataPipeline(named);
}

void TppPrintable::SetReprintOnOverFlow(bool value) {
    if (value == reprintOnOverFlow_)
        return;
    reprintOnOverFlow_ = value;
    Change();
}

void TppPrintable::SetShiftWithParent(bool value) {
    if (value == shiftWithParent_)
        return;
    shiftWithParent_ = value;
    // Shift and stretch exclude each other. SetShiftWithParent(true) while stretching calls
    // SetStretchWithParent(false), which clears stretch without calling back, so Change fires
    // twice.
    if (value)
        SetStretchWithParent(false);
    Change();
}

void TppPrintable::SetStretchWithParent(bool value) {
    if (value == stretchWithParent_)
        return;
    stretchWithParent_ = value;
    if (value)
        SetShiftWithParent(false);
    Change();
}

void TppPrintable::InitForReport() {
    // Only OverFlow is reset per report; it then carries across pages until the next report run.
    OverFlow = false;
}

void TppPrintable::CacheFields(CacheRecord& record) {
    TppCacheable::CacheFields(record);
    record.field(DrawComponent);
}

void TppPrintable::ResetForBand() {
    // Per-band state starts over, but DrawComponent and OverFlow are left as they are, since they
    // carry over to the next page.
    GenerationComplete = false;
    SpaceUsed = 0;
    OutOfSpace = false;
}

// A printable that places nothing completes at once; the component classes
// place themselves.
void TppPrintable::Generate() {
    // The base class has nothing to place, so it finishes at once.
    GenerationComplete = true;
}

void TppPrintable::MarkForReprint() {
    // An invisible item is never flagged to draw again.
    if (Visible())
        DrawComponent = true;
}

void TppPrintable::FinishBandPass() {
    // Only finished items stop drawing. One still generating keeps DrawComponent set and is drawn
    // again on the next pass.
    if (GenerationComplete)
        DrawComponent = false;
}

void TppPrintable::DrawOnPage(TppPage& page) {
    // Visibility is checked again because it may change after the item was marked.
    if (DrawComponent && Visible())
        CreateDrawCommand(page);
}

void TppPrintable::DoOnPrint() {
    // The Qt-side handler runs before the broadcast reaches the script handlers.
    OnPrint(this);
    BroadcastEvent(this, ciPrintableOnPrint);
}
