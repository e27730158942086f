/*
 * Shows the screen device's page bitmap in a scroll box and turns pages by filling the device's
 * request and asking it for pages. The device reports back through the ScreenViewer methods, which
 * resize and repaint the paint box and pass news on through the On... callbacks. SetReport ties
 * the device to a report's publisher. Page turning, Regenerate, AutoSearch and PrintReport each
 * check first that the device is not in a job. Clicks on the page go to the clickable draw command
 * under the pointer, and their errors go to OnError, never to the event loop.
 */
#include "TppViewer.h"

#include "PagewrightErrors.h"
#include "TppDrawCommand.h"
#include "TppProducer.h"
#include "TppPublisher.h"
#include "TppScreenDevice.h"
#include "ViewerPaintBox.h"

#include <QCoreApplication>
#include <QCursor>
#include <QPalette>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QtDebug>

// The page colour starts as the palette's Base colour, and the device is made in the initialiser
// so the body can wire up its job callbacks.
TppViewer::TppViewer(QWidget* parent)
    : QWidget(parent), pageColor_(palette().color(QPalette::Base)),
      device_(std::make_unique<TppScreenDevice>()) {
    resize(320, 120);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
    // One grey around the page: the bitmap's own beside the page, and the same
    // where the view is larger than the bitmap.
    QPalette surround = palette();
    surround.setColor(QPalette::Dark, TppScreenDevice::SurroundColor());
    setPalette(surround);
    // The default pump runs Qt's event loop once, so a cancel or a repaint can get through while a
    // job runs; callers may replace it.
    ProcessMessages = [] { QCoreApplication::processEvents(); };

    scrollBox_ = new QScrollArea(this);
    scrollBox_->setFrameShape(QFrame::NoFrame);
    // Keys belong to the preview around the viewer: its own page and scroll
    // keys, not the scroll box's single steps.
    scrollBox_->setFocusPolicy(Qt::NoFocus);
    scrollBox_->setBackgroundRole(QPalette::Dark);
    scrollBox_->viewport()->setBackgroundRole(QPalette::Dark);
    scrollBox_->viewport()->setAutoFillBackground(true);
    // Both bars start off; updateScrollRanges turns each on only when the bitmap outgrows the box.
    scrollBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    paintBox_ = new ViewerPaintBox(*this);
    scrollBox_->setWidget(paintBox_);
    // The scroll box covers the whole viewer, and resizeEvent keeps it that way.
    scrollBox_->setGeometry(rect());

    device_->SetViewer(this);
    // Only a started job marks the print state known; BitmapReset and ReportGone clear it again,
    // and ended or cancelled jobs only announce the change.
    device_->OnJobStarted = [this](TppDevice*) {
        printStateKnown_ = true;
        if (OnPrintStateChange)
            OnPrintStateChange();
    };
    const auto jobOver = [this](TppDevice*) {
        if (OnPrintStateChange)
            OnPrintStateChange();
    };
    device_->OnJobEnded = jobOver;
    device_->OnJobCancelled = jobOver;
}

// The report is unlinked from the device before the device is told it has no viewer.
TppViewer::~TppViewer() {
    SetReport(nullptr);
    device_->SetViewer(nullptr);
}

void TppViewer::SetReport(TppProducer* report) {
    // Setting the same report again does nothing, so the device is never linked twice to one
    // report.
    if (report_ == report)
        return;
    // The old report is let go, its publisher cleared and the device unlinked, before the new one
    // is linked.
    if (report_) {
        device_->SetPublisher(nullptr);
        report_->UnlinkFrom(device_.get());
    }
    report_ = report;
    if (report_) {
        device_->SetPublisher(&report_->Publisher());
        report_->LinkTo(device_.get());
        // The current page takes the new report's printer setup, so it is laid out the way that
        // report prints.
        device_->CurrentPage().SetPrinterSetup(report_->PrinterSetup());
    }
}

// Forgets the report without unlinking the device from it, unlike SetReport(nullptr).
void TppViewer::ReportGone() {
    report_ = nullptr;
    printStateKnown_ = false;
}

void TppViewer::SetZoomSetting(TppZoomSettingType value) {
    zoomSetting_ = value;
    // A hidden viewer only notes the zoom; showEvent redraws the page when the viewer appears.
    if (isVisible())
        redrawAtZoom();
    else
        update();
}

