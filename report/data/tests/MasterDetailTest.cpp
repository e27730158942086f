/*
 * Tests master-detail behaviour against both an in-memory and an SQLite dataset. Each test builds
 * a master and a detail pipeline over given rows, links them on CUSTNO, opens both, and walks the
 * master, collecting the detail records seen for each master record. The cases cover empty runs
 * kept or skipped, runs walked backwards, the detail's state on an empty run, letter case in text
 * keys, null keys, descending details, a report preparing its pipelines, refused cycles and a
 * freed master.
 */
#include "FixedPageReport.h"
#include "PipelineFixtures.h"
#include "TppComponent.h"
#include "TppDetailBand.h"
#include "TppMasterFieldLink.h"

#include <gtest/gtest.h>

namespace {

const QList<Column> kMasterColumns = {{"CUSTNO", FieldType::Integer, "INTEGER"},
                                      {"NAME", FieldType::String, "TEXT"}};
const QList<Column> kDetailColumns = {{"CUSTNO", FieldType::Integer, "INTEGER"},
                                      {"ITEM", FieldType::String, "TEXT"}};

// A master over customers 1, 2, 3 and a detail over orders of customers
// 1, 1, 3, sorted by customer, linked on CUSTNO.
class MasterDetailTest : public testing::TestWithParam<Backend> {
protected:
    // The master is set before the link is added, and both pipelines are opened last. A test that
    // changes the link afterwards removes it and adds it again, which resets the cached link
    // state.
    void build(const QList<QVariantList>& customers, const QList<QVariantList>& orders,
               const QList<Column>& masterColumns = kMasterColumns,
               const QList<Column>& detailColumns = kDetailColumns) {
        master = std::make_unique<PipelineOver>(form, makeDataset(GetParam(), masterColumns, customers, "M"),
                                                "ppMaster");
        detail = std::make_unique<PipelineOver>(form, makeDataset(GetParam(), detailColumns, orders, "D"),
                                                "ppDetail");
        detail->pipeline->SetMasterDataPipeline(master->pipeline);
        link = detail->pipeline->AddLink("CUSTNO", "CUSTNO");
        master->pipeline->Open();
        detail->pipeline->Open();
    }
    void initialize() {
        // Each pipeline is given the full list of pipelines.
        const QList<TppDataPipeline*> pipelines = {master->pipeline, detail->pipeline};
        for (TppDataPipeline* p : pipelines)
            p->InitializeTraversal(pipelines);
    }
    // Each master record with the detail records the detail walks for it.
    QStringList report(const QString& detailField = "ITEM") {
        // Prepared again on each call, so calling report twice makes a second pass over the same
        // pipelines.
        initialize();
        QStringList lines;
        TppDBPipeline* m = master->pipeline;
        m->ClearState();
        m->First();
        // The cap of 20 lines stops a walk that never reaches the master's end.
        while (!m->AtEOF() && lines.size() < 20) {
            QStringList items = walk(*detail->pipeline, detailField);
            lines << m->GetFieldAsString("NAME") + ":" + items.join(",");
            m->Next();
        }
        return lines;
    }
    OwnedComponent form;
    std::unique_ptr<PipelineOver> master;
    std::unique_ptr<PipelineOver> detail;
    TppMasterFieldLink* link = nullptr;
};

const QList<QVariantList> kCustomers = {{1, "one"}, {2, "two"}, {3, "three"}};
const QList<QVariantList> kOrders = {{1, "a"}, {1, "b"}, {3, "c"}};

TEST_P(MasterDetailTest, EachMasterRecordSeesItsOwnRun) {
    build(kCustomers, kOrders);
    // Kept with an empty run, customer two appears as "two:".
    detail->pipeline->SetSkipWhenNoRecords(false);
    EXPECT_EQ(report(), QStringList({"one:a,b", "two:", "three:c"}));
}

TEST_P(MasterDetailTest, MastersWithoutDetailsAreSkipped) {
    build(kCustomers, kOrders);
    // By default a master without details is passed over, so two is missing from both passes.
    EXPECT_EQ(report(), QStringList({"one:a,b", "three:c"}));
    EXPECT_EQ(report(), QStringList({"one:a,b", "three:c"})) << "a second pass over remembered runs";
}

// A run is found from either end: walked back from its last record, then
// forward from its first; the second pass jumps to the edges the first
// remembered, and a master without details stays empty both ways.
TEST_P(MasterDetailTest, EachRunWalksBackwardsAsWellAsForwards) {
    // Runs of one, three, none and one records: a; then b to d; nothing for three; then e.
    build({{1, "one"}, {2, "two"}, {3, "three"}, {4, "four"}},
          {{1, "a"}, {2, "b"}, {2, "c"}, {2, "d"}, {4, "e"}});
    detail->pipeline->SetSkipWhenNoRecords(false);
    initialize();
    TppDBPipeline* m = master->pipeline;
    TppDataPipeline& d = *detail->pipeline;
    QStringList lines;
    for (int pass = 0; pass < 2; ++pass) {
        m->ClearState();
        m->First();
        while (!m->AtEOF() && lines.size() < 20) {
            QStringList back;
            // Last followed by Prior until the beginning gives the run reversed, which is d,c,b
            // for two.
            d.Last();
            while (!d.AtBOF() && back.size() < 20) {
                back << d.GetFieldAsString("ITEM");
                d.Prior();
            }
            lines << m->GetFieldAsString("NAME") + ":" + back.join(",") + "|" + walk(d, "ITEM").join(",");
            m->Next();
        }
    }
    const QStringList once = {"one:a|a", "two:d,c,b|b,c,d", "three:|", "four:e|e"};
    EXPECT_EQ(lines, once + once);
}

TEST_P(MasterDetailTest, AMasterWithoutDetailsGivesTheDetailNoRecords) {
    build(kCustomers, kOrders);
    detail->pipeline->SetSkipWhenNoRecords(false);
    initialize();
    master->pipeline->ClearState();
    master->pipeline->First();
    // The second customer, 2, has no orders.
    master->pipeline->Next();
    EXPECT_TRUE(detail->pipeline->HasState(NoRecords));
    // On an empty run the detail's values read as null.
    EXPECT_TRUE(detail->pipeline->GetFieldValue("ITEM").isNull());
}

TEST_P(MasterDetailTest, TextLinksIgnoreCaseUnlessAsked) {
    const QList<Column> textColumns = {{"CUSTNO", FieldType::String, "TEXT"},
                                       {"NAME", FieldType::String, "TEXT"}};
    const QList<Column> textDetail = {{"CUSTNO", FieldType::String, "TEXT"},
                                      {"ITEM", FieldType::String, "TEXT"}};
    // The keys "abc" and "ABC" match by default.
    build({{"abc", "one"}}, {{"ABC", "x"}}, textColumns, textDetail);
    detail->pipeline->SetSkipWhenNoRecords(false);
    EXPECT_EQ(report(), QStringList({"one:x"}));
    link->SetIsCaseSensitive(true);
    link->SetCollationType(ctASCII);
    // Removing and adding the link again makes the changed comparison take effect, because
    // RemoveLink and InsertLink both reset the cached link state.
    detail->pipeline->RemoveLink(link);
    detail->pipeline->AddLink(link);
    EXPECT_EQ(report(), QStringList({"one:"}));
}

TEST_P(MasterDetailTest, NullKeysMatchOnlyNullsAndSortLast) {
    // The master with a null key finds only the order with a null key, which is listed after 1.
    build({{1, "one"}, {QVariant(), "none"}}, {{1, "a"}, {QVariant(), "n"}});
    detail->pipeline->SetSkipWhenNoRecords(false);
    EXPECT_EQ(report(), QStringList({"one:a", "none:n"}));
}

TEST_P(MasterDetailTest, DescendingDetails) {
    // Orders are sorted 3, 1, 1, descending, and the link is given that order.
    build(kCustomers, {{3, "c"}, {1, "a"}, {1, "b"}});
    link->SetDetailSortOrder(soDescending);
    detail->pipeline->RemoveLink(link);
    detail->pipeline->AddLink(link);
    detail->pipeline->SetSkipWhenNoRecords(false);
    EXPECT_EQ(report(), QStringList({"one:a,b", "two:", "three:c"}));
}

// The report finds its pipelines (its own and those its components use),
// tells each its details, and starts the master at its first record.
TEST_P(MasterDetailTest, TheReportPreparesItsPipelines) {
    build(kCustomers, kOrders);
    auto* report = new FixedPageReport(&form);
    auto* band = new TppDetailBand(&form);
    band->SetReport(report);
    auto* component = new TppComponent(&form);
    component->SetBand(band);
    component->SetDataPipeline(detail->pipeline);
    report->SetDataPipeline(master->pipeline);
    // The master is moved off its first record, so the test shows that InitializePipelines brings
    // it back.
    master->pipeline->Next();
    master->pipeline->Next();
    report->InitializePipelines();
    EXPECT_EQ(master->pipeline->GetFieldAsString("NAME"), "one");
    master->pipeline->Next();
    EXPECT_EQ(master->pipeline->GetFieldAsString("NAME"), "three") << "two has no orders and is skipped";
}

TEST_P(MasterDetailTest, CyclesAreRefusedAndAFreedMasterUnlinks) {
    build(kCustomers, kOrders);
    // Making the detail the master of its own master would close a cycle, so it is refused and the
    // master keeps no master.
    master->pipeline->SetMasterDataPipeline(detail->pipeline);
    EXPECT_EQ(master->pipeline->MasterDataPipeline(), nullptr) << "would close a cycle";
    // A pipeline cannot be its own master, so its master stays as it was.
    detail->pipeline->SetMasterDataPipeline(detail->pipeline);
    EXPECT_EQ(detail->pipeline->MasterDataPipeline(), master->pipeline);
    // Deleting the master unlinks the detail and drops its links.
    delete master->pipeline;
    EXPECT_EQ(detail->pipeline->MasterDataPipeline(), nullptr);
    EXPECT_EQ(detail->pipeline->LinkCount(), 0);
}

// Every test runs once per backend, named by backendName.
INSTANTIATE_TEST_SUITE_P(BothDatasets, MasterDetailTest, testing::Values(Backend::Memory, Backend::Sqlite),
                         backendName);

} // namespace
