#include "CupsPrinterCatalog.h"

#include "PagewrightErrors.h"
#include "PdfPageLayout.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <cups/cups.h>
#include <vector>

namespace {

// The destinations of the local server, freed with the list.
class Destinations {
public:
    Destinations() { count_ = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests_); }
    ~Destinations() { cupsFreeDests(count_, dests_); }
    Destinations(const Destinations&) = delete;
    Destinations& operator=(const Destinations&) = delete;

    int count() const { return count_; }
    cups_dest_t& at(int i) const { return dests_[i]; }
    // Queues only: an instance ("queue/instance") is a set of options, not a printer.
    cups_dest_t* find(const QString& name) const {
        return name.isEmpty() ? nullptr : cupsGetDest(name.toUtf8().constData(), nullptr, count_, dests_);
    }

private:
    int count_ = 0;
    cups_dest_t* dests_ = nullptr;
};

QString option(const cups_dest_t& dest, const char* name) {
    return QString::fromUtf8(cupsGetOption(name, dest.num_options, dest.options));
}

// What the queue's driver supports, as CUPS reports it; freed with it.
class DestinationInfo {
public:
    explicit DestinationInfo(cups_dest_t* dest)
        : dest_(dest), info_(dest ? cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest) : nullptr) {}
    ~DestinationInfo() { cupsFreeDestInfo(info_); }
    DestinationInfo(const DestinationInfo&) = delete;
    DestinationInfo& operator=(const DestinationInfo&) = delete;

    explicit operator bool() const { return info_ != nullptr; }
    QStringList supported(const char* option) const {
        QStringList values;
        if (ipp_attribute_t* attr = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest_, info_, option))
            for (int i = 0; i < ippGetCount(attr); ++i)
                if (const char* value = ippGetString(attr, i, nullptr))
                    values << QString::fromUtf8(value);
        return values;
    }
    bool supports(const char* option, const QByteArray& value) const {
        return info_ && cupsCheckDestSupported(CUPS_HTTP_DEFAULT, dest_, info_, option, value.constData());
    }
    int mediaCount() const { return cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, dest_, info_, 0); }
    bool media(int i, cups_size_t& size) const {
        return cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, dest_, info_, i, 0, &size) != 0;
    }
    QString mediaName(cups_size_t& size) const {
        return QString::fromUtf8(cupsLocalizeDestMedia(CUPS_HTTP_DEFAULT, dest_, info_, 0, &size));
    }

private:
    cups_dest_t* dest_;
    cups_dinfo_t* info_;
};

// Options that go with every document of a job.
class JobOptions {
public:
    ~JobOptions() { cupsFreeOptions(count_, options_); }
    void add(const char* name, const QByteArray& value) {
        count_ = cupsAddOption(name, value.constData(), count_, &options_);
    }
    int count() const { return count_; }
    cups_option_t* options() const { return options_; }

private:
    int count_ = 0;
    cups_option_t* options_ = nullptr;
};

// The paper a page is fed on, as CUPS names it: the sheet upright by its
// self-describing PWG name (a standard size within CUPS's tolerance, else
// "custom_WxHmm_WxHmm"), and whether the page is turned on it.
struct QueuePaper {
    QByteArray media;
    bool landscape = false;

    static QueuePaper of(const PrintJobRequest& page) {
        // The request holds the sheet as fed, turned by its orientation; the
        // page as drawn is wider than tall exactly when it lies on its side.
        QSizeF drawn = page.paperMillimetres;
        if (page.landscape)
            drawn.transpose();
        const auto hundredths = [](double mm) { return int(std::lround(mm * 100)); };
        const pwg_media_t* pwg = pwgMediaForSize(hundredths(std::min(drawn.width(), drawn.height())),
                                                 hundredths(std::max(drawn.width(), drawn.height())));
        return {pwg ? QByteArray(pwg->pwg) : QByteArray(), drawn.width() > drawn.height()};
    }
    friend bool operator==(const QueuePaper&, const QueuePaper&) = default;
};