void TppViewer::SetZoomPercentage(int value) {
    // Larger values are cut down, so 400 becomes 250; nothing here sets a lower bound.
    zoomPercentage_ = std::min(value, 250);
    SetZoomSetting(zsPercentage);
}

void TppViewer::SetPageColor(const QColor& color) {
    pageColor_ = color;
    device_->RedrawPage();
    paintBox_->update();
}

// The paint box is hidden while the page is redrawn and the ranges are reset, then it is scrolled
// to the top left and shown again.
void TppViewer::redrawAtZoom() {
    paintBox_->hide();
    device_->RedrawPage();
    updateScrollRanges();
    scrollBox_->horizontalScrollBar()->setValue(0);
    scrollBox_->verticalScrollBar()->setValue(0);
    paintBox_->show();
}

QWidget* TppViewer::PaintBox() const {
    return paintBox_;
}

const TppPage& TppViewer::CurrentPage() const {
    return device_->CurrentPage();
}

int TppViewer::AbsolutePageNo() const {
    return device_->CurrentPage().AbsolutePageNo;
}

int TppViewer::ZoomPercent() const {
    return device_->ZoomPercent();
}

QString TppViewer::Status() const {
    return device_->StatusText();
}

bool TppViewer::Busy() const {
    return device_->InJob();
}

void TppViewer::SetHighlight(int pageNo, int command) {
    highlightPage_ = pageNo;
    highlightCommand_ = command;
    // The margins are half the box plus 40 pixels, so a 100 by 20 box asks for 90 and 50 around
    // its centre: the whole box and a rim show when the scroll box is large enough.
    const QRect box = HighlightBox();
    if (!box.isEmpty())
        scrollBox_->ensureVisible(box.center().x(), box.center().y(), box.width() / 2 + 40,
                                  box.height() / 2 + 40);
    paintBox_->update();
}

QRect TppViewer::HighlightBox() const {
    const TppPage& page = CurrentPage();
    // Nothing is marked when no page is asked for, when another page is on show, or when the index
    // is outside the page's commands.
    if (highlightPage_ <= 0 || page.AbsolutePageNo != highlightPage_ || highlightCommand_ < 0 ||
        highlightCommand_ >= page.DrawCommandCount())
        return {};
    const TppDrawCommand& command = *page.DrawCommand(highlightCommand_);
    // The corners are taken as inclusive, and the box is widened by 2 pixels on the left and 1 on
    // every other side.
    return QRect(QPoint(command.DeviceLeft, command.DeviceTop),
                 QPoint(command.DeviceRight, command.DeviceBottom))
        .adjusted(-2, -1, 1, 1);
}

bool TppViewer::PagesCancelled() const {
    // A cancelled job counts only once it has ended.
    return !device_->InJob() && device_->JobCancelled();
}

bool TppViewer::canTurnPages() const {
    // Turning needs a publisher, no running job and no cancelled one.
    return device_->Publisher() && !device_->InJob() && !device_->JobCancelled();
}

void TppViewer::requestPages() {
    // The device ends its job only once its page has come. A cancelled or
    // failed request brings no page, and would leave the viewer in a job
    // for good: every later page turn ignored, the window never freed.
    struct EndJob {
        TppViewer& viewer;
        ~EndJob() {
            TppPublisher* publisher = viewer.device_->Publisher();
            if (!viewer.device_->InJob() || !publisher)
                return;
            // The guard's destructor runs whether RequestPages returns or throws; a job still open
            // is aborted when the report has a cancel pending, and finished otherwise.
            if (viewer.report_ && viewer.report_->CancelPending())
                publisher->AbortJob();
            else
                publisher->FinishJob();
        }
    } endJob{*this};
    device_->RequestPages();
}

void TppViewer::requestPage(TppPageSettingType setting, int pageNo) {
    // The setting and the page number go into the device's request before it is sent.
    device_->DeviceRequest().PageSetting = setting;
    device_->DeviceRequest().PageRequested = pageNo;
    requestPages();
}

void TppViewer::ShowFirstPage() {
    if (canTurnPages() && AbsolutePageNo() != 1)
        requestPage(psFirstPage, 1);
}

