/*
 * Compares datasets that read their rows as the cursor moves with a MemoryTable holding the same
 * 2000 rows. The streamed sources are SQLite and PostgreSQL tables and queries, and CSV files with
 * declared or guessed types. walk drives a fixed series of moves, bookmarks, counts and a locate
 * and records what the cursor reports after each step; the parameterized test requires the same
 * record from every source. Other tests put a failure far ahead, remove or cut the source mid-way,
 * or edit after streaming.
 */
#include "CsvDataset.h"
#include "MemoryTable.h"
#include "PagewrightErrors.h"
#include "PostgresServer.h"
#include "SqlDataset.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// More rows than the window the cursor keeps and than a CSV index step, so
// every way back (the window, a seek, the query run again) is taken.
constexpr int kRows = 2000;

// Row n is named "r" followed by n, so row 1999 is r1999; the PostgreSQL insert builds the same
// names with 'r' || n.
QString rowName(int n) {
    return QStringLiteral("r%1").arg(n);
}

// Inserts rows 1 to kRows in one transaction, so they are committed together. It answers the open
// connection for the dataset to use.
QSqlDatabase sqliteFile(const QString& path, const QString& connection) {
    QSqlDatabase db = SqlDataset::openSqlite(path, connection);
    QSqlQuery query(db);
    query.exec("CREATE TABLE t (n INTEGER, name TEXT)");
    db.transaction();
    query.prepare("INSERT INTO t VALUES (?, ?)");
    for (int n = 1; n <= kRows; ++n) {
        query.addBindValue(n);
        query.addBindValue(rowName(n));
        query.exec();
    }
    db.commit();
    return db;
}

// Writes the header line, then one "n,rn" line per row. The QFile closes as the function returns.
QString writeCsv(const QString& path, const QByteArray& header, int rows = kRows) {
    QByteArray csv = header + "\n";
    for (int n = 1; n <= rows; ++n)
        csv += QByteArray::number(n) + "," + rowName(n).toUtf8() + "\n";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(csv);
    return path;
}

// The same rows behind each kind of dataset; the in-memory table is the
// reference the streamed ones must walk exactly like.
struct Source {
    const char* name;
    std::function<std::unique_ptr<Dataset>(const QTemporaryDir&)> make;
};

std::unique_ptr<Dataset> memoryRows(const QTemporaryDir&) {
    auto table = std::make_unique<MemoryTable>();
    table->setFieldDefs({{"n", FieldType::Integer, 0, 0}, {"name", FieldType::String, 0, 0}});
    table->open();
    for (int n = 1; n <= kRows; ++n) {
        table->append();
        table->setValue(0, n);
        table->setValue(1, rowName(n));
        table->post();
    }
    table->first();
    return table;
}

std::unique_ptr<Dataset> sqlRows(const QTemporaryDir& folder, bool table) {
    // Each call uses a new connection name (streamed1, streamed2, and so on), so no two datasets
    // share one.
    static int connections = 0;
    auto dataset = std::make_unique<SqlDataset>();
    dataset->setDatabase(
        sqliteFile(folder.filePath("rows.db"), QStringLiteral("streamed%1").arg(++connections)));
    // The WHERE holds for every row, so the query yields the same 2000 rows as the table, in n
    // order.
    if (table)
        dataset->setTable("t");
    else
        dataset->setQuery("SELECT n, name FROM t WHERE n > 0 ORDER BY n;");
    dataset->open();
    return dataset;
}

// The same rows in a table of the test server, made once a process.
std::unique_ptr<Dataset> postgresRows(bool table) {
    const PostgresServer& server = PostgresServer::shared();
    if (!server.problem.isEmpty())
        throw std::runtime_error("no PostgreSQL server: " + server.problem.toStdString());
    // The table is filled on the first call only; later calls reuse it on the shared server.
    static bool loaded = false;
    if (!loaded) {
        server.execute(
            {"CREATE TABLE t (n integer, name text)",
             QStringLiteral("INSERT INTO t SELECT n, 'r' || n FROM generate_series(1, %1) AS n").arg(kRows)});
        loaded = true;
    }
    auto dataset = std::make_unique<SqlDataset>();
    dataset->setDatabase(server.admin());
    if (table)
        dataset->setTable("t");
    else
        dataset->setQuery("SELECT n, name FROM t WHERE n > 0 ORDER BY n;");
    dataset->open();
    return dataset;
}

std::unique_ptr<Dataset> csvRows(const QTemporaryDir& folder, const QByteArray& header) {
    auto csv = std::make_unique<CsvDataset>();
    csv->setFileName(writeCsv(folder.filePath("rows.csv"), header));
    csv->open();
    return csv;
}

