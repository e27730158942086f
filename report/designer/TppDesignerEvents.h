#pragma once

#include "ReportWizardChoices.h"
#include "TppTypes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TppComponent;
class TppCustomReport;
class TppDataPipeline;

// The designer's events, in one table. The designer component owns it and
// its window, controller and property panel fire from it by reference, so
// a handler set or cleared while the window is open counts from then on.
// Every event is optional: an unset one leaves the designer's own behaviour.
struct TppDesignerEvents {
    // The names a stored form gives these events' handlers.
    static const QStringList& EventNames();

    std::function<void()> OnActivate;
    std::function<void()> OnDeactivate;
    std::function<void()> OnShow;
    std::function<void()> OnHide;
    std::function<void()> OnResize;
    std::function<void()> OnClose;
    // Set the flag false to keep the window open.
    std::function<void(bool& canClose)> OnCloseQuery;
    // The window was made, and is being destroyed.
    std::function<void()> OnCreate;
    std::function<void()> OnDestroy;
    std::function<void(TppComponent*)> OnCreateComponent;
    // False refuses the new component, which is freed.
    std::function<bool(TppComponent*)> OnValidateComponent;
    // A delete or cut is about to free the component.
    std::function<void(TppComponent*)> OnDestroyComponent;
    std::function<void(TppComponent*)> OnSelectionChanged;
    // The help file and whether help is on, preset from HelpFile and EnableHelp.
    std::function<void(QString& helpFile, bool& enabled)> OnHelp;
    // Before and after the design (0) or preview (1) page is shown.
    std::function<void(int page)> OnTabChange;
    std::function<void(int page)> OnTabChanged;
    // A report tab was chosen: the main report or a subreport's child report.
    std::function<void(TppCustomReport* report)> OnReportSelected;
    // Replace Open and Save; they answer whether they went through.
    std::function<bool()> OnCustomOpenDoc;
    std::function<bool()> OnCustomSaveDoc;
    // The data the report wizards offer, and the report they build into;
    // each one set takes the place of the report's own pipelines and report.
    std::function<QStringList()> OnGetDataNames;
    std::function<QList<TppWizardField>(const QString& dataName)> OnGetFields;
    std::function<TppCustomReport*(const QString& dataName)> OnCreateReport;
    // A data-aware component was given a field or a pipeline (a drop from
    // the data tree, a DataField or DataPipeline edit).
    std::function<void(TppComponent* component, TppDataPipeline* pipeline, const QString& fieldName)>
        OnAssignField;
    // May change the display formats offered for a component's values of that type.
    std::function<void(TppComponent* component, TppDataType dataType, QStringList& formats)>
        OnGetDisplayFormats;
};
