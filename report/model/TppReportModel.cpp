/*
 * Holds a report's bands, groups, main data pipeline, units and modified flag. The band list is
 * sorted lazily: edits only mark it stale, and Bands re-sorts by SortKey on the next read. User
 * names of groups, bands and their components are looked up through a case-folded cache. The cache
 * is rebuilt when UserNameEpoch moves, and LearnUserName adds a fresh name to it in place when it
 * can. Setting the pipeline also moves the components and data-field groups that used the old
 * pipeline or name a field of the new one.
 */
#include "TppReportModel.h"

#include "ClassBuilder.h"
#include "Prompter.h"
#include "TppBand.h"
#include "TppComponent.h"
#include "TppDataPipeline.h"
#include "TppDetailBand.h"
#include "TppGroup.h"
#include "TppGroupFooterBand.h"
#include "TppGroupHeaderBand.h"

const ClassInfo& TppReportModel::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppReportModel>("TppReportModel", &TppRelative::staticClassInfo(), [](auto&) {});
    return info;
}

TppReportModel::TppReportModel(OwnedComponent* owner) : TppRelative(owner) {
    // The report hears its pipeline close, to mark cached pages stale.
    AddEventKind(ciPipelineClosing);
}

TppReportModel::~TppReportModel() {
    markDestroying();
    FreeChildren();
}

TppBand* TppReportModel::GetBand(int bandType, int groupIndex) const {
    if (bandType == btGroupHeader || bandType == btGroupFooter) {
        // Group bands are found through the group at groupIndex, and an out-of-range index gives
        // null. Other types return the first band of that type in sorted order.
        const TppGroup* group = groups_.value(groupIndex);
        if (!group)
            return nullptr;
        return bandType == btGroupHeader ? static_cast<TppBand*>(group->HeaderBand()) : group->FooterBand();
    }
    for (TppBand* band : Bands())
        if (band->BandTypeCode() == bandType)
            return band;
    return nullptr;
}

void TppReportModel::AddBand(TppBand* band) {
    if (bands_.contains(band))
        return;
    bands_.append(band);
    ForgetUserNames();
    // The band takes the report's units so its lengths convert the same way.
    band->SetUnits(units_);
    // A group band that moves here with its group has that group's index
    // here, which its components store.
    for (TppComponent* component : band->Objects())
        component->RefreshBandType();
    SortBands();
    Change();
}

void TppReportModel::RemoveBand(TppBand* band) {
    ForgetUserNames();
    // While destroying, neither a re-sort nor Change happens.
    if (bands_.removeOne(band) && !isDestroying()) {
        SortBands();
        Change();
    }
}

void TppReportModel::AddGroup(TppGroup* group) {
    if (groups_.contains(group))
        return;
    groups_.append(group);
    ForgetUserNames();
    SortBands();
    Change();
}

void TppReportModel::RemoveGroup(TppGroup* group) {
    if (!groups_.removeOne(group) || isDestroying())
        return;
    ForgetUserNames();
    // The remaining groups' bands have new indexes, and so their components.
    for (TppBand* band : bands_)
        for (TppComponent* component : band->Objects())
            component->RefreshBandType();
    SortBands();
    Change();
}

void TppReportModel::SortBands() {
    // Sorting on every band that joins made a template of many groups cost
    // the cube of its bands; each key is also made once per sort.
    bandsSorted_ = false;
}

const QList<TppBand*>& TppReportModel::Bands() const {
    if (bandsSorted_)
        return bands_;
    // This const method writes bandsSorted_ and bands_, so both must be mutable. Each SortKey is
    // computed once per sort, and stable_sort keeps bands with equal keys in their current order.
    bandsSorted_ = true;
    std::vector<std::pair<QString, TppBand*>> keyed;
    keyed.reserve(size_t(bands_.size()));
    for (TppBand* band : std::as_const(bands_))
        keyed.emplace_back(band->SortKey(), band);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        bands_[qsizetype(i)] = keyed[i].second;
    return bands_;
}

