/*
 * Tests drill-down in the preview: clicking an order's number in the viewer's paint box expands or
 * collapses that order's subreport, and the viewer shows the pages made again. The fixture builds
 * a report over two in-memory numbered tables, with a dynamic-height detail band holding the
 * number and the subreport, and a 400 by 400 viewer; SetUp then joins each pipeline to its data
 * source. Two helpers read the texts drawn on the current page and click an order by its text.
 */
#include "DataSource.h"
#include "MemoryTable.h"
#include "NumberedTable.h"
#include "TppChildReport.h"
#include "TppDBPipeline.h"
#include "TppDBText.h"
#include "TppDetailBand.h"
#include "TppDrawText.h"
#include "TppLabel.h"
#include "TppPage.h"
#include "TppReport.h"
#include "TppSubReport.h"
#include "TppViewer.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Two orders, each followed by a subreport of two lines that only prints
// when its order's number has been clicked.
class DrillDownPreviewTest : public testing::Test {
protected:
    DrillDownPreviewTest() {
        TppPrinterSetup& setup = report->PrinterSetup();
        setup.SetmmPaperWidth(100000);
        setup.SetmmPaperHeight(100000);
        // Each of the four margins is set through a pointer to its member of the page definition.
        for (int TppPageDef::*margin : {&TppPageDef::mmMarginLeft, &TppPageDef::mmMarginTop,
                                        &TppPageDef::mmMarginRight, &TppPageDef::mmMarginBottom})
            setup.SetmmMargin(margin, 10000);
        fillNumberedTable(orders, 2);
        fillNumberedTable(lines, 2);
        report->SetDataPipeline(orderPipeline);

        auto* detail = new TppDetailBand(&form);
        detail->SetReport(report);
        detail->SetmmHeight(16000);
        // A dynamic band lets a collapsed subreport take no height, so a collapsed order takes
        // only the number's 5000.
        detail->SetPrintHeight(phDynamic);
        number->SetBand(detail);
        number->SetDataPipeline(orderPipeline);
        number->SetDataField(QStringLiteral("N"));
        number->SetBounds(0, 0, 20000, 5000);

        subReport->SetBand(detail);
        subReport->SetBounds(0, 6000, 60000, 10000);
        subReport->SetDataPipeline(linePipeline);
        TppChildReport* child = subReport->ChildReport();
        auto* childDetail = new TppDetailBand(&form);
        childDetail->SetReport(child);
        childDetail->SetmmHeight(5000);
        auto* line = new TppLabel(&form);
        line->SetBand(childDetail);
        line->SetCaption(QStringLiteral("line"));
        line->SetBounds(10000, 0, 20000, 5000);
        // The number becomes the subreport's drill-down component; its printed texts are what
        // clickOrder looks for among the page's clickable commands.
        subReport->SetDrillDownComponent(number);

        // Copies of pages made before a click must not be shown after it.
        report->SetCachePages(true);
        viewer.resize(400, 400);
        viewer.SetReport(report);
    }

    // Collects the text of every draw-text command on the viewer's current page, in the page's
    // command order, skipping commands of any other type.
    QStringList shownTexts() const {
        QStringList texts;
        const TppPage& page = viewer.CurrentPage();
        for (int index = 0; index < page.DrawCommandCount(); ++index)
            if (const auto* text = dynamic_cast<const TppDrawText*>(page.DrawCommand(index)))
                texts << text->Text;
        return texts;
    }

    // Finds the clickable text equal to the given order and sends a left click to the paint box at
    // that command's device right and bottom; a missing order fails the test without stopping it.
    void clickOrder(const QString& order) {
        for (const TppDrawCommand* command : viewer.CurrentPage().ClickableCommands()) {
            const auto* text = dynamic_cast<const TppDrawText*>(command);
            if (text && text->Text == order) {
                QTest::mouseClick(viewer.PaintBox(), Qt::LeftButton, {},
                                  QPoint(command->DeviceRight, command->DeviceBottom));
                return;
            }
        }
        ADD_FAILURE() << "no clickable order " << order.toStdString();
    }

