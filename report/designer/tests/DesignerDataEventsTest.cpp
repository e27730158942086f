/*
 * Checks that the designer's data events, when set, replace the report's own data for the wizards.
 * Also checks that OnAssignField and OnGetDisplayFormats are called when a data-aware component is
 * bound or formatted. The fixture saves the report to a temporary file, gives a TppDesigner the
 * schedule pipeline and scripted dialogs, and runs a probe wizard through the New Report action to
 * see what a wizard is handed. The wizard registry is process-wide, so the fixture puts back the
 * default wizard and removes the probe afterwards.
 */
#include "DesignerFixture.h"
#include "FakeTextMeasurer.h"
#include "ScheduleData.h"
#include "ScriptedDialogs.h"

#include "ClassBuilder.h"
#include "PropertyPanel.h"
#include "TppAutoLayoutManager.h"
#include "TppDBText.h"
#include "TppDataTreeWindow.h"
#include "TppDesigner.h"
#include "TppDesignerWindow.h"
#include "TppDisplayFormat.h"
#include "TppReportTemplate.h"
#include "TppWizard.h"
#include "TppWizardRegistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A wizard that asks its caller for everything a wizard may ask, in turn,
// and remembers the answers.
class ProbeWizard : public TppCustomReportWizard {
public:
    PW_CLASS_INFO
    using TppCustomReportWizard::TppCustomReportWizard;
    bool ShowsDialog() const override { return false; }
    // Asks in the order a wizard would: the data names, then the fields of the first name, then a
    // report for that name. An empty name list passes empty strings along through value(0).
    bool Execute() override {
        names = dataNames();
        fields = fieldsOf(names.value(0));
        DataName = names.value(0);
        built = createReport();
        return true;
    }
    // The test never holds the wizard object, so its answers are kept in statics that are cleared
    // before each run.
    static inline QStringList names;
    static inline QList<TppWizardField> fields;
    static inline TppCustomReport* built = nullptr;
};

const ClassInfo& ProbeWizard::staticClassInfo() {
    static const ClassInfo info =
        describeClass<ProbeWizard>("TProbeWizard", &TppCustomReportWizard::staticClassInfo(), [](auto&) {});
    return info;
}

class DesignerDataEventsTest : public ::testing::Test, public DesignerFixture {
protected:
    DesignerDataEventsTest() {
        pipeline = data.pipeline(form);
        ReportTemplate(*report).SetFileName(folder.filePath("report.rtm"));
        ReportTemplate(*report).SaveToFile();
        designer.SetReport(report);
        designer.SetDialogs(&dialogs);
        designer.SetSettingsFolder(folder.path());
    }
    ~DesignerDataEventsTest() override {
        TppWizardRegistry::instance().Unregister(ProbeWizard::staticClassInfo().name());
        // defaultWizard was read from the registry when the fixture was built, before any test
        // changed it.
        TppWizardRegistry::instance().DefaultWizard = defaultWizard;
    }

    TppDesignerWindow& show() {
        designer.Show();
        return *designer.Form();
    }
    void runProbeWizard() {
        TppWizardRegistry& registry = TppWizardRegistry::instance();
        registry.Register(ProbeWizard::staticClassInfo());
        // New Report runs the registry's default wizard, so naming the probe as the default makes
        // the action run it; any yes/no question on the way is answered No.
        registry.DefaultWizard = ProbeWizard::staticClassInfo().name();
        ProbeWizard::names.clear();
        ProbeWizard::fields.clear();
        ProbeWizard::built = nullptr;
        dialogs.answer = DesignerDialogs::Answer::No;
        show().action("actNewReport")->trigger();
    }
    TppDBText* addField(const char* name, const char* field) {
        auto* text = new TppDBText(&form);
        text->SetName(name);
        text->SetBand(detail);
        text->SetDataPipeline(pipeline);
        text->SetDataField(field);
        return text;
    }
    void select(TppDesignerWindow& window, TppComponent* component) {
        // selectionChanged is emitted after selectOnly so that the window's panels follow the new
        // selection before a case edits it.
        window.controller().selection().selectOnly(component);
        emit window.controller().selectionChanged();
    }

    QTemporaryDir folder;
    ScheduleData data;
    TppDBPipeline* pipeline = nullptr;
    ScriptedDialogs dialogs;
    TppDesigner designer;
    const QString defaultWizard = TppWizardRegistry::instance().DefaultWizard;
};

TEST_F(DesignerDataEventsTest, WithoutHandlersTheWizardsGetTheReportsOwnDataAndReport) {
    runProbeWizard();
    // Without handlers, the answers come from the report's own pipeline: its one name, its four
    // fields, and the report itself, bound to that pipeline.
    EXPECT_EQ(ProbeWizard::names, QStringList{"Customers"});
    ASSERT_EQ(ProbeWizard::fields.size(), 4);
    EXPECT_EQ(ProbeWizard::fields.first().fieldName, "Country");
    EXPECT_EQ(ProbeWizard::built, report);
    EXPECT_EQ(report->DataPipeline(), pipeline);
}

