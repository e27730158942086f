/*
 * Turns the class registry's description of an object into panel rows, and converts between a
 * row's value and the text the panel shows. addRows goes through the registry's properties in
 * order and follows nested objects with dotted paths. References are listed by the name of their
 * target, with candidates from the scope; the other listed kinds carry their value, default state
 * and whether they can be set. propertyText and propertyValue are the two directions of one
 * conversion for each kind: sets as bracketed names, enumerations by their names, integers through
 * optional idents, and numbers as decimal text.
 */
#include "PropertyRows.h"

#include "ClassInfo.h"
#include "IntegerIdents.h"
#include "OwnedComponent.h"
#include "Persistent.h"

namespace {

// These kinds are never shown in the panel. An Object property reaches here only when addRows did
// not follow it.
bool listed(PropertyKind kind) {
    switch (kind) {
    case PropertyKind::Collection:
    case PropertyKind::Event:
    case PropertyKind::Binary:
    case PropertyKind::StringList:
    case PropertyKind::Object:
        return false;
    default:
        return true;
    }
}

// The class a reference property holds, by the names the registry gives
// them: pipelines, data sources, groups, else components.
QString referredClass(const QString& property) {
    // The tests run in this order, so "ReportPipeline" gives TppDataPipeline and anything else
    // unmatched gives TppComponent.
    if (property.endsWith(QLatin1String("Pipeline")))
        return QStringLiteral("TppDataPipeline");
    if (property == QLatin1String("DataSource"))
        return QStringLiteral("TDataSource");
    if (property.endsWith(QLatin1String("Group")))
        return QStringLiteral("TppGroup");
    return QStringLiteral("TppComponent");
}

void addRows(QList<PropertyRow>& rows, Persistent& object, const OwnedComponent* scope, const QString& prefix,
             int depth) {
    for (const PropertyInfo* property : object.classInfo().properties()) {
        // Objects are followed only from depth 0 and 1, so paths have at most two dotted prefixes,
        // as in "A.B.C". A deeper Object property falls through and is dropped by listed.
        if (property->kind == PropertyKind::Object && property->object && depth < 2) {
            // A nested object that is null adds no rows.
            if (Persistent* nested = property->object(object))
                addRows(rows, *nested, scope, prefix + property->name + QLatin1Char('.'), depth + 1);
            continue;
        }
        if (property->kind == PropertyKind::Reference) {
            if (!property->getReference)
                continue;
            PropertyRow row;
            row.path = prefix + property->name;
            row.kind = property->kind;
            const OwnedComponent* target = property->getReference(object);
            row.value = target ? target->Name() : QString();
            // References have no default, so any one that is set counts as changed and is shown in
            // bold.
            row.changed = target != nullptr;
            row.readOnly = !property->setReference;
            // Candidates are the scope's named components, other than the object itself, whose
            // class inherits the referred class. With no scope the list is empty, and
            // propertyValue then accepts only empty text.
            if (scope)
                for (const OwnedComponent* candidate : scope->components())
                    if (candidate != &object && !candidate->Name().isEmpty() &&
                        candidate->classInfo().inheritsFrom(referredClass(property->name)))
                        row.candidates << candidate->Name();
            row.candidates.sort(Qt::CaseInsensitive);
            rows << row;
            continue;
        }
        if (!listed(property->kind) || !property->get)
            continue;
        PropertyRow row;
        row.path = prefix + property->name;
        row.kind = property->kind;
        row.enumNames = property->enumNames;
        row.value = property->get(object);
        // A property without a declared default is never shown as changed.
        row.changed = property->defaultValue.has_value() ? !property->isDefault(object) : false;
        row.readOnly = !property->set;
        row.idents = property->idents;
        rows << row;
    }
}

} // namespace

QList<PropertyRow> propertyRows(Persistent& object, const OwnedComponent* scope) {
    QList<PropertyRow> rows;
    addRows(rows, object, scope, QString(), 0);
    return rows;
}

int lengthDecimals(TppUnitType units) {
    switch (units) {
    case utInches:
        return 4;
    case utMillimeters:
        return 3;
    case utScreenPixels:
    case utPrinterPixels:
        return 2;
    case utMMThousandths:
        return 0;
    }
    // A unit outside these cases gives -1, so the value is shown through singleText.
    return -1;
}

