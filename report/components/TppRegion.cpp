/*
 * Groups components inside a band. At design time it keeps the children right after the region in
 * the band's list and moves them with it. At generation time it runs the children list by list, in
 * the lists built by buildLists. It records where an unfinished pass stopped, so the next page
 * resumes there. When it must stay together, it snapshots the page and the children's cache and
 * rolls both back on overflow. The children that used space are queued and drawn after the frame.
 * InitForReport must come before MeasureContent, because it builds lists_ and resets the resume
 * indices.
 */
#include "TppRegion.h"

#include "CacheRecord.h"
#include "ClassBuilder.h"
#include "ComponentReport.h"
#include "PenAndBrushChanges.h"
#include "ShapeGeometry.h"
#include "TppBand.h"
#include "TppCacheManager.h"
#include "TppCustomEngine.h"
#include "TppDrawShape.h"
#include "TppPage.h"
#include "TppReportModel.h"
#include "Units.h"

#include <algorithm>

namespace {

bool isStretching(const TppComponent* component) {
    // A child counts as stretching only if it is a stretchable with Stretch on. Any other
    // component gives false.
    const auto* stretchable = dynamic_cast<const TppStretchable*>(component);
    return stretchable && stretchable->Stretch();
}

// These keys name the generation lists. generateChildren checks the first list against the static
// key and each list it runs against the stretch key.
const QString kStaticList = QStringLiteral("1");
const QString kStretchList = QStringLiteral("2");

} // namespace

const ClassInfo& TppRegion::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppRegion>("TppRegion", &TppStretchable::staticClassInfo(), [](auto& c) {
            c.object("Brush", [](TppRegion& r) -> Persistent* { return &r.brush_; });
            c.property("Caption", &TppRegion::Caption, &TppRegion::SetCaption);
            c.property("ParentHeight", &TppRegion::ParentHeight, &TppRegion::SetParentHeight)
                .withDefault(false);
            c.property("ParentWidth", &TppRegion::ParentWidth, &TppRegion::SetParentWidth).withDefault(false);
            c.object("Pen", [](TppRegion& r) -> Persistent* { return &r.pen_; });
            // Follows the brush; stored so that readers without brushes see it.
            c.property("Transparent", &TppRegion::Transparent, &TppRegion::SetTransparent).withDefault(false);
        });
    return info;
}

TppRegion::TppRegion(OwnedComponent* owner) : TppStretchable(owner) {
    // The default box is 150 by 50 screen pixels, stored in thousandths of a millimetre.
    storeBox(0, 0, UnitsToMM(150, utScreenPixels, Axis::Horizontal),
             UnitsToMM(50, utScreenPixels, Axis::Vertical));
}

TppRegion::~TppRegion() {
    // Marking the region as destroying first makes BoundsChanged skip its work while the children
    // are freed.
    markDestroying();
    // The children leave the object list while this is still their holder.
    FreeChildren();
}

void TppRegion::SetPen(const TppPen& pen) {
    // Setting an equal pen returns without calling Change, so there is no change notification for
    // it.
    if (pen == pen_)
        return;
    pen_ = pen;
    Change();
}

void TppRegion::SetBrush(const TppBrush& brush) {
    if (brush == brush_)
        return;
    brush_ = brush;
    Change();
}

void TppRegion::SetTransparent(bool value) {
    // Only the solid and clear styles swap. Any other brush style stays as it is, so Transparent
    // can still read false after SetTransparent(true).
    TppBrush brush = brush_;
    if (value && brush.style == TppBrush::bsSolid)
        brush.style = TppBrush::bsClear;
    else if (!value && brush.style == TppBrush::bsClear)
        brush.style = TppBrush::bsSolid;
    SetBrush(brush);
}

void TppRegion::SetCaption(const QString& caption) {
    // Unlike the pen and brush setters, this calls Change even when the caption is the same.
    caption_ = caption;
    Change();
}

void TppRegion::SetFillColor(int color) {
    SetBrush(brushFilledWith(brush_, color));
}

void TppRegion::SetNoFill() {
    SetBrush(brushWithoutFill(brush_));
}

void TppRegion::SetLineColor(int color) {
    SetPen(penDrawnIn(pen_, color));
}

void TppRegion::SetNoLine() {
    SetPen(penWithoutLine(pen_));
}

void TppRegion::SetLineWidth(int width) {
    SetPen(penOfWidth(pen_, width));
}

QRect TppRegion::HolderRect() const {
    return QRect(mmLeft(), mmTop(), mmWidth(), mmHeight());
}

const ClassInfo* TppRegion::CommandClass() const {
    return &TppDrawShape::staticClassInfo();
}

void TppRegion::AddObject(TppComponent* component) {
    TppComponentHolder::AddObject(component);
    // While the region or the child is loading, the child is only added: it is not reordered and
    // the region's Stretch is not touched.
    if (isLoading() || component->isLoading())
        return;
    placeAfterRegion(*component);
    // A stretching child switches on the region's Stretch, so the region grows with it.
    if (isStretching(component) && !Stretch())
        SetStretch(true);
}

