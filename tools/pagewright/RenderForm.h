#pragma once

#include "Clock.h"
#include "Dataset.h"
#include "OwnedComponent.h"
#include "Prompter.h"
#include "RenderOptions.h"

#include <QTextStream>
#include <map>
#include <memory>
#include <vector>

class DataSource;
class TppDBPipeline;
class TppAutoSearchField;
class TppReport;

// The rows of every `--data` option, opened once for a render and kept while
// the forms that read them come and go (a burst makes one form per value).
class RenderData {
public:
    // Opens every source. `referred` are the pipeline names the template
    // uses; EDataError when it uses none of the ways to call an option's
    // pipeline, or a source cannot be opened.
    RenderData(const std::vector<DataSourceOption>& options, const QStringList& referred);

    std::size_t size() const { return options_.size(); }
    const DataSourceOption& option(std::size_t i) const { return options_[i]; }
    // The component name the template calls the option's pipeline by.
    const QString& componentName(std::size_t i) const { return componentNames_[i]; }
    Dataset& dataset(std::size_t i) const { return *datasets_[i]; }
    // The option whose pipeline has this user name, without regard to case.
    std::size_t indexOf(const QString& pipelineName) const;

    // Each pipeline keeps the rows `report`'s search criteria let through:
    // a criterion names its pipeline by component or user name (its
    // pipeline, else its table), or, naming none, searches the report's own.
    // EDataError for a criterion that restricts rows and applies to no data
    // given here: its rows would print unfiltered.
    void keepSearchedRows(const TppReport& report);

private:
    // The option a criterion searches, size() for none.
    std::size_t searchedOption(const TppAutoSearchField& field, const TppReport& report) const;

    std::vector<DataSourceOption> options_;
    QStringList componentNames_;
    std::vector<std::unique_ptr<Dataset>> datasets_;
    std::vector<std::unique_ptr<Dataset>> replaced_; // outlive the pipelines that read them
};

// The report and what it reads live on one form, as in an application, so
// the template's references to pipelines resolve to the ones made here.
class RenderForm {
public:
    // Pipelines over `data`'s rows, but over `instead`'s for the options it
    // names by index.
    RenderForm(const RenderData& data, const std::vector<MasterLinkOption>& links,
               const std::map<std::size_t, Dataset*>& instead = {});
    RenderForm(const RenderForm&) = delete;
    RenderForm& operator=(const RenderForm&) = delete;

    TppReport& report() const { return *report_; }

    // Loads the template into the report as `options` say: its read errors,
    // the search values, the scripts' rights, limits and clock, the passes.
    // The scripts' messages go to `err`, and so do the loader's warnings
    // (an event handler without its object or event) unless `quiet`, for a
    // template loaded again. Answers the mistake in a --search value (a
    // usage mistake), empty when there is none; EPagewrightError when the
    // template does not load, or warns under --strict.
    QString loadTemplate(const RenderOptions& options, QTextStream& err, const Clock& clock,
                         bool quiet = false);

    // Points the pipelines at `data`'s rows as they are now (after
    // keepSearchedRows), the options in `instead` aside.
    void readFrom(const RenderData& data, const std::map<std::size_t, Dataset*>& instead = {});

private:
    // What a script's ShowMessage says, on a line of its own.
    class StreamPrompter final : public Prompter {
    public:
        void showMessage(const QString& text) override;
        QTextStream* stream = nullptr;
    };

    // What loading the template warns about, each on a line of its own,
    // counted for --strict.
    class WarningPrinter final : public Prompter {
    public:
        void showMessage(const QString& text) override;
        QTextStream* stream = nullptr;
        int count = 0;
    };

    StreamPrompter messages_;
    WarningPrinter warnings_;
    OwnedComponent form_;
    std::vector<DataSource*> sources_; // by option, owned by the form
    TppReport* report_ = nullptr;
};
