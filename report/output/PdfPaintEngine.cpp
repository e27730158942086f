/*
 * A QPaintEngine that turns QPainter calls into PdfPageContent operations, one page at a time
 * between beginPage and endPage. Graphics states and hatch patterns are written through the shared
 * writer, and fonts and images go to their stores. updateState copies the painter's pen, brush,
 * transform, opacity, mode and clip. Each drawing computes its device bounds, lets the page
 * prepare the clip, sets transparency, colour and line, emits its path, image or glyphs, and
 * records the bounds as painted. That record lets opaque white fills on untouched paper be left
 * out. Text from the static drawText reaches drawTextItem with its shaped run attached.
 */
#include "PdfPaintEngine.h"

#include "PdfFonts.h"
#include "PdfImages.h"
#include "PdfObjectWriter.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace {

// Declaring transforms, pattern brushes, paths and constant opacity lets QPainter pass them to
// this engine instead of emulating them.
constexpr QPaintEngine::PaintEngineFeatures kFeatures =
    QPaintEngine::PrimitiveTransform | QPaintEngine::PatternTransform | QPaintEngine::PixmapTransform |
    QPaintEngine::PatternBrush | QPaintEngine::AlphaBlend | QPaintEngine::PainterPaths |
    QPaintEngine::Antialiasing | QPaintEngine::ConstantOpacity | QPaintEngine::RasterOpModes |
    QPaintEngine::PaintOutsidePaintEvent;

// The hatches of pattern brushes, in cells of 8 device pixels as Qt's other
// engines draw them.
const char* hatchOf(Qt::BrushStyle style) {
    // Lines are in the pattern cell's space, 0 to 8. Diagonals reach a pixel past the cell at both
    // ends, so neighbouring tiles join without gaps at the line ends.
    switch (style) {
    case Qt::HorPattern:
        return "0 4 m 8 4 l S";
    case Qt::VerPattern:
        return "4 0 m 4 8 l S";
    case Qt::CrossPattern:
        return "4 0 m 4 8 l 0 4 m 8 4 l S";
    case Qt::BDiagPattern:
        return "-1 5 m 5 -1 l 3 9 m 9 3 l S";
    case Qt::FDiagPattern:
        return "-1 3 m 5 9 l 3 -1 m 9 5 l S";
    case Qt::DiagCrossPattern:
        return "-1 3 m 5 9 l 3 -1 m 9 5 l -1 5 m 5 -1 l 3 9 m 9 3 l S";
    default:
        return nullptr;
    }
}

// Whether a fill changes nothing on white paper.
bool isOpaqueWhite(const QColor& color) {
    // rgb() ignores alpha, so full opacity is checked on its own.
    return color.isValid() && color.alpha() == 255 && color.rgb() == qRgb(255, 255, 255);
}

// Example: a line from (0,10) to (50,10) has height 0; it becomes 0.002 high, so intersection and
// clip tests still see it.
QRectF atLeastAPoint(QRectF bounds) {
    // Lines along an axis have no area; they still cover their length.
    if (bounds.width() <= 0)
        bounds.adjust(-0.001, 0, 0.001, 0);
    if (bounds.height() <= 0)
        bounds.adjust(0, -0.001, 0, 0.001);
    return bounds;
}

} // namespace

// Where the page has been painted: rectangles by bands of rows, so that a
// fill asks only the few that share its rows.
class PdfPaintEngine::PaintedArea {
public:
    // A rectangle is stored in every 128-pixel band it touches. Example: top 100 and bottom 300
    // give bands 0, 1 and 2.
    void add(const QRectF& rect) {
        if (rect.isEmpty())
            return;
        for (int band = first(rect); band <= last(rect); ++band)
            bands_[band].append(rect);
    }
    // Only the bands the asked rectangle covers are scanned. A rectangle stored in several of them
    // may be tested more than once, which does not change the answer.
    bool intersects(const QRectF& rect) const {
        for (int band = first(rect); band <= last(rect); ++band)
            for (const QRectF& painted : bands_.value(band))
                if (painted.intersects(rect))
                    return true;
        return false;
    }

private:
    static constexpr double kBandHeight = 128;
    static int first(const QRectF& rect) { return int(std::floor(rect.top() / kBandHeight)); }
    static int last(const QRectF& rect) { return int(std::floor(rect.bottom() / kBandHeight)); }

