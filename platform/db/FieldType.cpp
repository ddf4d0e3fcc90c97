/*
 * Maps field types to their names and the driver's column types to field types.
 */
#include "platform/db/FieldType.h"

namespace vexor::db {

QString fieldTypeName(FieldType type)
{
    // Indexed by the enum value, so the order must match FieldType exactly; a value outside the
    // table gives "ftUnknown".
    static const char *const kNames[] = {
        "ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftLargeint", "ftBoolean", "ftFloat",
        "ftCurrency", "ftBCD", "ftDate", "ftTime", "ftDateTime", "ftMemo", "ftBlob", "ftGraphic",
    };
    int i = int(type);
    return i >= 0 && i < int(std::size(kNames)) ? QString::fromLatin1(kNames[i]) : QStringLiteral("ftUnknown");
}

FieldType fieldTypeFromMeta(QMetaType::Type type)
{
    // Unlisted types, QString among them, become ftString. ftCurrency, ftBCD, ftMemo and ftGraphic
    // never come from here, as no driver type is mapped to them.
    switch (type) {
    case QMetaType::Bool: return ftBoolean;
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::SChar: case QMetaType::UChar:
        return ftSmallint;
    case QMetaType::Int: case QMetaType::UInt: return ftInteger;
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::LongLong: case QMetaType::ULongLong:
        return ftLargeint;
    case QMetaType::Double: case QMetaType::Float: return ftFloat;
    case QMetaType::QDate: return ftDate;
    case QMetaType::QTime: return ftTime;
    case QMetaType::QDateTime: return ftDateTime;
    case QMetaType::QByteArray: return ftBlob;
    default: return ftString;
    }
}

} // namespace vexor::db
