/*
 * Runs SqlDataset against the PostgreSQL server shared by the test process. The tests cover column
 * types, a detail query driven by a DataSource over a master, errors from a failing query, a row
 * that fails only when the cursor reaches it, a connection the server ends, and edits written
 * back. SetUp takes the server's admin connection, or stops the test when there is no server.
 * Errors are caught as EDataError and judged by their message text.
 */
#include "DataSource.h"
#include "PagewrightErrors.h"
#include "PostgresServer.h"
#include "SqlDataset.h"

#include <QDateTime>
#include <QSqlQuery>
#include <gtest/gtest.h>

// SqlDataset over the test process's own PostgreSQL server.

namespace {

class SqlServerDatasetTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.problem.isEmpty()) << "no PostgreSQL server: " << server.problem.toStdString();
        db = server.admin();
    }

    // Runs one step and answers the message of the EDataError it throws. A step that succeeds
    // answers "(no error)", so the text checks after it fail instead of the test crashing; any
    // other exception passes through.
    QString message(const std::function<void()>& step) {
        try {
            step();
        } catch (const EDataError& error) {
            return error.message();
        }
        return QStringLiteral("(no error)");
    }

    const PostgresServer& server = PostgresServer::shared();
    QSqlDatabase db;
};

TEST_F(SqlServerDatasetTest, ColumnsArriveWithTheirTypes) {
    server.execute(
        {"CREATE TABLE typed (i integer, big bigint, price numeric(10,2), ratio float8, yes boolean, "
         "day date, moment timestamp, name text, bytes bytea, nothing text)",
         "INSERT INTO typed VALUES (7, 9000000000, 12.50, 0.25, true, '2024-03-15', "
         "'2024-03-15 09:30:00', 'Zoë', '\\x00ff', NULL)"});
    SqlDataset dataset;
    dataset.setDatabase(db);
    dataset.setTable("typed");
    dataset.open();
    const struct {
        FieldType type;
        QVariant value;
    } expected[] = {
        {FieldType::Integer, 7},
        {FieldType::LargeInt, qlonglong(9000000000)},
        {FieldType::Float, 12.5},
        {FieldType::Float, 0.25},
        {FieldType::Boolean, true},
        {FieldType::Date, QDate(2024, 3, 15)},
        {FieldType::DateTime, QDateTime(QDate(2024, 3, 15), QTime(9, 30))},
        {FieldType::String, QStringLiteral("Zoë")},
        {FieldType::Blob, QByteArray("\x00\xff", 2)},
        {FieldType::String, QVariant()},
    };
    // There is one field per column, in CREATE TABLE order, and the values are those of the first
    // row. numeric(10,2) and float8 both arrive as Float, and bytea arrives as Blob.
    ASSERT_EQ(dataset.fieldDefs().size(), std::size(expected));
    for (int i = 0; i < dataset.fieldDefs().size(); ++i) {
        SCOPED_TRACE(dataset.fieldDefs().at(i).name.toStdString());
        EXPECT_EQ(dataset.fieldDefs().at(i).type, expected[i].type);
        // Date-times are compared as ISO text, so QDateTime details beyond the printed value do
        // not matter. The NULL column has a type but no value, so only its nullness is checked.
        if (expected[i].value.typeId() == QMetaType::QDateTime)
            EXPECT_EQ(dataset.value(i).toDateTime().toString(Qt::ISODate),
                      expected[i].value.toDateTime().toString(Qt::ISODate));
        else if (expected[i].value.isValid())
            EXPECT_EQ(dataset.value(i), expected[i].value);
        else
            EXPECT_TRUE(dataset.value(i).isNull());
    }
}

// A detail query runs again for each master record while the master is
// still being read, both on the application's one connection; the values
// that reach the query are values, whatever they hold.
TEST_F(SqlServerDatasetTest, ADetailQueryRunsPerMasterRecordBesideTheMastersRows) {
    // The name holds quotes, a comment, a backslash, dollar quotes and a :owner placeholder; each
    // of these must reach the query only as part of the value.
    const QString odd = QStringLiteral("O'Brien'; DROP TABLE items; -- \\ $$ :owner");
    // Owner n has n % 3 items; the odd name stands in for owner 152, through bound values.
    server.execute(
        {"CREATE TABLE owners (n integer, name text)", "CREATE TABLE items (owner text, item text)",
         "INSERT INTO owners SELECT n, 'owner ' || n FROM generate_series(1, 300) AS n WHERE n <> 152",
         "INSERT INTO items SELECT 'owner ' || n, 'item ' || n || '.' || i "
         "FROM generate_series(1, 300) AS n, generate_series(1, 2) AS i WHERE i <= n % 3 AND n <> 152"});
    // The odd name is stored through bound values, so the setup never has to quote it.
    QSqlQuery insert(db);
    insert.prepare("INSERT INTO owners VALUES (152, ?)");
    insert.addBindValue(odd);
    ASSERT_TRUE(insert.exec());
    for (const char* item : {"item 152.1", "item 152.2"}) {
        insert.prepare("INSERT INTO items VALUES (?, ?)");
        insert.addBindValue(odd);
        insert.addBindValue(QString::fromLatin1(item));
        ASSERT_TRUE(insert.exec());
    }
    SqlDataset owners;
    owners.setDatabase(db);
    owners.setQuery("SELECT name AS owner FROM owners ORDER BY n");
    owners.open();
    // The owners DataSource is the items query's master; its column aliased owner carries the same
    // name as the :owner parameter.
    DataSource ownerSource(nullptr, &owners);
    SqlDataset items;
    items.setDatabase(db);
    items.setQuery("SELECT item FROM items WHERE owner = :owner ORDER BY item");
    items.setMasterSource(&ownerSource);
    items.open();

    int masters = 0;
    int details = 0;
    QStringList oddItems;
    // Each master move makes the detail run again, and the detail is walked to its end before the
    // master moves on.
    for (owners.first(); !owners.eof(); owners.next()) {
        ++masters;
        for (items.first(); !items.eof(); items.next()) {
            ++details;
            if (owners.value(0).toString() == odd)
                oddItems << items.value(0).toString();
        }
    }
    EXPECT_EQ(masters, 300) << "the master's rows were not lost to the detail's queries";
    // Owners with n mod 3 equal to 0, 1 and 2 have 0, 1 and 2 items, and 1 to 300 holds 100 owners
    // of each kind, so 0 + 100 + 200 = 300. Owner 152 (152 mod 3 = 2) keeps its two items.
    EXPECT_EQ(details, 300) << "each third owner has none, one or two items";
    EXPECT_EQ(oddItems, QStringList({"item 152.1", "item 152.2"}));
    // Bookmark 150 is the 151st row in n order, reached again after the walk has passed the end.
    owners.gotoBookmark({150});
    EXPECT_EQ(owners.value(0).toString(), QStringLiteral("owner 151"));
    EXPECT_TRUE(QSqlQuery(db).exec("SELECT count(*) FROM items")) << "the table is still there";
}

