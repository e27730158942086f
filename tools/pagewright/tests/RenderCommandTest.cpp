#include "RenderCommand.h"
#include "CommandRun.h"
#include "ComponentStream.h"
#include "PostgresServer.h"
#include "TraProgramStream.h"
#include "TraScriptLimits.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

CommandRun render(const QStringList& arguments) {
    return runCommand([&](QTextStream& out, QTextStream& err, const Clock& clock) {
        return runRenderCommand(arguments, out, err, clock);
    });
}

// A listing of the field NAME, 10000 a line on a 100000 square page with
// margins of 10000: eight lines a page. `pipeline` is the name the template
// calls its pipeline by.
QByteArray listing(const QByteArray& pipeline) {
    return "object Report1: TppReport\n"
           "  PrinterSetup.mmMarginBottom = 10000\n"
           "  PrinterSetup.mmMarginLeft = 10000\n"
           "  PrinterSetup.mmMarginRight = 10000\n"
           "  PrinterSetup.mmMarginTop = 10000\n"
           "  PrinterSetup.mmPaperHeight = 100000\n"
           "  PrinterSetup.mmPaperWidth = 100000\n"
           "  AutoStop = False\n"
           "  DataPipeline = " +
           pipeline +
           "\n"
           "  object ppDetailBand1: TppDetailBand\n"
           "    mmHeight = 10000\n"
           "    object ppDBText1: TppDBText\n"
           "      DataField = 'NAME'\n"
           "      DataPipelineName = '" +
           pipeline +
           "'\n"
           "      AutoSize = False\n"
           "      mmHeight = 5000\n"
           "      mmWidth = 30000\n"
           "      BandType = 4\n"
           "    end\n"
           "  end\n"
           "end\n";
}

class RenderCommandTest : public testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // A CSV of `rows` names, "row 1" ... .
    QString names(int rows) {
        QByteArray csv = "NAME\n";
        for (int row = 1; row <= rows; ++row)
            csv += "row " + QByteArray::number(row) + "\n";
        return write(QStringLiteral("names.csv"), csv);
    }
    // The page headers and texts of a dump, without the geometry (nor the pages' outlines).
    static QStringList outline(const QString& dump) {
        QStringList lines;
        for (const QString& line : dump.split(u'\n', Qt::SkipEmptyParts))
            if (!line.startsWith(u"TppOutlineDrawCommand "))
                lines << (line.startsWith(u"page") ? line : line.section(u'"', 1, 1));
        return lines;
    }
    QTemporaryDir folder;
};

TEST_F(RenderCommandTest, NameIsThePipelinesUserNameHoweverTheTemplateCallsIt) {
    const QString data = QStringLiteral("Orders=") + names(3);
    const QStringList expected = {"page 1 of 1", "row 1", "row 2", "row 3"};
    const std::pair<const char*, QByteArray> templates[] = {
        {"designed.rtm", listing("ppOrders")},
        {"by hand.rtm", listing("Orders")},
        {"other case.rtm", listing("PPORDERS")},
        {"binary.rtm", writeComponentStream(parseComponentStream(listing("ppOrders")), StreamForm::Binary)},
    };
    for (const auto& [name, bytes] : templates) {
        const CommandRun run = render({write(QString::fromLatin1(name), bytes), "--data", data, "--dump"});
        EXPECT_EQ(run.status, 0) << name << ": " << run.err.toStdString();
        EXPECT_EQ(outline(run.out), expected) << name;
    }
}

