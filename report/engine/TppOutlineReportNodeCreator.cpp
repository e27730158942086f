/*
 * Makes outline entries for a report or subreport participant. Subscribe listens for run starts on
 * the participant's banded report. Each run start makes one report or subreport entry on the
 * current page, then offers it to the outline's handler and registers it for the page's entries.
 * It skips this when the page is already covered, the participant makes no report entry, or the
 * latest entry is still in progress. EndPage closes the latest entry once the report's last band
 * is generated.
 */
#include "TppOutlineReportNodeCreator.h"

#include "OutlineParticipants.h"
#include "PagewrightErrors.h"
#include "TppBandedReport.h"
#include "TppEngine.h"
#include "TppOutline.h"
#include "TppOutlineEventKinds.h"
#include "TppOutlineSettings.h"
#include "TppSubReport.h"

TppOutlineReportNodeCreator::~TppOutlineReportNodeCreator() {
    markDestroying();
}

void TppOutlineReportNodeCreator::Subscribe() {
    // Without a participant or a report behind it, the creator subscribes to nothing.
    if (!NodeCreatorComponent())
        return;
    TppBandedReport* report = participantReport(*NodeCreatorComponent());
    if (!report)
        return;
    AddEventKind(ciReportRunStart);
    report->SubscribeEvents(this);
    listenedReport_ = report;
}

void TppOutlineReportNodeCreator::Notify(TppCommunicator* sender, int operation) {
    TppOutlineNodeCreator::Notify(sender, operation);
    if (operation == ppopRemove && sender == listenedReport_)
        listenedReport_ = nullptr;
}

void TppOutlineReportNodeCreator::EventNotify(TppCommunicator* sender, int kind, TppEventParams* params) {
    TppOutlineNodeCreator::EventNotify(sender, kind, params);
    if (kind != ciReportRunStart || sender != listenedReport_)
        return;
    if (!Outline())
        throw EOutlineError(QStringLiteral("TppOutlineReportNodeCreator.EventNotify: Outline is nil"));
    TppCommunicator* participant = NodeCreatorComponent();
    if (!participant)
        throw EOutlineError(
            QStringLiteral("TppOutlineReportNodeCreator.EventNotify: NodeCreatorComponent is nil"));
    if (pageCovered() || !makesReportEntry(*participant))
        return;
    // A latest entry still in progress is kept rather than joined by a second one.
    if (LatestNode() && LatestNode()->InProgress)
        return;
    const bool subreport = dynamic_cast<TppSubReport*>(participant) != nullptr;
    const TppOutlineSettings* settings = outlineSettingsOf(*participant);
    // Before any page exists, the current page is 0, and the entry points at page 1. Without
    // outline settings, a node is always created.
    TppOutlineNode* node = makeNode(reportEntryCaption(*participant), subreport ? ntSubReport : ntReport,
                                    std::max(currentPage(), 1), !settings || settings->CreateNode());
    setLatestNode(node);
    ask(*node);
    registerForPageEntries(*node);
}

void TppOutlineReportNodeCreator::EndPage() {
    TppOutlineNode* latest = LatestNode();
    TppBandedReport* report = NodeCreatorComponent() ? participantReport(*NodeCreatorComponent()) : nullptr;
    // The entry stays in progress until the report's engine has generated its last band, and it is
    // closed before the base class's EndPage.
    if (latest && report && report->BandedEngine() && report->BandedEngine()->LastBandGenerated())
        latest->InProgress = false;
    TppOutlineNodeCreator::EndPage();
}
