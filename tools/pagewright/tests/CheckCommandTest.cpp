/*
 * Tests the check command, which loads a template as a render would and reports either a summary
 * or every problem it finds. Templates are written into a temporary folder in text form, with CRLF
 * lines, or in binary form made by parsing the text and writing it again with
 * writeComponentStream. A template that loads gives status 0 and a count of bands, groups and
 * components, plus one line for each reference to something the template does not hold. Otherwise
 * status is 1 and every message on standard error starts with "pagewright check: " and the path.
 * Event handler programs are built as TraStoredProgram values and embedded as hex in a code
 * module's ProgramStream.
 */
#include "CheckCommand.h"
#include "CommandRun.h"
#include "ComponentStream.h"
#include "TraProgramStream.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

CommandRun check(const QStringList& arguments) {
    // runCheckCommand is passed as it is, with the arguments, to runCommand, which returns the
    // status and the captured output streams.
    return runCommand(runCheckCommand, arguments);
}

// Two bands, a header and a detail, and one component; DataPipeline names a pipeline that the
// template does not define, which is what the "outside the template" line reports.
const QByteArray kTemplate = "object Report1: TppReport\r\n"
                             "  DataPipeline = ppDBPipeline1\r\n"
                             "  object ppHeaderBand1: TppHeaderBand\r\n"
                             "    mmHeight = 52652\r\n"
                             "    object ppComponent1: TppComponent\r\n"
                             "      mmHeight = 3969\r\n"
                             "    end\r\n"
                             "  end\r\n"
                             "  object ppDetailBand1: TppDetailBand\r\n"
                             "  end\r\n"
                             "end\r\n";

QString writeFile(const QTemporaryDir& folder, const char* name, const QByteArray& bytes) {
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// The text form and its binary round trip must give identical output, so the binary writer keeps
// everything the check counts.
TEST(CheckCommand, ALoadingTemplateIsOkWithWhatItHolds) {
    QTemporaryDir folder;
    for (const auto& [name, bytes] :
         {std::pair{"text.rtm", kTemplate},
          std::pair{"binary.rtm",
                    writeComponentStream(parseComponentStream(kTemplate), StreamForm::Binary)}}) {
        const CommandRun run = check({writeFile(folder, name, bytes)});
        EXPECT_EQ(run.status, 0) << name << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, "ok: 2 bands, 0 groups, 1 component\n"
                           "outside the template: Report1.DataPipeline: ppDBPipeline1\n")
            << name;
    }
}

