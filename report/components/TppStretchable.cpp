/*
 * Lays out a stretchable in its print parent and drives the stretchables that follow it. Generate
 * places its own content through placeInParent. Once that content is finished and not overflowing,
 * generateShifters runs each follower below its bottom and grows SpaceUsed to the lowest of them.
 * FinishBandPass then decides what carries over to the next page. The setters keep the rules
 * apart: Stretch, ShiftRelativeTo and the parent-relative options (ReprintOnOverFlow,
 * ShiftWithParent, StretchWithParent) clear one another, except while loading.
 */
#include "TppStretchable.h"

#include "CacheRecord.h"
#include "ClassBuilder.h"
#include "ComponentPlacement.h"
#include "PagewrightErrors.h"
#include "PrintableDrawing.h"
#include "TppBand.h"
#include "TppPrintParent.h"
#include "TppReportModel.h"
#include "TppResourceManager.h"
#include "Units.h"

#include <algorithm>

const ClassInfo& TppStretchable::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppStretchable>("TppStretchable", &TppComponent::staticClassInfo(), [](auto& c) {
            c.property("KeepTogether", &TppStretchable::KeepTogether, &TppStretchable::SetKeepTogether)
                .withDefault(false);
            c.reference("ShiftRelativeTo", &TppStretchable::ShiftRelativeTo,
                        &TppStretchable::SetShiftRelativeTo);
            c.property("Stretch", &TppStretchable::Stretch, &TppStretchable::SetStretch).withDefault(false);
            // The unit-valued offsets are not stored themselves. The mm-valued properties below
            // hold them, and each is written only when it is not zero.
            c.property("BottomOffset", &TppStretchable::BottomOffset, &TppStretchable::SetBottomOffset)
                .notStored();
            c.property("OverFlowOffset", &TppStretchable::OverFlowOffset, &TppStretchable::SetOverFlowOffset)
                .notStored();
            c.property("StopPosition", &TppStretchable::StopPosition, &TppStretchable::SetStopPosition)
                .notStored();
            c.defined("mmBottomOffset", PropertyKind::Integer, &TppStretchable::mmBottomOffset,
                      [](TppStretchable& s, const QVariant& v) { s.SetmmBottomOffset(v.toInt()); })
                .writtenWhen([](const TppStretchable& s) { return s.bottomOffset_ != 0; });
            c.defined("mmOverFlowOffset", PropertyKind::Integer, &TppStretchable::mmOverFlowOffset,
                      [](TppStretchable& s, const QVariant& v) { s.SetmmOverFlowOffset(v.toInt()); })
                .writtenWhen([](const TppStretchable& s) { return s.overFlowOffset_ != 0; });
            c.defined("mmStopPosition", PropertyKind::Integer, &TppStretchable::mmStopPosition,
                      [](TppStretchable& s, const QVariant& v) { s.SetmmStopPosition(v.toInt()); })
                .writtenWhen([](const TppStretchable& s) { return s.stopPosition_ != 0; });
        });
    return info;
}

TppStretchable::TppStretchable(OwnedComponent* owner) : TppComponent(owner) {}

// Leaves its target's shifter list, and clears each follower's back pointer so that none of them
// still points here.
TppStretchable::~TppStretchable() {
    markDestroying();
    detachFromTarget();
    for (TppStretchable* shifter : shifters_)
        shifter->shiftRelativeTo_ = nullptr;
}

void TppStretchable::SetStretch(bool value) {
    // Turning Stretch off is refused while followers are attached, because they need a stretching
    // target. While loading, every value is taken as it comes.
    if (value == stretch_ || (!value && !shifters_.isEmpty() && !isLoading()))
        return;
    stretch_ = value;
    // Stretching outside loading drops the three parent-relative options and makes the parent able
    // to grow.
    if (value && !isLoading()) {
        TppComponent::SetReprintOnOverFlow(false);
        TppComponent::SetShiftWithParent(false);
        TppComponent::SetStretchWithParent(false);
        makeParentDynamic();
    }
    Change();
}

// A non-stretching stretchable region is made to stretch, and that call makes its own parent
// dynamic in turn. Otherwise, a band with a static print height becomes dynamic.
void TppStretchable::makeParentDynamic() {
    auto* region = dynamic_cast<TppStretchable*>(Region());
    if (region && !region->Stretch())
        region->SetStretch(true);
    else if (Band() && Band()->PrintHeight() == phStatic)
        Band()->SetPrintHeight(phDynamic);
}

