/*
 * Ties a child report to the subreport that holds it. The parent report is found through the
 * subreport's band, and the main report by walking those parents up to the top. The subreport's
 * print behavior decides whether page bands print and whether the child's pages are boxes inside
 * the parent's pages. It also builds an instance key from the Count of every enclosing subreport.
 */
#include "TppChildReport.h"

#include "ClassBuilder.h"
#include "PagewrightErrors.h"
#include "TppBand.h"
#include "TppSubReport.h"

const ClassInfo& TppChildReport::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppChildReport>("TppChildReport", &TppBandedReport::staticClassInfo(), [](auto&) {});
    return info;
}

TppChildReport::TppChildReport(OwnedComponent* owner) : TppBandedReport(owner) {}

TppChildReport::~TppChildReport() {
    markDestroying();
}

TppSubReport* TppChildReport::SubReport() const {
    return dynamic_cast<TppSubReport*>(Parent());
}

TppReportModel* TppChildReport::ParentReport() const {
    const TppSubReport* subReport = SubReport();
    // A subreport that is in no band yields no parent report.
    return subReport && subReport->Band() ? subReport->Band()->Report() : nullptr;
}

TppReportModel* TppChildReport::MainReport() {
    TppReportModel* parent = ParentReport();
    // With no parent report, the child is its own main report. Otherwise the call recurses up the
    // chain of parents to the topmost report.
    return parent ? parent->MainReport() : this;
}

bool TppChildReport::PrintsPageBands() const {
    const TppSubReport* subReport = SubReport();
    // Only the pbChild behavior hides page bands; a child with no subreport prints them.
    return !subReport || subReport->PrintBehavior() != pbChild;
}

bool TppChildReport::PrintsInsideAnother() const {
    const TppSubReport* subReport = SubReport();
    // Every behavior except pbSection prints inside the parent; a child with no subreport does
    // not.
    return subReport && subReport->PrintBehavior() != pbSection;
}

bool TppChildReport::SetParentComponent(OwnedComponent* parent) {
    auto* subReport = dynamic_cast<TppSubReport*>(parent);
    // Any parent that is not a subreport is refused by returning false, and the child stays
    // unattached.
    if (!subReport)
        return false;
    // A subreport prints one child report. Adopting a second would free the
    // first, which the reader still holds among the objects it read.
    if (const TppChildReport* held = subReport->ChildReportIfAny(); held && held != this && held->isLoading())
        throw EComponentError(
            QStringLiteral("its subreport holds a child report already (%1)").arg(held->Name()));
    subReport->SetChildReport(this);
    return true;
}

QString TppChildReport::InstanceKey() const {
    QString key;
    // Walks outward: each step moves to the report that owns the current holder. It stops at a
    // report that is not a child report or has no subreport. A child in a subreport with Count 3,
    // nested in one with Count 1, gives the padded 3, "|", the padded 1, "|".
    for (const TppChildReport* child = this; child;) {
        const TppSubReport* holder = child->SubReport();
        if (!holder)
            break;
        key += sortKeyNumber(holder->Count) + u'|';
        child = dynamic_cast<const TppChildReport*>(holder->Report());
    }
    return key;
}