TEST(CheckCommand, TheShippedAmortizationTemplateIsOk) {
    const CommandRun run = check({QStringLiteral(PW_SOURCE_DIR "/app/Amortization.rtm")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    QString expected = "ok: 5 bands, 1 group, 30 components\n"
                       "outside the template: Report1.DataPipeline: ppDBPipeline1\n";
    // The six DBText components, numbered 1 to 6, each name the same pipeline, and so does the
    // group, all after the report's own line.
    for (int text = 1; text <= 6; ++text)
        expected +=
            QStringLiteral("outside the template: ppDBText%1.DataPipeline: ppDBPipeline1\n").arg(text);
    expected += "outside the template: ppGroup1.DataPipeline: ppDBPipeline1\n";
    EXPECT_EQ(run.out, expected);
}

TEST(CheckCommand, ATemplateThatDoesNotLoadSaysWhyAndWhere) {
    QTemporaryDir folder;
    const QByteArray binary = writeComponentStream(parseComponentStream(kTemplate), StreamForm::Binary);
    struct Row {
        const char* name;
        QString path;
        const char* message;
    };
    const Row rows[] = {
        {"truncated", writeFile(folder, "cut.rtm", binary.first(60)),
         ": Invalid component stream at byte 52, in Report1: a class name needs 13 bytes, 8 remain"},
        {"an unknown class",
         writeFile(folder, "class.rtm", QByteArray(kTemplate).replace("TppComponent", "TppGizmo")),
         ": Error reading ppComponent1: Class TppGizmo not found"},
        {"not a template", writeFile(folder, "letter.rtm", "Dear user,"), ": Invalid Template Format"},
        {"missing", folder.filePath("missing.rtm"), ": File not found: "},
    };
    for (const Row& row : rows) {
        const CommandRun run = check({row.path});
        EXPECT_EQ(run.status, 1) << row.name;
        EXPECT_TRUE(run.out.isEmpty()) << row.name;
        // Only the start is compared because some messages, such as "File not found: ", continue
        // after it.
        EXPECT_TRUE(run.err.startsWith("pagewright check: " + row.path + QLatin1String(row.message)))
            << row.name << ": " << run.err.toStdString();
    }
    // With no template given the check exits with status 2.
    EXPECT_EQ(check({}).status, 2);
}

// Every faulty object or property is named with where it stands, as the
// rest of the template reads on; any of them fails the check.
TEST(CheckCommand, EveryReadErrorIsNamedWithItsPlace) {
    QTemporaryDir folder;
    // Three faults at three depths; all three are reported, in order, each with its line, so
    // reading goes on after the first.
    const QByteArray text = "object Report1: TppReport\r\n"
                            "  Colour = 1\r\n"
                            "  object ppHeaderBand1: TppHeaderBand\r\n"
                            "    object ppLabel1: TppLabel\r\n"
                            "      Font.Color = clChartreuse\r\n"
                            "    end\r\n"
                            "    object ppGizmo1: TppGizmo\r\n"
                            "    end\r\n"
                            "  end\r\n"
                            "end\r\n";
    const QString textPath = writeFile(folder, "text.rtm", text);
    const CommandRun run = check({textPath});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.isEmpty());
    const QString prefix = "pagewright check: " + textPath + ": ";
    EXPECT_EQ(run.err,
              prefix + "Error reading Report1.Colour: Property Colour does not exist (at line 2)\n" + prefix +
                  "Error reading ppLabel1.Font.Color: Invalid property value: unknown name clChartreuse "
                  "(at line 5)\n" +
                  prefix + "Error reading ppGizmo1: Class TppGizmo not found (at line 7)\n");

    // The binary form says the byte.
    const QString binaryPath =
        writeFile(folder, "binary.rtm", writeComponentStream(parseComponentStream(text), StreamForm::Binary));
    const CommandRun binary = check({binaryPath});
    EXPECT_EQ(binary.status, 1);
    // The binary form has no lines, so each of the three faults gives a byte instead.
    EXPECT_EQ(binary.err.count(QStringLiteral("(at byte ")), 3) << binary.err.toStdString();
}

// For object "Totals" and event "OnPrint" the program is named TotalsOnPrint and its source reads
// "procedure TotalsOnPrint;", then begin, the body and "end;", joined with CRLF.
TraStoredProgram eventHandler(const QByteArray& object, const QByteArray& event, const QByteArray& body) {
    TraStoredProgram handler;
    handler.className = "TraEventHandler";
    handler.programName = object + event;
    handler.programType = "ttProcedure";
    handler.source = "procedure " + object + event + ";\r\nbegin\r\n" + body + "\r\nend;";
    handler.componentName = object;
    handler.eventName = event;
    return handler;
}

// The template's code is checked as loading it would: a handler whose object
// or event does not exist is named with the loader's message, a program
// that does not compile with where and why; either fails the check. A band
// is found by its user name, and a barcode reads like any component.
TEST(CheckCommand, CodeThatDoesNotBindOrCompileIsNamed) {
    TraStoredProgram broken;
    broken.className = "TraProgram";
    broken.childType = 21;
    broken.programName = "Broken";
    broken.programType = "ttProcedure";
    broken.source = "procedure Broken;\r\nbegin\r\n  Foo;\r\nend;";
    // Of the four programs, three must fail: Totals names no object, OnExplode is no event of a
    // label, and Broken does not compile; the HeaderBand1 handler must bind and add no message.
    const QByteArray programs =
        writeProgramStream({eventHandler("Totals", "OnPrint", "  Label1.Caption := 'x';"),
                            eventHandler("Label1", "OnExplode", ""),
                            eventHandler("HeaderBand1", "BeforePrint", "  Label1.Caption := 'y';"), broken});
    // The program stream is a binary property, written as uppercase hex between braces.
    const QByteArray text = "object Report1: TppReport\r\n"
                            "  object ppHeaderBand1: TppHeaderBand\r\n"
                            "    object ppLabel1: TppLabel\r\n"
                            "      Caption = 'Total'\r\n"
                            "    end\r\n"
                            "    object ppBarCode1: TppBarCode\r\n"
                            "      Data = '12345'\r\n"
                            "    end\r\n"
                            "  end\r\n"
                            "  object raCodeModule1: TraCodeModule\r\n"
                            "    ProgramStream = {" +
                            programs.toHex().toUpper() +
                            "}\r\n"
                            "  end\r\n"
                            "end\r\n";
    QTemporaryDir folder;
    const QString path = writeFile(folder, "code.rtm", text);
    const CommandRun run = check({path});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.isEmpty());
    const QString prefix = "pagewright check: " + path + ": ";
    // The expected OnExplode message holds a CRLF inside it, as the loader's message text does.
    EXPECT_EQ(
        run.err.toStdString(),
        (prefix + "Unable to load OnPrint code for Totals, no object with this name found.\n" + prefix +
         "Unable to load OnExplode code for Label1, \r\nOnExplode is not a valid event for a TppLabel.\n" +
         prefix + "Could not compile program: Broken (line 3, column 3): Undeclared identifier: 'Foo'.\n")
            .toStdString());

    // Without the faulty programs the same layout is fine.
    const QByteArray bound = writeProgramStream({eventHandler("HeaderBand1", "BeforePrint", "")});
    // Only the embedded hex is swapped for a stream holding the single handler that binds, so the
    // rest of the layout is byte for byte the same; a header band with the label and the barcode
    // gives 1 band and 2 components.
    QByteArray fine = text;
    fine.replace(programs.toHex().toUpper(), bound.toHex().toUpper());
    const CommandRun ok = check({writeFile(folder, "fine.rtm", fine)});
    EXPECT_EQ(ok.status, 0) << ok.err.toStdString();
    EXPECT_EQ(ok.out, "ok: 1 band, 0 groups, 2 components\n");
}

} // namespace

