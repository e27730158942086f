/*
 * Runs Pascal scripts against a small report held by ScriptedReport and checks what the script
 * bridge lets them do with report objects, lists and files. Each test hands a whole script to
 * fixture.run, which returns an empty string when the script ran and an error text when it did
 * not. The test then inspects the report's objects from C++. The environment's allowFileAccess
 * flag decides whether file members may run. The last test asks the class manager directly which
 * property descriptions it holds.
 */
#include "IconFile.h"
#include "ScriptedReport.h"
#include "TemplateClasses.h"
#include "TppAutoSearchField.h"
#include "TraRTTI.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// gtest builds a new fixture for each test, so captions, visibility and flags changed by one test
// never reach the next.
class TraBridgeTest : public testing::Test {
protected:
    // Holds the report used by every test: Label1 sits on the header band with caption "Hello",
    // Bands[0] is that header and Bands[1] is the detail band.
    ScriptedReport fixture;
};

// The first script prepends 'x' to "Hello" and sets Detail.Visible from a comparison that comes
// out false once mmLeft is 2540. The second script reaches the same objects by index instead of by
// name.
TEST_F(TraBridgeTest, ScriptsReadAndWriteReportObjectsByUserName) {
    // Caption is published; spLeft is described by hand; the band chains on.
    EXPECT_EQ(fixture.run("procedure Main;\nbegin\n  Label1.Caption := 'x' + Label1.Caption;\n"
                          "  Label1.mmLeft := 2540;\n  Detail.Visible := Label1.spLeft < 0;\nend;"),
              "");
    EXPECT_EQ(fixture.label->Caption(), "xHello");
    EXPECT_FALSE(fixture.detail->Visible());
    // The cast to TppLabel lets Caption be read from a list entry. The expected "xHello!" shows
    // that the first run's write was kept.
    EXPECT_EQ(fixture.run("procedure Main;\nbegin\n  Report.Bands[1].Visible := True;\n"
                          "  Label1.Caption := TppLabel(Report.Bands[0].Objects[0]).Caption + '!';\nend;"),
              "");
    EXPECT_TRUE(fixture.detail->Visible());
    EXPECT_EQ(fixture.label->Caption(), "xHello!");
}

TEST_F(TraBridgeTest, WritesConvertOrLeaveThePropertyAlone) {
    // mmLeft is reset to 100 before each case, so a write that left the property alone would show
    // up as 100 and not as the expected value.
    const struct {
        const char* name;
        const char* statement;
        int mmLeft;
    } cases[] = {
        {"an Integer into an Integer", "Label1.mmLeft := 500", 500},
        {"an Extended is truncated into an Integer", "Label1.mmLeft := 700.9", 700},
        {"a Variant converts", "Label1.mmLeft := V", 42},
        {"a Date is a number of days", "Label1.mmLeft := EncodeDate(1900, 1, 1)", 2},
    };
    for (const auto& c : cases) {
        fixture.label->SetmmLeft(100);
        // V is set to 42 in every script, but only the Variant case reads it. The Extended case
        // expects 700.9 to be cut to 700, not rounded to 701.
        EXPECT_EQ(fixture.run(std::string("procedure Main;\nvar V: Variant;\nbegin\n  V := 42;\n  ") +
                              c.statement + ";\nend;"),
                  "")
            << c.name;
        EXPECT_EQ(fixture.label->mmLeft(), c.mmLeft) << c.name;
    }
}

// Bands[5] on a list of two bands ends the run with an error naming both the index and the count.
// The assignment never happens, so Label1 keeps "Hello".
TEST_F(TraBridgeTest, IndexOutsideTheListStopsTheScript) {
    const std::string error =
        fixture.run("procedure Main;\nbegin\n  Label1.Caption := Report.Bands[5].UserName;\nend;");
    EXPECT_NE(error.find("Bands[5] is out of bounds: the list holds 2 items"), std::string::npos) << error;
    EXPECT_EQ(fixture.label->Caption(), "Hello");
}