TEST_F(SqlServerDatasetTest, AFailingQueryIsADataErrorAndTheNextQueryReadsAgain) {
    SqlDataset dataset;
    dataset.setDatabase(db);
    dataset.setQuery("SELECT no_such_column FROM pg_class");
    // Opening runs the query, so open throws. The message names the database and carries the
    // server's complaint.
    const QString why = message([&] { dataset.open(); });
    EXPECT_TRUE(why.contains("The rows of the database \"postgres\" cannot be read")) << why.toStdString();
    EXPECT_TRUE(why.contains("no_such_column")) << why.toStdString();
    // The same dataset then opens with a new query and reads its row.
    dataset.setQuery("SELECT 1 AS one");
    dataset.open();
    EXPECT_EQ(dataset.value(0).toInt(), 1);
}

TEST_F(SqlServerDatasetTest, ARowThatFailsFarAheadFailsWhenTheCursorGetsThere) {
    server.execute({"CREATE TABLE counted AS SELECT n FROM generate_series(1, 5000) AS n"});
    SqlDataset dataset;
    dataset.setDatabase(db);
    // Row n = 4000 divides by zero. The first 3000 moves stay short of it, and the next 1500 cross
    // it.
    dataset.setQuery("SELECT n, 10 / (n - 4000) AS q FROM counted");
    dataset.open();
    EXPECT_EQ(dataset.moveBy(3000), 3000) << "opening did not read the rows through";
    const QString why = message([&] { dataset.moveBy(1500); });
    EXPECT_TRUE(why.contains("division by zero")) << why.toStdString();
}

// A connection the server ends (a restart, an administrator) ends the
// report with an error, never with the rows read so far as all of them.
TEST_F(SqlServerDatasetTest, AConnectionTheServerEndsIsADataError) {
    server.execute({"CREATE TABLE walked AS SELECT n FROM generate_series(1, 3000) AS n"});
    SqlDataset dataset;
    dataset.setDatabase(db);
    dataset.setTable("walked");
    dataset.open();
    dataset.moveBy(100);
    // Ends every client backend except the one running this statement; this includes the dataset's
    // connection.
    server.execute({"SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                    "WHERE backend_type = 'client backend' AND pid <> pg_backend_pid()"});
    int walked = 100;
    const QString why = message([&] {
        // Steps one row at a time until a move falls short or throws; walked records how far it
        // got for the failure message.
        while (dataset.moveBy(1) == 1)
            ++walked;
    });
    EXPECT_TRUE(why.contains("cannot be read")) << why.toStdString() << " after " << walked << " rows";
}

TEST_F(SqlServerDatasetTest, EditsReachTheTableWhileItsRowsAreRead) {
    server.execute({"CREATE TABLE notes (id serial PRIMARY KEY, body text NOT NULL)",
                    "INSERT INTO notes (body) VALUES ('first'), ('second')"});
    SqlDataset dataset;
    dataset.setDatabase(db);
    dataset.setTable("notes");
    dataset.open();
    // id is left to its serial default; after rows 1 and 2, post reads back the key 3.
    dataset.insert();
    dataset.setValue(1, "third");
    dataset.post();
    EXPECT_EQ(dataset.value(0).toInt(), 3) << "the key the server chose is read back";
    dataset.first();
    dataset.edit();
    dataset.setValue(1, "FIRST");
    dataset.post();
    // Read through a second connection named check, so the rows are seen as the table holds them
    // outside the dataset.
    QSqlQuery stored(QStringLiteral("SELECT string_agg(body, ',' ORDER BY id) FROM notes"),
                     server.admin("check"));
    ASSERT_TRUE(stored.next());
    EXPECT_EQ(stored.value(0).toString(), "FIRST,second,third");
}

} // namespace
