#pragma once

#include <QFont>
#include <QHash>
#include <QPointF>
#include <QRawFont>
#include <QStringView>
#include <QVarLengthArray>

// Glyphs of one face along a line of text, placed as Qt places them when it
// draws the text, and the characters each glyph stands for.
struct ShapedRun {
    QRawFont font;
    QVarLengthArray<quint32, 32> glyphs;
    // From the text's origin on its baseline, in the font's pixels.
    QVarLengthArray<QPointF, 32> positions;
    // Where each glyph's characters start in the text and how many there are.
    QVarLengthArray<std::pair<int, int>, 32> characters;
};

// Turns a line of text into the glyphs Qt would draw for it. Texts of one
// face without ligatures, kerning or combining marks (most report texts)
// take their glyphs from the character map and their places from the
// advances, which is what Qt's shaping gives for them at a fraction of its
// cost; everything else is laid out by Qt. The shaper keeps what it learnt
// about each font, so use one per thread.
class TextShaper {
public:
    // Runs in visual order; none for an empty text.
    QVarLengthArray<ShapedRun, 1> shape(const QFont& font, QStringView text);

private:
    struct Face {
        QRawFont font;
        // Qt draws the font's glyphs as the character map gives them.
        bool plain = false;
    };
    const Face& face(const QFont& font);
    bool shapePlainly(const Face& face, QStringView text, ShapedRun& run) const;

    QHash<QFont, Face> faces_;
};
