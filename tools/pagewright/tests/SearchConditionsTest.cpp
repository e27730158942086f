/*
 * Checks that one search condition keeps the same rows whether it is applied to a CSV file, a
 * SQLite table or a table on the shared PostgreSQL server. The fixture writes the same five rows
 * into each source, and `kept` opens a source with a single condition and reads back the NAME
 * column in row order. Each case in the table is run against all three sources, and a few further
 * checks cover query sources, values with quotes and unknown columns.
 */
#include "SearchConditions.h"
#include "DataSourceOption.h"
#include "PagewrightErrors.h"
#include "PostgresServer.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The same rows as a CSV file, a SQLite table and a table of a PostgreSQL
// server: a search must keep the same ones from each, the SQL paths through
// their WHERE clause, the CSV path in memory.
class SearchConditionsTest : public testing::Test {
protected:
    // Bob's empty AMOUNT in the CSV stands for the NULL in both SQL tables, so the blank and
    // not-equal cases can expect the same rows from every source.
    SearchConditionsTest() {
        QFile csv(folder.filePath("rows.csv"));
        EXPECT_TRUE(csv.open(QIODevice::WriteOnly));
        csv.write("NAME:dtString,AMOUNT:dtInteger\n"
                  "Ann,120\nann,80\nBob,\n\"O'Hara;--\",300\n50%,10\n");
        csv.close();
        {
            // A named connection keeps the default one untouched; the inner scope destroys `db`
            // and `query` before `removeDatabase`, because Qt warns when a connection is removed
            // while still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "search-rows");
            db.setDatabaseName(folder.filePath("rows.db"));
            EXPECT_TRUE(db.open());
            QSqlQuery query(db);
            EXPECT_TRUE(query.exec("CREATE TABLE rows (NAME TEXT, AMOUNT INTEGER)"));
            EXPECT_TRUE(query.exec("INSERT INTO rows VALUES ('Ann', 120), ('ann', 80), ('Bob', NULL), "
                                   "('O''Hara;--', 300), ('50%', 10)"));
            db.close();
        }
        QSqlDatabase::removeDatabase("search-rows");
        // The server is shared by every test in the process, so its table is created at most once;
        // `loaded` is set even when the server reported a problem, so no later fixture tries
        // again.
        static bool loaded = false;
        if (!loaded && server.problem.isEmpty())
            server.execute({R"(CREATE TABLE search_rows ("NAME" text, "AMOUNT" integer))",
                            "INSERT INTO search_rows VALUES ('Ann', 120), ('ann', 80), ('Bob', NULL), "
                            "('O''Hara;--', 300), ('50%', 10)"});
        loaded = true;
    }

    // Walks from `first()` until `eof()`, so the expected lists below depend on the order in which
    // each source returns its rows.
    static QStringList names(Dataset& rows) {
        QStringList found;
        for (rows.first(); !rows.eof(); rows.next())
            found << rows.value("NAME").toString();
        return found;
    }

    // Builds a data source named "Rows" with only this condition, and reads the NAME column of
    // whatever rows it keeps.
    QStringList kept(const QString& source, const SearchCondition& condition) const {
        return names(*DataSourceOption{"Rows", source}.open({condition}));
    }

    const PostgresServer& server = PostgresServer::shared();
    // Each fixture gets a fresh folder, which is removed together with its CSV and SQLite files
    // when the fixture is destroyed.
    QTemporaryDir folder;
};

