#pragma once

#include "OutputClash.h"
#include "TppPage.h"

#include <QCommandLineOption>
#include <QDateTime>
#include <QStringList>
#include <QTextStream>
#include <memory>
#include <optional>
#include <vector>

class CommandOptions;
class PageSink;
class TppPageRequest;
class TppProducer;

using PageList = std::vector<std::unique_ptr<TppPage>>;

// Runs one print job of `report` onto a device of our own that asks for the
// request's pages, leaving the report's DeviceType and windows out of it;
// answers copies of the pages in page order. Generation errors propagate
// after the device has left the report's publisher.
PageList printToPages(TppProducer& report, const TppPageRequest& request);

// Where the command-line tools write pages: the page dump on standard
// output, one picture per page into a folder, or a PDF file.
struct PageOutput {
    enum class Kind { Dump, Pictures, Pdf };
    Kind kind = Kind::Dump;
    QString folder;
    int pixelsPerInch = 96;
    QString file; // the PDF file
    // When the PDF file says it was made (see pdfCreationDate).
    std::optional<QDateTime> pdfCreated;

    // "--dump", "--png DIR" (with "--dpi N" for pictures at another
    // resolution) or "--pdf FILE" (with "--reproducible"), for a command that
    // reads its line with CommandOptions; exactly one of them must be given,
    // otherwise `error` says what is wrong. A command that writes a PDF file
    // beside its page output takes --pdf and --reproducible for itself
    // (PdfIsAFile); here they are then not seen.
    enum PdfOption { PdfIsAPageOutput, PdfIsAFile };
    static QList<QCommandLineOption> commandLineOptions();
    static std::optional<PageOutput> read(const CommandOptions& options, QString& error,
                                          PdfOption pdf = PdfIsAPageOutput);
    // What writes the pages as they come.
    std::unique_ptr<PageSink> sink(QTextStream& out) const;
    // What it writes, for outputClash: the PDF file, or the pictures' folder.
    QList<CommandFile> files() const;
    QList<CommandFile> pageFolders() const;

private:
    // Checks what goes with the kind of output and takes the PDF's date and
    // the pictures' resolution.
    bool settle(bool reproducible, const std::optional<QString>& dpi, QString& error);
};

// When a PDF file the command line writes says it was made: the moment
// SOURCE_DATE_EPOCH holds (seconds since 1970, as reproducible builds set
// it), none with `reproducible`, so that the same pages make the same
// bytes, or else the moment the file is begun. An epoch that is not a whole
// number of seconds sets `error`.
std::optional<QDateTime> pdfCreationDate(bool reproducible, QString& error);

// Writes the pages; EPagewrightError when a picture cannot be written.
void writePages(const PageList& pages, const PageOutput& output, QTextStream& out);