// What an OnGetAutoSearchValues handler does: read the criteria, their values and their words.
TEST_F(TraBridgeTest, ScriptsCreateAndReadSearchCriteria) {
    // soBetween with '1,10' makes one criterion holding two values, so the caption reads: field
    // count 1, value count 2, Values[1] = 10, then the first description line. The lookup by
    // 'orders' and 'amount' finds the criterion created as 'Orders' and 'Amount', so names match
    // regardless of case.
    EXPECT_EQ(fixture.run("procedure Main;\nvar Lines: TStringList;\nbegin\n"
                          "  Report.CreateAutoSearchCriteria('Orders', 'Amount', soBetween, '1,10', False);\n"
                          "  Lines := TStringList.Create;\n"
                          "  Report.GetAutoSearchDescriptionLines(Lines);\n"
                          "  Label1.Caption := IntToStr(Report.AutoSearchFieldCount) + ' ' +\n"
                          "    IntToStr(Report.AutoSearchFields[0].ValueCount) + ' ' +\n"
                          "    IntToStr(Report.AutoSearchCriteriaByName('orders', 'amount').Values[1]) + ' ' "
                          "+ Lines.Strings[0];\n"
                          "  Lines.Free;\nend;"),
              "");
    EXPECT_EQ(fixture.label->Caption(), "1 2 10 Show all data where the Amount is between 1,10");
    const std::string error = fixture.run(
        "procedure Main;\nbegin\n  Label1.Caption := Report.AutoSearchFields[0].Values[2];\nend;");
    // Values[2] is one past the two values and is reported like any other list index.
    EXPECT_NE(error.find("Values[2] is out of bounds: the list holds 2 items"), std::string::npos) << error;
    // The same lines as one text, a line break between each two.
    fixture.report->CreateAutoSearchCriteria(QStringLiteral("Orders"), QStringLiteral("Name"), soEqual,
                                             QStringLiteral("Smith"), false);
    // A second criterion is added from C++ so there are at least two lines to join. The string the
    // script gets must equal those lines joined with CR LF.
    EXPECT_EQ(
        fixture.run(
            "procedure Main;\nbegin\n  Label1.Caption := Report.GetAutoSearchDescriptionAsString;\nend;"),
        "");
    QStringList lines;
    fixture.report->GetAutoSearchDescriptionLines(lines);
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(fixture.label->Caption(), lines.join(QStringLiteral("\r\n")));
}

// C holds Label1, the header's first object. It passes the TppCustomText check and gets 'text',
// and it fails the TppBand check. Detail as TppLabel gives nil instead of raising, which appends '
// nil'. The last cast adds '!', so the result is "text nil!".
TEST_F(TraBridgeTest, IsAndAsFollowTheClassTree) {
    EXPECT_EQ(
        fixture.run("procedure Main;\nvar C: TppComponent;\nbegin\n  C := Report.Bands[0].Objects[0];\n"
                    "  if C is TppCustomText then begin TppLabel(C as TppLabel).Caption := 'text'; end;\n"
                    "  if C is TppBand then Label1.Caption := 'band';\n"
                    "  if (Detail as TppLabel) = nil then Label1.Caption := Label1.Caption + ' nil';\n"
                    "  TppLabel(C).Caption := TppLabel(C).Caption + '!';\nend;"),
        "");
    EXPECT_EQ(fixture.label->Caption(), "text nil!");
}

// Members are looked up at compile time on the variable's class, so an unknown member fails the
// script with a compile error instead of a run error.
TEST_F(TraBridgeTest, MembersAreCheckedOnTheDeclaredClass) {
    // A band has no Font; the label's class is known from its object.
    EXPECT_EQ(fixture.run("procedure Main;\nbegin\n  Detail.Font.Bold := True;\nend;"),
              "compile: Undeclared identifier: 'Font'.");
    EXPECT_EQ(fixture.run("procedure Main;\nbegin\n  Label1.Nothing := 1;\nend;"),
              "compile: Undeclared identifier: 'Nothing'.");
}

// Through no object a member is read, written and called as nothing, so a
// script that reaches for a window a headless run does not have goes on.
TEST_F(TraBridgeTest, MembersOfNoObjectDoNothingAndYieldNothing) {
    // L and S are nil in every script. Each case reaches members through nil, through a window a
    // headless run lacks, or through a cast that does not fit.
    const struct {
        const char* name;
        const char* body;
    } cases[] = {
        {"a property written", "  L.Caption := 'x';"},
        {"a property read", "  Label1.Caption := L.Caption;"},
        {"a property read into a number", "  N := 7;\n  N := L.Tag + 1;\n  if N = 7 then Label1.Tag := 0;"},
        {"a method called", "  L.Free;\n  S.Add('x');"},
        {"a function called", "  Label1.Caption := S.Text + L.ClassName;"},
        {"an indexed property", "  S.Strings[0] := 'x';\n  Label1.Caption := S[0];"},
        {"a chain through a window that is not open", "  Label1.Caption := Report.PreviewForm.Caption;"},
        {"a cast of nothing", "  TppLabel(Detail).Caption := 'x';"},
    };
    // Caption and Tag are reset before each case, so a stray write in one case cannot pass or fail
    // the next.
    for (const auto& c : cases) {
        fixture.label->SetCaption(QStringLiteral("Hello"));
        fixture.label->SetTag(5);
        EXPECT_EQ(
            fixture.run(std::string("procedure Main;\nvar L: TppLabel; S: TStringList; N: Integer;\nbegin\n"
                                    "  L := nil;\n  S := nil;\n") +
                        c.body + "\nend;"),
            "")
            << c.name;
        EXPECT_EQ(fixture.label->Caption(), "Hello") << c.name;
        // Only the number case changes Tag, and only if N keeps 7. The assignment from L.Tag + 1
        // is dropped instead of giving 1, so the if sets Tag to 0.
        EXPECT_EQ(fixture.label->Tag(), c.name == std::string("a property read into a number") ? 0 : 5)
            << c.name;
    }
}

