/*
 * Turns mouse and key input in the report designer's workspace into selection changes and undoable
 * edits of the report being designed, which is either the main report or one of its child reports.
 * Pixel geometry is rebuilt on each call from band heights through WorkspaceLayout, while
 * components keep their bounds in the report's mm lengths, converted with toPixels and toMM. A
 * press picks a tool (resize, divider, rubber band or drag), moves update start_ and tracked_
 * boxes and the status text, and the release finishes the tool and pushes a command on undoStack_.
 * Creation, paste, delete and cut go through store, restore and free, which stream components and
 * record their band, region and index by name so commands can rebuild them. Mouse and key handlers
 * run their work inside guarded, which cancels the gesture on a std::exception.
 */
#include "DesignerController.h"

#include "ClassRegistry.h"
#include "ComponentNames.h"
#include "ComponentReader.h"
#include "ComponentWriter.h"
#include "DesignerCommands.h"
#include "PagewrightErrors.h"
#include "SubReportTemplates.h"
#include "TppBand.h"
#include "TppChildReport.h"
#include "TppComponent.h"
#include "TppComponentHolder.h"
#include "TppCustomReport.h"
#include "TppPageDef.h"
#include "TppSubReport.h"
#include "Units.h"

#include <algorithm>
#include <cmath>

namespace {

// Where a new component of a class starts, in pixels: texts one line of the
// default font high, the others square enough to grab.
QSize defaultPixelSize(const ClassInfo& info) {
    // Tested first, so a line class that also has a Font gets the 100 by 8 size; bar codes with a
    // Font fall through to the square size.
    if (info.inheritsFrom(QStringLiteral("TppLine")))
        return {100, 8};
    if (info.property(QStringLiteral("Font")) && !info.inheritsFrom(QStringLiteral("TppCustomBarCode")))
        return {64, 17};
    return {64, 64};
}

// Boxes that meet, edges included: a rubber band touching a component's edge selects it.
bool touches(const QRect& a, const PixelBox& b) {
    // The rubber band's far edges are taken as left plus width and top plus height, not
    // QRect::right(), which lies one pixel inside: a band from x 10 with width 20 reaches 30, so a
    // component whose left is 30 is still touched.
    return a.left() <= b.right() && b.left <= a.left() + a.width() && a.top() <= b.bottom() &&
           b.top <= a.top() + a.height();
}

} // namespace

DesignerController::DesignerController(TppCustomReport& report, const TppDesignerEvents& events,
                                       QObject* parent)
    : QObject(parent), main_(report), events_(events) {}

DesignerController::~DesignerController() {
    // The commands name objects of the report; none may run once we are gone.
    undoStack_.clear();
}

// While child_ is empty the main report is the one designed; every layout, lookup and hit test
// goes through this.
TppCustomReport& DesignerController::report() const {
    TppCustomReport* child = child_.get();
    return child ? *child : main_;
}

void DesignerController::designReport(TppCustomReport& report) {
    // Designing the report already shown is a no-op: the selection and any gesture in progress
    // survive.
    if (&report == &this->report())
        return;
    // Only the main report and the child reports inside it are designed here.
    auto* child = dynamic_cast<TppChildReport*>(&report);
    // A child report of some other main report is refused silently.
    if (&report != &main_ && (!child || child->MainReport() != &main_))
        return;
    // Gestures and selection belong to the report being left; they are dropped first so that a
    // drag half done cannot finish against the other report's bands.
    tool_ = Tool::Idle;
    tracked_.clear();
    start_.clear();
    child_.reset(&report == &main_ ? nullptr : &report);
    selectionDidChange(selection_.clear());
    emit reportChanged();
    emit changed();
}

// An empty name or the main report's own name, in any case, means the main report. Returns true
// only when the named report is the one designed afterwards: false when nothing by that name is
// found, it is no report, or designReport refused it.
bool DesignerController::designReport(const QString& name) {
    TppCustomReport* named = &main_;
    if (!name.isEmpty() && name.compare(main_.Name(), Qt::CaseInsensitive) != 0)
        named = dynamic_cast<TppCustomReport*>(scope().FindComponent(name));
    if (named)
        designReport(*named);
    return named && named == &report();
}

void DesignerController::layoutReplaced() {
    // The child reports go with the old layout.
    designReport(main_);
    tool_ = Tool::Idle;
    tracked_.clear();
    // Commands, the undelete buffer and the copied stream all name objects of the old layout, so
    // they go with it.
    undoStack_.clear();
    undeleteBuffer_.reset();
    copied_.clear();
    pasteOffset_ = 0;
    selectionDidChange(selection_.clear());
    emit changed();
}

int DesignerController::toPixels(int mm, bool vertical) {
    // Rounded to the nearest whole pixel; the axis is passed because the conversion takes it.
    return int(std::lround(UnitsFromMM(mm, utScreenPixels, vertical ? Axis::Vertical : Axis::Horizontal)));
}

int DesignerController::toMM(int pixels, bool vertical) {
    // toMM(toPixels(x)) need not give x back, which is why drag, resize and paste keep a stored
    // length as it is when its pixel value did not change.
    return UnitsToMM(float(pixels), utScreenPixels, vertical ? Axis::Vertical : Axis::Horizontal);
}

WorkspaceLayout DesignerController::layout() const {
    // One pixel height per band, in report order; WorkspaceLayout derives band area tops and
    // dividers from these.
    QList<int> heights;
    for (const TppBand* band : report().Bands())
        heights << toPixels(band->mmHeight(), true);
    return WorkspaceLayout(heights);
}

