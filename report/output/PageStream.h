#pragma once

#include "TppPage.h"

#include <QString>
#include <QTextStream>
#include <memory>
#include <vector>

class TppDevice;
class TppPageRequest;
class TppProducer;

// One output of the command line's pages (the dump, pictures, a file
// device), given each page as the job makes it.
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void begin() {}
    virtual void write(TppPage& page) = 0;
    virtual void finish() {}
    // The job failed: what was begun is dropped where it can be.
    virtual void fail() {}
    // Whether the output shows the page count itself (the dump's "page n of
    // m", an archive's pages), not only through the page's texts.
    virtual bool ShowsPageCount() const { return false; }
};

// Writes the page dump to `out`.
std::unique_ptr<PageSink> dumpSink(QTextStream& out);
// Writes "page-0001.png" ... into `folder` (made when the first page comes).
std::unique_ptr<PageSink> pictureSink(const QString& folder, int pixelsPerInch);
// Runs a device's job over the pages: BeginJob, AcceptPage, FinishJob; a
// failure discards a file device's file.
std::unique_ptr<PageSink> deviceSink(TppDevice& device);
// The same for a device the sink keeps.
std::unique_ptr<PageSink> deviceSink(std::unique_ptr<TppDevice> device);

// Where the pages that wait for the end of a job keep the draw commands that
// can no longer change, out of the way until then.
class PageSpool {
public:
    virtual ~PageSpool() = default;
    // Puts away copies of the page's draw commands but those at `kept`
    // (ascending indexes); answers the key that gives them back, any number.
    virtual qint64 put(const TppPage& page, const std::vector<int>& kept) = 0;
    // The commands put away under `key`, in their order, on a page of their
    // own; each key is taken once.
    virtual std::unique_ptr<TppPage> take(qint64 key) = 0;
    // The commands under `key` are not wanted any more.
    virtual void drop(qint64 key) { take(key); }
};

// Keeps them in memory, as they are.
std::unique_ptr<PageSpool> memoryPageSpool();

// Runs one print job of `report` for the request and hands every page to
// the sinks as soon as it can no longer change: at once when the page
// count is known (two passes), or when none of the page's texts can still
// change (a page count, a look-ahead value; a page number cannot) and the
// sink does not show the count; otherwise the page waits for the end of the
// job, when the last page has given the count. A waiting page keeps in
// memory its numbers, its outline and the texts that can still change; the
// rest goes to `spool` (in memory when none is given), so a spool on disk
// keeps memory flat however many pages wait. A two-pass report never
// waits, and a one-pass report's output is what it would be with every page
// kept. Generation and output errors propagate after the sinks were told. A
// job that is cancelled (Cancel, a script's Report.Cancel) fails the sinks
// as an error does; the report's CancelPending tells the caller.
void streamPages(TppProducer& report, const TppPageRequest& request, const std::vector<PageSink*>& sinks,
                 PageSpool* spool = nullptr);
// The same for pages at hand, in their order.
void streamPages(const std::vector<std::unique_ptr<TppPage>>& pages, const std::vector<PageSink*>& sinks);
