/*
 * Presents the rows of an underlying dataset, from a starting row for as long as one field's text
 * stays the same, as a dataset of its own whose record numbers count from 0 within the run. holds
 * reads on one row at a time when a position beyond what is known is asked for. It grows known_
 * until a differing or missing row sets ended_ for good. Moving only changes current_ and the bof
 * and eof flags, while value and valueAt move the underlying cursor onto the requested row before
 * each read.
 */
#include "ValueRunDataset.h"

#include <limits>
#include <stdexcept>

namespace {

void requireActive(bool active) {
    if (!active)
        throw std::logic_error("The dataset is not open");
}

// Moves the cursor of `rows` onto `record`; false when there is no such row.
bool reachRecord(Dataset& rows, qint64 record) {
    // A cursor on no row fails, and so does a row beyond int, which moveBy cannot take. Otherwise
    // moveBy must travel the whole distance: from row 3 to row 5 it must return 2.
    const int at = rows.recNo();
    if (at < 0 || record < 0 || record > std::numeric_limits<int>::max())
        return false;
    const qint64 distance = record - at;
    return distance == 0 || rows.moveBy(int(distance)) == distance;
}

} // namespace

ValueRunDataset::ValueRunDataset(Dataset& rows, int field, int startRecord, QObject* parent)
    : Dataset(parent), rows_(rows), field_(field), start_(startRecord) {
    // An unreachable start gives an empty, ended run with known_ at 0.
    if (reachRecord(rows_, start_)) {
        value_ = rows_.value(field_).toString();
        known_ = 1;
        current_ = 0;
        eof_ = false;
    } else {
        ended_ = true;
    }
}

bool ValueRunDataset::holds(qint64 record) const {
    if (record < 0)
        return false;
    while (known_ <= record && !ended_) {
        // Row start_ + known_ is the next unread row; the first row that is missing or differs
        // ends the run.
        if (reachRecord(rows_, qint64(start_) + known_) && rows_.value(field_).toString() == value_)
            ++known_;
        else
            ended_ = true;
    }
    return record < known_;
}

void ValueRunDataset::standOn(int record) const {
    reachRecord(rows_, qint64(start_) + record);
}

void ValueRunDataset::moveTo(int record) {
    if (record == current_)
        return;
    current_ = record;
    emit currentChanged();
}

void ValueRunDataset::open() {
    if (active_)
        return;
    active_ = true;
    // An empty run opens with no current record and with both flags set.
    current_ = holds(0) ? 0 : -1;
    bof_ = true;
    eof_ = current_ < 0;
    emit activeChanged(true);
    emit contentChanged();
}

void ValueRunDataset::close() {
    if (!active_)
        return;
    active_ = false;
    current_ = -1;
    bof_ = eof_ = true;
    emit activeChanged(false);
    emit contentChanged();
}

int ValueRunDataset::recordCount() const {
    while (!ended_)
        holds(known_);
    return known_;
}

void ValueRunDataset::first() {
    requireActive(active_);
    moveTo(holds(0) ? 0 : -1);
    bof_ = true;
    eof_ = current_ < 0;
}

void ValueRunDataset::last() {
    requireActive(active_);
    // Gives -1 for an empty run, which also sets bof.
    const int target = recordCount() - 1;
    moveTo(target);
    eof_ = true;
    bof_ = target < 0;
}

int ValueRunDataset::moveBy(int distance) {
    requireActive(active_);
    if (current_ < 0 || distance == 0)
        return 0;
    // Worked in 64 bits so current_ + distance cannot overflow. In a run of 3 standing on 1,
    // moveBy(5) lands on 2, returns 1 and sets eof; moveBy(-4) lands on 0, returns -1 and sets
    // bof.
    const qint64 target = qint64(current_) + distance;
    qint64 landed = target;
    if (target < 0)
        landed = 0;
    else if (!holds(target))
        landed = known_ - 1;
    const int moved = int(landed - current_);
    if (moved != 0)
        bof_ = eof_ = false;
    if (target < 0)
        bof_ = true;
    if (target > landed)
        eof_ = true;
    moveTo(int(landed));
    return moved;
}

Bookmark ValueRunDataset::bookmark() const {
    // The bookmark is the position within the run.
    return current_ < 0 ? Bookmark() : Bookmark{current_};
}

bool ValueRunDataset::bookmarkValid(const Bookmark& bookmark) const {
    return active_ && bookmark.isValid() && holds(bookmark.id);
}

void ValueRunDataset::gotoBookmark(const Bookmark& bookmark) {
    requireActive(active_);
    if (!bookmark.isValid() || !holds(bookmark.id))
        throw std::invalid_argument("Bookmark not found");
    bof_ = eof_ = false;
    moveTo(int(bookmark.id));
}

QVariant ValueRunDataset::value(int field) const {
    if (field < 0 || field >= fieldDefs().size())
        throw std::out_of_range("No such field");
    if (current_ < 0)
        return QVariant();
    // The cursor beneath may have moved since, through holds or another read, so it is placed
    // again before each read.
    standOn(current_);
    return rows_.value(field);
}

QVariant ValueRunDataset::valueAt(int record, int field) const {
    if (field < 0 || field >= fieldDefs().size())
        throw std::out_of_range("No such field");
    if (!holds(record))
        return QVariant();
    standOn(record);
    return rows_.value(field);
}
