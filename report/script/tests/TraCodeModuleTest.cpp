/*
 * Drives TraCodeModule, the holder of a report's scripts, through storing, binding, compiling and
 * running its programs. Handlers are added with addEventHandler, which writes a declaration
 * matching the event, and replaceBody then swaps only the body. Broadcasting
 * ciReportGenerationStart compiles and starts the module and runs its start program, and
 * ciReportGenerationEnd stops it. Between the two, handlers run whenever the report raises their
 * event, for example each time a label's text is read. Further tests carry a module to another
 * report through a code file, stop runaway code, and let a subreport's module use the enclosing
 * module's declarations and limits.
 */
#include "HeadlessPrint.h"
#include "OneFieldData.h"
#include "RecordingDevice.h"
#include "RegistryScope.h"
#include "ScriptedReport.h"
#include "TppChildReport.h"
#include "TppDrawText.h"
#include "TppEngine.h"
#include "TppOutline.h"
#include "TppOutlineNode.h"
#include "TppSubReport.h"
#include "TraCodeModuleTemplate.h"
#include "TraProgramStream.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TraCodeModuleTest : public testing::Test {
protected:
    // Shorthand for the fixture's module so calls on it can be chained.
    TraCodeModule& module() { return *fixture.module; }
    // Rebuilt for each test, so programs, limits and flags set by one test do not carry over.
    ScriptedReport fixture;
};

TEST_F(TraCodeModuleTest, TheStoredFormOfOtherToolsReadsAndWritesBack) {
    // A version number before the programs, and a handler stored under its older class name.
    TraStoredProgram handler;
    handler.className = "TraEventHandler";
    handler.programName = "Label1OnGetText";
    handler.programType = "ttProcedure";
    handler.source = "procedure Label1OnGetText(var Text: String);\r\nbegin\r\n  Text := 'Hi';\r\nend;";
    handler.componentName = "Label1";
    handler.eventName = "OnGetText";
    handler.eventID = 53;
    TraStoredProgram globals;
    globals.className = "TraVarProgram";
    globals.childType = 17;
    globals.source = "procedure GlobalVarSection;\r\nvar\r\n  N: Integer;\r\nbegin\r\nend;";
    // Two bytes are put before the written programs, and the handler's class name, together with
    // the byte before it, is replaced by the older name. Reading must therefore skip the leading
    // bytes and accept either name.
    QByteArray stream = QByteArray("\x02\x05", 2) + writeProgramStream({globals, handler});
    stream.replace(QByteArray("\x0fTraEventHandler"), QByteArray("\x15TraOnCalcEventHandler"));

    module().setProgramStream(stream);
    // bindAll resolves the stored component name "Label1" to the fixture's label, which
    // read.object() confirms.
    module().bindAll();
    ASSERT_EQ(module().eventHandlers().size(), 1u);
    const TraEventHandler& read = *module().eventHandlers().front();
    EXPECT_EQ(read.componentName(), "Label1");
    EXPECT_EQ(read.object(), fixture.label);
    EXPECT_EQ(read.eventID(), 53);
    EXPECT_EQ(module().globalVariables().source(), globals.source);

    // Writing back puts the globals first and stores the handler under TraEventHandler, not the
    // older name it was read with. Source and event name come through unchanged.
    const std::vector<TraStoredProgram> again = readProgramStream(module().programStream());
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].className, "TraVarProgram");
    EXPECT_EQ(again[1].className, "TraEventHandler");
    EXPECT_EQ(again[1].source, handler.source);
    EXPECT_EQ(again[1].eventName, "OnGetText");
}

TEST_F(TraCodeModuleTest, ADamagedStoredFormIsRefusedAndKeepsThePrograms) {
    module().addRoutine("procedure Keep;\r\nbegin\r\nend;");
    TraStoredProgram program;
    program.className = "TraProgram";
    program.childType = 21;
    program.programName = "P";
    program.programType = "ttProcedure";
    program.source = "procedure P;\r\nbegin\r\nend;";
    const QByteArray whole = writeProgramStream({program});
    // Cutting the last 9 bytes leaves a stream that cannot be read. setProgramStream throws
    // ETemplateLoadError and keeps the routine Keep that was there before.
    EXPECT_THROW(module().setProgramStream(whole.left(whole.size() - 9)), ETemplateLoadError);
    EXPECT_EQ(module().routines().size(), 1u);
}

