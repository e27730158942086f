/*
 * Embeds TrueType faces in a PDF file as subsets whose text stays searchable. PdfFonts maps every
 * raw font to one PdfFont per face, whatever its size, and reserves that font's object number when
 * the face is first met, so pages can name it at once. While pages are drawn, characterId numbers
 * glyphs in first-use order and records their characters and widths. After the last page, write
 * turns these lists into the subset program, descriptor, widths, Unicode map and the Type 0 font.
 */
#include "PdfFonts.h"

#include "PdfObjectWriter.h"

#include <QCryptographicHash>

namespace {

QByteArray hex4(quint32 value) {
    return QByteArray::number(value, 16).rightJustified(4, '0').toUpper();
}

// Iterating a QString yields UTF-16 code units, so a character beyond U+FFFF comes out as its
// surrogate pair, eight hex digits.
QByteArray utf16Hex(const QString& text) {
    QByteArray out;
    for (const QChar c : text)
        out += hex4(c.unicode());
    return out;
}

} // namespace

// The face reads tables and outlines through callbacks into this object. font_ is declared before
// face_, so it exists before the face can call back.
PdfFont::PdfFont(const QRawFont& font, int object, QByteArray resourceName)
    : font_(font), face_([this](const char tag[4]) { return font_.fontTable(tag); },
                         [this](quint32 glyph) { return outline(glyph); }),
      object_(object), resourceName_(std::move(resourceName)) {}

QPainterPath PdfFont::outline(quint32 glyph) {
    // Made on first need: at a pixel size equal to units per em, path coordinates come out in font
    // units.
    if (!unitFont_.isValid()) {
        unitFont_ = font_;
        unitFont_.setPixelSize(face_.unitsPerEm());
    }
    return unitFont_.pathForGlyph(glyph);
}

quint16 PdfFont::characterId(quint32 glyph, QStringView characters) {
    // The missing-glyph outline is 0 in every subset; a glyph the face does
    // not have shows as missing.
    if (glyph == 0 || glyph >= quint32(face_.glyphCount()))
        return 0;
    if (ids_.empty())
        ids_.resize(face_.glyphCount(), 0);
    if (ids_[glyph] != 0)
        return ids_[glyph];
    // A subset numbers at most 65,535 glyphs; later ones show as missing.
    if (glyphs_.size() >= 0xFFFF)
        return 0;
    // Ids run from 1 in first-use order. glyphs_, characters_ and widths_ are parallel lists
    // indexed by id, each with slot 0 already filled. Later uses of the glyph do not change its
    // recorded characters. The limit above leaves 65534 as the highest id.
    const auto id = quint16(glyphs_.size());
    ids_[glyph] = id;
    glyphs_.append(glyph);
    characters_.append(characters.toString());
    // Thousandths of the em: an advance of 1229 in a 2048-unit face is 1229 × 1000 / 2048 ≈ 600.1.
    widths_.append(face_.advance(glyph) * 1000.0 / face_.unitsPerEm());
    return id;
}

QByteArray PdfFont::subsetName(const QList<quint32>& glyphs) const {
    // Six capitals that differ between subsets of a face, the same for the
    // same glyphs in every run.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(face_.postScriptName());
    for (const quint32 glyph : glyphs)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(&glyph), sizeof glyph));
    const QByteArray digest = hash.result();
    QByteArray tag;
    // Each of the first six digest bytes gives one capital. For example, a byte of 65 gives 65 %
    // 26 = 13, the letter N.
    for (int i = 0; i < 6; ++i)
        tag += char('A' + quint8(digest[i]) % 26);
    QByteArray name = face_.postScriptName();
    // Family "Body Text" with style "Bold Italic" gives "BodyText-BoldItalic".
    if (name.isEmpty())
        name = font_.familyName().remove(u' ').toLatin1() + '-' + font_.styleName().remove(u' ').toLatin1();
    return tag + '+' + name;
}

