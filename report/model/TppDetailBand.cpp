/*
 * Registers the detail band's streamed properties and keeps its setters in range: BandsPerRecord
 * at least 1, PrintCount at least 0. The band's own pipeline lives in a PipelineReference, which
 * is read as a name, resolved against the owner in Loaded, and passed every notification after the
 * base band has handled it. Left-to-right column traversal and a dynamic print height exclude each
 * other, except while loading.
 */
#include "TppDetailBand.h"

#include "ClassBuilder.h"
#include "EnumerationNames.h"
#include "TppDataPipeline.h"

#include <algorithm>

const ClassInfo& TppDetailBand::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppDetailBand>("TppDetailBand", &TppBand::staticClassInfo(), [](auto& c) {
            using D = TppDetailBand;
            c.property("BandsPerRecord", &D::BandsPerRecord, &D::SetBandsPerRecord).withDefault(1);
            c.property("ColumnTraversal", &D::ColumnTraversal, &D::SetColumnTraversal)
                .names(enumerationNames("TppColumnTraversalType"))
                .withDefault(ctTopToBottom);
            c.property("PrintCount", &D::PrintCount, &D::SetPrintCount).withDefault(0);
            // Written only when the band has a pipeline of its own; a value read is kept as a
            // pending name until Loaded.
            c.defined(
                 "DataPipeline", PropertyKind::String,
                 [](const TppDetailBand& b) { return b.pipeline_.name(); },
                 [](TppDetailBand& b, const QVariant& v) { b.pipeline_.setPendingName(v.toString()); })
                .writtenWhen([](const TppDetailBand& b) { return b.pipeline_.get() != nullptr; });
            // These names are read and discarded, with no getter.
            for (const char* ignored : {"DataSource", "NoRecordsAction", "SkipWhenNoRecords"})
                c.defined(ignored, PropertyKind::Integer, nullptr, [](TppDetailBand&, const QVariant&) {});
        });
    return info;
}

TppDataPipeline* TppDetailBand::DataPipeline() const {
    // Without its own pipeline, the band uses whatever TppBand gives.
    return pipeline_.get() ? pipeline_.get() : TppBand::DataPipeline();
}

void TppDetailBand::SetDataPipeline(TppDataPipeline* pipeline) {
    if (pipeline_.set(pipeline))
        Change();
}

void TppDetailBand::SetBandsPerRecord(int value) {
    bandsPerRecord_ = std::max(value, 1);
    Change();
}

void TppDetailBand::SetPrintCount(int value) {
    printCount_ = std::max(value, 0);
    Change();
}

void TppDetailBand::SetColumnTraversal(TppColumnTraversalType value) {
    columnTraversal_ = value;
    // Switching to ctLeftToRight while the band is phDynamic leaves it phStatic.
    if (value == ctLeftToRight && PrintHeight() == phDynamic)
        TppBand::SetPrintHeight(phStatic);
    Change();
}

void TppDetailBand::SetPrintHeight(TppPrintHeightType value) {
    // While loading, phDynamic passes whatever order the properties arrive in.
    if (value == phDynamic && columnTraversal_ == ctLeftToRight && !isLoading())
        return;
    TppBand::SetPrintHeight(value);
}

void TppDetailBand::Notify(TppCommunicator* sender, int operation) {
    TppBand::Notify(sender, operation);
    pipeline_.notified(sender, operation);
}

void TppDetailBand::Loaded() {
    TppBand::Loaded();
    // Only a pending name that resolves to a pipeline reaches SetDataPipeline and its Change.
    if (TppDataPipeline* named = pipeline_.takePending(Owner()))
        SetDataPipeline(named);
}