// While loading, no target counts as stale.
bool TppStretchable::isStaleTarget(const TppStretchable* target) const {
    return target && !isLoading() && target->Band() != Band();
}

TppStretchable* TppStretchable::ShiftRelativeTo() const {
    // A target that moved to another band (or left it) is dropped on sight,
    // so neither the template nor the generation follows it there.
    if (isStaleTarget(shiftRelativeTo_))
        const_cast<TppStretchable*>(this)->detachFromTarget();
    return shiftRelativeTo_;
}

void TppStretchable::SetShiftRelativeTo(TppStretchable* target) {
    if (target == shiftRelativeTo_)
        return;
    // Walks the target's chain of targets looking for this one. For example, if A follows B and B
    // follows C, then setting C to follow A walks A, B, C and finds C.
    for (const TppStretchable* link = target; link; link = link->shiftRelativeTo_) {
        if (link != this)
            continue;
        // A cycle would have each stretchable wait for the other for ever.
        // A damaged template loads without it rather than not at all.
        if (isLoading())
            return;
        throw EInvalidPropertyError(LanguageString(kMsgCyclicShiftRelativeTo));
    }
    // The old target drops this one from its list before the new link is made, so this one is
    // never on two lists at once.
    detachFromTarget();
    shiftRelativeTo_ = target;
    if (target) {
        // The append order is the order in which generateShifters runs the followers.
        target->shifters_.append(this);
        LinkTo(target);
        if (!isLoading()) {
            // The target must stretch for anything to be placed below it, and the follower gives
            // up the parent-relative options.
            target->SetStretch(true);
            TppComponent::SetReprintOnOverFlow(false);
            TppComponent::SetShiftWithParent(false);
            TppComponent::SetStretchWithParent(false);
        }
    }
    Change();
}

void TppStretchable::detachFromTarget() {
    if (!shiftRelativeTo_)
        return;
    shiftRelativeTo_->shifters_.removeOne(this);
    UnlinkFrom(shiftRelativeTo_);
    shiftRelativeTo_ = nullptr;
}

// Turning on any parent-relative option detaches the target and turns Stretch off. SetStretch
// still refuses that while followers are attached.
void TppStretchable::SetReprintOnOverFlow(bool value) {
    TppComponent::SetReprintOnOverFlow(value);
    if (value && !isLoading()) {
        SetShiftRelativeTo(nullptr);
        SetStretch(false);
    }
}

void TppStretchable::SetShiftWithParent(bool value) {
    TppComponent::SetShiftWithParent(value);
    if (value && !isLoading()) {
        SetShiftRelativeTo(nullptr);
        SetStretch(false);
    }
}

void TppStretchable::SetStretchWithParent(bool value) {
    TppComponent::SetStretchWithParent(value);
    if (value && !isLoading()) {
        SetShiftRelativeTo(nullptr);
        SetStretch(false);
    }
}

void TppStretchable::SetKeepTogether(bool value) {
    keepTogether_ = value;
    Change();
}

void TppStretchable::SetmmBottomOffset(int value) {
    bottomOffset_ = value;
    Change();
}

void TppStretchable::SetmmOverFlowOffset(int value) {
    overFlowOffset_ = value;
    Change();
}

void TppStretchable::SetmmStopPosition(int value) {
    stopPosition_ = value;
    Change();
}

// Stored in thousandths of a millimetre and shown in the report's units on the vertical axis.
float TppStretchable::BottomOffset() const {
    return UnitsFromMM(bottomOffset_, Units(), Axis::Vertical);
}
void TppStretchable::SetBottomOffset(float value) {
    SetmmBottomOffset(UnitsToMM(value, Units(), Axis::Vertical));
}
float TppStretchable::OverFlowOffset() const {
    return UnitsFromMM(overFlowOffset_, Units(), Axis::Vertical);
}
void TppStretchable::SetOverFlowOffset(float value) {
    SetmmOverFlowOffset(UnitsToMM(value, Units(), Axis::Vertical));
}
float TppStretchable::StopPosition() const {
    return UnitsFromMM(stopPosition_, Units(), Axis::Vertical);
}
void TppStretchable::SetStopPosition(float value) {
    SetmmStopPosition(UnitsToMM(value, Units(), Axis::Vertical));
}

// Stretch counts only when the parent is dynamic. A non-zero stop position is enough on its own.
bool TppStretchable::StretchingMode() const {
    const TppPrintParent* parent = PrintParent();
    return (stretch_ && parent && parent->ParentIsDynamic()) || stopPosition_ != 0;
}

