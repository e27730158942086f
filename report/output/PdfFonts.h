#pragma once

#include "TrueTypeSubset.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QStringList>
#include <memory>
#include <vector>

class PdfObjectWriter;

// One face embedded in a PDF file: the glyphs its texts use, numbered in
// the order they were first drawn, each with the characters it stands for,
// so that readers can select and search the text.
class PdfFont {
public:
    PdfFont(const QRawFont& font, int object, QByteArray resourceName);
    // The face reads its tables through this font.
    PdfFont(const PdfFont&) = delete;
    PdfFont& operator=(const PdfFont&) = delete;

    // "/F1": the name pages know the font by.
    const QByteArray& resourceName() const { return resourceName_; }
    int object() const { return object_; }
    // The number the text shows the glyph by; its first use records the
    // characters it stands for.
    quint16 characterId(quint32 glyph, QStringView characters);
    // The width a reader advances by after the glyph, in thousandths of
    // the font size.
    double width(quint16 characterId) const { return widths_[characterId]; }

    // The font's objects: the subset, its descriptor and Unicode map, the
    // font the pages name.
    void write(PdfObjectWriter& writer) const;

private:
    QByteArray subsetName(const QList<quint32>& glyphs) const;
    QByteArray unicodeMap() const;

    // The face at one em to the pixel: outlines in font units.
    QPainterPath outline(quint32 glyph);

    QRawFont font_;
    QRawFont unitFont_;
    TrueTypeFace face_;
    int object_;
    QByteArray resourceName_;
    // By glyph number; 0 for glyphs not used yet.
    std::vector<quint16> ids_;
    // By character id; 0 is the missing-glyph outline.
    QList<quint32> glyphs_{0};
    QStringList characters_{QString()};
    QList<double> widths_{0.0};
};

// The fonts of one PDF file, by face whatever the size. Faces whose outlines
// are not TrueType, or whose licence forbids embedding, are not fonts of the
// file: their texts are drawn as outlines.
class PdfFonts {
public:
    explicit PdfFonts(PdfObjectWriter& writer) : writer_(writer) {}

    // The file's font for the raw font's face; null when it cannot be embedded.
    PdfFont* font(const QRawFont& font);
    // Writes every font, in the order they were first used.
    void writeAll();

private:
    PdfObjectWriter& writer_;
    std::vector<std::unique_ptr<PdfFont>> fonts_;
    QHash<QString, PdfFont*> byFace_;
    // Sizes of a face are different raw fonts; null for faces not embedded.
    QHash<QRawFont, PdfFont*> byRawFont_;
};
