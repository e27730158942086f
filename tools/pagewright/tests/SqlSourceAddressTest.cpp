/*
 * Checks how `SqlSourceAddress::parse` splits a source string into driver, host, port, user,
 * database, options, table and query. It also checks that plain file paths yield no address and no
 * problem, and that a password is refused with a message. Each case flattens the parsed fields
 * into one '|'-joined string, so a single comparison covers them all.
 */
#include "SqlSourceAddress.h"

#include <gtest/gtest.h>

namespace {

struct AddressCase {
    const char* name;
    const char* source;
    // driver|host|port|user|database|options|table|query, or "file" for none
    const char* read;
};

// Absent ports read as -1, and percent-encoded or `host=` socket folders become the host. IPv6
// brackets are dropped, `query=` swallows the rest including & and ?, and other keys are joined
// with ';' as options. A drive letter or a name like "x2024:" is not taken as a scheme.
const AddressCase kCases[] = {
    {"a SQLite file", "sqlite:/data/shop.db?table=orders", "QSQLITE||-1||/data/shop.db||orders|"},
    {"a server by name and port", "postgresql://ann@db.example:5433/shop?table=public.orders",
     "QPSQL|db.example|5433|ann|shop||public.orders|"},
    {"a socket folder written into the address", "postgres://ann@%2Fvar%2Frun%2Fpostgresql/shop?table=t",
     "QPSQL|/var/run/postgresql|-1|ann|shop||t|"},
    {"a socket folder as host=", "postgresql:///shop?host=/tmp/pg&port=5433&table=t",
     "QPSQL|/tmp/pg|5433||shop||t|"},
    {"an IPv6 address", "postgresql://[::1]:5432/shop?table=t", "QPSQL|::1|5432||shop||t|"},
    {"a query runs to the end, & and ? included",
     "postgresql://h/shop?sslmode=require&query=SELECT a & 1, '?' FROM t WHERE b LIKE 'x%'",
     "QPSQL|h|-1||shop|sslmode=require||SELECT a & 1, '?' FROM t WHERE b LIKE 'x%'"},
    {"other keys are the driver's options",
     "postgresql://h/shop?connect_timeout=5&application_name=pw&table=t",
     "QPSQL|h|-1||shop|connect_timeout=5;application_name=pw|t|"},
    {"an ODBC data source", "odbc:Warehouse?table=stock", "QODBC||-1||Warehouse||stock|"},
    {"MySQL is mapped", "mysql://ann@db/shop?table=t", "QMYSQL|db|-1|ann|shop||t|"},
    {"a CSV file", "rows.csv", "file"},
    {"a Windows path", "C:\\data\\rows.csv", "file"},
    {"a name with a colon that is no scheme", "x2024:rows.csv", "file"},
};

class SqlSourceAddressTest : public testing::TestWithParam<AddressCase> {};

TEST_P(SqlSourceAddressTest, ReadsWhatTheSourceNames) {
    QString problem;
    const auto address = SqlSourceAddress::parse(QString::fromUtf8(GetParam().source), problem);
    // A file path is not an error, so the problem must stay empty even when no address comes back.
    EXPECT_EQ(problem, "");
    const QString read = address
                             ? QStringList{address->driver, address->host,     QString::number(address->port),
                                           address->user,   address->database, address->options,
                                           address->table,  address->query}
                                   .join(u'|')
                             : QStringLiteral("file");
    EXPECT_EQ(read, QString::fromUtf8(GetParam().read));
}

// Turns each case's name into the test's name by replacing every non-alphanumeric character with
// '_', for example "a CSV file" becomes "a_CSV_file".
INSTANTIATE_TEST_SUITE_P(Cases, SqlSourceAddressTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<AddressCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// A password is refused both in the user part and as a `password=` key, and for PostgreSQL as well
// as MySQL addresses.
TEST(SqlSourceAddress, APasswordIsRefusedWhereverItIsWritten) {
    for (const char* source :
         {"postgresql://ann:secret@h/shop?table=t", "postgresql://ann@h/shop?password=secret&table=t",
          "mysql://ann:secret@h/shop?table=t"}) {
        QString problem;
        EXPECT_FALSE(SqlSourceAddress::parse(QString::fromUtf8(source), problem)) << source;
        EXPECT_TRUE(problem.contains("a password does not belong")) << source;
    }
}

} // namespace
