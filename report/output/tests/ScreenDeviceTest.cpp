/*
 * Tests the screen side of report output: how computeScreenPageGeometry places a Letter page for
 * each zoom, how ScreenText fits memos and maps fonts, and how TppScreenDevice draws pages into a
 * grey-framed bitmap. The device is driven through a FakeViewer that records the calls it gets
 * back. Device boxes are checked in the viewer's pixels, while pixels are sampled from the bitmap,
 * which is scaled by its device pixel ratio on high-resolution screens. Further tests cover a
 * page's text dump, PNG page pictures and their hidden working folders, and the clamping of the
 * preview's zoom percentage.
 */
#include "FakeTextMeasurer.h"
#include "PageDump.h"
#include "PagePicture.h"
#include "PagewrightErrors.h"
#include "ScreenPageGeometry.h"
#include "ScreenText.h"
#include "ScreenViewer.h"
#include "TppDrawLine.h"
#include "TppDrawText.h"
#include "TppDrawVar.h"
#include "TppPreviewFormSettings.h"
#include "TppScreenDevice.h"
#include "Units.h"
#include "VariableText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

namespace {

// 816 / 96 = 8.5 inches and 1056 / 96 = 11 inches; every geometry case and every ShowPage below
// starts from this page.
const QSize kLetter(816, 1056); // 215900 x 279401 at 96 pixels per inch

TEST(ScreenPageGeometryTest, EachZoomPlacesThePage) {
    struct Case {
        const char* name;
        TppZoomSettingType zoom;
        int percentage;
        std::optional<QSize> area;
        QSize bitmap;
        QSize page;
        int zoomPercent;
    };
    // At 100 % the bitmap is the page plus 24 on each side (816 + 48 = 864). Whole page takes 300
    // - 24 = 276 high and 276 * 816 / 1056 = 213 wide, with 276 / 1056 giving 26 %. Page width
    // takes 400 - 14 - 24 = 362 wide and 362 * 1056 / 816 = 468 high, at 44 %.
    const Case cases[] = {
        {"100 %: a quarter inch (24 pixels) all round",
         zs100Percent,
         100,
         QSize(400, 300),
         {864, 1104},
         kLetter,
         100},
        {"no viewer draws at 100 %", zsWholePage, 100, std::nullopt, {864, 1104}, kLetter, 100},
        {"whole page: the area less a quarter inch high",
         zsWholePage,
         100,
         QSize(400, 300),
         {400, 300},
         {213, 276},
         26},
        {"whole page, wide area: height first",
         zsWholePage,
         100,
         QSize(1000, 300),
         {1000, 300},
         {213, 276},
         26},
        {"whole page, narrow area: shrinks by quarter inches until it fits across",
         zsWholePage,
         100,
         QSize(150, 600),
         {150, 600},
         {148, 192},
         18},
        {"page width: room for the scroll bar (14) and 12 pixels each side",
         zsPageWidth,
         100,
         QSize(400, 300),
         {386, 492},
         {362, 468},
         44},
        {"percentage: at least the area", zsPercentage, 50, QSize(1000, 900), {1000, 900}, {408, 528}, 50},
        {"percentage: larger than the area",
         zsPercentage,
         200,
         QSize(400, 300),
         {1680, 2160},
         {1632, 2112},
         200},
    };
    // In the narrow case the height steps down from 576 in 24s until the width fits: 192 high
    // gives 148 wide, which is 18 %. Percentage cases keep the page at scale (408 x 528 at 50 %),
    // and the bitmap is the larger of the area and the page plus 48.
    for (const Case& c : cases) {
        const ScreenPageGeometry g = computeScreenPageGeometry(c.zoom, c.percentage, kLetter, c.area, 96);
        EXPECT_EQ(g.bitmap, c.bitmap) << c.name;
        EXPECT_EQ(QSize(g.pageWidthPx, g.pageHeightPx), c.page) << c.name;
        EXPECT_EQ(g.zoomPercent, c.zoomPercent) << c.name;
    }
}

// Zero, tiny and negative areas, with a zero percentage, must still give a page of at least 1 x 1
// and a non-empty bitmap for each zoom tried.
TEST(ScreenPageGeometryTest, NoAreaIsSoSmallThatThePageVanishes) {
    for (const QSize area : {QSize(0, 0), QSize(1, 1), QSize(20, 10), QSize(-5, -5)})
        for (TppZoomSettingType zoom : {zsWholePage, zsPageWidth, zsPercentage}) {
            const ScreenPageGeometry g = computeScreenPageGeometry(zoom, 0, kLetter, area, 96);
            EXPECT_GE(g.pageWidthPx, 1) << area.width() << "x" << area.height() << " zoom " << zoom;
            EXPECT_GE(g.pageHeightPx, 1) << area.width() << "x" << area.height() << " zoom " << zoom;
            EXPECT_FALSE(g.bitmap.isEmpty()) << area.width() << "x" << area.height() << " zoom " << zoom;
        }
}

TEST(ScreenTextTest, MemosAreFittedIntoTheirBox) {
    // Every character as wide as the size and lines a fifth higher, two pixels apart.
    const FakeTextMeasurer measurer = FakeTextMeasurer::scaled(1.0, 1.2, 2);
    TppFont font;
    font.size = 10; // lines 12 high
    struct Case {
        const char* name;
        QStringList lines;
        int leading;
        QSize box;
        int size, fitLeading, lineHeight, linesShown;
    };
    // At size 10 each line is 12 high, so two lines fill 24 exactly. A 26 box is within a tenth of
    // 24 (26.4), and the lines are spread to 13. Eleven characters at size 10 are 110 wide, more
    // than 100; at size 9 they are 99. Three lines with leading 4 overflow 36, so the leading
    // drops to 0 and the size stays. A 2-high box goes down to size 1 and shows 2 + 1 = 3 lines. A
    // single line keeps its size and leading, 12 + 3 = 15.
    const Case cases[] = {
        {"fits as laid out", {"abc", "def"}, 0, {100, 24}, 10, 0, 12, 2},
        {"within a tenth: spaced to fill the box", {"abc", "def"}, 0, {100, 26}, 10, 0, 13, 2},
        {"too wide: a step smaller per line", {"abcdefghijk", "abcdefghijk"}, 0, {100, 100}, 9, 0, 11, 2},
        {"leading goes before the type shrinks", {"abc", "def", "ghi"}, 4, {100, 36}, 10, 0, 12, 3},
        {"too tall even at the smallest: cut after one line more than fits",
         {"a", "b", "c", "d"},
         0,
         {100, 2},
         1,
         0,
         1,
         3},
        {"a single line is left alone", {"abcdefghijklmnop"}, 3, {10, 1}, 10, 3, 15, 1},
    };
    for (const Case& c : cases) {
        const ScreenText::MemoFit fit =
            ScreenText::fitMemo(measurer, font, c.leading, c.lines, {}, c.box.width(), c.box.height());
        EXPECT_EQ(fit.font.size, c.size) << c.name;
        EXPECT_EQ(fit.leading, c.fitLeading) << c.name;
        EXPECT_EQ(fit.lineHeight, c.lineHeight) << c.name;
        EXPECT_EQ(fit.linesShown, c.linesShown) << c.name;
    }
}

TEST(ScreenTextTest, BitmapAndPrinterFontsHaveScreenStandIns) {
    EXPECT_EQ(ScreenText::fontName("Courier"), "Courier New");
    EXPECT_EQ(ScreenText::fontName("MS Sans Serif"), "Arial");
    EXPECT_EQ(ScreenText::fontName("MS Serif"), "Courier New");
    EXPECT_EQ(ScreenText::fontName("Times New Roman"), "Times New Roman");
    TppFont font;
    font.size = 10; // 13 pixels at 96 per inch
    EXPECT_EQ(ScreenText::zoomedFont(font, 96, 0.5L).size, 6) << "6.5 rounds to even";
    EXPECT_EQ(ScreenText::zoomedFont(font, 96, 0.01L).size, 1) << "never below one pixel";
}

// Converts a length in screen pixels with UnitsToMM, so that boxes below can be given in the
// pixels the device draws at 100 %.
int mm(int pixels) {
    return UnitsToMM(float(pixels), utScreenPixels);
}

TEST(ScreenDeviceTest, WithoutAViewerAPageIsDrawnAt100PercentInItsGreyFrame) {
    TppPage page;
    page.AbsolutePageNo = 1;
    auto* line = new TppDrawLine();
    line->SetBox(mm(100), mm(200), mm(300), mm(10));
    page.AddDrawCommand(line);
    TppScreenDevice device;
    device.ShowPage(page);
    const QImage& bitmap = device.PageBitmap();
    EXPECT_EQ(bitmap.size(), QSize(864, 1104));
    EXPECT_EQ(device.PageRect(), QRect(24, 24, 816, 1056));
    EXPECT_EQ(qGray(bitmap.pixel(10, 10)), 128) << "grey around the page";
    EXPECT_EQ(bitmap.pixel(500, 500), qRgb(255, 255, 255)) << "a white page";
    EXPECT_EQ(qGray(bitmap.pixel(24 + 150, 24 + 200)), 0) << "the line at its place, offset by the frame";
    // The device box is the SetBox box shifted by the 24-pixel frame: left 100 + 24 = 124, right
    // 124 + 300 = 424, bottom 224 + 10 = 234. This shows that SetBox takes left, top, width and
    // height.
    const TppDrawCommand& drawn = *device.CurrentPage().DrawCommand(0);
    EXPECT_EQ(QRect(QPoint(drawn.DeviceLeft, drawn.DeviceTop), QPoint(drawn.DeviceRight, drawn.DeviceBottom)),
              QRect(QPoint(124, 224), QPoint(424, 234)));
}

// A viewer that only answers what the device asks of it.
class FakeViewer final : public ScreenViewer {
public:
    TppProducer* Report() const override { return nullptr; }
    // ZoomSetting is fixed at zsPercentage, so each test using this viewer zooms by the percentage
    // field.
    TppZoomSettingType ZoomSetting() const override { return zsPercentage; }
    int ZoomPercentage() const override { return percentage; }
    QColor PageColor() const override { return Qt::white; }
    QSize VisibleArea() const override { return {100, 100}; }
    // The device reads ratio as the screen's device pixels per viewer pixel; it stays 1 unless a
    // test raises it.
    qreal DevicePixelRatio() const override { return ratio; }
    bool HasWindow() const override { return true; }
    void StatusChanged() override { statuses << "status"; }
    void PageShown() override { ++pagesShown; }
    void BitmapReset() override {}
    void CopyToScreen(const QRect& box) override { copied << box; }
    void ProcessPendingMessages() override { ++pumps; }
    void ReportGone() override {}
    int percentage = 100;
    qreal ratio = 1;
    QStringList statuses;
    QList<QRect> copied;
    int pagesShown = 0;
    int pumps = 0;
};

TEST(ScreenDeviceTest, BoxesAndLineWeightsScaleWithTheZoom) {
    struct Case {
        const char* name;
        int percentage;
        TppLinePositionType position;
        QRect box;      // device box, page-relative
        QString across; // dark pixels across the line, from the box edge inwards
    };
    // A 3-point line is 4 pixels at 100 %; a bottom line's last row is the
    // box's last pixel.
    const Case cases[] = {
        {"top at 100 %", 100, lpTop, QRect(QPoint(100, 200), QPoint(400, 240)), "1111000"},
        {"top at 200 %", 200, lpTop, QRect(QPoint(200, 400), QPoint(800, 480)), "1111111100"},
        {"top at 50 %", 50, lpTop, QRect(QPoint(50, 100), QPoint(200, 120)), "1100"},
        {"bottom at 100 %", 100, lpBottom, QRect(QPoint(100, 200), QPoint(400, 240)), "1111000"},
    };
    // The dark run doubles to 8 rows at 200 % and halves to 2 at 50 %, and the boxes scale alike,
    // so (100, 200)-(400, 240) becomes (200, 400)-(800, 480) at 200 %.
    for (const Case& c : cases) {
        TppPage page;
        page.AbsolutePageNo = 1;
        auto* line = new TppDrawLine();
        line->SetBox(mm(100), mm(200), mm(300), mm(40));
        line->Weight = 3;
        line->LinePosition = c.position;
        page.AddDrawCommand(line);
        FakeViewer viewer;
        viewer.percentage = c.percentage;
        TppScreenDevice device;
        device.SetViewer(&viewer);
        device.ShowPage(page);
        const QPoint origin = device.PageRect().topLeft();
        const TppDrawCommand& drawn = *device.CurrentPage().DrawCommand(0);
        EXPECT_EQ(
            QRect(QPoint(drawn.DeviceLeft, drawn.DeviceTop), QPoint(drawn.DeviceRight, drawn.DeviceBottom)),
            c.box.translated(origin))
            << c.name;
        const int x = (drawn.DeviceLeft + drawn.DeviceRight) / 2;
        QString across;
        for (int k = 0; k < c.across.size(); ++k) {
            // A bottom line is read upward from DeviceBottom - 1, so the same string describes
            // both positions.
            const int y = c.position == lpTop ? drawn.DeviceTop + k : drawn.DeviceBottom - 1 - k;
            across += qGray(device.PageBitmap().pixel(x, y)) < 128 ? u'1' : u'0';
        }
        EXPECT_EQ(across, c.across) << c.name;
    }
}

// Whether a box of the bitmap holds detail finer than `ratio` device pixels,
// as a picture drawn at logical pixels and scaled up never does.
bool finerThan(const QImage& bitmap, const QRect& box, int ratio) {
    // Walks the box in ratio x ratio cells and answers true at the first cell whose pixels are not
    // all the colour of its top-left pixel. Cells reaching the box's last row or column are
    // skipped. At ratio 1 the inner loop is empty, so the answer is false.
    for (int y = box.top(); y + ratio <= box.bottom(); y += ratio)
        for (int x = box.left(); x + ratio <= box.right(); x += ratio)
            for (int k = 1; k < ratio * ratio; ++k)
                if (bitmap.pixel(x + k % ratio, y + k / ratio) != bitmap.pixel(x, y))
                    return true;
    return false;
}

// A screen with several device pixels to each of the viewer's gets a bitmap
// of its own pixels, drawn finely, while sizes, the page and the device boxes
// stay in the viewer's pixels.
TEST(ScreenDeviceTest, AHighResolutionScreenGetsABitmapOfItsOwnPixels) {
    struct Case {
        const char* name;
        qreal ratio;
        int percentage;
        int drawnAt;
    };
    // A ratio of 0 falls back to drawing at 1, so the bitmap then equals the reference in size.
    const Case cases[] = {
        {"ratio 2", 2, 100, 2},
        {"ratio 3 at 50 %", 3, 50, 3},
        {"a ratio that is none", 0, 100, 1},
    };
    TppPage page;
    page.AbsolutePageNo = 1;
    auto* line = new TppDrawLine();
    line->SetBox(mm(100), mm(200), mm(300), mm(40));
    line->Weight = 3;
    page.AddDrawCommand(line);
    auto* text = new TppDrawText();
    text->SetBox(mm(100), mm(300), mm(300), mm(40));
    text->Text = QStringLiteral("Payment 599.55");
    page.AddDrawCommand(text);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeViewer plain, sharp;
        plain.percentage = sharp.percentage = c.percentage;
        sharp.ratio = c.ratio;
        TppScreenDevice reference, device;
        reference.SetViewer(&plain);
        device.SetViewer(&sharp);
        reference.ShowPage(page);
        device.ShowPage(page);
        const QImage& bitmap = device.PageBitmap();
        EXPECT_EQ(bitmap.devicePixelRatio(), c.drawnAt);
        // BitmapSize stays in viewer pixels, equal to the reference bitmap, while the image holds
        // drawnAt times as many pixels each way.
        EXPECT_EQ(device.BitmapSize(), reference.PageBitmap().size());
        EXPECT_EQ(bitmap.size(), device.BitmapSize() * c.drawnAt);
        EXPECT_EQ(device.PageRect(), reference.PageRect());
        const TppDrawCommand& drawn = *device.CurrentPage().DrawCommand(0);
        const TppDrawCommand& drawnPlain = *reference.CurrentPage().DrawCommand(0);
        EXPECT_EQ(
            QRect(QPoint(drawn.DeviceLeft, drawn.DeviceTop), QPoint(drawn.DeviceRight, drawn.DeviceBottom)),
            QRect(QPoint(drawnPlain.DeviceLeft, drawnPlain.DeviceTop),
                  QPoint(drawnPlain.DeviceRight, drawnPlain.DeviceBottom)));
        // The line as heavy as at ratio 1, solid across every device pixel.
        const int x = (drawn.DeviceLeft + drawn.DeviceRight) / 2 * c.drawnAt;
        QString across, expected;
        // For each of 10 viewer rows, the reference pixel decides whether every one of the drawnAt
        // device rows under it must be dark. A line drawn thinner or shifted at the higher ratio
        // fails.
        for (int k = 0; k < 10; ++k) {
            const bool dark =
                qGray(reference.PageBitmap().pixel(x / c.drawnAt, drawnPlain.DeviceTop + k)) < 128;
            for (int sub = 0; sub < c.drawnAt; ++sub) {
                expected += dark ? u'1' : u'0';
                across += qGray(bitmap.pixel(x, (drawn.DeviceTop + k) * c.drawnAt + sub)) < 128 ? u'1' : u'0';
            }
        }
        EXPECT_EQ(across, expected);
        const TppDrawCommand& words = *device.CurrentPage().DrawCommand(1);
        const QRect textBox(QPoint(words.DeviceLeft, words.DeviceTop) * c.drawnAt,
                            QPoint(words.DeviceRight, words.DeviceBottom) * c.drawnAt);
        // Text drawn at device pixels has edges inside a ratio x ratio cell, which a picture
        // scaled up from ratio 1 never has. At ratio 1 finerThan finds none, hence the expectation
        // drawnAt > 1.
        EXPECT_EQ(finerThan(bitmap, textBox, c.drawnAt), c.drawnAt > 1)
            << "the text drawn at the screen's pixels";
    }
}

