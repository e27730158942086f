/*
 * Exercises headless printing against a fake engine report. printToPages runs the report and
 * returns copies of the requested pages. streamPages hands each page to its sinks once the page
 * can no longer change; pages that must wait for the final count are put into a spool. The tests
 * also cover parsing the page output command-line options and writing pictures or a text dump.
 * Most tests also check that the report's publisher has no device left attached, whether the run
 * ends normally or by an exception.
 */
#include "HeadlessPrint.h"

#include "CollectingDevice.h"
#include "CommandOptions.h"
#include "FakeEngine.h"
#include "PageDump.h"
#include "PageStream.h"
#include "TppDrawVar.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Page numbers are given as strings, in any order.
TppPageRequest pagesListed(const QStringList& numbers) {
    TppPageRequest request;
    request.PageSetting = psPageList;
    request.PageList = numbers;
    return request;
}

TEST(HeadlessPrint, KeepsTheRequestedPagesInOrderAndLeavesThePublisher) {
    FakeEngineReport report;
    // Pages 4 and 2 are requested, but they come back in page order (2, 4). Each keeps the one
    // line the fake engine draws.
    const PageList pages = printToPages(report, pagesListed({"4", "2"}));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0]->AbsolutePageNo, 2);
    EXPECT_EQ(pages[1]->AbsolutePageNo, 4);
    EXPECT_EQ(pages[1]->DrawCommandCount(), 1) << "the copy keeps its draw commands";
    EXPECT_TRUE(report.Publisher().Devices().isEmpty());
}

TEST(HeadlessPrint, AGenerationErrorPropagatesWithTheDeviceGone) {
    FakeEngineReport report;
    // The exception thrown while making page 2 must reach the caller. The run must still detach
    // the device and stop producing.
    report.engine().throwOnPage = 2;
    EXPECT_THROW(printToPages(report, TppPageRequest()), std::runtime_error);
    EXPECT_TRUE(report.Publisher().Devices().isEmpty());
    EXPECT_FALSE(report.Producing());
}

TEST(HeadlessPrint, KeptPagesCatchUpWithALargerPageCount) {
    CollectingDevice device;
    device.BeginJob();
    TppPage page;
    page.Final = true;
    page.AbsolutePageNo = page.PageNo = 1;
    page.AbsolutePageCount = page.PageCount = 1;
    // The variable prints "Page n of m". Page 1 is accepted while the count is still 1.
    auto* pageNumbers = new TppDrawVar(&page);
    pageNumbers->VarType = vtPageSetDesc;
    page.AddDrawCommand(pageNumbers);
    device.AcceptPage(page);
    // The same TppPage is reset and reused for page 2, so the device must hold its own copy of
    // page 1.
    page.ResetPage();
    page.Final = true;
    page.AbsolutePageNo = page.PageNo = 2;
    page.AbsolutePageCount = page.PageCount = 2;
    device.AcceptPage(page);
    ASSERT_EQ(device.Pages().size(), 2u);
    const TppPage& first = *device.Pages()[0];
    // Accepting page 2 with a count of 2 raises the kept page 1's counts and rewrites its text to
    // "Page 1 of 2".
    EXPECT_EQ(first.AbsolutePageCount, 2);
    EXPECT_EQ(first.PageCount, 2);
    EXPECT_EQ(static_cast<TppDrawVar*>(first.DrawCommand(0))->Text, QStringLiteral("Page 1 of 2"));
}

