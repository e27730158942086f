#include "PageStream.h"

#include "PageDump.h"
#include "PagePicture.h"
#include "PagewrightErrors.h"
#include "TppDevice.h"
#include "TppFileDevice.h"
#include "TppOutlineDrawCommand.h"
#include "TppProducer.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>

namespace {

class DumpSink final : public PageSink {
public:
    explicit DumpSink(QTextStream& out) : out_(out) {}
    void write(TppPage& page) override {
        for (const QString& line : pageDumpLines(page))
            out_ << line << '\n';
    }
    void finish() override { out_.flush(); }
    void fail() override { out_.flush(); }
    bool ShowsPageCount() const override { return true; }

private:
    QTextStream& out_;
};

class PictureSink final : public PageSink {
public:
    PictureSink(const QString& folder, int pixelsPerInch) : folder_(folder, pixelsPerInch) {}
    void write(TppPage& page) override { folder_.write(page); }
    void finish() override { folder_.commit(); }
    void fail() override { folder_.discard(); }

private:
    PictureFolder folder_;
};

class DeviceSink final : public PageSink {
public:
    explicit DeviceSink(TppDevice& device) : device_(device) {}
    explicit DeviceSink(std::unique_ptr<TppDevice> device) : owned_(std::move(device)), device_(*owned_) {}
    void begin() override { device_.BeginJob(); }
    void write(TppPage& page) override { device_.AcceptPage(page); }
    void finish() override { device_.FinishJob(); }
    void fail() override {
        if (auto* file = dynamic_cast<TppFileDevice*>(&device_))
            file->DiscardFile();
        else if (device_.InJob())
            device_.AbortJob();
    }
    // Archives keep the page numbers and counts with the pages.
    bool ShowsPageCount() const override { return device_.DeviceName() == u"ArchiveFile"; }

private:
    std::unique_ptr<TppDevice> owned_;
    TppDevice& device_;
};

TppDrawCommand* copyOf(const TppDrawCommand& command, TppPage& page) {
    auto* copy = static_cast<TppDrawCommand*>(command.classInfo().create(&page));
    copy->Assign(command);
    return copy;
}

class MemoryPageSpool final : public PageSpool {
public:
    qint64 put(const TppPage& page, const std::vector<int>& kept) override {
        auto copy = std::make_unique<TppPage>();
        auto next = kept.begin();
        for (int i = 0; i < page.DrawCommandCount(); ++i) {
            if (next != kept.end() && *next == i)
                ++next;
            else
                copy->AddDrawCommand(copyOf(*page.DrawCommand(i), *copy));
        }
        pages_.emplace(++lastKey_, std::move(copy));
        return lastKey_;
    }
    std::unique_ptr<TppPage> take(qint64 key) override {
        auto found = pages_.extract(key);
        return found ? std::move(found.mapped()) : std::make_unique<TppPage>();
    }

private:
    std::unordered_map<qint64, std::unique_ptr<TppPage>> pages_;
    qint64 lastKey_ = 0;
};

// What a waiting page keeps in memory: texts that can still change (their
// values come through live objects: a variable's display format, a
// look-ahead listener), its outline (a view of the outline's history, which
// a stream would turn into nodes) and what no stream keeps and someone may
// use: the click handler of a clickable command, a drill-down key.
bool keptInMemory(const TppDrawCommand& command) {
    return command.MayChangeLater() || dynamic_cast<const TppOutlineDrawCommand*>(&command) ||
           command.Clickable() || !command.DrillDownKey.isEmpty();
}

// The counts that later pages bring to a waiting page, applied once when it
// goes out. A job's page count only grows, so this is what raising every
// waiting page as each later page arrives would give: the count of the
// last page, and within a page set the page count of the last page that
// raised the count after the waiting page came.
class LaterCounts {
public:
    void note(const TppPage& page) {
        ++arrivals_;
        if (page.AbsolutePageCount <= count_)
            return;
        count_ = page.AbsolutePageCount;
        raised_[page.ControlGroupBreakNo] = {page.PageCount, arrivals_};
    }
    quint64 arrivals() const { return arrivals_; }
    // Whether the page changed.
    bool catchUp(TppPage& page, quint64 heldAt) const {
        if (page.AbsolutePageCount >= count_)
            return false;
        page.AbsolutePageCount = count_;
        const auto raise = raised_.find(page.ControlGroupBreakNo);
        if (raise != raised_.end() && raise->second.arrival > heldAt)
            page.PageCount = std::max(page.PageCount, raise->second.pageCount);
        return true;
    }

private:
    struct Raise {
        int pageCount;
        quint64 arrival;
    };
    quint64 arrivals_ = 0;
    int count_ = 0;
    std::unordered_map<int, Raise> raised_;
};

// Attached to the report's publisher for one job: passes each wanted page
// on to every sink, or holds it for the sinks that must wait until the end.
class StreamingDevice final : public TppDevice {
public:
    StreamingDevice(const std::vector<PageSink*>& sinks, PageSpool& spool) : spool_(spool) {
        for (PageSink* sink : sinks)
            outlets_.push_back({sink, false});
    }
    ~StreamingDevice() override {
        markDestroying();
        for (const auto& [number, held] : held_)
            if (held.spooled)
                spool_.drop(*held.spooled);
    }