int DesignerController::workspaceWidth() const {
    const TppPageDef& page = report().PageDef();
    // The printable width between the side margins, plus one pixel.
    return toPixels(page.mmWidth - page.mmMarginLeft - page.mmMarginRight, false) + 1;
}

int DesignerController::bandWidth(const TppBand& band) const {
    // Column headers, group headers, details, group footers and column footers.
    const int type = band.BandTypeCode();
    // With one column, or for any band outside codes 2 to 6, a band spans the whole workspace;
    // otherwise it is one column wide, capped at the workspace width.
    if (report().Columns() <= 1 || type < 2 || type > 6)
        return workspaceWidth();
    return std::min(workspaceWidth(), toPixels(report().mmColumnWidth(), false) + 1);
}

int DesignerController::bandIndex(const TppBand* band) const {
    // Gives -1 for a null band or one not in the designed report.
    return int(report().Bands().indexOf(const_cast<TppBand*>(band)));
}

PixelBox DesignerController::boxOf(const TppComponent& component) const {
    const int band = bandIndex(component.Band());
    // A component whose band is not found is placed as if its band area began at 0.
    const int areaTop = band >= 0 ? layout().areaTop(band) : 0;
    return {toPixels(component.mmLeft(), false), areaTop + toPixels(component.mmTop(), true),
            std::max(1, toPixels(component.mmWidth(), false)),
            std::max(1, toPixels(component.mmHeight(), true))};
}

QList<TppComponent*> DesignerController::allComponents() const {
    QList<TppComponent*> all;
    // In band order, and within a band in Objects order.
    for (const TppBand* band : report().Bands())
        all << band->Objects();
    return all;
}

TppComponent* DesignerController::componentAt(QPoint point) const {
    const QList<TppBand*>& bands = report().Bands();
    // Searched backwards, bands and objects alike, so where boxes overlap the component latest in
    // that order wins.
    for (qsizetype band = bands.size() - 1; band >= 0; --band) {
        const QList<TppComponent*>& objects = bands.at(band)->Objects();
        for (qsizetype index = objects.size() - 1; index >= 0; --index)
            if (boxOf(*objects.at(index)).rect().contains(point))
                return objects.at(index);
    }
    return nullptr;
}

TppComponent* DesignerController::regionAt(const TppBand& band, QPoint point,
                                           const TppComponent* except) const {
    const QList<TppComponent*>& objects = band.Objects();
    for (qsizetype index = objects.size() - 1; index >= 0; --index) {
        TppComponent* candidate = objects.at(index);
        // Only holders can be regions; `except` keeps a component from being found as its own
        // region.
        if (candidate != except && dynamic_cast<TppComponentHolder*>(candidate) &&
            boxOf(*candidate).rect().contains(point))
            return candidate;
    }
    return nullptr;
}

TppBand* DesignerController::bandAt(int y) const {
    const int band = layout().bandAt(y);
    return band >= 0 ? report().Band(band) : nullptr;
}

void DesignerController::setPaletteClass(const QString& className) {
    paletteClass_ = className;
}

// Runs the action and reports whether it finished. On a std::exception the gesture is cancelled,
// the message goes to onError if one is set, and changed is emitted so the view drops the tracked
// boxes; other exceptions pass through.
bool DesignerController::guarded(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        tool_ = Tool::Idle;
        tracked_.clear();
        if (onError)
            onError(QString::fromUtf8(error.what()));
        emit changed();
        return false;
    }
}

// Selection operations report whether they changed anything; the signal goes out only then.
void DesignerController::selectionDidChange(bool changed) {
    if (changed)
        emit selectionChanged();
}

QRect DesignerController::unionOf(const QList<PixelBox>& boxes) const {
    QRect united;
    for (const PixelBox& box : boxes)
        united = united.isNull() ? box.rect() : united.united(box.rect());
    return united;
}

QRect DesignerController::rubberBandRect() const {
    // Normalised so a band dragged up or to the left still has a positive size.
    return QRect(pressed_, mouse_).normalized();
}

void DesignerController::mousePress(QPoint point, Qt::KeyboardModifiers modifiers) {
    guarded([&] {
        pressed_ = mouse_ = point;
        tracked_.clear();
        // A chosen palette class turns the press into a creation; createComponent clears
        // paletteClass_ only when it succeeds.
        if (!paletteClass_.isEmpty()) {
            createComponent(paletteClass_, point);
            return;
        }
        const bool shift = modifiers & Qt::ShiftModifier;
        const bool control = modifiers & Qt::ControlModifier;
        // Handles are taken only without Shift or Control, so a modified click on a handle goes on
        // to toggle selection instead.
        if (selection_.showsHandles() && !shift && !control) {
            const PixelBox box = boxOf(*selection_.primary());
            const int handle = handleAt(box.rect(), point);
            if (handle >= 0) {
                tool_ = Tool::Resize;
                handle_ = handle;
                // start_ and tracked_ hold the single box being resized.
                start_ = tracked_ = {box};
                return;
            }
        }
        const WorkspaceLayout bands = layout();
        const int divider = bands.dividerAt(point.y());
        // Control skips dividers and components alike, so a Control press always starts a rubber
        // band.
        if (divider >= 0 && !control) {
            tool_ = Tool::Divider;
            dividerBand_ = divider;
            dividerTop_ = bands.dividerTop(divider);
            // The offset between the press and the divider's top keeps the divider from jumping to
            // the cursor on the first move.
            dividerGrab_ = point.y() - dividerTop_;
            return;
        }
        TppComponent* component = control ? nullptr : componentAt(point);
        if (!component) {
            tool_ = Tool::RubberBand;
            additive_ = shift;
            return;
        }
        // The click may toggle the component out of the selection, or leave no primary; in either
        // case no drag begins.
        selectionDidChange(selection_.click(component, shift));
        if (!selection_.contains(component) || !selection_.primary())
            return;
        tool_ = Tool::Drag;
        start_.clear();
        // start_ lines up by index with selection_.components(); mouseMove and finishDrag rely on
        // that.
        for (TppComponent* selected : selection_.components())
            start_ << boxOf(*selected);
        tracked_ = start_;
        const PixelBox primary = boxOf(*selection_.primary());
        // grab_ is the cursor's offset from the primary's top-left corner, so the primary keeps
        // that offset while dragged.
        grab_ = point - QPoint(primary.left, primary.top);
    });
}