// Each source builds its dataset in the test's temporary folder. The PostgreSQL sources ignore the
// folder and throw when there is no server, which fails that case.
const Source kSources[] = {
    {"SqliteTable", [](const QTemporaryDir& f) { return sqlRows(f, true); }},
    {"SqliteQuery", [](const QTemporaryDir& f) { return sqlRows(f, false); }},
    {"PostgresTable", [](const QTemporaryDir&) { return postgresRows(true); }},
    {"PostgresQuery", [](const QTemporaryDir&) { return postgresRows(false); }},
    {"CsvWithDeclaredTypes", [](const QTemporaryDir& f) { return csvRows(f, "n:dtInteger,name:dtString"); }},
    {"CsvWithGuessedTypes", [](const QTemporaryDir& f) { return csvRows(f, "n,name"); }},
};

// What the cursor says after each step of a walk that goes forwards, back
// within and beyond what was read lately, to the end and past both ends.
QStringList walk(Dataset& data) {
    QStringList seen;
    // Each line records the step, the distance moved, recNo, the name and both end flags, so a
    // source that differs shows as one differing line.
    const auto note = [&](const QString& step, int moved) {
        seen << QStringLiteral("%1: moved %2, at %3 (%4) bof %5 eof %6")
                    .arg(step)
                    .arg(moved)
                    .arg(data.recNo())
                    .arg(data.value(1).toString())
                    .arg(data.bof())
                    .arg(data.eof());
    };
    note("open", 0);
    // 700 moves from record 0 reach record 700. The bookmark taken there is later reached again
    // from record 1697, after 3 steps back and 1000 forward.
    note("forward 700", data.moveBy(700));
    const Bookmark early = data.bookmark();
    note("back 3", data.moveBy(-3));
    note("forward 1000", data.moveBy(1000));
    data.gotoBookmark(early);
    note("to the early bookmark", 0);
    // From record 700 only 1299 steps remain, so a move of 5000 answers 1299 and sets eof, and the
    // next move answers 0.
    note("past the end", data.moveBy(5000));
    note("past the end again", data.moveBy(1));
    // From record 1999 this move answers -1999.
    note("back past the start", data.moveBy(-5000));
    data.last();
    note("last", 0);
    int steps = 0;
    // From the last record, 1999 single steps back reach record 0, where the next move answers 0
    // and ends the loop.
    while (data.moveBy(-1) == -1)
        ++steps;
    note(QStringLiteral("%1 steps back one at a time").arg(steps), 0);
    data.first();
    note("first", 0);
    // valueAt(1234, 1) gives r1235, since the name at index i is r(i + 1).
    seen << QStringLiteral("count %1, row 1234 %2")
                .arg(data.recordCount())
                .arg(data.valueAt(1234, 1).toString());
    // {1999} is the last row, while {2000} lies one past the end.
    seen << QStringLiteral("bookmarks valid: %1 %2 %3")
                .arg(data.bookmarkValid(early))
                .arg(data.bookmarkValid({kRows - 1}))
                .arg(data.bookmarkValid({kRows}));
    seen << QStringLiteral("located %1 at %2")
                .arg(data.locate({"name"}, {QStringLiteral("R1999")}, Dataset::CaseInsensitive))
                .arg(data.recNo());
    return seen;
}

class StreamedDatasetTest : public testing::TestWithParam<Source> {
protected:
    QTemporaryDir folder;
};

TEST_P(StreamedDatasetTest, WalksExactlyLikeTheTableInMemory) {
    // memoryRows ignores its folder, so an unused one is passed.
    const QTemporaryDir unused;
    auto reference = memoryRows(unused);
    auto streamed = GetParam().make(folder);
    const QStringList expected = walk(*reference);
    const QStringList actual = walk(*streamed);
    ASSERT_EQ(actual.size(), expected.size());
    // Each step is compared on its own, so every step where the source differs is reported.
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(actual[i], expected[i]);
}

TEST_P(StreamedDatasetTest, TheCountIsRightBeforeTheCursorHasSeenTheEnd) {
    // Before any move, recordCount and valueAt on the last row must already answer for all 2000
    // rows.
    auto streamed = GetParam().make(folder);
    EXPECT_EQ(streamed->recordCount(), kRows);
    EXPECT_EQ(streamed->valueAt(kRows - 1, 0).toInt(), kRows);
    EXPECT_EQ(streamed->recNo(), 0) << "neither moves the cursor";
}

INSTANTIATE_TEST_SUITE_P(Sources, StreamedDatasetTest, testing::ValuesIn(kSources),
                         [](const testing::TestParamInfo<Source>& info) {
                             return std::string(info.param.name);
                         });

// A failure past the rows read so far shows that opening did not read them,
// and that it ends the walk with a data error naming the source.
void expectDataError(const std::function<void()>& step, const QString& naming) {
    // A step that returns normally counts as a failure, and the EDataError must name the source.
    // Any other exception passes through.
    try {
        step();
        ADD_FAILURE() << "expected EDataError naming " << naming.toStdString();
    } catch (const EDataError& error) {
        EXPECT_TRUE(error.message().contains(naming)) << error.message().toStdString();
    }
}

