/*
 * Tests section subreports. A parent report prints a title, one detail band per order and a
 * summary. Each detail band holds a subreport whose child prints line records on pages of its own.
 * The fixture creates every component on one owning form and wires two pipelines to in-memory
 * tables. pages() runs the print job into a collecting device and turns each page into "height:
 * texts". The tests vary the child's paper, empty data, a second section on the same band, and
 * printing each section as a separate printer job through a fake printer catalog.
 */
#include "CollectingDevice.h"
#include "DataSource.h"
#include "FakePrinterCatalog.h"
#include "MemoryTable.h"
#include "NumberedTable.h"
#include "RecordingPrompter.h"
#include "RegistryScope.h"
#include "TppChildReport.h"
#include "TppDBPipeline.h"
#include "TppDetailBand.h"
#include "TppDrawText.h"
#include "TppEngine.h"
#include "TppLabel.h"
#include "TppPrinterDevice.h"
#include "TppPrinterList.h"
#include "TppReport.h"
#include "TppSubReport.h"
#include "TppSummaryBand.h"
#include "TppTitleBand.h"

#include <gtest/gtest.h>

namespace {

// Sizes are in thousandths of a millimetre, so 100000 is 10 cm and each margin is 1 cm. On 100000
// paper the printable height is 100000 - 2 * 10000 = 80000.
void setPaper(TppPrinterSetup& setup, int height) {
    setup.SetPrinterName(QStringLiteral("Office"));
    setup.SetmmPaperWidth(100000);
    setup.SetmmPaperHeight(height);
    // Pointers to the page definition's margin members let one loop set all four margins through
    // the same setter.
    for (int TppPageDef::*margin : {&TppPageDef::mmMarginLeft, &TppPageDef::mmMarginTop,
                                    &TppPageDef::mmMarginRight, &TppPageDef::mmMarginBottom})
        setup.SetmmMargin(margin, 10000);
}

// Two orders on 10 cm pages, a title before them and a summary after; each
// order prints its three lines, 3 cm each, as a section of pages of its own.
class SectionTest : public testing::Test {
protected:
    // The line pipeline is not filtered by order, so each of the two order instances prints all
    // three line records.
    SectionTest() {
        fillNumberedTable(orders, 2);
        fillNumberedTable(lines, 3);
        orderPipeline->SetDataSource(orderSource);
        linePipeline->SetDataSource(lineSource);
        setPaper(report->PrinterSetup(), 100000);
        report->SetDataPipeline(orderPipeline);
        label(band<TppTitleBand>(report, 5000), "Orders");
        label(band<TppSummaryBand>(report, 5000), "end");

        // The 5 mm subreport sits in the parent's detail band. pbSection makes each instance print
        // its child on separate pages rather than inline.
        subReport->SetBand(band<TppDetailBand>(report, 5000));
        subReport->SetBounds(0, 0, 80000, 5000);
        subReport->SetPrintBehavior(pbSection);
        subReport->SetDataPipeline(linePipeline);
        TppChildReport* child = subReport->ChildReport();
        label(band<TppDetailBand>(child, 30000), "line");
    }

    // Works for both the parent and the child report. The band belongs to the form, and `owner`
    // decides which report lays it out.
    template <class Band> TppBand* band(TppReportModel* owner, int height) {
        auto* made = new Band(&form);
        made->SetReport(owner);
        made->SetmmHeight(height);
        return made;
    }

    void label(TppBand* on, const char* caption) {
        auto* made = new TppLabel(&form);
        made->SetBand(on);
        made->SetCaption(QString::fromLatin1(caption));
        made->SetBounds(0, 0, 30000, 5000);
    }

    // Each page as its paper height and texts, e.g. "100000: Orders".
    QStringList pages() {
        // The device is detached before it goes out of scope, so the publisher keeps no pointer to
        // a destroyed local.
        CollectingDevice device;
        device.SetPublisher(&report->Publisher());
        report->RunPrintJob();
        device.SetPublisher(nullptr);
        QStringList result;
        for (const auto& page : device.Pages())
            result << describe(*page);
        return result;
    }

    // Only text commands are kept, in draw order. The height comes from each page's own page
    // definition, so pages printed on the child's paper show 130000.
    static QString describe(const TppPage& page) {
        QStringList texts;
        for (int i = 0; i < page.DrawCommandCount(); ++i)
            if (const auto* text = dynamic_cast<const TppDrawText*>(page.DrawCommand(i)))
                texts << text->Text;
        return QStringLiteral("%1: %2").arg(page.PageDef().mmHeight).arg(texts.join(u' '));
    }