TEST_F(TraCodeModuleTest, BindingFindsTheObjectAndDropsWhatCannotBind) {
    // Renaming the label means no object is named "Label1" any more. The other two handlers show
    // the two ways binding fails: an unknown name, and an event the object's class lacks.
    fixture.label->SetUserName(QStringLiteral("Label"));
    const QByteArray body = "begin\r\nend;";
    module().addEventHandler("Label1", "OnPrint", "procedure Label1OnPrint;\r\n" + body);
    module().addEventHandler("Gone", "OnPrint", "procedure GoneOnPrint;\r\n" + body);
    module().addEventHandler("Detail", "OnGetText", "procedure DetailOnGetText;\r\n" + body);
    module().bindAll();
    // Only the label's handler survives bindAll. The other two are dropped, and each leaves a
    // warning in the order the handlers were added.
    ASSERT_EQ(module().eventHandlers().size(), 1u);
    const TraEventHandler& bound = *module().eventHandlers().front();
    // "Label1" was stored for a label named "Label": the handler takes its name.
    EXPECT_EQ(bound.componentName(), "Label");
    EXPECT_EQ(bound.programName(), "LabelOnPrint");
    EXPECT_TRUE(bound.source().startsWith("procedure LabelOnPrint;\r\n"));
    EXPECT_EQ(
        module().warnings(),
        QStringList({"Unable to load OnPrint code for Gone, no object with this name found.",
                     "Unable to load OnGetText code for Detail, \r\nOnGetText is not a valid event for a "
                     "TppDetailBand."}));

    // Renaming the object renames the handler and its declaration.
    fixture.label->SetUserName(QStringLiteral("Total"));
    // Later renames are followed too: both the program name and the declaration at the start of
    // the source become TotalOnPrint.
    EXPECT_EQ(bound.programName(), "TotalOnPrint");
    EXPECT_TRUE(bound.source().startsWith("procedure TotalOnPrint;\r\n"));
}

TEST_F(TraCodeModuleTest, AnOnGetTextHandlerChangesTheTextAndSeesTheGlobals) {
    // Count is declared in the global section and set to 10 by the start program, which runs when
    // generation starts.
    module().globalVariables().setSource(
        "procedure GlobalVarSection;\r\nvar\r\n  Count: Integer;\r\nbegin\r\nend;");
    module().startProgram().setSource("procedure OnModuleStart;\r\nbegin\r\n  Count := 10;\r\nend;");
    TraEventHandler& handler = module().addEventHandler("Label1", "OnGetText");
    // A new OnGetText handler gets a declaration with the event's var Text parameter and an
    // unfinished "Text := " line, which replaceBody overwrites.
    EXPECT_EQ(handler.source(),
              "procedure Label1OnGetText(var Text: String);\r\nbegin\r\n\r\n  Text := \r\n\r\nend;");
    handler.replaceBody("  Count := Count + 1;\r\n  Text := Text + ' ' + IntToStr(Count);");
    // Starting generation runs the start program, so Count is 10. Each later read of Text runs the
    // handler once: 11 gives "Hello 11", then 12 gives "Hello 12".
    fixture.report->BroadcastEvent(fixture.report, ciReportGenerationStart);
    EXPECT_TRUE(module().isRunning());
    EXPECT_EQ(fixture.label->Text(), "Hello 11");
    EXPECT_EQ(fixture.label->Text(), "Hello 12");
    // Ending generation stops the module, so a later read of Text would no longer reach the
    // handler.
    fixture.report->BroadcastEvent(fixture.report, ciReportGenerationEnd);
    EXPECT_FALSE(module().isRunning());
}

// The job's own events come after the run has ended: their handlers still
// run, once each, and see what the run left.
TEST_F(TraCodeModuleTest, HandlersOfThePrintJobRunWhenTheJobIsComplete) {
    RegistryScope registries;
    // Printing goes to RecordingDevice under the name "Printer", and its static journal is cleared
    // so only this job is recorded. Both dialogs are off so Print does not wait for input.
    registries.registerDevice("Printer", RecordingDevice::staticClassInfo());
    fixture.report->SetDeviceType("Printer");
    fixture.report->SetShowPrintDialog(false);
    fixture.report->SetShowCancelDialog(false);
    module().globalVariables().setSource(
        "procedure GlobalVarSection;\r\nvar\r\n  Pages: Integer;\r\nbegin\r\nend;");
    module().addEventHandler("Report", "OnStartPage").replaceBody("  Pages := Pages + 1;");
    module()
        .addEventHandler("Report", "OnPrintingComplete")
        .replaceBody("  Label1.Caption := Label1.Caption + ' ' + IntToStr(Pages) + ' printed';");
    RecordingDevice::journal.clear();
    fixture.report->Print();
    // One page means OnStartPage ran once, so Pages is 1 when OnPrintingComplete writes it into
    // the caption.
    EXPECT_EQ(RecordingDevice::journal, QStringList({"begin", "page 1", "finish"}));
    EXPECT_EQ(fixture.label->Caption(), "Hello 1 printed");
    // An empty warning list shows that neither job handler was dropped when the handlers were
    // bound.
    EXPECT_TRUE(module().warnings().isEmpty()) << module().warnings().join("; ").toStdString();
}

