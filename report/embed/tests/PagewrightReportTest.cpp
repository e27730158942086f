/*
 * Tests PagewrightReport only through its public calls. A fixture writes templates and CSV files
 * into a temporary folder, builds two-column item models, and flattens rendered pages into dump
 * lines that are searched or compared as text. The cases check that model, CSV and SQL rows give
 * identical pages, that new rows show in the next render, and that PDF output is written. They
 * also cover errors and recovery, and a whole render on a worker thread. The last test checks how
 * itemModelTable names and types columns.
 */
#include "PagewrightReport.h"

#include "ItemModelTable.h"
#include "MemoryTable.h"
#include "PageDump.h"
#include "PagewrightErrors.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// One line per item on a 100 mm square page, the quantities summed at the end.
constexpr const char* kItemsTemplate = R"(object Report1: TppReport
  PrinterSetup.mmPaperHeight = 100000
  PrinterSetup.mmPaperWidth = 100000
  AutoStop = False
  DataPipeline = ppItems
  object ppDetailBand1: TppDetailBand
    mmHeight = 5000
    object ppDBText1: TppDBText
      DataField = 'Item'
      DataPipelineName = 'ppItems'
      AutoSize = False
      mmHeight = 5000
      mmWidth = 30000
      BandType = 4
    end
    object ppDBText2: TppDBText
      DataField = 'Qty'
      DataPipelineName = 'ppItems'
      AutoSize = False
      mmHeight = 5000
      mmLeft = 40000
      mmWidth = 20000
      BandType = 4
    end
  end
  object ppSummaryBand1: TppSummaryBand
    mmHeight = 5000
    object ppDBCalc1: TppDBCalc
      DataField = 'Qty'
      DataPipelineName = 'ppItems'
      DisplayFormat = 'total 0'
      AutoSize = False
      mmHeight = 5000
      mmLeft = 40000
      mmWidth = 20000
      BandType = 7
    end
  end
end
)";

class PagewrightReportTest : public testing::Test {
protected:
    // A failed open is only an EXPECT, so the test goes on with the path; the QFile closes the
    // file as it goes out of scope.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Item text goes in the default role and the quantity as an int in the edit role, which
    // itemModelTable reads, so Qty becomes an integer field that the template's DBCalc can sum.
    static std::unique_ptr<QStandardItemModel> items(const QList<std::pair<QString, int>>& rows) {
        auto model = std::make_unique<QStandardItemModel>(0, 2);
        model->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Qty")});
        for (const auto& [item, qty] : rows) {
            auto* quantity = new QStandardItem;
            quantity->setData(qty, Qt::EditRole);
            model->appendRow({new QStandardItem(item), quantity});
        }
        return model;
    }

    // Each quoted text a test looks for, such as "\"Bolts\"", is matched against these dump lines
    // joined by newlines.
    static QString texts(const PageList& pages) {
        QStringList lines;
        for (const auto& page : pages)
            lines << pageDumpLines(*page);
        return lines.join(u'\n');
    }

    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir folder;
};

TEST_F(PagewrightReportTest, ModelRowsPrintThroughTheTemplatesPipeline) {
    PagewrightReport report;
    const auto model = items({{"Bolts", 12}, {"Nuts", 30}});
    // The rows are named before load(), because the template looks up its pipelines while it
    // loads.
    report.setData(QStringLiteral("Items"), *model);
    report.load(write(QStringLiteral("items.rtm"), kItemsTemplate));
    const QString pages = texts(report.renderPages());
    // "total 42" is 12 + 30 summed by the summary band and formatted by its DisplayFormat 'total
    // 0'.
    for (const char* text : {"\"Bolts\"", "\"12\"", "\"Nuts\"", "\"30\"", "\"total 42\""})
        EXPECT_TRUE(pages.contains(QLatin1String(text))) << text << " in\n" << pages.toStdString();
}

