#include "TrueTypeSubset.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Big-endian reads that answer 0 past the end of the data.
quint32 u8(QByteArrayView data, qsizetype at) {
    return at >= 0 && at < data.size() ? quint8(data[at]) : 0;
}
quint32 u16(QByteArrayView data, qsizetype at) {
    return u8(data, at) << 8 | u8(data, at + 1);
}
qint32 s16(QByteArrayView data, qsizetype at) {
    return qint16(u16(data, at));
}
quint32 u32(QByteArrayView data, qsizetype at) {
    return u16(data, at) << 16 | u16(data, at + 2);
}

void put16(QByteArray& out, quint32 value) {
    out += char(value >> 8 & 0xFF);
    out += char(value & 0xFF);
}
void put32(QByteArray& out, quint32 value) {
    put16(out, value >> 16);
    put16(out, value & 0xFFFF);
}
void set16(QByteArray& data, qsizetype at, quint32 value) {
    if (at + 1 < data.size()) {
        data[at] = char(value >> 8 & 0xFF);
        data[at + 1] = char(value & 0xFF);
    }
}
void set32(QByteArray& data, qsizetype at, quint32 value) {
    set16(data, at, value >> 16);
    set16(data, at + 2, value & 0xFFFF);
}

void padTo4(QByteArray& data) {
    while (data.size() % 4 != 0)
        data += '\0';
}

quint32 checksum(QByteArrayView data) {
    quint32 sum = 0;
    for (qsizetype at = 0; at < data.size(); at += 4)
        sum += u32(data, at);
    return sum;
}

// The components a composite glyph is built from: where each one's glyph
// number sits in the glyph's data, and the number.
struct Component {
    qsizetype at;
    quint32 glyph;
};

constexpr quint32 kArgsAreWords = 0x0001, kHaveScale = 0x0008, kMoreComponents = 0x0020,
                  kHaveXYScale = 0x0040, kHaveTwoByTwo = 0x0080, kHaveInstructions = 0x0100;

// The components of a composite glyph, and where its data ends after the
// last: the instructions that may follow.
QList<Component> componentsOf(QByteArrayView glyph, qsizetype* end = nullptr,
                              qsizetype* lastFlags = nullptr) {
    QList<Component> components;
    if (glyph.size() < 10 || s16(glyph, 0) >= 0)
        return components;
    qsizetype at = 10;
    quint32 flags = kMoreComponents;
    while (flags & kMoreComponents) {
        if (at + 4 > glyph.size())
            return {};
        flags = u16(glyph, at);
        if (lastFlags)
            *lastFlags = at;
        components.append(Component{at + 2, u16(glyph, at + 2)});
        at += 4 + ((flags & kArgsAreWords) ? 4 : 2);
        if (flags & kHaveScale)
            at += 2;
        else if (flags & kHaveXYScale)
            at += 4;
        else if (flags & kHaveTwoByTwo)
            at += 8;
    }
    if (end)
        *end = std::min(at, glyph.size());
    return components;
}

// The glyph without its hinting instructions. Readers of PDF files draw
// outlines unhinted at every size, so the instructions (and the programs
// they call) would only add to the file.
QByteArray withoutInstructions(QByteArray glyph) {
    if (glyph.size() < 10)
        return glyph;
    const qint32 contours = s16(glyph, 0);
    if (contours >= 0) {
        const qsizetype lengthAt = 10 + 2 * qsizetype(contours);
        const qsizetype length = u16(glyph, lengthAt);
        if (lengthAt + 2 + length > glyph.size())
            return {};
        glyph.remove(lengthAt + 2, length);
        set16(glyph, lengthAt, 0);
        return glyph;
    }
    qsizetype end = 0, lastFlags = 0;
    if (componentsOf(glyph, &end, &lastFlags).isEmpty())
        return {};
    set16(glyph, lastFlags, u16(glyph, lastFlags) & ~kHaveInstructions);
    glyph.truncate(end);
    return glyph;
}

