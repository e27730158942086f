/*
 * Tests auto-search criteria without a window: the words for each operator, how an expression
 * splits into values and is read by data type, how typed values are checked, how criteria describe
 * themselves, and how the report lists, names and groups them. The fixture gives each test a fresh
 * report whose criteria come from the criterion helper. AutoSearchPrintTest registers a scripted
 * dialog and a previewer and records the report's events in a journal, so each test compares the
 * order of calls that Print or RunAutoSearch makes.
 */
#include "AutoSearchDescriptions.h"
#include "AutoSearchValues.h"
#include "ClassBuilder.h"
#include "PagewrightErrors.h"
#include "RegistryScope.h"
#include "TppAutoSearchField.h"
#include "TppAutoSearchGroups.h"
#include "TppCustomAutoSearchDialog.h"
#include "TppCustomPreviewer.h"
#include "TppEventKind.h"
#include "TppReport.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Search criteria work without a window: their values, their words, and the
// order in which the report runs its search dialog around Print.

class AutoSearchTest : public testing::Test {
protected:
    AutoSearchTest() {
        report = new TppReport(&form);
        report->SetName(QStringLiteral("Report1"));
    }

    // Criteria are made on Customers and not mandatory (the last argument; a true one makes
    // Mandatory true, as the naming test shows). The data type is set after creation because
    // CreateAutoSearchCriteria takes none.
    TppAutoSearchField* criterion(TppDataType type, TppSearchOperatorType op, const QString& expression,
                                  const QString& field = QStringLiteral("Country")) {
        TppAutoSearchField* created =
            report->CreateAutoSearchCriteria("Customers", field, op, expression, false);
        created->SetDataType(type);
        return created;
    }

    // Declared before report so that the owner exists when the fixture's constructor passes its
    // address to the report.
    OwnedComponent form;
    TppReport* report = nullptr;
};

// Only the six comparison operators read differently for times. For example, soLessThan reads "is
// before" for dtDate but "is less than" for dtInteger. From soLike on, both columns match.
TEST_F(AutoSearchTest, EveryOperatorReadsInWordsByItsDataType) {
    const struct {
        TppSearchOperatorType op;
        const char* times;   // dtDate, dtTime, dtDateTime
        const char* amounts; // every other type
    } cases[] = {
        {soEqual, "is", "is equal to"},
        {soNotEqual, "is not", "is not equal to"},
        {soLessThan, "is before", "is less than"},
        {soLessThanOrEqualTo, "is on or before", "is less than or equal to"},
        {soGreaterThan, "is after", "is greater than"},
        {soGreaterThanOrEqualTo, "is on or after", "is greater than or equal to"},
        {soLike, "begins with", "begins with"},
        {soNotLike, "does not begin with", "does not begin with"},
        {soBetween, "is between", "is between"},
        {soNotBetween, "is not between", "is not between"},
        {soInList, "matches one of the values in this list", "matches one of the values in this list"},
        {soNotInList, "does not match any of the values in this list",
         "does not match any of the values in this list"},
        {soBlank, "is blank", "is blank"},
        {soNotBlank, "is not blank", "is not blank"},
    };
    // Each row is checked against the three time types and four other types; streaming the
    // operator into the expectation names the failing row.
    for (const auto& row : cases) {
        for (const TppDataType type : {dtDate, dtTime, dtDateTime})
            EXPECT_EQ(searchOperatorWords(row.op, type), row.times) << "operator " << row.op;
        for (const TppDataType type : {dtInteger, dtString, dtCurrency, dtBoolean})
            EXPECT_EQ(searchOperatorWords(row.op, type), row.amounts) << "operator " << row.op;
    }
}

// A trailing empty part is dropped ("a," gives one part) but a leading one is kept (",b" gives ""
// and "b"). An empty expression gives no parts at all.
TEST_F(AutoSearchTest, ExpressionsSplitAtEveryCommaWithoutQuoting) {
    const struct {
        const char* expression;
        QStringList parts;
    } cases[] = {
        {"a,b", {"a", "b"}}, {"a,", {"a"}},           {"", {}},
        {",b", {"", "b"}},   {"'x,y'", {"'x", "y'"}}, // quotes do not protect a comma
    };
    for (const auto& row : cases)
        EXPECT_EQ(splitSearchExpression(row.expression), row.parts) << row.expression;
}

