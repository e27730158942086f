/*
 * Drives one QPrinter through a report's pages. The constructor configures the printer from the
 * request. newPage begins the painter on the first page and advances the printer after that.
 * finish or abort ends the painter. When the paper or orientation changes on a printer that writes
 * no file, the painter is ended and a fresh QPrinter is made, so pages_ counts pages only on the
 * current printer.
 */
#include "QtPrintJob.h"

#include <QPageSize>
#include <algorithm>

QtPrintJob::QtPrintJob(const QPrinterInfo& printer, const PrintJobRequest& request)
    : info_(printer), settings_(request.settings) {
    startPrinter(request);
}

QtPrintJob::~QtPrintJob() {
    if (painter_.isActive())
        painter_.end();
}

QPageLayout QtPrintJob::layoutOf(const PrintJobRequest& page) {
    // Report pages carry their own margins; the paper is used edge to edge.
    return QPageLayout(QPageSize(page.paperMillimetres, QPageSize::Millimeter),
                       page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

void QtPrintJob::startPrinter(const PrintJobRequest& page) {
    printer_ = std::make_unique<QPrinter>(info_, QPrinter::HighResolution);
    printer_->setDocName(settings_.documentName);
    if (!settings_.outputFileName.isEmpty())
        printer_->setOutputFileName(settings_.outputFileName);
    const QPageLayout layout = layoutOf(page);
    printer_->setPageSize(layout.pageSize());
    printer_->setPageOrientation(layout.orientation());
    printer_->setFullPage(true);
    printer_->setCopyCount(settings_.copies);
    printer_->setCollateCopies(settings_.collate);
    static const QPrinter::DuplexMode duplex[] = {QPrinter::DuplexNone, QPrinter::DuplexLongSide,
                                                  QPrinter::DuplexShortSide};
    // A duplex of 1, 2 or 3 picks none, long side or short side; 0 or less clamps to none, and
    // anything above 3 clamps to short side.
    printer_->setDuplex(duplex[std::clamp(settings_.duplex - 1, 0, 2)]);
    pages_ = 0;
}

QPainter* QtPrintJob::newPage(const PrintJobRequest& page) {
    const QPageLayout layout = layoutOf(page);
    if (pages_ > 0 && settings_.outputFileName.isEmpty()) {
        const QPageLayout current = printer_->pageLayout();
        if (!layout.pageSize().isEquivalentTo(current.pageSize()) ||
            layout.orientation() != current.orientation()) {
            // Ending the painter sends the pages of the paper so far.
            painter_.end();
            startPrinter(page);
        }
    }
    // Takes effect for the page started next.
    printer_->setPageSize(layout.pageSize());
    printer_->setPageOrientation(layout.orientation());
    // The first page on a printer begins the painter, and later ones ask the printer for a new
    // page; on failure this returns null and the page is not counted.
    const bool started = pages_ == 0 ? painter_.begin(printer_.get()) : printer_->newPage();
    if (!started)
        return nullptr;
    ++pages_;
    return &painter_;
}

void QtPrintJob::finish() {
    if (painter_.isActive())
        painter_.end();
}

void QtPrintJob::abort() {
    if (!painter_.isActive())
        return;
    // Aborting before ending the painter keeps the end from sending the current pages.
    printer_->abort();
    painter_.end();
}

QMargins QtPrintJob::unprintableMargins() const {
    const QRect paper = printer_->paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer_->pageRect(QPrinter::DevicePixel).toRect();
    return {page.left() - paper.left(), page.top() - paper.top(), paper.right() - page.right(),
            paper.bottom() - page.bottom()};
}