// The detail's current record follows its master's: a text of the detail
// beside the master's shows the first line of each order.
TEST_F(RenderCommandTest, ALinkMakesOnePipelineTheDetailOfAnother) {
    QByteArray withDetail = listing("ppOrders");
    withDetail.replace("    end\n  end\nend\n", "    end\n"
                                                "    object ppDBText2: TppDBText\n"
                                                "      DataField = 'ITEM'\n"
                                                "      DataPipelineName = 'ppLines'\n"
                                                "      AutoSize = False\n"
                                                "      mmLeft = 40000\n"
                                                "      mmHeight = 5000\n"
                                                "      mmWidth = 30000\n"
                                                "      BandType = 4\n"
                                                "    end\n"
                                                "  end\n"
                                                "end\n");
    const QString report = write(QStringLiteral("orders.rtm"), withDetail);
    const QString orders = QStringLiteral("Orders=") + write("orders.csv", "NAME\nA\nB\nC\n");
    const QString lines =
        QStringLiteral("Lines=") + write("lines.csv", "ORDER,ITEM\nA,a1\nA,a2\nB,b1\nC,c1\n");
    const CommandRun linked =
        render({report, "--data", orders, "--data", lines, "--link", "Lines.ORDER=Orders.NAME", "--dump"});
    ASSERT_EQ(linked.status, 0) << linked.err.toStdString();
    EXPECT_EQ(outline(linked.out), QStringList({"page 1 of 1", "A", "a1", "B", "b1", "C", "c1"}));

    const CommandRun misspelt =
        render({report, "--data", orders, "--data", lines, "--link", "Lines.ORDER_ID=Orders.NAME", "--dump"});
    EXPECT_EQ(misspelt.status, 1);
    EXPECT_TRUE(misspelt.err.contains("--link: the pipeline Lines has no field ORDER_ID."))
        << misspelt.err.toStdString();
}

TEST_F(RenderCommandTest, PagesAskedForAreTheOnlyOnesWritten) {
    const QString report = write(QStringLiteral("listing.rtm"), listing("ppOrders"));
    const QString data = QStringLiteral("Orders=") + names(20); // pages of 8, 8 and 4
    for (const QString& pass : {QStringLiteral("one"), QStringLiteral("two")}) {
        const CommandRun run = render({report, "--data", data, "--pass", pass, "--pages", "1,3", "--dump"});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QStringList lines = outline(run.out);
        ASSERT_EQ(lines.size(), 2 + 8 + 4) << run.out.toStdString();
        EXPECT_EQ(lines[0], "page 1 of 3") << pass.toStdString();
        EXPECT_EQ(lines[1], "row 1");
        EXPECT_EQ(lines[9], "page 3 of 3") << pass.toStdString();
        EXPECT_EQ(lines[10], "row 17")
            << "page 3 continues where page 2 ended, though page 2 was not asked for";
    }
}

TEST_F(RenderCommandTest, SqliteTablesAndQueriesFeedThePipeline) {
    const QString database = folder.filePath(QStringLiteral("shop.db"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("render-test"));
        db.setDatabaseName(database);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("CREATE TABLE orders (NAME TEXT, QTY INTEGER)")));
        ASSERT_TRUE(
            query.exec(QStringLiteral("INSERT INTO orders VALUES ('pens', 3), ('ink', 1), ('paper', 7)")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("render-test"));
    const QString report = write(QStringLiteral("listing.rtm"), listing("ppOrders"));
    const std::pair<QString, QStringList> cases[] = {
        {"sqlite:" + database + "?table=orders", {"page 1 of 1", "pens", "ink", "paper"}},
        {"sqlite:" + database + "?query=SELECT NAME FROM orders WHERE QTY > 2 ORDER BY NAME",
         {"page 1 of 1", "paper", "pens"}},
    };
    for (const auto& [source, expected] : cases) {
        const CommandRun run = render({report, "--data", "Orders=" + source, "--dump"});
        EXPECT_EQ(run.status, 0) << source.toStdString() << ": " << run.err.toStdString();
        EXPECT_EQ(outline(run.out), expected) << source.toStdString();
    }
}