    void AcceptPage(TppPage& page) override {
        TppDevice::AcceptPage(page);
        counts_.note(page);
        reportPages_ = std::max({reportPages_, page.AbsolutePageNo, page.AbsolutePageCount});
        if (!WantedPage() || StatusOnlyPage())
            return;
        ++wanted_;
        std::vector<bool> waiting(outlets_.size(), false);
        bool anyWaiting = false;
        for (std::size_t i = 0; i < outlets_.size(); ++i) {
            Outlet& outlet = outlets_[i];
            // Once a sink waits, later pages wait too, so that it gets them in order.
            if (!outlet.waiting && settled(page, *outlet.sink)) {
                outlet.sink->write(page);
                continue;
            }
            outlet.waiting = true;
            waiting[i] = anyWaiting = true;
        }
        if (anyWaiting)
            hold(page, std::move(waiting));
    }

    // Pages of the report that the job made, and those of them it wanted.
    int reportPages() const { return reportPages_; }
    int wantedPages() const { return wanted_; }

    // The job has ended: what waited goes out, in page order.
    void release() {
        while (!held_.empty()) {
            auto first = held_.extract(held_.begin());
            Held& held = first.mapped();
            if (counts_.catchUp(*held.kept, held.arrival))
                held.kept->RefreshUpdatables(this);
            const std::unique_ptr<TppPage> page = reassemble(held);
            for (std::size_t i = 0; i < outlets_.size(); ++i)
                if (held.outlets[i])
                    outlets_[i].sink->write(*page);
        }
    }

private:
    struct Outlet {
        PageSink* sink;
        bool waiting;
    };
    // A page that waits: its numbers and the commands kept in memory, and
    // where the rest of its commands went.
    struct Held {
        std::unique_ptr<TppPage> kept;
        std::vector<int> keptAt; // the kept commands' places among the page's
        int commandCount = 0;
        std::optional<qint64> spooled;
        quint64 arrival = 0;
        std::vector<bool> outlets; // the sinks it waits for
    };

    static bool settled(const TppPage& page, const PageSink& sink) {
        if (page.PassSetting == psTwoPass)
            return true;
        return !sink.ShowsPageCount() && !page.MayChangeLater();
    }

    // A page that comes again replaces the one that waited.
    void hold(const TppPage& page, std::vector<bool> outlets) {
        Held held;
        held.kept = std::make_unique<TppPage>();
        held.kept->AssignFields(page);
        held.commandCount = page.DrawCommandCount();
        for (int i = 0; i < held.commandCount; ++i) {
            const TppDrawCommand& command = *page.DrawCommand(i);
            if (keptInMemory(command)) {
                held.keptAt.push_back(i);
                held.kept->AddDrawCommand(copyOf(command, *held.kept));
            }
        }
        if (int(held.keptAt.size()) < held.commandCount)
            held.spooled = spool_.put(page, held.keptAt);
        held.arrival = counts_.arrivals();
        held.outlets = std::move(outlets);
        auto [at, added] = held_.try_emplace(page.AbsolutePageNo);
        if (!added && at->second.spooled)
            spool_.drop(*at->second.spooled);
        at->second = std::move(held);
    }

