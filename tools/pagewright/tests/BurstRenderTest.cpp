#include "BurstFileNames.h"
#include "CommandRun.h"
#include "RenderCommand.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

CommandRun render(const QStringList& arguments) {
    return runCommand([&](QTextStream& out, QTextStream& err, const Clock& clock) {
        return runRenderCommand(arguments, out, err, clock);
    });
}

// A statement: the loan in the title (first page only), "Page n of m" in
// the footer, the payments, and their count and sum in the summary; six
// payments on the first page, seven on the next. A search criterion on the loan lets a render pick one
// loan alone.
constexpr const char* kStatement = R"(object Report1: TppReport
  PrinterSetup.mmMarginBottom = 10000
  PrinterSetup.mmMarginLeft = 10000
  PrinterSetup.mmMarginRight = 10000
  PrinterSetup.mmMarginTop = 10000
  PrinterSetup.mmPaperHeight = 100000
  PrinterSetup.mmPaperWidth = 100000
  PrinterSetup.DocumentName = 'Statement'
  AutoStop = False
  DataPipeline = ppPayments
  object ppTitleBand1: TppTitleBand
    mmHeight = 10000
    object ppDBText1: TppDBText
      DataField = 'LOAN'
      DataPipelineName = 'ppPayments'
      AutoSize = False
      mmHeight = 5000
      mmWidth = 30000
      BandType = 1
    end
  end
  object ppDetailBand1: TppDetailBand
    mmHeight = 10000
    object ppDBText2: TppDBText
      DataField = 'AMOUNT'
      DataPipelineName = 'ppPayments'
      AutoSize = False
      mmHeight = 5000
      mmWidth = 30000
      BandType = 4
    end
  end
  object ppFooterBand1: TppFooterBand
    mmHeight = 10000
    object ppSystemVariable1: TppSystemVariable
      VarType = vtPageSetDesc
      AutoSize = False
      mmHeight = 5000
      mmWidth = 40000
      BandType = 8
    end
  end
  object ppSummaryBand1: TppSummaryBand
    mmHeight = 10000
    object ppDBCalc1: TppDBCalc
      DataPipelineName = 'ppPayments'
      DBCalcType = dcCount
      AutoSize = False
      mmHeight = 5000
      mmWidth = 15000
      BandType = 7
    end
    object ppDBCalc2: TppDBCalc
      DataField = 'AMOUNT'
      DataPipelineName = 'ppPayments'
      AutoSize = False
      mmHeight = 5000
      mmLeft = 20000
      mmWidth = 15000
      BandType = 7
    end
  end
  object ppAutoSearchField1: TppAutoSearchField
    FieldAlias = 'Loan'
    FieldName = 'LOAN'
    DataPipelineName = 'ppPayments'
  end
end
)";

