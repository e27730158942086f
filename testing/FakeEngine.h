#pragma once

#include "TppCustomEngine.h"
#include "TppCustomReport.h"
#include "TppDrawLine.h"
#include "TppPublisher.h"

#include <stdexcept>

// Stands in for the generation engine until it lands, for the output and
// preview tests: emits N final pages, each with one line, generating only
// up to what the request needs.
class FakeEngine : public TppCustomEngine {
public:
    using TppCustomEngine::TppCustomEngine;

    void Reset() override {
        TppCustomEngine::Reset();
        ++resets;
    }

    // Where the real engine lets pending window messages through.
    std::function<void()> BetweenPages;
    int pageCount = 5;
    int throwOnPage = 0;
    int generated = 0;
    int resets = 0;

protected:
    // Starts from page 1 on every request; the real engine resumes from
    // its page cache instead.
    void Generate(TppPageRequest&, TppPublisher& publisher) override {
        TppRunState& state = State();
        state.absolutePageNo = 0;
        while (!Stopped() && !publisher.RequestSatisfied() && state.absolutePageNo < pageCount) {
            state.pageNo = ++state.absolutePageNo;
            if (BetweenPages)
                BetweenPages();
            // A handler may have reset the engine meanwhile.
            const int pageNo = state.absolutePageNo;
            if (pageNo == throwOnPage)
                throw std::runtime_error("generation failed");
            TppPage& page = Page();
            page.ResetPage();
            page.AbsolutePageNo = page.PageNo = pageNo;
            page.AbsolutePageCount = page.PageCount = state.absolutePageCount = state.pageCount = pageCount;
            page.FirstPage = pageNo == 1;
            page.LastPage = pageNo == pageCount;
            page.Final = true;
            auto* line = new TppDrawLine(&page);
            line->SetBox(10000, 10000 * pageNo, 50000, 1000);
            page.AddDrawCommand(line);
            ++generated;
            if (OnReportEndPage)
                OnReportEndPage();
            publisher.AcceptPage(page);
        }
    }
};

// A report whose engine is the fake.
class FakeEngineReport : public TppCustomReport {
public:
    using TppCustomReport::TppCustomReport;
    FakeEngine& engine() { return *static_cast<FakeEngine*>(Engine()); }

protected:
    TppCustomEngine* CreateEngine() override { return new FakeEngine(); }
};
