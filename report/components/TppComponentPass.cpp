/*
 * Drives one band's components through generation. At InitForReport the components are numbered in
 * z-order and sorted into up to four lists (static, stretching, stretch-with-parent,
 * shift-with-parent), and each GenerateComponents pass runs the lists in that order. The first
 * component left unfinished records the list and object index where the next pass resumes. The
 * band's overflow, partial-generation and adjustment fields are set from the pass so the next page
 * continues there. Components that used space are queued, and DrawComponents draws them in the
 * queue's sorted order.
 */
#include "TppComponentPass.h"

#include "TppBand.h"
#include "TppCustomComponent.h"
#include "TppReportModel.h"
#include "TppStretchable.h"

#include <algorithm>
#include <array>

namespace {

// These keys name the lists, and their order in buildLists is the order in which the lists are
// generated.
const QString kStaticList = QStringLiteral("1");
const QString kStretchList = QStringLiteral("2");
const QString kStretchWithParentList = QStringLiteral("3");
const QString kShiftWithParentList = QStringLiteral("4");

const TppStretchable* asStretchable(const TppComponent* component) {
    return dynamic_cast<const TppStretchable*>(component);
}

bool isSection(const TppComponent* component) {
    const TppStretchable* stretchable = asStretchable(component);
    return stretchable && stretchable->PrintsAsSection();
}

bool isStretching(const TppComponent* component) {
    const TppStretchable* stretchable = asStretchable(component);
    return stretchable && stretchable->Stretch();
}

// A component goes to exactly one list, checked in this order. A stretching component that also
// stretches or shifts with its parent lands in the stretch list.
const QString& listKeyOf(const TppComponent* component) {
    if (isStretching(component))
        return kStretchList;
    if (component->StretchWithParent())
        return kStretchWithParentList;
    if (component->ShiftWithParent())
        return kShiftWithParentList;
    return kStaticList;
}

} // namespace

TppComponentPass::TppComponentPass(TppBand& band) : band_(band) {}

QList<TppComponentPass::GenerationList> TppComponentPass::buildLists(const QList<TppComponent*>& objects,
                                                                     const TppComponent* region) {
    std::array<QList<TppComponent*>, 4> members;
    const std::array<QString, 4> keys = {kStaticList, kStretchList, kStretchWithParentList,
                                         kShiftWithParentList};
    for (TppComponent* component : objects) {
        // Only components directly in the given region are taken; with nullptr, those in no
        // region.
        if (component->Region() != region)
            continue;
        const TppStretchable* stretchable = asStretchable(component);
        // Components that shift relative to another component are left out of every list.
        if (stretchable && stretchable->ShiftRelativeTo())
            continue;
        // Inside a region, only stretchable or custom components are taken.
        if (region && !stretchable && !dynamic_cast<const TppCustomComponent*>(component))
            continue;
        const QString& key = listKeyOf(component);
        // The find always succeeds, since listKeyOf returns one of the four keys.
        members[size_t(std::find(keys.begin(), keys.end(), key) - keys.begin())].append(component);
    }
    QList<GenerationList> lists;
    // Empty lists are dropped, so list indexes count only the lists present. E.g. a band with
    // statics and shift-with-parent components has two lists, 0 and 1.
    for (size_t i = 0; i < keys.size(); ++i)
        if (!members[i].isEmpty())
            lists.append({keys[i], members[i]});
    return lists;
}

void TppComponentPass::InitForReport() {
    const QList<TppComponent*>& objects = band_.Objects();
    // ZOrder is the component's position in the band's object list.
    for (int index = 0; index < objects.size(); ++index)
        objects[index]->ZOrder = index;
    lists_ = buildLists(objects, nullptr);
    for (TppComponent* component : objects)
        component->InitForReport();
    // Each run starts at the first component of the first list.
    resumeListIndex_ = 0;
    resumeObjectIndex_ = 0;
}

