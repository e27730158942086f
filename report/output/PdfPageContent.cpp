/*
 * Builds one page's content stream in memory and tracks which graphics state the stream has in
 * force, so a repeated setting writes nothing. Setters go through setState, which compares the new
 * operand text with the last text written. prepare decides for each drawing whether the requested
 * clip must be pushed with q and W n, or popped with Q. A pop restores the state copy taken at the
 * push. Text stays in one BT…ET object across calls until a path, image or clip change ends it.
 * Resources are recorded as they are named, and resources() lists them for the page's dictionary.
 */
#include "PdfPageContent.h"

#include "PdfObjectWriter.h"

#include <cmath>

namespace {

// Qt places glyphs in 64ths of a pixel and readers sum the width table's
// advances exactly; places closer than this are the same place.
constexpr double kSamePlace = 0.05;

// Each component is scaled to 0–1 and followed by a space. Equal red, green and blue give one grey
// value, and alpha is left out here. Example: QColor(255, 128, 0) gives "1 0.502 0 ".
QByteArray colourOperands(const QColor& color) {
    QByteArray out;
    const auto component = [&out](int value) {
        appendPdfNumber(out, value / 255.0);
        out += ' ';
    };
    const QColor rgb = color.toRgb();
    if (rgb.red() == rgb.green() && rgb.green() == rgb.blue()) {
        component(rgb.red());
        return out;
    }
    component(rgb.red());
    component(rgb.green());
    component(rgb.blue());
    return out;
}

bool isGrey(const QByteArray& operands) {
    // Every component is followed by exactly one space, so one space means grey and three mean
    // RGB.
    return operands.count(' ') == 1;
}

} // namespace

PdfClip PdfClip::intersected(const PdfClip& other) const {
    // Two rectangles stay a rectangle. Once either one is a path, both become paths, and the
    // result's rect is that path's bounding box.
    if (!path && !other.path)
        return of(rect.intersected(other.rect));
    return of(shape().intersected(other.shape()));
}

QPainterPath PdfClip::shape() const {
    if (path)
        return *path;
    QPainterPath outline;
    outline.addRect(rect);
    return outline;
}

PdfPageContent::PdfPageContent(double pointsPerPixel, double pageHeight) {
    out_.reserve(64 * 1024);
    // Device pixels from the top-left corner, as every other device draws.
    appendPdfNumber(out_, pointsPerPixel, 6);
    out_ += " 0 0 ";
    appendPdfNumber(out_, -pointsPerPixel, 6);
    out_ += " 0 ";
    appendPdfNumber(out_, pageHeight, 4);
    out_ += " cm\n";
}

void PdfPageContent::number(double value) {
    appendPdfNumber(out_, value);
    out_ += ' ';
}

void PdfPageContent::point(double x, double y) {
    number(x);
    number(y);
}

void PdfPageContent::useResource(const char* kind, const QByteArray& name, int object) {
    resources_[kind].insert(name, object);
}

void PdfPageContent::setState(QByteArray State::*field, const QByteArray& value, const char* operatorText) {
    // The comparison is on the exact operand text, so state_ mirrors what the stream has in force
    // since the last q or Q.
    if (state_.*field == value)
        return;
    state_.*field = value;
    out_ += value;
    out_ += operatorText;
    out_ += '\n';
}

void PdfPageContent::setFillColor(const QColor& color) {
    const QByteArray operands = colourOperands(color);
    // g and rg set the fill colour; setStrokeColor uses G and RG for the stroke.
    setState(&State::fill, operands, isGrey(operands) ? "g" : "rg");
}

void PdfPageContent::setFillPattern(const QByteArray& name, int object, const QColor& color) {
    useResource("Pattern", name, object);
    patternSpace_ = true;
    const QColor rgb = color.toRgb();
    // Selects /PCS, the pattern space over DeviceRGB that resources() declares once patternSpace_
    // is set, and gives the uncoloured pattern its colour. All of this goes into the fill field,
    // so a plain colour set afterwards differs and is written again.
    QByteArray operands = "/PCS cs ";
    for (const int value : {rgb.red(), rgb.green(), rgb.blue()}) {
        appendPdfNumber(operands, value / 255.0);
        operands += ' ';
    }
    setState(&State::fill, operands + name + ' ', "scn");
}

void PdfPageContent::setStrokeColor(const QColor& color) {
    const QByteArray operands = colourOperands(color);
    setState(&State::stroke, operands, isGrey(operands) ? "G" : "RG");
}