// Label2 is placed on the header next to Label1 so the script can reach it by name.
TEST_F(TraBridgeTest, AssignCopiesWhatBothClassesPublish) {
    auto* other = new TppLabel(&fixture.form);
    other->SetBand(fixture.header);
    other->SetUserName(QStringLiteral("Label2"));
    // Setting Bold before Assign checks that the Font object inside the label is copied, not only
    // Caption. The list half shows the same Assign works between two TStringLists the script
    // created, giving "a\r\n".
    EXPECT_EQ(fixture.run("procedure Main;\nvar L, M: TStringList;\nbegin\n  Label1.Font.Bold := True;\n"
                          "  Label2.Assign(Label1);\n  L := TStringList.Create;\n  L.Add('a');\n"
                          "  M := TStringList.Create;\n  M.Assign(L);\n  Label1.Caption := M.Text;\nend;"),
              "");
    EXPECT_EQ(other->Caption(), "Hello");
    EXPECT_TRUE(other->Font().style & TppFont::fsBold) << "nested objects are copied too";
    EXPECT_EQ(other->UserName(), "Label2") << "names stay";
    EXPECT_EQ(fixture.label->Caption(), "a\r\n");
}

TEST_F(TraBridgeTest, ScriptsFreeOnlyTheObjectsTheyCreated) {
    // A list of the script's own: sorted on the way in, then freed.
    EXPECT_EQ(fixture.run("procedure Main;\nvar L: TStringList; I: Integer;\nbegin\n"
                          "  L := TStringList.Create;\n  L.Add('b');\n  L.Add('c');\n  L.Sorted := True;\n"
                          "  L.Add('a');\n  if L.Find('c', I) then\n"
                          "    Label1.Caption := L.Text + IntToStr(I) + L.Strings[0];\n  L.Free;\nend;"),
              "");
    EXPECT_EQ(fixture.label->Caption(), "a\r\nb\r\nc\r\n2a");
    // Each refused Free or use is expected to end the run with an error that contains the given
    // text.
    const struct {
        const char* name;
        const char* body;
        const char* error;
    } refused[] = {
        {"a report object", "  Label1.Free;", "Free is allowed only on objects the script created"},
        {"a band reached through the report", "  Report.Bands[0].Free;",
         "Free is allowed only on objects the script created"},
        {"a list used after it was freed", "  L := TStringList.Create;\n  L.Free;\n  L.Add('x');",
         "Cannot use Add: the object was freed"},
        {"a list freed twice", "  L := TStringList.Create;\n  L.Free;\n  L.Free;",
         "Cannot use Free: the object was freed"},
    };
    // Each case is a separate run with L declared, so one refusal cannot affect the next case.
    for (const auto& c : refused) {
        const std::string error =
            fixture.run(std::string("procedure Main;\nvar L: TStringList;\nbegin\n") + c.body + "\nend;");
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
    // The label and the band are still there.
    EXPECT_EQ(fixture.label->Band(), fixture.header);
    // After the refused Free calls, the header still answers to Bands[0] with the name "Header".
    EXPECT_EQ(fixture.run("procedure Main;\nbegin\n  Label1.Caption := Report.Bands[0].UserName;\nend;"), "");
    EXPECT_EQ(fixture.label->Caption(), "Header");
}

// The same save script runs twice. With allowFileAccess off it fails and no file appears. With it
// on, it writes two lines, which a second script reads back through Strings[1].
TEST_F(TraBridgeTest, FileMembersRunOnlyWhenTheRunAllowsThem) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("lines.txt"));
    const std::string save = "procedure Main;\nvar L: TStringList;\nbegin\n  L := TStringList.Create;\n"
                             "  L.Add('first');\n  L.Add('second');\n  L.SaveToFile('" +
                             path.toStdString() + "');\nend;";
    fixture.module->environment().allowFileAccess = false;
    EXPECT_NE(fixture.run(save).find("SaveToFile reads or writes files"), std::string::npos);
    EXPECT_FALSE(QFile::exists(path));
    fixture.module->environment().allowFileAccess = true;
    EXPECT_EQ(fixture.run(save), "");
    EXPECT_EQ(fixture.run("procedure Main;\nvar L: TStringList;\nbegin\n  L := TStringList.Create;\n"
                          "  L.LoadFromFile('" +
                          path.toStdString() + "');\n  Label1.Caption := L.Strings[1];\nend;"),
              "");
    EXPECT_EQ(fixture.label->Caption(), "second");
    // With access on, a missing file ends the run with "Cannot open file" instead of giving an
    // empty list.
    EXPECT_NE(fixture
                  .run("procedure Main;\nvar L: TStringList;\nbegin\n  L := TStringList.Create;\n"
                       "  L.LoadFromFile('" +
                       folder.filePath(QStringLiteral("none.txt")).toStdString() + "');\nend;")
                  .find("Cannot open file"),
              std::string::npos);
}