void TppComponentPass::SetResumePosition(int listIndex, int objectIndex) {
    resumeListIndex_ = listIndex;
    resumeObjectIndex_ = objectIndex;
}

void TppComponentPass::ResetForBand() {
    for (TppComponent* component : band_.Objects())
        component->ResetForBand();
}

void TppComponentPass::GenerateComponents() {
    band_.AllObjectsPrinted = true;
    band_.MaxStretchable = nullptr;
    drawQueue_.Clear();
    sectionEnded_ = false;
    PassMarks marks;
    // A band that starts afresh draws everything; a continuation draws only
    // what was left over (or is marked to print again).
    if (!band_.OverFlow && !band_.PartialGeneration)
        for (TppComponent* component : band_.Objects())
            component->DrawComponent = true;
    // This starts at the band's height, so taking the minimum with each unfinished component's top
    // can only lower it.
    marks.partialAdjustment = band_.PartialAdjustment != 0 ? band_.PartialAdjustment : band_.mmHeight();

    // A band that overflowed and resumes past the static list gets its statics generated again
    // first. This is skipped while a section prints or when the band was a partial generation.
    const bool resumesPastStatics =
        !lists_.isEmpty() && lists_.first().key == kStaticList && resumeListIndex_ > 0;
    if (band_.OverFlow && resumesPastStatics && !PrintingSection && !band_.PartialGeneration)
        generateList(0, 0, marks);

    const int firstList = resumeListIndex_;
    for (int listIndex = firstList; listIndex < lists_.size() && !stopped(); ++listIndex) {
        // Only the list the pass resumes in starts part-way through; later lists start at their
        // first component.
        generateList(listIndex, listIndex == firstList ? resumeObjectIndex_ : 0, marks);
        // The first list left unfinished becomes the resume list; later unfinished lists do not
        // move it.
        if (!band_.AllObjectsPrinted && !marks.listRecorded) {
            marks.listRecorded = true;
            resumeListIndex_ = listIndex;
        }
        if (PrintingSection)
            break;
        // Components that follow the parent's growth wait for something to grow.
        if (lists_[listIndex].key == kStretchList && band_.SpaceUsed == 0)
            break;
    }

    // The band overflows only when the first unfinished component was a stretching one and
    // something was queued to draw.
    band_.OverFlow = marks.objectOverFlow && !drawQueue_.IsEmpty();
    // A band neither finished nor overflowing is a partial generation, e.g. a static component cut
    // off by the page end.
    band_.PartialGeneration = !(band_.AllObjectsPrinted || band_.OverFlow);
    if (!band_.PartialGeneration)
        band_.PartialAdjustment = band_.mmHeight();
    else
        band_.PartialAdjustment = drawQueue_.IsEmpty() ? 0 : marks.partialAdjustment;
    // Once everything has printed, the next run starts from the beginning again.
    if (band_.AllObjectsPrinted)
        SetResumePosition(0, 0);
    if (band_.PartialGeneration || band_.OverFlow)
        band_.OutOfSpace = true;
}

