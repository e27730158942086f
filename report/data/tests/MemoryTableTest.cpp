/*
 * Tests MemoryTable as a cursor over rows kept in memory. Each test starts from the fixture's open
 * two-field table and adds rows through append, setValue and post. It then checks moves, end
 * flags, bookmarks, cancel, change notices and field lookup. Fields can be defined only while the
 * table is closed, so SetUp defines them before it opens the table.
 */
#include "MemoryTable.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class MemoryTableTest : public testing::Test {
protected:
    void SetUp() override {
        table.setFieldDefs({{"NAME", FieldType::String, 10}, {"AMOUNT", FieldType::Float}});
        table.open();
    }
    // Row i gets the name "row i" and the amount i * 1.5, so row 1 holds 1.5. One field is set by
    // name and the other by index, and a row stands only after post.
    void addRows(int count) {
        for (int i = 0; i < count; ++i) {
            table.append();
            table.setValue("NAME", QStringLiteral("row %1").arg(i));
            table.setValue(1, i * 1.5);
            table.post();
        }
    }
    MemoryTable table;
};

TEST_F(MemoryTableTest, EmptyTableIsAtBothEnds) {
    EXPECT_TRUE(table.bof());
    EXPECT_TRUE(table.eof());
    EXPECT_EQ(table.recNo(), -1);
    // On an empty table a move of one goes nowhere and answers 0, and a value read there is null
    // rather than an error.
    EXPECT_EQ(table.moveBy(1), 0);
    EXPECT_TRUE(table.value("NAME").isNull());
}

TEST_F(MemoryTableTest, RecordsKeepTheirPostedOrder) {
    addRows(3);
    table.first();
    EXPECT_EQ(table.value(0).toString(), "row 0");
    table.next();
    EXPECT_EQ(table.value("amount").toDouble(), 1.5); // names without regard to case
    EXPECT_EQ(table.valueAt(2, 0).toString(), "row 2");
}

TEST_F(MemoryTableTest, MoveByAnswersTheDistanceMovedAndSetsTheEndFlags) {
    addRows(5);
    table.first();
    EXPECT_TRUE(table.bof());
    EXPECT_FALSE(table.eof());
    EXPECT_EQ(table.moveBy(3), 3);
    EXPECT_FALSE(table.bof());
    // The cursor is on record 3 of five, so only one more step is possible. A move of 10 answers 1
    // and sets eof; then -100 from record 4 answers -4.
    EXPECT_EQ(table.moveBy(10), 1); // stops on the last record
    EXPECT_TRUE(table.eof());
    EXPECT_EQ(table.recNo(), 4);
    EXPECT_EQ(table.moveBy(-100), -4);
    EXPECT_TRUE(table.bof());
    EXPECT_FALSE(table.eof());
    EXPECT_EQ(table.moveBy(0), 0);
    table.last();
    EXPECT_TRUE(table.eof());
    EXPECT_EQ(table.recNo(), 4);
}

TEST_F(MemoryTableTest, BookmarksFindTheirRecordAndDieWithIt) {
    addRows(4);
    table.first();
    table.moveBy(2);
    const Bookmark mark = table.bookmark();
    table.first();
    table.gotoBookmark(mark);
    EXPECT_EQ(table.value(0).toString(), "row 2");
    // Emptying the table ends every bookmark taken on it, and going to one afterwards throws
    // invalid_argument.
    table.emptyTable();
    EXPECT_FALSE(table.bookmarkValid(mark));
    EXPECT_THROW(table.gotoBookmark(mark), std::invalid_argument);
}

TEST_F(MemoryTableTest, CancelledAppendLeavesNoRecord) {
    addRows(1);
    table.append();
    table.setValue(0, QStringLiteral("dropped"));
    table.cancel();
    EXPECT_EQ(table.recordCount(), 1);
}

TEST_F(MemoryTableTest, DisabledControlsSendOneNoticeAtTheEnd) {
    QSignalSpy content(&table, &Dataset::contentChanged);
    // While controls are disabled, appends and emptying send no contentChanged at all;
    // enableControls sends exactly one for everything held back.
    table.disableControls();
    addRows(10);
    table.emptyTable();
    addRows(2);
    EXPECT_EQ(content.count(), 0);
    table.enableControls();
    EXPECT_EQ(content.count(), 1);
}

TEST_F(MemoryTableTest, FieldsChangeOnlyWhileClosed) {
    // The fixture's table is open, so changing its fields throws logic_error; once it is closed,
    // moving the cursor throws instead.
    EXPECT_THROW(table.setFieldDefs({}), std::logic_error);
    table.close();
    EXPECT_THROW(table.first(), std::logic_error);
    table.setFieldDefs({{"X", FieldType::Integer}});
    EXPECT_EQ(table.fieldIndex("x"), 0);
}

// Field names match whatever their case, the first of them winning, even
// when a later one is spelled exactly as asked.
TEST_F(MemoryTableTest, FieldsAreFoundWhateverTheirCaseTheFirstMatchWinning) {
    table.close();
    table.setFieldDefs(
        {{"Amount", FieldType::Float}, {"name", FieldType::String}, {"Name", FieldType::String}});
    const std::pair<const char*, int> cases[] = {
        {"Amount", 0}, {"AMOUNT", 0}, {"name", 1},   {"Name", 1},
        {"NAME", 1},   {"Amoun", -1}, {"Names", -1}, {"", -1},
    };
    for (const auto& [name, index] : cases)
        EXPECT_EQ(table.fieldIndex(name), index) << name;
}

} // namespace