void TppReportModel::SetDataPipeline(TppDataPipeline* pipeline) {
    if (pipeline == pipeline_)
        return;
    TppDataPipeline* old = pipeline_;
    if (old)
        old->UnsubscribeEvents(this);
    pipeline_ = pipeline;
    if (pipeline_)
        pipeline_->SubscribeEvents(this);
    // While loading it stops after the broadcast, leaving components and groups as they were read.
    if (isDesigning())
        BroadcastNotification(this, ppopDataChange);
    if (isLoading())
        return;

    // An empty field fits any pipeline, and a named one fits only a new pipeline that has it. So
    // setting null moves only the components without a field that had no pipeline of their own.
    const auto fitsNewPipeline = [&](const QString& fieldName) {
        return fieldName.isEmpty() || (pipeline && pipeline->IsFieldName(fieldName));
    };
    for (TppBand* band : Bands()) {
        const auto* detail = dynamic_cast<TppDetailBand*>(band);
        // A detail band with its own pipeline keeps its components on that pipeline.
        if (detail && detail->OwnDataPipeline())
            continue;
        for (TppComponent* component : band->Objects())
            if (component->ParentDataPipeline() &&
                (component->DataPipeline() == old ||
                 (!component->DataPipeline() && fitsNewPipeline(component->DataField()))))
                component->SetDataPipeline(pipeline);
    }
    // Only data-field groups follow: those on the old pipeline, those without a break name, and
    // those breaking on a field the new pipeline has.
    for (TppGroup* group : groups_)
        if (group->BreakType() == btDataField &&
            (group->DataPipeline() == old || group->BreakName().isEmpty() ||
             fitsNewPipeline(group->BreakName())))
            group->SetDataPipeline(pipeline);
    // A report without a pipeline gets AutoStop, and setting a pipeline turns AutoStop off.
    autoStop_ = pipeline == nullptr;
    Change();
}

void TppReportModel::SetAutoStop(bool value) {
    autoStop_ = value;
    Change();
}

void TppReportModel::SetUnits(TppUnitType units) {
    units_ = units;
    // Order does not matter here, so the raw list is used without forcing a sort.
    for (TppBand* band : bands_)
        band->SetUnits(units);
    for (TppGroup* group : groups_)
        group->SetUnits(units);
    Change();
}

QString TppReportModel::pipelineName() const {
    return pipeline_ ? pipeline_->Name() : QString();
}

void TppReportModel::SetPrinting(bool printing) {
    printing_ = printing;
    // The page style moves to the front of the list while printing.
    SortBands();
}

Prompter* TppReportModel::WarningPrompter() const {
    if (prompter_)
        return prompter_;
    // MainReport() walks up the tree without changing anything.
    const TppReportModel* main = const_cast<TppReportModel*>(this)->MainReport();
    // A report without its own prompter asks its main report, and the recursion ends there. A main
    // report with none returns null, so the warning is dropped.
    return main != this ? main->WarningPrompter() : nullptr;
}

void TppReportModel::Warn(const QString& text) const {
    if (Prompter* prompter = WarningPrompter())
        prompter->showMessage(text);
}

QList<TppDataPipeline*> TppReportModel::Pipelines() const {
    // Distinct pipelines in this order: the main one, the detail band's own, then each
    // component's. Nulls are left out.
    QList<TppDataPipeline*> pipelines;
    const auto add = [&](TppDataPipeline* pipeline) {
        if (pipeline && !pipelines.contains(pipeline))
            pipelines.append(pipeline);
    };
    add(pipeline_);
    if (const auto* detail = dynamic_cast<const TppDetailBand*>(GetBand(btDetail)))
        add(detail->OwnDataPipeline());
    for (const TppBand* band : Bands())
        for (const TppComponent* component : band->Objects())
            add(component->DataPipeline());
    return pipelines;
}

void TppReportModel::InitializePipelines() {
    const QList<TppDataPipeline*> pipelines = Pipelines();
    // Every pipeline gets the whole list. Then only the main pipeline, if active, is cleared and
    // moved to its first record.
    for (TppDataPipeline* pipeline : pipelines)
        pipeline->InitializeTraversal(pipelines);
    if (pipeline_ && pipeline_->Active()) {
        pipeline_->ClearState();
        pipeline_->First();
    }
}

