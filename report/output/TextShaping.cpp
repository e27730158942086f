#include "TextShaping.h"

#include "TrueTypeSubset.h"

#include <QGlyphRun>
#include <QTextLayout>

namespace {

// Characters that Qt's shaping maps one to one onto the font's glyphs,
// placed by their advances: Latin letters, digits, punctuation, currency.
// Controls, the soft hyphen, zero-width and joining characters, combining
// marks and scripts that are shaped are not among them.
bool plainCharacter(char16_t c) {
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0x24F && c != 0xAD) ||
           (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E) || (c >= 0x20A0 && c <= 0x20CF);
}

} // namespace

const TextShaper::Face& TextShaper::face(const QFont& font) {
    auto found = faces_.find(font);
    if (found != faces_.end())
        return *found;
    Face face;
    face.font = QRawFont::fromFont(font);
    // Kerning and ligatures move or merge glyphs; synthesized styles and
    // letter or word spacing change their places.
    const TrueTypeFace tables([&](const char tag[4]) { return face.font.fontTable(tag); });
    face.plain = face.font.isValid() && !font.kerning() && !tables.substitutes() &&
                 font.letterSpacing() == 0 && font.wordSpacing() == 0 && font.stretch() <= 100 &&
                 font.capitalization() == QFont::MixedCase && face.font.weight() == font.weight() &&
                 face.font.style() == font.style();
    return *faces_.insert(font, face);
}

bool TextShaper::shapePlainly(const Face& face, QStringView text, ShapedRun& run) const {
    for (const QChar c : text)
        if (!plainCharacter(c.unicode()))
            return false;
    run.glyphs.resize(text.size());
    int count = int(text.size());
    if (!face.font.glyphIndexesForChars(text.data(), count, run.glyphs.data(), &count) ||
        count != text.size())
        return false;
    for (const quint32 glyph : run.glyphs)
        if (glyph == 0)
            return false; // another face stands in for a missing character
    run.positions.resize(count);
    if (!face.font.advancesForGlyphIndexes(run.glyphs.data(), run.positions.data(), count))
        return false;
    // Advances become places, summed as Qt sums them.
    qreal x = 0;
    for (QPointF& position : run.positions) {
        const qreal advance = position.x();
        position = QPointF(x, 0);
        x += advance;
    }
    run.characters.resize(count);
    for (int i = 0; i < count; ++i)
        run.characters[i] = {i, 1};
    run.font = face.font;
    return true;
}

QVarLengthArray<ShapedRun, 1> TextShaper::shape(const QFont& font, QStringView text) {
    QVarLengthArray<ShapedRun, 1> runs;
    if (text.isEmpty())
        return runs;
    const Face& plain = face(font);
    if (plain.plain) {
        runs.resize(1);
        if (shapePlainly(plain, text, runs[0]))
            return runs;
        runs.clear();
    }
    const QString string = text.toString();
    QTextLayout layout(string, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return runs;
    const qreal ascent = line.ascent();
    int next = 0;
    for (const QGlyphRun& glyphRun : layout.glyphRuns()) {
        ShapedRun run;
        run.font = glyphRun.rawFont();
        const QList<quint32> glyphs = glyphRun.glyphIndexes();
        const QList<QPointF> positions = glyphRun.positions();
        const qsizetype count = std::min(glyphs.size(), positions.size());
        // The glyphs each character maps to on its own pair characters with
        // glyphs; a glyph that stands for several (a ligature) takes those
        // between its neighbours.
        QList<quint32> nominal(string.size());
        int mapped = int(string.size());
        run.font.glyphIndexesForChars(string.constData(), mapped, nominal.data(), &mapped);
        for (qsizetype i = 0; i < count; ++i) {
            run.glyphs.append(glyphs[i]);
            run.positions.append(positions[i] - QPointF(0, ascent));
            int at = next;
            while (at < mapped && nominal[at] != glyphs[i])
                ++at;
            if (at < mapped) {
                const int from = i + 1 < count && at > next ? next : at;
                run.characters.append({from, at - from + 1});
                next = at + 1;
            } else {
                run.characters.append({next, next < string.size() ? 1 : 0});
                next = std::min<int>(next + 1, int(string.size()));
            }
        }
        runs.append(std::move(run));
    }
    return runs;
}