// Rows are read as the pages need them and read again from a page's first
// row when a page is made alone; a page must come out the same either way,
// from every kind of source, also far beyond the rows read last.
TEST_F(RenderCommandTest, EveryPageAskedForAloneIsThePageOfTheWholeRun) {
    constexpr int kRows = 1000; // 125 pages of 8
    const QString database = folder.filePath(QStringLiteral("names.db"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("pages-alone"));
        db.setDatabaseName(database);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        query.exec(QStringLiteral("CREATE TABLE names (NAME TEXT)"));
        db.transaction();
        for (int row = 1; row <= kRows; ++row)
            query.exec(QStringLiteral("INSERT INTO names VALUES ('row %1')").arg(row));
        db.commit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("pages-alone"));
    QByteArray declared = "NAME:dtString\n";
    for (int row = 1; row <= kRows; ++row)
        declared += "row " + QByteArray::number(row) + "\n";
    const PostgresServer& server = PostgresServer::shared();
    ASSERT_TRUE(server.problem.isEmpty()) << "no PostgreSQL server: " << server.problem.toStdString();
    server.execute({QStringLiteral("CREATE TABLE names AS SELECT 'row ' || n AS \"NAME\", n "
                                   "FROM generate_series(1, %1) AS n")
                        .arg(kRows)});
    const QString sources[] = {
        names(kRows),
        write(QStringLiteral("declared.csv"), declared),
        "sqlite:" + database + "?table=names",
        "sqlite:" + database + "?query=SELECT NAME FROM names ORDER BY rowid",
        server.socketSource("table=names"),
        server.socketSource(R"(query=SELECT "NAME" FROM names WHERE n > 0 ORDER BY n)"),
    };
    const QString report = write(QStringLiteral("listing.rtm"), listing("ppOrders"));
    // The dump of each page, by its number.
    const auto pagesOf = [](const QString& dump) {
        std::map<int, QString> pages;
        int page = 0;
        for (const QString& line : dump.split(u'\n', Qt::SkipEmptyParts)) {
            if (line.startsWith(u"page "))
                page = line.section(u' ', 1, 1).toInt();
            pages[page] += line + u'\n';
        }
        return pages;
    };
    for (const QString& source : sources) {
        for (const QString& pass : {QStringLiteral("one"), QStringLiteral("two")}) {
            const QStringList common = {report, "--data", "Orders=" + source, "--pass", pass, "--dump"};
            const CommandRun whole = render(common);
            ASSERT_EQ(whole.status, 0) << whole.err.toStdString();
            const auto all = pagesOf(whole.out);
            ASSERT_EQ(all.size(), 125u) << source.toStdString();
            const CommandRun alone = render(common + QStringList{"--pages", "125,1,64,2,124"});
            ASSERT_EQ(alone.status, 0) << alone.err.toStdString();
            const auto some = pagesOf(alone.out);
            ASSERT_EQ(some.size(), 5u) << source.toStdString() << " " << pass.toStdString();
            for (const auto& [page, dump] : some)
                EXPECT_EQ(dump.section(u'\n', 1), all.at(page).section(u'\n', 1))
                    << source.toStdString() << ", " << pass.toStdString() << " pass, page " << page;
        }
    }
}

TEST_F(RenderCommandTest, AReportWithoutPagesWritesNothingAndSucceeds) {
    // Without records a report makes no page unless it asks for a blank one.
    const QString report = write(QStringLiteral("listing.rtm"), listing("ppOrders"));
    const QString data = QStringLiteral("Orders=") + names(0);
    const CommandRun dump = render({report, "--data", data, "--dump"});
    EXPECT_EQ(dump.status, 0) << dump.err.toStdString();
    EXPECT_EQ(dump.out, "");
    const QString pictures = folder.filePath(QStringLiteral("pictures"));
    const CommandRun png = render({report, "--data", data, "--png", pictures});
    EXPECT_EQ(png.status, 0) << png.err.toStdString();
    EXPECT_FALSE(QDir(pictures).exists()) << "no folder for no pages";
}

// The listing whose text handles OnGetText: `variables` (declarations for
// its var section, or none) and the statements of `body`.
QByteArray withTextHandler(const QByteArray& variables, const QByteArray& body) {
    TraStoredProgram handler;
    handler.className = "TraEventHandler";
    handler.programName = "ppDBText1OnGetText";
    handler.programType = "ttProcedure";
    handler.source = "procedure ppDBText1OnGetText(var Text: String);\r\n" +
                     (variables.isEmpty() ? QByteArray() : "var\r\n  " + variables + "\r\n") + "begin\r\n" +
                     body + "\r\nend;";
    handler.componentName = "ppDBText1";
    handler.eventName = "OnGetText";
    handler.eventID = 53;
    QByteArray withCode = listing("ppOrders");
    withCode.chop(4); // the report's "end"
    withCode += "  object raCodeModule1: TraCodeModule\n    ProgramStream = {" +
                writeProgramStream({handler}).toHex().toUpper() + "}\n  end\nend\n";
    return withCode;
}

