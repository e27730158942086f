/*
 * Reads CSV text into a MemoryTable: the first record becomes the field definitions through
 * csvColumns, and every other record is checked against the header's width. Each undeclared
 * column's type is then guessed by CsvTypeGuess over all its cells, and each row is converted by
 * csvValues and appended. One function, convert, decides both the guess and the loading: a
 * candidate type survives only if every non-empty cell converts to it. So a guessed column never
 * fails at load time, while a declared one raises EDataError on the first cell that does not
 * convert.
 */
#include "CsvTable.h"

#include "CsvReader.h"
#include "EnumerationNames.h"
#include "MemoryTable.h"
#include "PagewrightErrors.h"
#include "TppTypes.h"

#include <QDateTime>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Base-10 parse; text that is not a whole number, or lies outside the qlonglong range, gives none.
std::optional<qlonglong> integerValue(const QString& text) {
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

std::optional<double> floatValue(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    // A result that is not finite counts as no number, so such cells cannot make a column Float.
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

std::optional<QDateTime> dateTimeValue(const QString& text) {
    QString iso = text;
    // A space at index 10, as in "yyyy-mm-dd hh:mm:ss", becomes the ISO "T" so Qt's ISO parser
    // accepts it.
    if (iso.size() > 10 && iso[10] == u' ')
        iso[10] = u'T';
    const QDateTime value = QDateTime::fromString(iso, Qt::ISODate);
    // Text of ten characters or fewer (a bare date) is refused here; the DateTime case in convert
    // turns such a date into midnight itself.
    return value.isValid() && iso.size() > 10 ? std::optional(value) : std::nullopt;
}

std::optional<bool> booleanValue(const QString& text) {
    // Only the words true and false in any letter case count; "1" or "yes" give none.
    if (text.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

// Integer fields hold int; for example 3000000000 fails here, so a guess moves on to LargeInt.
bool fitsInt(qlonglong value) {
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// A cell as a value of the field's type; none when it does not convert.
std::optional<QVariant> convert(const QString& text, FieldType type) {
    // Each case gives none when the text does not parse. Date needs exactly ten characters, and
    // Currency is held as a double like Float. String, Memo and Blob keep the text unchanged.
    switch (type) {
    case FieldType::Integer:
        if (const auto value = integerValue(text); value && fitsInt(*value))
            return QVariant(int(*value));
        return std::nullopt;
    case FieldType::LargeInt:
        if (const auto value = integerValue(text))
            return QVariant(*value);
        return std::nullopt;
    case FieldType::Float:
    case FieldType::Currency:
        if (const auto value = floatValue(text))
            return QVariant(*value);
        return std::nullopt;
    case FieldType::Date:
        if (const QDate value = QDate::fromString(text, Qt::ISODate); value.isValid() && text.size() == 10)
            return QVariant(value);
        return std::nullopt;
    case FieldType::Time:
        if (const QTime value = QTime::fromString(text, Qt::ISODate); value.isValid())
            return QVariant(value);
        return std::nullopt;
    case FieldType::DateTime:
        if (const auto value = dateTimeValue(text))
            return QVariant(*value);
        if (const QDate date = QDate::fromString(text, Qt::ISODate); date.isValid() && text.size() == 10)
            return QVariant(QDateTime(date, QTime(0, 0)));
        return std::nullopt;
    case FieldType::Boolean:
        if (const auto value = booleanValue(text))
            return QVariant(*value);
        return std::nullopt;
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Blob:
        break;
    }
    return QVariant(text);
}

// Looks the name up in the TppDataType names and maps that index to a field type. The match is
// exact and case-sensitive; an unknown name, or a data type not listed here, gives none. dtInteger
// and dtLongint both become int-range Integer, and the three float widths all become Float.
std::optional<FieldType> declaredType(const QString& name) {
    switch (enumerationNames("TppDataType").indexOf(name)) {
    case dtBoolean:
        return FieldType::Boolean;
    case dtDate:
        return FieldType::Date;
    case dtTime:
        return FieldType::Time;
    case dtDateTime:
        return FieldType::DateTime;
    case dtInteger:
    case dtLongint:
        return FieldType::Integer;
    case dtLargeInt:
        return FieldType::LargeInt;
    case dtSingle:
    case dtDouble:
    case dtExtended:
        return FieldType::Float;
    case dtCurrency:
        return FieldType::Currency;
    case dtChar:
    case dtString:
        return FieldType::String;
    case dtMemo:
        return FieldType::Memo;
    default:
        return std::nullopt;
    }
}

// Order is preference, and bit i of CsvTypeGuess::fits_ stands for entry i. Time, Currency and
// Memo are never guessed.
constexpr FieldType kCandidates[] = {FieldType::Integer, FieldType::LargeInt, FieldType::Float,
                                     FieldType::Date,    FieldType::DateTime, FieldType::Boolean};

} // namespace

// Empty cells are skipped, so null values rule out no type. A cleared bit stays cleared for the
// rest of the column.
void CsvTypeGuess::see(const QString& cell) {
    if (cell.isEmpty())
        return;
    anyValue_ = true;
    for (unsigned i = 0; i < std::size(kCandidates); ++i)
        if (fits_ & (1u << i) && !convert(cell, kCandidates[i]))
            fits_ &= ~(1u << i);
}

// The first surviving candidate wins: "1", "2.5" leaves Float, because "2.5" cleared both integer
// bits. "1", "true" leaves nothing, so String. A column of only empty cells is String even though
// every bit is still set.
FieldType CsvTypeGuess::type() const {
    if (anyValue_)
        for (unsigned i = 0; i < std::size(kCandidates); ++i)
            if (fits_ & (1u << i))
                return kCandidates[i];
    return FieldType::String;
}

CsvColumns csvColumns(const CsvRecord& header) {
    CsvColumns columns;
    for (qsizetype column = 0; column < header.cells.size(); ++column) {
        const QString& heading = header.cells[column];
        // "Ratio a:b" is a name; only a data type name after the colon declares.
        qsizetype colon = heading.lastIndexOf(u':');
        if (colon >= 0 && !heading.mid(colon + 1).trimmed().startsWith(u"dt"))
            colon = -1;
        // typeNames stays parallel to defs, one entry per column, because csvValues and
        // loadCsvTable index both by column.
        columns.typeNames << (colon < 0 ? QString() : heading.mid(colon + 1).trimmed());
        FieldDef def;
        def.name = (colon < 0 ? heading : heading.left(colon)).trimmed();
        // The reported field number counts from 1.
        if (def.name.isEmpty())
            throw EDataError(
                QStringLiteral("line %1: field %2 has no name").arg(header.line).arg(column + 1));
        if (colon >= 0) {
            const auto type = declaredType(columns.typeNames.back());
            if (!type)
                throw EDataError(QStringLiteral("line %1: field \"%2\" has the unknown type \"%3\"")
                                     .arg(header.line)
                                     .arg(def.name, columns.typeNames.back()));
            def.type = *type;
        }
        columns.defs << def;
    }
    return columns;
}

// Every record must have exactly as many cells as the header has fields; the check throws before
// any cell is converted.
void checkCsvWidth(const CsvRecord& record, const CsvColumns& columns) {
    if (record.cells.size() != columns.defs.size())
        throw EDataError(QStringLiteral("line %1: %2 values where the header names %3 fields")
                             .arg(record.line)
                             .arg(record.cells.size())
                             .arg(columns.defs.size()));
}

QVariantList csvValues(const CsvRecord& record, const CsvColumns& columns) {
    checkCsvWidth(record, columns);
    QVariantList values(columns.defs.size());
    for (qsizetype column = 0; column < columns.defs.size(); ++column) {
        const QString& cell = record.cells[column];
        // An empty cell stays a default, null QVariant.
        if (cell.isEmpty())
            continue;
        const FieldDef& def = columns.defs[column];
        const auto value = convert(cell, def.type);
        // For a guessed column the type name in this message is empty. Under loadCsvTable such a
        // column cannot fail, since its type was chosen because every cell converted.
        if (!value)
            throw EDataError(QStringLiteral("line %1: \"%2\" in field \"%3\" is not a %4 value")
                                 .arg(record.line)
                                 .arg(cell, def.name, columns.typeNames[column]));
        values[column] = *value;
    }
    return values;
}

void loadCsvTable(const QString& text, MemoryTable& table) {
    QList<CsvRecord> records = readCsvRecords(text);
    if (records.isEmpty())
        throw EDataError(QStringLiteral("the CSV data has no header line naming its fields"));
    // Widths are checked for all rows before guessing, so row.cells[column] below is always in
    // range.
    CsvColumns columns = csvColumns(records.takeFirst());
    for (const CsvRecord& row : records)
        checkCsvWidth(row, columns);
    for (qsizetype column = 0; column < columns.defs.size(); ++column) {
        FieldDef& def = columns.defs[column];
        CsvTypeGuess guess;
        for (const CsvRecord& row : records) {
            if (columns.typeNames[column].isEmpty())
                guess.see(row.cells[column]);
            // The size is the longest cell in code units, for declared columns too; cells "7" and
            // "1234" give 4, or the existing size if that is larger.
            def.size = std::max(def.size, int(row.cells[column].size()));
        }
        if (columns.typeNames[column].isEmpty())
            def.type = guess.type();
    }

    // setFieldDefs is allowed only while the table is closed, so the table must come in closed.
    table.setFieldDefs(columns.defs);
    table.open();
    // Controls stay disabled for the whole load, so the appends send one notice at the end instead
    // of one per row.
    table.disableControls();
    for (const CsvRecord& row : records) {
        QVariantList values;
        try {
            values = csvValues(row, columns);
        } catch (const EDataError&) {
            table.enableControls();
            throw;
        }
        table.append();
        for (qsizetype column = 0; column < values.size(); ++column)
            if (!values[column].isNull())
                table.setValue(int(column), values[column]);
        table.post();
    }
    table.enableControls();
    table.first();
}
