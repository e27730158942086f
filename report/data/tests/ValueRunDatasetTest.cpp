#include "ValueRunDataset.h"
#include "MemoryTable.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Row = std::pair<const char*, int>; // the key, a number

std::unique_ptr<MemoryTable> tableOf(const std::vector<Row>& rows) {
    auto table = std::make_unique<MemoryTable>();
    table->setFieldDefs({{"key", FieldType::String, 0, 0}, {"n", FieldType::Integer, 0, 0}});
    table->open();
    for (const auto& [key, n] : rows) {
        table->append();
        table->setValue(0, QString::fromUtf8(key));
        table->setValue(1, n);
        table->post();
    }
    table->first();
    return table;
}

// Where a cursor stands after a move, and what the move answered.
struct Stand {
    int moved;
    int recNo;
    bool bof;
    bool eof;
    QVariant n;
    friend bool operator==(const Stand&, const Stand&) = default;
};

std::ostream& operator<<(std::ostream& out, const Stand& s) {
    return out << "moved " << s.moved << " to " << s.recNo << (s.bof ? " bof" : "") << (s.eof ? " eof" : "")
               << " n=" << s.n.toString().toStdString();
}

// The same walk over a run and over a table holding just its rows.
std::vector<Stand> walk(Dataset& rows) {
    std::vector<Stand> stands;
    const auto note = [&](int moved) {
        stands.push_back({moved, rows.recNo(), rows.bof(), rows.eof(), rows.value(1)});
    };
    rows.first();
    note(0);
    for (int distance : {1, 1, -1, 5, -1, -9, 2, 100, -100}) {
        const int moved = rows.moveBy(distance);
        note(moved);
    }
    rows.last();
    note(0);
    const Bookmark mark = rows.bookmark();
    rows.first();
    if (rows.bookmarkValid(mark))
        rows.gotoBookmark(mark);
    note(rows.recordCount());
    return stands;
}

// A run walks exactly as a table of only its rows would: the moves stop
// at its ends, though the table beneath goes on with other values.
TEST(ValueRunDataset, WalksLikeATableOfItsRowsAlone) {
    const std::vector<Row> rows = {{"a", 1}, {"a", 2}, {"a", 3}, {"b", 4}, {"c", 5}, {"c", 6}, {"a", 7}};
    struct Case {
        const char* name;
        int start;
        std::vector<Row> alone;
    };
    const Case cases[] = {
        {"the first run, a longer table after it", 0, {{"a", 1}, {"a", 2}, {"a", 3}}},
        {"a run of one row between two others", 3, {{"b", 4}}},
        {"a run in the middle", 4, {{"c", 5}, {"c", 6}}},
        {"a value that comes back is a run of its own", 6, {{"a", 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto table = tableOf(rows);
        ValueRunDataset run(*table, 0, c.start);
        const auto alone = tableOf(c.alone);
        EXPECT_EQ(walk(run), walk(*alone));
        EXPECT_EQ(run.runValue(), QString::fromUtf8(c.alone.front().first));
    }
}

// Runs taken one after another, each starting where the last ended, cover
// the table once: the way a burst walks its data.
TEST(ValueRunDataset, RunsOneAfterAnotherCoverTheTable) {
    const auto table = tableOf({{"x", 1}, {"x", 2}, {"y", 3}, {"Y", 4}, {"", 5}, {"x", 6}});
    QStringList runs;
    for (int start = 0;;) {
        ValueRunDataset run(*table, 0, start);
        if (run.recordCount() == 0)
            break;
        runs << QStringLiteral("%1:%2").arg(run.runValue()).arg(run.recordCount());
        start += run.recordCount();
    }
    // Values compare with their case, as a group's breaks do.
    EXPECT_EQ(runs, QStringList({"x:2", "y:1", "Y:1", ":1", "x:1"}));
}

TEST(ValueRunDataset, BookmarksOutsideTheRunAreRefused) {
    const auto table = tableOf({{"a", 1}, {"b", 2}, {"b", 3}});
    ValueRunDataset run(*table, 0, 1);
    EXPECT_TRUE(run.bookmarkValid(Bookmark{1}));
    EXPECT_FALSE(run.bookmarkValid(Bookmark{2}));
    EXPECT_THROW(run.gotoBookmark(Bookmark{2}), std::invalid_argument);
    EXPECT_EQ(run.valueAt(1, 1), QVariant(3));
    EXPECT_FALSE(run.valueAt(2, 1).isValid());
}

} // namespace