TppCommunicator* TppReportModel::FindUserName(const QString& text) const {
    // Its own name is checked first, case-insensitively.
    if (UserName().compare(text, Qt::CaseInsensitive) == 0)
        return const_cast<TppReportModel*>(this);
    if (text.isEmpty())
        return nullptr;
    // The cache is keyed case-folded, so "Label1" and "LABEL1" find the same member.
    if (TppCommunicator* member = treeUserNames().value(text.toCaseFolded()))
        return member;
    if (!Owner())
        return nullptr;
    // Bands, components and groups owned elsewhere in the form belong to
    // other reports and do not count.
    return firstWithUserName(*Owner(), text, [](const OwnedComponent* component) {
        return !dynamic_cast<const TppBand*>(component) && !dynamic_cast<const TppComponent*>(component) &&
               !dynamic_cast<const TppGroup*>(component);
    });
}

const QHash<QString, TppCommunicator*>& TppReportModel::treeUserNames() const {
    // The cache is rebuilt only when UserNameEpoch has moved since the last build.
    if (treeUserNamesEpoch_ == UserNameEpoch())
        return treeUserNames_;
    treeUserNames_.clear();
    const auto add = [this](TppCommunicator* member) {
        if (!member->UserName().isEmpty())
            treeUserNames_.insert(member->UserName().toCaseFolded(), member);
    };
    // In reverse, so that the first holder of a name in the order of the
    // walk is the one kept.
    const QList<TppBand*>& bands = Bands();
    // Later inserts overwrite earlier ones, so the first band wins over its own components, and
    // any band or component wins over a group of the same name.
    for (qsizetype g = groups_.size() - 1; g >= 0; --g)
        add(groups_[g]);
    for (qsizetype b = bands.size() - 1; b >= 0; --b) {
        const QList<TppComponent*>& objects = bands[b]->Objects();
        for (qsizetype o = objects.size() - 1; o >= 0; --o)
            add(objects[o]);
        add(bands[b]);
    }
    treeUserNamesEpoch_ = UserNameEpoch();
    return treeUserNames_;
}

bool TppReportModel::holdsInTree(const TppCommunicator& member) const {
    // A component belongs to this report through its band; bands and groups belong through their
    // own Report.
    if (const auto* band = dynamic_cast<const TppBand*>(&member))
        return band->Report() == this;
    if (const auto* component = dynamic_cast<const TppComponent*>(&member))
        return component->Band() && component->Band()->Report() == this;
    if (const auto* group = dynamic_cast<const TppGroup*>(&member))
        return group->Report() == this;
    return false;
}

bool TppReportModel::LearnUserName(TppCommunicator& member, const QString& before, const QString& after) {
    // Only a name that no one held, taken by one of this report's own, is
    // added in place; anything else (a name someone else may now hold
    // first) has every list of names made again.
    if (treeUserNamesEpoch_ != UserNameEpoch() || !before.isEmpty() || after.isEmpty() ||
        !holdsInTree(member))
        return false;
    const QString taken = after.toCaseFolded();
    // A name already taken keeps its earlier holder, and the false result means it was not added
    // in place.
    if (treeUserNames_.contains(taken))
        return false;
    treeUserNames_.insert(taken, &member);
    return true;
}

QString TppReportModel::ValidUserNameFor(const TppCommunicator* object) const {
    if (dynamic_cast<const TppBand*>(object) && !object->UserName().isEmpty())
        return object->UserName();
    // The base is the class name without its first three characters, followed by the lowest free
    // number: "TppLabel" gives "Label1", or "Label2" when another object holds "Label1".
    const QString base = object->className().mid(3);
    for (int n = 1;; ++n) {
        const QString candidate = base + QString::number(n);
        const TppCommunicator* found = FindUserName(candidate);
        if (!found || found == object)
            return candidate;
    }
}

void TppReportModel::Change() {
    if (isLoading() || isDestroying())
        return;
    // The report marks itself modified before passing the change up.
    modified_ = true;
    TppRelative::Change();
}

void TppReportModel::Notify(TppCommunicator* sender, int operation) {
    TppRelative::Notify(sender, operation);
    if (operation == ppopRemove && sender == pipeline_) {
        // Without a pipeline nothing else would end the report.
        pipeline_ = nullptr;
        autoStop_ = true;
    }
}

void TppReportModel::Loaded() {
    TppRelative::Loaded();
    // The pending name from reading is resolved once, and a name that finds no pipeline is simply
    // dropped.
    if (!pendingPipelineName_.isEmpty()) {
        if (TppDataPipeline* pipeline = TppDataPipeline::FindByName(Owner(), pendingPipelineName_))
            SetDataPipeline(pipeline);
        pendingPipelineName_.clear();
    }
}
