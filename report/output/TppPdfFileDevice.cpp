#include "TppPdfFileDevice.h"

#include "ClassBuilder.h"
#include "DrawSurface.h"
#include "JobThread.h"
#include "PdfDocument.h"
#include "TextMeasurer.h"
#include "TppDrawImage.h"
#include "TppOutlineDrawCommand.h"
#include "TppPage.h"

#include <algorithm>

const ClassInfo& TppPdfFileDevice::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppPdfFileDevice>("TppPdfFileDevice", &TppFileDevice::staticClassInfo(), [](auto&) {});
    return info;
}

const FileDeviceTraits& TppPdfFileDevice::Traits() {
    static const FileDeviceTraits traits{[] { return QStringLiteral("PDF File"); }, QStringLiteral("pdf"),
                                         QStringLiteral("PDF files|*.PDF|All files|*.*")};
    return traits;
}

TppPdfFileDevice::TppPdfFileDevice(OwnedComponent* owner)
    : TppFileDevice(owner), measurer_(std::make_shared<FontMetricsMeasurer>()) {}

TppPdfFileDevice::~TppPdfFileDevice() {
    markDestroying();
    FinishOnDestroy();
    // A file that was never completed is discarded by the base; the
    // document goes first, while the file it writes to still exists.
    stopDrawing();
}

void TppPdfFileDevice::stopDrawing() {
    // The document holds fonts of the drawing thread, which go with it.
    if (drawing_)
        drawing_->stop([this] { document_.reset(); });
    drawing_.reset();
    document_.reset();
}

void TppPdfFileDevice::BeginJob() {
    const bool starting = !InJob() && !FileOpen();
    TppFileDevice::BeginJob();
    if (!starting)
        return;
    jobPixelsPerInch_ = std::clamp(PixelsPerInch, 72, 2400);
    created_ = CreationDate.value_or(QDateTime::currentDateTime());
    title_.clear();
    outline_.reset();
    document_ = std::make_unique<PdfDocument>(Output(), jobPixelsPerInch_);
    drawing_ = std::make_unique<JobThread>();
}

void TppPdfFileDevice::DiscardFile() {
    stopDrawing();
    TppFileDevice::DiscardFile();
}

void TppPdfFileDevice::WritePage(TppPage& page) {
    if (!document_)
        return;
    // The outline is not drawn; the last page's becomes the bookmarks.
    if (const TppOutlineDrawCommand* outline = page.FindOutlineDrawCommand()) {
        outline_ = std::make_unique<TppOutlineDrawCommand>();
        outline_->Assign(*outline);
    }
    // The report may change or free its page once it has handed it on.
    auto copy = std::make_shared<TppPage>();
    copy->Assign(page, [](const TppDrawCommand& command) {
        return dynamic_cast<const TppOutlineDrawCommand*>(&command) == nullptr;
    });
    drawing_->post([this, copy] { drawPage(*copy); });
}

void TppPdfFileDevice::drawPage(TppPage& page) {
    if (document_->pageCount() == 0)
        title_ = page.DocumentName;
    const TppPageDef& paper = page.PageDef();
    QPainter& painter = document_->beginPage(QSizeF(paper.mmWidth, paper.mmHeight));
    // A picture that came as a JPEG file is stored as that file.
    for (int i = 0; i < page.DrawCommandCount(); ++i)
        if (const auto* image = dynamic_cast<const TppDrawImage*>(page.DrawCommand(i)))
            if (const auto* pixels = std::get_if<QImage>(&image->Picture());
                pixels && !image->EncodedPicture().isEmpty())
                document_->engine().setJpegSource(*pixels, image->EncodedPicture());
    DrawSurface surface(painter, jobPixelsPerInch_, jobPixelsPerInch_, *measurer_, true);
    painter_.PaintPage(page, surface);
    document_->endPage(page.AbsolutePageNo);
}

void TppPdfFileDevice::FinishJob() {
    try {
        if (drawing_)
            drawing_->finish();
    } catch (...) {
        endJobWithoutFile();
        throw;
    }
    // A PDF file holds at least one page: a job that wrote none leaves no
    // file, and an older one stays as it was.
    if (FileOpen() && (!document_ || document_->pageCount() == 0)) {
        endJobWithoutFile();
        return;
    }
    try {
        TppFileDevice::FinishJob();
    } catch (...) {
        stopDrawing();
        throw;
    }
    stopDrawing();
}

void TppPdfFileDevice::endJobWithoutFile() {
    stopDrawing();
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): the file device's would complete and keep the file.
    TppDevice::FinishJob();
    DiscardOutput();
}

void TppPdfFileDevice::CompleteFile() {
    if (!document_ || !drawing_)
        return;
    // The fonts are written where they were used.
    drawing_->post([this] {
        document_->finish({title_, created_}, outline_ ? outline_->Tree() : nullptr);
        document_.reset();
    });
    drawing_->finish();
}