TEST_F(DesignerDataEventsTest, TheDesignersDataEventsTakeThePlaceOfTheReportsOwnInTheWizards) {
    QStringList asked;
    designer.OnGetDataNames = [&] {
        asked << "names";
        return QStringList{"Loans"};
    };
    designer.OnGetFields = [&](const QString& dataName) {
        asked << "fields " + dataName;
        TppWizardField field;
        field.fieldName = "Principal";
        field.dataType = dtCurrency;
        return QList<TppWizardField>{field};
    };
    designer.OnCreateReport = [&](const QString& dataName) -> TppCustomReport* {
        asked << "create " + dataName;
        ReportTemplate(*report).New();
        return report;
    };
    runProbeWizard();
    // Each handler is called once, in the wizard's order, with the name the previous one returned.
    EXPECT_EQ(asked, (QStringList{"names", "fields Loans", "create Loans"}));
    EXPECT_EQ(ProbeWizard::names, QStringList{"Loans"});
    ASSERT_EQ(ProbeWizard::fields.size(), 1);
    EXPECT_EQ(ProbeWizard::fields.first().fieldName, "Principal");
    EXPECT_EQ(ProbeWizard::built, report);
    EXPECT_EQ(report->DataPipeline(), nullptr) << "the application's report, not the default's";
}

TEST_F(DesignerDataEventsTest, ADataEventSetWhileTheWindowIsOpenReachesTheWizards) {
    show();
    // The handler is set only after show(), so the designer's event has to be read at the time the
    // wizard runs.
    designer.OnGetDataNames = [] { return QStringList{"Loans"}; };
    runProbeWizard();
    EXPECT_EQ(ProbeWizard::names, QStringList{"Loans"});
}

TEST_F(DesignerDataEventsTest, AssigningAFieldToADataAwareComponentFiresOnAssignField) {
    QStringList assigned;
    designer.OnAssignField = [&](TppComponent* component, TppDataPipeline* to, const QString& field) {
        assigned << QStringLiteral("%1 %2.%3").arg(component->Name(), to ? to->Name() : "-", field);
    };
    TppDesignerWindow& window = show();
    // The component starts bound to Country, and the cases run in order on it, so the second case
    // clears the pipeline of the field the first case typed.
    TppDBText* amount = addField("ppDBText9", "Country");
    select(window, amount);

    struct Case {
        const char* name;
        std::function<void()> act;
        QStringList expected;
    };
    FakeTextMeasurer measurer;
    const Case cases[] = {
        {"a data field typed in the panel",
         [&] { window.propertyPanel().editProperty("DataField", "Amount"); },
         {"ppDBText9 plCustomers.Amount"}},
        {"the pipeline chosen in the panel",
         [&] { window.propertyPanel().editProperty("DataPipeline", ""); },
         {"ppDBText9 -.Amount"}},
        {"fields dropped from the data tree: the data-aware ones, not their labels",
         [&] {
             // The drop makes components for both fields, but only the data-aware ones fire:
             // ppDBText1 for Country and ppDBMemo1 for Notes.
             window.dataTree().layoutManager().dropFields(
                 window.controller(), {10, 8}, {{"plCustomers", "Country"}, {"plCustomers", "Notes"}},
                 measurer);
         },
         {"ppDBText1 plCustomers.Country", "ppDBMemo1 plCustomers.Notes"}},
        {"a label's caption",
         [&] {
             select(window, first);
             window.propertyPanel().editProperty("Caption", "Total");
         },
         {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        assigned.clear();
        row.act();
        EXPECT_EQ(assigned, row.expected);
    }
    // No case may raise a message through the scripted dialogs.
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("; ").toStdString();
}

TEST_F(DesignerDataEventsTest,
       TheDisplayFormatIsPickedFromTheFormatsOfTheFieldsTypeWhichTheApplicationMayChange) {
    // seen starts at dtBoolean and changes only when the handler runs.
    TppDataType seen = dtBoolean;
    designer.OnGetDisplayFormats = [&](TppComponent*, TppDataType dataType, QStringList& formats) {
        seen = dataType;
        formats.prepend("#,0.00 EUR");
    };
    TppDesignerWindow& window = show();
    TppDBText* amount = addField("ppDBText9", "Amount");
    select(window, amount);
    PropertyPanel& panel = window.propertyPanel();
    const int row = panel.rowOf("DisplayFormat");
    ASSERT_GE(row, 0);
    auto* choice = qobject_cast<QComboBox*>(panel.cellWidget(row, 1));
    ASSERT_TRUE(choice);
    EXPECT_TRUE(choice->isEditable()) << "a picture of one's own can be typed";
    EXPECT_EQ(seen, pipeline->GetFieldDataType("Amount"));

    QStringList engine;
    GetDisplayFormats(seen, &engine);
    ASSERT_FALSE(engine.isEmpty());
    // The handler prepended one picture to the engine's list for the field's type, so the combo
    // holds the engine's count plus one, with the application's picture first.
    ASSERT_EQ(choice->count(), engine.size() + 1);
    EXPECT_EQ(choice->itemText(0), "#,0.00 EUR");
    // Each engine entry holds a sample and a picture on either side of kSampleSeparator, and the
    // combo shows only the part after the first separator.
    EXPECT_EQ(choice->itemText(1), engine.first().section(TppDisplayFormat::kSampleSeparator, 1))
        << "the engine's pictures, without their samples";

    // Activating an entry sets the picture on the component as an undoable edit, and undo leaves
    // the format empty as before.
    emit choice->textActivated("#,0.00 EUR");
    EXPECT_EQ(amount->DisplayFormat(), "#,0.00 EUR");
    window.controller().undoStack().undo();
    EXPECT_EQ(amount->DisplayFormat(), "");
}

} // namespace