void TppComponentPass::generateList(int listIndex, int startIndex, PassMarks& marks) {
    const QList<TppComponent*>& components = lists_[listIndex].components;
    // Each list tracks bottoms from the band's current position, and trackGrowth raises that
    // value.
    band_.CumulativeCurrentPosition = band_.CurrentPosition;
    const bool enteredPartial = band_.PartialGeneration;
    const bool allPrintedAtStart = band_.AllObjectsPrinted;
    bool recordedHere = false;
    // An unfinished component in a section sets the band's GenerationComplete, which ends this
    // loop.
    for (int index = startIndex; index < components.size() && !band_.GenerationComplete; ++index) {
        // Messages are processed between components but not before the first, and a stop request
        // ends the list.
        if (index > startIndex) {
            processMessages();
            if (stopped())
                break;
        }
        TppComponent* component = components[index];
        component->Generate();
        if (component->SpaceUsed > 0)
            drawQueue_.Add(component);
        if (!component->GenerationComplete) {
            // Only the first unfinished component of the whole pass records the resume index and
            // decides overflow.
            if (!marks.objectRecorded) {
                marks.objectRecorded = true;
                recordedHere = true;
                resumeObjectIndex_ = index;
                marks.objectOverFlow = isStretching(component);
            }
            band_.AllObjectsPrinted = false;
            marks.partialAdjustment = std::min(marks.partialAdjustment, component->mmTop());
        }
        if (PrintingSection)
            followSection(components, index);
        else if (band_.ParentIsDynamic())
            trackGrowth(*component, marks);
    }
    // The band's position and space used follow the lowest bottom reached in the list.
    if (band_.CumulativeCurrentPosition != band_.CurrentPosition) {
        band_.CurrentPosition = band_.CumulativeCurrentPosition;
        band_.SpaceUsed = band_.CurrentPosition - band_.PrintRect.Top;
    }
    // A continuation moves up by the design top of the first component
    // still unfinished in this list.
    if (enteredPartial && allPrintedAtStart && !band_.AllObjectsPrinted && recordedHere)
        marks.partialAdjustment = components[resumeObjectIndex_]->mmTop();
}

// While a section prints, the band waits for it: an unfinished component
// leaves the rest of the band to the next page; once the last section of
// the list has finished, the band is done with this page.
void TppComponentPass::followSection(const QList<TppComponent*>& components, int index) {
    const TppComponent& component = *components[index];
    if (!component.GenerationComplete) {
        band_.GenerationComplete = true;
        return;
    }
    const bool sectionFollows = index + 1 < components.size() && isSection(components[index + 1]);
    if (sectionFollows) {
        // A visible, finished section with another section right after it sets the band's space
        // used to its own.
        if (component.Visible())
            band_.SpaceUsed = component.SpaceUsed;
        return;
    }
    PrintingSection = false;
    sectionEnded_ = true;
    band_.PartialGeneration = false;
    if (band_.ParentIsDynamic())
        band_.PartialAdjustment = -1;
}

void TppComponentPass::trackGrowth(TppComponent& component, PassMarks& marks) {
    const bool stretchable = asStretchable(&component) != nullptr;
    // The first stretchable component seen becomes MaxStretchable even when it uses no space; a
    // later one replaces it only by reaching lower.
    if (stretchable && !band_.MaxStretchable)
        band_.MaxStretchable = &component;
    if (component.SpaceUsed == 0)
        return;
    const int bottom = component.PrintRect.Top + component.SpaceUsed;
    band_.CumulativeCurrentPosition = std::max(band_.CumulativeCurrentPosition, bottom);
    // E.g. stretchables ending at 40 and at 70 leave the one at 70 as MaxStretchable; an equal
    // bottom keeps the earlier one.
    if (stretchable && (!marks.stretchableBottomSeen || bottom > marks.lowestStretchableBottom)) {
        marks.stretchableBottomSeen = true;
        marks.lowestStretchableBottom = bottom;
        band_.MaxStretchable = &component;
    }
}

void TppComponentPass::DrawComponents(TppPage& page) {
    bool first = true;
    // Components are drawn in the queue's sorted order, with messages processed between drawings.
    for (TppPrintable* component : drawQueue_.Sorted()) {
        if (!first)
            processMessages();
        first = false;
        component->DrawOnPage(page);
    }
}

void TppComponentPass::FinishBandPass() {
    for (TppComponent* component : band_.Objects())
        component->FinishBandPass();
}

// Stop requests and message processing go through the main report, so a child report follows its
// main report's stop.
bool TppComponentPass::stopped() const {
    TppReportModel* report = band_.Report();
    return report && report->MainReport()->GenerationStopped();
}

void TppComponentPass::processMessages() const {
    if (TppReportModel* report = band_.Report())
        report->MainReport()->ProcessMessages();
}