TEST(ScreenDeviceTest, ARatioThatWouldMakeAHugeBitmapIsLowered) {
    TppPage page;
    page.AbsolutePageNo = 1;
    FakeViewer viewer;
    viewer.percentage = 250;
    viewer.ratio = 8;
    TppScreenDevice device;
    device.SetViewer(&viewer);
    device.ShowPage(page);
    const QImage& bitmap = device.PageBitmap();
    ASSERT_FALSE(bitmap.isNull());
    // At ratio 8 the 2040 x 2640 page alone is 16320 x 21120, over 344 million device pixels. The
    // device must therefore choose a ratio above 2 and below 8 that keeps the image within 33 Mi
    // pixels.
    EXPECT_GT(bitmap.devicePixelRatio(), 2);
    EXPECT_LT(bitmap.devicePixelRatio(), 8);
    EXPECT_LE(qint64(bitmap.width()) * bitmap.height(), 33 * 1024 * 1024) << "about 130 MB, not 1.4 GB";
    EXPECT_EQ(device.PageRect().size(), QSize(2040, 2640)) << "Letter at 250 %, in the viewer's pixels";
}

TEST(ScreenDeviceTest, StatusTextsAndCountsLearnedWhileGenerating) {
    FakeViewer viewer;
    TppScreenDevice device;
    device.SetViewer(&viewer);
    const auto page = [](int number, bool calculation, int count) {
        auto made = std::make_unique<TppPage>();
        made->AbsolutePageNo = made->PageNo = number;
        made->AbsolutePageCount = made->PageCount = count;
        made->Calculation = calculation;
        made->FirstPage = number == 1;
        made->Final = true;
        made->DocumentName = QStringLiteral("Loans");
        return made;
    };
    device.BeginJob();
    EXPECT_EQ(device.StatusText(), "Accessing data...");
    const std::unique_ptr<TppPage> first = page(1, false, 1);
    auto* pageSet = new TppDrawVar();
    pageSet->VarType = vtPageSetDesc;
    pageSet->SetBox(mm(10), mm(10), mm(100), mm(20));
    first->AddDrawCommand(pageSet);
    // The first accepted page becomes the one on show, and the viewer is told of exactly one page
    // shown.
    device.AcceptPage(*first);
    EXPECT_EQ(device.CurrentPage().AbsolutePageNo, 1);
    EXPECT_EQ(device.StatusText(), "Page 1") << "set without telling the viewer";
    EXPECT_EQ(viewer.pagesShown, 1);

    const int statusesBefore = int(viewer.statuses.size());
    // A calculation pass for page 2 changes the status and gives the shown page the new count. The
    // page-set variable on the shown page is redrawn with its new text, its box is copied to the
    // screen once, and the viewer gets one more status change.
    device.AcceptPage(*page(2, true, 2));
    EXPECT_EQ(device.StatusText(), "Calculating page 2 for report Loans");
    EXPECT_EQ(device.CurrentPage().AbsolutePageCount, 2) << "the page on show learns the count";
    EXPECT_EQ(device.CurrentPage().PageCount, 2);
    const auto* shownPageSet = static_cast<const TppDrawVar*>(device.CurrentPage().DrawCommand(0));
    EXPECT_EQ(shownPageSet->Text, VariableText(vtPageSetDesc, 1, 2))
        << "\"Page n of m\" catches up on screen";
    ASSERT_EQ(viewer.copied.size(), 1);
    EXPECT_EQ(viewer.copied.first().topLeft(), QPoint(shownPageSet->DeviceLeft, shownPageSet->DeviceTop));
    EXPECT_EQ(viewer.statuses.size(), statusesBefore + 1);

    // With only page 3 requested, the device keeps showing page 1 while page 3 is being
    // calculated; AbortJob then puts the status back to the shown page.
    device.DeviceRequest().PageSetting = psSinglePage;
    device.DeviceRequest().PageRequested = 3;
    device.AcceptPage(*page(3, true, 3));
    EXPECT_EQ(device.StatusText(), "Calculating page 3 for report Loans")
        << "a wanted page still calculating";
    EXPECT_EQ(device.CurrentPage().AbsolutePageNo, 1);
    device.AbortJob();
    EXPECT_EQ(device.StatusText(), "Page 1");
    EXPECT_GT(viewer.pumps, 0) << "status changes let pending messages through";
}

