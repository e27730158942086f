/*
 * Turns report generation into pages for the command-line tools and decides where those pages go.
 * printToPages attaches a collecting device to the report's publisher for one print job and takes
 * back the pages it gathered. PageOutput::read counts the dump, png and pdf options and needs
 * exactly one; settle then checks the options that depend on that choice. sink builds the writer
 * for the chosen kind, and writePages streams a page list through it.
 */
#include "HeadlessPrint.h"

#include "CollectingDevice.h"
#include "CommandOptions.h"
#include "PageStream.h"
#include "PagewrightErrors.h"
#include "TppPdfFileDevice.h"
#include "TppProducer.h"

#include <QDir>
#include <QTimeZone>

PageList printToPages(TppProducer& report, const TppPageRequest& request) {
    CollectingDevice device;
    device.SetPageRequest(request);
    device.SetPublisher(&report.Publisher());
    // The destructor detaches the device even when RunPrintJob throws, so the publisher never
    // keeps a pointer to this local device.
    struct Detach {
        CollectingDevice& device;
        ~Detach() { device.SetPublisher(nullptr); }
    } detach{device};
    report.RunPrintJob();
    return device.TakePages();
}

QList<QCommandLineOption> PageOutput::commandLineOptions() {
    return {switchOption("dump"), valuedOption("png", "DIR"), valuedOption("dpi", "N"),
            valuedOption("pdf", "FILE"), switchOption("reproducible")};
}

std::optional<PageOutput> PageOutput::read(const CommandOptions& options, QString& error, PdfOption pdf) {
    const bool pdfHere = pdf == PdfIsAPageOutput;
    // Each occurrence counts, so "--png a --png b" gives 2 and is refused just like --dump with
    // --png. With PdfIsAFile, --pdf is not counted.
    const int given = int(options.isSet(QStringLiteral("dump"))) +
                      int(options.values(QStringLiteral("png")).size()) +
                      (pdfHere ? int(options.values(QStringLiteral("pdf")).size()) : 0);
    if (given != 1) {
        error = given == 0 ? QStringLiteral("say how to write the pages: --dump or --png DIR (or --pdf FILE)")
                           : QStringLiteral("give either --dump or --png DIR (or --pdf FILE), once");
        return std::nullopt;
    }
    PageOutput output;
    if (const auto folder = options.value(QStringLiteral("png"))) {
        output.kind = Kind::Pictures;
        output.folder = *folder;
    } else if (const auto file = pdfHere ? options.value(QStringLiteral("pdf")) : std::nullopt) {
        output.kind = Kind::Pdf;
        output.file = *file;
    }
    const bool reproducible = pdfHere && options.isSet(QStringLiteral("reproducible"));
    if (!output.settle(reproducible, options.value(QStringLiteral("dpi")), error))
        return std::nullopt;
    return output;
}

bool PageOutput::settle(bool reproducible, const std::optional<QString>& dpi, QString& error) {
    if (reproducible && kind != Kind::Pdf) {
        error = QStringLiteral("--reproducible goes with --pdf FILE");
        return false;
    }
    if (kind == Kind::Pdf) {
        // pdfCreationDate signals failure only through error, so a non-empty error after the call
        // marks a bad SOURCE_DATE_EPOCH.
        pdfCreated = pdfCreationDate(reproducible, error);
        if (!error.isEmpty())
            return false;
    }
    if (dpi) {
        bool ok = false;
        const int perInch = dpi->toInt(&ok);
        // Beyond 1200 a Letter page alone is more than half a gigabyte of pixels.
        if (kind != Kind::Pictures || !ok || perInch < 10 || perInch > 1200) {
            error = kind != Kind::Pictures ? QStringLiteral("--dpi goes with --png DIR")
                                           : QStringLiteral("--dpi needs a resolution from 10 to 1200");
            return false;
        }
        pixelsPerInch = perInch;
    }
    return true;
}

std::unique_ptr<PageSink> PageOutput::sink(QTextStream& out) const {
    switch (kind) {
    case Kind::Pictures:
        return pictureSink(folder, pixelsPerInch);
    case Kind::Pdf: {
        auto device = std::make_unique<TppPdfFileDevice>();
        device->SetFileName(file);
        device->CreationDate = pdfCreated;
        return deviceSink(std::move(device));
    }
    case Kind::Dump:
        break;
    }
    return dumpSink(out);
}

std::optional<QDateTime> pdfCreationDate(bool reproducible, QString& error) {
    if (qEnvironmentVariableIsSet("SOURCE_DATE_EPOCH")) {
        bool ok = false;
        const qint64 seconds = qgetenv("SOURCE_DATE_EPOCH").trimmed().toLongLong(&ok);
        if (!ok || seconds < 0) {
            error = QStringLiteral("SOURCE_DATE_EPOCH must be a whole number of seconds since 1970");
            return std::nullopt;
        }
        // The variable outranks --reproducible; " 86400 " is trimmed and read as one day after the
        // epoch, in UTC.
        return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
    }
    // An invalid QDateTime means no date at all, unlike nullopt, which leaves the file to take the
    // moment it is begun.
    if (reproducible)
        return QDateTime();
    return std::nullopt;
}

QList<CommandFile> PageOutput::files() const {
    if (kind == Kind::Pdf)
        return {{QStringLiteral("--pdf"), file}};
    return {};
}

QList<CommandFile> PageOutput::pageFolders() const {
    if (kind == Kind::Pictures)
        return {{QStringLiteral("--png"), folder}};
    return {};
}

void writePages(const PageList& pages, const PageOutput& output, QTextStream& out) {
    const std::unique_ptr<PageSink> sink = output.sink(out);
    streamPages(pages, {sink.get()});
}