bool TppStretchable::KeepTogetherApplies() const {
    if (!keepTogether_ || KeptTogether)
        return false;
    // With a target, it applies when any link of the chain above has used space on this page. For
    // example, targets using 0 and 12000 give 12000, so it applies.
    if (const TppStretchable* target = ShiftRelativeTo()) {
        int used = 0;
        for (const TppStretchable* link = target; link; link = link->ShiftRelativeTo())
            used += link->SpaceUsed;
        return used != 0;
    }
    TppReportModel* report = Report();
    return (report && report->MainReport()->PageHasContent()) || (Band() && Band()->SpaceUsed != 0);
}

// Clears the continuation state at the start of a report run.
void TppStretchable::InitForReport() {
    TppComponent::InitForReport();
    ShiftersStarted = false;
    KeptTogether = false;
    ShifterIndex = 0;
    PartialAdjustment = 0;
    PartialGeneration = false;
}

// These fields travel with the cached page so that a later page resumes the followers where they
// stopped.
void TppStretchable::CacheFields(CacheRecord& record) {
    TppComponent::CacheFields(record);
    record.field(ShiftersStarted);
    record.field(ShifterIndex);
    record.field(OverFlow);
    record.field(PartialGeneration);
    record.field(KeptTogether);
}

// Per band pass: CurrentPosition, PageBottom and the draw queue start empty, and
// AllShiftersComplete starts true until a follower proves otherwise.
void TppStretchable::ResetForBand() {
    TppComponent::ResetForBand();
    AllShiftersComplete = true;
    CurrentPosition = 0;
    PageBottom = 0;
    IncompleteShifterSeen = false;
    ShifterOverFlow = false;
    ShifterDrawQueue.Clear();
}

void TppStretchable::Generate() {
    TppPrintParent* parent = PrintParent();
    if (!parent) {
        GenerationComplete = true;
        return;
    }
    if (ReprintOnOverFlow() && parent->ParentOverFlow())
        MarkForReprint();
    DoOnPrint();
    placeInParent(*parent);
    if (OutOfSpace)
        return;
    // Followers start only once this one's content is shown and not overflowing, and only once per
    // run of pages.
    if (DrawComponent && !OverFlow && !ShiftersStarted) {
        ShiftersStarted = true;
        for (TppStretchable* shifter : shifters_)
            shifter->DrawComponent = true;
    }
    if (ShiftersStarted) {
        // Followers start below the bottom, offset included. PageBottom gets back the bottom
        // offset that placeInParent took off, so the followers may use the whole limit. For
        // example, top 10000, content 20000 and offset 2000 give CurrentPosition 32000.
        CurrentPosition = PrintRect.Top + SpaceUsed;
        PageBottom += bottomOffset_;
        generateShifters();
        OverFlow = ShifterOverFlow;
        // Partial when some follower did not finish but none overflowed.
        PartialGeneration = !(AllShiftersComplete || OverFlow);
    }
    if (!OverFlow && !PartialGeneration)
        GenerationComplete = true;
}

void TppStretchable::placeInParent(const TppPrintParent& parent) {
    const bool shown = DrawComponent && Visible();
    const bool stretching = StretchingMode();
    const int left = parent.ParentOriginLeft() + (shown ? mmLeft() : 0);
    const TppStretchable* target = ShiftRelativeTo();

    // Without a target, position and limit come from the parent. A follower starts at its target's
    // CurrentPosition and is limited by the band's PageBottom.
    int base = parent.ParentCurrentPosition();
    int limit = parent.ParentPageBottom();
    bool partial = parent.ParentPartialGeneration();
    int top = parent.ParentOriginTop() + mmTop();
    if (target) {
        base = target->CurrentPosition;
        limit = Band()->PageBottom;
        partial = false;
        top = base;
    }
    // A partial continuation moves up by the parent's adjustment. An overflow continues at the
    // base, plus the overflow offset when there is no target, unless a stop position is set.
    if (partial)
        top -= parent.ParentPartialAdjustment();
    else if (OverFlow && stopPosition_ == 0)
        top = base + (target ? 0 : overFlowOffset_);
    else if (ShiftWithParent() && !target)
        top = shiftedTop(*this, top, parentGrowth(parent));

    CurrentPosition = top;
    // The stop position caps the limit when it is lower. For example, stop 200000, limit 250000
    // and bottom offset 5000 give 195000.
    PageBottom = (stopPosition_ != 0 && stopPosition_ < limit ? stopPosition_ : limit) - bottomOffset_;

    int height = 0;
    if (shown) {
        // A stretching component starts at height 0 and grows to its content.
        height = stretching ? 0 : mmHeight();
        if (StretchWithParent())
            height = stretchedHeight(top, height, parent.ParentCurrentPosition(), PageBottom);
    }
    // While stretching, the rectangle reaches down to PageBottom for measuring.
    PrintRect = {left, top, left + mmWidth(), stretching ? PageBottom : top + height};
    if (shown) {
        height = heightThatFits(*this, parent, top, height, PageBottom);
        // A negative height means no room is left on this page, so generation stops for this pass.
        if (height < 0) {
            OutOfSpace = true;
            return;
        }
        if (!stretching)
            SpaceUsed = height;
        MeasureContent();
    }
    // The bottom follows SpaceUsed. The bottom offset is added afterwards, so it counts as used
    // space below the rectangle.
    PrintRect.Bottom = top + SpaceUsed;
    if (shown && SpaceUsed > 0)
        SpaceUsed += bottomOffset_;
}

