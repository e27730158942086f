/*
 * Joins the command's data to a loaded template. RenderData opens each --data source, names it as
 * the template refers to it, and can reopen sources keeping only the rows the template's search
 * criteria pass. RenderForm builds a form holding a DataSource and a TppDBPipeline for each
 * source, plus the report. Its template is loaded by loadTemplate, and readFrom points its sources
 * at the current data. The order the render needs is construction, loadTemplate,
 * RenderData::keepSearchedRows, then readFrom.
 */
#include "RenderForm.h"

#include "DataSource.h"
#include "PagewrightErrors.h"
#include "SearchConditions.h"
#include "TppAutoSearchField.h"
#include "TppDBPipeline.h"
#include "TppReport.h"
#include "TppReportTemplate.h"
#include "TraCodeModule.h"

#include <QHash>

namespace {

// The component name the template calls the pipeline with user name `name`
// by: the designer's "pp" and the user name, or, in a template written by
// hand, the user name itself. EDataError when it refers to pipelines but not
// to this one, which is a misspelt NAME more often than not.
QString pipelineComponentName(const QString& name, const QStringList& referred) {
    // For NAME Orders: with no references, or with ppOrders in any case among them, the answer is
    // ppOrders; with only orders among them it is Orders, in NAME's own case; otherwise the error
    // lists what the template refers to.
    const QString designed = QStringLiteral("pp") + name;
    if (referred.isEmpty() || referred.contains(designed, Qt::CaseInsensitive))
        return designed;
    if (referred.contains(name, Qt::CaseInsensitive))
        return name;
    throw EDataError(QStringLiteral("The template has no pipeline %1; it refers to %2.")
                         .arg(name, referred.join(QStringLiteral(", "))));
}

QString searchedPipelineName(const TppAutoSearchField& field) {
    // A criterion that names no pipeline falls back to its table name; when both are empty,
    // searchedOption uses the report's own pipeline.
    return field.DataPipelineName().isEmpty() ? field.TableName() : field.DataPipelineName();
}

QString unappliedCriterion(const TppAutoSearchField& field) {
    const QString criterion =
        QStringLiteral("The search criterion %1 (%2)").arg(field.Name(), field.FieldName());
    const QString name = searchedPipelineName(field);
    if (!name.isEmpty())
        return criterion + QStringLiteral(" searches %1, which no --data gives.").arg(name);
    return criterion + QStringLiteral(" names no pipeline, and the report's own is not one --data gives.");
}

} // namespace

RenderData::RenderData(const std::vector<DataSourceOption>& options, const QStringList& referred)
    : options_(options) {
    for (const DataSourceOption& option : options_) {
        componentNames_ << pipelineComponentName(option.pipelineName, referred);
        datasets_.push_back(option.open());
    }
}

// Matches case-insensitively and the first match wins; options_.size() means no option has that
// name.
std::size_t RenderData::indexOf(const QString& pipelineName) const {
    for (std::size_t i = 0; i < options_.size(); ++i)
        if (options_[i].pipelineName.compare(pipelineName, Qt::CaseInsensitive) == 0)
            return i;
    return options_.size();
}

void RenderData::keepSearchedRows(const TppReport& report) {
    // One condition list per option, parallel to options_ and datasets_.
    std::vector<std::vector<SearchCondition>> conditions(options_.size());
    for (const TppAutoSearchField* field : report.AutoSearchFields()) {
        // A criterion that yields no condition filters nothing and is skipped.
        const std::optional<SearchCondition> condition = SearchCondition::of(*field);
        if (!condition)
            continue;
        const std::size_t option = searchedOption(*field, report);
        // A criterion that matches no --data ends the render before any source is reopened.
        if (option == options_.size())
            throw EDataError(unappliedCriterion(*field));
        conditions[option].push_back(*condition);
    }
    // Each searched source is opened again with all its conditions. The old dataset moves into
    // replaced_ instead of being destroyed, because the DataSources made at construction still
    // point at it until readFrom repoints them.
    for (std::size_t i = 0; i < options_.size(); ++i)
        if (!conditions[i].empty())
            replaced_.push_back(std::exchange(datasets_[i], options_[i].open(conditions[i])));
}