// A module saved alone carries its programs to another report, whose
// objects its handlers bind to. A handler for an object that report lacks is
// put to the read-error hook, which leaves it out or refuses the import.
TEST_F(TraCodeModuleTest, ACodeFileCarriesTheProgramsToAnotherReport) {
    const QTemporaryDir folder;
    module().SetName("raCodeModule1");
    module().globalVariables().setSource(
        "procedure GlobalVarSection;\r\nvar\r\n  Count: Integer;\r\nbegin\r\nend;");
    module()
        .addEventHandler("Label1", "OnGetText")
        .replaceBody("  Count := Count + 1;\r\n  Text := 'imported ' + IntToStr(Count);");
    // OnlyHere exists only in this report, so its handler cannot bind when the file is loaded into
    // the other report.
    auto* only = new TppLabel(&fixture.form);
    only->SetBand(fixture.header);
    only->SetUserName(QStringLiteral("OnlyHere"));
    module().addEventHandler("OnlyHere", "OnPrint").replaceBody("  Count := 0;");
    // The module's own template saves only the module, in ASCII format, to a .ctm file.
    TraCodeModuleTemplate& saved = module().Template();
    EXPECT_EQ(saved.FileFilter(), "Report Code file (*.ctm)|*.ctm");
    saved.SetFileName(folder.filePath("code.ctm"));
    saved.SetFormat(ftASCII);
    saved.SaveToFile();

    ScriptedReport other;
    TraCodeModuleTemplate& loading = other.module->Template();
    loading.SetFileName(saved.FileName());
    QStringList asked;
    // Returning false refuses the whole import: LoadFromFile throws with the message checked
    // inside, and the other module is left with no handlers.
    loading.OnReadError = [&](const QString& message) {
        asked << message;
        return false;
    };
    EXPECT_THROW(
        {
            try {
                loading.LoadFromFile();
            } catch (const ETemplateLoadError& error) {
                EXPECT_EQ(error.message(), "Unable to import code module.");
                throw;
            }
        },
        ETemplateLoadError);
    EXPECT_TRUE(other.module->eventHandlers().empty()) << "a refused import changes nothing";

    // Returning true skips only the unbound handler. asked then holds the same message twice, once
    // from each load.
    loading.OnReadError = [&](const QString& message) {
        asked << message;
        return true;
    };
    loading.LoadFromFile();
    EXPECT_EQ(asked,
              QStringList(2, "Unable to import OnPrint code for OnlyHere, no object with this name found."));
    ASSERT_EQ(other.module->eventHandlers().size(), 1U);
    // The imported globals are compiled on load. Running the report shows the file's own Count at
    // work, giving "imported 1".
    EXPECT_TRUE(other.module->globalVariables().isCompiled());
    other.report->BroadcastEvent(other.report, ciReportGenerationStart);
    EXPECT_EQ(other.label->Text(), "imported 1");
    other.report->BroadcastEvent(other.report, ciReportGenerationEnd);
    // Importing programs marks the receiving report as modified.
    EXPECT_TRUE(other.report->Modified());
}