TEST_F(AutoSearchTest, ValuesAreReadByTheDataType) {
    // soBetween with "1,10" gives two values read as integers. Value() returns the first, so it is
    // 1, while Values(1) is 10.
    TppAutoSearchField* range = criterion(dtInteger, soBetween, "1,10");
    EXPECT_EQ(range->ValueCount(), 2);
    EXPECT_EQ(range->Values(1), QVariant(10));
    EXPECT_EQ(range->Value(), QVariant(1));

    TppAutoSearchField* name = criterion(dtString, soLike, "Smi");
    // The wildcard is added only when the expression holds none: "Smi" becomes "Smi%", and
    // "Sm%ith" is left as it is.
    name->SetWildCard("%");
    EXPECT_EQ(name->Value(), QVariant("Smi%")) << "the wildcard is appended";
    name->SetSearchExpression("Sm%ith");
    EXPECT_EQ(name->Value(), QVariant("Sm%ith")) << "a value holding the wildcard stays";

    // The date text is read month first, so 3/15/2024 is 15 March.
    TppAutoSearchField* date = criterion(dtDate, soLessThan, "3/15/2024");
    EXPECT_EQ(date->Value().toDateTime().date(), QDate(2024, 3, 15));
    EXPECT_EQ(criterion(dtDouble, soEqual, "2.5")->Value(), QVariant(2.5));
    // A boolean expression and an empty integer expression both give an empty-string QVariant, not
    // an invalid one. Text that is not a number, such as "ten", throws EDataError instead.
    EXPECT_EQ(criterion(dtBoolean, soEqual, "T")->Value(), QVariant(QString()))
        << "other types give no value";
    EXPECT_EQ(criterion(dtInteger, soEqual, "")->Value(), QVariant(QString())) << "no part, no value";
    EXPECT_THROW(criterion(dtInteger, soEqual, "ten")->Value(), EDataError);
}

// The setter called last wins: turning on Mandatory clears ShowAllValues, and turning
// ShowAllValues on again clears Mandatory.
TEST_F(AutoSearchTest, MandatoryAndShowAllValuesExcludeEachOther) {
    TppAutoSearchField* field = criterion(dtString, soEqual, "US");
    field->SetShowAllValues(true);
    field->SetMandatory(true);
    EXPECT_FALSE(field->ShowAllValues());
    field->SetShowAllValues(true);
    EXPECT_FALSE(field->Mandatory());
}

// The alias tracks FieldName only until SetFieldAlias is called. After that, renaming the field to
// State leaves the alias as Land.
TEST_F(AutoSearchTest, TheAliasFollowsTheFieldNameUntilItIsSetApart) {
    TppAutoSearchField* field = criterion(dtString, soEqual, "US", "Country");
    EXPECT_EQ(field->FieldAlias(), "Country");
    field->SetFieldName("Nation");
    EXPECT_EQ(field->FieldAlias(), "Nation");
    field->SetFieldAlias("Land");
    field->SetFieldName("State");
    EXPECT_EQ(field->FieldAlias(), "Land");
}

