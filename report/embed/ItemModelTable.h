#pragma once

#include <memory>

class MemoryTable;
class QAbstractItemModel;

// The rows of a table model copied into an open memory table: one field per
// column, named by the column's horizontal header (else "Field" and its
// number, from 1), typed by the values in it that are not null: whole
// numbers an integer field, other numbers (or a mixture with them) a float,
// dates, times, date-times and Booleans their own type, anything else and
// any other mixture text. Values are the edit role's, which models keep
// unformatted, else the display role's.
std::unique_ptr<MemoryTable> itemModelTable(const QAbstractItemModel& model);