    // The page whole again: the kept commands in their places between the
    // ones that were put away.
    std::unique_ptr<TppPage> reassemble(Held& held) {
        std::unique_ptr<TppPage> page = std::move(held.kept);
        if (!held.spooled)
            return page;
        const std::unique_ptr<TppPage> rest = spool_.take(*std::exchange(held.spooled, std::nullopt));
        std::vector<std::unique_ptr<TppDrawCommand>> kept;
        while (page->DrawCommandCount() > 0) {
            TppDrawCommand* command = page->DrawCommand(0);
            page->RemoveDrawCommand(command);
            kept.emplace_back(command);
        }
        auto nextKept = kept.begin();
        auto nextPlace = held.keptAt.begin();
        for (int i = 0; i < held.commandCount; ++i) {
            if (nextPlace != held.keptAt.end() && *nextPlace == i) {
                page->AddDrawCommand(nextKept++->release());
                ++nextPlace;
            } else if (rest->DrawCommandCount() > 0) {
                page->AddDrawCommand(rest->DrawCommand(0));
            }
        }
        return page;
    }

    PageSpool& spool_;
    std::vector<Outlet> outlets_;
    int reportPages_ = 0;
    int wanted_ = 0;
    std::map<int, Held> held_; // by page number
    LaterCounts counts_;
};

void failAll(const std::vector<PageSink*>& sinks) {
    for (PageSink* sink : sinks) {
        try {
            sink->fail();
        } catch (...) {
            // The first error is the one to report.
        }
    }
}

} // namespace

std::unique_ptr<PageSink> dumpSink(QTextStream& out) {
    return std::make_unique<DumpSink>(out);
}

std::unique_ptr<PageSink> pictureSink(const QString& folder, int pixelsPerInch) {
    return std::make_unique<PictureSink>(folder, pixelsPerInch);
}

std::unique_ptr<PageSink> deviceSink(TppDevice& device) {
    return std::make_unique<DeviceSink>(device);
}

std::unique_ptr<PageSink> deviceSink(std::unique_ptr<TppDevice> device) {
    return std::make_unique<DeviceSink>(std::move(device));
}

std::unique_ptr<PageSpool> memoryPageSpool() {
    return std::make_unique<MemoryPageSpool>();
}

void streamPages(TppProducer& report, const TppPageRequest& request, const std::vector<PageSink*>& sinks,
                 PageSpool* spool) {
    const std::unique_ptr<PageSpool> inMemory = spool ? nullptr : memoryPageSpool();
    // Pages count from 1: a list of none of them (page 0) would make no page
    // at all and pass for a report without pages. Nothing is begun yet.
    if (request.PageSetting == psPageList &&
        std::none_of(request.PageList.begin(), request.PageList.end(),
                     [](const QString& page) { return page.toLongLong() >= 1; }))
        throw EPagewrightError(QStringLiteral("The page list %1 names no page: pages count from 1.")
                                   .arg(request.PageList.join(u',')));
    try {
        for (PageSink* sink : sinks)
            sink->begin();
        StreamingDevice device(sinks, spool ? *spool : *inMemory);
        device.SetPageRequest(request);
        device.SetPublisher(&report.Publisher());
        struct Detach {
            StreamingDevice& device;
            ~Detach() { device.SetPublisher(nullptr); }
        } detach{device};
        report.RunPrintJob();
        // A cancelled job made only some of its pages: no output keeps them as if whole.
        if (report.CancelPending()) {
            failAll(sinks);
            return;
        }
        device.release();
        // A list of pages the report does not have must not pass for a
        // report without pages: nothing is written, and the run fails.
        if (request.PageSetting == psPageList && device.wantedPages() == 0 && device.reportPages() > 0)
            throw EPagewrightError(
                QStringLiteral("The report has %1 page%2; the page list %3 names none of them.")
                    .arg(device.reportPages())
                    .arg(device.reportPages() == 1 ? "" : "s")
                    .arg(request.PageList.join(u',')));
        for (PageSink* sink : sinks)
            sink->finish();
    } catch (...) {
        failAll(sinks);
        throw;
    }
}

void streamPages(const std::vector<std::unique_ptr<TppPage>>& pages, const std::vector<PageSink*>& sinks) {
    try {
        for (PageSink* sink : sinks)
            sink->begin();
        for (const auto& page : pages)
            for (PageSink* sink : sinks)
                sink->write(*page);
        for (PageSink* sink : sinks)
            sink->finish();
    } catch (...) {
        failAll(sinks);
        throw;
    }
}
