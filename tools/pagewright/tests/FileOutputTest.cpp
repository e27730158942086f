/*
 * Tests the file outputs of the render and archive commands from end to end. Golden cases are
 * rendered with their CSV data, and each result is then checked against an outside reader:
 * archives are read back to the same page dump, PDFs are checked with poppler's pdfinfo and
 * pdftotext, and workbooks with a Python openpyxl reader. One test builds a report by hand and
 * prints it to the text file device. The render and archive helpers run the commands in-process
 * and return status, output and error text, and caseArguments turns a case folder into arguments.
 */
#include "ArchiveCommand.h"
#include "ArchiveReader.h"
#include "CommandRun.h"
#include "DataSource.h"
#include "DataSourceOption.h"
#include "RenderCommand.h"
#include "TemplateClasses.h"
#include "TppDBPipeline.h"
#include "TppReport.h"
#include "TppReportTemplate.h"
#include "TraProgramStream.h"

#include <QDir>
#include <QFile>
#include <QHashFunctions>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The files a report writes (text, report text, archive) from the command
// line and through the report's own output choice, and archives read back.

namespace {

// Root of the golden cases; each is a folder holding report.rtm, its CSV files and, for some, the
// expected outputs.
const QDir golden(QStringLiteral(PW_GOLDEN_DIR));

// Runs the render command in-process; runCommand supplies the streams and the clock and collects
// status, output and error text.
CommandRun render(const QStringList& arguments) {
    return runCommand([&](QTextStream& out, QTextStream& err, const Clock& clock) {
        return runRenderCommand(arguments, out, err, clock);
    });
}

// Unlike render, the archive command is handed to runCommand as it is, together with its
// arguments.
CommandRun archive(const QStringList& arguments) {
    return runCommand(runArchiveCommand, arguments);
}

// The render options of a golden case: its template and its CSV files.
QStringList caseArguments(const QString& name) {
    const QDir folder(golden.filePath(name));
    QStringList arguments{folder.filePath("report.rtm")};
    // Each CSV file becomes a --data option named by its file name without the last suffix, so
    // Rows.csv gives --data Rows=<case folder>/Rows.csv. Sorting by name keeps the argument order
    // the same on every file system.
    for (const QString& csv : folder.entryList({"*.csv"}, QDir::Files, QDir::Name))
        arguments << "--data" << QFileInfo(csv).completeBaseName() + u'=' + folder.filePath(csv);
    return arguments;
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Parameterised by golden case name.
class ArchiveRoundTrip : public testing::TestWithParam<const char*> {};

// Word-wrapped memos across pages, many pages of numbers and lines, saved
// texts with quotes: every page comes back as it was rendered, except that
// only the last page keeps its outline, which holds the others'.
TEST_P(ArchiveRoundTrip, TheArchivedPagesAreThePagesRendered) {
    QTemporaryDir folder;
    const QString file = folder.filePath("report.raf");
    // --dump and --archive in one run, so the reference dump and the archive come from the same
    // rendering.
    const CommandRun rendered = render(caseArguments(GetParam()) << "--dump"
                                                                 << "--archive" << file);
    ASSERT_EQ(rendered.status, 0) << rendered.err.toStdString();
    // The archive command's --dump prints the saved pages in the same form as the render dump.
    const CommandRun read = archive({file, "--dump"});
    ASSERT_EQ(read.status, 0) << read.err.toStdString();
    QStringList expected = rendered.out.split(u'\n');
    bool last = true;
    // Walking backwards, the first outline line met is the last page's and is kept, and every
    // earlier one is removed. With outline lines on pages 1, 2 and 3, only page 3's remains in
    // expected.
    for (qsizetype i = expected.size() - 1; i >= 0; --i) {
        if (!expected[i].startsWith(u"TppOutlineDrawCommand "))
            continue;
        if (!last)
            expected.removeAt(i);
        last = false;
    }
    EXPECT_FALSE(last) << "the last page has its outline";
    EXPECT_TRUE(read.out == expected.join(u'\n')) << "the dumps differ";
    EXPECT_TRUE(read.out.startsWith("page 1 of"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ArchiveRoundTrip,
                         testing::Values("memo_across_pages", "amortization_one_year", "text_file_comma"));

TEST(ArchiveCommand, WritesThePicturesOfTheArchivedPages) {
    QTemporaryDir folder;
    const QString file = folder.filePath("report.raf");
    // text_file_comma renders to two pages, so the archive yields two pictures, numbered from 1
    // with four digits.
    ASSERT_EQ(render(caseArguments("text_file_comma") << "--archive" << file).status, 0);
    const QString pictures = folder.filePath("pages");
    const CommandRun run = archive({file, "--png", pictures});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(QDir(pictures).entryList(QDir::Files, QDir::Name),
              QStringList({"page-0001.png", "page-0002.png"}));
}

TEST(ArchiveCommand, RefusesADamagedArchiveAndMistakenUse) {
    QTemporaryDir folder;
    const QString file = folder.filePath("short.raf");
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray("\x0c\0\0\0\0\0\0\0", 8)); // one page listed, its data missing
    damaged.close();
    const CommandRun run = archive({file, "--dump"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("The archive is damaged") && run.err.contains("truncated"))
        << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    // Each of these is a usage mistake with status 2: a file without an action, an action without
    // a file, and one path too many.
    for (const QStringList& arguments :
         {QStringList{file}, QStringList{"--dump"}, QStringList{file, "x", "--dump"}})
        EXPECT_EQ(archive(arguments).status, 2) << arguments.join(' ').toStdString();
}

TEST(RenderFileOptions, AFileOptionAloneIsAnOutputAndEachNeedsItsFile) {
    QTemporaryDir folder;
    const QString text = folder.filePath("out.txt");
    // --text alone, without --dump, is enough to make an output, and its bytes must equal the
    // case's expected text.
    const CommandRun run = render(caseArguments("text_file_comma") << "--text" << text);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << "no dump asked for";
    EXPECT_EQ(readBytes(text), readBytes(golden.filePath("text_file_comma/expected.text")));
    // Each file option is given as the last argument with no file after it, which is refused as
    // usage error 2.
    for (const char* option : {"--text", "--report-text", "--archive"}) {
        const CommandRun missing = render(caseArguments("text_file_comma") << option);
        EXPECT_EQ(missing.status, 2) << option;
        EXPECT_TRUE(missing.err.contains(QStringLiteral("%1 needs a value").arg(option)))
            << missing.err.toStdString();
    }
}

// DeviceType "TextFile" without a print dialog writes TextFileName in the
// template's TextFileType, through the report's save-text step.
TEST(ReportOutput, PrintingToTheTextFileDeviceWritesTheTextFile) {
    // Runs before LoadFromFile, so the classes the template names are registered when it is read.
    registerTemplateClasses();
    const QDir folder(golden.filePath("text_file_fixed_length"));
    // dataset is declared before form, so it is destroyed after form and the components built on
    // it, and DataSource is given only its raw pointer.
    auto dataset = DataSourceOption::parse("Rows=" + folder.filePath("Rows.csv"))->open();
    OwnedComponent form;
    form.SetName("Form1");
    auto* source = new DataSource(&form, dataset.get());
    auto* pipeline = new TppDBPipeline(&form);
    pipeline->SetName("ppRows");
    pipeline->SetUserName("Rows");
    pipeline->SetDataSource(source);
    auto* report = new TppReport(&form);
    report->SetName("Report1");
    // Loads report.rtm into the report through its template object.
    TppReportTemplate& layout = ReportTemplate(*report);
    layout.SetFileName(folder.filePath("report.rtm"));
    layout.LoadFromFile();
    QTemporaryDir written;
    // These are set after LoadFromFile, so the template's own values for them do not apply to this
    // print.
    report->SetDeviceType("TextFile");
    report->SetShowPrintDialog(false);
    report->SetTextFileName(written.filePath("out.txt"));
    QStringList saved;
    // Each call of the save-text step appends the text it is given, so saved counts the values
    // written.
    report->OnSaveText.handler = [&](TppCommunicator*, QString& text) { saved << text; };
    // Print runs the whole job before returning, and the checks below then read the finished file.
    report->Print();
    EXPECT_EQ(readBytes(written.filePath("out.txt")), readBytes(folder.filePath("expected.text")));
    EXPECT_EQ(saved.size(), 9) << "three values a record, three records";
    EXPECT_FALSE(report->Producing());
    EXPECT_EQ(report->FileDevice(), nullptr) << "the device lives for the job";
}

// What poppler's tools, an independent reader, find in a PDF file.
struct PdfPages {
    // Stays 0 when pdfinfo fails or reports no page count.
    int count = 0;
    QString title;
    QList<QSizeF> sizes; // in points
    QStringList texts;   // one per page, blanks collapsed
};

// Returns the tool's standard output, or an empty string when it does not finish within 60 seconds
// or exits non-zero. A tool that fails therefore looks like a tool with no output.
QString toolOutput(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

PdfPages readPdf(const QString& file) {
    PdfPages pdf;
    // Asking for pages 1 to 100000 makes pdfinfo print the size of every page, not only the first.
    const QString info = toolOutput("pdfinfo", {"-f", "1", "-l", "100000", file});
    static const QRegularExpression pages("^Pages:\\s+(\\d+)$", QRegularExpression::MultilineOption);
    static const QRegularExpression title("^Title:\\s+(.*)$", QRegularExpression::MultilineOption);
    // Matches lines such as "Page    1 size: 595.276 x 841.89 pts", capturing 595.276 and 841.89.
    static const QRegularExpression size("^Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts",
                                         QRegularExpression::MultilineOption);
    pdf.count = pages.match(info).captured(1).toInt();
    pdf.title = title.match(info).captured(1).trimmed();
    for (auto it = size.globalMatch(info); it.hasNext();) {
        const auto match = it.next();
        pdf.sizes.append(QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()));
    }
    // pdftotext runs once per page and writes to standard output through "-". simplified() turns
    // every run of blanks and line breaks into one space, so texts compare regardless of layout.
    for (int page = 1; page <= pdf.count; ++page)
        pdf.texts.append(
            toolOutput("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), file, "-"})
                .simplified());
    return pdf;
}

// Each page of a dump as the texts of its commands, decoded from their JSON strings.
QList<QStringList> dumpTexts(const QString& dump) {
    QList<QStringList> pages;
    // A drawing line is a class name, four integers and a JSON string ending the line, for
    // example: X 10 -5 200 40 "Total: 5".
    static const QRegularExpression text("^\\S+ -?\\d+ -?\\d+ -?\\d+ -?\\d+ (\".*\")$");
    for (const QString& line : dump.split(u'\n')) {
        // Each page header line starts a new list, and command lines before the first page header
        // are ignored.
        if (line.startsWith("page ")) {
            pages.append(QStringList());
        } else if (const auto match = text.match(line); match.hasMatch() && !pages.isEmpty()) {
            // QJsonDocument parses only an array or object at the top level, so the string is
            // wrapped in brackets and taken back as element 0 with its escapes undone.
            const QJsonArray decoded =
                QJsonDocument::fromJson(("[" + match.captured(1) + "]").toUtf8()).array();
            pages.last().append(decoded.at(0).toString());
        }
    }
    return pages;
}

class PdfMatchesDump : public testing::TestWithParam<const char*> {};

// Every page of the PDF is the page of the dump: as many, each on its own
// paper, and every text the page draws is text a reader finds there.
TEST_P(PdfMatchesDump, PageForPage) {
    QTemporaryDir folder;
    const QString pdfFile = folder.filePath("report.pdf");
    const QString archiveFile = folder.filePath("report.raf");
    const CommandRun rendered =
        render(caseArguments(GetParam()) << "--dump"
                                         << "--pdf" << pdfFile << "--archive" << archiveFile);
    ASSERT_EQ(rendered.status, 0) << rendered.err.toStdString();
    const QList<QStringList> texts = dumpTexts(rendered.out);
    // The archive supplies each page's paper size to compare with the PDF's.
    const auto pages = ReadArchiveFile(archiveFile);
    const PdfPages pdf = readPdf(pdfFile);
    ASSERT_EQ(pdf.count, texts.size());
    ASSERT_EQ(pdf.sizes.size(), texts.size());
    // The dump, the PDF's page list, its size lines and the archive must all agree on the page
    // count before pages are compared one by one.
    ASSERT_EQ(pages.size(), size_t(texts.size()));
    for (int k = 0; k < pdf.count; ++k) {
        const TppPageDef& paper = pages[k]->PageDef();
        // Paper sizes are in thousandths of a millimetre: dividing by 25400 gives inches and
        // multiplying by 72 gives points. A width of 210000 thus becomes about 595.3 points, and
        // one point of difference is allowed.
        EXPECT_NEAR(pdf.sizes[k].width(), paper.mmWidth / 25400.0 * 72, 1) << "page " << k + 1;
        EXPECT_NEAR(pdf.sizes[k].height(), paper.mmHeight / 25400.0 * 72, 1) << "page " << k + 1;
        // Both sides have their blanks collapsed, so a text broken over lines still matches as
        // long as the reader keeps its words in order.
        for (const QString& text : texts[k])
            EXPECT_TRUE(pdf.texts[k].contains(text.simplified()))
                << "page " << k + 1 << " lacks " << text.toStdString()
                << "\nit holds: " << pdf.texts[k].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PdfMatchesDump,
                         testing::Values("page_n_of_m", "memo_across_pages", "amortization_one_year",
                                         "two_columns"));

// A page list that names no page of the report is a mistake, not a report
// without pages: no file is written (not even a blank page) and the status
// says so, whatever the outputs.
TEST(RenderFileOptions, APageListOfNoPageOfTheReportWritesNothing) {
    // amortization_one_year runs one pass, which stops at the last page
    // wanted: page 0 would make no page at all.
    const struct {
        const char* report;
        const char* pages;
        QString said;
    } cases[] = {
        {"page_n_of_m", "999", QStringLiteral("The report has 3 pages; the page list 999 names none")},
        {"page_n_of_m", "0", QStringLiteral("The page list 0 names no page")},
        {"amortization_one_year", "0", QStringLiteral("The page list 0 names no page")},
    };
    // Each case gets its own temporary folder, so a file left by one case cannot hide a failure in
    // the next.
    for (const auto& [report, pages, said] : cases) {
        QTemporaryDir folder;
        const QString pdf = folder.filePath("out.pdf");
        const QString text = folder.filePath("out.txt");
        const CommandRun run =
            render(caseArguments(report) << "--pages" << pages << "--pdf" << pdf << "--text" << text);
        EXPECT_EQ(run.status, 1) << report << " " << pages;
        EXPECT_TRUE(run.err.contains(said)) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf)) << report << " " << pages;
        EXPECT_FALSE(QFile::exists(text)) << report << " " << pages;
    }
    QTemporaryDir folder;
    const QString pdf = folder.filePath("some.pdf");
    // A list naming one real page and one past the end still renders, and only the real page is
    // written.
    EXPECT_EQ(render(caseArguments("page_n_of_m") << "--pages"
                                                  << "2,999"
                                                  << "--pdf" << pdf)
                  .status,
              0)
        << "a list that names one page of the report is served";
    EXPECT_EQ(readPdf(pdf).count, 1);
}

// Two runs of the same template and data write the same bytes, whatever
// order the process keeps its tables in, once the file records no date or
// the one SOURCE_DATE_EPOCH gives.
TEST(RenderFileOptions, TheSameTemplateAndDataMakeTheSameBytes) {
    // The build's own epoch, if it has one, comes back at the end.
    const QByteArray buildEpoch = qgetenv("SOURCE_DATE_EPOCH");
    // With the variable unset, the first runs depend only on --reproducible.
    qunsetenv("SOURCE_DATE_EPOCH");
    QTemporaryDir folder;
    const auto rendered = [&](const QString& name, const QStringList& more) {
        const QString file = folder.filePath(name);
        const CommandRun run = render(caseArguments("amortization_one_year") << "--pdf" << file << more);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        return readBytes(file);
    };
    // The first run uses a fixed hash seed and the second a random one, so equal bytes show that
    // the output does not depend on hash table order.
    QHashSeed::setDeterministicGlobalSeed();
    const QByteArray first = rendered("first.pdf", {"--reproducible"});
    QHashSeed::resetRandomGlobalSeed();
    EXPECT_FALSE(first.isEmpty());
    EXPECT_TRUE(first == rendered("second.pdf", {"--reproducible"}));
    // --reproducible without an epoch records no creation date at all.
    EXPECT_FALSE(first.contains("/CreationDate"));

    qputenv("SOURCE_DATE_EPOCH", "1710493200");
    const QByteArray dated = rendered("dated.pdf", {});
    EXPECT_TRUE(dated.contains("/CreationDate (D:20240315090000Z)")) << "15 March 2024, 09:00 UTC";
    // With an epoch set, a plain run and a --reproducible run give the same bytes.
    EXPECT_TRUE(dated == rendered("dated-again.pdf", {"--reproducible"}));
    // A value that is not a number of seconds is a usage error with status 2, and the message
    // names the variable.
    qputenv("SOURCE_DATE_EPOCH", "yesterday");
    const CommandRun refused =
        render(caseArguments("amortization_one_year") << "--pdf" << folder.filePath("x.pdf"));
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.err.contains("SOURCE_DATE_EPOCH")) << refused.err.toStdString();
    // From the unset onwards the test uses only EXPECT checks, so this restore always runs and
    // later tests see the build's environment again.
    if (buildEpoch.isNull())
        qunsetenv("SOURCE_DATE_EPOCH");
    else
        qputenv("SOURCE_DATE_EPOCH", buildEpoch);
}

TEST(ArchiveCommand, WritesThePdfOfTheArchivedPages) {
    QTemporaryDir folder;
    const QString file = folder.filePath("report.raf");
    ASSERT_EQ(render(caseArguments("page_n_of_m") << "--archive" << file).status, 0);
    const QString pdfFile = folder.filePath("again.pdf");
    const CommandRun run = archive({file, "--pdf", pdfFile});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const PdfPages pdf = readPdf(pdfFile);
    EXPECT_EQ(pdf.count, 3);
    // value(2) is the third page, or an empty string if the PDF has fewer pages, so a short PDF
    // fails the check instead of indexing out of range.
    EXPECT_TRUE(pdf.texts.value(2).contains("Page 3 of 3")) << pdf.texts.value(2).toStdString();
}

// A workbook as openpyxl, an independent reader, finds it: cell values,
// types and number formats by reference.
QJsonObject readWorkbook(const QString& file) {
    // The result of waitForFinished is not checked. A reader that fails or times out leaves output
    // that is not a JSON object, so the empty object returned makes the callers' isEmpty
    // assertions fail.
    QProcess reader;
    reader.start(QStringLiteral(PW_PYTHON), {QStringLiteral(PW_WORKBOOK_READER), file});
    reader.waitForFinished(60000);
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

// One expected cell: its reference, its value as JSON, openpyxl's type letter, the number format
// and the reason printed when it differs.
struct ExpectedCell {
    const char* ref;
    QJsonValue value;
    const char* type; // openpyxl's: s text, n number (dates are numbers shown as dates: d)
    const char* format;
    const char* why;
};

void expectCells(const QJsonObject& book, std::initializer_list<ExpectedCell> expected) {
    QMap<QString, QJsonObject> cells;
    // Indexed by cell reference, such as B2.
    for (const QJsonValue cell : book["cells"].toArray())
        cells[cell["ref"].toString()] = cell.toObject();
    for (const ExpectedCell& e : expected) {
        // A reference the reader did not report yields an empty object, whose value is undefined
        // rather than null. A missing cell therefore fails even where a null value is expected.
        const QJsonObject cell = cells.value(e.ref);
        EXPECT_EQ(cell["value"], e.value)
            << e.ref << ": " << e.why << "; it holds " << cell["value"].toVariant().toString().toStdString();
        EXPECT_EQ(cell["type"].toString(), e.type) << e.ref << ": " << e.why;
        EXPECT_EQ(cell["format"].toString(), e.format) << e.ref << ": " << e.why;
    }
}

TEST(SpreadsheetFile, OneRowPerRecordWithNumbersDatesAndTimesTyped) {
    QTemporaryDir folder;
    const QString file = folder.filePath("rows.xlsx");
    // maxRow 4 is the heading row plus one row per record, three here, spread over two pages.
    const CommandRun rendered = render(caseArguments("spreadsheet_typed_values") << "--xlsx" << file);
    ASSERT_EQ(rendered.status, 0) << rendered.err.toStdString();
    const QJsonObject book = readWorkbook(file);
    ASSERT_FALSE(book.isEmpty()) << "openpyxl could not read the workbook";
    EXPECT_EQ(book["sheets"].toArray(), QJsonArray({"Sheet1"})) << "the report has no document name";
    EXPECT_EQ(book["maxRow"].toInt(), 4)
        << "the headings, then a row per detail band; the title band does not save";
    EXPECT_EQ(book["maxColumn"].toInt(), 6);
    expectCells(
        book,
        {
            {"A1", "DBText1", "s", "General", "without column labels the texts' names head the columns"},
            {"A2", "Smith, John", "s", "General", "a text stays text, comma and all"},
            {"B2", 12, "n", "General", "an integer field without a format"},
            {"C2", 1234.5, "n", "#,0.00", "the display format shows the number"},
            {"D2", "2024-03-15 00:00:00", "d", "mm/dd/yyyy", "a date is a date cell with its picture"},
            {"E2", "2024-03-15 14:30:00", "d", "dd.mm.yyyy hh:mm", "a date-time keeps its minutes"},
            {"F2", "08:15:30", "d", "hh:mm:ss", "a time of the day is a time cell"},
            {"C3", 0.25, "n", "#,0.00", "every record of the page"},
            {"A4", "5\" pipe", "s", "General", "quotes are kept as they are"},
            {"B4", QJsonValue::Null, "n", "General", "an empty value is an empty cell"},
            {"D4", "2025-01-01 00:00:00", "d", "mm/dd/yyyy", "records on the second page follow"},
        });
}

// Column labels in the page header (one of them over two lines) above
// texts whose values the page rounds, puts in brackets, shows as currency
// and percent, and dates with two-digit years; the last date's text is
// written by a script, so only the text is there to read.
const char* const kLoanBook = R"(object Report1: TppReport
  PrinterSetup.DocumentName = '%1'
  PrinterSetup.mmPaperHeight = 100000
  PrinterSetup.mmPaperWidth = 210000
  AutoStop = False
  DataPipeline = ppRows
  object ppTitleBand1: TppTitleBand
    mmHeight = 5000
    object ppLabel1: TppLabel
      Caption = 'Loan book, over every column'
      AutoSize = False
      mmHeight = 5000
      mmWidth = 200000
      BandType = 1
    end
  end
  object ppHeaderBand1: TppHeaderBand
    mmHeight = 10000
    object ppLabel2: TppLabel
      Caption = 'Principal'
      AutoSize = False
      mmHeight = 4000
      mmWidth = 30000
      BandType = 0
    end
    object ppLabel3: TppLabel
      Caption = 'repaid'
      AutoSize = False
      mmHeight = 4000
      mmTop = 4000
      mmWidth = 30000
      BandType = 0
    end
    object ppLabel4: TppLabel
      Caption = 'Rate'
      AutoSize = False
      mmHeight = 4000
      mmLeft = 30000
      mmTop = 4000
      mmWidth = 20000
      BandType = 0
    end
  end
  object ppDetailBand1: TppDetailBand
    Save = True
    mmHeight = 5000
    object ppDBText1: TppDBText
      DataField = 'AMOUNT'
      DataPipelineName = 'ppRows'
      DisplayFormat = '#,0'
      Save = True
      SaveOrder = 0
      mmHeight = 5000
      mmWidth = 30000
      BandType = 4
    end
    object ppDBText2: TppDBText
      DataField = 'RATE'
      DataPipelineName = 'ppRows'
      DisplayFormat = '0.00 %%'
      Save = True
      SaveOrder = 1
      mmHeight = 5000
      mmLeft = 30000
      mmWidth = 20000
      BandType = 4
    end
    object ppDBText3: TppDBText
      UserName = 'Fee'
      DataField = 'FEE'
      DataPipelineName = 'ppRows'
      DisplayFormat = '$#,0.00;($#,0.00)'
      Save = True
      SaveOrder = 2
      mmHeight = 5000
      mmLeft = 50000
      mmWidth = 30000
      BandType = 4
    end
    object ppDBText4: TppDBText
      UserName = 'Balance'
      DataField = 'BALANCE'
      DataPipelineName = 'ppRows'
      DisplayFormat = '#,0.##;(#,0.##)'
      Save = True
      SaveOrder = 3
      mmHeight = 5000
      mmLeft = 80000
      mmWidth = 30000
      BandType = 4
    end
    object ppDBText5: TppDBText
      UserName = 'Due'
      DataField = 'DUE'
      DataPipelineName = 'ppRows'
      DisplayFormat = 'dd/mm/yy'
      Save = True
      SaveOrder = 4
      mmHeight = 5000
      mmLeft = 110000
      mmWidth = 20000
      BandType = 4
    end
    object ppDBText6: TppDBText
      UserName = 'Paid'
      DataField = 'PAID'
      DataPipelineName = 'ppRows'
      DisplayFormat = 'dd/mm/yy'
      Save = True
      SaveOrder = 5
      mmHeight = 5000
      mmLeft = 130000
      mmWidth = 20000
      BandType = 4
    end
  end
)";

TEST(SpreadsheetFile, KeepsTheValuesShownByTheirFormatsUnderTheColumnLabels) {
    QTemporaryDir folder;
    // A stored OnGetText handler for ppDBText6 whose body assigns Text to itself, so the PAID date
    // must still be recovered from the text shown.
    TraStoredProgram handler;
    handler.className = "TraEventHandler";
    handler.programName = "ppDBText6OnGetText";
    handler.programType = "ttProcedure";
    handler.source = "procedure ppDBText6OnGetText(var Text: String);\r\nbegin\r\n  Text := Text;\r\nend;";
    handler.componentName = "ppDBText6";
    handler.eventName = "OnGetText";
    handler.eventID = 53;
    QFile report(folder.filePath("loans.rtm"));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    // arg fills the document name, which starts with doubled apostrophes inside its quotes, and
    // then %% becomes the single % of the RATE format. The template text stops inside Report1, so
    // the code module holding the handler stream as uppercase hex in braces, and the closing end,
    // are appended.
    report.write(QString::fromLatin1(kLoanBook)
                     .arg(QStringLiteral("''Loans: 2024/25 [draft] *?\\ and what follows"))
                     .replace(QStringLiteral("%%"), QStringLiteral("%"))
                     .toUtf8() +
                 "  object raCodeModule1: TraCodeModule\n    ProgramStream = {" +
                 writeProgramStream({handler}).toHex().toUpper() + "}\n  end\nend\n");
    report.close();
    QFile rows(folder.filePath("rows.csv"));
    ASSERT_TRUE(rows.open(QIODevice::WriteOnly));
    // The header gives each field's type after a colon. The first record has negative FEE and
    // BALANCE values for the bracketed formats and a PAID date in 2073, and the second a date in
    // 1975.
    rows.write("AMOUNT:dtDouble,RATE:dtDouble,FEE:dtDouble,BALANCE:dtDouble,DUE:dtDate,PAID:dtDate\n"
               "1234.567,12.5,-1234.5,-2.5,2024-03-15,2073-06-30\n"
               "0.4,7,15,1000,1975-01-02,1975-01-02\n");
    rows.close();

    const QString file = folder.filePath("loans.xlsx");
    const CommandRun rendered = render(
        {folder.filePath("loans.rtm"), "--data", "Rows=" + folder.filePath("rows.csv"), "--xlsx", file});
    ASSERT_EQ(rendered.status, 0) << rendered.err.toStdString();
    const QJsonObject book = readWorkbook(file);
    ASSERT_FALSE(book.isEmpty()) << "openpyxl could not read the workbook";
    EXPECT_EQ(book["sheets"].toArray(), QJsonArray({"Loans_ 2024_25 _draft_ ___ and"}))
        << "the document name made safe: no []:*?/\\, no apostrophe at either end, 31 characters";
    EXPECT_EQ(book["maxRow"].toInt(), 3);
    // Columns as wide as their texts: 30 mm is 113 pixels, about 15 characters of 7.
    const QJsonObject widths = book["widths"].toObject();
    EXPECT_NEAR(widths["A"].toDouble() * 7, 113, 7);
    // Column B holds the 20 mm Rate text, about 76 pixels at the same rate; 7 pixels, one
    // character, of difference are allowed.
    EXPECT_NEAR(widths["B"].toDouble() * 7, 76, 7);
    expectCells(
        book,
        {
            {"A1", "Principal repaid", "s", "General", "labels stacked over the text, read top down"},
            {"B1", "Rate", "s", "General", "the label over the text"},
            {"C1", "Fee", "s", "General", "no label over it alone: the title's spans every column"},
            {"A2", 1234.567, "n", "#,0", "the full value, which the format shows as 1,235"},
            {"B2", 12.5, "n", "0.00 \"%\"", "a literal percent sign, which must not scale the value"},
            {"C2", -1234.5, "n", "\"$\"#,##0.00;(\"$\"#,##0.00)",
             "the locale's currency style, as on the page"},
            {"D2", -2.5, "n", "#,0.##;(#,0.##)", "bracketed negatives"},
            {"D3", 1000, "n", "#,0;(#,0)", "no decimal point where the page shows none"},
            {"A3", 0.4, "n", "#,0", "shown as 0, kept as 0.4"},
            {"E2", "2024-03-15 00:00:00", "d", "dd/mm/yy", "a two-digit year shown, the full date kept"},
            {"E3", "1975-01-02 00:00:00", "d", "dd/mm/yy", "a date of the last century"},
            {"F2", "2073-06-30 00:00:00", "d", "dd/mm/yy",
             "read back from the text: 73 is 2073, as 1973 lies over 50 years before the print year 2024"},
            {"F3", "1975-01-02 00:00:00", "d", "dd/mm/yy", "75 is 1975"},
        });
}

} // namespace
