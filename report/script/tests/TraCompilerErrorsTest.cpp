/*
 * Tests how the script compiler reports failures and which forms it accepts. A parameterised suite
 * compiles each kErrors source in a fresh TraProgram, expects compile() to fail, and checks each
 * TraSyntaxError's code, message, line and column; the expected column is found by searching the
 * source for a marker text. Further tests cover line and column counting across mixed line breaks,
 * the nesting limit that turns over-deep source into a parser error, name clashes between a
 * TraCodeModule's global variable and constant programs, the exception compileAll(true) raises,
 * and the default-source and body-replacement helpers. Each case builds its own program or module,
 * so nothing carries between them.
 */
#include "PagewrightErrors.h"
#include "TraCodeModule.h"
#include "TraProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ExpectedError {
    int code;
    const char* msg;
    const char* at; // the error sits at the last occurrence of this text on line 1; none: line 0, column 0
};

// One parameter of the suite: name labels each failure, source is compiled as given, and errors
// must match the reported list in count and order.
struct ErrorCase {
    const char* name;
    const char* source;
    std::vector<ExpectedError> errors;
};

// Every compiler message, each at the token it names.
const ErrorCase kErrors[] = {
    {"empty source", "", {{12, "Unexpected end of source.", nullptr}}},
    {"only a comment", "{ nothing here }", {{12, "Unexpected end of source.", nullptr}}},
    {"header alone has no previous token", "procedure", {{12, "Unexpected end of source.", nullptr}}},
    {"identifier redeclared",
     "procedure P; var a: Integer; a: Integer; begin end;",
     {{0, "Identifier redeclared: 'a'.", "a: Integer; begin"}}},
    {"incompatible types",
     "procedure P; var s: String; begin s := 'n' + 5; end;",
     {{1, "Incompatible types.", "5"}}},
    {"comparison binds like addition",
     "procedure P; var a, b: Integer; begin if a = b + 1 then a := 1; end;",
     {{1, "Incompatible types.", "1 then"}}},
    {"system constant",
     "procedure P; var clRed: Integer; begin end;",
     {{3, "'clRed' is a system constant, and cannot be used as an identifier.", "clRed"}}},
    {"missing procedure or function",
     "begin end;",
     {{6, "Missing the reserved word 'procedure' or 'function'.", "begin"}}},
    {"missing program name", "procedure 5;", {{7, "Missing the program name.", "5"}}},
    {"unmatched right parenthesis",
     "procedure P; var i: Integer; begin i := (1 + 2)); end;",
     {{8, "Missing a right parentheses.", ")"}}},
    {"not a type", "procedure P(a: Foo); begin end;", {{9, "'Foo' is not type identifier.", "Foo"}}},
    {"not a type for a variable",
     "procedure P; var a: Foo; begin end;",
     {{9, "'Foo' is not type identifier.", "Foo"}}},
    {"malformed string", "procedure P; begin x := 'abc; end;", {{10, "Parser error.", "'abc; end;"}}},
    {"a string that ends the source", "procedure P; begin x := 'abc'", {{10, "Parser error.", "'abc'"}}},
    {"malformed number",
     "procedure P; var i: Integer; begin i := 3000000000; end;",
     {{10, "Parser error.", "3000000000"}}},
    {"undeclared identifier",
     "procedure P; begin Foo := 1; end;",
     {{11, "Undeclared identifier: 'Foo'.", "Foo"}}},
    {"procedure used as a function",
     "procedure P; var s: String; begin s := ShowMessage('x'); end;",
     {{11, "Undeclared identifier: 'ShowMessage'.", "ShowMessage"}}},
    {"case label that names nothing",
     "procedure P; var i: Integer; begin case i of Foo: i := 1; end; end;",
     {{13, "Unexpected token: 'Foo'", "Foo"}}},
    {"expected, one name", "procedure P; begin end x", {{-1, "Expected: ';', but found 'x' instead.", "x"}}},
    {"expected, two names",
     "procedure P; var b: Boolean; begin while b do if b then b := False; end;",
     {{-1, "Expected: identifier or 'begin', but found 'if' instead.", "if"}}},
    {"expected, many names",
     "procedure P; begin if then end;",
     {{-1, "Expected: identifier, number, string, type, unary operator or '(', but found 'then' instead.",
       "then"}}},
    {"for takes a name or number after :=",
     "procedure P; var i: Integer; begin for i := (1) to 10 do i := 1; end;",
     {{-1, "Expected: identifier or number, but found '(' instead.", "("}}},
    {"a bad byte is an unexpected token",
     "procedure P; begin # end;",
     {{-1,
       "Expected: identifier, type, '(', 'case', 'end', 'for', 'if', 'repeat' or 'while', but found '#' "
       "instead.",
       "#"}}},
    {"too few arguments",
     "procedure P; var s: String; begin s := Copy('abc', 2); end;",
     {{-1, "Expected: ',', but found ')' instead.", ")"}}},
    {"a case else part is one statement",
     "procedure P; var i: Integer; begin case i of 1: i := 0; else i := 1; i := 2; end; end;",
     {{-1, "Expected: 'end', but found 'i' instead.", "i := 2"}}},
    {"a case else part starts a statement",
     "procedure P; var i: Integer; begin case i of 1: i := 0; else 5; end; end;",
     {{-1, "Expected: identifier, 'begin', 'case', 'for', 'if', 'repeat' or 'while', but found '5' instead.",
       "5"}}},
    {"end of source inside a construct",
     "procedure P; begin end",
     {{-1, "Expected: ';', but found 'end' instead.", "end"}, {12, "Unexpected end of source.", "end"}}},
    {"unary minus on text",
     "procedure P; var s: String; begin s := -s; end;",
     {{1, "Incompatible types.", "-"}}},
    {"or on numbers",
     "procedure P; var i: Integer; begin i := i or 1; end;",
     {{1, "Incompatible types.", "1;"}}},
    {"an integer is not an object",
     "procedure P; var i: Integer; begin if i = nil then i := 1; end;",
     {{1, "Incompatible types.", "nil"}}},
};

