#pragma once

#include "TppCacheable.h"
#include "TppPage.h"
#include "TppPrintRect.h"

#include <QDateTime>
#include <functional>

class TppPageRequest;
class TppPublisher;

// Where a run stands in its passes, kept in this one place: the pass the page being made belongs
// to (none once that pass has ended), whether the first pass has reached the end of the report
// (the page count is known), and which pass events the run has fired, so that each fires once.
struct TppPassState {
    enum class Pass { None, First, Second };
    enum Event : unsigned { StartFirst = 1, EndFirst = 2, StartSecond = 4, EndSecond = 8 };

    Pass current = Pass::None;
    bool firstComplete = false;
    unsigned fired = 0;

    // Marks the event fired; false when it had fired before.
    bool fire(Event event) {
        const bool fresh = (fired & event) == 0;
        fired |= event;
        return fresh;
    }
};

// What every engine keeps of its run. Only the engine writes it; the report, the producer, the
// devices and scripts read it through the engine's getters.
struct TppRunState {
    // The free area of the page: its top is where the next band goes.
    TppPrintRect position;
    // The page being made (from 1) and the pages counted so far.
    int absolutePageNo = 0;
    int absolutePageCount = 0;
    // The same within the page's page set.
    int pageNo = 0;
    int pageCount = 0;
    int column = 0;
    bool stopped = false;
    QDateTime printDateTime;
    int reportBandCount = 0;
    int pageBandCount = 0;
    bool completed = false;
    TppPassState passes;
};

// The generation engine as its report sees it: the page being filled, the
// page numbers, the passes, the stop flag. The engine layer implements the
// generation; each finished page goes to the publisher's AcceptPage.
class TppCustomEngine : public TppCacheable {
public:
    explicit TppCustomEngine(OwnedComponent* owner = nullptr);
    ~TppCustomEngine() override;

    TppPage& Page() { return *page_; }

    // Generates the pages the request asks for, handing each to the publisher. A request that
    // arrives while one is generated (from a handler the generation calls) is not served again.
    void GeneratePages(TppPageRequest& request, TppPublisher& publisher);
    // A GeneratePages call is running.
    bool Generating() const { return generating_; }
    // Forgets every page made, so that the next request starts afresh.
    virtual void Reset();
    // The report's job has ended: the pipelines the engine opened are closed again.
    virtual void ClosePipelines() {}
    // The report's PageLimit is reached at the end of the current page.
    virtual void PageLimitReached() { Stop(); }
    // Ends the run where it stands (a cancelled job, a cache that ran out of storage): no further
    // page is made until the engine is reset or the next request starts its run again.
    void Stop() { state_.stopped = true; }

    // The run as it stands: what readers outside the engine may know of it.
    bool Stopped() const { return state_.stopped; }
    // The whole report has been made: the first pass reached its end.
    bool GenerationCompleted() const { return state_.completed; }
    // The page being made, from 1, and the pages counted so far (all of them once the first pass
    // is complete).
    int PageNumber() const { return state_.absolutePageNo; }
    int PagesCounted() const { return state_.absolutePageCount; }
    // The same within the page's page set: a group that starts its pages anew numbers them from 1.
    int PageNoInSet() const { return state_.pageNo; }
    int PageCountInSet() const { return state_.pageCount; }
    // The column being filled, from 1; 0 before the page's first column.
    int Column() const { return state_.column; }
    // When the run started: the date and time every page of it shows.
    const QDateTime& PrintDateTime() const { return state_.printDateTime; }
    // The bands printed in the report and on this page.
    int ReportBandCount() const { return state_.reportBandCount; }
    int PageBandCount() const { return state_.pageBandCount; }

    // The pass the page being made belongs to.
    const TppPassState& Passes() const { return state_.passes; }
    bool FirstPass() const { return state_.passes.current == TppPassState::Pass::First; }
    bool SecondPass() const { return state_.passes.current == TppPassState::Pass::Second; }
    bool FirstPassComplete() const { return state_.passes.firstComplete; }

    // Installed by the report: the end of each page.
    std::function<void()> OnReportEndPage;

protected:
    // The generation itself, one request at a time.
    virtual void Generate(TppPageRequest& request, TppPublisher& publisher) = 0;
    // The engine's own door to its run state.
    TppRunState& State() { return state_; }
    const TppRunState& State() const { return state_; }

private:
    std::unique_ptr<TppPage> page_;
    TppRunState state_;
    bool generating_ = false;
};
