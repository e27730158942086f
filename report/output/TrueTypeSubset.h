#pragma once

#include <QByteArray>
#include <QList>
#include <QPainterPath>
#include <functional>

// The tables of a TrueType or OpenType face that a TrueType subset is made
// from, and what a PDF font description reads from them. Every reader
// checks its bounds: a table that is too short reads as absent.
class TrueTypeFace {
public:
    using TableReader = std::function<QByteArray(const char tag[4])>;
    // A glyph's outline in font units, y downwards (as QRawFont draws it
    // at a size of one em to the unit): faces whose outlines are not in a
    // 'glyf' table (PostScript outlines, as in most .otf files) have their
    // subsets' glyphs made from these, as quadratic curves.
    using OutlineReader = std::function<QPainterPath(quint32 glyph)>;
    explicit TrueTypeFace(const TableReader& table, OutlineReader outlines = {});

    // All a subset needs is there and readable.
    bool usable() const { return usable_; }
    // Bit 1 of OS/2 fsType without bit 3: the face's licence forbids
    // embedding it; bit 9: only its bitmaps may be embedded.
    bool embeddingForbidden() const { return embeddingForbidden_; }
    int unitsPerEm() const { return unitsPerEm_; }
    int glyphCount() const { return glyphCount_; }
    // The advance width in font units.
    int advance(quint32 glyph) const;
    QByteArray postScriptName() const { return postScriptName_; }
    int ascent() const { return ascent_; }
    int descent() const { return descent_; } // negative below the baseline
    int capHeight() const { return capHeight_; }
    double italicAngle() const { return italicAngle_; }
    bool fixedPitch() const { return fixedPitch_; }
    // xMin, yMin, xMax, yMax in font units.
    const int* boundingBox() const { return box_; }
    // Whether the face substitutes glyphs for what is written (ligatures,
    // contextual forms): then a text's glyphs are not simply its characters'.
    bool substitutes() const { return substitutes_; }

    // A TrueType font of the glyphs in `glyphs`, numbered by their place in
    // the list (the first should be 0, the missing-glyph outline). Glyphs
    // that others are built from are appended to the list and numbered on;
    // the built ones refer to their new numbers. Damaged glyph data makes
    // an empty glyph, never a damaged font.
    QByteArray subset(QList<quint32>& glyphs) const;

private:
    QByteArray glyphData(quint32 glyph, const QByteArray& glyf, int* points, int* contours) const;

    TableReader table_;
    OutlineReader outlines_;
    bool usable_ = false;
    // Outlines come from a 'glyf' table, not from the outline reader.
    bool hasGlyphTable_ = false;
    bool embeddingForbidden_ = false;
    bool substitutes_ = false;
    int unitsPerEm_ = 1000;
    int glyphCount_ = 0;
    int metricsCount_ = 0;
    bool longOffsets_ = false;
    int ascent_ = 0;
    int descent_ = 0;
    int capHeight_ = 0;
    double italicAngle_ = 0;
    bool fixedPitch_ = false;
    int box_[4] = {0, 0, 0, 0};
    QByteArray postScriptName_;
    QByteArray head_, hhea_, maxp_, hmtx_, loca_, post_, os2_;
};
