/*
 * Implements `pagewright check`: takes one FILE and loads it onto a form as the application would,
 * collecting read errors, load warnings, an exception and compile errors. If any were collected,
 * each is printed and the status is 1. Otherwise every report model on the form is checked for
 * layouts that cannot print, which also give 1. Only then does it print the counts of bands,
 * groups and components and the names that live outside the template, returning 0. Usage errors
 * give 2.
 */
#include "CheckCommand.h"

#include "CommandOptions.h"
#include "HeadlessLayers.h"
#include "LayoutProblems.h"
#include "PagewrightErrors.h"
#include "Prompter.h"
#include "TemplatePipelineNames.h"
#include "TppBand.h"
#include "TppChildReport.h"
#include "TppDBPipeline.h"
#include "TppReport.h"
#include "TppReportTemplate.h"
#include "TppSubReport.h"
#include "TraCodeModule.h"

namespace {

constexpr const char* kSynopsis = "pagewright check FILE";

constexpr const char* kDetails =
    "Loads FILE, a report template in either form, as a report does, and prints\n"
    "\"ok\" with the number of bands, groups and components it holds, and the\n"
    "names it refers to that live outside the template (the application's\n"
    "pipelines). Every object or property that cannot be read is named with the\n"
    "reason and where it stands in the file, the rest read on as \"Ignore All\"\n"
    "would. Every code module is compiled: a program that does not compile is\n"
    "named with the line and column of its first error and the compiler's\n"
    "message, and an event handler whose object or event does not exist is\n"
    "named as loading it says. With any such problem, or a template that does\n"
    "not load at all, the status is 1. So it is with a layout that cannot print\n"
    "(a group without its header or footer band), in the report or in any of\n"
    "its child reports.\n";

// For example, 1 gives "1 band", while 0 and 3 give "0 bands" and "3 bands".
QString plural(qsizetype count, const char* noun) {
    return QStringLiteral("%1 %2%3").arg(count).arg(QLatin1String(noun)).arg(count == 1 ? "" : "s");
}

// What loading the template warns about (an event handler without its
// object), in order.
class CollectingPrompter final : public Prompter {
public:
    // Keeps each warning instead of showing it, so it can be reported as a problem.
    void showMessage(const QString& text) override { messages << text; }
    QStringList messages;
};

// Pipelines are the application's: stand-ins under the names the template
// refers to (the designer's "pp" and the user name, or the name alone) let
// its programs compile as they would there (Orders.GetFieldValue(...)).
void addStandInPipelines(OwnedComponent& form, const QStringList& names) {
    for (const QString& name : names) {
        // A name that is already a component on the form is left alone, so no second component
        // gets the same name.
        if (form.FindComponent(name))
            continue;
        auto* pipeline = new TppDBPipeline(&form);
        pipeline->SetName(name);
        // "ppOrders" gets the user name "Orders" and "PPx" gets "x"; "pp" itself (two characters)
        // and "Orders" keep their whole name.
        const bool designed = name.size() > 2 && name.startsWith(QLatin1String("pp"), Qt::CaseInsensitive);
        pipeline->SetUserName(designed ? name.mid(2) : name);
    }
}

// Why the programs of the report and of every child report inside it do not
// compile.
void collectCompileErrors(TppCustomReport& report, QStringList& errors) {
    // Find may give null, meaning the report has no code module; then there is nothing to compile
    // at this level.
    if (auto* module =
            static_cast<TraCodeModule*>(TppReportModule::Find(report, TraCodeModule::staticClassInfo()))) {
        module->compileAll(false);
        errors << module->compileErrors();
    }
    // Descends into every subreport's child report in band order, so errors are listed depth
    // first.
    for (const TppBand* band : report.Bands())
        for (TppComponent* component : band->Objects())
            if (auto* subReport = dynamic_cast<TppSubReport*>(component))
                if (TppChildReport* child = subReport->ChildReportIfAny())
                    collectCompileErrors(*child, errors);
}

} // namespace

int runCheckCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    CommandOptions options({});
    try {
        options.read(arguments);
        if (options.positional().size() != 1)
            throw UsageError{QStringLiteral("expected one FILE")};
    } catch (const UsageError& error) {
        // Status 2 for a bad command line, kept apart from 1 for a template with problems.
        err << "pagewright check: " << error.message << "\nUsage: " << kSynopsis << "\n" << kDetails;
        return 2;
    }
    const QString path = options.positional().first();
    registerHeadlessLayers();

    // The report lives on a form, as in the application, so that the
    // template's references resolve the way they would there.
    CollectingPrompter warnings;
    OwnedComponent form;
    form.SetName(QStringLiteral("Form1"));
    auto* report = new TppReport(&form);
    report->SetName(QStringLiteral("Report1"));
    report->SetWarningPrompter(&warnings);
    TppReportTemplate& reportTemplate = ReportTemplate(*report);
    reportTemplate.SetFileName(path);
    QStringList problems;
    // Returning true records the error and lets loading read on, as the details promise.
    reportTemplate.OnReadError = [&problems](const QString& message) {
        problems << message;
        return true;
    };
    try {
        reportTemplate.LoadFromFile();
        // Warnings are listed after the read errors. When loading throws, the warnings come before
        // the exception's message.
        problems << warnings.messages;
        // The pipelines are added after loading and before compiling, so that programs naming them
        // compile.
        addStandInPipelines(form, pipelineNamesInFile(path));
        collectCompileErrors(*report, problems);
    } catch (const EPagewrightError& error) {
        problems << warnings.messages << error.message();
    }
    // With problems, the layout check and the summary are skipped.
    if (!problems.isEmpty()) {
        for (const QString& message : std::as_const(problems))
            err << "pagewright check: " << path << ": " << message << "\n";
        return 1;
    }

    QStringList unprintable;
    // Every component on the form that is a TppReportModel has its layout checked.
    for (OwnedComponent* component : form.components())
        if (const auto* layout = dynamic_cast<const TppReportModel*>(component))
            unprintable << layoutProblems(*layout);
    if (!unprintable.isEmpty()) {
        for (const QString& problem : std::as_const(unprintable))
            err << "pagewright check: " << path << ": cannot print: " << problem << "\n";
        return 1;
    }

    // Counts only the main report's bands, not those of its child reports.
    qsizetype components = 0;
    for (const TppBand* band : report->Bands())
        components += band->ObjectCount();
    out << "ok: " << plural(report->BandCount(), "band") << ", " << plural(report->GroupCount(), "group")
        << ", " << plural(components, "component") << "\n";
    // Each name is printed on its own line after the "ok" line.
    for (const QString& reference : reportTemplate.UnresolvedReferences())
        out << "outside the template: " << reference << "\n";
    return 0;
}

const PagewrightCommand checkCommand = {"check", kSynopsis, runCheckCommand, kDetails};
