/*
 * Answers what a text component asks of its surroundings: which measurer and locale to use,
 * whether its field can be read, whether its report is printing, and how many bands have been
 * generated. Each function falls back to a neutral answer when the component has no report or
 * engine.
 */
#include "TextEnvironment.h"

#include "ComponentReport.h"
#include "TppComponent.h"
#include "TppCustomEngine.h"
#include "TppCustomReport.h"
#include "TppDataPipeline.h"

TextCanvas textCanvasOf(const TppComponent& component) {
    // One measurer is built on first use and shared by every component outside a report. The
    // returned canvas refers to it, so it has to outlive the canvas, which a static does.
    static const FontMetricsMeasurer fontMetrics;
    if (const TppCustomReport* report = reportOf(component))
        return {report->Measurer(), report->MeasuringPrinter()};
    return {fontMetrics, nullptr};
}

const FormatSettings& localeSettingsOf(const TppComponent& component) {
    // The settings are returned by reference, so the fallback must be static; a local would
    // dangle.
    static const FormatSettings invariant = FormatSettings::invariant();
    const TppCustomReport* report = reportOf(component);
    return report ? report->LocaleSettings() : invariant;
}

bool dataAvailable(const TppComponent& component) {
    const TppDataPipeline* pipeline = component.DataPipeline();
    // A field with no name, or with a null pipeline, gives false before Active is asked.
    return !component.DataField().isEmpty() && pipeline && pipeline->Active();
}

void listenToGeneration(TppComponent& component) {
    // Both event kinds are added even when no engine is found to subscribe to.
    component.AddEventKind(ciEngineTraversal);
    component.AddEventKind(ciGroupBreakReset);
    if (TppCustomEngine* engine = engineOf(component))
        engine->SubscribeEvents(&component);
}

bool reportPrinting(const TppComponent& component) {
    // A child report never prints on its own: it generates while the report
    // holding its subreport does.
    TppReportModel* report = component.Report();
    return report && report->MainReport()->Printing();
}

int reportBandCountOf(const TppComponent& component) {
    // Outside an engine the count is 0.
    const TppCustomEngine* engine = engineOf(component);
    return engine ? engine->ReportBandCount() : 0;
}