    QHash<int, QList<QRectF>> bands_;
};

PdfPaintEngine::PdfPaintEngine(PdfObjectWriter& writer, PdfFonts& fonts, PdfImages& images)
    : QPaintEngine(kFeatures), writer_(writer), fonts_(fonts), images_(images) {}

PdfPaintEngine::~PdfPaintEngine() = default;

void PdfPaintEngine::beginPage(double pointsPerPixel, double pageHeight) {
    // Each page gets fresh content and a fresh painted record. JPEG sources apply only to the page
    // they were set for, and the scale and height are kept for the hatch patterns' matrices.
    page_ = std::make_unique<PdfPageContent>(pointsPerPixel, pageHeight);
    painted_ = std::make_unique<PaintedArea>();
    jpegSources_.clear();
    pageScale_ = pointsPerPixel;
    pageHeight_ = pageHeight;
}

std::pair<QByteArray, QByteArray> PdfPaintEngine::endPage() {
    // A page must be open. The content stream and its resource dictionary are returned, and the
    // engine is left without a page, so painting() becomes false.
    std::pair<QByteArray, QByteArray> finished{page_->finish(), page_->resources()};
    page_.reset();
    painted_.reset();
    return finished;
}

void PdfPaintEngine::setJpegSource(const QImage& image, const QByteArray& jpeg) {
    // Keyed by cacheKey, so the bytes go with this image and its shared copies; drawImage uses
    // them only when the whole image is drawn.
    jpegSources_.insert(image.cacheKey(), jpeg);
}

bool PdfPaintEngine::begin(QPaintDevice*) {
    // The copied painter state is reset; begin succeeds only while a page is open.
    pen_ = QPen();
    brush_ = QBrush();
    transform_ = QTransform();
    clip_.reset();
    clipEnabled_ = false;
    opacity_ = 1;
    mode_ = QPainter::CompositionMode_SourceOver;
    smoothImages_ = false;
    return page_ != nullptr;
}

bool PdfPaintEngine::end() {
    return true;
}

bool PdfPaintEngine::painting() const {
    return page_ != nullptr;
}

void PdfPaintEngine::updateState(const QPaintEngineState& state) {
    const DirtyFlags flags = state.state();
    if (flags & DirtyTransform)
        transform_ = state.transform();
    if (flags & DirtyPen)
        pen_ = state.pen();
    if (flags & DirtyBrush)
        brush_ = state.brush();
    if (flags & DirtyOpacity)
        opacity_ = state.opacity();
    if (flags & DirtyCompositionMode)
        mode_ = state.compositionMode();
    if (flags & DirtyHints)
        smoothImages_ = state.renderHints().testFlag(QPainter::SmoothPixmapTransform);
    if (flags & DirtyClipEnabled)
        clipEnabled_ = state.isClipEnabled();
    if (flags & (DirtyClipRegion | DirtyClipPath)) {
        // Clips come in the painter's coordinates of the moment, and are
        // replaced, narrowed or dropped.
        const auto given = [&] {
            if (flags & DirtyClipPath)
                return PdfClip::of(transform_.map(state.clipPath()));
            const QRegion region = state.clipRegion();
            // A single rectangle under at most a scale stays a rectangle clip; any other region
            // becomes a path.
            if (region.rectCount() == 1 && transform_.type() <= QTransform::TxScale)
                return PdfClip::of(transform_.mapRect(QRectF(region.boundingRect())));
            QPainterPath path;
            path.addRegion(region);
            return PdfClip::of(transform_.map(path));
        };
        switch (state.clipOperation()) {
        case Qt::NoClip:
            // Drops the clip but leaves clipEnabled_ as it was.
            clip_.reset();
            break;
        case Qt::ReplaceClip:
            clip_ = given();
            clipEnabled_ = true;
            break;
        case Qt::IntersectClip:
            // Narrowing when there is no clip yet gives the new clip itself.
            clip_ = clip_ ? clip_->intersected(given()) : given();
            clipEnabled_ = true;
            break;
        }
    }
    // The clip is passed on only while a page is open; begin resets it for the next one.
    if ((flags & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled)) && page_)
        page_->setClip(clipEnabled_ ? clip_ : std::nullopt);
}