void DesignerController::mouseMove(QPoint point) {
    guarded([&] {
        mouse_ = point;
        switch (tool_) {
        case Tool::Drag: {
            const int primaryIndex = int(selection_.components().indexOf(selection_.primary()));
            // If the selection changed since the press, start_ no longer lines up with it and the
            // move is ignored.
            if (primaryIndex < 0 || start_.size() != selection_.count())
                return;
            // One selected component with ParentWidth (or ParentHeight) locks that axis for the
            // whole group.
            bool lockH = false;
            bool lockV = false;
            for (const TppComponent* component : selection_.components()) {
                lockH = lockH || component->ParentWidth();
                lockV = lockV || component->ParentHeight();
            }
            const WorkspaceLayout bands = layout();
            QPoint delta = dragDelta(start_.at(primaryIndex), point - grab_, bands, grid, lockH, lockV);
            // The group is clamped as one box, the union of its start boxes, so the components
            // keep their places relative to each other.
            delta = clampMove(unionOf(start_), delta, bands.bottomLimit());
            tracked_.clear();
            // Each tracked box is its start box plus the same delta: a start left of 10 with a
            // delta of 5 gives 15.
            for (PixelBox box : start_) {
                box.left += delta.x();
                box.top += delta.y();
                tracked_ << box;
            }
            emit statusTextChanged(boxText(PixelBox::of(unionOf(tracked_))));
            break;
        }
        case Tool::Resize: {
            const TppComponent* component = selection_.primary();
            if (!component || start_.isEmpty())
                return;
            const int limit = layout().bottomLimit();
            // The cursor is held to x of 0 or more and y between 0 and the bottom limit before the
            // handle reshapes the box.
            const QPoint clamped(std::max(0, point.x()), std::clamp(point.y(), 0, std::max(0, limit)));
            tracked_ = {resizeWithHandle(start_.first(), handle_, clamped, component->ParentWidth(),
                                         component->ParentHeight())};
            emit statusTextChanged(boxText(tracked_.first()));
            break;
        }
        case Tool::Divider: {
            const WorkspaceLayout bands = layout();
            const TppBand* band = report().Band(dividerBand_);
            if (!band)
                return;
            // The divider cannot rise above the area top or the lowest bottom of a component
            // without ParentHeight: with an area top of 100, a component bottom of 140 and a
            // cursor asking 120, it stays at 140.
            int lowest = bands.areaTop(dividerBand_);
            for (const TppComponent* component : band->Objects())
                if (!component->ParentHeight())
                    lowest = std::max(lowest, boxOf(*component).bottom());
            dividerTop_ = std::max(lowest, point.y() - dividerGrab_);
            emit statusTextChanged(QStringLiteral("%1: %2").arg(
                band->Caption().isEmpty() ? band->className() : band->Caption(),
                QString::number(UnitsFromMM(toMM(dividerTop_ - bands.areaTop(dividerBand_), true),
                                            report().Units(), Axis::Vertical))));
            break;
        }
        default:
            break;
        }
    });
    // Emitted after every move, failed or not, so the view repaints the tracked boxes.
    emit changed();
}

void DesignerController::mouseRelease(QPoint point) {
    // A last move to the release point first, so tracked_ holds where the button came up.
    if (tool_ != Tool::Idle)
        mouseMove(point);
    // The tool is taken and reset before finishing, so a finish that throws still leaves the
    // controller idle.
    const Tool tool = tool_;
    tool_ = Tool::Idle;
    guarded([&] {
        switch (tool) {
        case Tool::Drag:
            finishDrag();
            break;
        case Tool::Resize:
            finishResize();
            break;
        case Tool::Divider:
            finishDivider();
            break;
        case Tool::RubberBand:
            finishRubberBand();
            break;
        default:
            break;
        }
    });
    // Cleared whatever the tool was or whether it finished.
    tracked_.clear();
    start_.clear();
    emit changed();
}

void DesignerController::finishRubberBand() {
    const QRect band = rubberBandRect();
    QList<TppComponent*> touched;
    // Only components of the designed report can be rubber-band selected.
    for (TppComponent* component : allComponents())
        if (touches(band, boxOf(*component)))
            touched << component;
    selectionDidChange(selection_.rubberBand(touched, additive_));
}