TEST_F(RenderCommandTest, ScriptsOfTheTemplateWriteFilesOnlyWhenAllowed) {
    // The text's OnGetText handler saves what it prints to a file.
    const QString saved = folder.filePath(QStringLiteral("saved.txt"));
    const QString report =
        write(QStringLiteral("scripted.rtm"),
              withTextHandler("L: TStringList;", "  L := TStringList.Create;\r\n  L.Add(Text);\r\n"
                                                 "  L.SaveToFile('" +
                                                     saved.toLatin1() + "');\r\n  L.Free;"));
    const QString data = QStringLiteral("Orders=") + names(2);

    const CommandRun refused = render({report, "--data", data, "--dump"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(u"SaveToFile reads or writes files")) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(saved));

    const CommandRun allowed = render({report, "--data", data, "--dump", "--allow-file-access"});
    ASSERT_EQ(allowed.status, 0) << allowed.err.toStdString();
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "row 2\r\n");
}

// The listing with a code module holding `programs`.
QByteArray listingWithCode(const std::vector<TraStoredProgram>& programs) {
    QByteArray withCode = listing("ppOrders");
    withCode.chop(4); // the report's "end"
    return withCode + "  object raCodeModule1: TraCodeModule\n    ProgramStream = {" +
           writeProgramStream(programs).toHex().toUpper() + "}\n  end\nend\n";
}

TraStoredProgram handlerOf(const QByteArray& object, const QByteArray& event, const QByteArray& header,
                           const QByteArray& body) {
    TraStoredProgram handler;
    handler.className = "TraEventHandler";
    handler.programName = object + event;
    handler.programType = "ttProcedure";
    handler.source = "procedure " + object + event + header + ";\r\nbegin\r\n" + body + "\r\nend;";
    handler.componentName = object;
    handler.eventName = event;
    return handler;
}

// A handler stored for an object or an event the template does not have is
// named on standard error and the report prints without it; --strict
// refuses such a template. The band's handler binds by its user name.
TEST_F(RenderCommandTest, HandlersThatCannotBindAreNamedAndRefusedWhenStrict) {
    const QString report = write(
        QStringLiteral("handlers.rtm"),
        listingWithCode({handlerOf("Totals", "OnPrint", "", ""), handlerOf("DBText1", "OnExplode", "", ""),
                         handlerOf("DBText1", "OnGetText", "(var Text: String)", "  Text := '#' + Text;"),
                         handlerOf("DetailBand1", "BeforePrint", "",
                                   "  DetailBand1.Visible := Orders.GetFieldValue('NAME') <> 'row 2';")}));
    const QString data = QStringLiteral("Orders=") + names(3);
    const QString messages =
        "pagewright render: Unable to load OnPrint code for Totals, no object with this name found.\n"
        "pagewright render: Unable to load OnExplode code for DBText1, \r\nOnExplode is not a valid event "
        "for a TppDBText.\n";

    const CommandRun lenient = render({report, "--data", data, "--dump"});
    EXPECT_EQ(lenient.status, 0) << lenient.err.toStdString();
    EXPECT_EQ(lenient.err.toStdString(), messages.toStdString());
    EXPECT_EQ(outline(lenient.out), QStringList({"page 1 of 1", "#row 1", "#row 3"}));

    const CommandRun strict = render({report, "--data", data, "--dump", "--strict"});
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.out, "");
    EXPECT_EQ(strict.err.toStdString(),
              (messages + "pagewright render: --strict: the template loaded with warnings\n").toStdString());
}