// searchValueProblem returns an empty message for acceptable text. The last argument is the year
// shown in the sample date of each message, as "Enter it as 12/31/2024".
TEST_F(AutoSearchTest, TypedValuesAreCheckedAgainstTheFieldType) {
    const FormatSettings settings = FormatSettings::invariant();
    const struct {
        const char* text;
        TppDataType type;
        const char* problem; // empty: passes
        const char* stored;
    } cases[] = {
        {"1,234", dtInteger, "", "1234"}, // thousands separators are no second value
        {"1,234.5", dtDouble, "", "1234.5"},
        {"12x", dtInteger, "12x is not a valid number.", ""},
        {"1.5", dtInteger, "1.5 is not a valid number.", ""},
        {"", dtInteger, "", ""},
        {"yes", dtBoolean, "", "yes"},
        {"maybe", dtBoolean, "Value must be either True or False.", ""},
        {"3/15/2024", dtDate, "", "3/15/2024"},
        {"3/45/2024", dtDate, "3/45/2024 is not a valid date. Enter it as 12/31/2024.", ""},
        {"2024-03-15", dtDate, "", "2024-03-15"}, // ISO dates are read whatever the locale's order
        {"2024-03-15 14:30", dtDateTime, "", "2024-03-15 14:30"},
        {"2024-13-15", dtDate, "2024-13-15 is not a valid date. Enter it as 12/31/2024.", ""},
        {"25:00", dtTime, "25:00 is not a valid time. Enter it as 5:30 PM.", ""},
        {"soon", dtDateTime, "soon is not a valid datetime. Enter it as 12/31/2024 5:30 PM.", ""},
        {"O'Brien; --", dtString, "", "O'Brien; --"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(searchValueProblem(row.text, row.type, settings, 2024), row.problem) << row.text;
        // The stored form is checked only for rows that pass, where problem is the empty C string.
        if (!*row.problem) {
            EXPECT_EQ(storedSearchValue(row.text, row.type, settings), row.stored) << row.text;
        }
    }
    // What the dialog passes, the application can read.
    EXPECT_EQ(searchValue("2024-03-15", dtDate, "", settings, 2024).toDateTime().date(), QDate(2024, 3, 15));
}

TEST_F(AutoSearchTest, CriteriaDescribeThemselvesInWords) {
    TppAutoSearchField* country = criterion(dtString, soEqual, "US");
    // Passing true opens the text with "Show all data where". A criterion set to show all values
    // says "has any value." instead of its operator and expression.
    EXPECT_EQ(describeSearchCriterion(*country, true), "Show all data where the Country is equal to US");
    country->SetShowAllValues(true);
    EXPECT_EQ(describeSearchCriterion(*country, true), "Show all data where the Country has any value.");
    country->SetShowAllValues(false);
    criterion(dtDate, soLessThan, "", "Shipped");
    criterion(dtInteger, soBetween, "1,10", "Amount");
    // The whole description joins every criterion with " and the ", including one without a value.
    // That leaves "is before" followed by two spaces.
    EXPECT_EQ(report->AutoSearchDescription(),
              "Show all data where the Country is equal to US and the Shipped "
              "is before  and the Amount is between 1,10");
    // The list starts with a stale entry to show that GetAutoSearchDescriptionLines replaces the
    // contents instead of appending.
    QStringList lines{"left over"};
    report->GetAutoSearchDescriptionLines(lines);
    EXPECT_EQ(lines, QStringList({"Show all data where the Country is equal to US",
                                  "and the Amount is between 1,10"}))
        << "a criterion without a value has no line";
    country->SetSearchExpression("");
    report->GetAutoSearchDescriptionLines(lines);
    // Once Country has no value, Amount becomes the first line and takes the "Show all data where"
    // opening instead of "and the".
    EXPECT_EQ(lines, QStringList({"Show all data where the Amount is between 1,10"}))
        << "the first line added opens the description";
}

TEST_F(AutoSearchTest, TheReportListsItsCriteriaAndFindsThemByName) {
    QList<int> kinds;
    TppCommunicator listener;
    // The listener counts the create events. Each event carries exactly one parameter.
    listener.OnEventNotify = [&](TppCommunicator*, int kind, TppEventParams* params) {
        kinds << kind;
        EXPECT_EQ(params ? params->size() : 0, 1) << "the new criterion";
    };
    // Only events of the added kind reach the listener once it subscribes to the report.
    listener.AddEventKind(ciReportAutoSearchFieldCreate);
    report->SubscribeEvents(&listener);
    TppAutoSearchField* first = report->CreateAutoSearchCriteria("Customers", "Country", soEqual, "US", true);
    TppAutoSearchField* second =
        report->CreateAutoSearchCriteria("Orders", "Amount", soGreaterThan, "5", false);
    EXPECT_EQ(kinds, QList<int>({ciReportAutoSearchFieldCreate, ciReportAutoSearchFieldCreate}));
    // Names are numbered in order of creation within the report.
    EXPECT_EQ(first->Name(), "ppAutoSearchField1");
    EXPECT_EQ(second->Name(), "ppAutoSearchField2");
    EXPECT_TRUE(first->Mandatory());
    EXPECT_EQ(report->AutoSearchFields(), QList<TppAutoSearchField*>({first, second}));
    // Lookup needs both the data name and the field name to match, ignoring case: the pair
    // Customers and Amount finds nothing.
    EXPECT_EQ(report->AutoSearchCriteriaByName("orders", "AMOUNT"), second);
    EXPECT_EQ(report->AutoSearchCriteriaByName("Customers", "Amount"), nullptr);
    // Deleting a criterion takes it out of the report's list.
    delete first;
    EXPECT_EQ(report->AutoSearchFields(), QList<TppAutoSearchField*>({second}));
}

// A data object as query tools give criteria: a description and a tab order.
class DataView : public TppCommunicator {
public:
    // A minimal data object that carries the two values the grouping test reads and writes.
    PW_CLASS_INFO
    using TppCommunicator::TppCommunicator;
    QString Description;
    int AutoSearchTabOrder = 0;
};

// The static local is built once, on the first call. It registers Description and
// AutoSearchTabOrder with getters and setters under those names.
const ClassInfo& DataView::staticClassInfo() {
    static const ClassInfo info =
        describeClass<DataView>("DataView", &TppCommunicator::staticClassInfo(), [](auto& c) {
            c.property(
                "Description", [](const DataView& v) { return v.Description; },
                [](DataView& v, const QString& text) { v.Description = text; });
            c.property(
                "AutoSearchTabOrder", [](const DataView& v) { return v.AutoSearchTabOrder; },
                [](DataView& v, int order) { v.AutoSearchTabOrder = order; });
        });
    return info;
}

// Groups take their description from the data object and are numbered in the order their first
// criterion appears. Customers is group 0 and holds criteria 0 and 2. Orders is group 1, and Note,
// which has no data object, is group 2.
TEST_F(AutoSearchTest, CriteriaGroupByTheirDataObjectsDescription) {
    auto* customers = new DataView(&form);
    customers->Description = "Customers";
    customers->AutoSearchTabOrder = 2;
    auto* orders = new DataView(&form);
    orders->Description = "Orders";
    orders->AutoSearchTabOrder = 1;
    const QList<TppAutoSearchField*> fields{
        criterion(dtString, soEqual, "US"), criterion(dtInteger, soEqual, "5", "Amount"),
        criterion(dtString, soEqual, "NY", "State"), criterion(dtString, soEqual, "", "Note")};
    fields[0]->SetDataObject(customers);
    fields[1]->SetDataObject(orders);
    fields[2]->SetDataObject(customers);
    {
        TppAutoSearchGroups groups(report->AutoSearchFields());
        ASSERT_EQ(groups.Count(), 3);
        EXPECT_EQ(groups.Group(0).Fields, QList<TppAutoSearchField*>({fields[0], fields[2]}));
        EXPECT_EQ(groups.Group(2).Description, "") << "criteria without a data object";
        // ByTabOrder sorts ascending. The group without a data object has order 0, so it comes
        // before Orders (1) and Customers (2).
        const std::vector<TppAutoSearchGroup*> tabs = groups.ByTabOrder();
        EXPECT_EQ(tabs[0]->Description, "") << "tab order 0";
        EXPECT_EQ(tabs[1]->Description, "Orders");
        EXPECT_EQ(tabs[2]->Description, "Customers");
        groups.Group(0).TabOrder = 7;
        groups.Group(1).TabOrder = 8;
        // The criterion drops its pointer to the deleted data object while the groups are still
        // alive.
        delete orders; // the data object goes while the dialog runs
        EXPECT_EQ(fields[1]->DataObject(), nullptr);
    }
    EXPECT_EQ(customers->AutoSearchTabOrder, 7) << "written back when the group goes";

    OwnedComponent other;
    TppReport plain(&other);
    plain.CreateAutoSearchCriteria("A", "X", soEqual, "", false);
    plain.CreateAutoSearchCriteria("B", "Y", soEqual, "", false);
    // Criteria on different data names share one group when none has a data object.
    EXPECT_EQ(TppAutoSearchGroups(plain.AutoSearchFields()).Count(), 1) << "without data objects, one area";
}

// The search dialog as a script: what OK stores, or Cancel.
class ScriptedSearchDialog : public TppCustomAutoSearchDialog {
public:
    // Stands in for the real search dialog. It writes to the test's journal and accepts or cancels
    // as told.
    ScriptedSearchDialog(QStringList& journal, bool accept) : journal_(journal), accept_(accept) {}
    void Init() override { journal_ << QStringLiteral("init %1 groups").arg(Groups->Count()); }
    void Show() override {}
    // On accept it changes the first criterion's expression to UK before closing, so the values
    // read after the dialog show UK and not the stored US.
    bool ShowModal() override {
        journal_ << "dialog";
        if (accept_)
            Groups->Group(0).Fields.first()->SetSearchExpression("UK");
        // The expected journals place OnAutoSearchDialogClose right after "dialog" in both
        // outcomes.
        if (OnClose)
            OnClose();
        return accept_;
    }
    void Close() override {}

private:
    QStringList& journal_;
    bool accept_;
};

class AutoSearchPrintTest : public AutoSearchTest {
protected:
    // A previewer that only writes "preview" lets Print run to its end without a window.
    AutoSearchPrintTest() {
        scope.registerForm<TppCustomPreviewer>([this] { return new Previewer(journal); });
        const std::pair<TppNotifyEvent*, const char*> events[] = {
            {&report->BeforeAutoSearchDialogCreate, "BeforeAutoSearchDialogCreate"},
            {&report->AfterAutoSearchDialogCreate, "AfterAutoSearchDialogCreate"},
            {&report->OnAutoSearchDialogClose, "OnAutoSearchDialogClose"},
            {&report->OnGetAutoSearchValues, "OnGetAutoSearchValues"}};
        // Each of the four report events writes its name to the journal. OnGetAutoSearchValues
        // also writes the first criterion's current expression, which shows whether the dialog's
        // change was taken.
        for (const auto& [event, name] : events)
            event->handler = [this, name = QString::fromLatin1(name)](TppCommunicator*) {
                journal << name;
                if (name == u"OnGetAutoSearchValues" && !report->AutoSearchFields().isEmpty())
                    journal << "value " + report->AutoSearchFields().first()->SearchExpression();
            };
    }

    // Registers a dialog factory for the given outcome. Each print case calls this again with its
    // own outcome.
    void registerDialog(bool accept) {
        scope.registerForm<TppCustomAutoSearchDialog>(
            [this, accept] { return new ScriptedSearchDialog(journal, accept); });
    }

    struct Previewer : TppCustomPreviewer {
        explicit Previewer(QStringList& journal) : journal(journal) {}
        void Show() override {}
        bool ShowModal() override {
            journal << "preview";
            return true;
        }
        void Close() override {}
        QStringList& journal;
    };

    RegistryScope scope;
    QStringList journal;
};

TEST_F(AutoSearchPrintTest, PrintAsksForTheValuesFirst) {
    const struct {
        const char* name;
        bool show;
        bool criteria;
        // -1 unregisters the dialog form, so Print finds none to create.
        int dialog; // -1 none registered, 0 cancelled, 1 accepted
        QStringList journal;
    } cases[] = {
        {"accepted",
         true,
         true,
         1,
         {"BeforeAutoSearchDialogCreate", "AfterAutoSearchDialogCreate", "init 1 groups", "dialog",
          "OnAutoSearchDialogClose", "OnGetAutoSearchValues", "value UK", "preview"}},
        {"cancelled: nothing prints",
         true,
         true,
         0,
         {"BeforeAutoSearchDialogCreate", "AfterAutoSearchDialogCreate", "init 1 groups", "dialog",
          "OnAutoSearchDialogClose"}},
        {"no criteria: no dialog and no values",
         true,
         false,
         1,
         {"BeforeAutoSearchDialogCreate", "AfterAutoSearchDialogCreate", "preview"}},
        {"no dialog registered: the stored values print",
         true,
         true,
         -1,
         {"BeforeAutoSearchDialogCreate", "OnGetAutoSearchValues", "value US", "preview"}},
        {"not asked for: the stored values print",
         false,
         true,
         1,
         {"BeforeAutoSearchDialogCreate", "OnGetAutoSearchValues", "value US", "preview"}},
    };
    for (const auto& row : cases) {
        journal.clear();
        // Deleting the last criterion shortens the list, so this loop ends. Each case then starts
        // with at most the one criterion it creates.
        while (!report->AutoSearchFields().isEmpty())
            delete report->AutoSearchFields().last();
        if (row.criteria)
            criterion(dtString, soEqual, "US");
        report->SetShowAutoSearchDialog(row.show);
        if (row.dialog < 0)
            scope.unregisterForm(TppCustomAutoSearchDialog::abstractName());
        else
            registerDialog(row.dialog == 1);
        report->Print();
        EXPECT_EQ(journal, row.journal) << row.name;
        // Whatever path Print took, it leaves no dialog behind.
        EXPECT_EQ(report->AutoSearchDialog(), nullptr) << row.name << ": freed once Print is past it";
    }
}

// RunAutoSearch returns the dialog's answer and reads the values only on accept. Neither outcome
// prints, so "preview" never appears.
TEST_F(AutoSearchPrintTest, TheSearchButtonAsksAndGetsTheValuesItself) {
    criterion(dtString, soEqual, "US");
    report->SetShowAutoSearchDialog(true);
    for (const bool accept : {true, false}) {
        journal.clear();
        registerDialog(accept);
        EXPECT_EQ(report->RunAutoSearch(), accept);
        const QStringList asked{"BeforeAutoSearchDialogCreate", "AfterAutoSearchDialogCreate",
                                "init 1 groups", "dialog", "OnAutoSearchDialogClose"};
        const QStringList answered = asked + QStringList({"OnGetAutoSearchValues", "value UK"});
        EXPECT_EQ(journal, accept ? answered : asked);
        EXPECT_EQ(report->AutoSearchDialog(), nullptr);
    }
}

} // namespace