void PdfPaintEngine::markPainted(const QRectF& bounds) {
    // Only the part inside the clip's bounding box counts as painted.
    painted_->add(clipEnabled_ && clip_ ? bounds.intersected(clip_->rect) : bounds);
}

void PdfPaintEngine::applyGraphicsState(double fillAlpha, double strokeAlpha) {
    // Example: fill alpha 0.5 gives " /ca 0.5 /CA 1 /BM /Normal". The first use writes an
    // ExtGState object, and later uses of the same text reuse its name across pages. Once any
    // state has been set, opaque drawing must set the opaque one, because the earlier state stays
    // in force.
    const bool multiply = mode_ == QPainter::RasterOp_SourceAndDestination;
    // Opaque drawing needs no state of its own until another was set.
    if (fillAlpha >= 1 && strokeAlpha >= 1 && !multiply && !page_->hasGraphicsState())
        return;
    QByteArray entries = " /ca " + pdfNumber(fillAlpha) + " /CA " + pdfNumber(strokeAlpha);
    // A picture combined with the page keeps what is under its white and
    // darkens with its dark: multiplying does for colours what the
    // screen's bitwise "and" does.
    entries += multiply ? " /BM /Multiply" : " /BM /Normal";
    auto found = graphicsStates_.find(entries);
    if (found == graphicsStates_.end()) {
        const int object = writer_.reserve();
        writer_.write(object, "<< /Type /ExtGState" + entries + " >>");
        found = graphicsStates_.insert(entries, {"/GS" + QByteArray::number(graphicsStates_.size()), object});
    }
    page_->setGraphicsState(found->first, found->second);
}

bool PdfPaintEngine::applyFill(const QBrush& brush) {
    const Qt::BrushStyle style = brush.style();
    if (style == Qt::NoBrush)
        return false;
    if (const char* hatch = hatchOf(style)) {
        // There is one pattern per hatch style and page height, because the pattern's matrix
        // places the cells from the page's corner; the height enters in tenths of a point.
        const int key = int(style) * 100000 + int(std::lround(pageHeight_ * 10));
        auto found = patterns_.find(key);
        if (found == patterns_.end()) {
            const int object = writer_.reserve();
            QByteArray matrix;
            // This is the page's own cm, so a cell is 8 device pixels and the hatches line up
            // across shapes.
            for (const double value : {pageScale_, 0.0, 0.0, -pageScale_, 0.0, pageHeight_}) {
                appendPdfNumber(matrix, value, 6);
                matrix += ' ';
            }
            writer_.writeStream(object,
                                " /Type /Pattern /PatternType 1 /PaintType 2 /TilingType 1 /BBox [0 0 8 8]"
                                " /XStep 8 /YStep 8 /Resources << >> /Matrix [" +
                                    matrix + "]",
                                QByteArray("1 w ") + hatch);
            found = patterns_.insert(key, {"/P" + QByteArray::number(patterns_.size() + 1), object});
        }
        // The hatch is uncoloured, so each use gives it the brush colour.
        page_->setFillPattern(found->first, found->second, brush.color());
    } else {
        page_->setFillColor(brush.color());
    }
    return true;
}