std::size_t RenderData::searchedOption(const TppAutoSearchField& field, const TppReport& report) const {
    const QString name = searchedPipelineName(field);
    const TppDataPipeline* own = report.DataPipeline();
    for (std::size_t i = 0; i < options_.size(); ++i) {
        // With no pipeline named, only the report's own pipeline counts, matched by its component
        // name; otherwise either the component name or the --data user name matches. A report
        // without its own pipeline matches nothing.
        if (name.isEmpty() ? own && own->Name().compare(componentNames_[i], Qt::CaseInsensitive) == 0
                           : name.compare(componentNames_[i], Qt::CaseInsensitive) == 0 ||
                                 name.compare(options_[i].pipelineName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return options_.size();
}

// `instead` substitutes the dataset at a given index; every other index uses the data's own.
RenderForm::RenderForm(const RenderData& data, const std::vector<MasterLinkOption>& links,
                       const std::map<std::size_t, Dataset*>& instead) {
    form_.SetName(QStringLiteral("Form1"));
    QHash<QString, TppDBPipeline*> pipelines; // by user name, folded
    for (std::size_t i = 0; i < data.size(); ++i) {
        const auto replacement = instead.find(i);
        auto* source =
            new DataSource(&form_, replacement != instead.end() ? replacement->second : &data.dataset(i));
        auto* pipeline = new TppDBPipeline(&form_);
        pipeline->SetName(data.componentName(i));
        pipeline->SetUserName(data.option(i).pipelineName);
        pipeline->SetDataSource(source);
        sources_.push_back(source);
        // Keyed by case-folded user name so --link finds pipelines in any case; an unknown name
        // looks up a null pipeline.
        pipelines.insert(data.option(i).pipelineName.toCaseFolded(), pipeline);
    }
    applyMasterLinks(links,
                     [&pipelines](const QString& name) { return pipelines.value(name.toCaseFolded()); });
    report_ = new TppReport(&form_);
    report_->SetName(QStringLiteral("Report1"));
}

void RenderForm::readFrom(const RenderData& data, const std::map<std::size_t, Dataset*>& instead) {
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        const auto replacement = instead.find(i);
        // sources_ keeps the data's indexes, so the same `instead` keeps its substitutes while the
        // others follow datasets that keepSearchedRows replaced.
        sources_[i]->setDataset(replacement != instead.end() ? replacement->second : &data.dataset(i));
    }
}

void RenderForm::StreamPrompter::showMessage(const QString& text) {
    if (stream)
        *stream << text << "\n";
}

void RenderForm::WarningPrinter::showMessage(const QString& text) {
    if (stream)
        *stream << "pagewright render: " << text << "\n";
    // Counted even when quiet leaves no stream, so --strict still refuses warnings that were never
    // printed.
    ++count;
}

QString RenderForm::loadTemplate(const RenderOptions& options, QTextStream& err, const Clock& clock,
                                 bool quiet) {
    // The clock and the warning prompter are set before LoadFromFile, so the load's own warnings
    // are counted.
    report_->SetClock(&clock);
    warnings_.stream = quiet ? nullptr : &err;
    report_->SetWarningPrompter(&warnings_);
    TppReportTemplate& reportTemplate = ReportTemplate(*report_);
    reportTemplate.SetFileName(options.templatePath);
    if (options.ignoreReadErrors)
        reportTemplate.OnReadError = [&err](const QString& message) {
            err << "pagewright render: skipped: " << message << "\n";
            return true;
        };
    reportTemplate.LoadFromFile();
    if (options.strict && warnings_.count > 0)
        throw ETemplateLoadError(QStringLiteral("--strict: the template loaded with warnings"));
    // The caller turns this problem into a usage mistake; the script settings below are then never
    // applied.
    if (QString problem = applySearchOptions(*report_, options.searches); !problem.isEmpty())
        return problem;
    // ShowMessage of the template's scripts goes to standard error. Every
    // module, its subreports' too, runs by the command's rules.
    messages_.stream = &err;
    // Runs after LoadFromFile, when the modules the template brought exist among the form's
    // components.
    for (OwnedComponent* component : form_.components())
        if (auto* module = dynamic_cast<TraCodeModule*>(component)) {
            TraEnvironment& environment = module->environment();
            environment.allowFileAccess = options.allowFileAccess;
            environment.limits = options.scriptLimits;
            environment.prompter = &messages_;
        }
    // The template's own pass setting stays unless --pass was given.
    if (options.passes)
        report_->SetPassSetting(*options.passes);
    return QString();
}
