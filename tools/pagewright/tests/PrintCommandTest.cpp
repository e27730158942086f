#include "CommandRun.h"
#include "CupsPdfQueue.h"
#include "CupsPrinterCatalog.h"
#include "RenderCommand.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Prints to the cups-pdf queue that ./test.sh sets up and reads back the
// PDF files its jobs land as.
class PrintCommand : public testing::Test {
protected:
    void SetUp() override {
        QStringList installed;
        for (const InstalledPrinter& printer : CupsPrinterCatalog().printers())
            installed << printer.name;
        queue = CupsPdfQueue::find(installed);
        if (!queue.missing.isEmpty()) {
            if (queue.required)
                FAIL() << queue.missing.toStdString();
            GTEST_SKIP() << queue.missing.toStdString();
        }
    }

    static CommandRun render(const QStringList& arguments) {
        return runCommand([&](QTextStream& out, QTextStream& err, const Clock& clock) {
            return runRenderCommand(arguments, out, err, clock);
        });
    }

    CupsPdfQueue queue;
    QTemporaryDir dir;
};

// A real print job: the page_n_of_m report (three pages) in two collated
// copies, read back from the PDF file the queue writes.
TEST_F(PrintCommand, CollatedCopiesReachACupsQueue) {
    const QString golden = QStringLiteral(PW_GOLDEN_DIR "/page_n_of_m/");
    const QString title = CupsPdfQueue::uniqueTitle();
    QFile source(golden + "report.rtm");
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QFile copy(dir.filePath("report.rtm"));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(source.readAll().replace("'Ledger'", "'" + title.toUtf8() + "'"));
    copy.close();

    const CommandRun printed = render({dir.filePath("report.rtm"), "--data", "Rows=" + golden + "Rows.csv",
                                       "--print", queue.name, "--copies", "2", "--collate"});
    ASSERT_EQ(printed.status, 0) << printed.err.toStdString();

    const QString info = CupsPdfQueue::landedPdfInfo(title);
    ASSERT_FALSE(info.isEmpty()) << "nothing landed in " << CupsPdfQueue::outFolder().toStdString()
                                 << " within 30 s";
    EXPECT_EQ(CupsPdfQueue::pagesOf(info), "6") << "three pages, twice";
    // The queue turns the job into PostScript and back, which loses the
    // PDF's text encoding, so the file is known by its title and pages.
    EXPECT_TRUE(info.contains(title)) << info.toStdString();
}

// Letter with 10 mm margins, then a section on A5 turned to landscape (20 mm
// on the left), then Letter again: three pages on two papers.
const char* const kMixedPaper = R"(object Report1: TppReport
  PrinterSetup.DocumentName = '%1'
  PrinterSetup.mmMarginBottom = 10000
  PrinterSetup.mmMarginLeft = 10000
  PrinterSetup.mmMarginRight = 10000
  PrinterSetup.mmMarginTop = 10000
  PrinterSetup.mmPaperHeight = 279401
  PrinterSetup.mmPaperWidth = 215900
  DataPipeline = ppRows
  object ppTitleBand1: TppTitleBand
    mmHeight = 6000
    object ppLabel1: TppLabel
      Caption = 'Letter'
      AutoSize = False
      mmHeight = 5000
      mmWidth = 50000
      BandType = 1
    end
  end
  object ppDetailBand1: TppDetailBand
    mmHeight = 5000
    object ppSubReport1: TppSubReport
      ParentPrinterSetup = False
      PrintBehavior = pbSection
      mmHeight = 5000
      mmWidth = 80000
      BandType = 4
      object ppChildReport1: TppChildReport
        PrinterSetup.Orientation = poLandscape
        PrinterSetup.mmMarginBottom = 10000
        PrinterSetup.mmMarginLeft = 20000
        PrinterSetup.mmMarginRight = 10000
        PrinterSetup.mmMarginTop = 10000
        PrinterSetup.mmPaperHeight = 148000
        PrinterSetup.mmPaperWidth = 210000
        object ppTitleBand2: TppTitleBand
          mmHeight = 10000
          object ppLabel2: TppLabel
            Caption = 'A5 landscape'
            AutoSize = False
            mmHeight = 5000
            mmWidth = 50000
            BandType = 1
          end
        end
      end
    end
  end
  object ppSummaryBand1: TppSummaryBand
    NewPage = True
    mmHeight = 5000
    object ppLabel3: TppLabel
      Caption = 'Letter again'
      AutoSize = False
      mmHeight = 5000
      mmWidth = 50000
      BandType = 7
    end
  end
end
)";

// Each page reaches the printer on its own paper and orientation: where the
// paper changes a new job starts, and the jobs land in page order, each
// page as the PDF of the same pages draws it.
TEST_F(PrintCommand, EachPageLandsOnItsOwnPaperInPageOrder) {
    const QString title = CupsPdfQueue::uniqueTitle();
    QFile report(dir.filePath("report.rtm"));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    report.write(QString::fromLatin1(kMixedPaper).arg(title).toUtf8());
    report.close();
    QFile rows(dir.filePath("rows.csv"));
    ASSERT_TRUE(rows.open(QIODevice::WriteOnly));
    rows.write("n:dtInteger\n1\n");
    rows.close();

    const CommandRun printed =
        render({dir.filePath("report.rtm"), "--data", "ppRows=" + dir.filePath("rows.csv"), "--pdf",
                dir.filePath("drawn.pdf"), "--print", queue.name});
    ASSERT_EQ(printed.status, 0) << printed.err.toStdString();

    const std::vector<DrawnPage> drawn = CupsPdfQueue::drawnPages(dir.filePath("drawn.pdf"));
    ASSERT_EQ(drawn.size(), 3u);
    // The PDF's paper is exact (A5 is 595.28 x 419.53 points), and a reader
    // rasterizing it at a pixel a point rounds a fraction up or to nearest.
    const auto paperNear = [](QSize points, QSize paper) {
        return std::abs(points.width() - paper.width()) <= 1 &&
               std::abs(points.height() - paper.height()) <= 1;
    };
    EXPECT_EQ(drawn[0].points, QSize(612, 792)) << "Letter";
    EXPECT_TRUE(paperNear(drawn[1].points, QSize(595, 420)))
        << "A5 landscape: " << drawn[1].points.width() << " x " << drawn[1].points.height();
    const std::vector<DrawnPage> landed = CupsPdfQueue::landedPages(title, 3);
    ASSERT_EQ(landed.size(), 3u) << "a job for each run of one paper, within 30 s";
    for (std::size_t k = 0; k < landed.size(); ++k)
        EXPECT_TRUE(landsAs(landed[k], drawn[k])) << "page " << k + 1;
    // The text starts at the 10 mm margin (28.3 pt), not scaled or cut.
    EXPECT_NEAR(landed[0].ink.left(), 29, 2);
    EXPECT_NEAR(landed[0].ink.top(), 30, 3);
}

} // namespace
