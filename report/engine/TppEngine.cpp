/*
 * Generates a banded report's pages. Generate serves a page request, running a counting first pass
 * before the request for a two-pass report, and on every exit puts the pipelines back where it
 * found them. A run starts by opening pipelines, choosing the control and keep-together groups,
 * and building band-engine lists by band kind. It then goes page by page: restore the cached state
 * of the page before, begin the page, run the band lists from resumeList_/resumeBand_ until space
 * or data runs out, then finish the page, cache its end state and hand it to the publisher.
 * printableKinds_ holds the band kinds allowed to print now, and CacheFields stores what a restart
 * from any page needs.
 */
#include "TppEngine.h"

#include "BandEngines.h"
#include "CacheRecord.h"
#include "FormRegistry.h"
#include "LastPageCorrection.h"
#include "LayoutProblems.h"
#include "NoDataMessage.h"
#include "PagewrightErrors.h"
#include "TppBandedReport.h"
#include "TppComponent.h"
#include "TppCustomNoDataDialog.h"
#include "TppDataPipeline.h"
#include "TppDetailBand.h"
#include "TppDetailBandEngine.h"
#include "TppDrawText.h"
#include "TppGroup.h"
#include "TppGroupFooterBandEngine.h"
#include "TppGroupHeaderBand.h"
#include "TppGroupHeaderBandEngine.h"
#include "TppOutlineEventKinds.h"
#include "TppPublisher.h"
#include "TppReportBand.h"
#include "TppResourceManager.h"
#include "Units.h"

#include <algorithm>

namespace {

unsigned bit(TppNoDataBehavior behavior) {
    // Turns a no-data behavior into its bit in the set returned by NoDataBehaviors, so several
    // behaviors can be tested in one value.
    return 1u << behavior;
}

} // namespace

TppEngine::TppEngine(TppBandedReport& report) : report_(report) {}

TppEngine::~TppEngine() {
    markDestroying();
    releasePipelineStates();
}

const TppPageDef& TppEngine::PageDef() const {
    return report_.PageDef();
}

void TppEngine::SetStatus(TppEngineStatus status, bool on) {
    if (on)
        status_ |= status;
    else
        status_ &= ~unsigned(status);
}

void TppEngine::SetPrintable(unsigned kinds, bool on) {
    if (on)
        printableKinds_ |= kinds;
    else
        printableKinds_ &= ~kinds;
}

void TppEngine::CountBand(bool newInReport) {
    // pageBandCount restarts at 1 in beginPage; reportBandCount grows only for bands new to the
    // report.
    if (newInReport)
        ++State().reportBandCount;
    ++State().pageBandCount;
}

int TppEngine::ColumnCount() const {
    return report_.Columns();
}

TppBandEngine* TppEngine::BandEngine(const TppBand* band) const {
    // A linear search. Bands without an engine yield null: header and footer bands skipped by
    // buildBandLists, and bands for which createBandEngine made none.
    for (const auto& engine : bandEngines_)
        if (&engine->Band() == band)
            return engine.get();
    return nullptr;
}

// The request ---------------------------------------------------------------

void TppEngine::Generate(TppPageRequest& request, TppPublisher& publisher) {
    // The publisher is only pointed to. It must live through the request because beginPage and
    // finishPage hand pages to it.
    publisher_ = &publisher;
    // Whatever happens, the pipelines go back to where the request found
    // them; one the request opened, to the record its dataset was on.
    TppDataPipeline* masterBeforePipeline = report_.DataPipeline();
    PipelineState masterBefore =
        masterBeforePipeline ? PipelineState::of(*masterBeforePipeline) : PipelineState();
    // The detail pipeline as the run will take it, also on the first request, before it is known.
    const TppBand* detailBand = report_.DetailBand();
    TppDataPipeline* detailBeforePipeline = detailBand ? detailBand->DataPipeline() : nullptr;
    // A detail pipeline that is also the master is treated as none, as openPipelines does, so it
    // is not restored twice.
    if (detailBeforePipeline == masterBeforePipeline)
        detailBeforePipeline = nullptr;
    PipelineState detailBefore =
        detailBeforePipeline ? PipelineState::of(*detailBeforePipeline) : PipelineState();
    // Only pipelines that are still the ones found before the request are put back. When the
    // master had no saved state (the request opened it), it first returns to the bookmark taken
    // when it was opened, then its state is applied and released.
    const auto putBack = [&] {
        if (master_ && master_ == masterBeforePipeline) {
            if (masterBefore.isEmpty() && master_->Active())
                master_->GotoBookmark(openingBookmark_);
            masterBefore.returnTo(*master_);
            masterBefore.release(*master_);
        }
        if (detail_ && detail_ == detailBeforePipeline) {
            detailBefore.returnTo(*detail_);
            detailBefore.release(*detail_);
        }
    };
    report_.BroadcastEvent(&report_, ciReportGenerationStart);
    try {
        // A two-pass report whose first pass has not completed counts every page first. The copy
        // uses psAll so the count covers the whole report whatever the request asked.
        if (report_.PassSetting() == psTwoPass && !FirstPassComplete()) {
            // The first pass counts the pages; of them it draws only the
            // one page a preview waits for.
            firstPassDrawPage_ = PageRequestCursor(request).TargetPage(progress());
            TppPageRequest firstPass;
            firstPass.Assign(request);
            firstPass.PageSetting = psAll;
            generateRun(firstPass);
            // Cleared so that later passes do not draw that page on the strength of the first
            // pass.
            firstPassDrawPage_ = 0;
        }
        // A stop during the first pass skips the requested run itself.
        if (!Stopped())
            generateRun(request);
    } catch (const EPagewrightError&) {
        putBack();
        report_.BroadcastEvent(&report_, ciReportGenerationEnd);
        throw;
    } catch (const Exception& error) {
        // A value that does not convert (a sum beyond the integer range, a
        // text where a number belongs) comes from the data: the run ends as
        // with any other error of generation.
        putBack();
        report_.BroadcastEvent(&report_, ciReportGenerationEnd);
        // Stopping first means the engine reads as stopped to anyone who handles the rethrown
        // EPrintError.
        Stop();
        throw EPrintError(LanguageString(kMsgCannotGenerate) + QStringLiteral("\n\n") + error.message());
    } catch (...) {
        putBack();
        report_.BroadcastEvent(&report_, ciReportGenerationEnd);
        throw;
    }
    putBack();
    State().completed = FirstPassComplete();
    report_.BroadcastEvent(&report_, ciReportGenerationEnd);
}

PageRequestCursor::Progress TppEngine::progress() const {
    return {report_.CachedPageCount(), FirstPassComplete(), PagesCounted()};
}

void TppEngine::generateRun(TppPageRequest& request) {
    // Clears the per-run flags, because a previous request may have ended with them set.
    requestServed_ = false;
    State().stopped = false;
    lastBandDone_ = false;
    cursor_ = std::make_unique<PageRequestCursor>(request);
    // startReportRun can serve the request itself; the blank-page no-data behavior sets
    // requestServed_.
    startReportRun();
    if (requestServed_)
        return;
    report_.BroadcastEvent(&report_, ciReportRunStart);
    // The cursor chooses pages from the request and the progress so far. A value of zero or less
    // means nothing more to make.
    int page = cursor_->FirstPage(progress());
    while (page > 0 && !requestServed_ && !Stopped()) {
        State().absolutePageNo = page;
        spaceUsed_ = 0;
        determinePass();
        generateOnePage();
        endPassCheck();
        if (Stopped())
            break;
        // The next page depends on the page just made, whether it was drawn, whether the last band
        // is done, and the progress so far.
        page = cursor_->NextPage(PageNumber(), drawPage_, lastBandDone_, progress());
        ProcessMessages();
    }
    requestServed_ = true;
}

