/*
 * Tests the outline the engine builds while generating: a tree of report, group and page entries
 * that each page's outline draw command carries as it stood at that page's end. OutlineTest swaps
 * the fixture's table for one with a number and two group keys, and twoLevels builds outer and
 * inner groups over 21 records that fill four pages. pageOutline flattens a page's tree into
 * caption@page text with children in brackets, so whole outlines compare as strings. Parameterised
 * cases vary the outline settings and the node-creation handler. Other tests cover single-page and
 * repeated generation, kept-together groups, child reports, drill-down and the copying of a tree.
 */
#include "EngineFixture.h"
#include "RowName.h"
#include "TppChildReport.h"
#include "TppDetailBand.h"
#include "TppOutline.h"
#include "TppOutlineDrawCommand.h"
#include "TppOutlineNode.h"
#include "TppSubReport.h"

#include <QElapsedTimer>
#include <functional>
#include <memory>

namespace {

QString pageOutline(const TppPage& page) {
    const TppOutlineDrawCommand* command = page.FindOutlineDrawCommand();
    // "(none)" marks a page without an outline command and "(empty)" a command without a tree, so
    // the two cases never compare equal.
    if (!command)
        return QStringLiteral("(none)");
    return command->Tree() ? command->Tree()->OutlineText() : QStringLiteral("(empty)");
}

// An outer group on G and an inner one on H, every band 10000 high and
// headers printed once: eight bands fill a page. A (groups a1 and a2 of
// eight records each) takes bands 1-22, pages 1-3; B (b1, five records)
// bands 23-31, pages 3-4.
class OutlineTest : public EngineFixture {
protected:
    OutlineTest() {
        // Closed first so the fields can be redefined, then reopened.
        table.close();
        table.setFieldDefs({{"N", FieldType::Integer, 0, 0},
                            {"G", FieldType::String, 20, 0},
                            {"H", FieldType::String, 20, 0}});
        table.open();
        addNumber(detail);
        report->OutlineSettings().SetEnabled(true);
    }

    // Builds a group that breaks on the field, with header and footer 10000 high, and puts the
    // field's value in the header.
    TppGroup* addGroupOn(const QString& field) {
        auto* group = new TppGroup(&form);
        group->SetReport(report);
        group->SetDataPipeline(pipeline);
        group->SetBreakName(field);
        // Headers are not repeated on a continued page, which keeps the band counts the class
        // comment gives.
        group->SetReprintOnSubsequentPage(false);
        group->CreateBands();
        group->HeaderBand()->SetmmHeight(10000);
        group->FooterBand()->SetmmHeight(10000);
        addNumber(group->HeaderBand(), 0, field);
        return group;
    }

    // Numbers the rows from 1 in field N and returns to the first record before printing.
    void fillRows(const QList<std::pair<QString, QString>>& rows) {
        int n = 0;
        for (const auto& [g, h] : rows) {
            table.append();
            table.setValue(0, ++n);
            table.setValue(1, g);
            table.setValue(2, h);
            table.post();
        }
        table.first();
    }

    // The outer group on G is added before the inner one on H; 8 a1 rows, 8 a2 rows and 5 b1 rows
    // make the 21 records.
    void twoLevels() {
        outer = addGroupOn(QStringLiteral("G"));
        inner = addGroupOn(QStringLiteral("H"));
        QList<std::pair<QString, QString>> rows;
        for (int i = 0; i < 8; ++i)
            rows.append({QStringLiteral("A"), QStringLiteral("a1")});
        for (int i = 0; i < 8; ++i)
            rows.append({QStringLiteral("A"), QStringLiteral("a2")});
        for (int i = 0; i < 5; ++i)
            rows.append({QStringLiteral("B"), QStringLiteral("b1")});
        fillRows(rows);
    }