    // form owns every component made here and is declared before them, so it exists when they are
    // created with it as owner.
    OwnedComponent form;
    MemoryTable orders;
    MemoryTable lines;
    TppDBPipeline* orderPipeline = new TppDBPipeline(&form);
    TppDBPipeline* linePipeline = new TppDBPipeline(&form);
    DataSource* orderSource = new DataSource(&form, &orders);
    DataSource* lineSource = new DataSource(&form, &lines);
    TppReport* report = new TppReport(&form);
    TppDBText* number = new TppDBText(&form);
    TppSubReport* subReport = new TppSubReport(&form);
    TppViewer viewer;

    // SetUp runs after the constructor, so the pipelines get their data sources after the report
    // and viewer are wired.
    void SetUp() override {
        orderPipeline->SetDataSource(orderSource);
        linePipeline->SetDataSource(lineSource);
    }
};

TEST_F(DrillDownPreviewTest, AClickExpandsOneInstanceAndASecondCollapsesIt) {
    viewer.show();
    report->RunPrintJob();
    EXPECT_EQ(shownTexts(), QStringList({"1", "2"})) << "collapsed instances use no space";

    clickOrder(QStringLiteral("1"));
    EXPECT_EQ(shownTexts(), QStringList({"1", "line", "line", "2"}));
    // The expansion is kept as a key right-aligned to eight characters; order 1 gives 0 here and
    // order 18 gives 17 in the next test.
    EXPECT_EQ(subReport->Expansions, QStringList({QStringLiteral("       0")}));

    clickOrder(QStringLiteral("2"));
    EXPECT_EQ(shownTexts(), QStringList({"1", "line", "line", "2", "line", "line"}));

    // Collapsing order 1 leaves order 2 expanded: each instance keeps its own state.
    clickOrder(QStringLiteral("1"));
    EXPECT_EQ(shownTexts(), QStringList({"1", "2", "line", "line"}));
}

// Sixteen collapsed orders fill a page: a click on the second page makes that
// page and the ones after it again, and the first page stays as it was.
TEST_F(DrillDownPreviewTest, AClickOnALaterPageExpandsThereAndLeavesEarlierPagesAlone) {
    // Closed first, the table is filled again with twenty rows.
    orders.close();
    fillNumberedTable(orders, 20);
    viewer.show();
    report->RunPrintJob();
    // The printable height is 100000 less two margins of 10000, that is 80000, which holds sixteen
    // rows of 5000, so page 2 carries orders 17 to 20.
    viewer.ShowPage(2);
    ASSERT_EQ(viewer.AbsolutePageNo(), 2);
    EXPECT_EQ(shownTexts(), QStringList({"17", "18", "19", "20"}));

    clickOrder(QStringLiteral("18"));
    EXPECT_EQ(viewer.AbsolutePageNo(), 2);
    EXPECT_EQ(shownTexts(), QStringList({"17", "18", "line", "line", "19", "20"}));
    EXPECT_EQ(subReport->Expansions, QStringList({QStringLiteral("      17")}));

    viewer.ShowPage(1);
    EXPECT_EQ(shownTexts().size(), 16);
    EXPECT_FALSE(shownTexts().contains(QStringLiteral("line")));
    viewer.ShowPage(2);
    EXPECT_EQ(shownTexts(), QStringList({"17", "18", "line", "line", "19", "20"}));

    clickOrder(QStringLiteral("18"));
    EXPECT_EQ(shownTexts(), QStringList({"17", "18", "19", "20"})) << "a second click collapses it";
}

TEST_F(DrillDownPreviewTest, ExpandAllPrintsEveryInstanceWithoutClicks) {
    subReport->SetExpandAll(true);
    viewer.show();
    report->RunPrintJob();
    EXPECT_EQ(shownTexts(), QStringList({"1", "line", "line", "2", "line", "line"}));
    // With every instance expanded nothing is left to click.
    EXPECT_TRUE(viewer.CurrentPage().ClickableCommands().isEmpty());
}

} // namespace