    // Members are initialised in declaration order. The form therefore exists before the member
    // initialisers below pass &form, and the tables exist before the data sources that point at
    // them.
    OwnedComponent form;
    MemoryTable orders;
    MemoryTable lines;
    TppDBPipeline* orderPipeline = new TppDBPipeline(&form);
    TppDBPipeline* linePipeline = new TppDBPipeline(&form);
    DataSource* orderSource = new DataSource(&form, &orders);
    DataSource* lineSource = new DataSource(&form, &lines);
    TppReport* report = new TppReport(&form);
    TppSubReport* subReport = new TppSubReport(&form);
};

TEST_F(SectionTest, EachInstanceGetsPagesOfItsOwnOnTheChildsPaperWhenItHasOne) {
    struct Case {
        const char* name;
        bool parentPrinterSetup;
        int childPaperHeight;
        QStringList expected;
    };
    // On the parent's paper, 80000 is printable. Two 30000 lines use 60000, but a third would
    // reach 90000, so each instance takes two pages: 2 + 1. On 130000 paper, 110000 is printable
    // and all three lines (90000) fit on one page.
    const Case cases[] = {
        {"the parent's paper: two lines a page",
         true,
         0,
         {"100000: Orders", "100000: line line", "100000: line", "100000: line line", "100000: line",
          "100000: end"}},
        // The title page and the summary page are the parent's, on its paper.
        {"a paper of its own: the three lines on one page",
         false,
         130000,
         {"100000: Orders", "130000: line line line", "130000: line line line", "100000: end"}},
    };
    // The fixture is reused across cases, so the report is reset before each run.
    for (const Case& c : cases) {
        subReport->SetParentPrinterSetup(c.parentPrinterSetup);
        // The child's paper is set only when it does not inherit the parent's setup.
        if (!c.parentPrinterSetup)
            setPaper(subReport->ChildReport()->PrinterSetup(), c.childPaperHeight);
        report->Reset();
        EXPECT_EQ(pages(), c.expected) << c.name;
        EXPECT_EQ(report->BandedEngine()->Page().PageDef().mmHeight, 100000)
            << c.name << ": the parent's next page is on its own paper again";
    }
}

// Pages are counted on the parent. The title is page 1, the first instance uses pages 2–3, the
// second uses pages 4–5, and the summary is page 6.
TEST_F(SectionTest, TheParentsPagesOfEachInstanceAreKnown) {
    pages();
    const auto& sections = subReport->SectionPagesByInstance();
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections.at(0).first, 2);
    EXPECT_EQ(sections.at(0).last, 3);
    EXPECT_EQ(sections.at(1).first, 4);
    EXPECT_EQ(sections.at(1).last, 5);
}

// A child without records prints no section: no page is left blank for it.
TEST_F(SectionTest, AnInstanceWithoutRecordsTakesNoPage) {
    // The table is closed before it is refilled with zero rows.
    lines.close();
    fillNumberedTable(lines, 0);
    EXPECT_EQ(pages(), QStringList({"100000: Orders", "100000: end"}));
}

// A second section of the band begins on a page after the first one's last.
TEST_F(SectionTest, SectionsOfOneBandFollowEachOtherOnPagesOfTheirOwn) {
    // A second section subreport on the same detail band reuses the line pipeline. Its 60000 band
    // lets one record per page fit in 80000, so each order adds three "other" pages after its
    // "line" pages.
    auto* second = new TppSubReport(&form);
    second->SetBand(subReport->Band());
    second->SetBounds(0, 0, 80000, 5000);
    second->SetPrintBehavior(pbSection);
    second->SetDataPipeline(linePipeline);
    label(band<TppDetailBand>(second->ChildReport(), 60000), "other");
    EXPECT_EQ(pages(), QStringList({"100000: Orders", "100000: line line", "100000: line", "100000: other",
                                    "100000: other", "100000: other", "100000: line line", "100000: line",
                                    "100000: other", "100000: other", "100000: other", "100000: end"}));
}

// While the report prints on a printer, each instance of a NewPrintJob
// section is a job of its own on the child's paper, and its pages are not
// in the report's job.
TEST_F(SectionTest, ANewPrintJobSectionPrintsEachInstanceAsAJobOfItsOwn) {
    // The catalog offers a single printer called "Office", which is also the default. The registry
    // scope makes the "Printer" device type available to the report for the duration of the test.
    auto catalog = std::make_shared<FakePrinterCatalog>();
    catalog->install("Office", officeLaser());
    catalog->defaultName = "Office";
    TppPrinterList::instance().setCatalog(catalog);
    RegistryScope registries;
    registries.registerDevice("Printer", TppPrinterDevice::staticClassInfo());
    // The printer is known now.
    setPaper(report->PrinterSetup(), 100000);
    subReport->SetParentPrinterSetup(false);
    setPaper(subReport->ChildReport()->PrinterSetup(), 130000);
    // With NewPrintJob set, each of the two instances becomes its own job, which gives three jobs
    // together with the main one.
    subReport->SetNewPrintJob(true);
    report->SetShowPrintDialog(false);
    report->SetShowCancelDialog(false);
    report->SetDeviceType("Printer");
    RecordingPrompter prompter;
    report->SetWarningPrompter(&prompter);

    report->Print();

    // Any warning raised during the print would be collected by the prompter. The messages are
    // shown in the failure output.
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join("; ").toStdString();

    ASSERT_EQ(catalog->jobs.size(), 3u);
    const PrintedJob& main = *catalog->jobs[0];
    EXPECT_EQ(main.pages.size(), 2u) << "the title page and the summary page";
    for (size_t index = 1; index < catalog->jobs.size(); ++index) {
        const PrintedJob& section = *catalog->jobs[index];
        EXPECT_EQ(section.pages.size(), 1u) << "section " << index;
        EXPECT_TRUE(section.finished) << "section " << index;
        ASSERT_FALSE(section.pageRequests.empty());
        // The requested paper height is in millimetres and must match the child's 130000 setting
        // within 1 mm.
        EXPECT_NEAR(section.pageRequests.front().paperMillimetres.height(), 130, 1) << "section " << index;
    }
    EXPECT_TRUE(main.finished);
    // An empty catalog is restored so later tests do not see this printer or its recorded jobs.
    TppPrinterList::instance().setCatalog(std::make_shared<FakePrinterCatalog>());
}

} // namespace