// CSV files and SQL connections feed the pipeline as a model does.
TEST_F(PagewrightReportTest, CsvAndSqlRowsPrintAsTheModelsDo) {
    // One template file is loaded by all three reports, so any difference in their pages comes
    // from the rows alone.
    const QString templatePath = write(QStringLiteral("items.rtm"), kItemsTemplate);
    PagewrightReport fromModel;
    const auto model = items({{"Bolts", 12}, {"Nuts", 30}});
    fromModel.setData(QStringLiteral("Items"), *model);
    fromModel.load(templatePath);
    const QString expected = texts(fromModel.renderPages());

    PagewrightReport fromCsv;
    fromCsv.setCsvData(QStringLiteral("Items"),
                       write(QStringLiteral("items.csv"), "Item,Qty:dtInteger\nBolts,12\nNuts,30\n"));
    fromCsv.load(templatePath);
    EXPECT_EQ(texts(fromCsv.renderPages()), expected);

    {
        // The connection is named so removeDatabase can drop it. The block ends every QSqlDatabase
        // and QSqlQuery using it first, as Qt requires before the connection is removed.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("items"));
        database.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(database.open());
        QSqlQuery query(database);
        ASSERT_TRUE(query.exec(QStringLiteral("CREATE TABLE items (Item TEXT, Qty INTEGER, Shelf INTEGER)")));
        // Washers sits on shelf 2, so binding shelf to 1 leaves Bolts then Nuts in rowid order,
        // the same rows as the model.
        ASSERT_TRUE(query.exec(
            QStringLiteral("INSERT INTO items VALUES ('Bolts', 12, 1), ('Washers', 5, 2), ('Nuts', 30, 1)")));
        PagewrightReport fromSql;
        fromSql.setData(QStringLiteral("Items"), database,
                        QStringLiteral("SELECT Item, Qty FROM items WHERE Shelf = :shelf ORDER BY rowid"),
                        {{QStringLiteral("shelf"), 1}});
        fromSql.load(templatePath);
        EXPECT_EQ(texts(fromSql.renderPages()), expected);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("items"));
}

TEST_F(PagewrightReportTest, NewRowsForAPipelineShowInTheNextRender) {
    PagewrightReport report;
    const auto before = items({{"Bolts", 12}});
    // The pipeline made here exists when the template loads, so naming it again after load() is
    // allowed.
    report.setData(QStringLiteral("Items"), *before);
    report.load(write(QStringLiteral("items.rtm"), kItemsTemplate));
    // 12 is the only row's quantity, so it is also the total.
    ASSERT_TRUE(texts(report.renderPages()).contains(QLatin1String("\"total 12\"")));
    const auto after = items({{"Screws", 7}});
    // setDataset resets the report, so the next render reads these rows instead of serving pages
    // made from the earlier ones.
    report.setData(QStringLiteral("Items"), *after);
    const QString pages = texts(report.renderPages());
    EXPECT_TRUE(pages.contains(QLatin1String("\"Screws\""))) << pages.toStdString();
    // The earlier rows must be gone, not printed alongside the new ones.
    EXPECT_FALSE(pages.contains(QLatin1String("\"Bolts\""))) << pages.toStdString();
}

TEST_F(PagewrightReportTest, PdfFileHoldsThePages) {
    PagewrightReport report;
    const auto model = items({{"Bolts", 12}});
    report.setData(QStringLiteral("Items"), *model);
    report.load(write(QStringLiteral("items.rtm"), kItemsTemplate));
    const QString pdf = folder.filePath(QStringLiteral("items.pdf"));
    report.renderPdf(pdf);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file begins with the "%PDF-" header.
    EXPECT_TRUE(file.readAll().startsWith("%PDF-"));
}

// Mistakes are errors the program can show, and the report stays usable.
TEST_F(PagewrightReportTest, MistakesAreReportedNotPrintedAsEmptyPages) {
    const QString templatePath = write(QStringLiteral("items.rtm"), kItemsTemplate);
    const auto model = items({{"Bolts", 12}});
    {
        PagewrightReport report;
        // Loading first leaves no "ppItems" pipeline on the form, and loaded_ is set by the time
        // setData runs.
        report.load(templatePath);
        EXPECT_THROW(report.setData(QStringLiteral("Items"), *model), EDataError)
            << "the loaded template never sees a pipeline named after it";
    }
    {
        PagewrightReport report;
        // The missing file throws in open(), before any pipeline exists, so the same name can be
        // given again below.
        EXPECT_THROW(report.setCsvData(QStringLiteral("Items"), folder.filePath(QStringLiteral("none.csv"))),
                     EPagewrightError);
        report.setData(QStringLiteral("Items"), *model);
        // A template that fails to parse throws; the layout is left as it was and loaded_ stays
        // false.
        EXPECT_THROW(
            report.load(write(QStringLiteral("broken.rtm"), "object Report1: TppReport\n  Nonsense")),
            EPagewrightError);
        // The good template still loads after the failed one and finds the pipeline named before
        // it.
        report.load(templatePath);
        EXPECT_TRUE(texts(report.renderPages()).contains(QLatin1String("\"Bolts\"")));
    }
}