    TppDetailBand* detail = addBand<TppDetailBand>(10000);
    TppGroup* outer = nullptr;
    TppGroup* inner = nullptr;
};

TEST_F(OutlineTest, TwoLevelsOfGroupsGiveEntriesForEachInstanceAndItsPages) {
    twoLevels();
    const auto pages = print();
    ASSERT_EQ(pages.size(), 4);
    // Each page keeps the outline as it stood at its end; only the last is complete.
    const QStringList expected = {
        "Main@1[A@1[a1@1[Page 1@1]]]", "Main@1[A@1[a1@1[Page 1@1,Page 2@2],a2@2[Page 2@2]]]",
        "Main@1[A@1[a1@1[Page 1@1,Page 2@2],a2@2[Page 2@2,Page 3@3]],B@3[b1@3[Page 3@3]]]",
        "Main@1[A@1[a1@1[Page 1@1,Page 2@2],a2@2[Page 2@2,Page 3@3]],B@3[b1@3[Page 3@3,Page 4@4]]]"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pageOutline(*pages[i]), expected[i]) << "page " << i + 1;
        // Completed is set only on the last page, whose tree is final.
        EXPECT_EQ(pages[i]->FindOutlineDrawCommand()->Completed, i == 3) << "page " << i + 1;
    }
    // Under the root, the Main entry is a report node and A beneath it is a group node.
    EXPECT_EQ(pages[0]->FindOutlineDrawCommand()->Tree()->ChildNode(0)->NodeType, ntReport);
    EXPECT_EQ(pages[0]->FindOutlineDrawCommand()->Tree()->ChildNode(0)->ChildNode(0)->NodeType, ntGroup);
}

// A named case: set adjusts the report or either group after the groups exist and before printing,
// and lastPageOutline is the flattened outline the final page must carry.
struct SettingsCase {
    std::string name;
    std::function<void(TppReport&, TppGroup& outer, TppGroup& inner)> set;
    const char* lastPageOutline;
};

class OutlineSettingsTest : public OutlineTest, public testing::WithParamInterface<SettingsCase> {};

TEST_P(OutlineSettingsTest, DecideWhichEntriesTheLastPageShows) {
    twoLevels();
    GetParam().set(*report, *outer, *inner);
    const auto pages = print();
    ASSERT_EQ(pages.size(), 4);
    EXPECT_EQ(pageOutline(*pages.last()), QString::fromLatin1(GetParam().lastPageOutline));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, OutlineSettingsTest,
    testing::Values(
        // The inner group's entries take the place of the outer one's.
        SettingsCase{
            "outer group makes no entries",
            [](TppReport&, TppGroup& outer, TppGroup&) { outer.OutlineSettings().SetCreateNode(false); },
            "Main@1[a1@1[Page 1@1,Page 2@2],a2@2[Page 2@2,Page 3@3],b1@3[Page 3@3,Page 4@4]]"},
        // The pages then belong to the innermost entry that is shown.
        SettingsCase{
            "inner group makes no entries",
            [](TppReport&, TppGroup&, TppGroup& inner) { inner.OutlineSettings().SetCreateNode(false); },
            "Main@1[A@1[Page 1@1,Page 2@2,Page 3@3],B@3[Page 3@3,Page 4@4]]"},
        SettingsCase{"no page entries",
                     [](TppReport& report, TppGroup&, TppGroup&) {
                         // With page entries off, the groups still make entries but no page
                         // appears beneath them.
                         report.OutlineSettings().SetCreatePageNodes(false);
                     },
                     "Main@1[A@1[a1@1,a2@2],B@3[b1@3]]"},
        SettingsCase{"a handler refuses page entries",
                     [](TppReport& report, TppGroup&, TppGroup&) {
                         report.OnOutlineNodeCreate.handler = [](TppCommunicator*, TppOutlineNode* node,
                                                                 bool& accept) {
                             // Refusing every page node gives the same tree as turning page
                             // entries off.
                             accept = node->NodeType != ntPage;
                         };
                     },
                     "Main@1[A@1[a1@1,a2@2],B@3[b1@3]]"},
        SettingsCase{"a handler renames the outer group's entries",
                     [](TppReport& report, TppGroup& outer, TppGroup&) {
                         report.OnOutlineNodeCreate.handler = [&outer](TppCommunicator* sender,
                                                                       TppOutlineNode* node, bool&) {
                             // sender is the component creating the entry, so only the outer
                             // group's captions get the prefix.
                             if (sender == &outer)
                                 node->Caption = QStringLiteral("Part ") + node->Caption;
                         };
                         report.OutlineSettings().SetCreatePageNodes(false);
                     },
                     "Main@1[Part A@1[a1@1,a2@2],Part B@3[b1@3]]"},
        SettingsCase{
            "the outline is off",
            [](TppReport& report, TppGroup&, TppGroup&) { report.OutlineSettings().SetEnabled(false); },
            "(none)"}),
    RowName());

