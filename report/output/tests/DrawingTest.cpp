/*
 * Renders draw commands on a page through an image device and reads pixels back, checking stroke
 * thickness, outlines staying inside their boxes, text placement by alignment, clipping of very
 * long lines, background fills, and skipping of commands that lie off the paper. The fixture
 * builds each command from a box given in screen pixels and adds it to one page. Each case resets
 * that page before rendering. A pixel counts as dark when its gray value is below 128. A last test
 * checks how tab stop strings become printer pixels.
 */
#include "FixedResolution.h"
#include "TabbedText.h"
#include "TppDrawLine.h"
#include "TppDrawShape.h"
#include "TppDrawText.h"
#include "TppImageDevice.h"
#include "TppPage.h"
#include "Units.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// Boxes are given in pixels of the 96-per-inch image the tests draw on.
int mm(int pixels) {
    // Goes from the test's pixel coordinates to the page's millimetre units through the
    // screen-pixel unit; the result is kept as an int.
    return UnitsToMM(float(pixels), utScreenPixels);
}

class DrawingTest : public testing::Test {
protected:
    // The command is already on the page when returned, so a case sets its properties afterwards
    // and before render().
    template <class C> C* add(int left, int top, int width, int height) {
        auto* command = new C();
        command->SetBox(mm(left), mm(top), mm(width), mm(height));
        page.AddDrawCommand(command);
        return command;
    }
    QImage render() { return device.RenderPage(page); }
    // Light colours are not dark: full yellow has a gray value near 215, so a yellow fill reads as
    // 0 in column().
    static bool dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }
    // Dark rows of column x between y0 and y1 (exclusive), as a string of 0s and 1s.
    static QString column(const QImage& image, int x, int y0, int y1) {
        // One character per row, from y0 up to but not including y1; for example, rows 40 to 52
        // give a 13-character string.
        QString bits;
        for (int y = y0; y < y1; ++y)
            bits += dark(image, x, y) ? u'1' : u'0';
        return bits;
    }
    // Leftmost and rightmost dark column inside a rectangle.
    static std::pair<int, int> inkExtent(const QImage& image, const QRect& area) {
        // If nothing in the area is dark, left stays INT_MAX and right stays INT_MIN; the test for
        // ink above the box relies on INT_MAX.
        int left = INT_MAX, right = INT_MIN;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (dark(image, x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return {left, right};
    }
    TppPage page;
    TppImageDevice device;
};

// Thickness is weight × 96 / 72 pixels: 3 points give 4 rows and 1.5 points give 2. Column 60 is
// sampled over rows 40 to 52, starting at the box top.
TEST_F(DrawingTest, LinesAreWeightTimesResolutionOver72PixelsThick) {
    struct Case {
        const char* name;
        float weight;
        TppLineStyleType style;
        const char* rows; // from the box top down
    };
    const Case cases[] = {
        {"weight 0 is still one pixel", 0, lsSingle, "1000000000000"},
        {"3 points at 96 per inch are 4 pixels", 3, lsSingle, "1111000000000"},
        {"double: a gap as thick as the line", 3, lsDouble, "1111000011110"},
        {"no number is one pixel", std::numeric_limits<float>::quiet_NaN(), lsSingle, "1000000000000"},
        {"far beyond the paper: strokes to the paper's edge", 1e30f, lsSingle, "1111111111111"},
    };
    for (const Case& c : cases) {
        page.ResetPage();
        auto* line = add<TppDrawLine>(40, 40, 100, 30);
        line->Weight = c.weight;
        line->LineStyle = c.style;
        const QImage image = render();
        EXPECT_EQ(column(image, 60, 40, 53), c.rows) << c.name;
        // Columns 39 and 140 lie just outside the box's left and right edges (40 + 100), so the
        // stroke must stay within the box's width.
        EXPECT_FALSE(dark(image, 39, 40)) << c.name << ": starts at the box";
        EXPECT_FALSE(dark(image, 140, 40)) << c.name << ": ends before the box's right edge";
    }
    page.ResetPage();
    auto* right = add<TppDrawLine>(40, 40, 100, 30);
    right->LinePosition = lpRight;
    right->Weight = 1.5f;
    const QImage image = render();
    // Four probes are joined into one string: row 40 at column 50 (the top edge stays bare), then
    // row 50 at columns 139, 140 and 138.
    EXPECT_EQ(column(image, 50, 40, 41) + (dark(image, 139, 50) ? "1" : "0") +
                  (dark(image, 140, 50) ? "1" : "0") + (dark(image, 138, 50) ? "1" : "0"),
              "0110")
        << "lpRight: 2 strokes inward from the right side";
}

TEST_F(DrawingTest, ShapesKeepTheirOutlineInsideTheBox) {
    auto* shape = add<TppDrawShape>(50, 50, 40, 30);
    shape->Pen.width = 2;
    // Colours are read as 0x00BBGGRR: here red and green are full and blue is zero, which gives
    // the qRgb(255, 255, 0) checked below.
    shape->Brush.color = 0x00FFFF; // yellow, light enough to tell from the frame
    const QImage image = render();
    // The box starts at row 50, so rows 48 to 53 read 001100: two frame rows (50 and 51), then
    // yellow fill that does not count as dark.
    EXPECT_EQ(column(image, 70, 48, 54), "001100") << "two-pixel frame from the box top";
    EXPECT_EQ(image.pixel(70, 54), qRgb(255, 255, 0)) << "filled inside";
    // The box ends at row 80, exclusive, so the bottom frame is rows 78 and 79. Likewise column 89
    // is inked and column 90 is not.
    EXPECT_EQ(column(image, 70, 76, 82), "001100") << "and up to the box bottom, exclusive";
    EXPECT_FALSE(dark(image, 90, 60)) << "nothing right of the box";
    EXPECT_TRUE(dark(image, 89, 60));
}

TEST_F(DrawingTest, TextIsPlacedByItsAlignment) {
    struct Case {
        const char* name;
        TppTextAlignment alignment;
        QString text;
        int inkLeftMin, inkLeftMax, inkRightMin, inkRightMax;
    };
    // The box spans columns 100 to 299. Each case gives bounds for the leftmost and rightmost
    // inked column. Full justification must reach both edges, whether it stretches a space or the
    // gaps between letters.
    const Case cases[] = {
        {"left: from the box left", taLeftJustified, "Hello", 100, 103, 120, 200},
        {"right: ends at the box right", taRightJustified, "Hello", 200, 296, 294, 299},
        {"full: spread to both edges", taFullJustified, "aa bb", 100, 103, 294, 299},
        {"full, one word: spread between letters", taFullJustified, "abc", 100, 103, 294, 299},
    };
    for (const Case& c : cases) {
        page.ResetPage();
        auto* text = add<TppDrawText>(100, 100, 200, 30);
        text->Text = c.text;
        text->SetTextAlignment(c.alignment);
        text->Transparent = true;
        const QImage image = render();
        // The search area reaches 10 pixels past every side of the box. A second area, rows 80 to
        // 99, must hold no ink at all.
        const auto [left, right] = inkExtent(image, QRect(90, 95, 220, 40));
        EXPECT_GE(left, c.inkLeftMin) << c.name;
        EXPECT_LE(left, c.inkLeftMax) << c.name;
        EXPECT_GE(right, c.inkRightMin) << c.name;
        EXPECT_LE(right, c.inkRightMax) << c.name;
        EXPECT_EQ(inkExtent(image, QRect(90, 80, 220, 20)).first, INT_MAX)
            << c.name << ": nothing above the box";
    }
}

// A data field may hold a megabyte on one line; only the part that can reach
// the box is shaped, and the page looks as if all of it had been drawn.
TEST_F(DrawingTest, ALineFarLongerThanItsBoxShowsWhatAShorterOneReachingPastItShows) {
    // 100,000 digits on one line, far more than a 200-pixel box can show.
    QString whole;
    for (int i = 0; i < 100000; ++i)
        whole += QChar(u'0' + i % 10);
    const auto drawn = [this](TppTextAlignment alignment, const QString& line) {
        page.ResetPage();
        auto* text = add<TppDrawText>(100, 100, 200, 30);
        text->Text = line;
        text->SetTextAlignment(alignment);
        return render();
    };
    // Shorter, but still far wider than the box, and drawn whole.
    EXPECT_EQ(drawn(taLeftJustified, whole), drawn(taLeftJustified, whole.left(20000))) << "left";
    EXPECT_EQ(drawn(taRightJustified, whole), drawn(taRightJustified, whole.right(20000))) << "right";
    const auto [left, right] = inkExtent(drawn(taCentered, whole), QRect(90, 95, 220, 40));
    EXPECT_LE(left, 103) << "centred: across the whole box";
    EXPECT_GE(right, 296) << "centred: across the whole box";
}

TEST_F(DrawingTest, TextFillsItsBackgroundAndCommandsOffThePaperAreSkipped) {
    // An empty text with a colour sits at columns 100 to 159. It must leave white paper, while the
    // "x" text fills its whole box with green.
    auto* empty = add<TppDrawText>(100, 20, 60, 20);
    empty->Color = 0x00FF00;
    auto* text = add<TppDrawText>(20, 20, 60, 20);
    text->Text = "x";
    text->Color = 0x00FF00;
    auto* outside = add<TppDrawShape>(0, 0, 40, 40);
    // The left edge is 1 mm past the paper's width. A DeviceLeft still at 0 after rendering shows
    // the device never placed it.
    outside->SetLeft(page.PageDef().mmWidth + 1);
    const QImage image = render();
    EXPECT_EQ(image.pixel(75, 35), qRgb(0, 255, 0)) << "a text fills its box";
    EXPECT_EQ(image.pixel(105, 25), qRgb(255, 255, 255)) << "an empty text draws nothing";
    EXPECT_EQ(outside->DeviceLeft, 0) << "never drawn";
}

TEST(TabStops, AreRoundedToPixelsAndSkipWhatIsNoNumber) {
    // At 600 pixels an inch: 1000 is 23.6 pixels, 3000 is 70.9, 500 is 11.8.
    const FixedResolution printer(600);
    // The values are trimmed and rounded to the nearest pixel: 23.6 gives 24, 70.9 gives 71 and
    // 11.8 gives 12. "x" is dropped instead of becoming 0.
    EXPECT_EQ(tabStopsInPixels({"1000", " 3000 ", "x", "500"}, utPrinterPixels, &printer),
              QList<int>({24, 71, 12}));
}

} // namespace