void PdfPaintEngine::applyStroke() {
    page_->setStrokeColor(pen_.color());
    // A cosmetic pen is as wide in device pixels whatever the transform;
    // others scale with it. Width 0 is the thinnest line, one pixel.
    double width = pen_.widthF() > 0 ? pen_.widthF() : 1;
    double scale = 1;
    if (!pen_.isCosmetic() && pen_.widthF() > 0)
        scale = std::sqrt(std::abs(transform_.determinant()));
    width *= scale;
    int cap = 0;
    // Flat caps and miter joins fall through to 0, the butt cap and miter join.
    switch (pen_.capStyle()) {
    case Qt::RoundCap:
        cap = 1;
        break;
    case Qt::SquareCap:
        cap = 2;
        break;
    default:
        break;
    }
    int join = 0;
    switch (pen_.joinStyle()) {
    case Qt::RoundJoin:
        join = 1;
        break;
    case Qt::BevelJoin:
        join = 2;
        break;
    default:
        break;
    }
    QList<double> dashes;
    // Qt's dash lengths are in pen widths, so each is multiplied by the width; a zero length is
    // kept just above 0.
    if (pen_.style() != Qt::SolidLine)
        for (const qreal dash : pen_.dashPattern())
            dashes << std::max(0.0001, dash * width);
    page_->setLine(width, cap, join, pen_.miterLimit(), dashes, pen_.dashOffset() * width);
}

// Example: width 4 with miter limit 2 reaches 4 pixels on each side, and a limit of 10 reaches 20;
// the factor is never below 2.
QRectF PdfPaintEngine::strokeBounds(const QRectF& bounds) const {
    const double width = pen_.widthF() > 0 ? pen_.widthF() : 1;
    const double scale =
        pen_.isCosmetic() || pen_.widthF() <= 0 ? 1 : std::sqrt(std::abs(transform_.determinant()));
    // Half the width beside the path; square caps and mitres reach further.
    const double reach = width * scale * std::max(2.0, pen_.miterLimit()) / 2;
    return bounds.adjusted(-reach, -reach, reach, reach);
}

bool PdfPaintEngine::skipsWhiteFill(const QRectF& bounds) const {
    // White on paper that is still white is the paper itself.
    return brush_.style() == Qt::SolidPattern && isOpaqueWhite(brush_.color()) && opacity_ >= 1 &&
           mode_ == QPainter::CompositionMode_SourceOver &&
           !painted_->intersects(clipEnabled_ && clip_ ? bounds.intersected(clip_->rect) : bounds);
}

void PdfPaintEngine::fillRect(const QRectF& rect) {
    // Called only for transforms that do no more than scale, so the mapped rectangle is exact and
    // written with re.
    const QRectF bounds = atLeastAPoint(transform_.mapRect(rect));
    if (skipsWhiteFill(bounds) || !page_->prepare(bounds))
        return;
    applyGraphicsState(brush_.color().alphaF() * opacity_, 1);
    applyFill(brush_);
    page_->addRect(transform_.mapRect(rect));
    page_->fill(false);
    markPainted(bounds);
}

void PdfPaintEngine::fillAndStroke(const QPainterPath& path, bool fillIt, bool strokeIt) {
    if (!painting())
        return;
    fillIt = fillIt && brush_.style() != Qt::NoBrush;
    strokeIt = strokeIt && pen_.style() != Qt::NoPen;
    if (!fillIt && !strokeIt)
        return;
    const QRectF shape = transform_.map(path).boundingRect();
    QRectF bounds = atLeastAPoint(strokeIt ? strokeBounds(shape) : shape);
    // A stroke, or a fill that is not plain white, is always drawn; only a white fill on its own
    // may be skipped.
    if (fillIt && !strokeIt && skipsWhiteFill(bounds))
        return;
    if (!page_->prepare(bounds))
        return;
    const double fillAlpha = fillIt ? brush_.color().alphaF() * opacity_ : 1;
    const double strokeAlpha = strokeIt ? pen_.color().alphaF() * opacity_ : 1;
    applyGraphicsState(fillAlpha, strokeAlpha);
    if (fillIt)
        applyFill(brush_);
    if (strokeIt)
        applyStroke();
    // The path is mapped point by point, so the page's matrix never changes.
    page_->addPath(path, transform_);
    const bool evenOdd = path.fillRule() == Qt::OddEvenFill;
    if (fillIt && strokeIt)
        page_->fillAndStroke(evenOdd);
    else if (fillIt)
        page_->fill(evenOdd);
    else
        page_->stroke();
    markPainted(bounds);
}