namespace {

// Prints fixed decimals, then removes trailing zeros and a trailing point: 2.5 with 4 decimals
// gives "2.5000", then "2.5". A tiny negative value gives "-0.00", then "-0", which is shown as
// "0". Text without a point, from 0 decimals, keeps its zeros, so 100 stays "100".
QString decimalText(double value, int decimals) {
    QString text = QString::number(value, 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

} // namespace

QString singleText(float value) {
    // A length in inches is kept in single precision: 1.1024 is stored as
    // 1.10239994525909. The fewest digits that read back as the same single
    // are the value the user gave, without the noise of the binary fraction.
    for (int digits = 1; digits < 9; ++digits) {
        const QString text = QString::number(double(value), 'g', digits);
        if (text.toFloat() == value)
            return text;
    }
    // Nine significant digits always read back as the same single, so this is reached only when
    // the loop finds nothing shorter.
    return QString::number(double(value), 'g', 9);
}

QString propertyText(const PropertyRow& row) {
    switch (row.kind) {
    case PropertyKind::Boolean:
        return row.value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case PropertyKind::Enumeration:
        // An index with no name is shown as its number.
        return row.enumNames.value(row.value.toInt(), QString::number(row.value.toInt()));
    case PropertyKind::Set: {
        QStringList names;
        const unsigned bits = row.value.toUInt();
        for (int bit = 0; bit < row.enumNames.size(); ++bit)
            if (bits & (1u << bit))
                names << row.enumNames.at(bit);
        // With names a, b, c and bits 5, the shown text is "[a,c]". No bits set shows as "[]".
        return QLatin1Char('[') + names.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    case PropertyKind::Single:
        if (row.decimals >= 0)
            return decimalText(row.value.toDouble(), row.decimals);
        return singleText(float(row.value.toDouble()));
    case PropertyKind::Double:
    case PropertyKind::Extended:
    case PropertyKind::Currency:
    case PropertyKind::DateTime:
        return QString::number(row.value.toDouble(), 'g', 10);
    case PropertyKind::Integer:
        // A value that has a name, such as a colour, is shown by its name; any other value is
        // shown as a number.
        if (row.idents)
            if (const auto name = row.idents->nameOf(row.value.toInt()))
                return *name;
        return row.value.toString();
    default:
        return row.value.toString();
    }
}

std::optional<QVariant> propertyValue(const PropertyRow& row, const QString& typed) {
    // Every kind but String reads the trimmed text; a String keeps the text exactly as typed.
    const QString text = typed.trimmed();
    bool ok = false;
    switch (row.kind) {
    case PropertyKind::Integer: {
        // A name is tried first, then a number, so either form is accepted.
        if (row.idents)
            if (const auto named = row.idents->valueOf(text))
                return QVariant(*named);
        const int value = text.toInt(&ok);
        return ok ? std::optional<QVariant>(value) : std::nullopt;
    }
    case PropertyKind::Int64: {
        const qint64 value = text.toLongLong(&ok);
        return ok ? std::optional<QVariant>(value) : std::nullopt;
    }
    case PropertyKind::Single: {
        const float value = text.toFloat(&ok);
        return ok ? std::optional<QVariant>(value) : std::nullopt;
    }
    case PropertyKind::Double:
    case PropertyKind::Extended:
    case PropertyKind::Currency:
    case PropertyKind::DateTime: {
        const double value = text.toDouble(&ok);
        return ok ? std::optional<QVariant>(value) : std::nullopt;
    }
    case PropertyKind::Boolean:
        if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
            return QVariant(true);
        if (text.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
            return QVariant(false);
        return std::nullopt;
    case PropertyKind::Enumeration: {
        // Only names are accepted, matched without regard to case; a typed index means nothing.
        for (int index = 0; index < row.enumNames.size(); ++index)
            if (row.enumNames.at(index).compare(text, Qt::CaseInsensitive) == 0)
                return QVariant(index);
        return std::nullopt;
    }
    case PropertyKind::Set: {
        // "[a,b]", the form the panel shows; the brackets may be left out.
        QString inner = text;
        // The brackets are removed only as a pair, so "[a" keeps its bracket and fails as an
        // unknown name.
        if (inner.startsWith(QLatin1Char('[')) && inner.endsWith(QLatin1Char(']')))
            inner = inner.mid(1, inner.size() - 2);
        unsigned bits = 0;
        // "a, c" gives 1|4 = 5, and "[]" gives 0. A name given twice sets its bit once, and one
        // unknown name rejects the whole text.
        for (const QString& part : inner.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            int found = -1;
            for (int index = 0; index < row.enumNames.size() && found < 0; ++index)
                if (row.enumNames.at(index).compare(part.trimmed(), Qt::CaseInsensitive) == 0)
                    found = index;
            if (found < 0)
                return std::nullopt;
            bits |= 1u << found;
        }
        return QVariant(bits);
    }
    case PropertyKind::Reference:
        // Empty text clears the reference. Any other text must be a candidate, compared without
        // regard to case, and it is passed on as typed.
        if (!text.isEmpty() && !row.candidates.contains(text, Qt::CaseInsensitive))
            return std::nullopt;
        return QVariant(text);
    case PropertyKind::String:
        return QVariant(typed);
    default:
        // Other kinds, such as those listed leaves out, cannot be typed.
        return std::nullopt;
    }
}