// GetParam() hands each run its kErrors entry.
class CompileErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(CompileErrorTest, ReportsTheMessageAtItsToken) {
    const ErrorCase& c = GetParam();
    TraProgram program;
    program.setSource(QByteArray(c.source));
    // EXPECT rather than ASSERT, so a source that wrongly compiles still has its error list
    // checked below.
    EXPECT_FALSE(program.compile()) << c.name;
    const std::vector<TraSyntaxError>& errors = program.syntaxErrors();
    // Stops the case before c.errors is indexed past its end; the message shows the first reported
    // error, or nothing when none was reported.
    ASSERT_EQ(errors.size(), c.errors.size())
        << c.name << ": first is " << (errors.empty() ? "" : errors[0].msg.toStdString());
    const std::string source = c.source;
    for (size_t i = 0; i < errors.size(); ++i) {
        const ExpectedError& expected = c.errors[i];
        EXPECT_EQ(errors[i].errorCode, expected.code) << c.name;
        EXPECT_EQ(errors[i].msg.toStdString(), expected.msg) << c.name;
        EXPECT_EQ(errors[i].lineNo, expected.at ? 1 : 0) << c.name;
        // rfind takes the last occurrence, so each marker must end on the reported token; in
        // "procedure P; begin end" both expected errors sit at offset 19, where end starts.
        EXPECT_EQ(errors[i].charPos, expected.at ? int(source.rfind(expected.at)) : 0) << c.name;
    }
}

// Runs ReportsTheMessageAtItsToken once per kErrors entry.
INSTANTIATE_TEST_SUITE_P(Messages, CompileErrorTest, testing::ValuesIn(kErrors));

TEST(CompileErrors, PositionsCountLinesAndColumns) {
    TraProgram program;
    program.setSource("procedure P;\r\nbegin\n\tx := 1;\nend;");
    ASSERT_FALSE(program.compile());
    ASSERT_EQ(program.syntaxErrors().size(), 1u);
    EXPECT_EQ(program.syntaxErrors()[0].lineNo, 3);
    // x follows a single tab, so column 1 shows that columns count from 0 and a tab counts as one.
    EXPECT_EQ(program.syntaxErrors()[0].charPos, 1) << "a tab is one column";
}

