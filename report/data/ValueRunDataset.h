#pragma once

#include "Dataset.h"

// The rows of another dataset from one row on, for as long as a field keeps
// that row's value: what a report over one customer, one loan or one
// branch of a table sorted by it sees. The run's end is found by reading on
// as the cursor reaches it, so the rows are read once, in order, and the run
// after it starts where this one ended.
//
// The run moves the cursor of the dataset beneath it, which must be open and
// left to the run while the run is in use. Values compare as the texts a
// group's break compares (exact, with their case).
class ValueRunDataset final : public Dataset {
    Q_OBJECT
public:
    ValueRunDataset(Dataset& rows, int field, int startRecord, QObject* parent = nullptr);

    // The value the rows share, as text.
    const QString& runValue() const { return value_; }
    // The row of the dataset beneath where the run starts.
    int startRecord() const { return start_; }

    bool isActive() const override { return active_; }
    void open() override;
    void close() override;
    const FieldDefs& fieldDefs() const override { return rows_.fieldDefs(); }

    // Reads to the end of the run when it is not known yet.
    int recordCount() const override;
    int recNo() const override { return current_; }
    bool bof() const override { return bof_; }
    bool eof() const override { return eof_; }
    void first() override;
    void last() override;
    int moveBy(int distance) override;

    Bookmark bookmark() const override;
    bool bookmarkValid(const Bookmark& bookmark) const override;
    void gotoBookmark(const Bookmark& bookmark) override;

    using Dataset::value;
    QVariant value(int field) const override;
    QVariant valueAt(int record, int field) const override;

private:
    // Whether the run has a row `record`, reading on to it when needed.
    bool holds(qint64 record) const;
    // Puts the cursor beneath on row `record` of the run, which it holds.
    void standOn(int record) const;
    void moveTo(int record);

    Dataset& rows_;
    int field_;
    int start_;
    QString value_;
    mutable int known_ = 0; // rows of the run seen so far
    mutable bool ended_ = false;
    int current_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    bool active_ = true;
};
