/*
 * Wraps a TppReport that sits on an owned form with the pipelines it prints from. Each setData or
 * setCsvData call opens one kind of Dataset (a model's rows, an SQL query or a CSV file) and hands
 * it to setDataset. setDataset finds or makes the form's pipeline "pp" plus the name and points
 * that pipeline's data source at the new rows, while datasets_ keeps ownership of the rows that
 * are current. load() reads the template, and after it no new pipeline may be named. The three
 * render calls send the same pages to a PDF file, a page list or a caller's device.
 */
#include "PagewrightReport.h"

#include "CsvDataset.h"
#include "DataSource.h"
#include "HeadlessLayers.h"
#include "ItemModelTable.h"
#include "MemoryTable.h"
#include "PageStream.h"
#include "PagewrightErrors.h"
#include "SqlDataset.h"
#include "TppDBPipeline.h"
#include "TppPdfFileDevice.h"
#include "TppReport.h"
#include "TppReportTemplate.h"

#include <algorithm>

PagewrightReport::PagewrightReport() {
    registerHeadlessLayers();
    form_.SetName(QStringLiteral("Form1"));
    // Made as a child of the form, so the form's FindComponent sees the report and the pipelines
    // made in setDataset side by side.
    report_ = new TppReport(&form_);
    report_->SetName(QStringLiteral("Report1"));
}

PagewrightReport::~PagewrightReport() = default;

void PagewrightReport::setData(const QString& name, const QAbstractItemModel& model) {
    setDataset(name, itemModelTable(model));
}

void PagewrightReport::setData(const QString& name, const QSqlDatabase& database, const QString& sql,
                               const QList<std::pair<QString, QVariant>>& bound) {
    auto rows = std::make_unique<SqlDataset>();
    rows->setDatabase(database);
    rows->setQuery(sql, bound);
    // Opening before setDataset means a query or file that fails throws before any pipeline is
    // made or changed.
    rows->open();
    setDataset(name, std::move(rows));
}

void PagewrightReport::setCsvData(const QString& name, const QString& csvPath) {
    auto rows = std::make_unique<CsvDataset>();
    rows->setFileName(csvPath);
    rows->open();
    setDataset(name, std::move(rows));
}

void PagewrightReport::setDataset(const QString& name, std::unique_ptr<Dataset> rows) {
    if (name.isEmpty())
        throw EDataError(QStringLiteral("A pipeline needs a name."));
    // "Items" becomes "ppItems", the name a template's DataPipeline refers to.
    const QString componentName = QStringLiteral("pp") + name;
    auto* pipeline = dynamic_cast<TppDBPipeline*>(form_.FindComponent(componentName));
    if (!pipeline) {
        // The loaded template looked for its pipelines when it was read and
        // would never see this one: its texts would print empty.
        if (loaded_)
            throw EDataError(
                QStringLiteral("The data of %1 is given after the template was loaded; give it before.")
                    .arg(name));
        // The source and the pipeline are parented to form_, which owns them from here on.
        auto* source = new DataSource(&form_);
        pipeline = new TppDBPipeline(&form_);
        pipeline->SetName(componentName);
        pipeline->SetUserName(name);
        pipeline->SetDataSource(source);
    }
    DataSource* source = pipeline->GetDataSource();
    Dataset* previous = source->dataset();
    source->setDataset(rows.get());
    // Pushing before erasing frees only the replaced rows: the new Dataset was allocated while the
    // previous one was still alive, so the two addresses differ and the new rows cannot match
    // previous.
    datasets_.push_back(std::move(rows));
    std::erase_if(datasets_, [previous](const auto& kept) { return kept.get() == previous; });
    // Pages made from the earlier rows are not to be served again.
    report_->Reset();
}

void PagewrightReport::load(const QString& templatePath) {
    TppReportTemplate& reportTemplate = ReportTemplate(*report_);
    reportTemplate.SetFileName(templatePath);
    reportTemplate.LoadFromFile();
    // This is set only once LoadFromFile returns, so after a template that throws, pipelines can
    // still be named.
    loaded_ = true;
}

void PagewrightReport::renderPdf(const QString& path, const TppPageRequest& request) {
    TppPdfFileDevice device;
    report_->PrepareFileDevice(device, path);
    render(device, request);
}

PageList PagewrightReport::renderPages(const TppPageRequest& request) {
    return printToPages(*report_, request);
}

void PagewrightReport::render(TppDevice& device, const TppPageRequest& request) {
    // The sink lives until streamPages returns or throws, and no longer.
    const std::unique_ptr<PageSink> sink = deviceSink(device);
    streamPages(*report_, request, {sink.get()});
}