void PdfPaintEngine::drawRects(const QRectF* rects, int count) {
    for (int i = 0; i < count; ++i) {
        // Filled rectangles (backgrounds, bars) are most of what is drawn.
        if (painting() && pen_.style() == Qt::NoPen && brush_.style() != Qt::NoBrush &&
            transform_.type() <= QTransform::TxScale) {
            fillRect(rects[i]);
            continue;
        }
        QPainterPath path;
        path.addRect(rects[i]);
        fillAndStroke(path, true, true);
    }
}

void PdfPaintEngine::drawRects(const QRect* rects, int count) {
    for (int i = 0; i < count; ++i) {
        // QPainter's integer rectangles end at their last pixel's far edge.
        const QRectF rect(rects[i]);
        drawRects(&rect, 1);
    }
}

void PdfPaintEngine::drawLines(const QLineF* lines, int count) {
    QPainterPath path;
    for (int i = 0; i < count; ++i) {
        path.moveTo(lines[i].p1());
        path.lineTo(lines[i].p2());
    }
    // All the lines go out as one path with one stroke.
    fillAndStroke(path, false, true);
}

void PdfPaintEngine::drawLines(const QLine* lines, int count) {
    QPainterPath path;
    for (int i = 0; i < count; ++i) {
        path.moveTo(lines[i].p1());
        path.lineTo(lines[i].p2());
    }
    fillAndStroke(path, false, true);
}

void PdfPaintEngine::drawPath(const QPainterPath& path) {
    fillAndStroke(path, true, true);
}

void PdfPaintEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) {
    // Fewer than two points draw nothing.
    if (count < 2)
        return;
    QPainterPath path(points[0]);
    for (int i = 1; i < count; ++i)
        path.lineTo(points[i]);
    // PolylineMode leaves the path open and unfilled; the other modes close it and fill it by
    // their rule.
    if (mode != PolylineMode)
        path.closeSubpath();
    path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    fillAndStroke(path, mode != PolylineMode, true);
}

void PdfPaintEngine::drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) {
    QList<QPointF> converted;
    converted.reserve(count);
    for (int i = 0; i < count; ++i)
        converted << QPointF(points[i]);
    drawPolygon(converted.constData(), count, mode);
}

void PdfPaintEngine::drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) {
    drawImage(target, pixmap.toImage(), source, Qt::AutoColor);
}

void PdfPaintEngine::drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                               Qt::ImageConversionFlags) {
    if (!painting() || image.isNull() || target.isEmpty())
        return;
    const QRectF whole(image.rect());
    // A part of the image is copied out and never uses the JPEG bytes, which stand only for the
    // whole image.
    const bool part = source.isValid() && source != whole;
    const QImage shown = part ? image.copy(source.toAlignedRect()) : image;
    // The image's unit square, its first row at the top of the target.
    const QTransform placement =
        QTransform(target.width(), 0, 0, -target.height(), target.left(), target.bottom()) * transform_;
    const QRectF bounds = transform_.mapRect(target);
    if (!page_->prepare(bounds))
        return;
    applyGraphicsState(opacity_, opacity_);
    const PdfImages::Stored stored =
        images_.add(shown, part ? QByteArray() : jpegSources_.value(image.cacheKey()), smoothImages_);
    page_->drawImage(stored.resourceName, stored.object, placement);
    markPainted(bounds);
}