TEST_F(TraCodeModuleTest, AnOutlineHandlerRenamesEntriesAndRefusesPages) {
    // The declaration of a new handler carries the node and a var accept flag.
    TraEventHandler& handler = module().addEventHandler("Report", "OnOutlineNodeCreate");
    EXPECT_EQ(handler.source().left(handler.source().indexOf("\r\n")),
              "procedure ReportOnOutlineNodeCreate(aNode: TppOutlineNode; var aAccept: Boolean);");
    handler.replaceBody("  if aNode.NodeType = ntPage then\r\n    aAccept := False\r\n"
                        "  else\r\n    aNode.Caption := 'Year ' + aNode.Caption;");
    // The report's own handler hears the event after the script, with the script's answer.
    QStringList heard;
    // Set on the report itself, this handler runs after the script and receives the accept value
    // the script left.
    fixture.report->OnOutlineNodeCreate.handler = [&heard](TppCommunicator*, TppOutlineNode* node,
                                                           bool& accept) {
        heard << node->Caption + (accept ? QStringLiteral(" accepted") : QStringLiteral(" refused"));
    };
    // Generation must have started, or the script handler would not run.
    fixture.report->BroadcastEvent(fixture.report, ciReportGenerationStart);
    TppOutline& outline = fixture.report->InitializeOutline();
    TppOutlineNode group;
    group.Caption = QStringLiteral("2024");
    group.NodeType = ntGroup;
    TppOutlineNode page;
    page.Caption = QStringLiteral("Page 1");
    page.NodeType = ntPage;
    // The group node is accepted and renamed to "Year 2024". The page node is refused, so
    // AcceptNode returns false for it.
    EXPECT_TRUE(outline.AcceptNode(*fixture.report, group));
    EXPECT_FALSE(outline.AcceptNode(*fixture.report, page));
    EXPECT_EQ(group.Caption, "Year 2024");
    EXPECT_EQ(heard, QStringList({"Year 2024 accepted", "Page 1 refused"}));
    fixture.report->BroadcastEvent(fixture.report, ciReportGenerationEnd);
}

TEST_F(TraCodeModuleTest, FailuresNameTheProgramAndStopTheRun) {
    // Two faults are planted: Bands[7] in the handler fails only when run, while Missing in the
    // routine fails compilation.
    TraEventHandler& handler = module().addEventHandler("Label1", "OnGetText");
    handler.replaceBody("  Text := Report.Bands[7].UserName;");
    module().addRoutine("procedure Broken;\r\nbegin\r\n  Missing;\r\nend;");
    try {
        fixture.report->BroadcastEvent(fixture.report, ciReportGenerationStart);
        FAIL() << "a routine that does not compile stops the start";
    } catch (const ECodeError& error) {
        EXPECT_EQ(error.message(),
                  "Could not compile program: Broken (line 3, column 3): Undeclared identifier: 'Missing'.");
    }
    EXPECT_FALSE(module().isRunning());
    // With Broken repaired, the start succeeds. Reading Text then runs the handler, whose error
    // names Label1OnGetText on its first line.
    module().routines().front()->setSource("procedure Broken;\r\nbegin\r\nend;");
    fixture.report->BroadcastEvent(fixture.report, ciReportGenerationStart);
    try {
        (void)fixture.label->Text();
        FAIL() << "a failing handler raises";
    } catch (const ECodeError& error) {
        EXPECT_TRUE(error.message().startsWith("Could not run program: Label1OnGetText\n"))
            << error.message().toStdString();
    }
}

TEST_F(TraCodeModuleTest, ARunawayHandlerEndsByTimeoutOrByTheStopFlag) {
    TraEventHandler& handler = module().addEventHandler("Label1", "OnGetText");
    handler.replaceBody("  while True do\r\n  begin\r\n  end;");
    // A limit of 0.05 seconds bounds the endless loop. Reading Text runs the loop, which raises
    // once the time is spent.
    module().environment().limits.runSeconds = 0.05;
    fixture.report->BroadcastEvent(fixture.report, ciReportGenerationStart);
    try {
        (void)fixture.label->Text();
        FAIL() << "the loop runs past its time";
    } catch (const ECodeError& error) {
        EXPECT_NE(error.message().indexOf("ran longer than 0.05 seconds"), -1)
            << error.message().toStdString();
    }
    // The report's message pump sees a cancel: the handler stops where it is, without an error.
    module().environment().limits.runSeconds = 0;
    // With no time limit left, the pump is the only way out. MessageInterval 0 lets the pump run
    // as the loop turns, and its third call sets stopped.
    int pumps = 0;
    fixture.report->MessageInterval = 0;
    fixture.report->MessagePump = [&] {
        if (++pumps == 3)
            fixture.report->stopped = true;
    };
    // The stop ends the handler without an error. The handler never assigns Text, so the label's
    // own "Hello" comes back, and the count stays at exactly 3.
    EXPECT_EQ(fixture.label->Text(), "Hello");
    EXPECT_EQ(pumps, 3);
}