void TppViewer::ShowLastPage() {
    if (canTurnPages() && !CurrentPage().LastPage)
        requestPage(psLastPage, AbsolutePageNo());
}

void TppViewer::ShowNextPage() {
    // Next stops at a page flagged as last, and Prior at page 1; ShowPage does no range check of
    // its own.
    if (canTurnPages() && !CurrentPage().LastPage)
        requestPage(psSinglePage, AbsolutePageNo() + 1);
}

void TppViewer::ShowPriorPage() {
    if (canTurnPages() && AbsolutePageNo() > 1)
        requestPage(psSinglePage, AbsolutePageNo() - 1);
}

void TppViewer::ShowPage(int pageNo) {
    if (canTurnPages() && pageNo != AbsolutePageNo())
        requestPage(psSinglePage, pageNo);
}

void TppViewer::Regenerate() {
    if (device_->InJob() || !report_)
        return;
    // The publisher and the device are both reset before OnReset runs, so the callback already
    // sees an empty viewer.
    report_->Publisher().Reset();
    device_->ResetDevice();
    if (OnReset)
        OnReset();
    requestPages();
}

void TppViewer::AutoSearch() {
    if (device_->InJob() || !report_)
        return;
    // The search is optional, and only a true result regenerates the pages.
    if (report_->RunAutoSearch && report_->RunAutoSearch())
        Regenerate();
}

void TppViewer::PrintReport() {
    if (!report_ || device_->InJob())
        return;
    TppProducer* report = report_;
    // The report's job runs to its end inside Print, so what it changes for
    // this one call is put back when Print returns.
    struct Restore {
        TppViewer& viewer;
        TppProducer& report;
        // These members are read when restore is built, before Print changes them; the setup
        // starts empty and is filled in just below.
        QString deviceType = report.DeviceType();
        bool autoSearch = report.ShowAutoSearchDialog();
        TppPrinterSetup setup{nullptr};
        ~Restore() {
            report.SetDeviceType(deviceType);
            report.SetShowAutoSearchDialog(autoSearch);
            viewer.device_->SetPublisher(&report.Publisher());
            // Only a printer setup that changed while printing makes the shown page take it and be
            // asked for again, at page 1 at least.
            if (!report.PrinterSetup().SameSettings(setup) || !report.PrinterSetup().SameLayout(setup)) {
                viewer.device_->CurrentPage().SetPrinterSetup(report.PrinterSetup());
                try {
                    viewer.requestPage(psSinglePage, std::max(1, viewer.AbsolutePageNo()));
                } catch (...) {
                    // The page comes again with the next request; the print
                    // job's own outcome is what the caller hears of.
                }
            }
        }
    } restore{*this, *report};
    restore.setup.Assign(report->PrinterSetup());
    // Detached, the screen device gets none of the print job's pages.
    device_->SetPublisher(nullptr);
    // AbsolutePageNo is 0 while no page is on show, so the report is told page 1 at least.
    report->CurrentPage = std::max(1, AbsolutePageNo());
    report->SetShowAutoSearchDialog(false);
    report->SetDeviceType(QStringLiteral("Printer"));
    report->Print();
}

void TppViewer::ScrollView(ScrollDirection direction) {
    QScrollBar* vertical = scrollBox_->verticalScrollBar();
    QScrollBar* horizontal = scrollBox_->horizontalScrollBar();
    // Each step moves one whole view: in a 600-pixel-high box, Down adds 600 to the vertical bar,
    // which clamps the value to its range.
    switch (direction) {
    case ScrollDirection::Up:
        vertical->setValue(vertical->value() - scrollBox_->height());
        break;
    case ScrollDirection::Down:
        vertical->setValue(vertical->value() + scrollBox_->height());
        break;
    case ScrollDirection::Left:
        horizontal->setValue(horizontal->value() - scrollBox_->width());
        break;
    case ScrollDirection::Right:
        horizontal->setValue(horizontal->value() + scrollBox_->width());
        break;
    }
}

QSize TppViewer::VisibleArea() const {
    return scrollBox_->size();
}

qreal TppViewer::DevicePixelRatio() const {
    return paintBox_->devicePixelRatioF();
}