// The name with identifier 6, from the Windows (UTF-16) or Macintosh
// (Roman) records; PostScript names are plain ASCII.
QByteArray postScriptNameOf(QByteArrayView name) {
    const quint32 count = u16(name, 2);
    const quint32 strings = u16(name, 4);
    for (quint32 i = 0; i < count; ++i) {
        const qsizetype record = 6 + 12 * qsizetype(i);
        const quint32 platform = u16(name, record);
        if (u16(name, record + 6) != 6)
            continue;
        const quint32 length = u16(name, record + 8);
        const qsizetype at = strings + u16(name, record + 10);
        QByteArray text;
        const int step = platform == 3 || platform == 0 ? 2 : 1;
        for (qsizetype k = step - 1; k < length; k += step) {
            const char c = char(u8(name, at + k));
            if (c > 32 && c < 127 && c != '/' && c != '[' && c != ']' && c != '(' && c != ')' && c != '<' &&
                c != '>' && c != '{' && c != '}' && c != '%')
                text += c;
        }
        if (!text.isEmpty())
            return text;
    }
    return {};
}

// Whether a layout table (GSUB) holds any lookups at all.
bool hasLookups(QByteArrayView layout) {
    if (layout.size() < 10)
        return false;
    const quint32 lookups = u16(layout, 8);
    return lookups != 0 && u16(layout, lookups) > 0;
}

// A character map that maps nothing: the glyphs are reached by number, but
// some readers look for the table.
QByteArray emptyCharacterMap() {
    QByteArray map;
    put16(map, 0); // version
    put16(map, 1); // one encoding record
    put16(map, 3); // Windows
    put16(map, 1); // Unicode BMP
    put32(map, 12);
    put16(map, 4);  // format 4
    put16(map, 24); // length
    put16(map, 0);  // language
    put16(map, 2);  // two times the one segment
    put16(map, 2);  // search range
    put16(map, 0);  // entry selector
    put16(map, 0);  // range shift
    put16(map, 0xFFFF);
    put16(map, 0); // reserved pad
    put16(map, 0xFFFF);
    put16(map, 1);
    put16(map, 0);
    return map;
}

// A point of a TrueType contour, in font units upwards.
struct OutlinePoint {
    qint32 x;
    qint32 y;
    bool onCurve;
};

// A cubic curve as quadratic ones: halved until the midpoint quadratic
// is within half a font unit of it (the error bound of that
// approximation is sqrt(3)/36 of |p3 - 3 p2 + 3 p1 - p0|).
void addCubic(QList<OutlinePoint>& contour, QPointF p0, QPointF p1, QPointF p2, QPointF p3, int depth = 0) {
    const QPointF d = p3 - 3 * p2 + 3 * p1 - p0;
    if (depth < 6 && std::hypot(d.x(), d.y()) * 0.0481125 > 0.5) {
        const QPointF a = (p0 + p1) / 2, b = (p1 + p2) / 2, c = (p2 + p3) / 2;
        const QPointF ab = (a + b) / 2, bc = (b + c) / 2, middle = (ab + bc) / 2;
        addCubic(contour, p0, a, ab, middle, depth + 1);
        addCubic(contour, middle, bc, c, p3, depth + 1);
        return;
    }
    const QPointF control = (3 * (p1 + p2) - p0 - p3) / 4;
    contour.append(OutlinePoint{qint32(std::lround(control.x())), qint32(std::lround(-control.y())), false});
    contour.append(OutlinePoint{qint32(std::lround(p3.x())), qint32(std::lround(-p3.y())), true});
}