void PdfPageContent::setLine(double width, int cap, int join, double miterLimit, const QList<double>& dashes,
                             double dashOffset) {
    QByteArray operands;
    appendPdfNumber(operands, width);
    operands += " w " + QByteArray::number(cap) + " J " + QByteArray::number(join) + " j ";
    // Width, cap, join, miter limit and dash form one state field, so changing any one rewrites
    // all five. The miter limit is raised to at least 1.
    appendPdfNumber(operands, std::max(1.0, miterLimit));
    operands += " M [";
    for (qsizetype i = 0; i < dashes.size(); ++i) {
        if (i > 0)
            operands += ' ';
        appendPdfNumber(operands, dashes[i]);
    }
    operands += "] ";
    appendPdfNumber(operands, dashOffset);
    // The dash offset has no trailing space, hence the leading space in " d".
    setState(&State::line, operands, " d");
}

void PdfPageContent::setGraphicsState(const QByteArray& name, int object) {
    useResource("ExtGState", name, object);
    setState(&State::graphicsState, name + ' ', "gs");
}

void PdfPageContent::setClip(const std::optional<PdfClip>& clip) {
    clip_ = clip;
}

void PdfPageContent::endText() {
    if (!inText_)
        return;
    // Ending the text object discards the text matrix, so the next glyphs are placed with Tm
    // again.
    out_ += "ET\n";
    inText_ = false;
    textMoves_ = false;
}

void PdfPageContent::restoreClip() {
    endText();
    // Q drops the clip together with every state change made since its q, so state_ goes back to
    // the copy taken then. Text ends first because Q may not stand inside a text object.
    out_ += "Q\n";
    state_ = saved_;
    inForce_.reset();
}

// Example: the clip is rect (0,0,100,100). Bounds (10,10,20,20) lie inside, so nothing is pushed.
// Bounds (90,90,20,20) reach outside, so q, the rectangle and W n are written. That clip then
// stays in force for later drawings that need the same clip.
bool PdfPageContent::prepare(const QRectF& bounds) {
    if (!clip_) {
        if (inForce_)
            restoreClip();
        return true;
    }
    // A drawing wholly outside the clip's bounding box is skipped; for a path clip this is only a
    // first test.
    if (!clip_->rect.intersects(bounds))
        return false;
    if (clip_->contains(bounds)) {
        // The drawing lies within what it may cover: a clip in force from
        // before must not cut it where the requested one would not.
        if (inForce_ && !inForce_->contains(bounds))
            restoreClip();
        return true;
    }
    // The same clip already pushed is reused instead of being pushed again.
    if (inForce_ && *inForce_ == *clip_)
        return true;
    if (inForce_)
        restoreClip();
    // Like Q, q must stand outside a text object.
    endText();
    out_ += "q\n";
    // The state that restoreClip's Q returns to.
    saved_ = state_;
    if (clip_->path) {
        addPath(*clip_->path, QTransform());
        // W* clips by even-odd and W by nonzero winding, matching the path's fill rule; n ends the
        // path without painting it.
        out_ += clip_->path->fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n";
    } else {
        addRect(clip_->rect);
        out_ += "W n\n";
    }
    inForce_ = clip_;
    return true;
}

void PdfPageContent::addRect(const QRectF& rect) {
    endText();
    point(rect.x(), rect.y());
    // re takes the corner, then the width and height.
    point(rect.width(), rect.height());
    out_ += "re\n";
}