class BurstRender : public testing::Test {
protected:
    void SetUp() override {
        write("statement.rtm", kStatement);
        // L-1 fills three pages, L/2 one row, L-3 two pages.
        QByteArray rows = "LOAN:dtString,AMOUNT:dtInteger\n";
        for (int n = 1; n <= 14; ++n)
            rows += "L-1," + QByteArray::number(n) + "\n";
        rows += "L/2,100\n";
        for (int n = 1; n <= 7; ++n)
            rows += "L-3," + QByteArray::number(10 * n) + "\n";
        write("payments.csv", rows);
    }
    QString at(const QString& name) const { return folder.filePath(name); }
    QString write(const QString& name, const QByteArray& bytes) const {
        QFile file(at(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return at(name);
    }
    static QByteArray bytesOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    QStringList burst(const QString& data, const QStringList& more) const {
        return QStringList{at("statement.rtm"), "--data", "Payments=" + data, "--burst-by", "Payments.LOAN"} +
               more;
    }
    QTemporaryDir folder;
};

// Each value's files hold the pages a render of that value's rows alone
// makes: its own title, page numbers and count, its own totals. So with
// both ways of counting the pages.
TEST_F(BurstRender, EachFileIsTheRenderOfItsValueAlone) {
    for (const char* pass : {"one", "two"}) {
        SCOPED_TRACE(pass);
        const QString out = at(QStringLiteral("out-%1").arg(pass));
        ASSERT_TRUE(QDir().mkpath(out));
        const CommandRun run = render(
            burst(at("payments.csv"),
                  {"--pass", pass, "--archive", out + "/{value}.raf", "--report-text", out + "/{value}.txt",
                   "--pdf", out + "/{value}.pdf", "--reproducible", "--png", out + "/{value}/"}));
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(QDir(out).entryList(QDir::Files),
                  QStringList({"L%2F2.pdf", "L%2F2.raf", "L%2F2.txt", "L-1.pdf", "L-1.raf", "L-1.txt",
                               "L-3.pdf", "L-3.raf", "L-3.txt"}));
        EXPECT_EQ(QDir(out + "/L-1").entryList(QDir::Files),
                  QStringList({"page-0001.png", "page-0002.png", "page-0003.png"}));
        for (const char* loan : {"L-1", "L/2", "L-3"}) {
            SCOPED_TRACE(loan);
            const CommandRun alone =
                render({at("statement.rtm"), "--data", "Payments=" + at("payments.csv"), "--search",
                        QStringLiteral("Loan=%1").arg(loan), "--pass", pass, "--archive", at("alone.raf"),
                        "--report-text", at("alone.txt"), "--pdf", at("alone.pdf"), "--reproducible"});
            ASSERT_EQ(alone.status, 0) << alone.err.toStdString();
            const QString name = out + u'/' + burstFileNamePart(QString::fromUtf8(loan));
            EXPECT_EQ(bytesOf(name + ".txt"), bytesOf(at("alone.txt")));
            EXPECT_EQ(bytesOf(name + ".raf"), bytesOf(at("alone.raf")));
            EXPECT_EQ(bytesOf(name + ".pdf"), bytesOf(at("alone.pdf")));
        }
        EXPECT_TRUE(bytesOf(out + "/L-3.txt").contains("Page 2 of 2"));
    }
}

// Whatever a value holds, it names one file in the folder chosen, and two
// values never name the same file.
TEST(BurstFileNames, AValueIsOneNameInTheFolder) {
    const std::pair<const char*, const char*> cases[] = {
        {"ACME-7_b", "ACME-7_b"},                         // letters, digits, - and _ stand
        {"Müller Söhne", "Müller Söhne"},                 // letters of any script, a blank inside
        {"a/b", "a%2Fb"},                                 // no folder of its own
        {"..", "%2E%2E"},                                 // nor the folder above
        {".hidden", "%2Ehidden"},                         // nor a hidden file
        {"v1.2", "v1.2"},                                 // a dot inside is a dot
        {"trail. ", "trail.%20"},                         // dropped at the end by some systems
        {"50%", "50%25"},                                 // the escape itself is escaped
        {"a\\b:c*?\"<>|", "a%5Cb%3Ac%2A%3F%22%3C%3E%7C"}, // what other systems refuse
        {"line\nbreak\ttab", "line%0Abreak%09tab"},       // control characters
        {"€", "%E2%82%AC"},                               // a symbol is not a letter
        {"\xe2\x80\x8b", "%E2%80%8B"},                    // a zero-width space is not a letter
    };
    for (const auto& [value, name] : cases)
        EXPECT_EQ(burstFileNamePart(QString::fromUtf8(value)), QString::fromUtf8(name)) << value;
    EXPECT_EQ(burstFileNamePart(QString(QChar(0)) + "x"), "%00x");
    EXPECT_NE(burstFileNamePart("a%2Fb"), burstFileNamePart("a/b"));
}

// A value that cannot name its files stops the burst with a data error;
// the files of the values before it are complete and stay.
TEST_F(BurstRender, AValueThatCannotNameItsFilesStopsTheBurst) {
    struct Case {
        const char* name;
        QByteArray rows;
        const char* message;
    };
    const Case cases[] = {
        {"a value that comes back after others", "a,1\na,2\nb,3\na,4\n", "do not stand together"},
        {"an empty value", "a,1\n,2\nb,3\n", "without a value"},
        {"a value longer than a file name", "a,1\n" + QByteArray(300, 'x') + ",2\n", "longer than 255 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString data = write("rows.csv", "LOAN:dtString,AMOUNT:dtInteger\n" + c.rows);
        const QString out = at(QString::fromLatin1(c.name).replace(u' ', u'-'));
        ASSERT_TRUE(QDir().mkpath(out));
        const CommandRun run = render(burst(data, {"--report-text", out + "/{value}.txt"}));
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.message))) << run.err.toStdString();
        EXPECT_TRUE(bytesOf(out + "/a.txt").contains("Page 1 of 1"));
    }
}

TEST_F(BurstRender, UsageMistakes) {
    const std::pair<QStringList, const char*> cases[] = {
        {{"--pdf", at("all.pdf")}, "would be the same for every value"},
        {{"--dump"}, "--burst-by writes files"},
        {{"--text", at("{value}.txt"), "--print"}, "does not --print"},
    };
    for (const auto& [more, message] : cases) {
        const CommandRun run = render(burst(at("payments.csv"), more));
        EXPECT_EQ(run.status, 2) << message;
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(message))) << run.err.toStdString();
    }
    const CommandRun unknown = render({at("statement.rtm"), "--data", "Payments=" + at("payments.csv"),
                                       "--burst-by", "Loans.LOAN", "--text", at("{value}.txt")});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.err.contains("no --data gives")) << unknown.err.toStdString();
    const CommandRun noField = render({at("statement.rtm"), "--data", "Payments=" + at("payments.csv"),
                                       "--burst-by", "Payments.BRANCH", "--text", at("{value}.txt")});
    EXPECT_EQ(noField.status, 1);
    EXPECT_TRUE(noField.err.contains("has no field BRANCH")) << noField.err.toStdString();
}

} // namespace
