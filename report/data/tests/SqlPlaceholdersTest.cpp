/*
 * Checks sqlPlaceholders, which finds the :name parameters of SQL text and passes over casts,
 * quoted texts and names, comments, dollar quotes and slice bounds. Also checks sqlWithLiterals,
 * which writes each named value into the text as a literal quoted by a database driver. The
 * placeholder cases run as one parameterized test, each named after its description.
 */
#include "SqlPlaceholders.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <gtest/gtest.h>

namespace {

struct PlaceholderCase {
    const char* name;
    const char* sql;
    QStringList found;
};

// Each case lists the names in the order they appear in the text; a $1 parameter is not reported,
// only :a.
const PlaceholderCase kCases[] = {
    {"plain", "SELECT * FROM t WHERE a = :a AND b < :b_2", {"a", "b_2"}},
    {"a cast is no parameter", "SELECT :when::date, x::text FROM t", {"when"}},
    {"nor a colon in a quoted text", "SELECT 'at:noon', 'it''s :not' FROM t WHERE a = :a", {"a"}},
    {"nor one in an escape string", R"(SELECT E'\':no' FROM t WHERE a = :a)", {"a"}},
    {"nor one in a quoted name", R"(SELECT "odd:name" FROM t WHERE a = :a)", {"a"}},
    {"nor in comments, which nest", "SELECT 1 -- :no\nFROM t /* :no /* :no */ :no */ WHERE a = :a", {"a"}},
    {"nor in dollar quotes", "SELECT $$:no$$, $tag$ :no $$ :no $tag$ FROM t WHERE a = :a", {"a"}},
    {"nor a slice bound", "SELECT arr[1:n], arr[lo:hi] FROM t WHERE a = :a", {"a"}},
    {"positional parameters stay", "SELECT $1, :a", {"a"}},
};

class SqlPlaceholdersTest : public testing::TestWithParam<PlaceholderCase> {};

TEST_P(SqlPlaceholdersTest, FindsTheNamedParametersOnly) {
    QStringList names;
    for (const SqlPlaceholder& placeholder : sqlPlaceholders(QString::fromUtf8(GetParam().sql)))
        names << placeholder.name;
    EXPECT_EQ(names, GetParam().found);
}

// Test names may hold only letters, digits and underscores, so every other character of a
// description becomes '_'; "nor a slice bound" becomes "nor_a_slice_bound".
INSTANTIATE_TEST_SUITE_P(Cases, SqlPlaceholdersTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PlaceholderCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(SqlWithLiterals, EveryValueBecomesOneQuotedLiteral) {
    // The SQLite driver is taken under its own connection name only for its quoting; the database
    // is never opened.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("literals"));
    const QString sql =
        QStringLiteral("SELECT * FROM t WHERE a = :a AND b = :b AND c = :c AND d = ':a' AND e = :e");
    const QString written = sqlWithLiterals(sql,
                                            {{"a", QStringLiteral("O'Brien'; DROP TABLE t; --")},
                                             {"b", 42},
                                             {"c", QVariant::fromValue(QStringList{"x'y"})}},
                                            *db.driver());
    EXPECT_EQ(written, "SELECT * FROM t WHERE a = 'O''Brien''; DROP TABLE t; --' AND b = 42 AND c = 'x''y' "
                       "AND d = ':a' AND e = NULL")
        << "a list is quoted as its text, a name without a value is NULL";
    // The handle is dropped before the connection is removed, since Qt warns when removeDatabase
    // runs while a QSqlDatabase still refers to it.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("literals"));
}

} // namespace