// Children draw above their region, so they follow it in the band's order.
void TppRegion::placeAfterRegion(TppComponent& component) {
    TppBand* band = Band();
    if (!band || component.Band() != band)
        return;
    // after ends up as the highest index among the region and its other children. Removing the
    // component shifts later entries down by one. Example: region at 3, another child at 5,
    // component at 2: target 5, which after removal is right behind that child, now at 4.
    int after = Index();
    for (TppComponent* child : Objects())
        if (child != &component)
            after = std::max(after, child->Index());
    static_cast<TppComponentHolder*>(band)->MoveObject(&component,
                                                       after + 1 - (component.Index() < after ? 1 : 0));
}

void TppRegion::Loaded() {
    TppStretchable::Loaded();
    rememberBox();
}

void TppRegion::rememberBox() {
    savedBox_ = QRect(mmLeft(), mmTop(), mmWidth(), mmHeight());
}

// The children move with the region; parent-sized ones take its new size.
void TppRegion::BoundsChanged() {
    TppStretchable::BoundsChanged();
    // The box is read before rememberBox overwrites it. A null box means it was never remembered,
    // so there is no delta to apply.
    const QRect old = savedBox_;
    rememberBox();
    if (isLoading() || isDestroying() || old.isNull())
        return;
    // The offsets are in thousandths of a millimetre, and every child is shifted by the same
    // amount.
    const int dx = mmLeft() - old.x();
    const int dy = mmTop() - old.y();
    const bool resized = mmWidth() != old.width() || mmHeight() != old.height();
    for (TppComponent* child : Objects()) {
        if (dx != 0 || dy != 0)
            child->SetBounds(child->mmLeft() + dx, child->mmTop() + dy, child->mmWidth(), child->mmHeight());
        if (resized) {
            // This runs only when the region's width or height changed, so a pure move leaves the
            // children's sizes alone.
            child->SetParentWidth(child->ParentWidth());
            child->SetParentHeight(child->ParentHeight());
        }
    }
}

void TppRegion::InitForReport() {
    TppStretchable::InitForReport();
    // The band initialises every child: they are members of its object list.
    PartialAdjustment = mmHeight();
    const QList<TppComponent*>& objects = Objects();
    // ZOrder follows the children's order in the region.
    for (int index = 0; index < objects.size(); ++index)
        objects[index]->ZOrder = index;
    lists_ = TppComponentPass::buildLists(objects, this);
    // A new report starts at the first child of the first list. Dropping the cache snapshot makes
    // the next keep-together rebuild it from the current children.
    resumeListIndex_ = 0;
    resumeObjectIndex_ = 0;
    snapshotCache_.reset();
}

void TppRegion::ResetForBand() {
    TppStretchable::ResetForBand();
    // The queue is cleared for each band, so children queued for an earlier band are not drawn
    // again.
    drawQueue_.Clear();
    maxStretchable_ = nullptr;
}

void TppRegion::MarkForReprint() {
    TppStretchable::MarkForReprint();
    for (TppComponent* child : Objects())
        child->DrawComponent = true;
}

void TppRegion::CacheFields(CacheRecord& record) {
    TppStretchable::CacheFields(record);
    // The resume indices and adjustment are cached, so returning to a cached page resumes the
    // children where they stopped.
    record.field(resumeObjectIndex_);
    record.field(resumeListIndex_);
    record.field(PartialAdjustment);
}

TppPage* TppRegion::enginePage() const {
    TppCustomEngine* engine = engineOf(*this);
    return engine ? &engine->Page() : nullptr;
}

bool TppRegion::stopped() const {
    TppReportModel* report = Report();
    // generateChildren checks this between lists and generateList checks it after each child, so a
    // stopped report ends generation part way.
    return report && report->MainReport()->GenerationStopped();
}

void TppRegion::MeasureContent() {
    TppPage* page = enginePage();
    // Keeping together needs the engine's page to snapshot; without one the children are generated
    // with no rollback.
    const bool keep = page && KeepTogetherApplies();
    if (keep)
        snapshot(*page);
    generateChildren();
    if (keep && OverFlow)
        rollBack(*page);
    // rollBack sets KeptTogether. It is cleared once a later pass fits.
    if (KeptTogether && !OverFlow)
        KeptTogether = false;
}

void TppRegion::snapshot(TppPage& page) {
    if (!snapshotPage_)
        snapshotPage_ = std::make_unique<TppPage>();
    snapshotPage_->Assign(page);
    // The cache manager is built on the first snapshot after InitForReport, using the children
    // present then.
    if (!snapshotCache_) {
        snapshotCache_ = std::make_unique<TppCacheManager>();
        QList<TppCacheable*> members;
        for (TppComponent* child : Objects())
            members.append(child);
        snapshotCache_->RebuildWith(members);
    }
    // Slot 0 holds the one snapshot that rollBack restores.
    snapshotCache_->SavePage(0);
}