PdfPaintEngine::RunFont& PdfPaintEngine::runFont(const QRawFont& font) {
    // Each raw font is resolved once; a null PdfFont there means its glyphs are drawn as outlines.
    auto found = runFonts_.find(font);
    if (found == runFonts_.end()) {
        RunFont facts;
        facts.font = fonts_.font(font);
        found = runFonts_.insert(font, facts);
    }
    return *found;
}

const QRectF& PdfPaintEngine::glyphBox(RunFont& facts, const QRawFont& font, quint32 glyph) {
    // Boxes are cached by glyph id in arrays grown to at least 256 at once. boxed tells a cached
    // empty box apart from one not yet asked for.
    if (glyph >= facts.boxes.size()) {
        facts.boxes.resize(std::max<std::size_t>(glyph + 1, 256));
        facts.boxed.resize(facts.boxes.size());
    }
    if (!facts.boxed[glyph]) {
        facts.boxes[glyph] = font.boundingRect(glyph);
        facts.boxed[glyph] = true;
    }
    return facts.boxes[glyph];
}

void PdfPaintEngine::drawText(QPainter& painter, const QPointF& baseline, const QString& text) {
    // With another engine this falls back to QPainter::drawText. Otherwise each shaped run goes
    // through drawGlyphRun, so QPainter still draws the decoration lines, while pending_ hands
    // drawTextItem the run as shaped. pending_ points at a local that lives only during that call.
    auto* engine = dynamic_cast<PdfPaintEngine*>(painter.paintEngine());
    if (!engine) {
        painter.drawText(baseline, text);
        return;
    }
    const QFont font = painter.font();
    const auto runs = engine->shaper_.shape(font, text);
    for (const ShapedRun& run : runs) {
        QGlyphRun glyphs;
        glyphs.setRawFont(run.font);
        glyphs.setGlyphIndexes(QList<quint32>(run.glyphs.begin(), run.glyphs.end()));
        glyphs.setPositions(QList<QPointF>(run.positions.begin(), run.positions.end()));
        // The painter draws the lines of underlined and struck-out text.
        glyphs.setUnderline(font.underline());
        glyphs.setStrikeOut(font.strikeOut());
        glyphs.setOverline(font.overline());
        const PendingRun pending{&run, baseline, text};
        engine->pending_ = &pending;
        painter.drawGlyphRun(baseline, glyphs);
        engine->pending_ = nullptr;
    }
}

void PdfPaintEngine::drawTextItem(const QPointF& origin, const QTextItem& item) {
    if (!painting())
        return;
    if (pending_) {
        // Text from drawText is placed exactly as shaped, with no stretch.
        drawShapedRun(*pending_->run, pending_->origin, pending_->text, 0);
        return;
    }
    // Text another renderer drew through the painter (rich text, barcode
    // captions): laid out again the same way, spread to the width the
    // painter's layout gave it (justified lines are wider).
    const QString text = item.text();
    const auto runs = shaper_.shape(item.font(), text);
    double natural = 0;
    for (const ShapedRun& run : runs)
        if (!run.glyphs.isEmpty())
            natural = std::max(
                natural,
                run.positions.back().x() +
                    run.font.advancesForGlyphIndexes(QList<quint32>{run.glyphs.back()}).value(0).x());
    // Example: an item 210 pixels wide whose runs end at 200 gets 10 extra pixels; half a pixel or
    // less is ignored.
    const double stretch = item.width() - natural;
    for (const ShapedRun& run : runs)
        drawShapedRun(run, origin, text, std::abs(stretch) > 0.5 ? stretch : 0);
}