TEST_F(OutlineTest, APageAskedForAloneCarriesTheOutlineItHadInTheWholeRun) {
    twoLevels();
    const auto whole = print();
    ASSERT_EQ(whole.size(), 4);
    // Reset drops the first run's state, so the request for page 3 alone generates pages 1 to 3
    // afresh.
    report->Reset();
    const auto alone = print(psSinglePage, 3);
    ASSERT_EQ(alone.size(), 1);
    EXPECT_EQ(pageOutline(*alone[0]), pageOutline(*whole[2]));
    // IsSameAs compares the two commands beyond their text form.
    EXPECT_TRUE(alone[0]->FindOutlineDrawCommand()->IsSameAs(*whole[2]->FindOutlineDrawCommand()));
}

TEST_F(OutlineTest, APageGeneratedAgainAddsNothingAndShowsTheOutlineSoFar) {
    twoLevels();
    const auto whole = print();
    ASSERT_EQ(whole.size(), 4);
    // The entry count after the full run; making a page again must not add to it.
    const int entries = report->Outline()->TreeRoot()->AbsoluteChildNodeCount();
    const auto again = print(psSinglePage, 2);
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(report->Outline()->TreeRoot()->AbsoluteChildNodeCount(), entries);
    // Page 2 made again shows the complete outline of the last page, not the partial one it had at
    // first.
    EXPECT_EQ(pageOutline(*again[0]), pageOutline(*whole[3]));
}

TEST_F(OutlineTest, AGroupKeptTogetherThatMovesOnLeavesNoEntryOnThePageItLeft) {
    TppGroup* group = addGroupOn(QStringLiteral("G"));
    group->SetKeepTogether(true);
    // Each group takes a header, three details and a footer, five bands. A fills bands 1-5, and B
    // needs five bands where page 1 has three left, so it moves whole to page 2.
    fillRows({{"A", "x"}, {"A", "x"}, {"A", "x"}, {"B", "x"}, {"B", "x"}, {"B", "x"}});
    const auto pages = print();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pageOutline(*pages[0]), QStringLiteral("Main@1[A@1[Page 1@1]]"));
    EXPECT_EQ(pageOutline(*pages[1]), QStringLiteral("Main@1[A@1[Page 1@1],B@2[Page 2@2]]"));
}

// Each record of A and B prints a subreport of two lines grouped on K (x
// and y): the child report's entries hang under the entry of the group
// around them, at the pages they print on.
class SubReportOutlineTest : public OutlineTest {
protected:
    SubReportOutlineTest() {
        lines.setFieldDefs({{"K", FieldType::String, 20, 0}});
        lines.open();
        for (const char* key : {"x", "y"}) {
            lines.append();
            lines.setValue(0, QString::fromLatin1(key));
            lines.post();
        }
        lines.first();
        linePipeline->SetDataSource(lineSource);
        addGroupOn(QStringLiteral("G"));
        fillRows({{"A", ""}, {"B", ""}});
        detail->SetPrintHeight(phDynamic);
        subReport->SetBand(detail);
        subReport->SetBounds(30000, 0, 40000, 5000);
        subReport->SetDataPipeline(linePipeline);
        TppChildReport* child = subReport->ChildReport();
        auto* childDetail = new TppDetailBand(&form);
        childDetail->SetReport(child);
        // Each key takes a 5000 header and a 5000 detail, and the footer has no height, so the two
        // keys take 20000 per parent record.
        childDetail->SetmmHeight(5000);
        auto* childGroup = new TppGroup(&form);
        childGroup->SetReport(child);
        childGroup->SetDataPipeline(linePipeline);
        childGroup->SetBreakName(QStringLiteral("K"));
        childGroup->CreateBands();
        childGroup->HeaderBand()->SetmmHeight(5000);
        childGroup->FooterBand()->SetmmHeight(0);
    }