// A simple TrueType glyph drawing `path` (font units, y downwards); empty
// for an outline without contours.
QByteArray glyphFromOutline(const QPainterPath& path, int* points, int* contours) {
    QList<QList<OutlinePoint>> shapes;
    QPointF at;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF p(e.x, e.y);
        if (e.isMoveTo()) {
            shapes.append(QList<OutlinePoint>());
            shapes.last().append(OutlinePoint{qint32(std::lround(p.x())), qint32(std::lround(-p.y())), true});
        } else if (shapes.isEmpty()) {
            continue;
        } else if (e.isLineTo()) {
            shapes.last().append(OutlinePoint{qint32(std::lround(p.x())), qint32(std::lround(-p.y())), true});
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            const QPointF c2(path.elementAt(i + 1).x, path.elementAt(i + 1).y);
            const QPointF end(path.elementAt(i + 2).x, path.elementAt(i + 2).y);
            addCubic(shapes.last(), at, p, c2, end);
            at = end;
            i += 2;
            continue;
        }
        at = p;
    }
    QList<OutlinePoint> all;
    QByteArray ends;
    for (QList<OutlinePoint>& contour : shapes) {
        // Contours close by themselves: a last point on the first goes.
        if (contour.size() > 1 && contour.last().onCurve && contour.last().x == contour.first().x &&
            contour.last().y == contour.first().y)
            contour.removeLast();
        if (contour.size() < 2)
            continue;
        all += contour;
        put16(ends, quint32(all.size() - 1));
    }
    if (all.isEmpty() || all.size() > 0xFFFF)
        return {};
    qint32 xMin = all[0].x, yMin = all[0].y, xMax = all[0].x, yMax = all[0].y;
    for (const OutlinePoint& point : all) {
        xMin = std::min(xMin, point.x);
        yMin = std::min(yMin, point.y);
        xMax = std::max(xMax, point.x);
        yMax = std::max(yMax, point.y);
    }
    QByteArray glyph;
    put16(glyph, quint32(ends.size() / 2));
    for (const qint32 value : {xMin, yMin, xMax, yMax})
        put16(glyph, quint32(value) & 0xFFFF);
    glyph += ends;
    put16(glyph, 0); // no instructions
    for (const OutlinePoint& point : all)
        glyph += char(point.onCurve ? 1 : 0); // coordinates as 16-bit deltas
    qint32 previous = 0;
    for (const OutlinePoint& point : all) {
        put16(glyph, quint32(point.x - previous) & 0xFFFF);
        previous = point.x;
    }
    previous = 0;
    for (const OutlinePoint& point : all) {
        put16(glyph, quint32(point.y - previous) & 0xFFFF);
        previous = point.y;
    }
    *points = std::max(*points, int(all.size()));
    *contours = std::max(*contours, int(ends.size() / 2));
    return glyph;
}

} // namespace

TrueTypeFace::TrueTypeFace(const TableReader& table, OutlineReader outlines)
    : table_(table), outlines_(std::move(outlines)) {
    head_ = table("head");
    hhea_ = table("hhea");
    maxp_ = table("maxp");
    hmtx_ = table("hmtx");
    loca_ = table("loca");
    post_ = table("post");
    os2_ = table("OS/2");
    unitsPerEm_ = int(u16(head_, 18));
    longOffsets_ = s16(head_, 50) == 1;
    glyphCount_ = int(u16(maxp_, 4));
    metricsCount_ = int(u16(hhea_, 34));
    hasGlyphTable_ =
        loca_.size() >= (longOffsets_ ? 4 : 2) * (qsizetype(glyphCount_) + 1) && !table("glyf").isEmpty();
    usable_ = head_.size() >= 54 && hhea_.size() >= 36 && maxp_.size() >= 6 && unitsPerEm_ >= 16 &&
              glyphCount_ > 0 && metricsCount_ > 0 && metricsCount_ <= glyphCount_ &&
              hmtx_.size() >= 4 * qsizetype(metricsCount_) && (hasGlyphTable_ || outlines_);
    // Read whatever else the face holds: the shaper asks faces that cannot
    // be subset as well.
    substitutes_ = hasLookups(table("GSUB"));
    if (!usable_)
        return;
    for (int i = 0; i < 4; ++i)
        box_[i] = s16(head_, 36 + 2 * i);
    ascent_ = s16(hhea_, 4);
    descent_ = s16(hhea_, 6);
    capHeight_ = ascent_;
    if (os2_.size() >= 90 && u16(os2_, 0) >= 2)
        capHeight_ = s16(os2_, 88);
    const quint32 fsType = u16(os2_, 8);
    embeddingForbidden_ = ((fsType & 0x000F) == 0x0002) || (fsType & 0x0200);
    italicAngle_ = s16(post_, 4) + u16(post_, 6) / 65536.0;
    fixedPitch_ = u32(post_, 12) != 0;
    postScriptName_ = postScriptNameOf(table("name"));
}

int TrueTypeFace::advance(quint32 glyph) const {
    if (!usable_)
        return 0;
    const quint32 entry = std::min<quint32>(glyph, quint32(metricsCount_ - 1));
    return int(u16(hmtx_, 4 * qsizetype(entry)));
}