// A program that does not compile fails the render and says where and why.
TEST_F(RenderCommandTest, AProgramThatDoesNotCompileSaysWhereAndWhy) {
    const QString report = write(
        QStringLiteral("broken.rtm"),
        listingWithCode({handlerOf("DBText1", "OnGetText", "(var Text: String)", "  Text := Missing;")}));
    const CommandRun run = render({report, "--data", QStringLiteral("Orders=") + names(1), "--dump"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.toStdString(),
              "pagewright render: Could not compile program: DBText1OnGetText (line 3, "
              "column 11): Undeclared identifier: 'Missing'.\n");
}

// A template's script never hangs or exhausts the render: it is bounded
// unless the options lift the bounds, and going past one fails the render.
TEST_F(RenderCommandTest, ScriptsAreBoundedAndTheOptionsMoveTheBounds) {
    const QString data = QStringLiteral("Orders=") + names(2);
    const struct {
        const char* name;
        QByteArray variables;
        QByteArray body;
        QStringList options;
        const char* message;
    } cases[] = {
        {"a loop without end",
         "",
         "  while True do\r\n  begin\r\n  end;",
         {"--script-timeout", "0.3"},
         "ran longer than 0.3 seconds"},
        {"a loop without end, one run unbounded",
         "",
         "  while True do\r\n  begin\r\n  end;",
         {"--script-timeout", "0", "--script-total-timeout", "0.3"},
         "ran longer than 0.3 seconds in all"},
        {"a list that grows without end",
         "L: TStringList;",
         "  L := TStringList.Create;\r\n  while True do\r\n    L.Add(Text);",
         {"--script-memory", "1"},
         "would hold more than 1 MB"},
        {"objects never freed",
         "L: TStringList;",
         "  while True do\r\n    L := TStringList.Create;",
         {"--script-objects", "10"},
         "would hold more than 10 objects"},
    };
    for (const auto& c : cases) {
        const QString report = write(QStringLiteral("bounded.rtm"), withTextHandler(c.variables, c.body));
        const CommandRun run = render(QStringList{report, "--data", data, "--dump"} + c.options);
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_TRUE(run.err.contains(u"Could not run program: ppDBText1OnGetText"))
            << c.name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(c.message))) << c.name << ": " << run.err.toStdString();
    }

    // Without options the bounds are the defaults, and the help says which.
    const CommandRun help = render({"--help"});
    for (const auto& [option, bound] : {std::pair{"--script-timeout", TraScriptLimits::kRunSeconds},
                                        {"--script-total-timeout", TraScriptLimits::kTotalSeconds},
                                        {"--script-memory", double(TraScriptLimits::kBytes >> 20)},
                                        {"--script-objects", double(TraScriptLimits::kObjects)}}) {
        EXPECT_TRUE(help.out.contains(QLatin1String(option))) << option;
        EXPECT_TRUE(help.out.contains(QStringLiteral("(default %1)").arg(bound))) << option;
    }
}

// Report.Cancel in a script ends the render as a failure: it says so, and
// keeps none of the files it had begun.
TEST_F(RenderCommandTest, AScriptThatCancelsTheReportFailsTheRender) {
    const QString report = write(QStringLiteral("cancelled.rtm"), withTextHandler("", "  Report1.Cancel;"));
    const QString pdf = folder.filePath(QStringLiteral("cancelled.pdf"));
    const CommandRun run = render({report, "--data", QStringLiteral("Orders=") + names(30), "--pdf", pdf});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(u"the report's script cancelled it")) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(RenderCommandTest, TemplateAndDataErrorsSayWhatIsWrongAndFail) {
    const QString report = write(QStringLiteral("listing.rtm"), listing("ppOrders"));
    const QString data = QStringLiteral("Orders=") + names(2);
    struct Case {
        const char* what;
        QStringList arguments;
        QString message;
    };
    const Case cases[] = {
        {"no template file", {folder.filePath("missing.rtm"), "--data", data, "--dump"}, "File not found"},
        {"not a template", {write("junk.rtm", "hello"), "--data", data, "--dump"}, "Invalid Template Format"},
        {"no CSV file",
         {report, "--data", "Orders=" + folder.filePath("missing.csv"), "--dump"},
         "missing.csv"},
        {"a bad typed value",
         {report, "--data", "Orders=" + write("bad.csv", "NAME:dtInteger\nten\n"), "--dump"},
         "line 2"},
        {"a misspelt pipeline",
         {report, "--data", "Ordres=" + names(2), "--dump"},
         "The template has no pipeline Ordres; it refers to ppOrders."},
        {"no database file",
         {report, "--data", "Orders=sqlite:" + folder.filePath("none.db") + "?table=t", "--dump"},
         "does not exist"},
    };
    for (const Case& c : cases) {
        const CommandRun run = render(c.arguments);
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_TRUE(run.err.contains(c.message)) << c.what << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, "") << c.what;
    }
}