QByteArray PdfFont::unicodeMap() const {
    QByteArray entries;
    int count = 0;
    QByteArray map;
    const auto flush = [&] {
        if (count == 0)
            return;
        map += QByteArray::number(count) + " beginbfchar\n" + entries + "endbfchar\n";
        entries.clear();
        count = 0;
    };
    // Id 0 and glyphs recorded with no characters get no entry, so readers find no text for them.
    for (qsizetype id = 1; id < characters_.size(); ++id) {
        if (characters_[id].isEmpty())
            continue;
        entries += '<' + hex4(quint32(id)) + "> <" + utf16Hex(characters_[id]) + ">\n";
        // A map section holds at most 100 entries.
        if (++count == 100)
            flush();
    }
    // Writes the remainder: 250 entries make sections of 100, 100 and 50.
    flush();
    // The two-byte code space matches the two-byte character ids of the Identity-H encoding.
    return "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
           "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
           "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
           "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n" +
           map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

void PdfFont::write(PdfObjectWriter& writer) const {
    // subset gets its own copy of the list; the name is hashed from the unchanged glyphs_.
    QList<quint32> glyphs = glyphs_;
    const QByteArray program = face_.subset(glyphs);
    const QByteArray name = '/' + subsetName(glyphs_);
    const double scale = 1000.0 / face_.unitsPerEm();

    const int file = writer.reserve();
    writer.writeStream(file, " /Length1 " + QByteArray::number(program.size()), program);

    const int descriptor = writer.reserve();
    const int* box = face_.boundingBox();
    QByteArray flags =
        QByteArray::number(4 | (face_.fixedPitch() ? 1 : 0) | (face_.italicAngle() != 0 ? 64 : 0));
    writer.write(descriptor,
                 "<< /Type /FontDescriptor /FontName " + name + " /Flags " + flags + " /FontBBox [" +
                     pdfNumber(box[0] * scale) + ' ' + pdfNumber(box[1] * scale) + ' ' +
                     pdfNumber(box[2] * scale) + ' ' + pdfNumber(box[3] * scale) + "] /ItalicAngle " +
                     pdfNumber(face_.italicAngle()) + " /Ascent " + pdfNumber(face_.ascent() * scale) +
                     " /Descent " + pdfNumber(face_.descent() * scale) + " /CapHeight " +
                     pdfNumber(face_.capHeight() * scale) + " /StemV 80 /FontFile2 " + pdfReference(file) +
                     " >>");

    // One run of widths starting at id 1, in id order, so the nth width belongs to character id n.
    QByteArray widths = "[1 [";
    for (qsizetype id = 1; id < widths_.size(); ++id) {
        if (id > 1)
            widths += ' ';
        appendPdfNumber(widths, widths_[id]);
    }
    widths += "]]";
    const int descendant = writer.reserve();
    // /CIDToGIDMap /Identity makes character id n name glyph n of the embedded program.
    writer.write(descendant, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name +
                                 " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                                 " /FontDescriptor " +
                                 pdfReference(descriptor) + " /CIDToGIDMap /Identity /DW 1000 /W " + widths +
                                 " >>");

    const int toUnicode = writer.reserve();
    writer.writeStream(toUnicode, {}, unicodeMap());
    // The Type 0 font comes last, under the number the pages already name.
    writer.write(object_, "<< /Type /Font /Subtype /Type0 /BaseFont " + name +
                              " /Encoding /Identity-H /DescendantFonts [" + pdfReference(descendant) +
                              "] /ToUnicode " + pdfReference(toUnicode) + " >>");
}

PdfFont* PdfFonts::font(const QRawFont& font) {
    // A raw font seen before answers at once, including a null answer for a face that cannot be
    // embedded.
    const auto known = byRawFont_.constFind(font);
    if (known != byRawFont_.constEnd())
        return *known;
    // The size is left out of the key, so every size of a face shares one PdfFont.
    const QString face = font.familyName() + u'|' + font.styleName() + u'|' + QString::number(font.weight()) +
                         u'|' + QString::number(int(font.style())) + u'|' +
                         QString::number(font.unitsPerEm());
    PdfFont* found = byFace_.value(face);
    // The contains test separates a face already judged unembeddable (stored as null) from one not
    // yet seen, so each face's tables are probed only once.
    if (!found && !byFace_.contains(face)) {
        const TrueTypeFace tables([&](const char tag[4]) { return font.fontTable(tag); },
                                  [](quint32) { return QPainterPath(); });
        if (tables.usable() && !tables.embeddingForbidden()) {
            fonts_.push_back(std::make_unique<PdfFont>(
                font, writer_.reserve(), "/F" + QByteArray::number(qsizetype(fonts_.size()) + 1)));
            found = fonts_.back().get();
        }
        byFace_.insert(face, found);
    }
    byRawFont_.insert(font, found);
    return found;
}

void PdfFonts::writeAll() {
    for (const auto& font : fonts_)
        font->write(writer_);
}
