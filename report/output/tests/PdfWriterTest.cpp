/*
 * Checks the pieces the PDF writer builds a file from against Qt's own answers: number and
 * text-string formatting, the text shaper's glyphs and positions against QTextLayout, TrueType
 * subsets read back as fonts by QRawFont, the choice to pass a JPEG file through, and fonts with
 * damaged tables. In these tests each TrueTypeFace gets its tables through a callback that returns
 * a table by its four-letter tag, so a test can hand it real tables, none, or shortened ones.
 * reportFont fixes size, hinting and kerning, so that the shaper and Qt lay text out from the same
 * font.
 */
#include "PdfImages.h"
#include "PdfObjectWriter.h"
#include "TextShaping.h"
#include "TrueTypeSubset.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QImage>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <gtest/gtest.h>

// The pieces a PDF file is made of, checked against Qt's own answers.

namespace {

// The cases cover whole numbers, fractions, rounding at the fourth place and values small enough
// that default double formatting would use an exponent; 123.4567 rounds to 123.457, and 0.00001 is
// below the third place and so becomes 0.
TEST(PdfNumber, WholeNumbersPlainOthersToThreePlacesNeverInExponents) {
    struct Case {
        const char* name;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {"a whole number has no point", 612, "612"},
        {"zero", 0, "0"},
        {"a fraction below one keeps its leading zero", 0.12, "0.12"},
        {"a negative fraction keeps its sign", -0.5, "-0.5"},
        {"a negative number above one", -1.25, "-1.25"},
        {"rounded to three places", 123.4567, "123.457"},
        {"trailing zeros go", 2.5000001, "2.5"},
        {"tiny values are zero, never 1e-05", 0.00001, "0"},
        {"large values in full", 14400000, "14400000"},
        {"no number is written as zero", std::nan(""), "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pdfNumber(c.value).toStdString(), c.text) << c.name;
}

TEST(PdfTextString, AsciiLiteralElseUtf16WithByteOrderMark) {
    // In the literal form each parenthesis and backslash gets a backslash before it, so (1) is
    // written \(1\) and a lone backslash becomes two.
    EXPECT_EQ(pdfTextString(QStringLiteral("Loan (1) \\ 2")).toStdString(), "(Loan \\(1\\) \\\\ 2)");
    // One character outside ASCII turns the whole string into hex UTF-16 code units after the FEFF
    // byte order mark: J is 004A, the u with diaeresis 00FC, r 0072.
    EXPECT_EQ(pdfTextString(QStringLiteral("J\u00FCr")).toStdString(), "<FEFF004A00FC0072>");
}

QFont reportFont(const QString& family, bool bold = false) {
    // As report texts are drawn: 10 points at 600 pixels an inch, without
    // hinting or kerning.
    QFont font(family);
    // 10 points at 600 pixels an inch is 10 / 72 * 600, about 83.3 pixels, held here as a whole
    // 83.
    font.setPixelSize(83);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

// The text is laid out as one line, and only the first glyph run is returned; when there is no run
// an empty one comes back, so the callers' size checks fail instead of indexing nothing.
QGlyphRun qtLayout(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return runs.isEmpty() ? QGlyphRun() : runs.first();
}

// The shaper's quick path must place every glyph where Qt's layout does,
// or the PDF would not show what the screen and the printer show.
TEST(TextShaper, PlainTextsGetQtsGlyphsAtQtsPlaces) {
    // The texts include ligature candidates (fi, fl, ff), kerning pairs with kerning off, accented
    // Latin letters, typographic punctuation, a no-break space and blanks at both ends.
    const QString texts[] = {
        QStringLiteral("Loan 1 period 12"),
        QStringLiteral("payment 1,342.05 | interest (5.00%) & balance: 249,699.28"),
        QStringLiteral("AVAWAY fi fl ff Tj To \u00C9t\u00E9 \u00DF\u00F8 \u0141\u00F3d\u017A"),
        QStringLiteral("\u201Cquoted\u201D \u2013 dash \u2014 \u2026 \u20AC 9.99 \u00A0no-break"),
        QStringLiteral("   leading and trailing blanks   "),
    };
    TextShaper shaper;
    for (const QString family : {"Liberation Sans", "Liberation Serif", "Liberation Mono"})
        for (const bool bold : {false, true})
            for (const QString& text : texts) {
                const QFont font = reportFont(family, bold);
                const auto runs = shaper.shape(font, text);
                const QGlyphRun expected = qtLayout(font, text);
                // The quick path is expected to keep the whole text in one run, just as Qt's
                // layout is read as one run.
                ASSERT_EQ(runs.size(), 1) << text.toStdString();
                const ShapedRun& run = runs[0];
                ASSERT_EQ(run.glyphs.size(), expected.glyphIndexes().size()) << text.toStdString();
                // Qt places glyphs on the line's baseline, while the shaper's y is measured from
                // the baseline, so the first glyph's y is subtracted before comparing.
                const qreal baseline = expected.positions().value(0).y();
                for (qsizetype i = 0; i < run.glyphs.size(); ++i) {
                    EXPECT_EQ(run.glyphs[i], expected.glyphIndexes()[i])
                        << text.toStdString() << " glyph " << i;
                    EXPECT_DOUBLE_EQ(run.positions[i].x(), expected.positions()[i].x())
                        << family.toStdString() << ": " << text.toStdString() << " glyph " << i;
                    EXPECT_DOUBLE_EQ(run.positions[i].y(), expected.positions()[i].y() - baseline);
                    // Each glyph i is expected to pair with (i, 1), a one-to-one mapping from
                    // glyphs to characters in these texts.
                    EXPECT_EQ(run.characters[i], std::make_pair(int(i), 1));
                }
            }
}

TEST(TextShaper, TextsQtMustShapeAreLaidOutByQt) {
    TextShaper shaper;
    const QFont font = reportFont(QStringLiteral("Liberation Sans"));
    // A combining mark is placed over its letter; a kerned font moves pairs.
    const QString marked = QStringLiteral("e\u0301t\u00E9");
    const auto runs = shaper.shape(font, marked);
    ASSERT_FALSE(runs.isEmpty());
    const QGlyphRun expected = qtLayout(font, marked);
    ASSERT_EQ(runs[0].glyphs.size(), expected.glyphIndexes().size());
    for (qsizetype i = 0; i < runs[0].glyphs.size(); ++i)
        EXPECT_DOUBLE_EQ(runs[0].positions[i].x(), expected.positions()[i].x()) << "glyph " << i;
    QFont kerned = font;
    kerned.setKerning(true);
    const QString pairs = QStringLiteral("AVAWAY To");
    const auto kernedRuns = shaper.shape(kerned, pairs);
    const QGlyphRun kernedExpected = qtLayout(kerned, pairs);
    ASSERT_FALSE(kernedRuns.isEmpty());
    // Only the last glyph is compared, because its x carries the sum of every kerning adjustment
    // before it.
    EXPECT_DOUBLE_EQ(kernedRuns[0].positions.back().x(), kernedExpected.positions().back().x());
}

QRawFont rawFont(const QString& family) {
    return QRawFont::fromFont(reportFont(family));
}

// A subset renumbers the glyphs it keeps; each must keep its outline and
// advance, and accented letters built from others must still find their
// parts under the parts' new numbers.
TEST(TrueTypeSubset, KeptGlyphsKeepTheirOutlinesUnderNewNumbers) {
    const QRawFont original = rawFont(QStringLiteral("Liberation Sans"));
    ASSERT_TRUE(original.isValid());
    // The face reads the original font's tables through this callback; a missing table comes back
    // as an empty array.
    const TrueTypeFace face([&](const char tag[4]) { return original.fontTable(tag); });
    ASSERT_TRUE(face.usable());
    const QString text = QStringLiteral("L\u00E9\u00C5\u00F1a");
    // Glyph 0 goes first, so in the subset the glyph asked for at index i gets the number i, as
    // the loop below assumes.
    QList<quint32> glyphs{0};
    for (const quint32 glyph : original.glyphIndexesForString(text))
        glyphs << glyph;
    const qsizetype asked = glyphs.size();
    // subset takes the list by reference and may append the component glyphs of composite letters;
    // asked keeps the count from before the call.
    const QByteArray subset = face.subset(glyphs);
    EXPECT_GE(glyphs.size(), asked) << "the parts of built glyphs are added";

    // The subset bytes are loaded again as a font so that Qt itself reads the new outlines.
    const QRawFont made(subset, original.pixelSize(), QFont::PreferNoHinting);
    ASSERT_TRUE(made.isValid());
    const TrueTypeFace madeFace([&](const char tag[4]) { return made.fontTable(tag); });
    EXPECT_EQ(madeFace.glyphCount(), glyphs.size());
    EXPECT_LT(subset.size(), 20000) << "a few glyphs, not the face";
    // Starting at 1 skips glyph 0, and stopping at asked compares only the glyphs that were asked
    // for, whose new number is their index.
    for (qsizetype i = 1; i < asked; ++i) {
        const QPainterPath expected = original.pathForGlyph(glyphs[i]);
        const QPainterPath actual = made.pathForGlyph(quint32(i));
        EXPECT_EQ(actual.boundingRect(), expected.boundingRect())
            << "glyph " << i << " of " << text.toStdString();
        EXPECT_EQ(actual.elementCount(), expected.elementCount()) << "glyph " << i;
        EXPECT_EQ(madeFace.advance(quint32(i)), face.advance(glyphs[i])) << "glyph " << i;
    }
}

// A face with PostScript outlines (an .otf file, as fontconfig gives for
// Helvetica, Times and Courier) becomes a TrueType subset all the same: its
// curves turn into quadratic ones within half a unit of the em.
TEST(TrueTypeSubset, PostScriptOutlinesBecomeTrueTypeGlyphs) {
    QRawFont original;
    for (const QString family : {"Nimbus Sans", "Nimbus Roman", "URW Gothic"}) {
        const QRawFont candidate = rawFont(family);
        // A face qualifies only when it has a CFF table and no glyf table, that is, PostScript
        // outlines only.
        if (candidate.isValid() && candidate.fontTable("glyf").isEmpty() &&
            !candidate.fontTable("CFF ").isEmpty()) {
            original = candidate;
            break;
        }
    }
    if (!original.isValid())
        GTEST_SKIP() << "no face with PostScript outlines is installed";
    QRawFont unit = original;
    // At a pixel size equal to units per em, paths and advances come out in font units, so the 1.5
    // tolerance below is in font units as well.
    unit.setPixelSize(original.unitsPerEm());
    // The second callback gives outlines as painter paths, which the face uses when the font has
    // no glyf table to copy.
    const TrueTypeFace face([&](const char tag[4]) { return original.fontTable(tag); },
                            [&](quint32 glyph) { return unit.pathForGlyph(glyph); });
    ASSERT_TRUE(face.usable());
    QList<quint32> glyphs{0};
    for (const quint32 glyph : original.glyphIndexesForString(QStringLiteral("Sog@8%")))
        glyphs << glyph;
    const QByteArray subset = face.subset(glyphs);
    const QRawFont made(subset, original.unitsPerEm(), QFont::PreferNoHinting);
    ASSERT_TRUE(made.isValid()) << original.familyName().toStdString();
    for (qsizetype i = 1; i < glyphs.size(); ++i) {
        const QRectF expected = unit.pathForGlyph(glyphs[i]).boundingRect();
        const QRectF actual = made.pathForGlyph(quint32(i)).boundingRect();
        for (const auto& [want, got] : {std::pair{expected.left(), actual.left()},
                                        {expected.top(), actual.top()},
                                        {expected.right(), actual.right()},
                                        {expected.bottom(), actual.bottom()}})
            EXPECT_NEAR(got, want, 1.5) << "glyph " << i << " of " << original.familyName().toStdString();
        QList<quint32> one{glyphs[i]};
        // Advances must match exactly, not just within the outline tolerance.
        EXPECT_DOUBLE_EQ(made.advancesForGlyphIndexes(QList<quint32>{quint32(i)}).value(0).x(),
                         unit.advancesForGlyphIndexes(one).value(0).x());
    }
}

TEST(TrueTypeSubset, FacesTellWhetherTheySubstituteAndWhatTheyAreCalled) {
    const QRawFont sans = rawFont(QStringLiteral("Liberation Sans"));
    const TrueTypeFace face([&](const char tag[4]) { return sans.fontTable(tag); });
    EXPECT_EQ(face.postScriptName(), "LiberationSans");
    EXPECT_FALSE(face.substitutes()) << "no ligatures or contextual forms";
    EXPECT_FALSE(face.embeddingForbidden());
    // A face whose every table is empty is unusable, and asking it for a subset yields no bytes.
    const TrueTypeFace none([](const char*) { return QByteArray(); });
    EXPECT_FALSE(none.usable());
    QList<quint32> glyphs{0, 1};
    EXPECT_TRUE(none.subset(glyphs).isEmpty());
}

} // namespace

namespace {

// The image is saved as a quality-90 JPEG into memory; the return value of save is ignored, so a
// failed save gives an empty array.
QByteArray jpegOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

// A JPEG file stands for its picture only when a reader shows it as the
// report does; anything else, damaged files above all, is stored as pixels.
TEST(JpegPassThrough, OnlyFilesReadersShowAsTheReportDoes) {
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(qRgb(200, 120, 40));
    const QByteArray jpeg = jpegOf(photo);
    const QImage decoded = QImage::fromData(jpeg);
    // An Exif block that says the picture is shown turned (orientation 6).
    QByteArray turned = jpeg;
    const QByteArray exif = QByteArray::fromHex("FFE10022") + QByteArray("Exif\0\0", 6) +
                            QByteArray::fromHex("4D4D002A00000008000101120003000000010006000000000000");
    // The Exif segment goes in at offset 2, right after the two-byte start-of-image marker, where
    // application segments begin.
    turned.insert(2, exif);
    QByteArray grey = jpegOf(photo.convertToFormat(QImage::Format_Grayscale8));
    struct Case {
        const char* name;
        QByteArray bytes;
        QImage image;
        bool stands;
        int components;
    };
    // The same bytes paired with a scaled image must not stand for it, because the pixels differ
    // in size from what the file decodes to.
    const Case cases[] = {
        {"a colour file", jpeg, decoded, true, 3},
        {"a grey file", grey, QImage::fromData(grey), true, 1},
        {"a picture of another size", jpeg, decoded.scaled(20, 15), false, 3},
        {"a file turned by its Exif block", turned, decoded, false, 3},
        {"no JPEG at all", QByteArray("GIF89a"), decoded, false, 0},
        {"only the start", jpeg.left(2), decoded, false, 0},
        {"cut inside a segment", jpeg.left(30), decoded, false, 0},
        {"a segment longer than the file", jpeg.left(4) + QByteArray::fromHex("FFFF"), decoded, false, 0},
        {"empty", QByteArray(), decoded, false, 0},
    };
    for (const Case& c : cases) {
        int components = 0;
        EXPECT_EQ(jpegStandsForImage(c.bytes, c.image, &components), c.stands) << c.name;
        // The component count is checked only where the file stands for the picture.
        if (c.stands) {
            EXPECT_EQ(components, c.components) << c.name;
        }
    }
}

// Font tables cut short anywhere are read as absent or as empty glyphs,
// never past their end.
TEST(TrueTypeSubset, TablesCutShortNeverReadPastTheirEnd) {
    const QRawFont original = rawFont(QStringLiteral("Liberation Serif"));
    // Each table is cut in turn to 0, 30 and 90 percent of its length.
    for (const char* cut : {"head", "hhea", "maxp", "hmtx", "loca", "glyf", "name", "post", "OS/2"})
        for (const double kept : {0.0, 0.3, 0.9}) {
            const TrueTypeFace face([&](const char tag[4]) {
                const QByteArray table = original.fontTable(tag);
                // Only the table named by cut is shortened and every other table is left whole, so
                // each case damages exactly one table.
                return qstrncmp(tag, cut, 4) == 0 ? table.left(qsizetype(table.size() * kept)) : table;
            });
            QList<quint32> glyphs{0};
            for (const quint32 glyph : original.glyphIndexesForString(QStringLiteral("Ay\u00C5\u00E9")))
                glyphs << glyph;
            const QByteArray subset = face.subset(glyphs);
            // A face that is not usable must give an empty subset rather than a partial one.
            EXPECT_TRUE(face.usable() || subset.isEmpty()) << cut << ' ' << kept;
            EXPECT_GE(face.advance(glyphs.back()), 0);
            EXPECT_FALSE(face.postScriptName().contains('\0'));
        }
}

} // namespace
