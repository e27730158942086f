#pragma once

#include "PrinterCatalog.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

// A print job on a QPrinter at its high resolution. Qt hands the printing
// system one paper for the whole job, so where the paper or orientation
// changes between pages the pages so far go to the printer as a job of
// their own and the next ones start another, in page order. A job that
// writes a file keeps every page in it, each on its own paper.
class QtPrintJob final : public PrintJob {
public:
    QtPrintJob(const QPrinterInfo& printer, const PrintJobRequest& request);
    ~QtPrintJob() override;

    QPainter* newPage(const PrintJobRequest& page) override;
    void finish() override;
    // Throws away the pages of the current paper; those sent before stay sent.
    void abort() override;
    int resolution() const override { return printer_->resolution(); }
    QMargins unprintableMargins() const override;

private:
    void startPrinter(const PrintJobRequest& page);
    static QPageLayout layoutOf(const PrintJobRequest& page);

    QPrinterInfo info_;
    PrinterJobSettings settings_;
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    // Pages started on the current printer.
    int pages_ = 0;
};
