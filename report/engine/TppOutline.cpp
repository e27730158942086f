/*
 * Builds the report outline while the report generates and hands it to each page. The outline
 * listens to its report's generation-start and page-end events. When outlining is active at
 * generation start, Initialize makes a fresh root node and a creator tree that mirrors the
 * report's outline participants. At each page end the creators are walked parents first, twice:
 * once to correct kept-together entries and once to add the page's entries. A draw command
 * carrying the recorded tree then goes on the page, and CoversPage keeps a page generated again
 * from adding its entries a second time.
 */
#include "TppOutline.h"

#include "OutlineParticipants.h"
#include "PagewrightErrors.h"
#include "TppEngine.h"
#include "TppGroup.h"
#include "TppOutlineDrawCommand.h"
#include "TppOutlineGroupNodeCreator.h"
#include "TppOutlineReportNodeCreator.h"
#include "TppReport.h"

namespace {

// Parents before children, as the tree is laid out.
void eachCreator(TppOutlineNodeCreator& creator, const std::function<void(TppOutlineNodeCreator&)>& step) {
    step(creator);
    for (int i = 0; i < creator.ChildCount(); ++i)
        eachCreator(*creator.ChildCreator(i), step);
}

} // namespace

// The two event kinds are registered before subscribing, and EventNotify acts only on these kinds.
TppOutline::TppOutline(TppReport& report) : report_(&report) {
    AddEventKind(ciReportGenerationStart);
    AddEventKind(ciReportEndPage);
    report.SubscribeEvents(this);
}

TppOutline::~TppOutline() {
    // The creators hold nodes of the tree as page targets: they go first.
    topCreator_.reset();
    treeRoot_.reset();
}

void TppOutline::Notify(TppCommunicator* sender, int operation) {
    TppCommunicator::Notify(sender, operation);
    // When the report goes away, the creator tree is dropped and report_ cleared. After that,
    // Initialize throws, CurrentPage returns 0 and EventNotify ignores everything.
    if (operation == ppopRemove && sender == report_) {
        topCreator_.reset();
        report_ = nullptr;
    }
}

void TppOutline::Initialize() {
    if (!report_)
        throw EOutlineError(QStringLiteral("TppOutline.Initialize: Report is nil."));
    // Zero makes CoversPage false for every page until the first endPage of this run records one.
    lastOutlinedPage_ = 0;
    topCreator_.reset();
    noOutlineNode_ = nullptr;
    treeRoot_ = std::make_unique<TppOutlineNode>();
    treeRoot_->NodeType = ntRoot;
    // The root stands for no page, so its page reference is -1.
    treeRoot_->PageReference = -1;
    // A collapsing drill-down gets no creators, so topCreator_ stays null and endPage adds
    // nothing. The outline counts as complete at once, and its single entry stays in progress.
    if (hasCollapsibleDrillDown(*report_)) {
        complete_ = true;
        noOutlineNode_ = new TppOutlineNode;
        noOutlineNode_->Caption = QStringLiteral("NoOutline: DrillDown not supported");
        noOutlineNode_->NodeType = ntNoOutline;
        noOutlineNode_->PageReference = -1;
        noOutlineNode_->InProgress = true;
        noOutlineNode_->SetParent(treeRoot_.get());
        return;
    }
    complete_ = false;
    // A call with no parent makes the top creator, which is the one topCreator_ owns.
    buildCreators(*report_, nullptr);
}

// A TppGroup participant gets a group creator and any other participant a report creator. Each
// creator subscribes before its children are built under it.
void TppOutline::buildCreators(TppCommunicator& participant, TppOutlineNodeCreator* parent) {
    TppOutlineNodeCreator* creator = nullptr;
    if (dynamic_cast<TppGroup*>(&participant))
        creator = new TppOutlineGroupNodeCreator(*this, participant, parent);
    else
        creator = new TppOutlineReportNodeCreator(*this, participant, parent);
    if (!parent)
        topCreator_.reset(creator);
    creator->Subscribe();
    for (TppCommunicator* child : outlineChildren(participant))
        buildCreators(*child, creator);
}

int TppOutline::CurrentPage() const {
    TppEngine* engine = report_ ? report_->BandedEngine() : nullptr;
    return engine ? engine->PageNumber() : 0;
}

// After page 3 ends, lastOutlinedPage_ is 3. Making page 2 or 3 again is then covered and adds no
// entries, while page 4 is not covered. With no page outlined yet (0), nothing is covered.
bool TppOutline::CoversPage() const {
    return lastOutlinedPage_ > 0 && lastOutlinedPage_ >= CurrentPage();
}

// complete_ latches: once true it stays true until Initialize sets it again. For example, with
// PageLimit 5, reaching page 5 completes the outline.
bool TppOutline::OutlineComplete() const {
    if (!complete_ && report_) {
        TppEngine* engine = report_->BandedEngine();
        // The page limit ends the report right after this page's outline is made.
        const bool limitReached = report_->PageLimit() > 0 && CurrentPage() >= report_->PageLimit();
        complete_ = engine && (engine->LastBandGenerated() || engine->SecondPass() || limitReached);
    }
    return complete_;
}

bool TppOutline::AcceptNode(TppCommunicator& participant, TppOutlineNode& node) {
    // With no handler set, every node is accepted.
    bool accept = true;
    if (OnOutlineNodeCreate)
        OnOutlineNodeCreate(&participant, &node, accept);
    return accept;
}

void TppOutline::EventNotify(TppCommunicator* sender, int kind, TppEventParams* params) {
    TppCommunicator::EventNotify(sender, kind, params);
    // Only events from this outline's own report count, and page ends only while this run is
    // active.
    if (!report_ || sender != report_)
        return;
    if (kind == ciReportGenerationStart)
        generationStarts();
    else if (kind == ciReportEndPage && active_)
        endPage();
}

void TppOutline::generationStarts() {
    // Only a report printing on its own makes an outline; one printed inside
    // another's band is part of that report's.
    active_ = report_->OutlineSettings().Enabled() && report_->MainReport() == report_;
    TppEngine* engine = report_->BandedEngine();
    // A new run (the engine not started yet) or a missing tree starts a new outline. A started
    // engine that already has a tree keeps its outline for pages made again.
    if (active_ && engine && (!engine->HasStatus(esStarted) || !treeRoot_))
        Initialize();
}

void TppOutline::endPage() {
    // Each step is a full parents-first walk of the creators, and corrections come before new
    // entries. Recording the page afterwards makes both steps skip this page when it is generated
    // again.
    if (topCreator_ && !CoversPage()) {
        eachCreator(*topCreator_, [](TppOutlineNodeCreator& creator) { creator.CorrectKeptTogether(); });
        eachCreator(*topCreator_, [](TppOutlineNodeCreator& creator) { creator.EndPage(); });
        lastOutlinedPage_ = CurrentPage();
    }
    // The draw command is added on every page end, covered pages included, so a page made again
    // still carries the outline. release() leaves the outline without a hold on the command.
    if (TppEngine* engine = report_->BandedEngine())
        engine->Page().AddDrawCommand(MakeDrawCommand().release());
}

std::unique_ptr<TppOutlineDrawCommand> TppOutline::MakeDrawCommand() {
    auto command = std::make_unique<TppOutlineDrawCommand>();
    // Completed reflects the state at this page. Without a tree, the command carries no outline.
    command->Completed = OutlineComplete();
    if (treeRoot_)
        command->SetOutline(treeRoot_->RecordOutline());
    return command;
}
