// What scripts read of a report while it prints (the engine's pages,
// passes and bands) and the subreports that print child reports.

#include "DateTimeDays.h"
#include "TppBand.h"
#include "TppBandedReport.h"
#include "TppChildReport.h"
#include "TppComponent.h"
#include "TppCustomEngine.h"
#include "TppCustomReport.h"
#include "TppEngine.h"
#include "TppPrinter.h"
#include "TppProducer.h"
#include "TppRegion.h"
#include "TppSubReport.h"
#include "TraDescribe.h"

namespace TraDescribe {

namespace {

// A report that is not printing has no engine yet; it answers as one that
// has not started: no pass, no pages, no bands.
template <class Read> TraMember engineState(const char* name, TraDataType type, Read read) {
    // The reader gets the engine pointer exactly as Engine() returns it, so every lambda passed in
    // must check for null itself; the ones below answer false, 0 or an invalid time when it is
    // missing.
    return readOnly<TppCustomReport>(name, type, [read](TppCustomReport& report) {
        const TppCustomEngine* engine = report.Engine();
        return read(engine);
    });
}

// This returns an engine only if it is a TppEngine and is generating right now; an engine of
// another kind, or one that is idle or finished, counts as none. ActiveReport, AbsolutePage,
// BandType and GroupIndex all rely on this, so a report that is not printing answers as idle.
const TppEngine* generatingEngine(TppCustomReport& report) {
    const auto* engine = dynamic_cast<const TppEngine*>(report.Engine());
    return engine && engine->Generating() ? engine : nullptr;
}

// The report whose pages are being made: a subreport's child while the
// subreport prints its part, the report itself otherwise.
TppCustomReport& activeReport(TppCustomReport& report) {
    // The search scans every component of every band for subreports and takes the first one whose
    // child is generating. It then recurses, so nested subreports resolve to the innermost child.
    // For example, if the main report's subreport A is printing and A's child holds subreport B,
    // which is also printing, the result is B's child. If no child is generating, the report
    // passed in is returned.
    for (const TppBand* band : report.Bands())
        for (TppComponent* component : band->Objects())
            if (auto* subReport = dynamic_cast<TppSubReport*>(component))
                if (TppChildReport* child = subReport->ChildReportIfAny(); child && generatingEngine(*child))
                    return activeReport(*child);
    return report;
}

// A default QDateTime is invalid, so a report with no engine reads 0 days here instead of failing
// the conversion.
TraValue dateTimeValue(const QDateTime& value) {
    TraValue result;
    result.setDateValue(daDateTime, value.isValid() ? daysFromDateTime(value) : 0);
    return result;
}

} // namespace

// The producer's own members come first, and the window members from producerWindowMembers() are
// appended after them.
std::vector<TraMember> producerMembers() {
    // A layout read from a template older than this system's own "7.0"; the
    // "1.0" of a report never read is no conversion.
    const auto converted = [](const TppProducer& p, int below) {
        // The "1.0" check comes first, so a layout reporting that version never counts as
        // converted, whatever its VersionNo. Example: with Version "5.0" and VersionNo 5000,
        // Converted is true (5000 < 7000) and ConvertedFromPre40 is false (5000 is not below
        // 4000).
        return p.Version() != QLatin1String("1.0") && p.VersionNo() < below;
    };
    return joined(
        {readOnly<TppProducer>("Converted", daBoolean,
                               [converted](TppProducer& p) { return booleanValue(converted(p, 7000)); }),
         readOnly<TppProducer>("ConvertedFromPre40", daBoolean,
                               [converted](TppProducer& p) { return booleanValue(converted(p, 4000)); }),
         readWrite<TppProducer>(
             "EnableProcessMessages", daBoolean,
             [](TppProducer& p) { return booleanValue(p.EnableProcessMessages); },
             [](TppProducer& p, const TraValue& v) { p.EnableProcessMessages = v.boolean(); }),
         readOnly<TppProducer>(
             "Publisher", daClass, [](TppProducer& p) { return objectValue(&p.Publisher()); },
             "TppCommunicator"),
         readOnly<TppProducer>(
             "Printer", daClass, [](TppProducer& p) { return objectValue(p.Printer()); }, "TppPrinter"),
         // The name the print job and the preview's title show.
         readWrite<TppProducer>(
             "Text", daString, [](TppProducer& p) { return stringValue(p.PrinterSetup().DocumentName()); },
             [](TppProducer& p, const TraValue& v) { p.PrinterSetup().SetDocumentName(textOf(v)); })},
        producerWindowMembers());
}

// All members here are read-only. Each one that needs the engine still answers when the report is
// not printing, so scripts can read them at any time.
std::vector<TraMember> describedReportRunState() {
    return {
        engineState("FirstPass", daBoolean,
                    [](const TppCustomEngine* e) { return booleanValue(e && e->FirstPass()); }),
        engineState("SecondPass", daBoolean,
                    [](const TppCustomEngine* e) { return booleanValue(e && e->SecondPass()); }),
        engineState("CurrentColumn", daInteger,
                    [](const TppCustomEngine* e) { return integerValue(e ? e->Column() : 0); }),
        engineState("DonePrinting", daBoolean,
                    [](const TppCustomEngine* e) { return booleanValue(e && e->GenerationCompleted()); }),
        engineState("Stop", daBoolean,
                    [](const TppCustomEngine* e) { return booleanValue(e && e->Stopped()); }),
        engineState(
            "PrintDateTime", daDateTime,
            [](const TppCustomEngine* e) { return dateTimeValue(e ? e->PrintDateTime() : QDateTime()); }),
        engineState("ReportBandCount", daInteger,
                    [](const TppCustomEngine* e) { return integerValue(e ? e->ReportBandCount() : 0); }),
        engineState("PageBandCount", daInteger,
                    [](const TppCustomEngine* e) { return integerValue(e ? e->PageBandCount() : 0); }),
        readOnly<TppCustomReport>(
            "Page", daClass,
            [](TppCustomReport& r) { return objectValue(r.Engine() ? &r.Engine()->Page() : nullptr); },
            "TppPage"),
        readOnly<TppCustomReport>(
            "Engine", daClass, [](TppCustomReport& r) { return objectValue(r.Engine()); }, "TppCommunicator"),
        readOnly<TppCustomReport>(
            "ParentReport", daClass,
            [](TppCustomReport& r) {
                // Only a child report has a parent. A main report, or any other report type,
                // returns a null object.
                auto* child = dynamic_cast<TppChildReport*>(&r);
                return objectValue(child ? child->ParentReport() : nullptr);
            },
            "TppCustomReport"),
        readOnly<TppCustomReport>(
            "PrintingAsSubReport", daBoolean,
            [](TppCustomReport& r) { return booleanValue(dynamic_cast<TppChildReport*>(&r) != nullptr); }),
        // Asked of any report of a job, the one printing now: the main
        // report, or the child of the subreport that prints its part.
        readOnly<TppCustomReport>(
            "ActiveReport", daClass,
            [](TppCustomReport& r) {
                // The search starts at the main report, so asking the job's main report or any
                // child gives the same answer. If MainReport() is not a TppCustomReport, the
                // search starts from the report that was asked.
                auto* main = dynamic_cast<TppCustomReport*>(r.MainReport());
                return objectValue(&activeReport(main ? *main : r));
            },
            "TppCustomReport"),
        readOnly<TppCustomReport>(
            "CacheManager", daClass,
            [](TppCustomReport& r) {
                // Only banded reports have a page cache. Any other report type returns a null
                // object.
                auto* banded = dynamic_cast<TppBandedReport*>(&r);
                return objectValue(banded ? &banded->PageCache() : nullptr);
            },
            "TppCommunicator"),
        // The report's PageLimit stops this run at the end of the current page.
        readOnly<TppCustomReport>("PageLimitReached", daBoolean,
                                  [](TppCustomReport& r) {
                                      // A PageLimit of 0 or less means no limit and never counts
                                      // as reached. Example: with PageLimit 3, page 2 reads false
                                      // and page 3 reads true. Without an engine the result is
                                      // always false.
                                      const TppCustomEngine* e = r.Engine();
                                      return booleanValue(e && r.PageLimit() > 0 &&
                                                          e->PageNumber() >= r.PageLimit());
                                  }),
        // The page numbers count the whole report: no group starts them anew.
        readOnly<TppCustomReport>("AbsolutePage", daBoolean,
                                  [](TppCustomReport& r) {
                                      // With no generating engine the answer is true, so outside a
                                      // run the page numbers read as absolute.
                                      const TppEngine* e = generatingEngine(r);
                                      return booleanValue(!e || !e->ControlGroup());
                                  }),
        // The band being generated, as GetBand takes it: its type and its
        // group's index (-1 for bands of no group); -1 while nothing generates.
        readOnly<TppCustomReport>("BandType", daInteger,
                                  [](TppCustomReport& r) {
                                      // BandTypeCode() is passed through unchanged. Together with
                                      // GroupIndex it matches what GetBand takes, so a script can
                                      // read both while the same band generates and pass them on.
                                      const TppEngine* e = generatingEngine(r);
                                      const TppBand* band = e ? e->CurrentBand() : nullptr;
                                      return integerValue(band ? band->BandTypeCode() : -1);
                                  }),
        readOnly<TppCustomReport>("GroupIndex", daInteger,
                                  [](TppCustomReport& r) {
                                      // This reads the same current band as BandType, but in a
                                      // separate call, so the two only match if they are read
                                      // while that band is still generating.
                                      const TppEngine* e = generatingEngine(r);
                                      const TppBand* band = e ? e->CurrentBand() : nullptr;
                                      return integerValue(band ? band->GroupIndex() : -1);
                                  }),
    };
}

void describeSubReports() {
    // Objects is indexed using ObjectCount as its length. MaxStretchable answers with the region's
    // ParentMaxStretchable(), which may be null.
    describe("TppRegion", &TppRegion::staticClassInfo(), described("TppStretchable"),
             {indexed<TppRegion>(
                  "Objects", "TppComponent", [](TppRegion& r) { return r.ObjectCount(); },
                  [](TppRegion& r, int i) { return r.Objects()[i]; }),
              readOnly<TppRegion>("ObjectCount", daInteger,
                                  [](TppRegion& r) { return integerValue(r.ObjectCount()); }),
              readOnly<TppRegion>(
                  "MaxStretchable", daClass,
                  [](TppRegion& r) { return objectValue(r.ParentMaxStretchable()); }, "TppComponent")});
    // This passes an empty member list, so a child report shows scripts only what TppBandedReport
    // offers.
    describe("TppChildReport", &TppChildReport::staticClassInfo(), described("TppBandedReport"), {});
    // Report returns null until the subreport has a child. CreateReport takes no arguments and
    // returns nothing. MasterReport is null while the subreport sits on no band; otherwise it is
    // that band's report.
    describe(
        "TppSubReport", &TppSubReport::staticClassInfo(), described("TppStretchable"),
        {readOnly<TppSubReport>(
             "Report", daClass, [](TppSubReport& s) { return objectValue(s.ChildReportIfAny()); },
             "TppChildReport"),
         method<TppSubReport>("CreateReport", {}, daUnknown,
                              [](TppSubReport& s, TraCallFrame&) { s.CreateReport(); }),
         readOnly<TppSubReport>("DrillDownExpanded", daBoolean,
                                [](TppSubReport& s) { return booleanValue(s.DrillDownExpanded()); }),
         readOnly<TppSubReport>("Count", daInteger, [](TppSubReport& s) { return integerValue(s.Count); }),
         readOnly<TppSubReport>("CurrentExpansionKey", daString,
                                [](TppSubReport& s) { return stringValue(s.CurrentExpansionKey()); }),
         readOnly<TppSubReport>("CurrentReportKey", daString,
                                [](TppSubReport& s) { return stringValue(s.CurrentReportKey()); }),
         boundLines<TppSubReport>("Expansions", [](TppSubReport& s) { return s.Expansions; }),
         readOnly<TppSubReport>("ExpansionCount", daInteger,
                                [](TppSubReport& s) { return integerValue(s.ExpansionCount()); }),
         readOnly<TppSubReport>(
             "MasterReport", daClass,
             [](TppSubReport& s) { return objectValue(s.Band() ? s.Band()->Report() : nullptr); },
             "TppCustomReport")});
}

} // namespace TraDescribe
