/*
 * Holds the base behaviour shared by datasets: field lookup by name, display text, width and
 * alignment by field type, a linear search with locate, and bookmark order by id. The editing
 * calls are read-only defaults: edit, insert, setValue and deleteRecord throw EDataError, while
 * post and cancel do nothing. A dataset that allows editing, such as MemoryTable, overrides them.
 */
#include "Dataset.h"

#include "DateTimeFormat.h"
#include "NumberFormat.h"
#include "PagewrightErrors.h"

// Gives the first field in definition order whose name matches ignoring case, or -1.
int Dataset::fieldIndex(const QString& name) const {
    const FieldDefs& defs = fieldDefs();
    // Components ask for their fields on every record, mostly spelled as the
    // field is: the exact comparison answers them without folding case, and
    // folding (one code unit for one) never matches names of other lengths.
    for (int i = 0; i < defs.size(); ++i) {
        const QString& field = defs[i].name;
        if (field.size() == name.size() && (field == name || field.compare(name, Qt::CaseInsensitive) == 0))
            return i;
    }
    return -1;
}

QVariant Dataset::value(const QString& fieldName) const {
    const int index = fieldIndex(fieldName);
    // An unknown field name gives a null QVariant rather than an error.
    return index < 0 ? QVariant() : value(index);
}

QString fieldDisplayText(const QVariant& value, FieldType type, const FormatSettings& settings) {
    // A null value shows as empty text, whatever the type.
    if (value.isNull())
        return QString();
    switch (type) {
    case FieldType::Float:
    case FieldType::Currency:
        // Currency is formatted like any float here, with no currency symbol.
        return formatGeneral(value.toDouble(), settings);
    case FieldType::Date:
        return formatDateTime(settings.shortDateFormat, value.toDateTime(), settings);
    case FieldType::Time:
        return formatDateTime(settings.longTimeFormat, value.toDateTime(), settings);
    case FieldType::DateTime:
        return formatDateTime(QStringLiteral("c"), value.toDateTime(), settings);
    case FieldType::Blob:
        return QStringLiteral("(BLOB)");
    default:
        return value.toString();
    }
}

int Dataset::compareBookmarks(const Bookmark& a, const Bookmark& b) const {
    // Bookmarks order by id alone, giving -1, 0 or 1.
    return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
}

namespace {

bool valueMatches(const QVariant& value, const QVariant& wanted, int options) {
    // A null matches only a null, on either side.
    if (value.isNull() || wanted.isNull())
        return value.isNull() && wanted.isNull();
    if (wanted.typeId() != QMetaType::QString)
        return QVariant::compare(value, wanted) == QPartialOrdering::Equivalent;
    const Qt::CaseSensitivity cs =
        options & Dataset::CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QString text = value.toString();
    // With PartialKey and CaseInsensitive, wanted "ab" matches "Abc".
    return options & Dataset::PartialKey ? text.startsWith(wanted.toString(), cs)
                                         : text.compare(wanted.toString(), cs) == 0;
}

} // namespace

bool Dataset::locate(const QStringList& fieldNames, const QVariantList& values, int options) {
    QList<int> fields;
    for (const QString& name : fieldNames) {
        const int index = fieldIndex(name);
        // One unknown field name ends the search with false, leaving the position as it was.
        if (index < 0)
            return false;
        fields.append(index);
    }
    for (int record = 0; record < recordCount(); ++record) {
        bool all = true;
        for (int i = 0; i < fields.size() && all; ++i)
            all = valueMatches(valueAt(record, fields[i]), values.value(i), options);
        if (all) {
            // Positions by moving from the first record, so a match at record 4 is reached by
            // first() then moveBy(4).
            first();
            moveBy(record);
            return true;
        }
    }
    return false;
}

int Dataset::displayWidth(int field) const {
    const FieldDef& def = fieldDefs().at(field);
    // An explicit display width wins; otherwise the width comes from the type, with String using
    // the field size, such as the longest cell found when loading CSV.
    if (def.displayWidth > 0)
        return def.displayWidth;
    switch (def.type) {
    case FieldType::String:
        return def.size;
    case FieldType::Boolean:
        return 5;
    case FieldType::Date:
    case FieldType::Time:
        return 10;
    case FieldType::DateTime:
        return 18;
    case FieldType::LargeInt:
        return 15;
    default:
        return 10;
    }
}

bool Dataset::isRightAligned(int field) const {
    switch (fieldDefs().at(field).type) {
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Float:
    case FieldType::Currency:
        return true;
    default:
        return false;
    }
}

void Dataset::edit() {
    // insert, setValue and deleteRecord call this virtually, so a subclass that overrides only
    // edit changes them as well.
    throw EDataError(QStringLiteral("Cannot modify a read-only dataset"));
}
void Dataset::insert() {
    edit();
}
void Dataset::setValue(int, const QVariant&) {
    edit();
}
// Unlike the edit calls, these do nothing on a read-only dataset instead of throwing.
void Dataset::post() {}
void Dataset::cancel() {}
void Dataset::deleteRecord() {
    edit();
}
