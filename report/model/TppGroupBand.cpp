/*
 * Ties a header or footer band to a TppGroup. attachTo swaps the link between groups and makes the
 * band's parent and report follow the group. SetParentComponent refuses a group that already holds
 * a band of the same kind. Notify drops the group pointer when that group is removed, after which
 * GroupIndex reports -1.
 */
#include "TppGroupBand.h"

#include "ClassBuilder.h"
#include "PagewrightErrors.h"
#include "TppGroup.h"
#include "TppGroupFooterBand.h"
#include "TppGroupHeaderBand.h"
#include "TppReportModel.h"

const ClassInfo& TppGroupBand::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppGroupBand>("TppGroupBand", &TppBand::staticClassInfo(), [](auto&) {});
    return info;
}

TppGroupBand::TppGroupBand(OwnedComponent* owner) : TppBand(owner) {}

TppGroupBand::~TppGroupBand() {
    markDestroying();
}

void TppGroupBand::attachTo(TppGroup* group) {
    // Re-attaching to the same group returns at once. Otherwise the old link is dropped before the
    // new one is made, and a null group leaves the parent and the report null.
    if (group == group_)
        return;
    if (group_)
        UnlinkFrom(group_);
    group_ = group;
    if (group_)
        LinkTo(group_);
    SetParent(group);
    SetReport(group ? group->Report() : nullptr);
}

bool TppGroupBand::SetParentComponent(OwnedComponent* parent) {
    // A parent that is not a group is refused by returning false, and the band stays where it was.
    auto* group = dynamic_cast<TppGroup*>(parent);
    if (!group)
        return false;
    // A group has one header and one footer; a second would push the first
    // out of the group while it stays in the stream's objects.
    const TppBand* held = BandTypeCode() == btGroupHeader ? static_cast<const TppBand*>(group->HeaderBand())
                                                          : group->FooterBand();
    // The held band being this band is allowed, so re-parenting into its own group passes.
    if (held && held != this)
        throw EComponentError(
            QStringLiteral("its group holds a %1 already (%2)").arg(className(), held->Name()));
    SetGroup(group);
    return true;
}

int TppGroupBand::GroupIndex() const {
    return group_ ? group_->GroupNo() : -1;
}

void TppGroupBand::Notify(TppCommunicator* sender, int operation) {
    TppBand::Notify(sender, operation);
    if (operation == ppopRemove && sender == group_)
        group_ = nullptr;
}