void TppViewer::updateScrollRanges() {
    const QSize bitmap = device_->BitmapSize();
    const QSize area = scrollBox_->size();
    // A bar shows only when the bitmap is larger than the whole scroll box;
    // the page-width zoom has already left room for the vertical one.
    scrollBox_->setHorizontalScrollBarPolicy(bitmap.width() > area.width() ? Qt::ScrollBarAlwaysOn
                                                                           : Qt::ScrollBarAlwaysOff);
    scrollBox_->setVerticalScrollBarPolicy(bitmap.height() > area.height() ? Qt::ScrollBarAlwaysOn
                                                                           : Qt::ScrollBarAlwaysOff);
    // The paint box is at least the size of the viewport, so the grey surround fills whatever the
    // page leaves.
    paintBox_->resize(bitmap.expandedTo(scrollBox_->viewport()->size()));
}

void TppViewer::StatusChanged() {
    if (OnStatusChange)
        OnStatusChange();
}

void TppViewer::PageShown() {
    updateScrollRanges();
    // repaint draws at once instead of waiting for the event loop, which may be busy with a job.
    paintBox_->repaint();
    if (OnPageChange)
        OnPageChange();
}

void TppViewer::BitmapReset() {
    printStateKnown_ = false;
    updateScrollRanges();
    paintBox_->update();
}

void TppViewer::CopyToScreen(const QRect& box) {
    paintBox_->repaint(box);
}

void TppViewer::ProcessPendingMessages() {
    if (ProcessMessages)
        ProcessMessages();
}

void TppViewer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The count is raised for the whole resize, so Resizing() is true while OnPageChange runs.
    ++suspendCount_;
    scrollBox_->setGeometry(rect());
    device_->RedrawPage();
    updateScrollRanges();
    if (OnPageChange)
        OnPageChange();
    paintBox_->update();
    --suspendCount_;
}

bool TppViewer::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // Moved to a screen of another ratio: the page is drawn again for it, at
    // the same logical size, so nothing scrolls.
    if (event->type() == QEvent::ScreenChangeInternal &&
        !qFuzzyCompare(device_->PageBitmap().devicePixelRatio(), DevicePixelRatio())) {
        device_->RedrawPage();
        paintBox_->update();
    }
    return handled;
}

void TppViewer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A zoom chosen while hidden was only noted; the page takes it now.
    device_->RedrawPage();
    updateScrollRanges();
}

TppDrawCommand* TppViewer::clickableCommandAt(const QPoint& point) const {
    // The first listed command that is clickable and whose box holds the point wins, with the
    // edges counted as inside; none gives null.
    for (TppDrawCommand* command : device_->CurrentPage().ClickableCommands())
        if (command->Clickable() && point.x() >= command->DeviceLeft && point.x() <= command->DeviceRight &&
            point.y() >= command->DeviceTop && point.y() <= command->DeviceBottom)
            return command;
    return nullptr;
}

void TppViewer::mouseMovedOnPage(const QPoint& point) {
    // The hand shows only over a clickable command; elsewhere the paint box takes the viewer's own
    // cursor.
    if (clickableCommandAt(point))
        paintBox_->setCursor(Qt::PointingHandCursor);
    else
        paintBox_->setCursor(cursor());
}

void TppViewer::clickedOnPage(const QPoint& point) {
    const auto report = [this](const QString& message) {
        if (OnError)
            OnError(message);
        else
            qWarning().noquote() << message;
    };
    // Only Exception and std::exception are caught here, the first before the second.
    try {
        runClick(point);
    } catch (const Exception& error) {
        report(error.message());
    } catch (const std::exception& error) {
        report(QString::fromLocal8Bit(error.what()));
    }
}

void TppViewer::runClick(const QPoint& point) {
    if (TppDrawCommand* command = clickableCommandAt(point); command && command->ClickHandler) {
        command->ClickHandler(command);
        // A handler that sets RedrawPage gets the current page asked for again, and the flag is
        // cleared first so the next click starts clean.
        if (command->RedrawPage) {
            command->RedrawPage = false;
            requestPage(psSinglePage, AbsolutePageNo());
            // Nudging the pointer makes hover effects notice the new page.
            const QPoint at = QCursor::pos();
            QCursor::setPos(at - QPoint(1, 1));
            ProcessPendingMessages();
            QCursor::setPos(at);
            ProcessPendingMessages();
        }
    }
    // OnClick runs after every click on the page, even where no command was hit.
    if (OnClick)
        OnClick();
}
