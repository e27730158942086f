/*
 * Describes the report's stored properties and events to the class builder and keeps the layout
 * settings consistent as they change. Setters normalize their input and call Change; while the
 * Loading state is set, SetColumns leaves the stored column width alone. TakeOverLayout copies
 * another report's settings, events and children into this one under that state. Page numbers are
 * read from the engine, and the engine's end-of-page callback runs EndOfPage, which fires the
 * report's events and enforces PageLimit.
 */
#include "TppCustomReport.h"

#include "ClassBuilder.h"
#include "EnumerationNames.h"
#include "TppColumnFooterBand.h"
#include "TppColumnHeaderBand.h"
#include "TppCustomEngine.h"
#include "TppCustomTemplate.h"
#include "TppDataPipeline.h"
#include "TppGroup.h"

namespace {
// Maps an enumeration value to its flag in the NoDataBehaviors mask; for example, value 2 gives 4.
constexpr unsigned bit(TppNoDataBehavior b) {
    return 1u << b;
}
} // namespace

const ClassInfo& TppCustomReport::staticClassInfo() {
    // Built once, on the first call, and shared by every later call.
    static const ClassInfo info =
        describeClass<TppCustomReport>("TppCustomReport", &TppProducer::staticClassInfo(), [](auto& c) {
            using R = TppCustomReport;
            c.property("AutoStop", &R::AutoStop, &R::SetAutoStop).withDefault(true);
            c.property(
                "ColumnPositions", [](const R& r) { return r.ColumnPositions; },
                [](R& r, const QStringList& v) { r.ColumnPositions = v; });
            c.property("Columns", &R::Columns, &R::SetColumns).withDefault(1);
            // The width is persisted instead through mmColumnWidth, in its raw stored units, so
            // the value read back does not depend on Units.
            c.property("ColumnWidth", &R::ColumnWidth, &R::SetColumnWidth).notStored();
            c.reference("DataPipeline", &R::DataPipeline, &R::SetDataPipeline);
            c.property("NoDataBehaviors", &R::NoDataBehaviors, &R::SetNoDataBehaviors)
                .names(enumerationNames("TppNoDataBehavior"))
                .withDefault(bit(ndBlankPage));
            c.property("PageLimit", &R::PageLimit, &R::SetPageLimit).withDefault(0);
            c.property("PassSetting", &R::PassSetting, &R::SetPassSetting)
                .names(enumerationNames("TppPassSettingType"))
                .withDefault(psOnePass);
            c.property(
                 "SaveAsTemplate", [](const R& r) { return r.SaveAsTemplate; },
                 [](R& r, bool v) { r.SaveAsTemplate = v; })
                .withDefault(false);
            c.object("Template", [](R& r) -> Persistent* { return r.template_.get(); });
            c.property("Units", &R::Units, &R::SetUnits)
                .names(enumerationNames("TppUnitType"))
                .withDefault(utInches);
            c.event("OnEndColumn", &R::OnEndColumn);
            c.event("OnEndFirstPass", &R::OnEndFirstPass);
            c.event("OnEndPage", &R::OnEndPage);
            c.event("OnEndSecondPass", &R::OnEndSecondPass);
            c.event("OnNoData", &R::OnNoData);
            c.event("OnStartColumn", &R::OnStartColumn);
            c.event("OnStartFirstPass", &R::OnStartFirstPass);
            c.event("OnStartPage", &R::OnStartPage);
            c.event("OnStartSecondPass", &R::OnStartSecondPass);
            c.defined(
                "mmColumnWidth", PropertyKind::Integer, [](const R& r) { return r.columnWidth_; },
                [](R& r, const QVariant& v) { r.columnWidth_ = v.toInt(); });
            // Written only while a pipeline is set. Reading only records the name as pending
            // through setPendingPipelineName.
            c.defined(
                 "DataPipelineName", PropertyKind::String, [](const R& r) { return r.pipelineName(); },
                 [](R& r, const QVariant& v) { r.setPendingPipelineName(v.toString()); })
                .writtenWhen([](const R& r) { return r.DataPipeline() != nullptr; });
            // Older layouts stored these; the report's name and the designer's
            // rulers are not part of a layout now.
            for (const char* ignored : {"UserName", "RulerUnits"})
                c.defined(ignored, PropertyKind::String, nullptr, [](R&, const QVariant&) {});
        });
    return info;
}

TppCustomReport::TppCustomReport(OwnedComponent* owner)
    : TppProducer(owner), template_(CreateReportTemplate(*this)) {}

TppCustomReport::~TppCustomReport() {
    markDestroying();
}