// Nested source is compiled, run and freed on the stack: what nests deeper
// than the compiler allows is refused as a parser error, never a crash.
TEST(CompileErrors, SourceNestedTooDeeplyIsAParserError) {
    // Builds text repeated times times, to reach depths no hand-written source would.
    const auto repeated = [](const std::string& text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i)
            out += text;
        return out;
    };
    // One depth probe: body goes inside a function, and compiles says whether the compiler must
    // accept it.
    struct Nested {
        const char* name;
        std::string body;
        bool compiles;
    };
    // The accepted counts stay below the compiler's depth limit and the refused ones go far past
    // it, so the limit must lie between them. Each accepted body leaves i above 0: "a long sum"
    // gives 1 plus 900 ones, 901, and 989 nots of False is an odd count, so b is True and i
    // becomes 1.
    const Nested cases[] = {
        {"parentheses", "i := " + repeated("(", 400) + "1" + repeated(")", 400) + ";", true},
        {"a long sum", "i := 1" + repeated(" + 1", 900) + ";", true},
        // Just within the limit, each kind of nesting compiles, runs and is freed, in the sanitizer's
        // bigger frames too.
        {"parentheses to the limit", "i := " + repeated("(", 990) + "1" + repeated(")", 990) + ";", true},
        {"negations to the limit", "b := " + repeated("not ", 989) + "False; if b then i := 1;", true},
        {"blocks to the limit", repeated("while b do begin ", 490) + repeated("end; ", 490) + "i := 1;",
         true},
        {"parentheses past the limit", "i := " + repeated("(", 50000) + "1" + repeated(")", 50000) + ";",
         false},
        {"negations past the limit", "b := " + repeated("not ", 50000) + "True;", false},
        {"a sum past the limit", "i := 1" + repeated(" + 1", 50000) + ";", false},
        {"a product of sums past the limit", "i := " + repeated("(1 + 1 + 1) * ", 20000) + "1;", false},
        {"blocks past the limit", repeated("while b do begin ", 50000) + repeated("end; ", 50000), false},
        {"ifs past the limit", repeated("if b then ", 50000) + "i := 1;", false},
        // No block or parenthesis marks the links, yet each one nests a level deeper.
        {"an else-if chain", repeated("if b then i := 0 else ", 900) + "i := 1;", true},
        {"an else-if chain past the limit", repeated("if b then i := 0 else ", 29000) + "i := 1;", false},
    };
    for (const Nested& c : cases) {
        TraProgram program;
        // Each body goes inside a function that declares i and b and returns i, so execute()
        // yields the value the body left in i.
        program.setSource(QByteArray::fromStdString(
            "function F: Integer; var i: Integer; b: Boolean; begin " + c.body + " Result := i; end;"));
        // ASSERT ends the whole test at the first case whose compile result differs, naming that
        // case.
        ASSERT_EQ(program.compile(), c.compiles) << c.name;
        if (c.compiles) {
            // A compiled case must also run; a result above 0 shows the body ran through to the
            // assignment of Result.
            EXPECT_GT(program.execute().integer(), 0) << c.name;
            continue;
        }
        // Other errors may come first; only the last must be the parser error that stands for the
        // depth refusal.
        ASSERT_FALSE(program.syntaxErrors().empty()) << c.name;
        EXPECT_EQ(program.syntaxErrors().back().msg, "Parser error.") << c.name;
    }
}

// The clash is found whichever program is set first: here the variables compile alone, then a
// constant of the same name makes compileAll fail, with one error on the constants program naming
// the variable.
TEST(CompileErrors, GlobalsOfTheOtherKindClash) {
    TraCodeModule module;
    module.globalVariables().setSource("procedure GlobalVars; var Total: Integer; begin end;");
    ASSERT_TRUE(module.compileAll());
    module.globalConstants().setSource("procedure GlobalConsts; const Total = 1; begin end;");
    EXPECT_FALSE(module.compileAll());
    ASSERT_EQ(module.globalConstants().syntaxErrors().size(), 1u);
    EXPECT_EQ(module.globalConstants().syntaxErrors()[0].msg,
              "'Total' is already declared as a global variable.");

    // With both sources set before a single compileAll, the clash is reported on the variables
    // program instead, naming the constant.
    TraCodeModule other;
    other.globalConstants().setSource("procedure GlobalConsts; const Total = 1; begin end;");
    other.globalVariables().setSource("procedure GlobalVars; var Total: Integer; begin end;");
    EXPECT_FALSE(other.compileAll());
    ASSERT_EQ(other.globalVariables().syntaxErrors().size(), 1u);
    EXPECT_EQ(other.globalVariables().syntaxErrors()[0].msg,
              "'Total' is already declared as a global constant.");
}

// compileAll(false) only returns false, while compileAll(true) throws ECodeError naming the
// program, the position and the message. x sits at offset 24, which the message shows as column
// 25: these columns count from 1, charPos from 0.
TEST(CompileErrors, CompileAllRaisesNamingTheProgramWhereAndWhy) {
    TraCodeModule module;
    module.addRoutine("procedure Broken; begin x := 1; end;");
    EXPECT_FALSE(module.compileAll(false));
    try {
        module.compileAll(true);
        FAIL() << "expected ECodeError";
    } catch (const ECodeError& error) {
        EXPECT_EQ(error.message(),
                  "Could not compile program: Broken (line 1, column 25): Undeclared identifier: 'x'.");
    }
}