// A group without its footer or header band would print the same group
// again and again: the check names it, in the report or in a child report.
TEST(CheckCommand, AGroupWithoutItsBandsCannotPrint) {
    // ppGroup1 in the main report has neither band and gets two messages; ppGroup2 in the child
    // report has its header but no footer and gets one, and the report's group comes first.
    QTemporaryDir folder;
    const QString path = writeFile(folder, "groups.rtm",
                                   "object Report1: TppReport\r\n"
                                   "  object ppGroup1: TppGroup\r\n"
                                   "  end\r\n"
                                   "  object ppDetailBand1: TppDetailBand\r\n"
                                   "    object ppSubReport1: TppSubReport\r\n"
                                   "      object ppChildReport1: TppChildReport\r\n"
                                   "        object ppGroup2: TppGroup\r\n"
                                   "          object ppGroupHeaderBand2: TppGroupHeaderBand\r\n"
                                   "          end\r\n"
                                   "        end\r\n"
                                   "      end\r\n"
                                   "    end\r\n"
                                   "  end\r\n"
                                   "end\r\n");
    const CommandRun run = check({path});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.isEmpty());
    const QString prefix = "pagewright check: " + path + ": cannot print: ";
    EXPECT_EQ(run.err, prefix + "ppGroup1 has no group header band\n" + prefix +
                           "ppGroup1 has no group footer band\n" + prefix +
                           "ppGroup2 has no group footer band\n");
}