void TppEngine::Reset() {
    // Ignored during generation, so a running loop never loses its lists or cache.
    if (Generating())
        return;
    TppCustomEngine::Reset();
    printableKinds_ = 0;
    status_ = 0;
    mainStarted_ = false;
    setLastPage_.clear();
    setBreakNo_.clear();
    releasePipelineStates();
    report_.ResetPageCache();
    report_.BroadcastEvent(&report_, ciReportGenerationEnd);
}

void TppEngine::RegenerateFrom(int page) {
    if (Generating())
        return;
    // A two-pass report, or a restart at page 1, is reset completely. Otherwise the pages from the
    // given one on are discarded and the count is capped below it: with 10 pages counted,
    // RegenerateFrom(4) leaves 3.
    if (report_.PassSetting() == psTwoPass || page <= 1) {
        Reset();
        return;
    }
    report_.PageCache().DiscardFrom(page);
    State().passes.firstComplete = false;
    State().absolutePageCount = std::min(PagesCounted(), page - 1);
    lastBandDone_ = false;
    State().completed = false;
}

void TppEngine::Notify(TppCommunicator* sender, int operation) {
    TppCustomEngine::Notify(sender, operation);
    // Only removals matter: every reference to the removed communicator is dropped so nothing
    // points at it afterwards.
    if (operation != ppopRemove)
        return;
    if (sender == master_) {
        masterState_ = PipelineState();
        master_ = nullptr;
    }
    if (sender == detail_) {
        detailState_ = PipelineState();
        detail_ = nullptr;
    }
    lookups_.removeIf([sender](const TppDataPipeline* pipeline) { return pipeline == sender; });
    opened_.removeIf([sender](const TppDataPipeline* pipeline) { return pipeline == sender; });
    // Bands tell of their removal from the communicator's destructor, where
    // the sender is no longer a band to a cast: compare addresses instead.
    const bool aBand = std::any_of(bandEngines_.begin(), bandEngines_.end(), [sender](const auto& engine) {
        return static_cast<const TppCommunicator*>(&engine->Band()) == sender;
    });
    // Losing a band stops the run and clears esStarted, so the next request rebuilds the lists.
    // The lists themselves are cleared only outside generation, where no loop still walks them.
    if (aBand) {
        // The next request starts a new run over the bands there are then.
        Stop();
        status_ &= ~unsigned(esStarted);
        if (!Generating()) {
            for (auto& list : lists_)
                list.clear();
            bandEngines_.clear();
            detailEngine_ = nullptr;
            lastBand_ = currentBand_ = nullptr;
        }
    }
}

void TppEngine::PageLimitReached() {
    // Treats the data and the last band as done and lets summary and group footers print, so the
    // report can close on this page.
    dataDone_ = true;
    lastBandDone_ = true;
    printableKinds_ |= bkSummary | bkGroupFooter;
}

// Starting a run ---------------------------------------------------------------

bool TppEngine::reportHasData() const {
    // A stopped engine, or a master that reports no records, counts as having no data; with no
    // master there is always data.
    return !Stopped() && (!master_ || !master_->HasState(NoRecords));
}

void TppEngine::startReportRun() {
    // A run that has already started repeats only the no-data handling for this request.
    // Everything else comes from the cached page state.
    if (HasStatus(esStarted)) {
        // Whether the report has data was settled when it started: a master
        // of one record that the run has read through is at its start and its
        // end at once, which its state tells as having no records.
        if (HasStatus(esNoData))
            noDataAtRunStart();
        return;
    }
    // Problems are joined into one message, so "a" and "b" give "a.\nb.". ReportError stops the
    // engine and throws.
    if (const QStringList problems = layoutProblems(report_); !problems.isEmpty())
        ReportError(problems.join(QStringLiteral(".\n")) + u'.');
    openPipelines();
    // A stopped engine leaves its master marked as having no records, so reportHasData below
    // reports no data.
    if (Stopped() && master_)
        master_->SetState(NoRecords);
    // Only the first run after a Reset clears the master's state and moves it to its first record.
    if (!mainStarted_) {
        if (master_ && master_->Active()) {
            master_->ClearState();
            master_->First();
        }
        mainStarted_ = true;
    }

    printableKinds_ = 0;
    status_ = 0;
    if (master_)
        master_->SetCurrentRecordBookmark(openingBookmark_);
    // Clears all run state so nothing from an earlier run leaks into this one.
    State().passes = {};
    spaceUsed_ = 0;
    dataDone_ = false;
    masterMoved_ = detailMoved_ = false;
    advancePending_ = false;
    notifyPending_ = false;
    everyColumnStarted_ = false;
    setLastPage_.clear();
    setBreakNo_.clear();
    SetStatus(esNoData, !reportHasData());
    if (HasStatus(esNoData)) {
        noDataAtRunStart();
    }

    // The first record is not yet announced: a traversal notification is pending, and every
    // pipeline counts as moved.
    notifyPending_ = true;
    masterMoved_ = master_ != nullptr;
    detailMoved_ = detail_ != nullptr;
    pageHasBody_ = false;

    initGroups();
    buildBandLists();
    for (const auto& band : bandEngines_)
        band->InitForReport();
    // Nothing walks the records without a detail band: the data is done.
    if (!detailEngine_)
        dataDone_ = true;

    printableKinds_ |= bkGroupHeader;
    // A child report takes its main report's print time, so every page of one job shows the same
    // moment. A main report reads its own clock.
    if (TppReportModel* parent = report_.MainReport(); parent != &report_)
        State().printDateTime = static_cast<TppBandedReport*>(parent)->Engine()->PrintDateTime();
    else
        State().printDateTime = report_.Now();

    status_ |= esStarted;
    State().passes.current = TppPassState::Pass::First;
    State().reportBandCount = State().pageBandCount = State().absolutePageNo = State().absolutePageCount = 0;
    State().pageNo = State().pageCount = 0;
    // Top-to-bottom columns need at least two columns, and a detail band that traverses top to
    // bottom or no detail band at all.
    topToBottomColumns_ = ColumnCount() >= 2 &&
                          (!detailEngine_ || detailEngine_->DetailBand().ColumnTraversal() == ctTopToBottom);
    printableKinds_ |= bkTitle;
    resumeList_ = blTitle;
    resumeBand_ = 0;

    // The state saved here is page 0, which restorePageState reads back when it makes page 1.
    report_.ResetPageCache();
    savePageState();
    determinePass();
    // One opened and one closed flag per column, sized to the current column count.
    columnOpened_.assign(size_t(ColumnCount()), false);
    columnClosed_.assign(size_t(ColumnCount()), false);
}

void TppEngine::openPipeline(TppDataPipeline& pipeline) {
    // Only pipelines that were inactive before and that this engine opened go into opened_, so
    // ClosePipelines leaves already-open data alone.
    const bool wasActive = pipeline.Active();
    bool failed = false;
    try {
        pipeline.Open();
    } catch (const EDataError&) {
        failed = true;
    }
    // A data error and a pipeline that stays inactive end the same way: ReportError stops the
    // engine and throws, naming the pipeline.
    if (failed || !pipeline.Active())
        ReportError(LanguageString(kMsgCouldNotOpenDataSet) + QStringLiteral(": ") + pipeline.Name());
    if (!wasActive && !opened_.contains(&pipeline))
        opened_.append(&pipeline);
}

