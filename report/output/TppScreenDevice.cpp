/*
 * Drives the preview: a job's pages arrive through AcceptPage, and the wanted one is copied into
 * currentPage_ and drawn into the bitmap by picture_ through drawIntoBitmap, which takes zoom,
 * visible area and colour from viewer_ when there is one. Other pages only update the status text,
 * which goes to the base class before the viewer is told. BeginJob keeps the page on show in
 * shownPage_ so AbortJob can restore it, and Notify resets the device when the publisher is
 * removed or redraws on the report's redraw notice.
 */
#include "TppScreenDevice.h"

#include "ClassBuilder.h"
#include "ScreenViewer.h"
#include "TppDrawCommand.h"
#include "TppProducer.h"
#include "TppPublisher.h"
#include "TppResourceManager.h"

namespace {

// The report asks its viewers to draw the page on show again.
constexpr int kRedrawPageNotice = 87;

} // namespace

const ClassInfo& TppScreenDevice::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppScreenDevice>("TppScreenDevice", &TppRasterDevice::staticClassInfo(), [](auto&) {});
    return info;
}

TppScreenDevice::TppScreenDevice(OwnedComponent* owner) : TppRasterDevice(owner) {
    SetScreenResolution(screenResolution());
    // Only the first page is requested; ResetDevice restores the same request.
    DeviceRequest().PageSetting = psFirstPage;
    DeviceRequest().PageRequested = 1;
}

TppScreenDevice::~TppScreenDevice() {
    markDestroying();
}

QColor TppScreenDevice::SurroundColor() {
    return TppImageDevice::SurroundColor();
}

void TppScreenDevice::SetScreenResolution(const DeviceResolution& screen) {
    picture_.HorizontalPixelsPerInch = screen.pixelsPerInch(Axis::Horizontal);
    picture_.VerticalPixelsPerInch = screen.pixelsPerInch(Axis::Vertical);
}

QSize TppScreenDevice::FullPageSize(const TppPageDef& pageDef) const {
    return picture_.PaperSize(pageDef);
}

void TppScreenDevice::BeginJob() {
    TppRasterDevice::BeginJob();
    SetStatusText(LanguageString(kMsgAccessingData));
    // AbortJob looks for currentPage_ still having no page number to know that the job brought no
    // page.
    shownPage_.Assign(currentPage_);
    currentPage_.ResetPage();
}

void TppScreenDevice::AbortJob() {
    // A job cancelled before any wanted page arrived gives back the page that was on show, so the
    // status names it rather than page 0.
    if (currentPage_.AbsolutePageNo == 0 && shownPage_.AbsolutePageNo > 0)
        currentPage_.Assign(shownPage_);
    SetStatusText(currentPage_.PageText());
    TppRasterDevice::AbortJob();
}

void TppScreenDevice::FinishJob() {
    SetStatusText(pageStatus());
    TppRasterDevice::FinishJob();
}

QString TppScreenDevice::pageStatus() const {
    // Once the publisher knows the last page the page-of text is used, for example page 3 of 10;
    // until then the page text alone.
    return Publisher() && Publisher()->LastPageKnown() ? currentPage_.PageOfText() : currentPage_.PageText();
}

void TppScreenDevice::ResetDevice() {
    TppRasterDevice::ResetDevice();
    // Without a viewer window there is no page or bitmap to clear; the page request is reset
    // either way.
    if (viewer_ && viewer_->HasWindow()) {
        currentPage_.ResetPage();
        if (TppProducer* report = viewer_->Report())
            currentPage_.SetPrinterSetup(report->PrinterSetup());
        // A null page makes drawIntoBitmap draw only the grey bitmap.
        drawIntoBitmap(nullptr);
        viewer_->BitmapReset();
    }
    DeviceRequest().PageSetting = psFirstPage;
    DeviceRequest().PageRequested = 1;
}

void TppScreenDevice::SetStatusText(const QString& text) {
    if (!StatusEnabled)
        return;
    storeStatus(text);
    if (viewer_)
        viewer_->StatusChanged();
    // Pending messages are processed so the viewer can show the new status during a long job.
    processPendingMessages();
}

void TppScreenDevice::processPendingMessages() {
    if (viewer_)
        viewer_->ProcessPendingMessages();
}

