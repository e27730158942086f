#include "TppDrawImage.h"
#include "TppDrawLine.h"
#include "TppDrawShape.h"
#include "TppDrawText.h"
#include "TppImageDevice.h"
#include "TppOutlineDrawCommand.h"
#include "TppOutlineNode.h"
#include "TppPage.h"
#include "TppPdfFileDevice.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>
#include <array>
#include <gtest/gtest.h>
#include <optional>

// The PDF device read back by poppler's tools, an independent reader.

namespace {

QString toolOutput(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// qpdf's structural check: objects, cross-references, streams and the page
// tree all as the format says. Empty when the file passes.
QString structuralFaults(const QString& file) {
    QProcess check;
    check.start("qpdf", {"--check", file});
    check.waitForFinished(60000);
    const QString said = QString::fromUtf8(check.readAllStandardOutput() + check.readAllStandardError());
    if (check.exitCode() == 0 && !said.contains("WARNING"))
        return {};
    return said.isEmpty() ? QStringLiteral("qpdf did not run") : said;
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the pages as one job.
void writePdf(const QString& file, const std::vector<std::unique_ptr<TppPage>>& pages,
              std::optional<QDateTime> created = QDateTime()) {
    TppPdfFileDevice device;
    device.SetFileName(file);
    device.CreationDate = created;
    device.BeginJob();
    for (const auto& page : pages)
        device.AcceptPage(*page);
    device.FinishJob();
}

// Width and height as drawn: the paper turned by the orientation.
struct Paper {
    const char* name;
    int width;
    int height;
    TPrinterOrientation orientation;
    double pointsWide;
    double pointsHigh;
};

std::unique_ptr<TppPage> pageOn(const Paper& paper, int number, const QString& fontName) {
    auto page = std::make_unique<TppPage>();
    page->AbsolutePageNo = page->PageNo = number;
    page->Final = true;
    page->DocumentName = QStringLiteral("Quarterly figures");
    TppPrinterSetup& setup = page->PrinterSetup();
    setup.SetOrientation(paper.orientation);
    setup.SetmmPaperWidth(paper.width);
    setup.SetmmPaperHeight(paper.height);
    auto* text = new TppDrawText(page.get());
    text->Text = QStringLiteral("%1 on page %2").arg(QLatin1String(paper.name)).arg(number);
    text->Font.name = fontName;
    text->Font.size = 12;
    text->Transparent = true;
    text->SetBox(20000, 20000, 150000, 8000);
    page->AddDrawCommand(text);
    auto* line = new TppDrawLine(page.get());
    line->SetBox(20000, 40000, 100000, 1000);
    page->AddDrawCommand(line);
    return page;
}

TEST(PdfFileDevice, EachPageOnItsOwnPaperWithTitleTextAndEmbeddedSubsets) {
    const Paper papers[] = {
        {"Letter", 215900, 279401, poPortrait, 612, 792},
        {"A4 across", 297000, 210000, poLandscape, 841.89, 595.28},
        {"a slip", 100000, 40000, poPortrait, 283.46, 113.39},
    };
    const char* fonts[] = {"Arial", "Times New Roman", "Courier New"};
    QTemporaryDir folder;
    const QString file = folder.filePath("pages.pdf");
    TppPdfFileDevice device;
    device.SetFileName(file);
    device.BeginJob();
    for (int k = 0; k < 3; ++k) {
        auto page = pageOn(papers[k], k + 1, QLatin1String(fonts[k]));
        device.AcceptPage(*page);
        EXPECT_FALSE(QFile::exists(file)) << "the file appears only once complete";
    }
    device.FinishJob();

    const QString info = toolOutput("pdfinfo", {"-f", "1", "-l", "3", file});
    EXPECT_TRUE(info.contains(
        QRegularExpression("^Title:\\s+Quarterly figures$", QRegularExpression::MultilineOption)))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("^Pages:\\s+3$", QRegularExpression::MultilineOption)));
    static const QRegularExpression size("^Page\\s+(\\d+) size:\\s+([\\d.]+) x ([\\d.]+) pts",
                                         QRegularExpression::MultilineOption);
    int seen = 0;
    for (auto it = size.globalMatch(info); it.hasNext(); ++seen) {
        const auto match = it.next();
        const Paper& paper = papers[match.captured(1).toInt() - 1];
        EXPECT_NEAR(match.captured(2).toDouble(), paper.pointsWide, 0.6) << paper.name;
        EXPECT_NEAR(match.captured(3).toDouble(), paper.pointsHigh, 0.6) << paper.name;
    }
    EXPECT_EQ(seen, 3);
    for (int k = 0; k < 3; ++k) {
        const QString text =
            toolOutput("pdftotext", {"-f", QString::number(k + 1), "-l", QString::number(k + 1), file, "-"});
        EXPECT_EQ(text.simplified(), QStringLiteral("%1 on page %2").arg(papers[k].name).arg(k + 1));
    }
    // name type encoding emb sub uni: every font embedded as a subset (its
    // name tagged with six capitals) with its Unicode map, the
    // metric-compatible faces standing in for the ones the pages name; the
    // whole file is far smaller than the three faces' files (about 400 kB).
    const QString report = toolOutput("pdffonts", {file});
    const QStringList fontLines = report.split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(fontLines.size(), 3) << report.toStdString();
    for (const QString face : {"LiberationSans", "LiberationSerif", "LiberationMono"}) {
        const auto line = std::find_if(fontLines.begin(), fontLines.end(),
                                       [&](const QString& l) { return l.contains(face); });
        ASSERT_NE(line, fontLines.end()) << face.toStdString() << " in\n" << report.toStdString();
        const QStringList columns = line->split(u' ', Qt::SkipEmptyParts);
        EXPECT_EQ(columns[columns.size() - 5], "yes") << "embedded: " << line->toStdString();
        EXPECT_EQ(columns[columns.size() - 4], "yes") << "a subset: " << line->toStdString();
        EXPECT_EQ(columns[columns.size() - 3], "yes") << "with Unicode: " << line->toStdString();
        EXPECT_TRUE(QRegularExpression("^[A-Z]{6}\\+Liberation").match(columns[0]).hasMatch())
            << line->toStdString();
    }
    EXPECT_LT(QFileInfo(file).size(), 30000) << "the glyphs used, not the whole faces";
    EXPECT_EQ(structuralFaults(file), "");
}

TEST(PdfFileDevice, AFailedJobLeavesNoFileAndAnOldOneStays) {
    QTemporaryDir folder;
    const QString file = folder.filePath("kept.pdf");
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    {
        TppPdfFileDevice device;
        device.SetFileName(file);
        device.BeginJob();
        auto page = pageOn({"Letter", 215900, 279401, poPortrait, 612, 792}, 1, "Arial");
        device.AcceptPage(*page);
        device.DiscardFile();
    }
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "old");
}