TEST(PageDumpTest, OneLinePerCommandWithTextsAsJson) {
    TppPage page;
    page.AbsolutePageNo = 2;
    page.AbsolutePageCount = 13;
    auto* text = new TppDrawText();
    text->SetBox(6350, 12700, 50800, 4233);
    text->Text = QStringLiteral("Loan \"A\"\tn\u00B0 1\\2");
    page.AddDrawCommand(text);
    auto* memo = new TppDrawText();
    memo->SetBox(0, 0, 1, 2);
    memo->WordWrap = true;
    memo->WrappedText = {QStringLiteral("first$\u00B6"), QStringLiteral("second")};
    page.AddDrawCommand(memo);
    auto* line = new TppDrawLine();
    line->SetBox(-10, 5, 7, 0);
    page.AddDrawCommand(line);
    // Quotes, tabs and backslashes are escaped JSON-style, and the degree sign stays as it is. A
    // word-wrapped memo dumps its wrapped lines joined by \n, without the trailing $¶ of the
    // first. Negative box values print unchanged.
    EXPECT_EQ(pageDumpLines(page),
              QStringList({
                  "page 2 of 13",
                  "TppDrawText 6350 12700 50800 4233 \"Loan \\\"A\\\"\\tn\u00B0 1\\\\2\"",
                  "TppDrawText 0 0 1 2 \"first\\nsecond\"",
                  "TppDrawLine -10 5 7 0",
              }));
}