void TppEngine::ClosePipelines() {
    // Refused during generation, because the loop still reads these pipelines.
    if (Generating())
        return;
    QList<TppDataPipeline*> connected = lookups_;
    for (TppDataPipeline* pipeline : {master_, detail_})
        if (pipeline)
            connected << pipeline;
    for (TppDataPipeline* pipeline : connected)
        pipeline->UnsubscribeEvents(this);
    // The exchange empties opened_ first, so a second call closes nothing.
    const QList<TppDataPipeline*> opened = std::exchange(opened_, {});
    if (opened.isEmpty())
        return;
    // The run's saved positions are bookmarks into the data being closed: the next job starts anew.
    Reset();
    for (TppDataPipeline* pipeline : opened)
        pipeline->Close();
}

void TppEngine::openPipelines() {
    // The detail pipeline is taken only when it differs from the master. Other pipelines named by
    // band components become lookups, each subscribed to and opened once.
    master_ = report_.DataPipeline();
    const TppBand* detailBand = report_.DetailBand();
    TppDataPipeline* detailPipeline = detailBand ? detailBand->DataPipeline() : nullptr;
    detail_ = detailPipeline != master_ ? detailPipeline : nullptr;
    lookups_.clear();
    if (master_) {
        master_->SubscribeEvents(this);
        openPipeline(*master_);
        // The bookmark is taken before moving to the first record. putBack returns there when the
        // request opened the master.
        openingBookmark_ = master_->GetBookmark();
        master_->First();
    }
    if (detail_) {
        detail_->SubscribeEvents(this);
        openPipeline(*detail_);
        detail_->First();
    }
    for (const TppBand* band : report_.Bands())
        for (TppComponent* component : band->Objects()) {
            TppDataPipeline* pipeline = component->DataPipeline();
            if (!pipeline || pipeline == master_ || pipeline == detail_ || lookups_.contains(pipeline))
                continue;
            lookups_.append(pipeline);
            pipeline->SubscribeEvents(this);
            openPipeline(*pipeline);
        }
}

void TppEngine::initGroups() {
    // The control group is the first group that starts a new page and restarts page numbers. The
    // keep-together group is the last group that keeps together without a new page, dropped if any
    // later group starts a new page. Groups [A, B keep, C] give B; [A, B keep, C new page] give
    // none.
    controlGroup_ = nullptr;
    keepTogetherGroup_ = nullptr;
    const QList<TppGroup*>& groups = report_.Groups();
    for (TppGroup* group : groups) {
        group->ResetBreak();
        group->SetKeptTogether(false);
        if (!controlGroup_ && group->NewPage() && group->ResetPageNo())
            controlGroup_ = group;
    }
    for (qsizetype index = groups.size() - 1; index >= 0 && !keepTogetherGroup_; --index)
        if (groups[index]->KeepTogether() && !groups[index]->NewPage())
            keepTogetherGroup_ = groups[index];
    if (keepTogetherGroup_) {
        const qsizetype control = groups.indexOf(keepTogetherGroup_);
        for (qsizetype index = control + 1; index < groups.size(); ++index)
            if (groups[index]->NewPage())
                keepTogetherGroup_ = nullptr;
    }
}

void TppEngine::buildBandLists() {
    bandEngines_.clear();
    for (auto& list : lists_)
        list.clear();
    detailEngine_ = nullptr;
    lastBand_ = nullptr;
    TppBandEngine* lastSummary = nullptr;
    TppBandEngine* lastFooter = nullptr;
    TppBandEngine* lastDetail = nullptr;
    QList<TppBand*> bands = report_.Bands();
    // The stable sort keeps report order among bands with equal sort keys.
    std::stable_sort(bands.begin(), bands.end(),
                     [](const TppBand* a, const TppBand* b) { return a->SortKey() < b->SortKey(); });
    for (TppBand* band : bands) {
        const bool pageBand = band->BandTypeCode() == btHeader || band->BandTypeCode() == btFooter;
        // Header and footer bands of a report that prints no page bands get no engine.
        if (pageBand && !report_.PrintsPageBands())
            continue;
        std::unique_ptr<TppBandEngine> engine = createBandEngine(*band, *this);
        if (!engine)
            continue;
        TppBandEngine* made = engine.get();
        bandEngines_.push_back(std::move(engine));
        // Linking makes the engine hear of the band's removal in Notify.
        LinkTo(band);
        switch (band->BandTypeCode()) {
        case btPageStyle:
            lists_[blPageStyle].append(made);
            break;
        case btHeader:
            lists_[blHeader].append(made);
            break;
        case btTitle:
            lists_[blTitle].append(made);
            break;
        case btColumnHeader:
            lists_[blColumnHeader].append(made);
            break;
        case btGroupHeader:
            lists_[blGroupHeader].append(made);
            break;
        case btDetail:
            lists_[blDetail].append(made);
            // If several detail bands exist, the last in sort order becomes the one that walks the
            // records.
            detailEngine_ = static_cast<TppDetailBandEngine*>(made);
            lastDetail = made;
            break;
        case btGroupFooter:
            lists_[blGroupFooter].append(made);
            lastFooter = made;
            break;
        case btSummary:
            lists_[blSummary].append(made);
            lastSummary = made;
            break;
        case btColumnFooter:
            lists_[blColumnFooter].append(made);
            break;
        case btFooter:
            lists_[blFooter].append(made);
            break;
        default:
            break;
        }
    }
    // The band whose completion ends the report: the last summary, else the last group footer,
    // else the last detail.
    lastBand_ = lastSummary ? lastSummary : lastFooter ? lastFooter : lastDetail;
}

// Passes ----------------------------------------------------------------------

void TppEngine::determinePass() {
    // It is the second pass only in a two-pass report whose first pass is complete. Each start
    // event fires only while passes.fire allows it.
    const bool second = report_.PassSetting() == psTwoPass && FirstPassComplete();
    State().passes.current = second ? TppPassState::Pass::Second : TppPassState::Pass::First;
    if (second && State().passes.fire(TppPassState::StartSecond))
        fireReportEvent(&TppCustomReport::OnStartSecondPass, ciReportStartSecondPass);
    else if (!second && State().passes.fire(TppPassState::StartFirst))
        fireReportEvent(&TppCustomReport::OnStartFirstPass, ciReportStartFirstPass);
}

void TppEngine::endPassCheck() {
    // A pass ends only when the last band is done on the last counted page.
    if (!lastBandDone_ || !isLastCountedPage())
        return;
    if (SecondPass() && State().passes.fire(TppPassState::EndSecond)) {
        State().passes.current = TppPassState::Pass::None;
        fireReportEvent(&TppCustomReport::OnEndSecondPass, ciReportEndSecondPass);
    } else if (FirstPass() && State().passes.fire(TppPassState::EndFirst)) {
        State().passes.current = TppPassState::Pass::None;
        fireReportEvent(&TppCustomReport::OnEndFirstPass, ciReportEndFirstPass);
    }
}

void TppEngine::fireReportEvent(TppNotifyEvent TppCustomReport::*event, int kind) {
    (report_.*event)(&report_);
    report_.BroadcastEvent(&report_, kind);
}

// One page --------------------------------------------------------------------