void DesignerController::finishDrag() {
    const QList<TppComponent*> selected = selection_.components();
    // A selection changed since the press no longer lines up with the tracked boxes, and the drop
    // is dropped.
    if (tracked_.size() != selected.size())
        return;
    const WorkspaceLayout bands = layout();
    QList<ComponentPlacement> before;
    QList<ComponentPlacement> after;
    for (int index = 0; index < selected.size(); ++index) {
        const PixelBox& from = start_.at(index);
        const PixelBox& to = tracked_.at(index);
        // Components the drag left where they were get no placement in the command.
        if (from == to)
            continue;
        // When the box's top finds no band, its last pixel row is tried next.
        int band = bands.bandAt(to.top);
        if (band < 0)
            band = bands.bandAt(to.bottom() - 1);
        // Nothing lives on the last divider or below it: such a drop is refused.
        if (band < 0)
            continue;
        TppComponent& component = *selected.at(index);
        ComponentPlacement placement = placementOf(component);
        before << placement;
        TppBand* target = report().Band(band);
        placement.band = target->Name();
        // A length that did not change in pixels keeps its exact stored value.
        if (to.left != from.left)
            placement.left = toMM(to.left, false);
        // Top is recomputed when the band changes even if the pixel top stayed, because it is
        // stored relative to the new band's area top.
        if (to.top != from.top || target != component.Band())
            placement.top = toMM(to.top - bands.areaTop(band), true);
        // The region is whichever holder contains the box's top-left corner in the target band; an
        // empty name takes the component out of any region.
        TppComponent* region = regionAt(*target, QPoint(to.left, to.top), &component);
        placement.region = region ? region->Name() : QString();
        after << placement;
    }
    // One command for the whole drag; pushing runs its redo, which applies the after placements.
    if (!after.isEmpty())
        undoStack_.push(new PlacementCommand(*this, QStringLiteral("Move"), before, after));
}

void DesignerController::finishResize() {
    TppComponent* component = selection_.primary();
    // A release where the box did not change makes no command.
    if (!component || tracked_.isEmpty() || start_.isEmpty() || tracked_.first() == start_.first())
        return;
    const PixelBox& from = start_.first();
    const PixelBox& to = tracked_.first();
    const WorkspaceLayout bands = layout();
    int band = bands.bandAt(to.top);
    if (band < 0)
        band = bands.bandAt(to.bottom() - 1);
    if (band < 0)
        return;
    // Only the lengths whose pixels changed are replaced, so a drag of the right edge keeps the
    // exact stored left.
    ComponentPlacement before = placementOf(*component);
    ComponentPlacement after = before;
    TppBand* target = report().Band(band);
    after.band = target->Name();
    if (to.left != from.left)
        after.left = toMM(to.left, false);
    if (to.width != from.width)
        after.width = toMM(to.width, false);
    if (to.top != from.top || target != component->Band())
        after.top = toMM(to.top - bands.areaTop(band), true);
    if (to.height != from.height)
        after.height = toMM(to.height, true);
    undoStack_.push(new PlacementCommand(*this, QStringLiteral("Resize"), {before}, {after}));
}

void DesignerController::finishDivider() {
    TppBand* band = report().Band(dividerBand_);
    if (!band)
        return;
    // The new height is the divider's distance below the band's area top.
    const int pixels = dividerTop_ - layout().areaTop(dividerBand_);
    // Compared in pixels: a divider released at the band's old pixel height makes no command.
    if (pixels == toPixels(band->mmHeight(), true))
        return;
    setBandHeight(*band, toMM(pixels, true));
}

bool DesignerController::keyPress(int key, Qt::KeyboardModifiers modifiers) {
    const bool control = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    // Delete without modifiers removes the selection; it counts as handled even if the delete
    // throws.
    if (key == Qt::Key_Delete && !control && !shift) {
        guarded([&] { deleteSelection(); });
        return true;
    }
    int dx = 0;
    int dy = 0;
    switch (key) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    default:
        return false;
    }
    // Control moves and Shift resizes; an arrow with both or neither is left unhandled.
    if (control == shift)
        return false;
    guarded([&] {
        if (control)
            nudge(dx, dy, 0, 0);
        else
            nudge(0, 0, dx, dy);
    });
    return true;
}

// Steps of one screen pixel in each direction, taken in pixels and converted back, so a nudge
// moves a whole pixel whatever the unit.
void DesignerController::nudge(int dx, int dy, int dw, int dh) {
    QList<ComponentPlacement> before;
    QList<ComponentPlacement> after;
    for (TppComponent* component : selection_.components()) {
        ComponentPlacement placement = placementOf(*component);
        const ComponentPlacement old = placement;
        // Clamped at 0 as a drag is: a nudge never puts a component off its band.
        if (dx && !component->ParentWidth())
            placement.left = toMM(std::max(0, toPixels(placement.left, false) + dx), false);
        // A component with ParentWidth or ParentHeight is not moved or resized along that axis.
        if (dy && !component->ParentHeight())
            placement.top = toMM(std::max(0, toPixels(placement.top, true) + dy), true);
        const int width = toPixels(placement.width, false);
        const int height = toPixels(placement.height, true);
        // A size never drops below one pixel: a width of 1 nudged by -1 is left as it is.
        if (dw && !component->ParentWidth() && width + dw >= 1)
            placement.width = toMM(width + dw, false);
        if (dh && !component->ParentHeight() && height + dh >= 1)
            placement.height = toMM(height + dh, true);
        // Components the nudge could not change, such as one at left 0 nudged left, are left out
        // of the command.
        if (placement == old)
            continue;
        before << old;
        after << placement;
    }
    if (!after.isEmpty())
        undoStack_.push(new PlacementCommand(
            *this, dx || dy ? QStringLiteral("Move") : QStringLiteral("Resize"), before, after));
}

