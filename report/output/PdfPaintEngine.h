#pragma once

#include "PdfPageContent.h"
#include "TextShaping.h"

#include <QHash>
#include <QPaintDevice>
#include <QPaintEngine>
#include <memory>

class PdfFont;
class PdfFonts;
class PdfImages;
class PdfObjectWriter;
class QPainter;

// Paints onto the pages of a PDF file: what a QPainter draws becomes page
// content, texts as glyphs of embedded fonts, pictures as images stored
// once. The renderers of every raster device draw through it unchanged.
//
// Two things keep pages small and quick without changing their look: a
// clip is written only around drawings that reach beyond it, and a fill in
// white where nothing has been painted yet (the background of a text on
// white paper) is left out, since the paper shows white there already.
class PdfPaintEngine final : public QPaintEngine {
public:
    PdfPaintEngine(PdfObjectWriter& writer, PdfFonts& fonts, PdfImages& images);
    ~PdfPaintEngine() override;

    // The page the painter draws on next; its content until endPage().
    void beginPage(double pointsPerPixel, double pageHeight);
    // The finished page's content stream and resources.
    std::pair<QByteArray, QByteArray> endPage();

    // Draws a line of text with its origin on the baseline, as
    // QPainter::drawText would, but lays it out once: through the painter
    // so its pen, clip and transform hold, as glyphs on a PDF painter,
    // with drawText on any other.
    static void drawText(QPainter& painter, const QPointF& baseline, const QString& text);
    // The bytes of the JPEG file `image` was decoded from, for the page
    // being drawn: the file keeps them as they are.
    void setJpegSource(const QImage& image, const QByteArray& jpeg);

    bool begin(QPaintDevice* device) override;
    bool end() override;
    void updateState(const QPaintEngineState& state) override;
    void drawRects(const QRectF* rects, int count) override;
    void drawRects(const QRect* rects, int count) override;
    void drawLines(const QLineF* lines, int count) override;
    void drawLines(const QLine* lines, int count) override;
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override;
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override;
    void drawTextItem(const QPointF& origin, const QTextItem& item) override;
    Type type() const override { return QPaintEngine::User; }

private:
    class PaintedArea;
    // What a raw font's glyphs need on the page: the file's font for its
    // face (none when drawn as outlines) and each glyph's ink box.
    struct RunFont {
        PdfFont* font = nullptr;
        std::vector<QRectF> boxes;
        std::vector<bool> boxed;
    };

    void drawShapedRun(const ShapedRun& run, const QPointF& origin, QStringView text, double stretch);
    void drawOutlines(const ShapedRun& run, const QTransform& runToDevice, const QRectF& bounds);
    void fillAndStroke(const QPainterPath& path, bool fillIt, bool strokeIt);
    void fillRect(const QRectF& rect);
    bool skipsWhiteFill(const QRectF& bounds) const;
    QRectF strokeBounds(const QRectF& bounds) const;
    bool applyFill(const QBrush& brush);
    void applyStroke();
    void applyGraphicsState(double fillAlpha, double strokeAlpha);
    bool painting() const;
    void markPainted(const QRectF& bounds);
    RunFont& runFont(const QRawFont& font);
    static const QRectF& glyphBox(RunFont& facts, const QRawFont& font, quint32 glyph);

    PdfObjectWriter& writer_;
    PdfFonts& fonts_;
    PdfImages& images_;
    std::unique_ptr<PdfPageContent> page_;
    double pageScale_ = 1;
    double pageHeight_ = 0;
    std::unique_ptr<PaintedArea> painted_;
    TextShaper shaper_;

    QPen pen_;
    QBrush brush_;
    QTransform transform_;
    std::optional<PdfClip> clip_;
    bool clipEnabled_ = false;
    double opacity_ = 1;
    QPainter::CompositionMode mode_ = QPainter::CompositionMode_SourceOver;
    bool smoothImages_ = false;

    // The glyph run drawText hands the painter, which passes it back
    // through drawTextItem with the painter's state in force.
    struct PendingRun {
        const ShapedRun* run;
        QPointF origin;
        QStringView text;
    };
    const PendingRun* pending_ = nullptr;

    QHash<qint64, QByteArray> jpegSources_;
    QHash<QRawFont, RunFont> runFonts_;
    // Extended graphics states (opacity, multiplying) and hatch patterns,
    // each written once for the file.
    QHash<QByteArray, std::pair<QByteArray, int>> graphicsStates_;
    QHash<int, std::pair<QByteArray, int>> patterns_;
};

// The paint device a PDF painter draws on: one page at a time, in pixels
// at the file's resolution.
class PdfPaintDevice final : public QPaintDevice {
public:
    PdfPaintDevice(PdfPaintEngine& engine, int pixelsPerInch)
        : engine_(engine), pixelsPerInch_(pixelsPerInch) {}
    void setPageSize(const QSize& pixels) { size_ = pixels; }
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    PdfPaintEngine& engine_;
    int pixelsPerInch_;
    QSize size_;
};