void PdfPageContent::addPath(const QPainterPath& path, const QTransform& transform) {
    endText();
    int start = -1;
    // Qt's paths carry no close element. A subpath whose last point equals its start is closed
    // with h, so that corner is joined rather than capped.
    const auto closeIfBack = [&](int last) {
        if (start >= 0 && last > start && path.elementAt(start).x == path.elementAt(last).x &&
            path.elementAt(start).y == path.elementAt(last).y)
            out_ += "h\n";
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF p = transform.map(QPointF(e.x, e.y));
        switch (e.type) {
        case QPainterPath::MoveToElement:
            closeIfBack(i - 1);
            point(p.x(), p.y());
            out_ += "m\n";
            start = i;
            break;
        case QPainterPath::LineToElement:
            point(p.x(), p.y());
            out_ += "l\n";
            break;
        case QPainterPath::CurveToElement: {
            // A curve needs two more elements, its second control point and its end; if they are
            // missing, the path stops here.
            if (i + 2 >= path.elementCount())
                return;
            const QPointF c2 = transform.map(QPointF(path.elementAt(i + 1).x, path.elementAt(i + 1).y));
            const QPointF end = transform.map(QPointF(path.elementAt(i + 2).x, path.elementAt(i + 2).y));
            point(p.x(), p.y());
            point(c2.x(), c2.y());
            point(end.x(), end.y());
            out_ += "c\n";
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            // Data elements are consumed with their curve by the i += 2 above.
            break;
        }
    }
    closeIfBack(path.elementCount() - 1);
}

void PdfPageContent::fill(bool evenOdd) {
    out_ += evenOdd ? "f*\n" : "f\n";
}

void PdfPageContent::stroke() {
    out_ += "S\n";
}

void PdfPageContent::fillAndStroke(bool evenOdd) {
    out_ += evenOdd ? "B*\n" : "B\n";
}

void PdfPageContent::drawImage(const QByteArray& name, int object, const QTransform& m) {
    endText();
    useResource("XObject", name, object);
    // The matrix maps the image's unit square to device pixels. q and Q keep it from touching the
    // page's state and later coordinates.
    out_ += "q ";
    for (const double value : {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()})
        number(value);
    out_ += "cm " + name + " Do Q\n";
}

// Splits the glyphs into stretches that share a baseline. While the run is only translated, each
// stretch is placed with Td relative to the last one; otherwise it gets a full Tm. Example: a
// first stretch at (100,200) gets Tm, and a next one at (100,230) gets "0 -30 Td", because text
// space's y runs up.
void PdfPageContent::showGlyphs(const QByteArray& fontName, int fontObject, double size,
                                const QTransform& runToDevice, const Glyph* glyphs, int count) {
    if (count <= 0)
        return;
    useResource("Font", fontName, fontObject);
    if (!inText_) {
        out_ += "BT\n";
        inText_ = true;
        textMoves_ = false;
    }
    QByteArray font = fontName;
    font += ' ';
    appendPdfNumber(font, size);
    font += ' ';
    setState(&State::font, font, "Tf");
    // Td moves in the text space set by the last Tm, and that equals the device difference only
    // when the run is not scaled or rotated.
    const bool upright = runToDevice.type() <= QTransform::TxTranslate;
    static const char digits[] = "0123456789ABCDEF";
    for (int first = 0; first < count;) {
        // A stretch of glyphs on one baseline, begun with a move.
        int last = first + 1;
        // Glyphs whose y lies within kSamePlace of the first glyph's y share the stretch.
        while (last < count && std::abs(glyphs[last].y - glyphs[first].y) <= kSamePlace)
            ++last;
        const QPointF origin = runToDevice.map(QPointF(glyphs[first].x, glyphs[first].y));
        if (upright && textMoves_) {
            point(origin.x() - lineOrigin_.x(), lineOrigin_.y() - origin.y());
            out_ += "Td\n";
        } else {
            // -m21 and -m22 turn the glyphs upright again under the page's downward y.
            for (const double value : {runToDevice.m11(), runToDevice.m12(), -runToDevice.m21(),
                                       -runToDevice.m22(), origin.x(), origin.y()})
                number(value);
            out_ += "Tm\n";
        }
        lineOrigin_ = origin;
        // After a Tm on a transformed run, the next stretch needs a Tm as well.
        textMoves_ = upright;

        // Readers advance by the width table; where Qt places a glyph
        // elsewhere, the string moves the pen there.
        bool adjusted = false;
        double pen = glyphs[first].x;
        // A first pass checks whether any glyph lies off the width-table pen, to choose between
        // plain Tj and TJ with adjustments.
        for (int i = first; i < last && !adjusted; ++i) {
            adjusted = std::abs(glyphs[i].x - pen) > kSamePlace;
            pen += glyphs[i].advance;
        }
        out_ += adjusted ? "[<" : "<";
        pen = glyphs[first].x;
        for (int i = first; i < last; ++i) {
            const double gap = glyphs[i].x - pen;
            if (std::abs(gap) > kSamePlace) {
                out_ += "> ";
                // TJ numbers are thousandths of the text size, taken away from the pen. Example: a
                // glyph 0.6 pixels further right at size 12 gives -50.
                appendPdfNumber(out_, -gap * 1000 / size, 1);
                out_ += " <";
                pen = glyphs[i].x;
            }
            const quint16 id = glyphs[i].id;
            // Each id is written as four hex digits, high nibble first.
            const char hex[4] = {digits[id >> 12], digits[id >> 8 & 15], digits[id >> 4 & 15],
                                 digits[id & 15]};
            out_.append(hex, 4);
            pen += glyphs[i].advance;
        }
        out_ += adjusted ? ">] TJ\n" : "> Tj\n";
        first = last;
    }
}

QByteArray PdfPageContent::finish() {
    // Closes the open text object and any pushed clip so q and Q balance. The buffer is returned
    // as it stands.
    endText();
    if (inForce_) {
        out_ += "Q\n";
        inForce_.reset();
    }
    return out_;
}

// QMap keeps kinds and names sorted, so the same resources always give the same text. Example: "<<
// /Font << /F1 5 0 R >> /XObject << /Im1 9 0 R >> >>".
QByteArray PdfPageContent::resources() const {
    QByteArray out = "<<";
    for (auto kind = resources_.constBegin(); kind != resources_.constEnd(); ++kind) {
        out += " /" + kind.key() + " <<";
        for (auto entry = kind->constBegin(); entry != kind->constEnd(); ++entry)
            out += ' ' + entry.key() + ' ' + pdfReference(entry.value());
        out += " >>";
    }
    if (patternSpace_)
        out += " /ColorSpace << /PCS [/Pattern /DeviceRGB] >>";
    return out + " >>";
}