// A server's rows reach the report, its password from the environment or
// the password file, never from the command line; whatever keeps them from
// it ends the render with the reason and no pages, never a shorter report.
class ServerSourceTest : public RenderCommandTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.problem.isEmpty()) << "no PostgreSQL server: " << server.problem.toStdString();
        static bool loaded = false;
        if (!loaded)
            server.execute({"CREATE TABLE shop (\"NAME\" text, n integer)",
                            "INSERT INTO shop SELECT 'item ' || n, n FROM generate_series(1, 100) AS n"});
        loaded = true;
        for (const char* name : {"PGPASSWORD", "PGPASSFILE"}) {
            saved.emplace_back(name, qgetenv(name));
            qunsetenv(name);
        }
        // No ~/.pgpass of the machine's may answer for the test.
        qputenv("PGPASSFILE", folder.filePath("none").toLocal8Bit());
    }
    void TearDown() override {
        for (const auto& [name, value] : saved)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }
    CommandRun renderShop(const QString& source) {
        return render({write(QStringLiteral("listing.rtm"), listing("ppOrders")), "--data",
                       "Orders=" + source, "--dump"});
    }

    const PostgresServer& server = PostgresServer::shared();
    std::vector<std::pair<const char*, QByteArray>> saved;
};

TEST_F(ServerSourceTest, ThePasswordComesFromTheEnvironmentOrThePasswordFile) {
    const QString source = server.tcpSource(PostgresServer::kReader, "table=shop");
    qputenv("PGPASSWORD", PostgresServer::kReaderPassword);
    const CommandRun fromEnvironment = renderShop(source);
    EXPECT_EQ(fromEnvironment.status, 0) << fromEnvironment.err.toStdString();
    EXPECT_EQ(outline(fromEnvironment.out).mid(0, 3), QStringList({"page 1 of 13", "item 1", "item 2"}));

    qunsetenv("PGPASSWORD");
    const QString passwords =
        write(QStringLiteral("pgpass"),
              QStringLiteral("127.0.0.1:%1:%2:%3:%4\n")
                  .arg(server.port)
                  .arg(PostgresServer::kDatabase, PostgresServer::kReader, PostgresServer::kReaderPassword)
                  .toUtf8());
    QFile::setPermissions(passwords, QFile::ReadOwner | QFile::WriteOwner);
    qputenv("PGPASSFILE", passwords.toLocal8Bit());
    const CommandRun fromFile = renderShop(source);
    EXPECT_EQ(fromFile.status, 0) << fromFile.err.toStdString();
    EXPECT_EQ(fromFile.out, fromEnvironment.out);

    const CommandRun throughSocket =
        renderShop(QStringLiteral("postgresql://%1@/%2?host=%3&port=%4&query=SELECT * FROM shop ORDER BY n")
                       .arg(PostgresServer::kSuperuser, PostgresServer::kDatabase, server.socketFolder)
                       .arg(server.port));
    EXPECT_EQ(throughSocket.status, 0) << throughSocket.err.toStdString();
    EXPECT_EQ(throughSocket.out, fromEnvironment.out) << "the socket folder given as host=";
}

TEST_F(ServerSourceTest, WhatKeepsTheRowsAwayEndsTheRenderSayingWhy) {
    QTemporaryDir unused;
    const struct {
        const char* what;
        QString source;
        const char* password;
        QString message;
    } cases[] = {
        {"no server there",
         QStringLiteral("postgresql://reader@%1/postgres?table=shop")
             .arg(QString::fromLatin1(QUrl::toPercentEncoding(unused.path()))),
         nullptr, "Cannot connect to"},
        {"a wrong password", server.tcpSource(PostgresServer::kReader, "table=shop"), "wrong",
         "password authentication failed"},
        {"no password where one is asked", server.tcpSource(PostgresServer::kReader, "table=shop"), nullptr,
         "no password supplied"},
        {"a table that is not there", server.socketSource("table=shops"), nullptr,
         "\"shops\" does not exist"},
        {"a query the server refuses", server.socketSource("query=SELECT NAME FROM shop"), nullptr,
         "column \"name\" does not exist"},
        {"a row that fails on a later page",
         server.socketSource(R"(query=SELECT "NAME", 1 / (n - 90) FROM shop)"), nullptr, "division by zero"},
        {"a driver that is not installed", "mysql://reader@localhost/shop?table=shop", nullptr,
         "needs Qt's SQL driver QMYSQL"},
    };
    for (const auto& c : cases) {
        if (c.password)
            qputenv("PGPASSWORD", c.password);
        else
            qunsetenv("PGPASSWORD");
        const CommandRun run = renderShop(c.source);
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_TRUE(run.err.contains(c.message)) << c.what << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, "") << c.what;
    }
}