// Recursion that branches runs no loop, yet must end by the same limits; the
// turn limit counts loop turns and calls alike.
TEST_F(TraCodeModuleTest, RunawayRecursionEndsByTimeoutOrByTheTurnLimit) {
    // Twice(60) would make about 2 to the 61st calls, far beyond either limit, and the recursion
    // contains no loop.
    module().addRoutine("procedure Twice(N: Integer);\r\nbegin\r\n  if N > 0 then\r\n"
                        "  begin\r\n    Twice(N - 1);\r\n    Twice(N - 1);\r\n  end;\r\nend;");
    TraEventHandler& handler = module().addEventHandler("Label1", "OnGetText");
    handler.replaceBody("  Twice(60);");
    struct Limit {
        double timeoutSeconds;
        qint64 maxTurns;
        const char* message;
    };
    // Each pass sets one limit and leaves the other at 0, so the error message shows which limit
    // ended the run.
    for (const Limit& limit : {Limit{0.05, 0, "ran longer than 0.05 seconds"},
                               Limit{0, 1000, "ran longer than 1000 loop turns and calls"}}) {
        module().environment().limits.runSeconds = limit.timeoutSeconds;
        module().environment().limits.maxTurns = limit.maxTurns;
        // Each pass starts generation again before reading Text, which runs the recursion.
        fixture.report->BroadcastEvent(fixture.report, ciReportGenerationStart);
        try {
            (void)fixture.label->Text();
            ADD_FAILURE() << "the recursion runs past " << limit.message;
        } catch (const ECodeError& error) {
            EXPECT_NE(error.message().indexOf(limit.message), -1) << error.message().toStdString();
        }
    }
}

// The draw command a component makes reaches the script as it is made and as it is clicked.
TEST_F(TraCodeModuleTest, DrawCommandHandlersGetTheCommand) {
    // The create handler sees the command as it is made and sets its text from the command's own
    // class name. The click handler reads that text back.
    module()
        .addEventHandler("Label1", "OnDrawCommandCreate")
        .replaceBody("  TppDrawText(aDrawCommand).Text := 'drawn by ' + aDrawCommand.ClassName;");
    module()
        .addEventHandler("Label1", "OnDrawCommandClick")
        .replaceBody("  Label1.Caption := 'clicked ' + TppDrawText(aDrawCommand).Text;");
    // Prints to pages in memory. The loop keeps the TppDrawText whose source component is Label1.
    const PageList pages = printToPages(*fixture.report, TppPageRequest());
    ASSERT_FALSE(pages.empty());
    TppDrawText* drawn = nullptr;
    for (int i = 0; i < pages[0]->DrawCommandCount(); ++i)
        if (auto* text = dynamic_cast<TppDrawText*>(pages[0]->DrawCommand(i));
            text && text->SourceComponent() == fixture.label)
            drawn = text;
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->Text, "drawn by TppDrawText");
    EXPECT_TRUE(drawn->Clickable()) << "a click handler makes the command clickable";
    // DrawCommandClick runs the click handler, which copies the command's text into the caption.
    fixture.label->DrawCommandClick(*drawn);
    EXPECT_EQ(fixture.label->Caption(), "clicked drawn by TppDrawText");
}

// A report without data that puts its message on the page: the handler
// sees the message and may leave it off.
TEST_F(TraCodeModuleTest, AnOnNoDataHandlerDecidesWhetherTheMessagePrints) {
    OneFieldData data;
    // An Integer pipeline with no records leaves the report without data. The two behavior bits
    // ask for a blank report with the message on the page.
    fixture.report->SetDataPipeline(data.pipeline(fixture.form, FieldType::Integer, {}));
    fixture.report->SetNoDataBehaviors((1u << ndBlankReport) | (1u << ndMessageOnPage));
    TraEventHandler& handler = module().addEventHandler("Report", "OnNoData");
    // The declaration passes the dialog and the draw command, each followed by a var flag the
    // handler may clear.
    EXPECT_EQ(handler.declarationLine(),
              "procedure ReportOnNoData(aDialog: TObject; var aShowDialog: Boolean; "
              "aDrawCommand: TObject; var aAddDrawCommand: Boolean);\r\n");
    // Prints again each time it is called and looks on every page for a text command reading "No
    // Data Found".
    const auto messagePrinted = [&] {
        for (const auto& page : printToPages(*fixture.report, TppPageRequest()))
            for (int i = 0; i < page->DrawCommandCount(); ++i)
                if (auto* text = dynamic_cast<TppDrawText*>(page->DrawCommand(i));
                    text && text->Text == "No Data Found")
                    return true;
        return false;
    };
    const struct {
        const char* name;
        const char* body;
        bool printed;
    } cases[] = {
        {"the message kept", "  if (aDrawCommand <> nil) and aAddDrawCommand then Report.Tag := 1;", true},
        {"the message left off",
         "  if aDrawCommand is TppDrawText then Report.Tag := 2;\r\n  aAddDrawCommand := False;", false},
    };
    for (const auto& c : cases) {
        handler.replaceBody(c.body);
        fixture.report->SetTag(0);
        // Resetting the engine makes each case print anew and run the handler again.
        fixture.report->BandedEngine()->Reset();
        EXPECT_EQ(messagePrinted(), c.printed) << c.name;
        // &c - cases + 1 gives 1 for the first case and 2 for the second, the Tag each handler
        // sets once it has seen the message.
        EXPECT_EQ(fixture.report->Tag(), &c - cases + 1) << c.name << ": the handler saw the message";
    }
}