// The last page's outline, as any reader's bookmarks: captions (any
// characters) in their tree, each leading to its page.
TEST(PdfFileDevice, TheOutlineBecomesTheFilesBookmarks) {
    TppOutlineNode root;
    root.NodeType = ntRoot;
    const auto entry = [](TppOutlineNode& parent, const QString& caption, int page) {
        auto* node = new TppOutlineNode;
        node->Caption = caption;
        node->PageReference = page;
        node->SetParent(&parent);
        return node;
    };
    TppOutlineNode* main = entry(root, QStringLiteral("Main"), 1);
    entry(*entry(*main, QStringLiteral("2024"), 1), QStringLiteral("Page 2"), 2);
    entry(*main, QStringLiteral("Jahr \u00FCber (2025)"), 3);
    QTemporaryDir folder;
    const QString file = folder.filePath("outlined.pdf");
    TppPdfFileDevice device;
    device.SetFileName(file);
    device.BeginJob();
    for (int k = 1; k <= 3; ++k) {
        auto page = pageOn({"Letter", 215900, 279401, poPortrait, 612, 792}, k, QStringLiteral("Arial"));
        auto* outline = new TppOutlineDrawCommand;
        outline->SetTree(root);
        page->AddDrawCommand(outline);
        device.AcceptPage(*page);
    }
    device.FinishJob();

    const QString xml = toolOutput("pdftohtml", {"-xml", "-i", "-stdout", "-q", file});
    const QString items = QStringList(xml.split(u'\n').filter(QStringLiteral("item"))).join(u'\n');
    EXPECT_EQ(items.toStdString(), "<item page=\"1\">Main</item>\n"
                                   "<item page=\"1\">2024</item>\n"
                                   "<item page=\"2\">Page 2</item>\n"
                                   "<item page=\"3\">Jahr \u00FCber (2025)</item>")
        << xml.toStdString();
    const QString info = toolOutput("pdfinfo", {file});
    EXPECT_TRUE(info.contains(QRegularExpression("^Pages:\\s+3$", QRegularExpression::MultilineOption)))
        << info.toStdString();
}

} // namespace