TEST_F(ServerSourceTest, APasswordInTheAddressIsRefusedBeforeAnythingIsRead) {
    for (const QString& source :
         {QStringLiteral("postgresql://reader:secret@localhost/postgres?table=shop"),
          QStringLiteral("postgresql://reader@localhost/postgres?password=secret&table=shop")}) {
        const CommandRun run = renderShop(source);
        EXPECT_EQ(run.status, 2) << source.toStdString();
        EXPECT_TRUE(run.err.contains("a password does not belong in the --data address"))
            << run.err.toStdString();
        EXPECT_FALSE(run.err.contains("secret")) << "the message does not repeat it";
    }
}

// A property that does not read ends the render, unless the user asks to
// go on without it; each skipped one is then named on standard error.
TEST_F(RenderCommandTest, ReadErrorsEndTheRenderUnlessIgnored) {
    const QString report =
        write(QStringLiteral("faulty.rtm"),
              listing("ppOrders")
                  .replace("      AutoSize = False\n", "      AutoSize = False\n      Colour = 1\n")
                  .replace("  AutoStop = False\n", "  AutoStop = False\n  PageLimit = 'no'\n"));
    const QString data = QStringLiteral("Orders=") + names(2);
    const CommandRun stopped = render({report, "--data", data, "--dump"});
    EXPECT_EQ(stopped.status, 1);
    EXPECT_EQ(stopped.out, "");
    EXPECT_TRUE(stopped.err.contains("Report1.PageLimit")) << stopped.err.toStdString();
    EXPECT_FALSE(stopped.err.contains("Colour")) << "the first error ends it";

    const CommandRun ignored = render({report, "--data", data, "--ignore-read-errors", "--dump"});
    EXPECT_EQ(ignored.status, 0) << ignored.err.toStdString();
    EXPECT_EQ(outline(ignored.out), QStringList({"page 1 of 1", "row 1", "row 2"}));
    EXPECT_EQ(ignored.err.count(QStringLiteral("pagewright render: skipped: Error reading ")), 2)
        << ignored.err.toStdString();
    EXPECT_TRUE(ignored.err.contains("ppDBText1.Colour")) << ignored.err.toStdString();
}