void TppCustomReport::TakeOverLayout(TppCustomReport& other) {
    // As while reading: setters keep their side effects (column bands,
    // pipelines re-pointed) and changes are not counted one by one.
    const bool wasLoading = hasState(Loading);
    setState(Loading, true);
    TakeOverSettings(other);
    columns_ = other.columns_;
    columnWidth_ = other.columnWidth_;
    ColumnPositions = other.ColumnPositions;
    noDataBehaviors_ = other.noDataBehaviors_;
    pageLimit_ = other.pageLimit_;
    passSetting_ = other.passSetting_;
    SaveAsTemplate = other.SaveAsTemplate;
    // Unlike the fields copied directly above, the pipeline and AutoStop go through their setters.
    SetDataPipeline(other.DataPipeline());
    SetAutoStop(other.AutoStop());
    template_->Assign(*other.template_);
    const std::pair<TppNotifyEvent*, const TppNotifyEvent*> events[] = {
        {&OnStartFirstPass, &other.OnStartFirstPass},
        {&OnEndFirstPass, &other.OnEndFirstPass},
        {&OnStartSecondPass, &other.OnStartSecondPass},
        {&OnEndSecondPass, &other.OnEndSecondPass},
        {&OnStartPage, &other.OnStartPage},
        {&OnEndPage, &other.OnEndPage},
        {&OnStartColumn, &other.OnStartColumn},
        {&OnEndColumn, &other.OnEndColumn}};
    for (const auto& [event, from] : events)
        event->TakeOver(*from);
    OnNoData.TakeOver(other.OnNoData);

    // The loop runs until children() is empty, so each delete must take its child out of that
    // list.
    while (!children().isEmpty())
        delete children().last();
    // In the other's order, so that the layout is written back as it was read.
    const QList<TppRelative*> adopted = other.children();
    for (TppRelative* child : adopted) {
        // Adopted children take this report's owner when the owners differ.
        if (child->Owner() != Owner())
            child->ChangeOwner(Owner());
        // Bands and groups attach through SetReport; any other child attaches through SetParent.
        if (auto* band = dynamic_cast<TppBand*>(child))
            band->SetReport(this);
        else if (auto* group = dynamic_cast<TppGroup*>(child))
            group->SetReport(this);
        else
            child->SetParent(this);
    }
    SetUnits(other.Units());
    // The earlier value is restored rather than false, so a takeover made during a load leaves the
    // report still loading.
    setState(Loading, wasLoading);
    // One Change for the whole takeover.
    Change();
}

void TppCustomReport::SetColumns(int columns) {
    const int previous = columns_;
    // Clamped to at least one column; for example, 0 becomes 1.
    columns_ = std::max(columns, 1);
    if (!isLoading() && columns_ >= 2) {
        // Integer division; for example, a printable width of 200000 over 3 columns gives 66666.
        // While loading, the width read from the layout is kept.
        columnWidth_ = PageDef().printableWidth() / columns_;
        // Columns get their header and footer bands when they first appear.
        if (previous == 1 && !isDesigning()) {
            // Bands that already exist are kept; only a missing header or footer is added.
            if (!GetBand(btColumnHeader))
                (new TppColumnHeaderBand(Owner()))->SetReport(this);
            if (!GetBand(btColumnFooter))
                (new TppColumnFooterBand(Owner()))->SetReport(this);
        }
    } else if (!isLoading()) {
        columnWidth_ = PageDef().printableWidth();
    }
    Change();
}

float TppCustomReport::ColumnWidth() const {
    // The stored integer is converted into the report's current Units on each read.
    return UnitsFromMM(columnWidth_, Units());
}

void TppCustomReport::SetColumnWidth(float width) {
    columnWidth_ = UnitsToMM(width, Units());
    Change();
}

void TppCustomReport::SetNoDataBehaviors(unsigned behaviors) {
    // The flags that this call newly turns on.
    const unsigned added = behaviors & ~noDataBehaviors_;
    // When both blank flags are set, the newly added one wins. For example, old BlankPage and new
    // BlankPage|BlankReport clear BlankPage; if neither was newly added, BlankReport is cleared.
    if ((behaviors & bit(ndBlankPage)) && (behaviors & bit(ndBlankReport)))
        behaviors &= ~(added & bit(ndBlankReport) ? bit(ndBlankPage) : bit(ndBlankReport));
    // At least one blank flag is always set, so an empty mask becomes BlankPage.
    if (!(behaviors & (bit(ndBlankPage) | bit(ndBlankReport))))
        behaviors |= bit(ndBlankPage);
    // MessageOnPage never stays set together with BlankPage.
    if (behaviors & bit(ndBlankPage))
        behaviors &= ~bit(ndMessageOnPage);
    noDataBehaviors_ = behaviors;
    Change();
}

void TppCustomReport::SetPageLimit(int limit) {
    pageLimit_ = limit;
    // Unlike SetColumns, this also marks the report modified.
    SetModified(true);
    Change();
}

void TppCustomReport::SetPassSetting(TppPassSettingType setting) {
    passSetting_ = setting;
    SetModified(true);
    Change();
}

// These page queries give 0 while the report has no engine.
int TppCustomReport::AbsolutePageNo() {
    return Engine() ? Engine()->PageNumber() : 0;
}
int TppCustomReport::AbsolutePageCount() {
    return Engine() ? Engine()->PagesCounted() : 0;
}
int TppCustomReport::PageNo() {
    return Engine() ? Engine()->PageNoInSet() : 0;
}
int TppCustomReport::PageCount() {
    return Engine() ? Engine()->PageCountInSet() : 0;
}

// Fires OnEndPage, then broadcasts, then checks the limit. A limit of 0 or less means none; with a
// limit of 3, the end of page 3 calls PageLimitReached, which by default stops the engine.
void TppCustomReport::EndOfPage() {
    OnEndPage(this);
    BroadcastEvent(this, ciReportEndPage);
    if (pageLimit_ > 0 && Engine() && Engine()->PageNumber() >= pageLimit_)
        Engine()->PageLimitReached();
}

void TppCustomReport::EngineCreated(TppCustomEngine& engine) {
    // The lambda captures the report by raw pointer, so the engine must not call it after the
    // report is gone.
    engine.OnReportEndPage = [this] { EndOfPage(); };
}