TEST(HeadlessPrint, PageOutputOptions) {
    struct Case {
        QStringList arguments;
        bool accepted;
        PageOutput::Kind kind;
        PageOutput::PdfOption pdf = PageOutput::PdfIsAPageOutput;
    };
    // Accepted: an input file plus exactly one of --dump, --png with a folder, or --pdf with a
    // file. --reproducible is accepted only alongside a PDF, and --dpi 9 is rejected. With
    // PdfIsAFile, --pdf may come with --dump, and the kind stays Dump.
    const Case cases[] = {
        {{"a.rtm", "--dump"}, true, PageOutput::Kind::Dump},
        {{"--png", "out", "a.rtm"}, true, PageOutput::Kind::Pictures},
        {{"a.rtm"}, false, {}},
        {{"--png"}, false, {}},
        {{"--png", "--dump"}, false, {}},
        {{"--dump", "--png", "out"}, false, {}},
        {{"a.rtm", "--pdf", "out.pdf"}, true, PageOutput::Kind::Pdf},
        {{"--pdf"}, false, {}},
        {{"--pdf", "out.pdf", "--dump"}, false, {}},
        {{"a.rtm", "--pdf", "out.pdf", "--reproducible"}, true, PageOutput::Kind::Pdf},
        {{"a.rtm", "--dump", "--reproducible"}, false, {}},
        {{"a.rtm", "--png", "out", "--dpi", "9"}, false, {}},
        {{"a.rtm", "--dump", "--pdf", "out.pdf", "--reproducible"},
         true,
         PageOutput::Kind::Dump,
         PageOutput::PdfIsAFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        CommandOptions options(PageOutput::commandLineOptions());
        QString error;
        std::optional<PageOutput> output;
        // A rejection may come as a UsageError thrown by options.read or as text left in error;
        // either way, the message must not be empty.
        try {
            options.read(c.arguments);
            output = PageOutput::read(options, error, c.pdf);
        } catch (const UsageError& usage) {
            error = usage.message;
        }
        EXPECT_EQ(output.has_value(), c.accepted) << error.toStdString();
        if (!output) {
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        EXPECT_EQ(output->kind, c.kind);
        // A reproducible file records no date; others the moment they begin.
        if (c.kind == PageOutput::Kind::Pdf && !qEnvironmentVariableIsSet("SOURCE_DATE_EPOCH")) {
            EXPECT_EQ(output->pdfCreated.has_value(), c.arguments.contains("--reproducible"));
        }
    }
}

TEST(HeadlessPrint, WritesOnePicturePerPageAndTheDump) {
    FakeEngineReport report;
    report.engine().pageCount = 2;
    const PageList pages = printToPages(report, TppPageRequest());
    QTemporaryDir dir;
    QTextStream ignored(stdout);
    // Four-digit page numbers in the file names; 96 is the pixels per inch of the pictures.
    writePages(pages, PageOutput{PageOutput::Kind::Pictures, dir.filePath("pages"), 96, {}, {}}, ignored);
    EXPECT_EQ(QDir(dir.filePath("pages")).entryList(QDir::Files),
              (QStringList{"page-0001.png", "page-0002.png"}));
    QString dump;
    QTextStream out(&dump);
    // A default PageOutput writes the dump: a "page n of m" line for each page, followed by one
    // line per command with its box.
    writePages(pages, PageOutput{}, out);
    EXPECT_TRUE(dump.startsWith("page 1 of 2\nTppDrawLine 10000 10000 50000 1000\npage 2 of 2\n"))
        << dump.toStdString();
}

// Notes, for each page that reaches it, how many pages the engine had made by then.
class RecordingSink : public PageSink {
public:
    RecordingSink(FakeEngineReport& report, bool showsPageCount)
        : report_(report), showsPageCount_(showsPageCount) {}
    void write(TppPage& page) override {
        madeWhenWritten.push_back(report_.engine().generated);
        numbers.push_back(page.AbsolutePageNo);
    }
    bool ShowsPageCount() const override { return showsPageCount_; }
    std::vector<int> madeWhenWritten;
    std::vector<int> numbers;

private:
    FakeEngineReport& report_;
    bool showsPageCount_;
};

TEST(HeadlessPrint, PagesGoToTheirOutputsAsSoonAsTheyCanNoLongerChange) {
    struct Case {
        const char* name;
        TppPassSettingType passes;
        bool showsPageCount;
        std::optional<TppVarType> pageText; // on every page
        std::vector<int> madeWhenWritten;
    };
    const Case cases[] = {
        {"two passes: the count is known, every page goes as it is made",
         psTwoPass,
         true,
         vtPageSetDesc,
         {1, 2, 3}},
        {"one pass, an output that does not show the count", psOnePass, false, {}, {1, 2, 3}},
        {"one pass, the dump's \"of m\" waits for the last page", psOnePass, true, {}, {3, 3, 3}},
        {"one pass, a page that shows its count waits too", psOnePass, false, vtPageSetDesc, {3, 3, 3}},
        {"one pass, a page number is final as it is drawn", psOnePass, false, vtPageNoDesc, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        FakeEngineReport report;
        report.engine().pageCount = 3;
        // The engine's own end-page handler is copied before being replaced. The new lambda calls
        // that copy, not the member it overwrites, so the fake engine still finishes each page and
        // the handler does not call itself.
        const auto endPage = report.engine().OnReportEndPage;
        report.engine().OnReportEndPage = [&, endPage] {
            TppPage& page = report.engine().Page();
            page.PassSetting = c.passes;
            if (c.pageText) {
                auto* numbers = new TppDrawVar(&page);
                numbers->VarType = *c.pageText;
                page.AddDrawCommand(numbers);
            }
            if (endPage)
                endPage();
        };
        RecordingSink sink(report, c.showsPageCount);
        streamPages(report, TppPageRequest(), {&sink});
        EXPECT_EQ(sink.madeWhenWritten, c.madeWhenWritten) << c.name;
        EXPECT_EQ(sink.numbers, (std::vector<int>{1, 2, 3})) << c.name;
        EXPECT_TRUE(report.Publisher().Devices().isEmpty()) << c.name;
    }
}

// Puts pages away in memory and notes which commands each page kept.
class NotingSpool : public PageSpool {
public:
    // Records the indices of the commands that stay in memory, then forwards to an in-memory
    // spool.
    qint64 put(const TppPage& page, const std::vector<int>& kept) override {
        keptPerPage.push_back(kept);
        return memory->put(page, kept);
    }
    std::unique_ptr<TppPage> take(qint64 key) override {
        ++taken;
        return memory->take(key);
    }
    std::unique_ptr<PageSpool> memory = memoryPageSpool();
    std::vector<std::vector<int>> keptPerPage;
    int taken = 0;
};

class DumpingSink : public PageSink {
public:
    void write(TppPage& page) override { pages.push_back(pageDumpLines(page)); }
    std::vector<QStringList> pages;
};

// In one pass the count grows page by page, as the engine makes it: a
// waiting page keeps in memory only its "of m" text, the rest is put away,
// and it comes back whole, its text and numbers raised to the last count.
TEST(HeadlessPrint, AWaitingPageKeepsOnlyWhatCanStillChangeAndComesBackWhole) {
    // Index 0 is the fake engine's line, 1 is "before", 2 is the page variable and 3 is "after".
    // So the expected kept list {2} is the variable alone.
    FakeEngineReport report;
    report.engine().pageCount = 3;
    report.engine().OnReportEndPage = [&report] {
        TppPage& page = report.engine().Page();
        page.PassSetting = psOnePass;
        // In one pass, page n ends believing the count is n: page 1's text is "Page 1 of 1" when
        // made and must come out as "Page 1 of 3".
        page.AbsolutePageCount = page.PageCount = page.AbsolutePageNo;
        auto* before = new TppDrawText(&page);
        before->Text = QStringLiteral("before");
        page.AddDrawCommand(before);
        auto* numbers = new TppDrawVar(&page);
        numbers->VarType = vtPageSetDesc;
        numbers->UpdateText();
        page.AddDrawCommand(numbers);
        auto* after = new TppDrawText(&page);
        after->Text = QStringLiteral("after");
        page.AddDrawCommand(after);
    };
    NotingSpool spool;
    DumpingSink sink;
    streamPages(report, TppPageRequest(), {&sink}, &spool);
    EXPECT_EQ(spool.keptPerPage, std::vector<std::vector<int>>(3, {2})) << "only the page numbers stay";
    // All three pages wait for the count, so each is taken back exactly once.
    EXPECT_EQ(spool.taken, 3);
    ASSERT_EQ(sink.pages.size(), 3u);
    EXPECT_EQ(
        sink.pages[0],
        (QStringList{"page 1 of 3", "TppDrawLine 10000 10000 50000 1000", "TppDrawText 0 0 0 0 \"before\"",
                     "TppDrawVar 0 0 0 0 \"Page 1 of 3\"", "TppDrawText 0 0 0 0 \"after\""}));
}

} // namespace