void PdfPaintEngine::drawShapedRun(const ShapedRun& run, const QPointF& origin, QStringView text,
                                   double stretch) {
    const int count = int(run.glyphs.size());
    if (count == 0)
        return;
    const QTransform runToDevice = QTransform::fromTranslate(origin.x(), origin.y()) * transform_;
    // Extra width of a justified line goes to its blanks.
    int blanks = 0;
    // Only single-character clusters that are a space count as blanks. Example: 10 pixels over 4
    // blanks move each glyph after a blank 2.5 pixels more.
    if (stretch != 0)
        for (const auto& [from, length] : run.characters)
            blanks += length == 1 && from < text.size() && text[from] == u' ' ? 1 : 0;
    const double perBlank = blanks > 0 ? stretch / blanks : 0;

    RunFont& facts = runFont(run.font);
    QVarLengthArray<QPointF, 32> places(count);
    double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
    double shift = 0;
    for (int i = 0; i < count; ++i) {
        // The shift grows after the blank is placed, so the blank stays and the glyphs after it
        // move.
        places[i] = run.positions[i] + QPointF(shift, 0);
        const auto& [from, length] = run.characters[i];
        if (perBlank != 0 && length == 1 && from < text.size() && text[from] == u' ')
            shift += perBlank;
        const QRectF& box = glyphBox(facts, run.font, run.glyphs[i]);
        if (box.isEmpty())
            continue; // a blank
        left = std::min(left, places[i].x() + box.left());
        right = std::max(right, places[i].x() + box.right());
        top = std::min(top, places[i].y() + box.top());
        bottom = std::max(bottom, places[i].y() + box.bottom());
    }
    // A run of blanks has no ink; its empty box is widened by atLeastAPoint so prepare still has
    // something to test.
    const QRectF ink = left <= right ? QRectF(QPointF(left, top), QPointF(right, bottom)) : QRectF();
    const QRectF bounds = atLeastAPoint(runToDevice.mapRect(ink));
    if (!page_->prepare(bounds))
        return;
    applyGraphicsState(pen_.color().alphaF() * opacity_, 1);
    page_->setFillColor(pen_.color());

    PdfFont* font = facts.font;
    if (!font) {
        drawOutlines(run, runToDevice, bounds);
        return;
    }
    // Widths from the font are taken in thousandths of the size, so 500 at size 12 gives an
    // advance of 6 pixels.
    const double size = run.font.pixelSize();
    QVarLengthArray<PdfPageContent::Glyph, 32> glyphs(count);
    for (int i = 0; i < count; ++i) {
        const auto& [from, length] = run.characters[i];
        // A cluster that lies outside the text passes an empty view.
        const QStringView characters =
            from >= 0 && from + length <= text.size() ? text.mid(from, length) : QStringView();
        const quint16 id = font->characterId(run.glyphs[i], characters);
        glyphs[i] = {id, places[i].x(), places[i].y(), font->width(id) * size / 1000};
    }
    page_->showGlyphs(font->resourceName(), font->object(), size, runToDevice, glyphs.constData(), count);
    markPainted(bounds);
}

void PdfPaintEngine::drawOutlines(const ShapedRun& run, const QTransform& runToDevice, const QRectF& bounds) {
    QPainterPath outlines;
    for (qsizetype i = 0; i < run.glyphs.size(); ++i)
        outlines.addPath(run.font.pathForGlyph(run.glyphs[i]).translated(run.positions[i]));
    // Filled with the pen colour that drawShapedRun set before calling.
    page_->addPath(outlines, runToDevice);
    page_->fill(false);
    markPainted(bounds);
}

int PdfPaintDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return size_.width();
    case PdmHeight:
        return size_.height();
    case PdmWidthMM:
        // Example at 300 pixels per inch: 2480 pixels give lround(2480 × 25.4 / 300) = 210 mm.
        return int(std::lround(size_.width() * 25.4 / pixelsPerInch_));
    case PdmHeightMM:
        return int(std::lround(size_.height() * 25.4 / pixelsPerInch_));
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return pixelsPerInch_;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
}
