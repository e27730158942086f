#include "TppImageDevice.h"

#include "ClassBuilder.h"
#include "ScreenPageGeometry.h"
#include "TppDrawText.h"
#include "TppPage.h"

#include <QPainter>
#include <QScopedValueRollback>
#include <QtMath>
#include <cmath>

namespace {

// The grey around the page (the system's button-shadow colour).
const QColor kSurroundColor(0x80, 0x80, 0x80);

// A page at 250 % on a screen of ratio 4 would take hundreds of megabytes;
// above this many pixels the ratio is lowered to fit, and the page shows a
// little softer rather than not at all.
constexpr qreal kMaxPicturePixels = 32.0 * 1024 * 1024;

qreal pictureRatio(qreal wanted, QSize logical) {
    if (!std::isfinite(wanted) || wanted <= 0)
        return 1;
    const qreal pixels = qreal(std::max(1, logical.width())) * std::max(1, logical.height());
    if (pixels * wanted * wanted > kMaxPicturePixels)
        return std::max<qreal>(1, std::sqrt(kMaxPicturePixels / pixels));
    return wanted;
}

} // namespace

const ClassInfo& TppImageDevice::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppImageDevice>("TppImageDevice", &TppRasterDevice::staticClassInfo(), [](auto&) {});
    return info;
}

TppImageDevice::TppImageDevice(OwnedComponent* owner)
    : TppRasterDevice(owner), measurer_(std::make_shared<FontMetricsMeasurer>()) {}

QColor TppImageDevice::SurroundColor() {
    return kSurroundColor;
}

QSize TppImageDevice::PaperSize(const TppPageDef& paper) const {
    QPainter none;
    const DrawSurface resolution(none, HorizontalPixelsPerInch, VerticalPixelsPerInch, *measurer_, false);
    return QSize(resolution.toPixels(paper.mmWidth, Axis::Horizontal),
                 resolution.toPixels(paper.mmHeight, Axis::Vertical));
}

void TppImageDevice::BeginJob() {
    if (!InJob())
        pages_.clear();
    TppRasterDevice::BeginJob();
}

void TppImageDevice::AcceptPage(TppPage& page) {
    TppRasterDevice::AcceptPage(page);
    if (ShouldOutput())
        pages_.append({page.AbsolutePageNo, RenderPage(page)});
}

QImage TppImageDevice::RenderPage(TppPage& page) {
    QPainter painter;
    DrawSurface surface(painter, HorizontalPixelsPerInch, VerticalPixelsPerInch, *measurer_, false);
    const QSize size = PaperSize(page.PageDef());
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(int(HorizontalPixelsPerInch / 0.0254));
    image.setDotsPerMeterY(int(VerticalPixelsPerInch / 0.0254));
    painter.begin(&image);
    PaintPage(page, surface);
    painter.end();
    return image;
}

bool TppImageDevice::DrawScreenPicture(const TppPageDef& paper, TppPage* page, const ScreenView& view) {
    // A paper without size has no geometry; nothing is drawn for it.
    if (paper.mmWidth <= 0 || paper.mmHeight <= 0)
        return false;
    const QSize full = PaperSize(paper);
    const ScreenPageGeometry geometry = computeScreenPageGeometry(view.zoom, view.percentage, full,
                                                                  view.visibleArea, HorizontalPixelsPerInch);
    pictureSize_ = geometry.bitmap;
    pageRect_ = QRect((pictureSize_.width() - geometry.pageWidthPx) / 2,
                      (pictureSize_.height() - geometry.pageHeightPx) / 2, geometry.pageWidthPx,
                      geometry.pageHeightPx);
    zoom_ = {(long double)geometry.pageWidthPx / std::max(1, full.width()),
             (long double)geometry.pageHeightPx / std::max(1, full.height())};
    zoomPercent_ = geometry.zoomPercent;

    const qreal ratio = pictureRatio(view.pixelRatio, pictureSize_);
    picture_ = QImage(qCeil(pictureSize_.width() * ratio), qCeil(pictureSize_.height() * ratio),
                      QImage::Format_RGB32);
    if (picture_.isNull())
        return false;
    picture_.setDevicePixelRatio(ratio);
    picture_.fill(kSurroundColor);
    // From here on the painter works in logical pixels and scales by the ratio.
    QPainter painter(&picture_);
    // The frame is one logical pixel wide: filled, not stroked, as a hairline
    // is one device pixel thin and would leave the page's far edges grey.
    painter.fillRect(pageRect_, Qt::black);
    if (const QRect inside = pageRect_.adjusted(1, 1, -1, -1); inside.isValid())
        painter.fillRect(inside, view.pageColor);
    // The renderers start from the pen and brush they always found.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(view.pageColor);
    if (page) {
        DrawSurface surface = screenSurface(painter);
        DrawPageOn(*page, surface);
    }
    return true;
}

bool TppImageDevice::RedrawCommand(TppDrawCommand& command) {
    if (picture_.isNull())
        return false;
    QPainter painter(&picture_);
    DrawSurface surface = screenSurface(painter);
    // The old text is painted over: a transparent text is drawn opaque.
    std::optional<QScopedValueRollback<bool>> opaque;
    if (auto* text = dynamic_cast<TppDrawText*>(&command))
        opaque.emplace(text->Transparent, false);
    return DrawCommandOn(command, surface);
}

QImage TppImageDevice::PagePicture(const TppPage& page) {
    // The commands learn their device boxes: a copy's do.
    TppPage drawn;
    drawn.Assign(page);
    if (!DrawScreenPicture(drawn.PageDef(), &drawn, ScreenView()))
        return {};
    return picture_.copy(pageRect_);
}

DrawSurface TppImageDevice::screenSurface(QPainter& painter) const {
    DrawSurface surface(painter, HorizontalPixelsPerInch, VerticalPixelsPerInch, *measurer_, false);
    surface.screenZoom = zoom_;
    return surface;
}

void TppImageDevice::PlaceCommand(TppDrawCommand& command, const DrawSurface& surface) const {
    if (!surface.isScreen()) {
        TppRasterDevice::PlaceCommand(command, surface);
        return;
    }
    // Each length at 100 % first, then zoomed: commands that meet on the
    // page meet on the screen at every zoom.
    const int l = surface.toPixels(command.Left(), Axis::Horizontal);
    const int t = surface.toPixels(command.Top(), Axis::Vertical);
    const int w = surface.toPixels(command.Width(), Axis::Horizontal);
    const int h = surface.toPixels(command.Height(), Axis::Vertical);
    command.DeviceLeft = int(roundHalfEven(l * surface.screenZoom->x)) + pageRect_.left();
    command.DeviceTop = int(roundHalfEven(t * surface.screenZoom->y)) + pageRect_.top();
    command.DeviceRight = int(roundHalfEven((l + w) * surface.screenZoom->x)) + pageRect_.left();
    command.DeviceBottom = int(roundHalfEven((t + h) * surface.screenZoom->y)) + pageRect_.top();
}