// The engine is headless: a whole report, its scripts, look-ahead totals and two
// passes included, renders on a thread of its own that no window knows of,
// and gives the pages it gives on the program's main thread.
TEST_F(PagewrightReportTest, AWholeReportRendersOnAWorkerThreadAsOnTheMainThread) {
    // Each name is a folder under PW_GOLDEN_DIR holding report.rtm and the CSV files it prints
    // from.
    for (const char* name :
         {"script_global_counts_pages", "page_sets_in_two_passes", "look_ahead_totals_in_headers"}) {
        SCOPED_TRACE(name);
        const QDir golden(QStringLiteral(PW_GOLDEN_DIR "/") + QLatin1String(name));
        // Each call builds a fresh report, so the main-thread run and the worker run share nothing
        // but the files.
        const auto render = [&golden](const QString& pdfPath) {
            PagewrightReport report;
            // Files are listed in name order, and each one names a pipeline after its base name
            // ("orders.csv" gives "orders"), so both runs add the same pipelines in the same
            // order.
            for (const QString& csv : golden.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name))
                report.setCsvData(QFileInfo(csv).completeBaseName(), golden.filePath(csv));
            report.load(golden.filePath(QStringLiteral("report.rtm")));
            const QString pages = texts(report.renderPages());
            report.renderPdf(pdfPath);
            return pages;
        };
        const QString onMainThread = render(folder.filePath(QStringLiteral("main.pdf")));
        ASSERT_FALSE(onMainThread.isEmpty());

        QString onWorker;
        QString failure;
        // An EPagewrightError is caught on the worker and carried out in failure, so the test
        // reports its message instead of the exception leaving the thread.
        std::unique_ptr<QThread> worker(QThread::create([&] {
            try {
                onWorker = render(folder.filePath(QStringLiteral("worker.pdf")));
            } catch (const EPagewrightError& error) {
                failure = error.message();
            }
        }));
        worker->start();
        // The test gives the worker up to 60000 ms, 60 s; the ASSERT stops this case if the render
        // has not finished by then.
        ASSERT_TRUE(worker->wait(QDeadlineTimer(60000)));
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        // Identical page dumps show that the thread made no difference to layout, scripts or
        // totals.
        EXPECT_EQ(onWorker, onMainThread);
        EXPECT_GT(QFileInfo(folder.filePath(QStringLiteral("worker.pdf"))).size(), 0);
    }
}

TEST(ItemModelTableTest, ColumnsAreNamedAndTypedByTheirValues) {
    QStandardItemModel model(2, 6);
    model.setHorizontalHeaderLabels({QStringLiteral("Whole"), QStringLiteral("Mixed numbers"),
                                     QStringLiteral("Words and numbers"), QStringLiteral("When"),
                                     QStringLiteral(" "), QStringLiteral("Empty")});
    // Column by column, the second row holds a null, 2.5, the number 4, a date, false and another
    // null, which decides each expected type below.
    const QVariantList rows[] = {{3, 1, QStringLiteral("a"), QDate(2027, 1, 31), true, QVariant()},
                                 {QVariant(), 2.5, 4, QDate(2027, 2, 1), false, QVariant()}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 6; ++column)
            model.setData(model.index(row, column), rows[row][column], Qt::EditRole);
    // Column 4's header is a single blank, so its field takes the numbered name Field5 (index 4
    // plus 1).
    const std::unique_ptr<MemoryTable> table = itemModelTable(model);

    const struct {
        const char* name;
        FieldType type;
        QVariant secondValue;
    } expected[] = {
        {"Whole", FieldType::Integer, QVariant()}, // a null keeps the column's type
        {"Mixed numbers", FieldType::Float, 2.5},
        {"Words and numbers", FieldType::String, QStringLiteral("4")},
        {"When", FieldType::Date, QDate(2027, 2, 1)},
        {"Field5", FieldType::Boolean, false}, // a blank header
        {"Empty", FieldType::String, QVariant()},
    };
    ASSERT_EQ(table->fieldDefs().size(), 6);
    ASSERT_EQ(table->recordCount(), 2);
    for (int column = 0; column < 6; ++column) {
        const auto& field = table->fieldDefs()[column];
        EXPECT_EQ(field.name, QLatin1String(expected[column].name)) << column;
        EXPECT_EQ(field.type, expected[column].type) << expected[column].name;
        // Row 1's values as stored: 4 becomes the text "4" in the String column, and the nulls
        // stay null.
        EXPECT_EQ(table->valueAt(1, column), expected[column].secondValue) << expected[column].name;
    }
}

} // namespace
