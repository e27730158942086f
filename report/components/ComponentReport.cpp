/*
 * Finds a component's report, main report and engine by casting what Report() returns; a missing
 * report or a failed cast gives null further down the chain.
 */
#include "ComponentReport.h"

#include "TppComponent.h"
#include "TppCustomEngine.h"
#include "TppCustomReport.h"

TppCustomReport* reportOf(const TppComponent& component) {
    return dynamic_cast<TppCustomReport*>(component.Report());
}

TppCustomReport* mainReportOf(const TppComponent& component) {
    TppReportModel* report = component.Report();
    return report ? dynamic_cast<TppCustomReport*>(report->MainReport()) : nullptr;
}

TppCustomEngine* engineOf(const TppComponent& component) {
    TppCustomReport* report = reportOf(component);
    return report ? report->Engine() : nullptr;
}