// The children did not fit: the page and the children return to where they
// were, and the region starts whole on the next page.
void TppRegion::rollBack(TppPage& page) {
    snapshotCache_->RestorePage(0);
    page.Assign(*snapshotPage_);
    // With SpaceUsed at 0 the region takes no room on this page.
    SpaceUsed = 0;
    KeptTogether = true;
    for (TppComponent* child : Objects()) {
        child->DrawComponent = true;
        child->GenerationComplete = false;
    }
    drawQueue_.Clear();
    resumeListIndex_ = 0;
    resumeObjectIndex_ = 0;
    PartialGeneration = false;
    // Every resume mark goes back to how InitForReport left it, so the next page generates the
    // region from the start.
    PartialAdjustment = mmHeight();
}

void TppRegion::generateChildren() {
    maxStretchable_ = nullptr;
    drawQueue_.Clear();
    PassMarks marks;
    marks.partialAdjustment = PartialAdjustment;

    // If the last pass overflowed without being partial and is resuming past the first, static
    // list, that list is generated again from its start before resuming.
    const bool resumesPastStatics =
        !lists_.isEmpty() && lists_.first().key == kStaticList && resumeListIndex_ > 0;
    if (OverFlow && !PartialGeneration && resumesPastStatics)
        generateList(0, 0, marks);

    const int firstList = resumeListIndex_;
    for (int listIndex = firstList; listIndex < lists_.size() && !stopped(); ++listIndex) {
        // Only the list being resumed starts part way through; every later list starts at its
        // first child.
        generateList(listIndex, listIndex == firstList ? resumeObjectIndex_ : 0, marks);
        // Only the first list with an unfinished child becomes the resume list.
        if (!marks.allComplete && !marks.listRecorded) {
            marks.listRecorded = true;
            resumeListIndex_ = listIndex;
        }
        // Components that follow the region's growth wait for something to grow.
        if (lists_[listIndex].key == kStretchList && SpaceUsed == 0)
            break;
    }

    // Three outcomes. If everything is complete, there is no overflow and no partial pass. If the
    // first unfinished child stretches, the result is overflow only. Any other unfinished child
    // gives a partial pass, which also sets OverFlow.
    OverFlow = marks.objectOverFlow;
    PartialGeneration = !(marks.allComplete || OverFlow);
    if (!PartialGeneration)
        PartialAdjustment = mmHeight();
    else
        PartialAdjustment = drawQueue_.IsEmpty() ? 0 : marks.partialAdjustment;
    if (marks.allComplete) {
        resumeListIndex_ = 0;
        resumeObjectIndex_ = 0;
    }
    if (PartialGeneration)
        OverFlow = true;
}

void TppRegion::generateList(int listIndex, int startIndex, PassMarks& marks) {
    const QList<TppComponent*>& children = lists_[listIndex].components;
    const bool growing = Stretch();
    // lowest starts at CurrentPosition, so only growth below it moves the region.
    int lowest = CurrentPosition;
    int lowestStretchable = -1;
    for (int index = startIndex; index < children.size(); ++index) {
        TppComponent* child = children[index];
        child->Generate();
        // Only children that used space are queued, and only queued children are drawn.
        if (child->SpaceUsed > 0)
            drawQueue_.Add(child);
        if (!child->GenerationComplete) {
            if (!marks.objectRecorded) {
                marks.objectRecorded = true;
                // marks is shared by every list of the pass, so only the first unfinished child in
                // the whole pass sets the resume index. That index is within its own list.
                resumeObjectIndex_ = index;
                marks.objectOverFlow = isStretching(child);
            }
            // The minimum is taken over every unfinished child, starting from the value the pass
            // was given.
            marks.partialAdjustment = std::min(marks.partialAdjustment, child->mmTop() - mmTop());
            marks.allComplete = false;
        }
        const bool stretchable = dynamic_cast<TppStretchable*>(child) != nullptr;
        // The first stretchable child stands as the tallest until a growing one ends lower.
        if (stretchable && !maxStretchable_)
            maxStretchable_ = child;
        if (growing && child->SpaceUsed > 0) {
            // Example: a child at top 3000 that used 1200 ends at 4200. With CurrentPosition at
            // 4000 the region moves to 4200, and SpaceUsed becomes 4200 minus PrintRect.Top.
            const int bottom = child->PrintRect.Top + child->SpaceUsed;
            lowest = std::max(lowest, bottom);
            if (stretchable && bottom > lowestStretchable) {
                lowestStretchable = bottom;
                maxStretchable_ = child;
            }
        }
        if (stopped())
            break;
    }
    if (lowest > CurrentPosition) {
        CurrentPosition = lowest;
        SpaceUsed = lowest - PrintRect.Top;
    }
}

// The frame first, then the children above it, then what follows the region.
void TppRegion::DrawOnPage(TppPage& page) {
    if (DrawComponent && Visible())
        CreateDrawCommand(page);
    for (TppPrintable* child : drawQueue_.Sorted())
        child->DrawOnPage(page);
    DrawShifters(page);
}

// The frame runs inside the box, inset by the pen, as a rectangle's does.
void TppRegion::PropertiesToDrawCommand(TppDrawCommand& command) {
    TppStretchable::PropertiesToDrawCommand(command);
    // The shape is a rectangle over the region's PrintRect, using the region's own pen and brush.
    fillShapeCommand(static_cast<TppDrawShape&>(command), stRectangle, PrintRect, pen_, brush_);
}