void TppEngine::generateOnePage() {
    // Returns to the state cached at the end of the page before, so any page can be made again in
    // isolation.
    restorePageState();
    pageHasBody_ = false;
    pageProgress_ = false;
    // A page that continues a section belongs to the section's report: none
    // of this report's page bands print on it, and the band that holds the
    // section goes on where it stopped.
    sectionStartCarried_ = HasStatus(esSectionStart);
    // A page that carries a section's start, or that continues a section, goes straight to the
    // band lists without page style, title or header.
    if (sectionStartCarried_ || HasStatus(esSectionGenerate)) {
        beginPage();
        bandListLoop();
        return;
    }
    beginPage();
    printableKinds_ |= bkHeader;
    generateBandList(blPageStyle, 0, false);
    // The page style band prints with the header kind allowed; nothing else may use that
    // permission.
    printableKinds_ &= ~unsigned(bkHeader);
    bool titleEndsPage = false;
    if (IsPrintable(bkTitle)) {
        // A title that ends its page still has the page header below it.
        holdPageEnd_ = true;
        titleEndsPage = generateBandList(blTitle, 0, false);
        holdPageEnd_ = false;
        // A title that printed fully is done. One that ran out stays printable and continues on
        // the next page.
        if (!titleEndsPage)
            printableKinds_ &= ~unsigned(bkTitle);
    }
    if (!pageDone_) {
        printableKinds_ |= bkHeader;
        generateBandList(blHeader, 0, false);
    }
    if (titleEndsPage && !pageDone_) {
        // finishPage saves the state only without columns, so the top-to-bottom case saves it
        // here.
        if (topToBottomColumns_)
            savePageState();
        finishPage();
    }
    if (!topToBottomColumns_) {
        // Without top-to-bottom columns, the column flags restart on every page.
        std::fill(columnOpened_.begin(), columnOpened_.end(), false);
        std::fill(columnClosed_.begin(), columnClosed_.end(), false);
    }
    if (pageDone_)
        return;
    // Footers that carry over keep the record as it is. Otherwise pending moves and notifications
    // run, and the break values follow the current record.
    if (resumeList_ != blGroupFooter) {
        SyncRecord();
        refreshBreakValues();
    }
    // A resume in any page-level list, or in the detail list, restarts at the first group header.
    // A resume inside the group headers also restarts at the first header.
    if (resumeList_ == blHeader || resumeList_ == blTitle || resumeList_ == blColumnHeader ||
        resumeList_ == blDetail) {
        resumeList_ = blGroupHeader;
        resumeBand_ = 0;
    } else if (resumeList_ == blGroupHeader) {
        resumeBand_ = 0;
    }
    // Footers left over from the page before need their group headers reprinted before they print.
    if (resumeList_ == blGroupFooter && !topToBottomColumns_)
        handleOrphanedFooters();
    bandListLoop();
}

void TppEngine::bandListLoop() {
    bool columnStarted = false;
    // A section that asks for its break on this page ends the page; one that
    // asked on the page before begins here, in the band that holds it.
    while (resumeList_ <= blGroupFooter && !pageDone_ && !Stopped() &&
           !(HasStatus(esSectionStart) && !sectionStartCarried_)) {
        // In top-to-bottom mode a column starts on the first pass through the loop and after each
        // column that ends. The new column reprints pending footers or the group headers before
        // going on.
        if (topToBottomColumns_ && (columnDone_ || !columnStarted)) {
            columnDone_ = false;
            columnStarted = true;
            beginColumn();
            if (pageDone_)
                break;
            if (resumeList_ == blGroupFooter) {
                handleOrphanedFooters();
                continue;
            }
            if (resumeList_ == blGroupHeader || resumeList_ == blDetail) {
                generateBandList(blGroupHeader, 0, false);
                resumeList_ = blDetail;
                resumeBand_ = 0;
            }
        }
        if (!columnDone_ && !pageDone_) {
            generateBandList(resumeList_, resumeBand_, true);
            if (!pageDone_ && !(topToBottomColumns_ && columnDone_)) {
                // Lists advance one step in their order. After the group footers, while data
                // remains, the loop returns to the group headers, so each record repeats the
                // cycle.
                resumeList_ =
                    resumeList_ == blGroupFooter && !dataDone_ ? int(blGroupHeader) : resumeList_ + 1;
                resumeBand_ = 0;
            }
        }
        ProcessMessages();
    }
    if (pageDone_ || Stopped())
        return;
    // Once the data is done, only the summary remains, resuming at the saved band if it had
    // started.
    if (dataDone_ && resumeList_ <= blSummary) {
        resumeList_ = blSummary;
        generateBandList(blSummary, resumeBand_, true);
    }
    if (pageDone_ || Stopped())
        return;
    // A report without a band to finish it is done once its data is.
    if (!lastBand_ && dataDone_)
        lastBandDone_ = true;
    // Top-to-bottom columns end with the column, which may in turn end the page.
    if (topToBottomColumns_)
        finishColumn();
    else
        finishPage();
}

bool TppEngine::generateBandList(int list, int start, bool record, int end) {
    const QList<TppBandEngine*>& bands = lists_[size_t(list)];
    // end is exclusive, and a negative end means the whole list; a list of 4 with end 2 runs bands
    // 0 and 1.
    const int last = end < 0 ? int(bands.size()) : std::min(end, int(bands.size()));
    bool outOfSpace = false;
    int index = start;
    for (; index < last && !outOfSpace && !Stopped(); ++index) {
        TppBandEngine& band = *bands[index];
        currentBand_ = &band;
        band.DrawPage = drawPage_;
        band.GenerateBand();
        const TppBand& model = band.Band();
        // Bands in the header, title and column header lists, and group headers reprinted on a
        // later page, do not count as body. A page holding only those still lets a group start it
        // kept together.
        if (model.SpaceUsed > 0 && list != blHeader && list != blTitle && list != blColumnHeader &&
            !(list == blGroupHeader &&
              static_cast<const TppGroupHeaderBandEngine&>(band).Group().ReprintOnSubsequentPage()))
            pageHasBody_ = true;
        if (band.MadeProgress())
            pageProgress_ = true;
        UseSpaceTo(State().position.Bottom);
        outOfSpace = model.OutOfSpace;
        // A keep-together rollback restores resumeList_/resumeBand_ from the snapshot. record is
        // turned off so the index here does not overwrite them.
        if (outOfSpace && keepTogetherApplies(band)) {
            rollBackKeepTogether();
            record = false;
        }
        if (dataDone_ && &band == lastBand_ && !outOfSpace)
            lastBandDone_ = true;
        ProcessMessages();
        if (outOfSpace)
            break;
    }
    // Once group headers print fully, the title, page header and column header kinds are done for
    // this page.
    if (list == blGroupHeader && !outOfSpace)
        printableKinds_ &= ~unsigned(bkTitle | bkHeader | bkColumnHeader);
    if (record) {
        resumeList_ = list;
        // Points at the band that ran out of space. When none ran out, it is clamped to the last
        // band: with 3 bands all done, index 3 becomes 2.
        resumeBand_ = std::max(0, std::min(index, int(bands.size()) - 1));
    }
    // Running out of space ends the column or page. This does not happen when footers are already
    // printing, when the page is already done, or while the title holds the page open.
    if (outOfSpace && !IsPrintable(bkFooter) && !pageDone_ && !holdPageEnd_) {
        if (topToBottomColumns_)
            finishColumn();
        else
            finishPage();
    }
    return outOfSpace;
}

void TppEngine::UseSpaceTo(int bottom) {
    spaceUsed_ = std::max(spaceUsed_, bottom);
}

void TppEngine::BandDidNotFit(TppBandEngine& band) {
    // The error is only raised when nothing on this page made progress, no footer is printing, and
    // the report is not printed inside another. A report inside another waits for the parent's
    // next page instead.
    if (pageProgress_ || IsPrintable(bkFooter) || report_.PrintsInsideAnother())
        return;
    // Nothing on this page will be gone from the next: the band would
    // leave page after page empty.
    ReportError(LanguageStringFmt(kMsgBandDoesNotFit, {band.Band().UserName()}));
}

// Keep together -----------------------------------------------------------------

void TppEngine::PrepareKeepTogether(TppGroup& group) {
    // A group starting on a page with no body gains nothing from a retry on a fresh page, so it
    // counts as kept together at once.
    if (!pageHasBody_)
        group.SetKeptTogether(true);
    if (!group.KeepTogether() || group.KeptTogether())
        return;
    // The snapshot has three parts: pipeline positions, the engine and band state in the report's
    // keep-together cache, and a copy of the page so far.
    savePipelineStates();
    report_.SaveKeepTogetherState();
    keptPage_ = std::make_unique<TppPage>();
    keptPage_->Assign(Page());
}