namespace {

TppDrawImage* pictureOn(TppPage& page, const QImage& image, int left, const QByteArray& encoded = {}) {
    auto* picture = new TppDrawImage(&page);
    picture->SetPicture(image, encoded);
    picture->Stretch = true;
    picture->SetBox(left, 20000, 40000, 20000);
    page.AddDrawCommand(picture);
    return picture;
}

// One line of `pdfimages -list` per image drawn: page, type, size, colour,
// encoding and object, in drawing order.
QStringList imagesListed(const QString& file) {
    QStringList images;
    for (const QString& line : toolOutput("pdfimages", {"-list", file}).split(u'\n').mid(2)) {
        const QStringList c = line.split(u' ', Qt::SkipEmptyParts);
        if (c.size() >= 11)
            images << QStringList{c[0], c[2], c[3] + u'x' + c[4], c[5], c[8], c[10]}.join(u' ');
    }
    return images;
}

// A bitmap in two colours comes back exactly as it was (lossy compression
// turns red and white to maroon and pink); shown on two pages it is stored
// once, even as two copies; a picture that came as a JPEG file is that
// file, byte for byte.
TEST(PdfFileDevice, PicturesKeepTheirPixelsAreStoredOnceAndJpegFilesStayAsTheyAre) {
    QImage bitmap(40, 20, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20 - y % 3; ++x)
            bitmap.setPixel(x, y, qRgb(255, 0, 0));
    QImage photo(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            photo.setPixel(x, y, qRgb(x * 4, y * 5, 128));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(photo.save(&buffer, "JPEG", 90));

    std::vector<std::unique_ptr<TppPage>> pages;
    for (int k = 1; k <= 2; ++k) {
        pages.push_back(pageOn({"Letter", 215900, 279401, poPortrait, 612, 792}, k, "Arial"));
        pictureOn(*pages.back(), bitmap.copy(), 20000);
    }
    pictureOn(*pages.front(), QImage::fromData(jpeg), 80000, jpeg);
    QTemporaryDir folder;
    const QString file = folder.filePath("pictures.pdf");
    writePdf(file, pages);

    const QStringList images = imagesListed(file);
    ASSERT_EQ(images.size(), 3) << images.join(u'\n').toStdString();
    EXPECT_TRUE(images[0].startsWith("1 image 40x20 rgb image ")) << images[0].toStdString();
    EXPECT_TRUE(images[1].startsWith("1 image 64x48 rgb jpeg ")) << images[1].toStdString();
    EXPECT_TRUE(images[2].startsWith("2 image 40x20 rgb image ")) << images[2].toStdString();
    EXPECT_EQ(images[0].section(u' ', 5), images[2].section(u' ', 5)) << "the same object on both pages";
    EXPECT_EQ(structuralFaults(file), "");

    ASSERT_EQ(QProcess::execute("pdfimages", {"-all", "-f", "1", "-l", "1", file, folder.filePath("out")}),
              0);
    const QImage extracted = QImage(folder.filePath("out-000.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(extracted.size(), bitmap.size());
    int differing = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            differing += extracted.pixel(x, y) != bitmap.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0) << "pixels that came back changed";
    EXPECT_TRUE(readBytes(folder.filePath("out-001.jpg")) == jpeg) << "the JPEG file as it was";
}

// Bookmarks of a file that holds some of the report's pages lead only to
// pages it holds: an entry for a page left out goes, one that holds kept
// entries stays and leads to the first page they lead to.
TEST(PdfFileDevice, BookmarksLeadOnlyToPagesInTheFile) {
    TppOutlineNode root;
    root.NodeType = ntRoot;
    const auto entry = [](TppOutlineNode& parent, const QString& caption, int page) {
        auto* node = new TppOutlineNode;
        node->Caption = caption;
        node->PageReference = page;
        node->SetParent(&parent);
        return node;
    };
    TppOutlineNode* main = entry(root, QStringLiteral("Main"), 1);
    entry(*main, QStringLiteral("Title"), 1);
    TppOutlineNode* year = entry(*main, QStringLiteral("2024"), 1);
    entry(*year, QStringLiteral("Page 1"), 1);
    entry(*year, QStringLiteral("Page 2"), 2);
    entry(*main, QStringLiteral("2025"), 4);
    std::vector<std::unique_ptr<TppPage>> pages;
    for (const int number : {2, 4}) {
        pages.push_back(pageOn({"Letter", 215900, 279401, poPortrait, 612, 792}, number, "Arial"));
        auto* outline = new TppOutlineDrawCommand;
        outline->SetTree(root);
        pages.back()->AddDrawCommand(outline);
    }
    QTemporaryDir folder;
    const QString file = folder.filePath("pages-2-and-4.pdf");
    writePdf(file, pages);

    const QString xml = toolOutput("pdftohtml", {"-xml", "-i", "-stdout", "-q", file});
    const QString items = QStringList(xml.split(u'\n').filter(QStringLiteral("item"))).join(u'\n');
    EXPECT_EQ(items.toStdString(), "<item page=\"1\">Main</item>\n"
                                   "<item page=\"1\">2024</item>\n"
                                   "<item page=\"1\">Page 2</item>\n"
                                   "<item page=\"2\">2025</item>")
        << xml.toStdString();
    EXPECT_EQ(structuralFaults(file), "");
}

TEST(PdfFileDevice, AJobWithoutPagesLeavesNoFileAndAnOldOneStays) {
    QTemporaryDir folder;
    const QString file = folder.filePath("kept.pdf");
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    writePdf(file, {});
    EXPECT_EQ(readBytes(file), "old") << "no blank page replaced it";
    writePdf(folder.filePath("none.pdf"), {});
    EXPECT_FALSE(QFile::exists(folder.filePath("none.pdf")));
}

// Whatever order the process keeps its tables in, the same pages make the
// same file; the date it records is the one it is given, if any.
TEST(PdfFileDevice, TheSamePagesMakeTheSameBytes) {
    std::vector<std::unique_ptr<TppPage>> pages;
    const char* fonts[] = {"Courier New", "Arial", "Times New Roman"};
    for (int k = 0; k < 3; ++k)
        pages.push_back(pageOn({"Letter", 215900, 279401, poPortrait, 612, 792}, k + 1, fonts[k]));
    QTemporaryDir folder;
    QHashSeed::setDeterministicGlobalSeed();
    writePdf(folder.filePath("first.pdf"), pages);
    QHashSeed::resetRandomGlobalSeed();
    writePdf(folder.filePath("second.pdf"), pages);
    const QByteArray first = readBytes(folder.filePath("first.pdf"));
    EXPECT_FALSE(first.isEmpty());
    EXPECT_TRUE(first == readBytes(folder.filePath("second.pdf")));
    EXPECT_FALSE(first.contains("/CreationDate"));

    writePdf(folder.filePath("dated.pdf"), pages,
             QDateTime(QDate(2024, 3, 15), QTime(9, 0), QTimeZone(3600)));
    EXPECT_TRUE(readBytes(folder.filePath("dated.pdf")).contains("/CreationDate (D:20240315090000+01'00')"));
}

} // namespace

namespace {

// A page of every kind of drawing the output layer renders, each at a
// place of its own: texts on white boxes, in colour, aligned, underlined,
// one too long for its box; a line under a white box; shapes filled,
// hatched and outlined; a picture, and a transparent one over a shape.
std::unique_ptr<TppPage> drawingsPage() {
    auto page = std::make_unique<TppPage>();
    page->AbsolutePageNo = page->PageNo = 1;
    page->Final = true;
    TppPrinterSetup& setup = page->PrinterSetup();
    setup.SetmmPaperWidth(80000);
    setup.SetmmPaperHeight(60000);
    const auto text = [&](const QString& caption, int left, int top, int width) {
        auto* command = new TppDrawText(page.get());
        command->Text = caption;
        command->Font.name = QStringLiteral("Arial");
        command->Font.size = 9;
        command->SetBox(left, top, width, 4500);
        page->AddDrawCommand(command);
        return command;
    };
    auto* line = new TppDrawLine(page.get());
    line->Weight = 3;
    line->SetBox(2000, 3000, 60000, 3000);
    page->AddDrawCommand(line);
    text(QStringLiteral("over a line"), 10000, 2000, 25000);
    text(QStringLiteral("Far too long for its box"), 2000, 9000, 20000);
    auto* right = text(QStringLiteral("Right"), 30000, 9000, 20000);
    right->SetTextAlignment(taRightJustified);
    right->Font.style = TppFont::fsBold | TppFont::fsUnderline;
    auto* centred = text(QStringLiteral("Centred"), 52000, 9000, 26000);
    centred->SetTextAlignment(taCentered);
    centred->Color = 0x00FFFF;      // yellow
    centred->Font.color = 0xFF0000; // blue
    centred->Font.name = QStringLiteral("Times New Roman");
    const auto shape = [&](TShapeType type, int left, TppBrush::Style brush, int colour) {
        auto* command = new TppDrawShape(page.get());
        command->ShapeType = type;
        command->Brush.style = brush;
        command->Brush.color = colour;
        command->Pen.width = 2;
        command->SetBox(left, 16000, 22000, 14000);
        page->AddDrawCommand(command);
    };
    shape(stEllipse, 2000, TppBrush::bsSolid, 0x0000FF);
    shape(stRoundRect, 28000, TppBrush::bsDiagCross, 0x008000);
    shape(stRectangle, 54000, TppBrush::bsSolid, 0x00FF00);
    // Pictures one pixel to a device pixel at 300 an inch (60 pixels are
    // 5.08 mm): scaled, the two would smooth them differently.
    QImage picture(60, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            picture.setPixel(x, y, x == y ? qRgb(0, 0, 255) : qRgb(255, 0, 0));
    pictureOn(*page, picture, 2000)->SetBox(2000, 34000, 5080, 2540);
    auto* transparent = pictureOn(*page, picture, 56000);
    transparent->Transparent = true;
    transparent->SetBox(60000, 27000, 5080, 2540);
    return page;
}

// The PDF shows what every other device shows: the page rasterized by an
// independent reader is the page the raster renderers paint, at the same
// resolution, but for the edges the two smooth differently.
TEST(PdfFileDevice, LooksAsTheRasterDevicesDraw) {
    constexpr int kDpi = 300;
    auto page = drawingsPage();
    QTemporaryDir folder;
    const QString file = folder.filePath("drawings.pdf");
    {
        TppPdfFileDevice device;
        device.PixelsPerInch = kDpi;
        device.SetFileName(file);
        device.BeginJob();
        device.AcceptPage(*page);
        device.FinishJob();
    }
    TppImageDevice raster;
    raster.HorizontalPixelsPerInch = raster.VerticalPixelsPerInch = kDpi;
    const QImage expected = raster.RenderPage(*page).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(QProcess::execute("pdftoppm", {"-r", QString::number(kDpi), "-png", "-singlefile", file,
                                             folder.filePath("drawn")}),
              0);
    const QImage drawn = QImage(folder.filePath("drawn.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(drawn.size(), expected.size());

    // Compared in squares of 4 x 4 pixels, where smoothing along edges and
    // the phase of hatches average out: a square differs when a channel of
    // its average is off by more than a quarter of the range, or when one
    // has a dark mark (the stroke of a letter) and the other none.
    struct Square {
        std::array<int, 3> average{};
        bool dark = false;
    };
    const auto square = [](const QImage& image, int left, int top) {
        Square s;
        for (int y = top; y < top + 4; ++y)
            for (int x = left; x < left + 4; ++x) {
                const QRgb pixel = image.pixel(x, y);
                s.average[0] += qRed(pixel);
                s.average[1] += qGreen(pixel);
                s.average[2] += qBlue(pixel);
                s.dark = s.dark || std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 96;
            }
        for (int& channel : s.average)
            channel /= 16;
        return s;
    };
    int differing = 0, marked = 0;
    for (int y = 0; y + 4 <= drawn.height(); y += 4)
        for (int x = 0; x + 4 <= drawn.width(); x += 4) {
            const Square want = square(expected, x, y), got = square(drawn, x, y);
            marked += want.average != std::array<int, 3>{255, 255, 255} ? 1 : 0;
            bool far = want.dark != got.dark;
            for (int c = 0; c < 3; ++c)
                far = far || std::abs(want.average[c] - got.average[c]) > 64;
            differing += far ? 1 : 0;
        }
    EXPECT_GT(marked, 3000) << "squares with something drawn";
    EXPECT_LT(differing, marked / 200) << differing << " of " << marked << " squares differ";
}

} // namespace
