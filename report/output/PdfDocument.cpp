/*
 * Writes a PDF file one page at a time. beginPage sizes the paint device and starts the engine's
 * page, the caller draws through the returned painter, and endPage writes that page's content
 * stream and page object at once. The fonts, page tree, bookmarks, catalogue and info wait for
 * finish, because the font subsets and the page list are complete only after the last page. The
 * page-tree object is reserved in the constructor, so each page can name its parent before that
 * object is written.
 */
#include "PdfDocument.h"

#include "PdfOutline.h"
#include "TppFileDevice.h"

#include <QTimeZone>
#include <cmath>

namespace {

constexpr double kPointsPerInch = 72;
constexpr double kMicronsPerInch = 25400;

} // namespace

PdfDocument::PdfDocument(QIODevice& out, int pixelsPerInch)
    : pixelsPerInch_(pixelsPerInch), writer_(out), fonts_(writer_), images_(writer_),
      engine_(writer_, fonts_, images_), device_(engine_, pixelsPerInch), pagesObject_(writer_.reserve()) {}

// A page that was begun but never ended, as when drawing throws between beginPage and endPage, is
// ended here.
PdfDocument::~PdfDocument() {
    if (painter_.isActive())
        painter_.end();
}

QPainter& PdfDocument::beginPage(const QSizeF& paper) {
    // Hundredths of a point: the thousandth of a millimetre that makes eleven
    // inches 279401 must not make Letter paper 792.003 points high.
    const auto points = [](double microns) {
        // Microns to points, rounded to hundredths: 279401 µm is 792.0028 points, which rounds to
        // 792.00.
        return std::round(microns / kMicronsPerInch * kPointsPerInch * 100) / 100;
    };
    paperPoints_ = QSizeF(points(paper.width()), points(paper.height()));
    // At 300 pixels per inch, 279400 microns (eleven inches) is 3300 device pixels.
    device_.setPageSize(QSize(int(std::lround(paper.width() / kMicronsPerInch * pixelsPerInch_)),
                              int(std::lround(paper.height() / kMicronsPerInch * pixelsPerInch_))));
    // The engine gets the points per device pixel (0.24 at 300 pixels per inch) and the page
    // height in points.
    engine_.beginPage(kPointsPerInch / pixelsPerInch_, paperPoints_.height());
    if (!painter_.begin(&device_))
        throw EWriteError(QStringLiteral("Stream write error"));
    return painter_;
}

void PdfDocument::endPage(int reportPage) {
    painter_.end();
    const auto [content, resources] = engine_.endPage();
    const int contents = writer_.reserve();
    writer_.writeStream(contents, {}, content);
    const int page = writer_.reserve();
    writer_.write(page, "<< /Type /Page /Parent " + pdfReference(pagesObject_) + " /MediaBox [0 0 " +
                            pdfNumber(paperPoints_.width(), 2) + ' ' + pdfNumber(paperPoints_.height(), 2) +
                            "] /Resources " + resources + " /Contents " + pdfReference(contents) + " >>");
    pages_.push_back(page);
    // Only the first PDF page made for a report page number is recorded, so a bookmark to that
    // number opens at its first page.
    if (!pageObjects_.contains(reportPage))
        pageObjects_.insert(reportPage, page);
}

void PdfDocument::finish(const Description& description, const TppOutlineNode* outline) {
    // Fonts are written after every page, when each subset holds every glyph the pages used.
    fonts_.writeAll();
    QByteArray kids;
    for (const int page : pages_)
        kids += pdfReference(page) + ' ';
    writer_.write(pagesObject_, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                                    QByteArray::number(qsizetype(pages_.size())) + " >>");
    // An outline result of 0 leaves /Outlines and the bookmark page mode out of the catalogue.
    const int outlines = outline ? writePdfOutline(writer_, *outline, pageObjects_) : 0;
    QByteArray catalog = "<< /Type /Catalog /Pages " + pdfReference(pagesObject_);
    if (outlines != 0)
        catalog += " /Outlines " + pdfReference(outlines) + " /PageMode /UseOutlines";
    const int catalogObject = writer_.reserve();
    writer_.write(catalogObject, catalog + " >>");
    QByteArray info =
        "<< /Title " + pdfTextString(description.title) + " /Creator (Pagewright) /Producer (Pagewright)";
    if (description.created.isValid())
        info += " /CreationDate (" + pdfDate(description.created) + ')';
    const int infoObject = writer_.reserve();
    writer_.write(infoObject, info + " >>");
    writer_.finish(catalogObject, infoObject);
}

// An offset of +19800 seconds gives 330 minutes and the suffix "+05'30'". A zero offset gives "Z".
QByteArray pdfDate(const QDateTime& moment) {
    const int offset = moment.offsetFromUtc();
    QByteArray text = "D:" + moment.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    if (offset == 0)
        return text + 'Z';
    const int minutes = std::abs(offset) / 60;
    return text + (offset < 0 ? '-' : '+') + QByteArray::number(minutes / 60).rightJustified(2, '0') + '\'' +
           QByteArray::number(minutes % 60).rightJustified(2, '0') + '\'';
}
