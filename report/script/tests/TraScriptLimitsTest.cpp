#include "ClassRegistry.h"
#include "ScriptedReport.h"
#include "TraDescribe.h"

#include <gtest/gtest.h>
#include <new>

namespace {

// An object scripts may create, whose end the test sees, and whose one
// method fails as an allocation does when memory runs out.
class Witness final : public Persistent {
public:
    PW_CLASS_INFO
    ~Witness() override { ++destroyed; }
    static inline int destroyed = 0;
};

const ClassInfo& Witness::staticClassInfo() {
    static const ClassInfo info(QStringLiteral("TWitness"), &Persistent::staticClassInfo(),
                                [](OwnedComponent*) { return new Witness; });
    return info;
}

class TraScriptLimitsTest : public testing::Test {
protected:
    TraScriptLimitsTest() {
        static const bool registered = [] {
            ClassRegistry::instance().registerClass(Witness::staticClassInfo());
            using namespace TraDescribe;
            describe("TWitness", &Witness::staticClassInfo(), described("TObject"),
                     {method<Witness>("Exhaust", {}, daUnknown,
                                      [](Witness&, TraCallFrame&) { throw std::bad_alloc(); })});
            return true;
        }();
        (void)registered;
    }
    TraCodeModule& module() { return *fixture.module; }
    // Runs Main with `declarations` and `body`: its error, or empty.
    std::string run(const std::string& declarations, const std::string& body) {
        return fixture.run("procedure Main;\nvar\n" + declarations + "\nbegin\n" + body + "\nend;");
    }
    ScriptedReport fixture;
};

TEST_F(TraScriptLimitsTest, FreeGivesAnObjectUpAtOnceAndAStaleVariableStillFails) {
    Witness::destroyed = 0;
    EXPECT_EQ(run("  W: TObject;", "  W := TWitness.Create;\n  W.Free;"), "");
    EXPECT_EQ(Witness::destroyed, 1) << "freed when the script frees it, not when the module goes";

    // The next list is likely to take the freed one's place; the old variable still may not reach it.
    const std::string error = run("  L, M: TStringList;", "  L := TStringList.Create;\n  L.Free;\n"
                                                          "  M := TStringList.Create;\n  M.Add('m');\n"
                                                          "  Label1.Caption := M.Text;\n  L.Add('x');");
    EXPECT_NE(error.find("Cannot use Add: the object was freed"), std::string::npos) << error;
    EXPECT_EQ(fixture.label->Caption(), "m\r\n");

    // A list made and freed per record keeps nothing back.
    const std::string loop =
        "  for R := 1 to 300 do\n  begin\n    L := TStringList.Create;\n"
        "    for I := 1 to 1000 do\n      L.Add('line of a record');\n    L.Free;\n  end;";
    EXPECT_EQ(run("  L: TStringList;\n  R, I: Integer;", loop), "");
    const TraScriptObjects& objects = module().objects();
    EXPECT_EQ(objects.budget().objectCount(), 1) << "only M of the run before";
    EXPECT_LT(objects.budget().heldBytes(), 100000) << "no lines of the freed lists";
}

// What a script holds is bounded: going past it is a script error that
// names the program, never the process running out of memory.
TEST_F(TraScriptLimitsTest, WhatScriptsHoldIsBounded) {
    TraScriptLimits limits = TraScriptLimits::none();
    limits.maxBytes = qint64(1) << 20;
    limits.maxObjects = 100;
    const struct {
        const char* name;
        const char* body;
        const char* message;
    } cases[] = {
        {"a list that grows without end",
         "  L := TStringList.Create;\n  while True do\n    L.Add('0123456789');", "more than 1 MB"},
        {"a list of objects that grows", "  T := TList.Create;\n  while True do\n    T.Add(nil);",
         "more than 1 MB"},
        {"a string that doubles", "  S := 'x';\n  while True do\n    S := S + S;", "more than 1 MB"},
        {"a string appended to", "  while True do\n    S := S + '0123456789';", "more than 1 MB"},
        {"a string inserted into itself", "  S := 'x';\n  while True do\n    Insert(S, S, 1);",
         "more than 1 MB"},
        {"a stream made large", "  M := TMemoryStream.Create;\n  M.Size := 2000000000;", "more than 1 MB"},
        {"objects never freed", "  while True do\n    L := TStringList.Create;", "more than 100 objects"},
    };
    for (const auto& c : cases) {
        ScriptedReport scripted; // what one case holds does not count in the next
        scripted.module->environment().limits = limits;
        const std::string error = scripted.run(
            std::string(
                "procedure Main;\nvar\n  L: TStringList; T: TList; M: TMemoryStream; S: String;\nbegin\n") +
            c.body + "\nend;");
        EXPECT_EQ(error.rfind("Could not run program: Main\n", 0), 0u) << c.name << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

// Every run of the report's scripts counts towards one limit, however short each run is.
TEST_F(TraScriptLimitsTest, AllRunsTogetherAreBoundedToo) {
    TraScriptLimits limits = TraScriptLimits::none();
    limits.totalSeconds = 0.2;
    module().environment().limits = limits;
    TraProgram& work = module().addRoutine("procedure Work;\r\nvar\r\n  I, N: Integer;\r\nbegin\r\n  for I "
                                           ":= 1 to 20000 do\r\n    N := N + I;\r\nend;");
    ASSERT_TRUE(module().compileAll());
    std::string error;
    for (int run = 0; run < 100000 && error.empty(); ++run) {
        try {
            module().runProgram(work);
        } catch (const ECodeError& failure) {
            error = failure.message().toStdString();
        }
    }
    EXPECT_NE(error.find("The report's scripts ran longer than 0.2 seconds in all"), std::string::npos)
        << error;
}

TEST_F(TraScriptLimitsTest, RunningOutOfMemoryIsAScriptError) {
    const std::string error = run("  W: TWitness;", "  W := TWitness.Create;\n  W.Exhaust;");
    EXPECT_EQ(error, "Could not run program: Main\nThere is not enough memory to go on");
    EXPECT_EQ(run("  W: TWitness;", "  W := TWitness.Create;\n  W.Free;"), "") << "the module goes on";
}

} // namespace