void DesignerController::arrange(Arrangement arrangement) {
    const QList<TppComponent*> selected = selection_.components();
    // The primary's index is the reference for arrangeBoxes, -1 when there is no primary.
    const int reference = int(selected.indexOf(selection_.primary()));
    QList<ComponentPlacement> before;
    QList<ArrangedBox> boxes;
    for (TppComponent* component : selected) {
        const ComponentPlacement placement = placementOf(*component);
        before << placement;
        // Arranged in stored mm lengths, not pixels.
        boxes << ArrangedBox{placement.left,           placement.top,
                             placement.width,          placement.height,
                             component->ParentWidth(), component->ParentHeight()};
    }
    const QList<ArrangedBox> arranged = arrangeBoxes(boxes, reference, arrangement);
    // changedBefore and after stay parallel: only boxes that arrangeBoxes altered get an entry in
    // each.
    QList<ComponentPlacement> changedBefore;
    QList<ComponentPlacement> after;
    for (int i = 0; i < arranged.size(); ++i) {
        if (arranged[i] == boxes[i])
            continue;
        ComponentPlacement placement = before[i];
        placement.left = arranged[i].left;
        placement.top = arranged[i].top;
        placement.width = arranged[i].width;
        placement.height = arranged[i].height;
        changedBefore << before[i];
        after << placement;
    }
    if (!after.isEmpty())
        undoStack_.push(new PlacementCommand(*this, arrangementName(arrangement), changedBefore, after));
}

TppComponent* DesignerController::createComponent(const QString& className, QPoint point) {
    const ClassInfo* info = ClassRegistry::instance().find(className);
    if (!info || !info->isCreatable() || !info->inheritsFrom(TppComponent::staticClassInfo()))
        throw EDesignError(QStringLiteral("%1 is not a report component.").arg(className));
    const int bandNumber = layout().bandAt(point.y());
    // Below the last band there is nothing to put a component in.
    if (bandNumber < 0)
        return nullptr;
    TppBand* band = report().Band(bandNumber);
    selectionDidChange(selection_.clear());
    // Owned by the unique_ptr until the command is pushed: the early returns below free the new
    // object.
    std::unique_ptr<Persistent> made(info->create(&scope()));
    auto* component = dynamic_cast<TppComponent*>(made.get());
    if (!component)
        return nullptr;
    component->SetName(UniqueComponentName(&scope(), ClassNameWithoutT(*component), component));
    // UserName is the Name without its first two characters.
    component->SetUserName(component->Name().mid(2));
    component->SetBand(band);
    const QSize size = defaultPixelSize(*info);
    const int areaTop = layout().areaTop(bandNumber);
    // The left is held at 0 or more; the top is measured from the band's area top.
    component->SetBounds(toMM(std::max(0, point.x()), false), toMM(point.y() - areaTop, true),
                         toMM(size.width(), false), toMM(size.height(), true));
    if (info->property(QStringLiteral("Font"))) {
        PropertyCommand::apply(*component, QStringLiteral("Font.Name"), defaultFontName);
        PropertyCommand::apply(*component, QStringLiteral("Font.Size"), defaultFontSize);
    }
    if (const PropertyInfo* color = info->property(QStringLiteral("Color")); color && color->set)
        color->set(*component, 0xFFFFFF);
    if (const PropertyInfo* caption = info->property(QStringLiteral("Caption")); caption && caption->set)
        caption->set(*component, ClassNameWithoutTpp(*component) +
                                     component->Name().mid(ClassNameWithoutT(*component).size()));
    if (info->property(QStringLiteral("DataField")))
        component->SetDataPipeline(band->DataPipeline());
    // Dropped inside a holder, the component becomes part of that region.
    if (TppComponent* region = regionAt(*band, point, component))
        component->SetRegion(region);
    if (auto* subReport = dynamic_cast<TppSubReport*>(component))
        createChildReport(*subReport);
    if (events_.OnCreateComponent)
        events_.OnCreateComponent(component);
    if (events_.OnValidateComponent && !events_.OnValidateComponent(component))
        return nullptr;   // the veto frees it
    (void)made.release(); // the command and the form hold it now
    // Pushed as already done: the component exists, so the command's first redo does nothing.
    pushInserted(QStringLiteral("Create %1").arg(component->Name()), store({component}));
    markModified();
    selectionDidChange(selection_.selectOnly(component));
    paletteClass_.clear();
    return component;
}

void DesignerController::pushInserted(const QString& text, StoredComponents stored) {
    // alreadyDone is true for every insert made here, so pushing does not create the components a
    // second time.
    undoStack_.push(new ComponentsCommand(*this, text, std::move(stored), ComponentsCommand::Insert, true));
}

QList<TppComponent*> DesignerController::topLevelSelection() const {
    QList<TppComponent*> top;
    for (TppComponent* component : selection_.components()) {
        bool insideSelected = false;
        // A component is left out when a region anywhere above it is itself selected.
        for (TppComponent* region = component->Region(); region; region = region->Region())
            insideSelected = insideSelected || selection_.contains(region);
        if (!insideSelected)
            top << component;
    }
    return top;
}