TEST(SqlDatasetStreaming, ARowThatFailsFarAheadFailsWhenTheCursorGetsThere) {
    QTemporaryDir folder;
    SqlDataset dataset;
    dataset.setDatabase(sqliteFile(folder.filePath("fails.db"), "fails-ahead"));
    // abs() of the smallest integer is an overflow SQLite reports on that row.
    dataset.setQuery("SELECT n, CASE WHEN n = 1500 THEN abs(-9223372036854775807 - 1) ELSE name END FROM t");
    dataset.open();
    EXPECT_EQ(dataset.moveBy(1000), 1000);
    expectDataError([&] { dataset.moveBy(1000); }, folder.filePath("fails.db"));
}

TEST(SqlDatasetStreaming, ADatabaseThatGoesAwayMidWayIsADataError) {
    struct Case {
        const char* what;
        std::function<void(QSqlDatabase&, const QString&)> goAway;
    };
    const Case cases[] = {
        {"the connection closed", [](QSqlDatabase& db, const QString&) { db.close(); }},
        {"the file removed", [](QSqlDatabase&, const QString& path) { QFile::remove(path); }},
    };
    int connection = 0;
    for (const Case& c : cases) {
        // Each case gets a fresh folder and connection name, so removing the file or closing the
        // connection does not touch the other case.
        QTemporaryDir folder;
        const QString path = folder.filePath("gone.db");
        QSqlDatabase db = sqliteFile(path, QStringLiteral("gone%1").arg(++connection));
        SqlDataset dataset;
        dataset.setDatabase(db);
        dataset.setTable("t");
        dataset.open();
        // The cursor reads 1000 rows, which leaves record 10 far behind it when the database goes
        // away.
        dataset.moveBy(1000);
        const Bookmark early = {10};
        c.goAway(db, path);
        // Back to a page's first row: the query runs again.
        expectDataError(
            [&] {
                dataset.gotoBookmark(early);
                dataset.value(0);
            },
            path);
    }
}

TEST(SqlDatasetStreaming, BookmarksTakenWhileStreamingHoldOnceEditingBegins) {
    QTemporaryDir folder;
    SqlDataset dataset;
    dataset.setDatabase(sqliteFile(folder.filePath("edit.db"), "edit-after-streaming"));
    // Table k is made through the same connection, looked up by name, with ids 1 to 3 for 'a', 'b'
    // and 'c'.
    QSqlQuery(QSqlDatabase::database("edit-after-streaming"))
        .exec("CREATE TABLE k (id INTEGER PRIMARY KEY, v TEXT)");
    QSqlQuery(QSqlDatabase::database("edit-after-streaming"))
        .exec("INSERT INTO k (v) VALUES ('a'), ('b'), ('c')");
    dataset.setTable("k");
    dataset.open();
    dataset.moveBy(1);
    // b marks record 1, 'b'. The edit is then made on record 2, and b must still lead to 'b'.
    const Bookmark b = dataset.bookmark();
    dataset.moveBy(1);
    dataset.edit();
    dataset.setValue(1, "C");
    dataset.post();
    dataset.gotoBookmark(b);
    EXPECT_EQ(dataset.value(1).toString(), "b");
    dataset.last();
    EXPECT_EQ(dataset.value(1).toString(), "C") << "the edit stands where it was made";
}

TEST(CsvDatasetStreaming, ABadValueFarDownIsADataErrorNamingTheFileAndLine) {
    QTemporaryDir folder;
    QByteArray csv = "n:dtInteger\n";
    for (int n = 1; n <= 999; ++n)
        csv += QByteArray::number(n) + "\n";
    csv += "ten\n";
    const QString path = folder.filePath("late.csv");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(csv);
    file.close();
    CsvDataset dataset;
    dataset.setFileName(path);
    dataset.open();
    EXPECT_EQ(dataset.moveBy(998), 998) << "opening did not read the file through";
    expectDataError([&] { dataset.moveBy(1); }, path + "\", line 1001:");
}

TEST(CsvDatasetStreaming, AFileCutWhileItIsReadIsADataError) {
    QTemporaryDir folder;
    const QString path = writeCsv(folder.filePath("cut.csv"), "n:dtInteger,name:dtString");
    CsvDataset dataset;
    dataset.setFileName(path);
    dataset.open();
    dataset.last();
    // After the cursor has reached the last row, the file is cut to its first 100 bytes; going
    // back to the first row must then end with an error naming the file.
    QFile::resize(path, 100);
    expectDataError([&] { dataset.first(); }, path);
}

} // namespace