// A subreport's scripts name what the scripts of the report around it
// declare, and run by that report's rules with its objects.
TEST_F(TraCodeModuleTest, ASubreportsModuleSeesTheEnclosingModule) {
    // The subreport sits in the detail band. Its child report gets its own detail band and a
    // label, Label2, with caption "child".
    auto* subReport = new TppSubReport(&fixture.form);
    subReport->SetBand(fixture.detail);
    TppChildReport* child = subReport->ChildReport();
    auto* childDetail = new TppDetailBand(&fixture.form);
    childDetail->SetReport(child);
    auto* childLabel = new TppLabel(&fixture.form);
    childLabel->SetBand(childDetail);
    childLabel->SetUserName(QStringLiteral("Label2"));
    childLabel->SetCaption(QStringLiteral("child"));
    // The subreport's module is made, and compiles, before the report's has its globals.
    auto* childModule = new TraCodeModule(&fixture.form);
    childModule->SetParent(child);
    TraEventHandler& handler = childModule->addEventHandler("Label2", "OnGetText");
    // Count, Names, Greeting and Twice are declared only in the enclosing module, and are written
    // there after this handler.
    handler.replaceBody(
        "  Count := Count + 1;\r\n  Names.Add(Text);\r\n"
        "  Text := Greeting + ' ' + IntToStr(Twice(Count)) + ' of ' + IntToStr(Names.Count);");
    module().globalConstants().setSource(
        "procedure GlobalConsts;\r\nconst\r\n  Greeting = 'hi';\r\nbegin\r\nend;");
    module().globalVariables().setSource(
        "procedure GlobalVars;\r\nvar\r\n  Count: Integer;\r\n  Names: TStringList;\r\nbegin\r\nend;");
    module().addRoutine("function Twice(N: Integer): Integer;\r\nbegin\r\n  Result := N * 2;\r\nend;");
    module().startProgram().setSource("procedure Start;\r\nbegin\r\n  Names := TStringList.Create;\r\nend;");
    // The child compiles although it declares none of those names, because they are found in the
    // enclosing module.
    ASSERT_TRUE(childModule->compileAll());
    EXPECT_EQ(childModule->enclosingModule(), &module());

    // The text may be asked for more than once; each time counts, in the global and in the list.
    QStringList texts;
    bool seen = false;
    // Count and Names grow by one together on each call, so every text reads "hi 2N of N", for
    // example "hi 6 of 3" on the third call. seen needs only one such text, however often the text
    // was asked for.
    for (const auto& page : printToPages(*fixture.report, TppPageRequest()))
        for (int i = 0; i < page->DrawCommandCount(); ++i)
            if (auto* text = dynamic_cast<TppDrawText*>(page->DrawCommand(i))) {
                texts << text->Text;
                const QRegularExpressionMatch match =
                    QRegularExpression(QStringLiteral("^hi (\\d+) of (\\d+)$")).match(text->Text);
                seen =
                    seen || (match.hasMatch() && match.captured(1).toInt() == 2 * match.captured(2).toInt());
            }
    EXPECT_TRUE(seen) << texts.join(u'|').toStdString();

    // What the report's scripts may not do, its subreport's may not either.
    module().environment().allowFileAccess = false;
    // Only the enclosing module's file access is switched off, yet the child handler's SaveToFile
    // must still fail while the report prints.
    handler.replaceBody("  Names.SaveToFile('names.txt');");
    // The engine is reset so the report prints again and the changed handler runs.
    fixture.report->BandedEngine()->Reset();
    try {
        (void)printToPages(*fixture.report, TppPageRequest());
        ADD_FAILURE() << "the subreport's script wrote a file";
    } catch (const ECodeError& error) {
        EXPECT_TRUE(error.message().contains("reads or writes files")) << error.message().toStdString();
    }
}

} // namespace