// Resumes at the first follower left incomplete. Only that first one sets ShifterIndex and
// overflow, which holds when it stretches. PartialAdjustment takes the smallest top among the
// unfinished followers.
void TppStretchable::generateShifters() {
    int lowest = CurrentPosition;
    for (int index = ShifterIndex; index < shifters_.size(); ++index) {
        TppStretchable* shifter = shifters_[index];
        shifter->Generate();
        if (shifter->SpaceUsed > 0) {
            ShifterDrawQueue.Add(shifter);
            lowest = std::max(lowest, shifter->PrintRect.Top + shifter->SpaceUsed);
        }
        if (!shifter->GenerationComplete) {
            if (!IncompleteShifterSeen) {
                IncompleteShifterSeen = true;
                ShifterIndex = index;
                ShifterOverFlow = shifter->Stretch();
            }
            PartialAdjustment = std::min(PartialAdjustment, shifter->mmTop());
            AllShiftersComplete = false;
        }
        processMessages();
        TppReportModel* report = Report();
        // A stop of the main report's generation ends the loop early, leaving the rest for no
        // later follower.
        if (report && report->MainReport()->GenerationStopped())
            break;
    }
    // Grows this one to the lowest follower bottom. For example, Top 10000 and a follower ending
    // at 45000 give SpaceUsed 35000.
    if (lowest > CurrentPosition) {
        CurrentPosition = lowest;
        SpaceUsed = lowest - PrintRect.Top;
    }
}

void TppStretchable::FinishBandPass() {
    TppComponent::FinishBandPass();
    if (GenerationComplete)
        KeptTogether = false;
    // After the followers have started, its own content is not drawn again on the next page.
    if (DrawComponent && ShiftersStarted)
        DrawComponent = false;
    // ShiftersStarted stays set only while the followers continue.
    if (ShiftersStarted && !OverFlow && !PartialGeneration)
        ShiftersStarted = false;
    if (AllShiftersComplete)
        ShifterIndex = 0;
}

void TppStretchable::DrawOnPage(TppPage& page) {
    TppComponent::DrawOnPage(page);
    DrawShifters(page);
}

void TppStretchable::DrawShifters(TppPage& page) {
    bool first = true;
    // Followers are drawn in the order of the sorted queue, with messages processed between draws
    // but not before the first.
    for (TppPrintable* shifter : ShifterDrawQueue.Sorted()) {
        if (!first)
            processMessages();
        first = false;
        shifter->DrawOnPage(page);
    }
}

void TppStretchable::processMessages() const {
    if (TppReportModel* report = Report())
        report->MainReport()->ProcessMessages();
}

void TppStretchable::CreateDrawCommand(TppPage& page) {
    createDrawCommand(*this, page);
}

void TppStretchable::PropertiesToDrawCommand(TppDrawCommand& command) {
    copyComponentProperties(*this, command);
}

void TppStretchable::DrawCommandClick(TppDrawCommand& command) {
    fireDrawCommandClick(*this, command);
}

// On removal, a sender that is the target or a follower is forgotten without unlinking, since it
// is going away.
void TppStretchable::Notify(TppCommunicator* sender, int operation) {
    TppComponent::Notify(sender, operation);
    if (operation != ppopRemove)
        return;
    if (sender == shiftRelativeTo_)
        shiftRelativeTo_ = nullptr;
    shifters_.removeIf([sender](const TppStretchable* shifter) { return shifter == sender; });
}