bool TppEngine::keepTogetherApplies(const TppBandEngine& band) const {
    TppGroup* control = keepTogetherGroup_;
    // Without a snapshot, or once the group is kept together, nothing rolls back.
    if (!control || !control->KeepTogether() || control->KeptTogether() || !keptPage_)
        return false;
    const int code = band.Band().BandTypeCode();
    if (code == btDetail)
        return true;
    if (code != btGroupHeader && code != btGroupFooter)
        return false;
    // Group bands apply only when their group index is not lower than the keep-together group's
    // number. Detail bands always apply.
    return band.Band().GroupIndex() >= control->GroupNo();
}

void TppEngine::rollBackKeepTogether() {
    // RestoreKeepTogetherState unpacks CacheFields, which sets pipelineStatesRead_. The pipelines
    // are repositioned here unconditionally, so the flag is cleared again to keep a later
    // restorePageState from acting on it.
    pipelineStatesRead_ = false;
    report_.RestoreKeepTogetherState();
    if (master_)
        masterState_.applyTo(*master_);
    if (detail_)
        detailState_.applyTo(*detail_);
    pipelineStatesRead_ = false;
    // Marked kept together so the group is not rolled back again. The snapshot is freed, so
    // keepTogetherApplies stays false until the next PrepareKeepTogether.
    keepTogetherGroup_->SetKeptTogether(true);
    Page().Assign(*keptPage_);
    keptPage_.reset();
}

// Group footers left over from the page before ------------------------------------

void TppEngine::handleOrphanedFooters() {
    const QList<TppBandEngine*>& footers = lists_[blGroupFooter];
    const QList<TppBandEngine*>& headers = lists_[blGroupHeader];
    std::vector<bool> saved;
    // Header generation is switched off while the headers reprint for orphaned footers, then set
    // back to its saved value for each header.
    for (TppBandEngine* header : headers) {
        auto* groupHeader = static_cast<TppGroupHeaderBandEngine*>(header);
        saved.push_back(groupHeader->Generation());
        groupHeader->SetGeneration(false);
    }
    // The resume index, clamped into the footer list, becomes -1 when there are no footers.
    const int start = std::min(resumeBand_, int(footers.size()) - 1);
    TppGroup* footerGroup = nullptr;
    if (start >= 0) {
        footerGroup = &static_cast<TppGroupFooterBandEngine*>(footers[start])->Group();
        // Headers reprint up to the footer's group, or up to the group before it unless the group
        // reprints its header for an orphaned footer. A footer of group 2 without that setting
        // gives last 1, so headers 0 and 1 print.
        const int last = footerGroup->GroupNo() - (footerGroup->HeaderForOrphanedFooter() ? 0 : 1);
        if (last >= 0)
            generateBandList(blGroupHeader, 0, false, last + 1);
    }
    printableKinds_ &= ~unsigned(bkTitle | bkHeader | bkColumnHeader);
    for (size_t index = 0; index < saved.size(); ++index)
        static_cast<TppGroupHeaderBandEngine*>(headers[qsizetype(index)])->SetGeneration(saved[index]);
    if (pageDone_ || columnDone_)
        return;
    // If the reprinted headers filled the page or column, the footers wait for the next one.
    generateBandList(blGroupFooter, std::max(start, 0), true);
    if (pageDone_ || columnDone_)
        return;
    // With the footers printed, the loop goes on with the summary once the data is done, else with
    // the next group's headers.
    resumeList_ = dataDone_ ? blSummary : blGroupHeader;
    resumeBand_ = 0;
    refreshBreakValues();
    if (!footerGroup || !footerGroup->NewPage())
        SyncRecord();
}

// Pages -------------------------------------------------------------------------

int TppEngine::PageBottom() const {
    // The bottom is the page height less the bottom margin and the visible column footers and
    // footers. For height 297, margin 10 and a 15 footer, it is 272.
    const TppPageDef& page = PageDef();
    int bottom = page.mmHeight - page.mmMarginBottom;
    for (int list : {blColumnFooter, blFooter})
        for (const TppBandEngine* band : lists_[size_t(list)])
            if (band->IsVisible())
                bottom -= band->Band().mmHeight();
    return bottom;
}

bool TppEngine::PageIsEmpty() const {
    // Empty means still at the top margin in the first column.
    return State().position.Top <= PageDef().mmMarginTop && Column() <= 1;
}

bool TppEngine::FitsNextPage(int offset, int height) const {
    // Without progress on this page, the next page would start the same way, so nothing is said to
    // fit there.
    if (!pageProgress_)
        return false;
    // With top margin 10 and a 20 header, top is 30. An offset of 5 and height 238 against bottom
    // 272 give 273, which fits thanks to the unit of slack.
    int top = PageDef().mmMarginTop;
    for (const TppBandEngine* band : lists_[size_t(blHeader)])
        if (band->IsVisible())
            top += band->Band().mmHeight();
    // One unit of slack absorbs the rounding of converted lengths, as the fit test does.
    return top + offset + height <= PageBottom() + 1;
}

void TppEngine::beginPage() {
    // Detail count, start events, position, column and band count all restart, and the position
    // spans the page width at the top margin.
    if (detailEngine_)
        detailEngine_->Count = 0;
    if (PageNumber() == 1)
        BroadcastEvent(this, ciReportStart);
    fireReportEvent(&TppCustomReport::OnStartPage, ciReportStartPage);
    if (PageNumber() == 1)
        printableKinds_ |= bkDetail;
    const TppPageDef& page = PageDef();
    State().position = {page.mmMarginLeft, page.mmMarginTop, page.mmWidth - page.mmMarginRight,
                        page.mmMarginTop};
    detailOnPage_ = false;
    everyColumnStarted_ = false;
    State().column = 0;
    columnStartTop_ = 0;
    pageDone_ = false;
    columnDone_ = false;
    State().pageBandCount = 1;
    // The first pass raises the page count as it meets new pages.
    if (FirstPass() && PageNumber() > PagesCounted())
        State().absolutePageCount = PageNumber();
    // A page made again (in the second pass, or asked for alone) starts from the state cached at
    // the end of the page before, where the next set's first page is not known yet: it starts its
    // set here as it did when it was counted, or its header shows the previous set's numbers.
    numberPageSet();
    startPageInfo();
    drawPage_ = false;
    writePageInfo();
    // The page goes out at its start before the draw decision, marked calculation only. finishPage
    // writes the info again and hands it over with the final decision.
    handOverPage();
    decideDrawPage();
    for (const auto& band : bandEngines_) {
        band->DrawPage = drawPage_;
        band->PageStarted();
    }
}

// A page that goes on with a section is in the section's page set, as the
// page before was: the copy handed over at its start says so, or a device
// that raises the count of the pages kept before it would raise it outside
// that set, and only once.
void TppEngine::startPageInfo() {
    TppPage& page = Page();
    // Values from the previous page are read before ResetPage clears them. If page 4 had PageNo 2
    // and PageCount 2, page 5 of a continuing section gets PageNo 3 and PageCount 3.
    const bool follows = page.AbsolutePageNo == PageNumber() - 1 && page.AbsolutePageNo > 0;
    const int set = page.ControlGroupBreakNo;
    const int pageNo = page.PageNo + 1;
    const int pageCount = std::max(page.PageCount, pageNo);
    page.ResetPage();
    if (!follows || !HasStatus(esSectionGenerate))
        return;
    page.ControlGroupBreakNo = set;
    page.PageNo = pageNo;
    page.PageCount = pageCount;
}

