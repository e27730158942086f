/*
 * Runs the resave command in-process through runCommand and checks what it writes into a temporary
 * folder. It covers turning the example report into text and binary forms and back with identical
 * bytes, updating older property forms, and refusing bad input with status 1 for template faults
 * or 2 for wrong arguments, leaving no output file. It also checks that pipeline names which
 * cannot name a pipeline are accepted. expectInOrder compares output against expected lines as an
 * ordered subsequence, so the output may hold extra lines.
 */
#include "ResaveCommand.h"
#include "CommandRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every test goes through this helper; the returned CommandRun carries the exit status and the
// error text that the assertions read.
CommandRun resave(const QStringList& arguments) {
    return runCommand(runResaveCommand, arguments);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty bytes, so a missing output shows up as a failed
    // comparison rather than an error.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes a template into the temporary folder and returns its path, which the tests pass as the IN
// argument.
QString writeFile(const QTemporaryDir& folder, const char* name, const QByteArray& bytes) {
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// PW_GOLDEN_DIR is a string-literal macro, joined with the relative path at compile time.
const QString kExample = QStringLiteral(PW_GOLDEN_DIR "/main_window_report_example/report.rtm");

// The lines of `expected` appear in `actual` in the same order (others may
// stand between them).
void expectInOrder(const QByteArray& actual, const QByteArray& expected) {
    // Lines still end in '\r' after splitting on '\n'; trimmed() on both sides removes it along
    // with the indentation.
    const QList<QByteArray> lines = actual.split('\n');
    qsizetype at = 0;
    for (const QByteArray& wanted : expected.split('\n')) {
        if (wanted.trimmed().isEmpty())
            continue;
        // `at` only moves forward, so each wanted line must match after the previous match. For
        // example, wanting "a" then "b" in "b\na" finds "a" at index 1, then finds no "b" from
        // index 2 on, and fails.
        while (at < lines.size() && lines[at].trimmed() != wanted.trimmed())
            ++at;
        ASSERT_LT(at, lines.size()) << "missing or out of order: " << wanted.toStdString() << "\nin:\n"
                                    << actual.toStdString();
        // Steps past the match so that a repeated wanted line needs a second occurrence.
        ++at;
    }
}

// What the program writes is what the example of a stored report shows, line
// for line where it shows them; and writing what it wrote changes nothing.
TEST(ResaveCommand, WritesTheExampleReportAsTheExampleShowsIt) {
    QTemporaryDir folder;
    const QString text = folder.filePath("text.rtm");
    // Asks for the text form explicitly; the later conversions start from this output.
    const CommandRun run = resave({kExample, text, "--to", "text"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QByteArray written = readFile(text);
    // The paper's name is the one the printer gives the size; this machine has none that says "Letter".
    expectInOrder(written, readFile(kExample).replace("  PrinterSetup.PaperName = 'Letter'\r\n", ""));
    // A stored pixel height must come out as a point size and not as both.
    EXPECT_FALSE(written.contains("Font.Height")) << "the size in points is what is kept";
    EXPECT_TRUE(written.contains("      Font.Size = 10\r\n"));

    const QString binary = folder.filePath("binary.rtm");
    const QString again = folder.filePath("again.rtm");
    ASSERT_EQ(resave({text, binary, "--to", "binary"}).status, 0);
    // The binary form is recognised by its leading "TPF0" bytes.
    EXPECT_TRUE(readFile(binary).startsWith("TPF0"));
    ASSERT_EQ(resave({binary, again, "--to", "text"}).status, 0);
    // Text to binary and back to text must reproduce the first text byte for byte.
    EXPECT_EQ(readFile(again).toStdString(), written.toStdString());
    // With no --to, the output keeps the input's form, here text, even when it overwrites its own
    // input.
    ASSERT_EQ(resave({again, again}).status, 0) << "IN and OUT may be one file, its form kept";
    EXPECT_EQ(readFile(again).toStdString(), written.toStdString());
}

// Templates of older programs come back in today's form: pixel heights as
// point sizes, colours and character sets by name, lines as lists.
TEST(ResaveCommand, BringsOlderFormsUpToDate) {
    QTemporaryDir folder;
    // The expected lines below fix the mapping: Font.Height = -16 comes out as Font.Size = 12, and
    // the numeric colours and charset come out as names.
    const QString old = writeFile(folder, "old.rtm",
                                  "object Report1: TppReport\r\n"
                                  "  object ppHeaderBand1: TppHeaderBand\r\n"
                                  "    mmHeight = 20000\r\n"
                                  "    object ppMemo1: TppMemo\r\n"
                                  "      Color = 65535\r\n"
                                  "      Font.Charset = 204\r\n"
                                  "      Font.Color = 8388608\r\n"
                                  "      Font.Height = -16\r\n"
                                  "      Lines.Strings = (\r\n"
                                  "        'one'\r\n"
                                  "        'two')\r\n"
                                  "      mmHeight = 5000\r\n"
                                  "      mmWidth = 30000\r\n"
                                  "      BandType = 0\r\n"
                                  "    end\r\n"
                                  "  end\r\n"
                                  "end\r\n");
    const QString out = folder.filePath("new.rtm");
    const CommandRun run = resave({old, out});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    expectInOrder(readFile(out), "      Color = clYellow\r\n"
                                 "      Font.Charset = RUSSIAN_CHARSET\r\n"
                                 "      Font.Color = clNavy\r\n"
                                 "      Font.Size = 12\r\n"
                                 "      Lines.Strings = (\r\n"
                                 "        'one'\r\n"
                                 "        'two')\r\n");
}

TEST(ResaveCommand, RefusesWhatItWouldLose) {
    QTemporaryDir folder;
    const QString out = folder.filePath("out.rtm");
    struct Row {
        const char* name;
        QStringList arguments;
        int status;
        const char* message;
    };
    // Status 1 marks template content that cannot be carried over, and status 2 marks bad
    // command-line arguments; message is a substring the error text must contain.
    const Row rows[] = {
        {"a reference to nothing the template holds",
         {writeFile(folder, "ref.rtm",
                    "object Report1: TppReport\r\n"
                    "  object ppHeaderBand1: TppHeaderBand\r\n"
                    "    object ppMemo1: TppMemo\r\n"
                    "      ShiftRelativeTo = ppNowhere\r\n"
                    "    end\r\n"
                    "  end\r\n"
                    "end\r\n"),
          out},
         1,
         "ppNowhere"},
        {"a property that does not read",
         {writeFile(folder, "bad.rtm", "object Report1: TppReport\r\n  Colour = 1\r\nend\r\n"), out},
         1,
         "Report1.Colour"},
        {"no OUT", {kExample}, 2, "expected IN and OUT"},
        {"an unknown form", {kExample, out, "--to", "pdf"}, 2, "--to takes text or binary"},
    };
    for (const Row& row : rows) {
        const CommandRun run = resave(row.arguments);
        EXPECT_EQ(run.status, row.status) << row.name;
        EXPECT_TRUE(run.err.contains(QLatin1String(row.message)))
            << row.name << ": " << run.err.toStdString();
        // All rows share one OUT path, so a file left by one row would also make every later row
        // fail this check.
        EXPECT_FALSE(QFile::exists(out)) << row.name << ": nothing is written";
    }
}

// The pipelines a template names stand on the form beside the report: a
// name no component can have, or the report's own, is not one of them.
TEST(ResaveCommand, PipelineNamesNoPipelineCanHaveStandForNothing) {
    QTemporaryDir folder;
    // Covers a name no component can have, the report's own name, and the name of the form beside
    // it; in.rtm is rewritten on every pass.
    for (const char* name : {"-", "Report1", "Form1"}) {
        SCOPED_TRACE(name);
        const QString in = writeFile(folder, "in.rtm",
                                     QByteArray("object Report1: TppReport\r\n"
                                                "  object ppDetailBand1: TppDetailBand\r\n"
                                                "    object ppDBText1: TppDBText\r\n"
                                                "      DataPipelineName = '") +
                                         name + "'\r\n    end\r\n  end\r\nend\r\n");
        const CommandRun run = resave({in, folder.filePath("out.rtm")});
        // Success is the whole check; the output file is not inspected.
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
    }
}

} // namespace