void DesignerController::deleteSelection() {
    const QList<TppComponent*> doomed = topLevelSelection();
    if (doomed.isEmpty())
        return;
    // Kept apart from the undo stack with the report's name, so undelete can bring the components
    // back in the report they came from.
    undeleteBuffer_ = store(doomed);
    undeleteReport_ = report().Name();
    removeComponents(QStringLiteral("Delete"), doomed);
}

void DesignerController::removeComponents(const QString& text, const QList<TppComponent*>& components) {
    if (components.isEmpty())
        return;
    StoredComponents stored = store(components);
    // The destroy event goes out before the push, because pushing runs the Remove command's redo,
    // which takes the components away.
    announceDestroyed(components);
    undoStack_.push(new ComponentsCommand(*this, text, std::move(stored), ComponentsCommand::Remove, false));
}

void DesignerController::announceDestroyed(const QList<TppComponent*>& components) {
    if (events_.OnDestroyComponent)
        for (TppComponent* component : components)
            events_.OnDestroyComponent(component);
}

void DesignerController::undelete() {
    if (!undeleteBuffer_)
        return;
    // Copied out and cleared: each delete can be undeleted once.
    StoredComponents stored = *undeleteBuffer_;
    undeleteBuffer_.reset();
    // Nowhere to go when the report went with its subreport.
    if (!designReport(undeleteReport_))
        return;
    undoStack_.push(
        new ComponentsCommand(*this, QStringLiteral("Undelete"), stored, ComponentsCommand::Insert, false));
    QList<TppComponent*> restored;
    // The new selection is built from the components found by the names the buffer recorded.
    for (const StoredComponents::Slot& slot : stored.entries)
        if (auto* component = dynamic_cast<TppComponent*>(findByName(slot.name)))
            restored << component;
    selectionDidChange(selection_.set(restored));
}

QByteArray DesignerController::copySelection() {
    const QList<TppComponent*> copied = topLevelSelection();
    if (copied.isEmpty())
        return {};
    QList<const OwnedComponent*> objects;
    for (const TppComponent* component : copied)
        objects << component;
    // A binary stream of the top-level components; pasteOffset_ restarts so the next paste begins
    // a new cascade.
    copied_ = WriteComponents(objects, &scope(), StreamForm::Binary);
    pasteOffset_ = 0;
    return copied_;
}

void DesignerController::cutSelection() {
    // Nothing selected means nothing is cut.
    if (copySelection().isEmpty())
        return;
    const QList<TppComponent*> doomed = topLevelSelection();
    StoredComponents stored = store(doomed);
    announceDestroyed(doomed);
    undoStack_.push(new ComponentsCommand(*this, QStringLiteral("Cut"), std::move(stored),
                                          ComponentsCommand::Remove, false));
    // What was cut is on the clipboard, not in the undelete buffer.
    undeleteBuffer_.reset();
}

QList<TppComponent*> DesignerController::paste(const QByteArray& data) {
    // Nothing is pasted without data or into a report with no bands.
    if (data.isEmpty() || report().Bands().isEmpty())
        return {};
    ReadResult read;
    try {
        read = ReadComponents(data, scope(), &scope());
    } catch (const std::exception&) {
        return {}; // not components of ours: nothing is pasted
    }
    QList<TppComponent*> pasted;
    for (OwnedComponent* object : read.components) {
        if (auto* component = dynamic_cast<TppComponent*>(object))
            pasted << component;
        else
            delete object;
    }
    if (pasted.isEmpty())
        return {};
    const WorkspaceLayout bands = layout();
    // Where the first one was copied from is still taken: this paste goes
    // 8 pixels on from the last one, so repeated pastes cascade.
    {
        TppComponent* first = pasted.first();
        TppBand* band = report().GetBand(first->BandType(), std::max(0, first->GroupNo()));
        if (!band)
            band = report().Band(0);
        bool taken = false;
        for (const TppComponent* other : band->Objects())
            taken = taken || (!pasted.contains(const_cast<TppComponent*>(other)) &&
                              toPixels(other->mmLeft(), false) == toPixels(first->mmLeft(), false) &&
                              toPixels(other->mmTop(), true) == toPixels(first->mmTop(), true));
        // The stream keeps the original positions, so repeated pastes cascade: copied at pixel
        // (20, 30) with the original still there, the first paste goes to (28, 38), the next to
        // (36, 46). Once nothing sits at the first one's spot the offset goes back to 0.
        pasteOffset_ = taken ? pasteOffset_ + 8 : 0;
    }
    for (TppComponent* component : pasted) {
        // The band of the component's type and group, the group held at 0 or more; a report
        // without such a band takes its first band.
        TppBand* band = report().GetBand(component->BandType(), std::max(0, component->GroupNo()));
        if (!band)
            band = report().Band(0);
        const int bandNumber = bandIndex(band);
        const int width = std::max(1, toPixels(component->mmWidth(), false));
        const int height = std::max(1, toPixels(component->mmHeight(), true));
        int left = toPixels(component->mmLeft(), false) + pasteOffset_;
        int top = toPixels(component->mmTop(), true) + pasteOffset_;
        // Kept inside the workspace width and the band's area; a component larger than the area is
        // put at 0 on that axis.
        left = std::clamp(left, 0, std::max(0, workspaceWidth() - width));
        top = std::clamp(top, 0, std::max(0, bands.areaHeight(bandNumber) - height));
        int mmLeft = component->mmLeft();
        int mmTop = component->mmTop();
        // Stored lengths whose pixel value did not change are kept exactly.
        if (left != toPixels(mmLeft, false))
            mmLeft = toMM(left, false);
        if (top != toPixels(mmTop, true))
            mmTop = toMM(top, true);
        // The size is read before SetBand and set again with the bounds, so the pasted size is the
        // one read from the stream.
        const int mmWidth = component->mmWidth();
        const int mmHeight = component->mmHeight();
        component->SetBand(band);
        component->SetBounds(mmLeft, mmTop, mmWidth, mmHeight);
        // The region is taken at the component's top-left corner in workspace pixels.
        if (TppComponent* region = regionAt(*band, QPoint(left, bands.areaTop(bandNumber) + top), component))
            component->SetRegion(region);
    }
    pushInserted(QStringLiteral("Paste"), store(pasted));
    markModified();
    selectionDidChange(selection_.set(pasted));
    return pasted;
}