QByteArray TrueTypeFace::glyphData(quint32 glyph, const QByteArray& glyf, int* points, int* contours) const {
    if (glyph >= quint32(glyphCount_))
        return {};
    if (!hasGlyphTable_)
        return glyphFromOutline(outlines_(glyph), points, contours);
    const auto location = [&](quint32 at) -> qsizetype {
        return longOffsets_ ? qsizetype(u32(loca_, 4 * qsizetype(at))) : 2 * qsizetype(u16(loca_, 2 * at));
    };
    const qsizetype from = location(glyph), to = location(glyph + 1);
    if (from >= to || to > glyf.size())
        return {};
    return withoutInstructions(glyf.mid(from, to - from));
}

QByteArray TrueTypeFace::subset(QList<quint32>& glyphs) const {
    if (!usable_)
        return {};
    const QByteArray glyf = hasGlyphTable_ ? table_("glyf") : QByteArray();
    int points = 0, contours = 0;

    QHash<quint32, quint32> numbers;
    for (qsizetype i = 0; i < glyphs.size(); ++i)
        numbers.insert(glyphs[i], quint32(i));
    QByteArray outlines;
    QByteArray locations;
    QByteArray metrics;
    // The list grows while it is walked: components come after the glyphs.
    for (qsizetype i = 0; i < glyphs.size() && i < 0xFFFF; ++i) {
        QByteArray data = glyphData(glyphs[i], glyf, &points, &contours);
        for (const Component& component : componentsOf(data)) {
            auto found = numbers.find(component.glyph);
            if (found == numbers.end()) {
                found = numbers.insert(component.glyph, quint32(glyphs.size()));
                glyphs.append(component.glyph);
            }
            set16(data, component.at, *found);
        }
        put32(locations, quint32(outlines.size()));
        outlines += data;
        padTo4(outlines);
        const quint32 glyph = glyphs[i];
        put16(metrics, quint32(advance(glyph)));
        const qsizetype bearing = glyph < quint32(metricsCount_)
                                      ? 4 * qsizetype(glyph) + 2
                                      : 4 * qsizetype(metricsCount_) + 2 * qsizetype(glyph - metricsCount_);
        put16(metrics, u16(hmtx_, bearing));
    }
    const quint32 count = quint32(std::min<qsizetype>(glyphs.size(), 0xFFFF));
    glyphs.resize(count);
    put32(locations, quint32(outlines.size()));

    QByteArray head = head_.left(54);
    set32(head, 8, 0);  // checkSumAdjustment, set below
    set16(head, 50, 1); // long offsets
    QByteArray hhea = hhea_.left(36);
    set16(hhea, 34, count);
    QByteArray maxp = maxp_;
    if (!hasGlyphTable_) {
        // Version 1 of 'maxp', which TrueType outlines need, for glyphs
        // without instructions or parts.
        maxp = QByteArray(32, '\0');
        set32(maxp, 0, 0x00010000);
        set16(maxp, 6, quint32(points));
        set16(maxp, 8, quint32(contours));
        set16(maxp, 14, 2); // zones
    }
    set16(maxp, 4, count);
    // Version 3 of 'post': no glyph names.
    QByteArray post = post_.left(32);
    post.resize(32, '\0');
    set32(post, 0, 0x00030000);

    std::map<QByteArray, QByteArray> tables = {
        {"cmap", emptyCharacterMap()}, {"glyf", outlines}, {"head", head}, {"hhea", hhea}, {"hmtx", metrics},
        {"loca", locations},           {"maxp", maxp},     {"post", post},
    };
    if (!os2_.isEmpty())
        tables.emplace(QByteArray("OS/2"), os2_);

    QByteArray font;
    const auto tableCount = quint32(tables.size());
    quint32 power = 1, log = 0;
    while (power * 2 <= tableCount) {
        power *= 2;
        ++log;
    }
    put32(font, 0x00010000);
    put16(font, tableCount);
    put16(font, power * 16);
    put16(font, log);
    put16(font, tableCount * 16 - power * 16);
    quint32 offset = 12 + 16 * tableCount;
    QByteArray body;
    qsizetype headAt = 0;
    for (auto& [tag, data] : tables) {
        if (tag == "head")
            headAt = offset;
        font += tag;
        QByteArray padded = data;
        padTo4(padded);
        put32(font, checksum(padded));
        put32(font, offset);
        put32(font, quint32(data.size()));
        body += padded;
        offset += quint32(padded.size());
    }
    font += body;
    set32(font, headAt + 8, 0xB1B0AFBA - checksum(font));
    return font;
}