void TppScreenDevice::AcceptPage(TppPage& page) {
    TppRasterDevice::AcceptPage(page);
    // A viewer that does not show pages gets only what the base class does with the page.
    if (viewer_ && !viewer_->ShowsPages())
        return;
    const QStringList numbers = {QString::number(page.AbsolutePageNo),
                                 QString::number(page.AbsolutePageCount), page.DocumentName};
    const bool lastPageKnown = Publisher() && Publisher()->LastPageKnown();
    // A status-only wanted page only reports progress: drawing page n of m when the last page is
    // known, else calculating page n of the document.
    if (WantedPage() && StatusOnlyPage()) {
        SetStatusText(lastPageKnown
                          ? LanguageStringFmt(kMsgDrawingPage, numbers)
                          : LanguageStringFmt(kMsgCalculatingPage, {numbers[0], page.DocumentName}));
    } else if (WantedPage()) {
        currentPage_.Assign(page);
        drawIntoBitmap(&currentPage_);
        // Stored directly rather than through SetStatusText, so the viewer hears of it once,
        // through PageShown.
        storeStatus(pageStatus());
        if (viewer_)
            viewer_->PageShown();
    } else if (page.Calculation) {
        SetStatusText(LanguageStringFmt(kMsgCalculatingPage, {numbers[0], page.DocumentName}));
        if (page.AbsolutePageCount != currentPage_.AbsolutePageCount && currentPage_.AbsolutePageNo > 0) {
            // The count becomes known only now (two passes): "Page n of m"
            // on the page already on show catches up.
            currentPage_.AbsolutePageCount = page.AbsolutePageCount;
            // PageCount counts within a control group break, so it is taken over only when both
            // pages belong to the same break.
            if (page.ControlGroupBreakNo == currentPage_.ControlGroupBreakNo)
                currentPage_.PageCount = page.PageCount;
            // Only pages with updatable commands need redrawing.
            if (!currentPage_.UpdatableCommands().isEmpty()) {
                currentPage_.RefreshUpdatables(this);
                processPendingMessages();
            }
        }
    }
}

void TppScreenDevice::ShowPage(const TppPage& page) {
    currentPage_.Assign(page);
    drawIntoBitmap(&currentPage_);
}

void TppScreenDevice::RedrawPage() {
    // With no page number there is no page on show, so only the grey bitmap is drawn.
    drawIntoBitmap(currentPage_.AbsolutePageNo > 0 ? &currentPage_ : nullptr);
}

void TppScreenDevice::drawIntoBitmap(TppPage* page) {
    TppImageDevice::ScreenView view;
    if (viewer_) {
        // Without a viewer the view keeps its defaults.
        view.zoom = viewer_->ZoomSetting();
        view.percentage = viewer_->ZoomPercentage();
        view.visibleArea = viewer_->VisibleArea();
        view.pixelRatio = viewer_->DevicePixelRatio();
        view.pageColor = viewer_->PageColor();
    }
    // OnPageDrawn fires only when the picture was drawn and for a real page, never for the grey
    // bitmap.
    if (picture_.DrawScreenPicture(currentPage_.PageDef(), page, view) && page && OnPageDrawn)
        OnPageDrawn(this);
}

bool TppScreenDevice::RedrawCommand(TppDrawCommand& command) {
    // Without a bitmap there is nothing to redraw, and the command counts as handled.
    if (PageBitmap().isNull())
        return true;
    const bool drawn = picture_.RedrawCommand(command);
    if (drawn && viewer_)
        viewer_->CopyToScreen(QRect(QPoint(command.DeviceLeft, command.DeviceTop),
                                    QPoint(command.DeviceRight - 1, command.DeviceBottom - 1)));
    return drawn;
}

void TppScreenDevice::Notify(TppCommunicator* sender, int operation) {
    // Worked out before the base class handles the notice, so the comparison uses the publisher
    // the device had when the notice came.
    const bool publisherGone = operation == ppopRemove && Publisher() && sender == Publisher();
    TppRasterDevice::Notify(sender, operation);
    if (publisherGone) {
        if (viewer_)
            viewer_->ReportGone();
        ResetDevice();
    } else if (operation == kRedrawPageNotice && viewer_ && sender == viewer_->Report()) {
        RedrawPage();
        viewer_->PageShown();
    }
}
