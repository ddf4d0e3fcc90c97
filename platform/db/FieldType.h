#pragma once
// Data types of fields and parameters, under the original engine's names.
// Numbers read from the host's Oracle connection are ftFloat (the original's
// connection ran without integer or BCD mapping); the embedded database's
// dialect reports them the same way through Dialect::columnType.
#include <QMetaType>
#include <QString>

namespace vexor::db {

enum FieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftLargeint,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftMemo,
    ftBlob,
    ftGraphic,
};

// "ftString", "ftFloat", ...
QString fieldTypeName(FieldType type);
// The field type a driver column type maps to (Int -> ftInteger, Double -> ftFloat,
// QDateTime -> ftDateTime, QByteArray -> ftBlob, anything textual -> ftString).
FieldType fieldTypeFromMeta(QMetaType::Type type);
inline bool isBlobType(FieldType t) { return t == ftMemo || t == ftBlob || t == ftGraphic; }
inline bool isNumericType(FieldType t)
{
    return t == ftSmallint || t == ftInteger || t == ftLargeint || t == ftFloat || t == ftCurrency || t == ftBCD;
}
inline bool isDateTimeType(FieldType t) { return t == ftDate || t == ftTime || t == ftDateTime; }

} // namespace vexor::db