void TppEngine::finishPage() {
    pageDone_ = true;
    // The state is saved while the pipeline is still on the record that is yet to be announced.
    // Moving back afterwards leaves the footers on the record before it.
    if (!topToBottomColumns_) {
        savePageState();
        if (notifyPending_)
            moveBack();
    }
    for (const auto& band : bandEngines_)
        band->PageEnded();
    // Footers print once per page, and never on a page that holds a section.
    if (!IsPrintable(bkFooter) && !SectionOnPage()) {
        printableKinds_ |= bkFooter;
        generateBandList(blFooter, 0, false);
    }
    report_.EndOfPage();
    // The first pass completes on the page where both the data and the last band are done, and
    // ciReportEnd is broadcast once.
    if (FirstPass() && dataDone_ && lastBandDone_ && !FirstPassComplete()) {
        State().passes.firstComplete = true;
        BroadcastEvent(this, ciReportEnd);
    }
    // The last page is corrected only when it is drawn and the page count is final.
    if (FirstPassComplete() && isLastCountedPage() && drawPage_)
        correctLastPage();
    // The no-data message is only considered once something used space on the page.
    if (HasStatus(esNoData) && spaceUsed_ > 0)
        noDataAtPageEnd();
    writePageInfo();
    handOverPage();
    BroadcastEvent(this, ciEnginePageSent);
    SetStatus(esSectionEnd, false);
    printableKinds_ &= ~unsigned(bkFooter);
}

void TppEngine::correctLastPage() {
    removeBandsOffLastPage(Page(), lists_[blHeader], lists_[blFooter]);
}

void TppEngine::decideDrawPage() {
    // The pass decides first: every one-pass page, every second-pass page, and in a first pass
    // only the page a preview waits for.
    const TppPassSettingType passes = report_.PassSetting();
    bool draw = false;
    if (passes == psOnePass && FirstPass())
        draw = true;
    else if (passes == psTwoPass && SecondPass())
        draw = true;
    else if (passes == psTwoPass && FirstPass())
        draw = PageNumber() == firstPassDrawPage_;
    // Unless drawing is settled and the publisher knows its last page, the request's page setting
    // decides. With psSinglePage for page 3, only page 3 is drawn.
    if (!(draw && publisher_ && publisher_->LastPageKnown())) {
        switch (cursor_->Setting()) {
        case psPageList:
        case psSinglePage:
            draw = PageNumber() == cursor_->TargetPage(progress());
            break;
        case psFirstPage:
            draw = PageNumber() == 1;
            break;
        case psLastPage:
            draw = FirstPassComplete() && isLastCountedPage();
            break;
        case psAll:
        case psPageRange:
            break;
        }
    }
    drawPage_ = draw;
}

void TppEngine::numberPageSet() {
    // Footers and summary continue the set they belong to, so no new set starts.
    if (resumeList_ == blGroupFooter || resumeList_ == blSummary)
        return;
    for (TppGroup* group : report_.Groups()) {
        if (!group->ResetPageNo())
            continue;
        const auto* header = static_cast<const TppGroupHeaderBandEngine*>(BandEngine(group->HeaderBand()));
        const bool due = header && header->Generation() && !header->Continuing();
        // A group that restarts page numbers starts its set on this page while the title still
        // prints, or when its header is due as a new group rather than a continuation.
        if (IsPrintable(bkTitle) || due)
            group->SetFirstPageNo(PageNumber());
    }
}

void TppEngine::updatePageNumbers() {
    // With no control group, outside printing, or on a title page that starts its own page,
    // numbers are absolute. With a control group, that title page counts as a set of 1.
    const bool titlePage = PageNumber() == 1 && !lists_[blTitle].isEmpty() &&
                           static_cast<const TppReportBand&>(lists_[blTitle].first()->Band()).NewPage();
    if (!controlGroup_ || !report_.Printing() || titlePage) {
        State().pageNo = PageNumber();
        State().pageCount = controlGroup_ && titlePage ? 1 : PagesCounted();
        return;
    }
    const int first = controlGroup_->FirstPageNo();
    // A set's last page is the highest page counted while it was current.
    if (FirstPass()) {
        // The map is keyed by each set's first page and grows only in the first pass; later passes
        // read the highest page it saw.
        int& last = setLastPage_[first];
        last = std::max(last, PageNumber());
        // try_emplace keeps the break number recorded on the set's first page.
        setBreakNo_.try_emplace(first, controlGroup_->BreakNo());
    }
    controlGroup_->SetLastPageNo(std::max(setLastPage_[first], PageNumber()));
    // With the set starting at page 5, page 7 and the set's last page 9 give PageNo 3 and
    // PageCount 5.
    State().pageNo = PageNumber() - first + 1;
    State().pageCount = controlGroup_->LastPageNo() - first + 1;
    pageSetStart_ = first;
}

void TppEngine::writePageInfo() {
    updatePageNumbers();
    TppPage& page = Page();
    page.AbsolutePageNo = PageNumber();
    page.AbsolutePageCount = PagesCounted();
    // A section's page is numbered by its subreport: on in this report's
    // numbers, or from 1 in a page set of its own.
    const bool section = SectionOnPage();
    // Pages without a section take the break number saved for their set, or the group's current
    // one when none was saved.
    if (controlGroup_ && !section) {
        const auto found = setBreakNo_.find(pageSetStart_);
        page.ControlGroupBreakNo = found != setBreakNo_.end() ? found->second : controlGroup_->BreakNo();
    }
    page.DocumentName = report_.PrinterSetup().DocumentName();
    page.FirstPage = PageNumber() == 1;
    page.LanguageIndex = report_.LanguageIndex;
    page.LastPage = lastBandDone_ && isLastCountedPage();
    page.PassSetting = report_.PassSetting();
    if (!section) {
        page.PageNo = PageNoInSet();
        page.PageCount = PageCountInSet();
    }
    page.PrintDateTime = PrintDateTime();
    // A page is final in the only pass of a one-pass report, or when drawn in the second pass of a
    // two-pass one.
    page.Final = (report_.PassSetting() == psOnePass && FirstPass()) ||
                 (report_.PassSetting() == psTwoPass && SecondPass() && drawPage_);
    page.Calculation = !drawPage_;
}

void TppEngine::handOverPage() {
    if (publisher_)
        publisher_->AcceptPage(Page());
}

// Columns, top to bottom ------------------------------------------------------------

int TppEngine::ColumnLeft(int column) {
    const TppPageDef& page = PageDef();
    // Without column positions, columns have equal widths and a zero-based index: margin 10 and
    // width 60 place column 2 at 130.
    if (report_.ColumnPositions.isEmpty())
        return page.mmMarginLeft + column * report_.mmColumnWidth();
    const QString columnNo = QString::number(column + 1);
    if (column >= report_.ColumnPositions.size())
        ReportError(LanguageStringFmt(kMsgColumnNotFound, {columnNo}));
    bool ok = false;
    // A position is text in the report's units, converted to page units. A missing or unreadable
    // position ends generation through ReportError.
    const float position = report_.ColumnPositions[column].trimmed().toFloat(&ok);
    if (!ok)
        ReportError(LanguageStringFmt(kMsgColumnNotConverted, {columnNo}));
    return UnitsToMM(position, report_.Units(), Axis::Horizontal);
}