// A criterion that names no pipeline searches the report's own; one that
// restricts rows no --data gives is an error naming it, never skipped.
TEST_F(RenderCommandTest, SearchCriteriaApplyToTheirPipelineOrTheReportsOwn) {
    const auto withCriterion = [this](const QString& name, const QByteArray& criterion) {
        QByteArray text = listing("ppOrders");
        text.replace("  end\nend\n", "  end\n"
                                     "  object ppAutoSearchField1: TppAutoSearchField\n"
                                     "    FieldName = 'NAME'\n" +
                                         criterion + "  end\nend\n");
        return write(name, text);
    };
    const QString data = QStringLiteral("Orders=") + names(3);

    const CommandRun own =
        render({withCriterion("own.rtm", ""), "--data", data, "--search", "NAME=row 2", "--dump"});
    EXPECT_EQ(own.status, 0) << own.err.toStdString();
    EXPECT_EQ(outline(own.out), QStringList({"page 1 of 1", "row 2"}));

    const CommandRun byTable =
        render({withCriterion("table.rtm", "    TableName = 'Orders'\n    SearchExpression = 'row 3'\n"),
                "--data", data, "--dump"});
    EXPECT_EQ(byTable.status, 0) << byTable.err.toStdString();
    EXPECT_EQ(outline(byTable.out), QStringList({"page 1 of 1", "row 3"}));

    const QString elsewhere = withCriterion("elsewhere.rtm", "    DataPipelineName = 'ppInvoices'\n");
    const CommandRun refused = render({elsewhere, "--data", data, "--search", "NAME=row 2", "--dump"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err.toStdString(), "pagewright render: The search criterion ppAutoSearchField1 (NAME) "
                                         "searches ppInvoices, which no --data gives.\n");

    // Without a value it restricts nothing, wherever it points.
    const CommandRun unrestricted = render({elsewhere, "--data", data, "--dump"});
    EXPECT_EQ(unrestricted.status, 0) << unrestricted.err.toStdString();
    EXPECT_EQ(outline(unrestricted.out), QStringList({"page 1 of 1", "row 1", "row 2", "row 3"}));
}

TEST_F(RenderCommandTest, UsageMistakesShowTheUsage) {
    const QString report = write(QStringLiteral("listing.rtm"), listing("ppOrders"));
    QByteArray criteria = listing("ppOrders");
    criteria.replace("  end\nend\n", "  end\n"
                                     "  object ppAutoSearchField1: TppAutoSearchField\n"
                                     "    FieldName = 'NAME'\n"
                                     "  end\n"
                                     "  object ppAutoSearchField2: TppAutoSearchField\n"
                                     "    FieldName = 'NAME'\n"
                                     "  end\n"
                                     "  object ppAutoSearchField3: TppAutoSearchField\n"
                                     "    DataType = dtInteger\n"
                                     "    FieldAlias = 'Amount'\n"
                                     "    FieldName = 'AMOUNT'\n"
                                     "  end\n"
                                     "end\n");
    const QString searching = write(QStringLiteral("searching.rtm"), criteria);
    const QString data = QStringLiteral("Orders=") + names(2);
    const std::pair<QStringList, QString> cases[] = {
        {{report, "--data", data}, "--dump or --png DIR"},
        {{report, "--dump", "--png", "out"}, "either --dump or --png DIR"},
        {{report, "--data", data, "--link", "Lines.id", "--dump"},
         "--link expects DETAIL.FIELD=MASTER.FIELD"},
        {{report, "--data", data, "--link", "Lines.order=Orders.id", "--dump"},
         "--link names the pipeline Lines, which no --data gives"},
        {{report, "--data", data, "--link", "Orders.NAME=orders.NAME", "--dump"},
         "--link cannot make Orders its own master"},
        {{report, "--data", data, "--data", "Lines=l.csv", "--data", "Items=i.csv", "--link",
          "Lines.order=Orders.NAME", "--link", "Lines.item=Items.NAME", "--dump"},
         "--link gives Lines two masters"},
        {{"--dump"}, "which TEMPLATE?"},
        {{report, "--data", "Orders", "--dump"}, "--data expects NAME=SOURCE"},
        {{report, "--data", data, "--data", "orders=x.csv", "--dump"}, "twice"},
        {{report, "--pages", "none", "--dump"}, "is not a list of pages"},
        {{report, "--pass", "three", "--dump"}, "--pass is one or two"},
        {{report, "--dump", "--dpi", "300"}, "--dpi goes with --png DIR"},
        {{report, "--dump", "--script-timeout", "soon"}, "--script-timeout expects a number of seconds"},
        {{report, "--dump", "--script-memory", "-1"}, "--script-memory expects a number of megabytes"},
        {{report, "--png", "out", "--dpi", "0"}, "--dpi needs a resolution from 10 to 1200"},
        {{report, "--data", data, "--search", "Country", "--dump"}, "--search expects NAME=VALUE"},
        {{report, "--data", data, "--search", "Country=US", "--dump"},
         "--search: the template has no search criterion Country; it has none"},
        {{searching, "--data", data, "--search", "Amount=ten", "--dump"},
         "--search Amount: ten is not a valid number."},
        {{searching, "--data", data, "--search", "NAME=x", "--dump"},
         "--search: NAME names several search criteria; name one of ppAutoSearchField1 (NAME), "
         "ppAutoSearchField2 (NAME), ppAutoSearchField3 (AMOUNT)"},
    };
    for (const auto& [arguments, message] : cases) {
        const CommandRun run = render(arguments);
        EXPECT_EQ(run.status, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(message)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("Usage: pagewright render")) << run.err.toStdString();
    }
    const CommandRun help = render({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains("user name")) << "--help says what NAME is";
}

} // namespace
