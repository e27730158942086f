/*
 * Implements the banded report's part in generation. It creates the report's TppEngine and answers
 * the engine's questions about the current page by asking that engine. It paces how often pending
 * events are processed, using a clock that can be replaced. It keeps two TppCacheManager
 * instances: one holds the end state of every page, the other holds a single snapshot for rolling
 * back a group kept together. The engine drives SavePageState/RestorePageState and the
 * keep-together pair, while Reset and a closing pipeline throw the cached pages away.
 */
#include "TppBandedReport.h"

#include "ClassBuilder.h"
#include "Clock.h"
#include "FormRegistry.h"
#include "MainThread.h"
#include "TppCustomNoDataDialog.h"
#include "TppDataPipeline.h"
#include "TppEngine.h"
#include "TppEventKind.h"

#include <QCoreApplication>
#include <QThread>

const ClassInfo& TppBandedReport::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppBandedReport>("TppBandedReport", &TppCustomReport::staticClassInfo(), [](auto&) {});
    return info;
}

TppBandedReport::TppBandedReport(OwnedComponent* owner) : TppCustomReport(owner) {
    // Storage that runs out ends the run; the cache raises the error.
    pageCache_.StopEngine = keepTogetherCache_.StopEngine = [this] {
        if (TppEngine* engine = BandedEngine())
            engine->Stop();
    };
}

TppBandedReport::~TppBandedReport() {
    markDestroying();
}

TppEngine* TppBandedReport::BandedEngine() {
    return static_cast<TppEngine*>(Engine());
}

TppCustomEngine* TppBandedReport::CreateEngine() {
    return new TppEngine(*this);
}

void TppBandedReport::SetClock(const Clock* clock) {
    clock_ = clock;
}

const Clock& TppBandedReport::GenerationClock() const {
    // The function-local system clock serves whenever no clock is set, and SetClock(nullptr)
    // returns to it. The pointer is only stored, so a clock that is set must outlive its use here.
    static const SystemClock system;
    return clock_ ? *clock_ : system;
}

QDateTime TppBandedReport::Now() const {
    return GenerationClock().now();
}

void TppBandedReport::ProcessMessages() {
    if (!EnableProcessMessages)
        return;
    const qint64 now = GenerationClock().elapsedMs();
    // Throttle: with MessageInterval 100, a call at 250 ms after a pump at 200 ms returns at once,
    // and a call at 300 ms pumps. Because lastPump_ starts at -1, the first call always pumps.
    if (lastPump_ >= 0 && now - lastPump_ < MessageInterval)
        return;
    lastPump_ = now;
    if (MessagePump)
        MessagePump();
    else
        pumpMessages();
}

void TppBandedReport::pumpMessages() {
    QCoreApplication* application = QCoreApplication::instance();
    // Events are processed only on the application's own thread; with no application object,
    // nothing happens.
    if (application && QThread::currentThread() == application->thread())
        QCoreApplication::processEvents();
}

bool TppBandedReport::GenerationStopped() const {
    // Engine() is not const, hence the cast; the engine is only read here and in the queries that
    // follow.
    auto* self = const_cast<TppBandedReport*>(this);
    return self->Engine() && self->Engine()->Stopped();
}

bool TppBandedReport::PageHasContent() const {
    auto* self = const_cast<TppBandedReport*>(this);
    return self->BandedEngine() && self->BandedEngine()->PageHasBody();
}

bool TppBandedReport::FitsNextPage(int offset, int height) const {
    auto* self = const_cast<TppBandedReport*>(this);
    return self->BandedEngine() && self->BandedEngine()->FitsNextPage(offset, height);
}

bool TppBandedReport::GeneratingNewPage() const {
    auto* self = const_cast<TppBandedReport*>(this);
    const TppEngine* engine = self->BandedEngine();
    // A page is new when its number exceeds the count of cached page states. With 3 pages cached,
    // page 4 is new, while page 2 made again is not.
    return engine && engine->Generating() && engine->PageNumber() > CachedPageCount();
}

void TppBandedReport::Reset() {
    // While printing, the running job's engine state and cached pages are left alone.
    if (Printing())
        return;
    TppCustomReport::Reset();
    Engine()->Reset();
}

void TppBandedReport::EventNotify(TppCommunicator* sender, int kind, TppEventParams* params) {
    TppCustomReport::EventNotify(sender, kind, params);
    // Only the closing of this report's own pipeline counts, and only outside printing.
    if (kind != ciPipelineClosing || sender != DataPipeline() || Printing())
        return;
    Reset();
    // A report whose main report is another banded report resets that main report as well, so the
    // main report's cached pages are made again too.
    if (auto* main = dynamic_cast<TppBandedReport*>(MainReport()); main && main != this)
        main->Reset();
}

TppCustomNoDataDialog* TppBandedReport::CreateNoDataDialog() {
    // The form comes from the registry, so the result is null when none is registered; callers
    // must check it.
    TppCustomNoDataDialog* dialog = FormRegistry::instance().CreateForm<TppCustomNoDataDialog>();
    if (dialog) {
        dialog->Report = this;
        dialog->LanguageIndex = LanguageIndex;
    }
    return dialog;
}

void TppBandedReport::ResetPageCache() {
    // The keep-together snapshot belongs to the run whose pages are being discarded, so it is
    // cleared along with them.
    keepTogetherCache_.Clear();
    pageCache_.Rebuild(*this, BandedEngine());
}

void TppBandedReport::SavePageState(int page) {
    pageCache_.SavePage(page);
}

void TppBandedReport::RestorePageState(int page) {
    pageCache_.RestorePage(page);
}

int TppBandedReport::CachedPageCount() const {
    // A negative count from the cache is clamped, so it reads as no cached pages.
    return std::max(pageCache_.CachePageCount(), 0);
}

// One page of its own is enough: the attempt is undone or kept.
void TppBandedReport::SaveKeepTogetherState() {
    // Rebuilding drops the previous snapshot, so each keep-together attempt replaces the last one.
    keepTogetherCache_.Rebuild(*this, BandedEngine());
    keepTogetherCache_.SavePage(0);
}

void TppBandedReport::RestoreKeepTogetherState() {
    keepTogetherCache_.RestorePage(0);
}