// An icon keeps the file's own bytes; a file that holds no picture is refused.
TEST_F(TraBridgeTest, ScriptsLoadAndSaveTheReportsIcon) {
    // Writes a real icon from iconFileBytes and a text file holding no picture. File access is
    // switched on because both Icon members read or write files.
    const QTemporaryDir folder;
    const QString icon = folder.filePath(QStringLiteral("report.ico"));
    const QString copy = folder.filePath(QStringLiteral("copy.ico"));
    const QString text = folder.filePath(QStringLiteral("notes.txt"));
    const QByteArray bytes = iconFileBytes();
    QFile file(icon);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("no picture");
    notes.close();
    fixture.module->environment().allowFileAccess = true;
    EXPECT_EQ(fixture.run("procedure Main;\nbegin\n  Report.Icon.LoadFromFile('" + icon.toStdString() +
                          "');\n  Report.Icon.SaveToFile('" + copy.toStdString() + "');\nend;"),
              "");
    // Loading and then saving keeps the bytes exactly, both in the report's icon data and in the
    // copied file.
    EXPECT_EQ(fixture.report->Icon().Data(), bytes);
    QFile saved(copy);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), bytes);
    // The text file is refused with a picture error.
    EXPECT_NE(
        fixture.run("procedure Main;\nbegin\n  Report.Icon.LoadFromFile('" + text.toStdString() + "');\nend;")
            .find("Cannot read the picture file"),
        std::string::npos);
    // The icon loaded before the refused file stays unchanged.
    EXPECT_EQ(fixture.report->Icon().Data(), bytes) << "a refused file changes nothing";
}

// Loading would free the report's objects, the module running the script among them.
TEST(TraReportTemplateTest, ScriptsCannotLoadTheTemplateOfTheirOwnReport) {
    // registerTemplateClasses must run before the ScriptedReport is constructed, which a TEST_F
    // fixture member would not allow.
    registerTemplateClasses();
    ScriptedReport fixture;
    const std::string error =
        fixture.run("procedure Main;\nbegin\n  Report.Template.LoadFromFile('other.rtm');\nend;");
    EXPECT_NE(error.find("cannot be loaded while the report prints or by its scripts"), std::string::npos)
        << error;
    // The caption is unchanged, so the refused load left Label1 in place.
    EXPECT_EQ(fixture.label->Caption(), "Hello");
}

TEST_F(TraBridgeTest, PublishedDescriptionsWinAndAncestorsDescribeTheRest) {
    // registerScriptBridge fills the class manager before the lookups. The lookup of "visible" in
    // lower case still finds Visible.
    registerScriptBridge();
    TraPropRec rec;
    // "Visible" is both published and described by hand on a label: the published one is used.
    ASSERT_TRUE(TraClassManager::getPropRec(TppLabel::staticClassInfo(), "visible", rec));
    EXPECT_TRUE(rec.isPublished);
    // spLeft is only described by hand, so it is not published and is read-only. The first test
    // only ever reads it.
    ASSERT_TRUE(TraClassManager::getPropRec(TppLabel::staticClassInfo(), "spLeft", rec));
    EXPECT_FALSE(rec.isPublished);
    EXPECT_TRUE(rec.isReadOnly);
    // Events come from the descriptions with their kinds and parameters.
    ASSERT_TRUE(TraClassManager::getPropRec(TppDetailBand::staticClassInfo(), "BeforePrint", rec));
    EXPECT_EQ(rec.eventID, 24);
    ASSERT_TRUE(TraClassManager::getPropRec(TppLabel::staticClassInfo(), "OnGetText", rec));
    EXPECT_EQ(rec.eventID, 53);
    ASSERT_EQ(rec.params.size(), 1u);
    EXPECT_TRUE(rec.params[0].isVar);
    // A described class reports its own name.
    const TraRTTIClassRegistry& registry = TraRTTIClassRegistry::instance();
    EXPECT_EQ(registry.findRTTIClass(TppLabel::staticClassInfo())->describedName(), "TppLabel");
    // A class without a description of its own takes its nearest described ancestor's.
    EXPECT_EQ(registry.findRTTIClass(OwnedComponent::staticClassInfo())->describedName(), "TComponent");
    EXPECT_EQ(registry.findRTTIClass(TppHeaderBand::staticClassInfo())->describedName(), "TppPageBand");
}

} // namespace