TEST_F(SearchConditionsTest, SqlAndMemoryKeepTheSameRows) {
    // Without a server the test fails here instead of passing on only two of the three sources.
    ASSERT_TRUE(server.problem.isEmpty()) << "no PostgreSQL server: " << server.problem.toStdString();
    const QStringList all{"Ann", "ann", "Bob", "O'Hara;--", "50%"};
    const struct {
        const char* name;
        SearchCondition condition;
        QStringList rows;
    } cases[] = {
        {"equal texts compare with their case", {"NAME", soEqual, dtString, {"Ann"}, {}}, {"Ann"}},
        {"a null is no value that differs",
         {"AMOUNT", soNotEqual, dtInteger, {120}, {}},
         {"ann", "O'Hara;--", "50%"}},
        {"less than", {"AMOUNT", soLessThan, dtInteger, {100}, {}}, {"ann", "50%"}},
        {"less or equal", {"AMOUNT", soLessThanOrEqualTo, dtInteger, {80}, {}}, {"ann", "50%"}},
        {"greater than", {"AMOUNT", soGreaterThan, dtInteger, {120}, {}}, {"O'Hara;--"}},
        {"greater or equal", {"AMOUNT", soGreaterThanOrEqualTo, dtInteger, {120}, {}}, {"Ann", "O'Hara;--"}},
        {"begins with, any case", {"NAME", soLike, dtString, {"an"}, {}}, {"Ann", "ann"}},
        {"a % in the value is a percent sign", {"NAME", soLike, dtString, {"50%"}, {}}, {"50%"}},
        {"the wildcard stands for a run", {"NAME", soLike, dtString, {"O*--"}, "*"}, {"O'Hara;--"}},
        {"does not begin with", {"NAME", soNotLike, dtString, {"a"}, {}}, {"Bob", "O'Hara;--", "50%"}},
        {"between takes both ends", {"AMOUNT", soBetween, dtInteger, {80, 120}, {}}, {"Ann", "ann"}},
        {"not between", {"AMOUNT", soNotBetween, dtInteger, {80, 120}, {}}, {"O'Hara;--", "50%"}},
        {"a quote and a semicolon match as written",
         {"NAME", soInList, dtString, {"Ann", "O'Hara;--"}, {}},
         {"Ann", "O'Hara;--"}},
        {"not in the list", {"NAME", soNotInList, dtString, {"Ann", "O'Hara;--"}, {}}, {"ann", "Bob", "50%"}},
        {"blank", {"AMOUNT", soBlank, dtInteger, {}, {}}, {"Bob"}},
        {"not blank", {"AMOUNT", soNotBlank, dtInteger, {}, {}}, {"Ann", "ann", "O'Hara;--", "50%"}},
        {"a value that would end the statement",
         {"NAME", soEqual, dtString, {"x'); DROP TABLE rows; --"}, {}},
         {}},
    };
    // Every case runs against all three sources, and the failure message names the source that
    // disagreed.
    for (const auto& row : cases) {
        EXPECT_EQ(kept(folder.filePath("rows.csv"), row.condition), row.rows) << row.name << " (CSV)";
        EXPECT_EQ(kept("sqlite:" + folder.filePath("rows.db") + "?table=rows", row.condition), row.rows)
            << row.name << " (SQLite)";
        EXPECT_EQ(kept(server.socketSource("table=search_rows"), row.condition), row.rows)
            << row.name << " (PostgreSQL)";
    }
    // The query alone keeps Ann (120), ann (80) and O'Hara (300); the begins-with "a" search then
    // narrows this to Ann and ann, so the condition is applied on top of the query.
    EXPECT_EQ(kept(server.socketSource("query=SELECT * FROM search_rows WHERE \"AMOUNT\" > 50;"),
                   {"NAME", soLike, dtString, {"a"}, {}}),
              QStringList({"Ann", "ann"}))
        << "a server's query is searched as it stands";
    EXPECT_EQ(kept("sqlite:" + folder.filePath("rows.db") + "?query=SELECT * FROM rows WHERE AMOUNT > 50;",
                   {"NAME", soLike, dtString, {"a"}, {}}),
              QStringList({"Ann", "ann"}))
        << "a query is searched as it stands";
    // After the case whose value holds a quote and a semicolon, the SQLite table must still return
    // all five rows.
    EXPECT_EQ(
        kept("sqlite:" + folder.filePath("rows.db") + "?table=rows", {"NAME", soNotBlank, dtString, {}, {}}),
        all)
        << "the table is still there";
    // A condition on a column the CSV lacks throws rather than keeping no rows.
    EXPECT_THROW(kept(folder.filePath("rows.csv"), {"COLOUR", soEqual, dtString, {"red"}, {}}), EDataError);
}

} // namespace
