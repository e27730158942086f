/*
 * Arithmetic for placing a component in its parent's printed area. parentGrowth reads the parent
 * once; shiftedTop and stretchedHeight use that to move and extend the component; heightThatFits
 * decides whether the result stays on this page.
 */
#include "ComponentPlacement.h"

#include "ComponentReport.h"
#include "TppComponent.h"
#include "TppCustomReport.h"
#include "TppPrintParent.h"
#include "TppReportModel.h"

#include <algorithm>

ParentGrowth parentGrowth(const TppPrintParent& parent) {
    if (parent.ParentSpaceUsed() <= 0)
        return {};
    return {parent.ParentSpaceUsed() - parent.ParentDesignHeight(), parent.ParentMaxStretchable()};
}

int shiftedTop(const TppComponent& component, int top, const ParentGrowth& grown) {
    // The design gap is kept: a stretchable designed at top 1000 with height 2000, printed at 5000
    // and using 3500, puts a component designed at 4000 at 5000 + 3500 + 4000 - 1000 - 2000 =
    // 9500.
    if (const TppPrintable* lowest = grown.maxStretchable)
        return lowest->PrintRect.Top + lowest->SpaceUsed + component.mmTop() - lowest->mmTop() -
               lowest->mmHeight();
    return top + grown.growth;
}

int stretchedHeight(int top, int height, int parentCurrentPosition, int pageBottom) {
    // With top 1000, height 500, the parent at 4000 and the page bottom at 3000, the height first
    // becomes 3000 and is then cut to 2000.
    if (top < parentCurrentPosition)
        height = parentCurrentPosition - top;
    if (top < pageBottom && pageBottom < top + height)
        height = pageBottom - top;
    return height;
}

namespace {

bool pageHasOtherContent(const TppComponent& component, const TppPrintParent& parent) {
    if (parent.ParentSpaceUsed() != 0)
        return true;
    TppReportModel* report = component.Report();
    return report && report->MainReport()->PageHasContent();
}

} // namespace

int heightThatFits(const TppComponent& component, const TppPrintParent& parent, int top, int height,
                   int pageBottom) {
    // One unit of slack absorbs the rounding of converted lengths.
    if (top + height <= pageBottom + 1)
        return height;
    if (pageHasOtherContent(component, parent))
        return -1;
    // Only a title or the like is above it: the next page holds it whole, so it is not cut.
    const TppCustomReport* main = mainReportOf(component);
    if (main && main->FitsNextPage(top - parent.ParentOriginTop(), height))
        return -1;
    return std::max(0, pageBottom - top);
}