// Pages drawn into PDF files; on finish they go to the queue (or stay
// where the output file name put them). A CUPS job is printed on one paper
// whatever sizes its PDF pages have, so each run of pages on the same paper
// becomes a job of its own, sent in page order with that paper's media and
// orientation; a file holds pages of every size and stays one.
class CupsPdfJob final : public PrintJob {
public:
    CupsPdfJob(QString queue, PrinterJobSettings settings, QString paperSourceName)
        : queue_(std::move(queue)), settings_(std::move(settings)), paperSource_(std::move(paperSourceName)) {
    }

    bool open(const PrintJobRequest& firstPage) { return startRun(QueuePaper::of(firstPage)); }

    QPainter* newPage(const PrintJobRequest& page) override {
        // Nothing more after an abort or a run that could not start.
        if (runs_.empty() || !writer_)
            return nullptr;
        const QueuePaper paper = QueuePaper::of(page);
        if (runs_.back().pages == 0)
            runs_.back().paper = paper;
        else if (!toFile() && paper != runs_.back().paper && !startRun(paper))
            return nullptr;
        setPdfPageLayout(*writer_, page.paperMillimetres, page.landscape);
        const bool started = runs_.back().pages == 0 ? painter_.begin(writer_.get()) : writer_->newPage();
        if (!started)
            return nullptr;
        ++runs_.back().pages;
        return &painter_;
    }

    void finish() override {
        closeWriter();
        if (toFile())
            return;
        const Destinations dests;
        const DestinationInfo info(dests.find(queue_));
        for (const Run& run : runs_)
            if (run.pages > 0)
                send(run, info);
    }

    void abort() override {
        closeWriter();
        runs_.clear();
        if (toFile())
            QFile::remove(settings_.outputFileName);
    }

    int resolution() const override { return CupsPrinterCatalog::kResolution; }
    QMargins unprintableMargins() const override { return {}; }

private:
    struct Run {
        QueuePaper paper;
        std::unique_ptr<QTemporaryFile> spool;
        int pages = 0;
    };

    bool toFile() const { return !settings_.outputFileName.isEmpty(); }

    void closeWriter() {
        if (painter_.isActive())
            painter_.end();
        writer_.reset();
    }

    // Closes the PDF of the run before and starts the next one's.
    bool startRun(const QueuePaper& paper) {
        closeWriter();
        Run run{paper, nullptr, 0};
        QString path = settings_.outputFileName;
        if (!toFile()) {
            run.spool = std::make_unique<QTemporaryFile>(
                QDir(QDir::tempPath()).filePath(QStringLiteral("pw-print-XXXXXX.pdf")));
            if (!run.spool->open())
                return false;
            path = run.spool->fileName();
            run.spool->close();
        }
        writer_ = std::make_unique<QPdfWriter>(path);
        writer_->setResolution(CupsPrinterCatalog::kResolution);
        writer_->setTitle(settings_.documentName);
        writer_->setCreator(QStringLiteral("Pagewright"));
        runs_.push_back(std::move(run));
        return true;
    }

