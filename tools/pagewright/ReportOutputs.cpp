/*
 * Runs one print job of a report into every output a render asks for at once. Each file option
 * gets a file device prepared by the report and wrapped as a page sink, and the page output adds
 * its own sink last. streamPages hands each page to every sink in order, through a temporary
 * spool. A page counter sits first among the sinks, so that afterwards the outcome can be given
 * the number of pages and the files that now exist, with one picture per counted page number.
 */
#include "ReportOutputs.h"

#include "PagePicture.h"
#include "PageStream.h"
#include "PagewrightErrors.h"
#include "TemporaryPageSpool.h"
#include "TppArchiveDevice.h"
#include "TppPdfFileDevice.h"
#include "TppReport.h"
#include "TppReportTextFileDevice.h"
#include "TppSpreadsheetFileDevice.h"
#include "TppTextFileDevice.h"

#include <QDir>
#include <QFileInfo>
#include <vector>

namespace {

// The devices of the file options, each given the pages of the job as it
// makes them.
struct FileDevices {
    TppTextFileDevice textFile;
    TppReportTextFileDevice reportTextFile;
    TppArchiveDevice archiveFile;
    TppPdfFileDevice pdfFile;
    TppSpreadsheetFileDevice spreadsheetFile;
    std::vector<std::unique_ptr<PageSink>> sinks;

    FileDevices(TppReport& report, const FileOutputs& files, const std::optional<QDateTime>& pdfCreated) {
        // The report-text grid is not taken from the font, so --report-text keeps the fixed grid
        // its option stands for.
        reportTextFile.GridFromFont = false;
        pdfFile.CreationDate = pdfCreated;
        const std::pair<TppFileDevice*, QString> devices[] = {{&textFile, files.text},
                                                              {&reportTextFile, files.reportText},
                                                              {&archiveFile, files.archive},
                                                              {&pdfFile, files.pdf},
                                                              {&spreadsheetFile, files.xlsx}};
        for (const auto& [device, fileName] : devices) {
            // Only the options given get a prepared device and a sink. A FileOutputs with no names
            // makes none.
            if (fileName.isEmpty())
                continue;
            report.PrepareFileDevice(*device, fileName);
            sinks.push_back(deviceSink(*device));
        }
    }
};

// Counts the pages the outputs are given and notes their numbers, which
// name the pictures.
class PageCount final : public PageSink {
public:
    void write(TppPage& page) override { numbers.push_back(page.AbsolutePageNo); }
    std::vector<int> numbers;
};

} // namespace

void writeReportOutputs(TppReport& report, const TppPageRequest& request, const ReportOutputs& outputs,
                        QTextStream& out, RenderOutcome& outcome) {
    std::unique_ptr<PageSink> pageOutput = outputs.pages ? outputs.pages->sink(out) : nullptr;
    FileDevices files(report, outputs.files, outputs.pdfCreated);
    PageCount count;
    std::vector<PageSink*> sinks{&count};
    for (const auto& sink : files.sinks)
        sinks.push_back(sink.get());
    // The page output last: its pictures take their names only once every
    // file before it is complete.
    if (pageOutput)
        sinks.push_back(pageOutput.get());
    // The counter alone means there is no output at all. In that case no job runs and no pages are
    // added.
    if (sinks.size() > 1) {
        const std::unique_ptr<PageSpool> spool = temporaryPageSpool();
        streamPages(report, request, sinks, spool.get());
    }
    outcome.pages += int(count.numbers.size());
    // A file is listed only if it exists as a regular file once the job is over.
    for (const CommandFile& file : outputs.files.named())
        if (QFileInfo(file.path).isFile())
            outcome.files << file.path;
    if (outputs.pages && outputs.pages->kind == PageOutput::Kind::Pdf &&
        QFileInfo(outputs.pages->file).isFile())
        outcome.files << outputs.pages->file;
    // Picture paths are rebuilt from the page numbers the counter noted. For example, page 3
    // becomes pagePictureName(3) in the output folder.
    if (outputs.pages && outputs.pages->kind == PageOutput::Kind::Pictures)
        for (const int number : count.numbers)
            outcome.files << QDir(outputs.pages->folder).filePath(pagePictureName(number));
}

void refuseCancelled(const TppReport& report) {
    if (report.CancelPending())
        throw EPrintError(QStringLiteral("the report's script cancelled it (Report.Cancel)"));
}