void TppEngine::beginColumn() {
    // Title and summary print full width, so they start no column.
    if (HasStatus(esTitle) || HasStatus(esSummary))
        return;
    // The first column records the top, and every later column on the page starts there.
    if (Column() == 0)
        columnStartTop_ = State().position.Top;
    if (Column() >= ColumnCount())
        return;
    ++State().column;
    const TppPageDef& page = PageDef();
    const int right = page.mmWidth - page.mmMarginRight;
    int left = 0;
    bool fits = false;
    if (report_.ColumnPositions.isEmpty()) {
        left = page.mmMarginLeft + (Column() - 1) * report_.mmColumnWidth();
        // Margin 10, width 60 and right edge 200: column 3 starts at 130 and ends at 190, so it
        // fits. A fourth column would end at 250 and does not.
        fits = left + report_.mmColumnWidth() <= right;
    } else if (Column() <= report_.ColumnPositions.size()) {
        left = ColumnLeft(Column() - 1);
        fits = left <= right;
    }
    if (!fits || everyColumnStarted_)
        return;
    State().position = {left, columnStartTop_, right, columnStartTop_};
    fireReportEvent(&TppCustomReport::OnStartColumn, ciReportStartColumn);
    printableKinds_ |= bkColumnHeader;
    pageHasBody_ = false;
    generateBandList(blColumnHeader, 0, false);
    // Once the last column has started, everyColumnStarted_ keeps further calls on this page from
    // moving the position.
    if (Column() == ColumnCount())
        everyColumnStarted_ = true;
}

bool TppEngine::pageEndsAfterColumn() const {
    // The page ends after the last column or a section start. It also ends when data and group
    // footers are done, or when no further column fits.
    if (Column() >= ColumnCount() || HasStatus(esSectionStart))
        return true;
    if (dataDone_ && resumeList_ > blGroupFooter)
        return true;
    const TppPageDef& page = PageDef();
    const int right = page.mmWidth - page.mmMarginRight;
    if (report_.ColumnPositions.isEmpty()) {
        const int nextLeft = page.mmMarginLeft + Column() * report_.mmColumnWidth();
        if (nextLeft + report_.mmColumnWidth() > right)
            return true;
    } else if (Column() >= report_.ColumnPositions.size()) {
        return true;
    }
    // A group header ends the page when its group breaks pages but not columns. It also does so
    // when it ran out of space under a page threshold with no column threshold.
    if (currentBand_ && currentBand_->Band().BandTypeCode() == btGroupHeader) {
        const TppGroup& group = static_cast<const TppGroupHeaderBandEngine*>(currentBand_)->Group();
        if (group.NewPage() && !group.NewColumn())
            return true;
        if (currentBand_->Band().OutOfSpace && group.mmNewPageThreshold() != 0 &&
            group.mmNewColumnThreshold() == 0)
            return true;
    }
    return false;
}

void TppEngine::finishColumn() {
    columnDone_ = true;
    const bool pageEnds = pageEndsAfterColumn();
    // The state is cached only when the page ends with this column.
    if (pageEnds)
        savePageState();
    if (notifyPending_) {
        moveBack();
        // If the page goes on, the record moved back here is advanced again by the next
        // SyncRecord.
        if (!pageEnds)
            advancePending_ = true;
    }
    const bool titleOrSummary = HasStatus(esTitle) || HasStatus(esSummary);
    // In title or summary status with no detail on the page, no column footer and no end-of-column
    // event follow.
    if (!(titleOrSummary && detailEngine_ && detailEngine_->Count == 0)) {
        printableKinds_ |= bkColumnFooter;
        generateBandList(blColumnFooter, 0, false);
        fireReportEvent(&TppCustomReport::OnEndColumn, ciReportEndColumn);
        printableKinds_ &= ~unsigned(bkColumnFooter);
    }
    if (pageEnds) {
        // Page footers start at the left margin rather than at the last column.
        State().position.Left = PageDef().mmMarginLeft;
        // The state is saved already; finishPage saves only without columns.
        finishPage();
    }
}

void TppEngine::GenerateColumnBands(TppBandList list) {
    generateBandList(list, 0, false);
}

void TppEngine::FireColumnEvent(bool start) {
    if (start)
        fireReportEvent(&TppCustomReport::OnStartColumn, ciReportStartColumn);
    else
        fireReportEvent(&TppCustomReport::OnEndColumn, ciReportEndColumn);
}

// Records -------------------------------------------------------------------------

void TppEngine::RequestNextRecord() {
    // Page-level headers and group headers are finished once a detail prints.
    printableKinds_ &= ~unsigned(bkGroupHeader | bkColumnHeader | bkHeader);
    printableKinds_ |= bkDetail;
    if (dataDone_)
        return;
    pageProgress_ = true;
    // Without a pipeline the one record there is has been printed.
    if (!master_) {
        FinishData();
        return;
    }
    advancePipelines(true);
    // At the end, the master goes back to its last record, so footers and the summary print with
    // it.
    if (master_->AtEOF()) {
        dataDone_ = true;
        printableKinds_ |= bkGroupFooter | bkSummary;
        master_->Last();
    } else if (IsPrintable(bkGroupFooter)) {
        moveBack();
    } else {
        notifyPending_ = true;
    }
}

void TppEngine::FinishData() {
    dataDone_ = true;
    printableKinds_ |= bkGroupFooter | bkSummary;
}

void TppEngine::advancePipelines(bool checkBreaks) {
    if (!master_)
        return;
    TppDataPipeline* moved = master_;
    // With a detail, the detail advances until it is exhausted; then the master advances and the
    // detail restarts. Master M1 with details D1 and D2: D1 to D2 moves the detail, while D2 to
    // its end moves the master to M2.
    if (!detail_) {
        master_->Next();
    } else {
        if (!detail_->AtEOF() && !detail_->HasState(NoRecords))
            detail_->Next();
        if (detail_->AtEOF() || detail_->HasState(NoRecords)) {
            master_->Next();
            detail_->First();
        } else {
            moved = detail_;
        }
    }
    masterMoved_ = moved == master_;
    // A master move also reloads the detail, so the detail counts as moved too.
    detailMoved_ = moved == detail_ || (detail_ && masterMoved_);
    if (checkBreaks)
        checkGroupBreaks(moved);
}

void TppEngine::checkGroupBreaks(TppDataPipeline* moved) {
    const QList<TppGroup*>& groups = report_.Groups();
    qsizetype first = -1;
    std::vector<bool> broke(size_t(groups.size()), false);
    // Scans from the innermost group outward, so first ends as the outermost group that broke or
    // whose pipeline just reached its end.
    for (qsizetype index = groups.size() - 1; index >= 0; --index) {
        TppGroup* group = groups[index];
        if (group->DataPipeline() && group->DataPipeline() == moved && moved->AtEOF()) {
            broke[size_t(index)] = false;
            first = index;
            continue;
        }
        group->CheckForBreak();
        if (group->BreakValue() != group->PriorValue() ||
            (group->DataPipeline() && group->DataPipeline()->HasState(NoRecords))) {
            broke[size_t(index)] = true;
            first = index;
        }
    }
    if (first < 0)
        return;
    bool newPageBroke = false;
    // An outer break ends every inner group, so groups from first inward that CheckForBreak did
    // not mark are broken here.
    for (qsizetype index = first; index < groups.size(); ++index) {
        TppGroup* group = groups[index];
        if (!broke[size_t(index)])
            group->Break();
        auto* header = static_cast<TppGroupHeaderBandEngine*>(BandEngine(group->HeaderBand()));
        // Headers inside a group that starts a new page are told the page already breaks, so they
        // do not break it again.
        if (newPageBroke && header)
            header->AlreadyPageBreak = true;
        newPageBroke = newPageBroke || group->NewPage();
    }
    printableKinds_ |= bkGroupHeader | bkGroupFooter;
}

void TppEngine::movePipelineBack(TppDataPipeline& pipeline) {
    // Past the end, Last returns to the final record where a single Prior would not.
    if (pipeline.AtEOF())
        pipeline.Last();
    else
        pipeline.Prior();
}