    MemoryTable lines;
    TppDBPipeline* linePipeline = new TppDBPipeline(&form);
    DataSource* lineSource = new DataSource(&form, &lines);
    TppSubReport* subReport = new TppSubReport(&form);
};

TEST_F(SubReportOutlineTest, AChildReportsGroupsHangUnderTheEnclosingEntry) {
    // Page entries are off, so the child's group entries sit directly under A and B.
    report->OutlineSettings().SetCreatePageNodes(false);
    const auto pages = print();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pageOutline(*pages[0]), QStringLiteral("Main@1[A@1[x@1,y@1],B@1[x@1,y@1]]"));
}

// Clicks change what such a report's pages hold: no outline can describe them.
TEST_F(SubReportOutlineTest, ADrillDownThatCollapsesLeavesOnlyTheNoOutlineEntry) {
    // A drill-down on the detail's first object is enough to replace the whole outline.
    subReport->SetDrillDownComponent(detail->Objects().first());
    const auto pages = print();
    ASSERT_FALSE(pages.isEmpty());
    // The single entry has page reference -1, so it points to no page.
    EXPECT_EQ(pageOutline(*pages.last()), QStringLiteral("NoOutline: DrillDown not supported@-1"));
    EXPECT_TRUE(pages.last()->FindOutlineDrawCommand()->Completed);
}

} // namespace

namespace {

// Builds an entry with the given type, page and caption and attaches it under parent through
// SetParent.
TppOutlineNode* addEntry(TppOutlineNode& parent, TppOutlineNodeType type, int page, const QString& caption) {
    auto* node = new TppOutlineNode;
    node->NodeType = type;
    node->PageReference = page;
    node->Caption = caption;
    node->SetParent(&parent);
    return node;
}

// A page's entry that its new parent lists already is left out, also when
// it comes up from under an excluded entry; and as every page carries a copy
// of the outline, copying one of many pages costs time linear in them.
TEST(OutlineCopyTest, APageListedTwiceUnderOneParentIsCopiedOnceInTimeLinearInTheEntries) {
    TppOutlineNode root;
    root.NodeType = ntRoot;
    TppOutlineNode* main = addEntry(root, ntReport, 1, QStringLiteral("Main"));
    addEntry(*main, ntPage, 1, QStringLiteral("Page 1"));
    TppOutlineNode* hidden = addEntry(*main, ntGroup, 1, QStringLiteral("hidden"));
    // The excluded entry's Page 1 matches Main's own Page 1 and is dropped, while its Page 2 is
    // new to Main and kept.
    hidden->Included = false;
    addEntry(*hidden, ntPage, 1, QStringLiteral("Page 1"));
    addEntry(*hidden, ntPage, 2, QStringLiteral("Page 2"));
    TppOutlineNode* group = addEntry(*main, ntGroup, 2, QStringLiteral("A"));
    addEntry(*group, ntPage, 2, QStringLiteral("Page 2"));
    // copyOutline returns a new tree, held here by unique_ptr so it is freed when replaced or at
    // the end.
    std::unique_ptr<TppOutlineNode> copy(copyOutline(root));
    ASSERT_NE(copy, nullptr);
    // A keeps its own Page 2 because duplicates are checked only within one parent.
    EXPECT_EQ(copy->OutlineText(), QStringLiteral("Main@1[Page 1@1,Page 2@2,A@2[Page 2@2]]"));

    // Pages 3 to 100000 are added straight under Main: 99,998 entries which, with Page 1, Page 2
    // and A, give the copy of Main 100,001 children.
    const int pages = 100000;
    for (int page = 3; page <= pages; ++page)
        addEntry(*main, ntPage, page, QStringLiteral("Page"));
    QElapsedTimer timer;
    timer.start();
    copy.reset(copyOutline(root));
    EXPECT_EQ(copy->ChildNode(0)->ChildCount(), pages + 1);
    EXPECT_LT(timer.elapsed(), 5000) << "a walk over the pages listed for each page copied";
}

} // namespace
