#pragma once

class TppComponent;
class TppCustomEngine;
class TppCustomReport;

// The one way a component reaches the report it prints in, typed as the report that prints:
// a component's Report() is only the layout it belongs to. Each answers none for a component
// outside a report.
TppCustomReport* reportOf(const TppComponent& component);
// The report whose run prints the component: for a component of a child report, the main report,
// whose engine holds the passes and the page being filled.
TppCustomReport* mainReportOf(const TppComponent& component);
// The engine of the component's own report, while it has one.
TppCustomEngine* engineOf(const TppComponent& component);
