#pragma once

#include "TppFileDevice.h"
#include "TppRasterDevice.h"

#include <QDateTime>
#include <memory>
#include <optional>

class JobThread;
class PdfDocument;
class TppOutlineDrawCommand;
class TextMeasurer;

// Writes the pages it wants to a PDF file, one PDF page per report page in
// that page's own paper size and orientation, drawn by the same renderers
// as the screen and the printer. Texts stay text: the fonts are embedded
// as subsets, so the file looks the same everywhere and its texts can be
// selected and searched; pictures are stored without loss, once each. The
// document name is the file's title, and the outline of the last page
// written becomes the file's bookmarks. Like the archive, the file appears
// under its name only once it is complete; a job without pages leaves none.
//
// Pages are drawn and written on a thread of the device's own, from a copy,
// while the report makes the next ones; a failure there is thrown from the
// next page or from FinishJob.
class TppPdfFileDevice : public TppFileDevice {
public:
    PW_CLASS_INFO

    explicit TppPdfFileDevice(OwnedComponent* owner = nullptr);
    ~TppPdfFileDevice() override;

    QString DeviceName() const override { return QStringLiteral("PdfFile"); }
    static const FileDeviceTraits& Traits();

    // Rich text and barcodes are drawn, as on paper.
    bool IsRasterDevice() const override { return true; }
    bool DrawCommand(TppDrawCommand& command) override { return painter_.DrawCommand(command); }
    bool RedrawCommand(TppDrawCommand& command) override { return painter_.RedrawCommand(command); }

    // Device pixels an inch that lengths are rounded to, as a printer of
    // that resolution would; ignored while in a job.
    int PixelsPerInch = 600;
    // Defaults to Qt's font metrics.
    void SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer) { measurer_ = std::move(measurer); }
    // When the file says it was made: the moment the job begins unless
    // set; an invalid moment says nothing, so that the same pages make the
    // same file every time.
    std::optional<QDateTime> CreationDate;

    void BeginJob() override;
    void FinishJob() override;
    void DiscardFile() override;

protected:
    void WritePage(TppPage& page) override;
    void CompleteFile() override;

private:
    // On the drawing thread.
    void drawPage(TppPage& page);
    void stopDrawing();
    void endJobWithoutFile();

    std::unique_ptr<JobThread> drawing_;
    TppRasterDevice painter_;
    std::shared_ptr<const TextMeasurer> measurer_;
    std::unique_ptr<PdfDocument> document_;
    int jobPixelsPerInch_ = 600;
    QString title_;
    QDateTime created_;
    std::unique_ptr<TppOutlineDrawCommand> outline_;
};