TEST(PagePictureTest, WritesNumberedPngsOfThePaperAloneAtTheResolutionAsked) {
    QTemporaryDir folder;
    TppPage page;
    page.AbsolutePageNo = 7;
    // The file name carries AbsolutePageNo padded to four digits. The default resolution is 96 per
    // inch; at 300, Letter becomes 8.5 * 300 = 2550 by 11 * 300 = 3300.
    const QString path = writePagePicture(page, folder.path());
    EXPECT_TRUE(path.endsWith("/page-0007.png")) << path.toStdString();
    const QImage letter(path);
    EXPECT_EQ(letter.size(), QSize(816, 1056)) << "Letter at 96 pixels an inch, without the preview's grey";
    EXPECT_EQ(QColor(letter.pixel(408, 528)), QColor(Qt::white));
    EXPECT_EQ(QImage(writePagePicture(page, folder.path(), 300)).size(), QSize(2550, 3300));
    EXPECT_THROW(writePagePicture(page, folder.filePath("missing/folder")), EPrintError);
}

// A run killed while it drew its pictures leaves its hidden folder behind;
// the next run removes it, and only it.
TEST(PagePictureTest, TheHiddenFolderOfARunThatIsGoneGoesWithTheNextRun) {
    // Runs a command that ends at once, so its process id belongs to a process that has ended.
    QProcess ended;
    ended.start(QStringLiteral("true"));
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 gonePid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    const QString host = QSysInfo::machineHostName();
    const QString gone = QStringLiteral(".pages-%1.%2-aB3dE6").arg(host).arg(gonePid);
    // Only a folder naming this host and the ended process id is to be removed. The same id under
    // a longer host name, the running test's own id, and a name with neither are kept.
    const QStringList kept = {
        QStringLiteral(".pages-%1.%2-fG7hI9").arg(host).arg(QCoreApplication::applicationPid()), // runs
        QStringLiteral(".pages-%1-elsewhere.%2-jK1lM2").arg(host).arg(gonePid), // another machine's
        QStringLiteral(".pages-nO4pQ5"),                                        // not named by its run
    };
    QTemporaryDir folder;
    for (const QString& name : kept + QStringList{gone}) {
        ASSERT_TRUE(QDir(folder.path()).mkdir(name));
        QFile picture(QDir(folder.filePath(name)).filePath("page-0001.png"));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    }
    PictureFolder pictures(folder.path(), 10);
    TppPage page;
    page.AbsolutePageNo = 1;
    pictures.write(page);
    // After commit the picture lies in the folder itself, and only the three kept hidden folders
    // remain; the entry list shows folders only.
    pictures.commit();
    QStringList left = QDir(folder.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    QStringList expected = kept;
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(QFile::exists(folder.filePath("page-0001.png")));
}

TEST(PagePictureTest, AWorkerThreadDrawsTheSamePicture) {
    TppPage page;
    page.AbsolutePageNo = 1;
    auto* text = new TppDrawText();
    text->SetBox(mm(50), mm(50), mm(300), mm(20));
    text->Text = QStringLiteral("Payment 599.55");
    page.AddDrawCommand(text);
    const QImage here = pagePictureAt100Percent(page);
    QImage there;
    std::thread worker([&] { there = pagePictureAt100Percent(page); });
    worker.join();
    EXPECT_EQ(there, here);
}

TEST(PreviewFormSettingsTest, APercentageIsKeptInRangeAndChosen) {
    TppPreviewFormSettings settings;
    int changes = 0;
    settings.OnChange = [&] { ++changes; };
    // Out-of-range values are clamped into 25..250, and setting a percentage switches the zoom to
    // zsPercentage.
    const std::pair<int, int> cases[] = {{10, 25}, {300, 250}, {75, 75}};
    for (const auto& [given, kept] : cases) {
        settings.SetZoomSetting(zsWholePage);
        settings.SetZoomPercentage(given);
        EXPECT_EQ(settings.ZoomPercentage(), kept) << given;
        EXPECT_EQ(settings.ZoomSetting(), zsPercentage) << given;
    }
    // Three rounds give six changes: each round's switch to whole page and its percentage are
    // reported.
    EXPECT_EQ(changes, 6) << "each change reaches the report";
}

} // namespace
