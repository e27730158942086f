#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMap>
#include <QPainterPath>
#include <QRectF>
#include <QTransform>
#include <optional>

// A clip in device pixels: a rectangle, or a path within its bounds.
struct PdfClip {
    QRectF rect;
    std::optional<QPainterPath> path; // none for the rectangle itself

    static PdfClip of(const QRectF& rect) { return {rect.normalized(), std::nullopt}; }
    static PdfClip of(const QPainterPath& path) { return {path.boundingRect(), path}; }
    bool contains(const QRectF& bounds) const {
        return path ? path->contains(bounds) : rect.contains(bounds);
    }
    PdfClip intersected(const PdfClip& other) const;
    QPainterPath shape() const;
    bool operator==(const PdfClip& other) const { return rect == other.rect && path == other.path; }
};

// The content of one PDF page as it is drawn, in device pixels from the
// paper's top-left corner. Every piece of state (colours, lines, the font,
// the clip) is written only when a drawing needs it to differ from what is
// in force, so a page of texts reads as one text object with a move and a
// string for each; a clip is set only around drawings that reach beyond it,
// and taken off again by restoring the state saved before it.
class PdfPageContent {
public:
    // `pointsPerPixel` is 72 over the device resolution; `pageHeight` in points.
    PdfPageContent(double pointsPerPixel, double pageHeight);

    void setFillColor(const QColor& color);
    // An uncoloured tiling pattern painted in `color`.
    void setFillPattern(const QByteArray& name, int object, const QColor& color);
    void setStrokeColor(const QColor& color);
    void setLine(double width, int cap, int join, double miterLimit, const QList<double>& dashes,
                 double dashOffset);
    // An extended graphics state (opacity, blending).
    void setGraphicsState(const QByteArray& name, int object);
    // Whether one is in force: the default must then be set again.
    bool hasGraphicsState() const { return !state_.graphicsState.isEmpty(); }

    // Drawing is limited to `clip` (none: the whole page). Taken into
    // force only when a drawing reaches outside it.
    void setClip(const std::optional<PdfClip>& clip);
    // Before each drawing, the device box its marks lie in: false when
    // none of it shows; otherwise the clip is put in force if the drawing
    // needs it.
    bool prepare(const QRectF& bounds);

    void addPath(const QPainterPath& path, const QTransform& transform);
    void addRect(const QRectF& rect);
    void fill(bool evenOdd);
    void stroke();
    void fillAndStroke(bool evenOdd);

    void drawImage(const QByteArray& name, int object, const QTransform& unitSquareToDevice);

    // One placed glyph: its character id, its place (x along the run and
    // y down from the run's baseline, in run pixels), and the advance the
    // font's width table gives it there.
    struct Glyph {
        quint16 id;
        double x;
        double y;
        double advance;
    };
    // Glyphs of one font, `size` pixels high, in a run whose origin and
    // direction `runToDevice` gives.
    void showGlyphs(const QByteArray& fontName, int fontObject, double size, const QTransform& runToDevice,
                    const Glyph* glyphs, int count);

    // The page's content stream, its state all restored.
    QByteArray finish();
    // The resource dictionary the content names.
    QByteArray resources() const;

private:
    struct State {
        QByteArray fill;
        QByteArray stroke;
        QByteArray line;
        QByteArray graphicsState;
        QByteArray font; // name and size, as Tf takes them
    };
    void endText();
    void setState(QByteArray State::*field, const QByteArray& value, const char* operatorText);
    void restoreClip();
    void useResource(const char* kind, const QByteArray& name, int object);
    void point(double x, double y);
    void number(double value);

    QByteArray out_;
    State state_;
    State saved_;
    std::optional<PdfClip> clip_;
    std::optional<PdfClip> inForce_;
    bool inText_ = false;
    // Where the last text line began, while its matrix only moves.
    bool textMoves_ = false;
    QPointF lineOrigin_;
    QMap<QByteArray, QMap<QByteArray, int>> resources_;
    bool patternSpace_ = false;
};