// The dropped components already exist; only their regions, the create event, the command and the
// selection are done here.
void DesignerController::insertDropped(const QString& text, const QList<TppComponent*>& components) {
    selectionDidChange(selection_.clear());
    if (components.isEmpty())
        return;
    for (TppComponent* component : components) {
        const PixelBox box = boxOf(*component);
        if (component->Band())
            if (TppComponent* region = regionAt(*component->Band(), QPoint(box.left, box.top), component))
                component->SetRegion(region);
        if (events_.OnCreateComponent)
            events_.OnCreateComponent(component);
    }
    pushInserted(text, store(components));
    markModified();
    selectionDidChange(selection_.set(components));
    // The field-assign event goes to data-aware components only after the command is pushed and
    // the selection set.
    for (TppComponent* component : components)
        if (isDataAware(*component))
            announceAssigned(component);
    emit changed();
}

void DesignerController::bringToFront() {
    if (selection_.isEmpty())
        return;
    // The command is given the whole selection.
    undoStack_.push(
        new ZOrderCommand(*this, QStringLiteral("Bring to Front"), selection_.components(), true));
}

void DesignerController::sendToBack() {
    if (selection_.isEmpty())
        return;
    undoStack_.push(new ZOrderCommand(*this, QStringLiteral("Send to Back"), selection_.components(), false));
}

void DesignerController::selectAll() {
    selectionDidChange(selection_.selectAll(allComponents()));
    emit changed();
}

void DesignerController::clearSelection() {
    selectionDidChange(selection_.clear());
    emit changed();
}

void DesignerController::setBandHeight(TppBand& band, int mmHeight) {
    // A height equal to the stored one makes no command.
    if (mmHeight == band.mmHeight())
        return;
    undoStack_.push(new BandHeightCommand(*this, band, mmHeight));
}

void DesignerController::setProperty(OwnedComponent& object, const QString& path, const QVariant& value) {
    const QVariant before = PropertyCommand::read(object, path);
    // Setting a property to its current value makes no command.
    if (before == value)
        return;
    // Set first: a refused value raises here and leaves no command behind.
    PropertyCommand::apply(object, path, value);
    // Read back, because the value the setter kept may differ from the one asked; undo and redo
    // use what was kept.
    const QVariant after = PropertyCommand::read(object, path);
    undoStack_.push(new PropertyCommand(*this, object, path, before, after, true));
    // Only a change of DataField or DataPipeline on a data-aware component sends the field-assign
    // event.
    if (auto* component = dynamic_cast<TppComponent*>(&object);
        component && isDataAware(*component) &&
        (path == QLatin1String("DataField") || path == QLatin1String("DataPipeline")))
        announceAssigned(component);
}

bool DesignerController::isDataAware(const TppComponent& component) {
    // A component counts as data-aware when its class publishes a DataField property.
    return component.classInfo().property(QStringLiteral("DataField")) != nullptr;
}

void DesignerController::announceAssigned(TppComponent* component) {
    if (events_.OnAssignField)
        events_.OnAssignField(component, component->DataPipeline(), component->DataField());
}

OwnedComponent& DesignerController::scope() const {
    // Child reports and everything in them belong to the main report's owner.
    return main_.Owner() ? *main_.Owner() : static_cast<OwnedComponent&>(main_);
}

OwnedComponent* DesignerController::findByName(const QString& name) const {
    // An empty name finds nothing, so placements and slots with no region resolve to null.
    if (name.isEmpty())
        return nullptr;
    // A report without owner is not among the components it scopes.
    for (TppCustomReport* candidate : {&report(), &main_})
        if (name.compare(candidate->Name(), Qt::CaseInsensitive) == 0)
            return candidate;
    // Any other name is looked up among the scope's components.
    return scope().FindComponent(name);
}

TppBand* DesignerController::findBand(const QString& name, int bandType) const {
    // A band named by a command is used only when it belongs to the designed report.
    if (auto* band = dynamic_cast<TppBand*>(findByName(name)); band && band->Report() == &report())
        return band;
    // Otherwise a band of the same type, then the first band; the result is null only for a report
    // without bands.
    if (TppBand* band = report().GetBand(bandType))
        return band;
    return report().Band(0);
}