    void send(const Run& run, const DestinationInfo& info) const {
        JobOptions options;
        options.add("copies", QByteArray::number(std::max(1, settings_.copies)));
        if (settings_.copies > 1)
            options.add("collate", settings_.collate ? "true" : "false");
        static const char* const sides[] = {"one-sided", "two-sided-long-edge", "two-sided-short-edge"};
        options.add("sides", sides[std::clamp(settings_.duplex - 1, 0, 2)]);
        if (!paperSource_.isEmpty())
            options.add("media-source", paperSource_.toUtf8());
        if (!run.paper.media.isEmpty()) {
            options.add("media", run.paper.media);
            // The pages are made for this paper: printed as they are where the
            // queue has it, shrunk onto what it has otherwise rather than cut.
            options.add("print-scaling", info.supports("media", run.paper.media) ? "none" : "fit");
        }
        options.add("orientation-requested", run.paper.landscape ? "4" : "3");
        const QByteArray title =
            settings_.documentName.isEmpty() ? QByteArrayLiteral("Report") : settings_.documentName.toUtf8();
        const int id = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue_.toUtf8().constData(),
                                      QFile::encodeName(run.spool->fileName()).constData(), title.constData(),
                                      options.count(), options.options());
        if (id == 0)
            throw EPrintError(QStringLiteral("The printer %1 did not take the job: %2")
                                  .arg(queue_, QString::fromUtf8(cupsLastErrorString())));
    }

    QString queue_;
    PrinterJobSettings settings_;
    QString paperSource_;
    std::vector<Run> runs_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
};

} // namespace

QList<InstalledPrinter> CupsPrinterCatalog::printers() const {
    QList<InstalledPrinter> result;
    const Destinations dests;
    for (int i = 0; i < dests.count(); ++i) {
        const cups_dest_t& dest = dests.at(i);
        if (dest.instance)
            continue;
        const QString name = QString::fromUtf8(dest.name);
        result.append({name, option(dest, "printer-make-and-model"), name, option(dest, "device-uri")});
    }
    return result;
}

QString CupsPrinterCatalog::defaultPrinterName() const {
    const Destinations dests;
    for (int i = 0; i < dests.count(); ++i)
        if (dests.at(i).is_default && !dests.at(i).instance)
            return QString::fromUtf8(dests.at(i).name);
    return QString();
}

PrinterCapabilities CupsPrinterCatalog::capabilities(const QString& printerName) const {
    PrinterCapabilities result;
    const Destinations dests;
    const DestinationInfo info(dests.find(printerName));
    if (!info)
        return result;
    for (int i = 0; i < info.mediaCount(); ++i) {
        cups_size_t size{};
        if (!info.media(i, size))
            continue;
        // CUPS sizes are in hundredths of a millimetre.
        const QSizeF mm(size.width / 100.0, size.length / 100.0);
        const QPageSize known(mm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
        const int code = known.windowsId();
        result.paperNames << info.mediaName(size);
        // Sizes with no printer code are the driver's own, kept apart from
        // the user-defined size.
        result.paperCodes << (code > 0 && code != 256 ? code : 1000 + int(result.paperCodes.size()));
        result.paperWidths << int(std::lround(std::min(mm.width(), mm.height()) * 10));
        result.paperHeights << int(std::lround(std::max(mm.width(), mm.height()) * 10));
    }
    // Paper sources by their keywords; the codes are only told apart.
    const QStringList sources = info.supported("media-source");
    for (qsizetype i = 0; i < sources.size(); ++i) {
        if (sources[i] == u"auto")
            continue;
        result.binNames << sources[i];
        result.binCodes << int(1000 + i);
    }
    result.canCopy = true;
    return result;
}

bool CupsPrinterCatalog::printsInColour(const QString& printerName) const {
    const Destinations dests;
    const cups_dest_t* dest = dests.find(printerName);
    if (!dest)
        return true;
    const int type = option(*dest, "printer-type").toInt();
    return (type & CUPS_PRINTER_COLOR) != 0;
}

int CupsPrinterCatalog::resolution(const QString&) const {
    return kResolution;
}

std::unique_ptr<PrintJob> CupsPrinterCatalog::startJob(const QString& printerName,
                                                       const PrintJobRequest& request) const {
    QString source;
    if (request.settings.paperSource) {
        const PrinterCapabilities caps = capabilities(printerName);
        const qsizetype at = caps.binCodes.indexOf(*request.settings.paperSource);
        if (at >= 0)
            source = caps.binNames[at];
    }
    auto job = std::make_unique<CupsPdfJob>(printerName, request.settings, source);
    if (!job->open(request))
        return nullptr;
    return job;
}