// Each source must compile; one that fails prints itself and its first error. Text after the final
// end; is not read, so the words there cause no error.
TEST(Compile, AcceptsTheDocumentedForms) {
    // Two sources are too long for one line and continue on the next.
    // NOLINTBEGIN(bugprone-suspicious-missing-comma)
    const char* const sources[] = {
        "procedure P; begin end;",
        "function F: Integer; begin Result := 1 end;",
        "procedure P; var x: Integer; begin x := 1 end;",
        "procedure P; var x: Integer; begin x := 1; end; tokens after the end are not read",
        "procedure P; var x: Integer; begin ;; x := 1;; end;",
        "procedure P; var a, b, x: Integer; begin x := a + -b; x := -a * b; end;",
        "procedure P; var a, b: Boolean; begin a := not a and b; end;",
        "function F(a: Integer; var b: Integer; const c: String): Integer; begin Result := a; end;",
        "procedure P; const A = -5; B = 'x'; C = clRed; var x: Integer; begin x := A; end;",
        "procedure P; var i: Integer; begin if i = (i + 1) then i := 0 else if (i > 2) then i := 1 else i := "
        "2; end;",
        "procedure P; var i: Integer; begin case i of 1..3, 5: i := 0; 7: begin i := 1 end; else i := 2; "
        "end; end;",
        "procedure P; var i: Integer; begin case i of 1: i := 0; else begin i := 2; i := 3 end end; end;",
        "procedure P; var i: Integer; begin repeat i := i + 1 until i > 3; end;",
        "procedure P; var d: TDateTime; begin d := CurrentDate; end;",
        "procedure P; var i: Integer; begin i := Round(Sqrt((i + 1) * 2)); end;",
    };
    // NOLINTEND(bugprone-suspicious-missing-comma)
    for (const char* source : sources) {
        TraProgram program;
        program.setSource(QByteArray(source));
        EXPECT_TRUE(program.compile())
            << source << "\n  "
            << (program.syntaxErrors().empty() ? "" : program.syntaxErrors()[0].msg.toStdString());
    }
}

} // namespace

namespace {

TEST(ProgramSource, DefaultSourceCompilesAndBodiesCanBeReplaced) {
    TraProgram procedure;
    // The default procedure has CRLF breaks and an empty line between begin and end, and compiles
    // as it stands.
    procedure.setSource(procedure.createDefaultSource("Tally"));
    EXPECT_EQ(procedure.source(), "procedure Tally;\r\nbegin\r\n\r\nend;");
    ASSERT_TRUE(procedure.compile());
    // replaceBody swaps the text between begin and end, keeping the CRLF lines around it.
    procedure.replaceBody("  MessageBeep;");
    EXPECT_EQ(procedure.source(), "procedure Tally;\r\nbegin\r\n  MessageBeep;\r\nend;");
    EXPECT_TRUE(procedure.compile());

    TraProgram function;
    function.setSource(
        "function Half(A: Integer;\n  B: Integer): Extended;\nbegin\n  Result := A / 2;\nend;");
    ASSERT_TRUE(function.compile());
    // declaration() gives the header through the semicolon after the return type, with the
    // source's LF breaks turned into CRLF.
    EXPECT_EQ(function.declaration(), "function Half(A: Integer;\r\n  B: Integer): Extended;");
    // A function's default source returns Variant.
    EXPECT_TRUE(function.createDefaultSource("F").startsWith("function F: Variant;"));

    // In the GlobalVariables role replaceBody fills the declaration part between header and begin,
    // not the statements.
    TraProgram variables(TraProgram::Role::GlobalVariables);
    variables.setSource(variables.createDefaultSource("GlobalVars"));
    variables.replaceBody("var\r\n  Total: Integer;");
    EXPECT_EQ(variables.source(), "procedure GlobalVars;\r\nvar\r\n  Total: Integer;\r\nbegin\r\n\r\nend;");
    ASSERT_TRUE(variables.compile());
    // Found by its lower-case name, so the lookup ignores case.
    EXPECT_TRUE(variables.findLocal("total"));
    // For this role the declaration keeps the line break after the header.
    EXPECT_EQ(variables.declaration(), "procedure GlobalVars;\r\n");
}

} // namespace
