#pragma once

#include "PdfFonts.h"
#include "PdfImages.h"
#include "PdfObjectWriter.h"
#include "PdfPaintEngine.h"

#include <QDateTime>
#include <QHash>
#include <QPainter>
#include <QSizeF>
#include <memory>

class QIODevice;
class TppOutlineNode;

// A PDF file written page by page as a report's pages come: each page's
// content, images and the objects it needs go out at once; the fonts, the
// bookmarks and the page list close the file. Objects are numbered and
// written in the order the pages need them, so the same pages make the
// same bytes.
class PdfDocument {
public:
    // Draws at `pixelsPerInch`: lengths are device pixels of that resolution.
    PdfDocument(QIODevice& out, int pixelsPerInch);
    ~PdfDocument();

    // A new page of `paper` (thousandths of a millimetre, as drawn); the
    // painter draws on it until endPage().
    QPainter& beginPage(const QSizeF& paper);
    // `reportPage` is the report's number for the page, which bookmarks name.
    void endPage(int reportPage);
    int pageCount() const { return int(pages_.size()); }
    PdfPaintEngine& engine() { return engine_; }

    struct Description {
        QString title;
        // None when invalid.
        QDateTime created;
    };
    // The fonts, the page list, the bookmarks of `outline` (if any) and
    // the catalogue; the file is complete.
    void finish(const Description& description, const TppOutlineNode* outline);

private:
    int pixelsPerInch_;
    PdfObjectWriter writer_;
    PdfFonts fonts_;
    PdfImages images_;
    PdfPaintEngine engine_;
    PdfPaintDevice device_;
    QPainter painter_;
    int pagesObject_;
    QSizeF paperPoints_;
    std::vector<int> pages_;
    // The first page object of each report page number.
    QHash<int, int> pageObjects_;
};

// "D:20240315090000+01'00'": the form dates take in a PDF file.
QByteArray pdfDate(const QDateTime& moment);