ComponentPlacement DesignerController::placementOf(const TppComponent& component) const {
    // A component without band or region records an empty name for it.
    return {component.Name(),
            component.Band() ? component.Band()->Name() : QString(),
            component.Region() ? component.Region()->Name() : QString(),
            component.mmLeft(),
            component.mmTop(),
            component.mmWidth(),
            component.mmHeight()};
}

void DesignerController::applyPlacement(const ComponentPlacement& placement) {
    auto* component = dynamic_cast<TppComponent*>(findByName(placement.name));
    if (!component)
        return;
    TppBand* band = findBand(placement.band, component->BandType());
    // The region is cleared before the band changes, so the component does not stay in a region of
    // its old band.
    if (band && band != component->Band()) {
        component->SetRegion(nullptr);
        component->SetBand(band);
    }
    // An empty or unknown region name takes the component out of its region.
    auto* region = dynamic_cast<TppComponent*>(findByName(placement.region));
    if (region != component->Region())
        component->SetRegion(region);
    // Bounds come last, after band and region are in place.
    component->SetBounds(placement.left, placement.top, placement.width, placement.height);
}

StoredComponents DesignerController::store(const QList<TppComponent*>& components) const {
    // In band order and drawing order, so that reading them back in turn
    // puts each at its old index.
    QList<TppComponent*> ordered = components;
    // Components outside the designed report have band index -1 and sort first; stable_sort keeps
    // the given order among equals.
    std::stable_sort(ordered.begin(), ordered.end(), [this](const TppComponent* a, const TppComponent* b) {
        const int bandA = bandIndex(a->Band());
        const int bandB = bandIndex(b->Band());
        return bandA != bandB ? bandA < bandB : a->HolderIndex() < b->HolderIndex();
    });
    StoredComponents stored;
    QList<const OwnedComponent*> objects;
    for (const TppComponent* component : ordered) {
        objects << component;
        // Each slot lines up by index with the component's place in the stream.
        stored.entries << StoredComponents::Slot{
            component->Name(), component->Band() ? component->Band()->Name() : QString(),
            component->BandType(), component->Region() ? component->Region()->Name() : QString(),
            component->HolderIndex()};
    }
    stored.stream = WriteComponents(objects, &scope(), StreamForm::Binary);
    return stored;
}

QList<TppComponent*> DesignerController::restore(StoredComponents& stored) {
    // Read in stream order, so each component meets the slot stored at the same index.
    const ReadResult read = ReadComponents(stored.stream, scope(), &scope());
    QList<TppComponent*> restored;
    for (qsizetype index = 0; index < read.components.size(); ++index) {
        auto* component = dynamic_cast<TppComponent*>(read.components.at(index));
        // Non-components, and any component beyond the recorded slots, are freed.
        if (!component || index >= stored.entries.size()) {
            delete read.components.at(index);
            continue;
        }
        StoredComponents::Slot& slot = stored.entries[index];
        TppBand* band = findBand(slot.band, slot.bandType);
        // A component with no band to go to is freed.
        if (!band) {
            delete component;
            continue;
        }
        component->SetBand(band);
        if (auto* region = dynamic_cast<TppComponent*>(findByName(slot.region)))
            component->SetRegion(region);
        // Put back at its old drawing index, held to the holder's last index.
        if (TppComponentHolder* holder = component->Holder(); holder && slot.index >= 0)
            holder->MoveObject(component, std::min(slot.index, holder->ObjectCount() - 1));
        // The slot takes the name the read component has, so a later free finds it by that name.
        slot.name = component->Name();
        restored << component;
    }
    markModified();
    return restored;
}

void DesignerController::free(const StoredComponents& stored) {
    for (const StoredComponents::Slot& slot : stored.entries)
        if (auto* component = dynamic_cast<TppComponent*>(findByName(slot.name))) {
            forget(component);
            delete component;
        }
    markModified();
}

void DesignerController::forget(const TppComponent* component) {
    bool changed = false;
    // Iterates over a copy, because selection_.remove changes the list.
    for (TppComponent* selected : QList<TppComponent*>(selection_.components())) {
        bool inside = selected == component;
        // A selected component goes too when the forgotten one is a region above it at any depth.
        for (TppComponent* region = selected->Region(); region && !inside; region = region->Region())
            inside = region == component;
        if (inside)
            changed = selection_.remove(selected) || changed;
    }
    selectionDidChange(changed);
}

void DesignerController::notifyChanged() {
    // Lets commands ask the view to repaint.
    emit changed();
}

void DesignerController::markModified() {
    // A child report is saved as part of the main report.
    main_.SetModified(true);
}

QString DesignerController::boxText(const PixelBox& box) const {
    const TppUnitType units = report().Units();
    auto value = [units](int pixels, bool vertical) {
        const float v =
            UnitsFromMM(toMM(pixels, vertical), units, vertical ? Axis::Vertical : Axis::Horizontal);
        // Three decimals for inches, one for millimetres, none for other units.
        return QString::number(double(v), 'f', units == utInches ? 3 : units == utMillimeters ? 1 : 0);
    };
    const WorkspaceLayout bands = layout();
    // Top is measured from the area top of the band where the box's top lies, or from 0 when it
    // lies in no band.
    const int band = bands.bandAt(box.top);
    const int areaTop = band >= 0 ? bands.areaTop(band) : 0;
    return QStringLiteral("Left %1  Top %2  Width %3  Height %4")
        .arg(value(box.left, false), value(box.top - areaTop, true), value(box.width, false),
             value(box.height, true));
}