void TppEngine::moveBack() {
    if (!master_)
        return;
    if (!detail_) {
        movePipelineBack(*master_);
        return;
    }
    // This mirrors advancePipelines. The detail steps back while it can. When it is at its start
    // or empty, the master steps back and the detail goes to its last record.
    const bool usable = !detail_->AtBOF() && !detail_->HasState(NoRecords);
    if (usable && !detail_->AtEOF()) {
        detail_->Prior();
    } else if (detail_->AtEOF() && !detail_->HasState(NoRecords)) {
        detail_->Last();
    } else {
        if (!master_->AtBOF() && !master_->HasState(NoRecords))
            movePipelineBack(*master_);
        detail_->Last();
    }
}

void TppEngine::SyncRecord() {
    // advancePending_ comes from a column that ended mid-page: the record is advanced and then
    // announced. Otherwise only the pending announcement is made.
    if (!advancePending_ && !notifyPending_)
        return;
    if (advancePending_) {
        advancePending_ = false;
        notifyPending_ = false;
        advancePipelines(false);
        traversalNotification();
        // Group footers stay printable only while the summary is.
        if (!IsPrintable(bkSummary))
            printableKinds_ &= ~unsigned(bkGroupFooter);
        printableKinds_ |= bkDetail | bkGroupHeader;
    } else {
        notifyPending_ = false;
        traversalNotification();
    }
    refreshBreakValues();
}

void TppEngine::traversalNotification() {
    // Only pipelines that moved hear a traversal; the engine's own traversal event always follows.
    for (TppDataPipeline* pipeline : {masterMoved_ ? master_ : nullptr, detailMoved_ ? detail_ : nullptr})
        if (pipeline) {
            pipeline->OnTraversal(pipeline);
            pipeline->BroadcastEvent(pipeline, ciPipelineTraversal);
        }
    BroadcastEvent(this, ciEngineTraversal);
}

void TppEngine::refreshBreakValues() {
    for (TppGroup* group : report_.Groups())
        group->RefreshBreakValue();
}

// The page state cache ----------------------------------------------------------------

void TppEngine::savePipelineStates() {
    if (master_) {
        // The old state is released before the new one is captured, so no earlier held state is
        // left unreleased.
        masterState_.release(*master_);
        masterState_ = PipelineState::of(*master_);
    }
    if (detail_) {
        detailState_.release(*detail_);
        detailState_ = PipelineState::of(*detail_);
    }
}

void TppEngine::releasePipelineStates() {
    if (master_)
        masterState_.release(*master_);
    if (detail_)
        detailState_.release(*detail_);
    masterState_ = PipelineState();
    detailState_ = PipelineState();
}

void TppEngine::savePageState() {
    // Once the first pass is complete, every page's state is cached already.
    if (FirstPassComplete())
        return;
    savePipelineStates();
    // Saves page 0 and any page beyond the cached count, so a page made again keeps its first
    // saved state.
    if (PageNumber() == 0 || PageNumber() > report_.CachedPageCount())
        report_.SavePageState(PageNumber());
}

void TppEngine::restorePageState() {
    pipelineStatesRead_ = false;
    // Unpacking CacheFields sets pipelineStatesRead_. Only then are the pipelines repositioned.
    report_.RestorePageState(PageNumber() - 1);
    if (!pipelineStatesRead_)
        return;
    pipelineStatesRead_ = false;
    if (master_)
        masterState_.applyTo(*master_);
    if (detail_)
        detailState_.applyTo(*detail_);
}

void TppEngine::CacheFields(CacheRecord& record) {
    // The same function packs and unpacks, so fields must be added in the same order for both.
    TppCustomEngine::CacheFields(record);
    // Only these status flags are cached, and unpacking keeps the others as they are.
    constexpr unsigned kept = esStarted | esNoData | esTitle | esSummary | esSectionStart | esSectionGenerate;
    int status = int(status_ & kept);
    int kinds = int(printableKinds_);
    record.field(advancePending_);
    record.field(everyColumnStarted_);
    record.field(dataDone_);
    record.field(resumeList_);
    record.field(resumeBand_);
    record.field(notifyPending_);
    record.field(State().reportBandCount);
    record.field(masterMoved_);
    record.field(detailMoved_);
    record.field(status);
    record.field(kinds);
    masterState_.CacheFields(record);
    detailState_.CacheFields(record);
    for (const auto& band : bandEngines_)
        band->CacheFields(record);
    if (record.isUnpacking()) {
        status_ = (status_ & ~kept) | (unsigned(status) & kept);
        printableKinds_ = unsigned(kinds);
        pipelineStatesRead_ = true;
    }
}

// No data ------------------------------------------------------------------------------

void TppEngine::noDataAtRunStart() {
    const unsigned behaviors = report_.NoDataBehaviors();
    // A blank page serves the request at once and marks the report finished.
    if (behaviors & bit(ndBlankPage)) {
        requestServed_ = true;
        lastBandDone_ = true;
    }
    TppCustomNoDataDialog* dialog = nullptr;
    if (behaviors & bit(ndMessageDialog))
        dialog = report_.CreateNoDataDialog();
    // The dialog is not shown in the second pass, so the user sees it only once per run.
    bool showDialog = !SecondPass();
    bool addCommand = false;
    report_.OnNoData(&report_, dialog, showDialog, nullptr, addCommand);
    broadcastNoData(dialog, showDialog, nullptr, addCommand);
    if (dialog && showDialog)
        dialog->ShowModal();
    delete dialog;
    // The second pass's start is marked as fired, so its start event does not run.
    if (report_.PassSetting() == psTwoPass)
        State().passes.fired |= TppPassState::StartSecond;
}

// Scripts hear OnNoData with the report's own parameters, in its order, and
// may change whether the dialog shows and whether the message stays.
void TppEngine::broadcastNoData(TppCustomNoDataDialog* dialog, bool& showDialog, TppDrawText* message,
                                bool& addCommand) {
    // Parameter order: dialog, showDialog, message, addCommand. Scripts may change indices 1 and
    // 3, which are read back.
    TppEventParams params{eventObject(dialog ? dialog->ScriptObject() : nullptr), showDialog,
                          eventObject(message), addCommand};
    report_.BroadcastEvent(&report_, ciReportNoData, &params);
    showDialog = params.value(1).toBool();
    addCommand = params.value(3).toBool();
}

void TppEngine::noDataAtPageEnd() {
    const unsigned behaviors = report_.NoDataBehaviors();
    // A message or dialog at page end comes only with the blank-report behavior.
    if (!(behaviors & bit(ndBlankReport)))
        return;
    TppDrawText* message = nullptr;
    bool addCommand = false;
    if (behaviors & bit(ndMessageOnPage)) {
        message = makeNoDataMessage(PageDef(), spaceUsed_);
        addCommand = true;
    }
    TppCustomNoDataDialog* dialog = nullptr;
    bool showDialog = false;
    if (behaviors & bit(ndMessageDialog)) {
        dialog = report_.CreateNoDataDialog();
        showDialog = !SecondPass();
    }
    report_.OnNoData(&report_, dialog, showDialog, message, addCommand);
    broadcastNoData(dialog, showDialog, message, addCommand);
    if (dialog && showDialog)
        dialog->ShowModal();
    delete dialog;
    // The message is added to the page only when addCommand stays set; otherwise it is deleted
    // here.
    if (message && addCommand)
        Page().AddDrawCommand(message);
    else
        delete message;
}

// The report -------------------------------------------------------------------------

void TppEngine::ProcessMessages() {
    report_.ProcessMessages();
}

void TppEngine::ReportError(const QString& message) {
    // Stops the engine and throws, so callers never continue past it.
    Stop();
    throw EPrintError(LanguageString(kMsgCannotGenerate) + QStringLiteral("\n\n") + message);
}
