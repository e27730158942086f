#include "CupsPdfQueue.h"
#include "QtPrinterCatalog.h"
#include "TppPrinterList.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(QtPrinting, TheCatalogueListsDefaultAndScreenFirst) {
    TppPrinterList& list = TppPrinterList::instance();
    list.setCatalog(std::make_shared<QtPrinterCatalog>());
    const QStringList names = list.PrinterNames();
    ASSERT_GE(names.size(), 2);
    EXPECT_EQ(names.mid(0, 2), QStringList({"Default", "Screen"}));
    if (names.size() == 2) {
        EXPECT_TRUE(list.FindPrinter("Default")->isScreen()) << "without printers the screen stands in";
    }
}

TEST(QtPrinting, AJobWritesItsPagesToTheOutputFile) {
    QTemporaryDir dir;
    PrintJobRequest request;
    request.settings.documentName = "Schedule";
    request.settings.outputFileName = dir.filePath("job.pdf");
    request.paperMillimetres = QSizeF(215.9, 279.4);
    const std::unique_ptr<PrintJob> job = QtPrinterCatalog().startJob(QString(), request);
    ASSERT_NE(job, nullptr);
    for (int page = 0; page < 2; ++page) {
        QPainter* canvas = job->newPage(request);
        ASSERT_NE(canvas, nullptr);
        canvas->drawLine(0, 0, 100, 100);
    }
    job->finish();
    QFile file(dir.filePath("job.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2)
        << "one PDF page per page drawn";
}

// A job through Qt's printer on the cups-pdf queue that ./test.sh sets up:
// Letter, A5 turned to landscape, Letter again. Each page lands on its own
// paper, the jobs in page order, with its mark where it was drawn.
TEST(QtPrinting, EachPageLandsOnItsOwnPaperInPageOrder) {
    const QtPrinterCatalog catalog;
    QStringList installed;
    for (const InstalledPrinter& printer : catalog.printers())
        installed << printer.name;
    const CupsPdfQueue queue = CupsPdfQueue::find(installed);
    if (!queue.missing.isEmpty()) {
        if (queue.required)
            FAIL() << queue.missing.toStdString();
        GTEST_SKIP() << queue.missing.toStdString();
    }
    const auto paper = [](double width, double height, bool landscape) {
        PrintJobRequest page;
        page.paperMillimetres = QSizeF(width, height);
        page.landscape = landscape;
        return page;
    };
    const PrintJobRequest pages[] = {paper(215.9, 279.401, false), paper(148, 210, true),
                                     paper(215.9, 279.401, false)};
    PrintJobRequest request = pages[0];
    request.settings.documentName = CupsPdfQueue::uniqueTitle();
    const std::unique_ptr<PrintJob> job = catalog.startJob(queue.name, request);
    ASSERT_NE(job, nullptr);
    // A black bar 10 mm in from the left and top, 40 x 8 mm.
    const QRectF barMillimetres(10, 10, 40, 8);
    for (const PrintJobRequest& page : pages) {
        QPainter* canvas = job->newPage(page);
        ASSERT_NE(canvas, nullptr);
        const double pixelsPerMillimetre = job->resolution() / 25.4;
        canvas->fillRect(QRectF(barMillimetres.topLeft() * pixelsPerMillimetre,
                                barMillimetres.size() * pixelsPerMillimetre),
                         Qt::black);
    }
    job->finish();

    const std::vector<DrawnPage> landed = CupsPdfQueue::landedPages(request.settings.documentName, 3);
    ASSERT_EQ(landed.size(), 3u) << "a job for each run of one paper, within 30 s";
    // In points (pixels at 72 per inch): the bar from 28.3 to 141.7 across
    // and from 28.3 to 51 down, on Letter, A5 landscape and Letter.
    const QRect bar(28, 28, 114, 23);
    const DrawnPage drawn[] = {{QSize(612, 792), bar}, {QSize(595, 420), bar}, {QSize(612, 792), bar}};
    for (std::size_t k = 0; k < landed.size(); ++k)
        EXPECT_TRUE(landsAs(landed[k], drawn[k])) << "page " << k + 1;
}

} // namespace
