/*
 * Maps a QMetaType id to the FieldType used for a column of such values: char, short and int
 * widths become Integer, long and 64-bit integers LargeInt, float and double Float, QByteArray
 * Blob.
 */
#include "MetaTypeFieldType.h"

#include <QMetaType>

FieldType fieldTypeOfMetaType(int typeId) {
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return FieldType::Integer;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        return FieldType::LargeInt;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldType::Float;
    case QMetaType::Bool:
        return FieldType::Boolean;
    case QMetaType::QDate:
        return FieldType::Date;
    case QMetaType::QTime:
        return FieldType::Time;
    case QMetaType::QDateTime:
        return FieldType::DateTime;
    case QMetaType::QByteArray:
        return FieldType::Blob;
    // Every other id, QString included, becomes String.
    default:
        return FieldType::String;
    }
}
