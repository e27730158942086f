#pragma once

#include "HeadlessPrint.h"
#include "OwnedComponent.h"
#include "TppPageRequest.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

class Dataset;
class QAbstractItemModel;
class QSqlDatabase;
class TppDevice;
class TppReport;

// A report as a program that embeds the engine uses it: a template loaded
// from a file, its pipelines given their rows, its pages rendered to a PDF
// file, kept in memory or handed to any device. The classes behind it (the
// class registry, forms, pipelines, devices) stay out of the program's way;
// report() reaches the whole report object when it needs more.
//
// The program makes a QGuiApplication first (calling prepareHeadlessPlatform()
// before it when it has no display): fonts and pictures need one. Everything
// runs on the thread that made the report. Errors of the template, the data
// or the output are thrown as EPagewrightError (PagewrightErrors.h), whose
// message() says what went wrong; the report is usable afterwards.
// Numbers and dates are formatted in the invariant locale unless the program
// says otherwise: report().SetLocaleSettings(FormatSettings::fromLocale(
// QLocale::system())) formats them as the user's desktop does.
//
//     PagewrightReport report;
//     report.setData("Orders", ordersModel);     // before the template
//     report.load("orders.rtm");
//     report.renderPdf("orders.pdf");
class PagewrightReport {
public:
    PagewrightReport();
    ~PagewrightReport();
    PagewrightReport(const PagewrightReport&) = delete;
    PagewrightReport& operator=(const PagewrightReport&) = delete;

    // The rows of the pipeline `name`, its user name: the template refers to
    // it as the designer names pipelines, "pp" and the user name
    // (`DataPipeline = ppOrders` for "Orders"). A template reads its
    // pipelines when it loads, so a pipeline is first named before load();
    // naming it again later gives it new rows, which the next render reads.
    //
    // The model's rows as they are now (name it again after the model
    // changes), one field per column named by its horizontal header (else
    // "Field1", "Field2" ...) and typed by its values: whole numbers, other
    // numbers, dates, times, date-times, Booleans, else text. Values are read
    // in the edit role, so a model that formats its display text still gives
    // the numbers.
    void setData(const QString& name, const QAbstractItemModel& model);
    // The rows of `sql` on an open Qt SQL connection, fetched as the report
    // reaches them; a named parameter (":shelf") takes the value `bound`
    // gives its name ({"shelf", 1}), never becoming part of the SQL text.
    void setData(const QString& name, const QSqlDatabase& database, const QString& sql,
                 const QList<std::pair<QString, QVariant>>& bound = {});
    // The rows of a CSV file: the first line names the fields, each
    // optionally typed as "name:dtInteger", "dtDouble", "dtCurrency",
    // "dtDate", "dtDateTime", "dtBoolean" or "dtString"; values use "."
    // decimals and ISO dates.
    void setCsvData(const QString& name, const QString& csvPath);

    // Replaces the report's layout with the template file's (binary or text
    // form). A template that does not load leaves the layout as it was.
    void load(const QString& templatePath);

    // Writes the pages to a PDF file, each on its own paper, its texts
    // selectable; the file appears under its name only once complete.
    void renderPdf(const QString& path, const TppPageRequest& request = {});
    // The pages themselves, in page order, for a program that draws or
    // inspects them (TppPage holds the draw commands).
    PageList renderPages(const TppPageRequest& request = {});
    // Runs one job on `device`: BeginJob, AcceptPage for each page, then
    // FinishJob (or AbortJob when the job fails); the device stays the
    // program's.
    void render(TppDevice& device, const TppPageRequest& request = {});

    TppReport& report() { return *report_; }

private:
    void setDataset(const QString& name, std::unique_ptr<Dataset> rows);

    std::vector<std::unique_ptr<Dataset>> datasets_; // outlive the form's pipelines
    // The report and its pipelines live on one form, so that a template's
    // references to pipelines resolve to these.
    OwnedComponent form_;
    TppReport* report_ = nullptr;
    bool loaded_ = false;
};
