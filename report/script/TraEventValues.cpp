/*
 * Converts values both ways between Qt variants, which carry event arguments, and script values.
 * variantToScriptValue maps a QVariant onto a script Variant by its Qt type. scriptValueToVariant
 * maps a typed script value back by its declared type or, for Variants, by the kind it holds.
 * eventArgumentIn fills a handler's parameter from one event argument through the parameter's own
 * type, and eventArgumentOut writes the parameter back over that argument after the handler ran.
 * Dates travel as day counts and strings as Latin-1 bytes.
 */
#include "TraEventValues.h"

#include "DateTimeDays.h"
#include "Persistent.h"
#include "TraConversions.h"
#include "TraDescribe.h"

#include <QDateTime>

TraValue variantToScriptValue(const QVariant& value) {
    TraValue out;
    // An invalid variant and a null variant of any type both become a Variant Null, never Empty.
    if (!value.isValid() || value.isNull()) {
        out.setVariantNull();
        return out;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        out.setVariantBoolean(value.toBool());
        break;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        out.setVariantInteger(value.toInt());
        break;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong: {
        const qint64 n = value.toLongLong();
        // Wide integers stay Integer only inside the 32-bit range: 3000000000 from a UInt becomes
        // the Double 3e9.
        if (n >= INT_MIN && n <= INT_MAX)
            out.setVariantInteger(qint32(n));
        else
            out.setVariantDouble(double(n));
        break;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        out.setVariantDouble(value.toDouble());
        break;
    case QMetaType::QDateTime:
        out.setVariantDate(daysFromDateTime(value.toDateTime()));
        break;
    case QMetaType::QDate:
        out.setVariantDate(daysFromDateTime(value.toDate().startOfDay()));
        break;
    case QMetaType::QTime:
        // A bare time is placed on the fixed date 1899-12-30 before it is turned into a day count.
        out.setVariantDate(daysFromDateTime(QDateTime(QDate(1899, 12, 30), value.toTime())));
        break;
    default:
        // Any other Qt type is taken as its string form, narrowed to Latin-1 bytes.
        out.setVariantString(value.toString().toLatin1());
        break;
    }
    return out;
}

QVariant scriptValueToVariant(const TraValue& value, const TraEnvironment& environment) {
    switch (value.type()) {
    case daInteger:
        return value.integer();
    case daSingle:
        return double(value.single());
    case daDouble:
        return value.real();
    case daExtended:
        return double(value.extended());
    case daCurrency:
        return double(value.currencyAmount());
    case daDateTime:
    case daDate:
    case daTime:
        // All three date types read their day count as a real, so a Date or a Time also comes back
        // as a full QDateTime.
        return dateTimeFromDays(value.real());
    case daBoolean:
        return value.boolean();
    case daChar:
    case daString:
        return QString::fromLatin1(valueText(value, environment));
    case daVariant:
        switch (value.variantKind()) {
        case TraVariantKind::Empty:
        case TraVariantKind::Null:
            return QVariant();
        case TraVariantKind::Smallint:
        case TraVariantKind::Integer:
        case TraVariantKind::Byte:
            return value.integer();
        case TraVariantKind::Single:
        case TraVariantKind::Double:
            return value.real();
        case TraVariantKind::Currency:
            // The scaled amount is divided by 10000: a scaled 12345 gives 1.2345.
            return double(value.currencyScaled()) / 10000;
        case TraVariantKind::Date:
            return dateTimeFromDays(value.real());
        case TraVariantKind::String:
            return QString::fromLatin1(value.text());
        case TraVariantKind::Boolean:
            return value.boolean();
        }
        // A variant kind not listed above gives an invalid QVariant.
        return QVariant();
    case daEnum:
        return value.ordinal();
    default:
        return QVariant();
    }
}

void eventArgumentIn(const QVariant& argument, TraValue& parameter, const TraEnvironment& environment) {
    const TraDataType type = parameter.type();
    // A Currency parameter keeps its value and the argument is not read.
    if (type == daCurrency)
        return;
    if (type == daClass || type == daObject) {
        // Object parameters take the event's object as it is, with its class when there is an
        // object; no conversion is done.
        Persistent* object = eventObjectOf(argument);
        parameter.setObject(type, object);
        if (object)
            parameter.setClassRef(&object->classInfo());
        return;
    }
    // A list of strings goes in as one value built from its lines, and eventArgumentOut splits it
    // back.
    if (argument.typeId() == QMetaType::QStringList) {
        assignConverted(parameter, TraDescribe::linesValue(argument.toStringList()), environment);
        return;
    }
    assignConverted(parameter, variantToScriptValue(argument), environment);
}

void eventArgumentOut(const TraValue& parameter, QVariant& argument, const TraEnvironment& environment) {
    // Currency, class and object parameters never write back, so a handler cannot replace the
    // event's object.
    if (parameter.type() == daCurrency || parameter.type() == daClass || parameter.type() == daObject)
        return;
    const QVariant value = scriptValueToVariant(parameter, environment);
    // The argument's type before the write decides: a string list is rebuilt from the text's
    // lines, and anything else is replaced by the converted value and its type.
    if (argument.typeId() != QMetaType::QStringList) {
        argument = value;
        return;
    }
    argument = TraDescribe::splitLines(value.toString());
}
