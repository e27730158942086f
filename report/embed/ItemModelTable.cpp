/*
 * Copies a QAbstractItemModel into an open MemoryTable, with one field per column, named from the
 * horizontal header and typed from the column's values, and one record per row. Each cell is read
 * in edit role, falling back to display role. Column types are worked out by scanning every row
 * before any record is written, and values are converted to their column's type on the way in. The
 * table is returned positioned on its first record.
 */
#include "ItemModelTable.h"

#include "MemoryTable.h"
#include "MetaTypeFieldType.h"

#include <QAbstractItemModel>
#include <algorithm>
#include <optional>

namespace {

QVariant cell(const QAbstractItemModel& model, int row, int column) {
    const QModelIndex index = model.index(row, column);
    const QVariant edited = model.data(index, Qt::EditRole);
    // An invalid edit-role value means the model offers none there, so the displayed value is
    // used.
    return edited.isValid() ? edited : model.data(index, Qt::DisplayRole);
}

bool isNumber(FieldType type) {
    return type == FieldType::Integer || type == FieldType::LargeInt || type == FieldType::Float;
}

// The type every value of the column fits: numbers of several kinds widen
// to the widest, any other mixture is text, which holds every value.
FieldType columnType(const QAbstractItemModel& model, int column) {
    std::optional<FieldType> type;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QVariant value = cell(model, row, column);
        // Null cells say nothing about the type; a column of only nulls, or a model with no rows,
        // ends as String.
        if (value.isNull())
            continue;
        const FieldType own = fieldTypeOfMetaType(value.typeId());
        if (!type || *type == own)
            type = own;
        else if (isNumber(*type) && isNumber(own))
            type = std::max(*type, own);
        else
            return FieldType::String;
    }
    return type.value_or(FieldType::String);
}

QString columnName(const QAbstractItemModel& model, int column) {
    const QString header = model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
    // A blank header on column 0 gives Field1.
    return header.isEmpty() ? QStringLiteral("Field%1").arg(column + 1) : header;
}

QVariant fieldValue(const QVariant& value, FieldType type) {
    if (value.isNull())
        return {};
    if (type == FieldType::String)
        return value.toString();
    if (type == FieldType::Float)
        return value.toDouble();
    // Integer columns keep the model's value unchanged; LargeInt converts every value, so a column
    // mixing int and qlonglong stores one kind.
    return type == FieldType::LargeInt ? QVariant(value.toLongLong()) : value;
}

} // namespace

std::unique_ptr<MemoryTable> itemModelTable(const QAbstractItemModel& model) {
    FieldDefs defs;
    for (int column = 0; column < model.columnCount(); ++column) {
        FieldDef def;
        def.name = columnName(model, column);
        def.type = columnType(model, column);
        defs.append(def);
    }
    auto table = std::make_unique<MemoryTable>();
    table->setFieldDefs(defs);
    table->open();
    // Paired with enableControls after the fill loop.
    table->disableControls();
    for (int row = 0; row < model.rowCount(); ++row) {
        table->append();
        for (int column = 0; column < defs.size(); ++column)
            table->setValue(column, fieldValue(cell(model, row, column), defs[column].type));
        table->post();
    }
    table->enableControls();
    table->first();
    return table;
}
