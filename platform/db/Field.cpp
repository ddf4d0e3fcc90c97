/*
 * Converts between the Variant a dataset stores for the current record and the type a caller asks
 * for. A field keeps no value of its own beyond a reusable text buffer: getters fetch from the
 * dataset by column index, and the setters end in setValue, which coerces to the column type
 * before the dataset stores anything. A failed conversion is thrown again as db::Error naming the
 * field, so the user can tell which column was wrong. The field list owns these objects and finds
 * them by position or name.
 */
#include "platform/db/Field.h"

#include "platform/db/DataSet_p.h"
#include "platform/db/TextFormats.h"

#include <QFile>

#include <climits>

#include <cmath>

namespace vexor::db {
namespace {

QString invalidValueText(FieldType type)
{
    switch (type) {
    case ftSmallint: case ftInteger: case ftLargeint: return QStringLiteral("integer");
    case ftFloat: case ftCurrency: case ftBCD: return QStringLiteral("floating point");
    case ftDate: case ftTime: case ftDateTime: return QStringLiteral("date and time");
    case ftBoolean: return QStringLiteral("boolean");
    default: return QStringLiteral("field");
    }
}

} // namespace

Field::Field(DataSet *dataSet, QString name, FieldType type, int size, int index)
    : m_dataSet(dataSet), m_name(std::move(name)), m_type(type), m_size(size), m_index(index)
{
}

// Fits an existing field to a column's new type, size and position. Name, display properties and
// event handlers stay untouched, and pointers to the field stay valid because the object is
// reused.
void Field::redefine(FieldType type, int size, int index)
{
    m_type = type;
    m_size = size;
    m_index = index;
    m_modified = false;
}

QString Field::ClassName() const
{
    switch (m_type) {
    case ftString: return QStringLiteral("TStringField");
    case ftSmallint: return QStringLiteral("TSmallintField");
    case ftInteger: return QStringLiteral("TIntegerField");
    case ftLargeint: return QStringLiteral("TLargeintField");
    case ftBoolean: return QStringLiteral("TBooleanField");
    case ftFloat: return QStringLiteral("TFloatField");
    case ftCurrency: return QStringLiteral("TCurrencyField");
    case ftBCD: return QStringLiteral("TBCDField");
    case ftDate: return QStringLiteral("TDateField");
    case ftTime: return QStringLiteral("TTimeField");
    case ftDateTime: return QStringLiteral("TDateTimeField");
    case ftMemo: return QStringLiteral("TMemoField");
    case ftBlob: return QStringLiteral("TBlobField");
    case ftGraphic: return QStringLiteral("TGraphicField");
    default: return QStringLiteral("TField");
    }
}

// The own class and TField are tested first, then the ancestors listed for the type: an ftCurrency
// field answers to TCurrencyField, TFloatField, TNumericField and TField.
bool Field::InheritsFrom(const QString &className) const
{
    QString c = ClassName();
    auto is = [&](const char *n) { return className.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    if (className.compare(c, Qt::CaseInsensitive) == 0 || is("TField"))
        return true;
    switch (m_type) {
    case ftSmallint: return is("TIntegerField") || is("TNumericField");
    case ftInteger: case ftLargeint: case ftFloat: case ftBCD: return is("TNumericField");
    case ftCurrency: return is("TFloatField") || is("TNumericField");
    case ftDate: case ftTime: return is("TDateTimeField");
    case ftMemo: case ftGraphic: return is("TBlobField");
    default: return false;
    }
}

Variant Field::Value() const
{
    const Variant v = m_dataSet->fieldValue(m_index);
    return Variant(v);   // a copy owns its text
}
bool Field::IsNull() const
{
    // A Variant that reports isEmpty() counts as null too; the getters below and coerce test the
    // same pair, so they agree on what null is.
    const Variant v = m_dataSet->fieldValue(m_index);
    return v.isNull() || v.isEmpty();
}

QString Field::AsString() const
{
    bool null = false;
    // Text and memo columns first try the dataset's direct read into m_text; the returned QString
    // shares that buffer instead of allocating. When quickText declines, the Variant path below
    // gives the answer.
    if ((m_type == ftString || m_type == ftMemo) && m_dataSet->quickText(m_index, m_text, null))
        return null ? QStringLiteral("") : m_text;
    const Variant &v = m_dataSet->fieldValue(m_index);
    if (v.isNull() || v.isEmpty())
        return QString(QLatin1String(""));
    // A date column can hold a value with a time of day, since coerce lets it through, so the text
    // is built from the date alone, at midnight.
    if (m_type == ftDate && v.isDateTime())
        return textFormats().dateTimeToStr(wallClock(v.toDateTime().date()));
    return v.toString();
}

int Field::AsInteger() const
{
    qint64 quick = 0;
    bool null = false;
    // The fast result counts only if it is null or fits an int. 3000000000 is above INT_MAX
    // (2147483647), so it goes on to the Variant conversion instead of being cut by the cast.
    if (m_dataSet->quickInt(m_index, quick, null) && (null || (quick >= INT_MIN && quick <= INT_MAX)))
        return null ? 0 : int(quick);
    const Variant &v = m_dataSet->fieldValue(m_index);
    if (v.isNull() || v.isEmpty())
        return 0;
    try {
        return v.toInt();
    } catch (const Error &) {
        throw Error(QStringLiteral("'%1' is not a valid integer value for field '%2'").arg(v.toString(), m_name));
    }
}

qint64 Field::AsLargeInt() const
{
    const Variant &v = m_dataSet->fieldValue(m_index);
    if (v.isNull() || v.isEmpty())
        return 0;
    try {
        return v.toInt64();
    } catch (const Error &) {
        throw Error(QStringLiteral("'%1' is not a valid integer value for field '%2'").arg(v.toString(), m_name));
    }
}

double Field::AsFloat() const
{
    double quick = 0;
    bool null = false;
    // Date and time columns skip the direct read, so their result comes from the Variant as a
    // serial and not as whatever number the driver holds.
    if (!isDateTimeType(m_type) && m_dataSet->quickDouble(m_index, quick, null))
        return null ? 0 : quick;
    const Variant &v = m_dataSet->fieldValue(m_index);
    if (v.isNull() || v.isEmpty())
        return 0;
    try {
        return v.toDouble();
    } catch (const Error &) {
        throw Error(QStringLiteral("'%1' is not a valid floating point value for field '%2'").arg(v.toString(), m_name));
    }
}

QDateTime Field::AsDateTime() const
{
    const Variant &v = m_dataSet->fieldValue(m_index);
    if (v.isNull() || v.isEmpty())
        return QDateTime();
    try {
        return v.toDateTime();
    } catch (const Error &) {
        throw Error(QStringLiteral("'%1' is not a valid date and time for field '%2'").arg(v.toString(), m_name));
    }
}

bool Field::AsBoolean() const
{
    const Variant &v = m_dataSet->fieldValue(m_index);
    if (v.isNull() || v.isEmpty())
        return false;
    try {
        return v.toBool();
    } catch (const Error &) {
        throw Error(QStringLiteral("'%1' is not a valid boolean value for field '%2'").arg(v.toString(), m_name));
    }
}

QByteArray Field::AsBytes() const
{
    const Variant &v = m_dataSet->fieldValue(m_index);
    if (v.isNull() || v.isEmpty())
        return {};
    if (v.type() == VarType::Bytes || v.isString())
        return v.toBytes();
    return v.toString().toUtf8();
}

// Null is settled first, so a null blob shows nothing and not "(BLOB)". DisplayFormat acts on
// numeric and date types only; on other types it is ignored and the fixed words or plain text
// below apply.
QString Field::DisplayText() const
{
    const Variant &v = m_dataSet->fieldValue(m_index);
    if (v.isNull() || v.isEmpty())
        return QString(QLatin1String(""));
    if (!DisplayFormat.isEmpty()) {
        if (isNumericType(m_type))
            return textFormats().formatFloat(DisplayFormat, AsFloat());
        if (isDateTimeType(m_type))
            return textFormats().formatDateTime(DisplayFormat, AsDateTime());
    }
    if (m_type == ftMemo)
        return QStringLiteral("(MEMO)");
    if (m_type == ftBlob)
        return QStringLiteral("(BLOB)");
    if (m_type == ftGraphic)
        return QStringLiteral("(GRAPHIC)");
    if (m_type == ftBoolean)
        return AsBoolean() ? QStringLiteral("True") : QStringLiteral("False");
    return AsString();
}

QString Field::Text() const
{
    // DisplayFormat is not consulted here, so the edited text can differ from the displayed one.
    // Null skips the format, because AsFloat would turn it into a formatted 0.
    if (!EditFormat.isEmpty() && !IsNull()) {
        if (isNumericType(m_type))
            return textFormats().formatFloat(EditFormat, AsFloat());
        if (isDateTimeType(m_type))
            return textFormats().formatDateTime(EditFormat, AsDateTime());
    }
    return AsString();
}

Variant Field::OldValue() const
{
    const Variant v = m_dataSet->oldFieldValue(m_index);
    return Variant(v);
}

// Brings a value to the form this column stores, without touching the record. A value already of
// the right kind comes back unchanged. Blank text becomes Null for numbers and dates, stays text
// for ftString and ftMemo, and goes to toBool for ftBoolean.
Variant Field::coerce(const Variant &v) const
{
    if (v.isNull() || v.isEmpty())
        return Variant::null();
    auto bad = [&]() -> Error {
        return Error(QStringLiteral("'%1' is not a valid %2 value for field '%3'")
                         .arg(v.type() == VarType::Bytes ? QStringLiteral("(bytes)") : v.toString(),
                              invalidValueText(m_type), m_name));
    };
    try {
        switch (m_type) {
        case ftString:
            if (v.isString()) return v;
            return Variant(v.toString());
        case ftMemo:
            if (v.isString()) return v;
            if (v.type() == VarType::Bytes) return Variant(QString::fromUtf8(v.toBytes()));
            return Variant(v.toString());
        case ftSmallint: case ftInteger:
            if (v.type() == VarType::Integer) return v;
            if (v.isString() && v.toString().trimmed().isEmpty()) return Variant::null();
            return Variant(v.toInt());
        case ftLargeint:
            if (v.type() == VarType::Int64) return v;
            if (v.isString() && v.toString().trimmed().isEmpty()) return Variant::null();
            return Variant(v.toInt64());
        case ftFloat: case ftBCD:
            if (v.type() == VarType::Double) return v;
            if (v.isString() && v.toString().trimmed().isEmpty()) return Variant::null();
            return Variant(v.toDouble());
        case ftCurrency:
            if (v.type() == VarType::Currency) return v;
            if (v.isString() && v.toString().trimmed().isEmpty()) return Variant::null();
            return Variant::currency(v.toDouble());
        case ftDate: case ftTime: case ftDateTime:
            // A date-time is kept whole even for ftDate and ftTime. A number is taken as a serial:
            // 1.25 is 31/12/1899 06:00, a day and a quarter after 30/12/1899.
            if (v.isDateTime()) return v;
            if (v.isNumeric()) return Variant::dateTime(v.toDouble());
            if (v.isString() && v.toString().trimmed().isEmpty()) return Variant::null();
            return Variant(v.toDateTime());
        case ftBoolean:
            if (v.type() == VarType::Boolean) return v;
            return Variant(v.toBool());
        case ftBlob: case ftGraphic:
            if (v.type() == VarType::Bytes) return v;
            return Variant(v.toBytes());
        default:
            return v;
        }
    } catch (const Error &) {
        // The inner error is replaced because it knows neither the field nor its type.
        throw bad();
    }
}

void Field::setValue(const Variant &v)
{
    // Coercion comes before the store, so a value that cannot be converted throws with the record
    // unchanged.
    Variant c = coerce(v);
    m_dataSet->setFieldValue(m_index, c);
}

void Field::setAsString(const QString &v)
{
    if ((isNumericType(m_type) || isDateTimeType(m_type)) && v.trimmed().isEmpty()) {
        setValue(Variant::null());
        return;
    }
    if (isNumericType(m_type)) {
        double d;
        try {
            // Numbers given as text are parsed by the shared text formats, so integer columns
            // accept the same notation as float ones; setValue then coerces the double, and "12"
            // on ftInteger ends as the integer 12. Date and text input skips this step and is
            // converted by coerce.
            d = textFormats().strToFloat(v);
        } catch (const Error &) {
            throw Error(QStringLiteral("'%1' is not a valid %2 value for field '%3'")
                            .arg(v, invalidValueText(m_type), m_name));
        }
        setValue(Variant(d));
        return;
    }
    setValue(Variant(v));
}

void Field::setAsInteger(int v) { setValue(Variant(v)); }
void Field::setAsLargeInt(qint64 v) { setValue(Variant(v)); }
void Field::setAsFloat(double v) { setValue(Variant(v)); }
// hasWallClock and not isValid() decides: a time inside an hour the local zone skips is still a
// value to store, while one without a date becomes Null.
void Field::setAsDateTime(const QDateTime &v) { setValue(hasWallClock(v) ? Variant(v) : Variant::null()); }
void Field::setAsBoolean(bool v) { setValue(Variant(v)); }
void Field::setAsBytes(const QByteArray &v) { setValue(Variant(v)); }
void Field::Clear() { setValue(Variant::null()); }

void Field::LoadFromFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot open file \"%1\": %2").arg(path, f.errorString()));
    // Reached only once the file is open, so a missing file leaves the field as it was.
    setAsBytes(f.readAll());
}

void Field::SaveToFile(const QString &path) const
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(QStringLiteral("Cannot create file \"%1\": %2").arg(path, f.errorString()));
    const QByteArray bytes = AsBytes();
    // QFile buffers writes, so a full disk may show only at the flush; both results are tested. A
    // Null field has no bytes and leaves an empty file.
    if (f.write(bytes) != bytes.size() || !f.flush())
        throw Error(QStringLiteral("Cannot write file \"%1\": %2").arg(path, f.errorString()));
}

Field *FieldList::operator[](int i) const
{
    if (i < 0 || i >= Count())
        throw Error(QStringLiteral("List index out of bounds (%1)").arg(i));
    return m_items[size_t(i)].get();
}

// A linear scan: when two columns share a name, the lower index wins, and FindField and
// FieldByName inherit that.
int FieldList::IndexOf(const QString &name) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

Field *FieldList::FindField(const QString &name) const
{
    int i = IndexOf(name);
    return i < 0 ? nullptr : m_items[size_t(i)].get();
}

Field *FieldList::FieldByName(const QString &name) const
{
    if (Field *f = FindField(name))
        return f;
    throw Error(QStringLiteral("Field '%1' not found").arg(name));
}

} // namespace vexor::db
