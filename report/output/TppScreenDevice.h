#pragma once

#include "TextMeasurer.h"
#include "TppImageDevice.h"
#include "TppPage.h"
#include "TppRasterDevice.h"

#include <QImage>
#include <functional>
#include <memory>

class ScreenViewer;

// The preview's device: has the page the viewer wants drawn into an
// off-screen page bitmap at the viewer's zoom (grey surround, the page
// rectangle, the commands) by the picture device, which draws every
// picture of a page; keeps its own copy of that page, and reports progress
// as status texts. Without a viewer it draws at 100 %.
//
// Geometry (the bitmap's and the page's size, device boxes, zoom) is in the
// viewer's logical pixels. The bitmap itself holds the viewer's device pixel
// ratio of pixels for each of them and carries that ratio, so the painter
// draws text and lines at the screen's own resolution.
class TppScreenDevice : public TppRasterDevice {
public:
    PW_CLASS_INFO

    explicit TppScreenDevice(OwnedComponent* owner = nullptr);
    ~TppScreenDevice() override;

    QString DeviceName() const override { return QStringLiteral("Screen"); }

    ScreenViewer* Viewer() const { return viewer_; }
    void SetViewer(ScreenViewer* viewer) { viewer_ = viewer; }
    // The screen's pixels per inch of paper, what a page at 100 % is drawn at: given by whoever
    // owns the viewer and knows the screen, the report's screen pixel (96) until then.
    void SetScreenResolution(const DeviceResolution& screen);
    void SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer) {
        picture_.SetTextMeasurer(std::move(measurer));
    }

    // The device's own copy of the page on show.
    TppPage& CurrentPage() { return currentPage_; }
    const TppPage& CurrentPage() const { return currentPage_; }
    const QImage& PageBitmap() const { return picture_.ScreenPicture(); }
    // The bitmap's size in logical pixels.
    QSize BitmapSize() const { return picture_.ScreenPictureSize(); }
    // The page rectangle inside the bitmap, in logical pixels.
    QRect PageRect() const { return picture_.PageRect(); }
    long double ScaleX() const { return picture_.Zoom().x; }
    long double ScaleY() const { return picture_.Zoom().y; }
    int ZoomPercent() const { return picture_.ZoomPercent(); }
    // The paper at 100 %, in screen pixels.
    QSize FullPageSize(const TppPageDef& pageDef) const;
    // The grey the bitmap shows around the page.
    static QColor SurroundColor();

    bool StatusEnabled = true;
    std::function<void(TppScreenDevice*)> OnPageDrawn;

    void BeginJob() override;
    void AcceptPage(TppPage& page) override;
    void FinishJob() override;
    void AbortJob() override;
    void ResetDevice() override;
    bool DraftPagesAreStatus() const override { return false; }
    void SetStatusText(const QString& text) override;
    // Draws the command again on the bitmap and has the viewer show it.
    bool RedrawCommand(TppDrawCommand& command) override;
    void Notify(TppCommunicator* sender, int operation) override;

    // Draws the page on show into a new bitmap at the viewer's zoom (a
    // zoom change, a resize); only a grey bitmap while there is no page.
    void RedrawPage();
    // Makes a copy of the page the page on show and draws it, outside any
    // job (pictures of pages).
    void ShowPage(const TppPage& page);

private:
    // The status text as FinishJob leaves it: "Page n of m" once the last
    // page is known.
    QString pageStatus() const;
    void storeStatus(const QString& text) { TppRasterDevice::SetStatusText(text); }
    void drawIntoBitmap(TppPage* page);
    void processPendingMessages();

    ScreenViewer* viewer_ = nullptr;
    // Draws the bitmap, at the screen's resolution.
    TppImageDevice picture_;
    TppPage currentPage_;
    // The page on show when a job began, still on show when the job brings
    // none (cancelled): the status names it rather than "Page 0".
    TppPage shownPage_;
};
