#pragma once

#include "DrawSurface.h"
#include "TextMeasurer.h"
#include "TppRasterDevice.h"
#include "TppTypes.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <memory>
#include <optional>

class TppPageDef;

// Where a page becomes a picture, the one place: the page pictures the
// command line writes, the preview's page bitmap and the images of a job's
// pages are all drawn here, in one of two looks.
//
// The screen's (DrawScreenPicture, PagePicture): the page as the preview
// shows it, with the screen's fonts and its rules for lines and clipping, at
// a zoom, framed by one black pixel and set on grey. The paper's
// (RenderPage, and the pages of a job): the paper alone in its own colour,
// every length rounded to the resolution as a printer rounds it.
class TppImageDevice : public TppRasterDevice {
public:
    PW_CLASS_INFO

    explicit TppImageDevice(OwnedComponent* owner = nullptr);

    QString DeviceName() const override { return QStringLiteral("Image"); }

    int HorizontalPixelsPerInch = 96;
    int VerticalPixelsPerInch = 96;
    // Defaults to Qt's font metrics.
    void SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer) { measurer_ = std::move(measurer); }
    // The paper at 100 %, in pixels at the resolution.
    QSize PaperSize(const TppPageDef& paper) const;

    // The paper's look of the pages a job brings.
    struct RenderedPage {
        int absolutePageNo;
        QImage image;
    };
    const QList<RenderedPage>& Pages() const { return pages_; }

    void BeginJob() override;
    void AcceptPage(TppPage& page) override;
    // The paper's look of one page, regardless of any job.
    QImage RenderPage(TppPage& page);

    // What the preview asks of its picture: the zoom, the part of the window
    // the page is shown in (none: at 100 %), the screen's pixels to each of
    // the window's, the colour of the page.
    struct ScreenView {
        TppZoomSettingType zoom = zs100Percent;
        int percentage = 100;
        std::optional<QSize> visibleArea;
        qreal pixelRatio = 1;
        QColor pageColor = Qt::white;
    };
    // Draws the screen's look of the commands of `page` (none: the empty
    // paper) on a new picture of `paper` for the view, and keeps it; the
    // commands learn their device boxes in its logical pixels. False, and
    // nothing changed, for a paper without size; false with a null picture
    // when its pixels do not fit in memory.
    bool DrawScreenPicture(const TppPageDef& paper, TppPage* page, const ScreenView& view);
    // The picture holds the view's ratio of pixels to each logical one, and
    // carries that ratio, lowered where the picture would take too much.
    const QImage& ScreenPicture() const { return picture_; }
    // The picture's size, the page rectangle inside it, and the zoom (the
    // page's pixels to each at 100 %), in logical pixels.
    QSize ScreenPictureSize() const { return pictureSize_; }
    QRect PageRect() const { return pageRect_; }
    const DrawSurface::Zoom& Zoom() const { return zoom_; }
    int ZoomPercent() const { return zoomPercent_; }
    // Draws one command of the page on show again, over what the picture
    // shows there (a page count learnt later over the old one): a
    // transparent text is drawn opaque. False without a picture, or when no
    // renderer draws the command's kind.
    bool RedrawCommand(TppDrawCommand& command) override;
    // The paper alone in the screen's look at 100 %, its frame and all: the
    // page pictures the command line writes. A null picture when its pixels
    // do not fit in memory or the paper has no size.
    QImage PagePicture(const TppPage& page);
    // The grey around the page.
    static QColor SurroundColor();

protected:
    void PlaceCommand(TppDrawCommand& command, const DrawSurface& surface) const override;

private:
    DrawSurface screenSurface(QPainter& painter) const;

    std::shared_ptr<const TextMeasurer> measurer_;
    QList<RenderedPage> pages_;
    QImage picture_;
    QSize pictureSize_;
    QRect pageRect_;
    DrawSurface::Zoom zoom_;
    int zoomPercent_ = 100;
};
