#pragma once
// The original engine's Variant: a value that carries its type tag, with the
// two "no value" states kept apart: Empty (never assigned) and Null (the
// database's NULL). Fields hand out their values as Variants that keep the
// column's type (a float column gives a Double Variant even when the driver
// returned an integer).
//
// Conversions follow the original's rules: Empty converts to 0, "" and false;
// Null converts to nothing (db::Error "Could not convert variant of type
// (Null) into type (Integer)"); a text that is not a number never becomes a
// silent zero (db::Error naming the text). Date-times are held as the
// original holds them, a serial number (days since 30/12/1899, the fraction
// is the wall-clock time, no time zone, whole milliseconds; DateSerial.h); a
// QDateTime is made only when one is asked for.
//
// A plain value type: copy it freely (texts and bytes are implicitly shared).
#include "platform/db/DateSerial.h"
#include "platform/db/Error.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

namespace vexor::db {

enum class VarType : quint8 { Empty, Null, Boolean, Integer, Int64, Double, Currency, String, DateTime, Bytes };

// Name of a tag as the original's messages give it ("Null", "String", "Double", ...).
QString varTypeName(VarType type);

class Variant {
public:
    Variant() {}                               // Empty (Unassigned)
    Variant(bool v) : m_type(VarType::Boolean) { m_u.b = v; }
    Variant(int v) : m_type(VarType::Integer) { m_u.i = v; }
    Variant(qint64 v) : m_type(VarType::Int64) { m_u.i = v; }
    Variant(double v) : m_type(VarType::Double) { m_u.d = v; }
    Variant(const QString &v) : m_type(VarType::String) { new (&m_u.s) QString(v); }
    Variant(QString &&v) : m_type(VarType::String) { new (&m_u.s) QString(std::move(v)); }
    Variant(const char *v) : m_type(VarType::String) { new (&m_u.s) QString(QString::fromUtf8(v)); }
    // Any other pointer would silently become a Boolean.
    Variant(const void *) = delete;
    Variant(std::nullptr_t) = delete;
    Variant(const QDateTime &v);               // an invalid QDateTime stays invalid
    Variant(const QDate &v);
    Variant(const QByteArray &v) : m_type(VarType::Bytes) { new (&m_u.bytes) QByteArray(v); }
    Variant(const Variant &o) { copyFrom(o); }
    Variant(Variant &&o) noexcept { moveFrom(std::move(o)); }
    Variant &operator=(const Variant &o)
    {
        if (this != &o) {
            Variant tmp(o);
            destroy();
            moveFrom(std::move(tmp));
        }
        return *this;
    }
    Variant &operator=(Variant &&o) noexcept
    {
        if (this != &o) {
            destroy();
            moveFrom(std::move(o));
        }
        return *this;
    }
    ~Variant() { destroy(); }

    static Variant null() { Variant v; v.m_type = VarType::Null; return v; }
    // The text of a String variant, without copying.
    QStringView textView() const { return QStringView(m_u.s); }
    static Variant currency(double v) { Variant r(v); r.m_type = VarType::Currency; return r; }
    // A DateTime from a serial number (rounded to whole milliseconds).
    static Variant dateTime(double serial);
    // Converts a driver value; an invalid or null QVariant gives Null.
    static Variant fromQVariant(const QVariant &v);

    VarType type() const { return m_type; }
    bool isNull() const { return m_type == VarType::Null; }
    bool isEmpty() const { return m_type == VarType::Empty; }
    bool isNumeric() const;  // Boolean excluded
    bool isString() const { return m_type == VarType::String; }
    bool isDateTime() const { return m_type == VarType::DateTime; }

    // Strict conversions (see the header comment); each throws db::Error when
    // the value cannot be converted, naming the value and both types.
    QString toString() const;        // Empty gives ""; numbers use the db text formats
    qint64 toInt64() const;          // a Double is rounded as the original rounds (banker's)
    int toInt() const;
    double toDouble() const;         // a DateTime gives its serial number
    bool toBool() const;             // numbers: non-zero; texts "True"/"False" (any case) or numbers
    QDateTime toDateTime() const;    // numbers are serial numbers; texts use the db text formats
    QByteArray toBytes() const;      // texts give their UTF-8 bytes
    // The value as the driver binds it: Null and Empty give a null QVariant.
    QVariant toQVariant() const;

    // Equality as the original compares Variants: Null equals only Null;
    // numbers compare by value across Integer/Double/Currency; texts exactly.
    bool operator==(const Variant &o) const;
    bool operator!=(const Variant &o) const { return !(*this == o); }

private:
    friend struct CellAccess;   // the dataset's row storage reads the payload directly
    const QString &str() const { return m_u.s; }
    void destroy() noexcept
    {
        switch (m_type) {
        case VarType::String: m_u.s.~QString(); break;
        case VarType::Bytes: m_u.bytes.~QByteArray(); break;
        default: break;
        }
        m_type = VarType::Empty;
    }
    void copyFrom(const Variant &o)
    {
        switch (o.m_type) {
        case VarType::String: new (&m_u.s) QString(o.m_u.s); break;
        case VarType::Bytes: new (&m_u.bytes) QByteArray(o.m_u.bytes); break;
        default: std::memcpy(static_cast<void *>(&m_u), static_cast<const void *>(&o.m_u), sizeof(m_u)); break;
        }
        m_type = o.m_type;
    }
    void moveFrom(Variant &&o) noexcept
    {
        switch (o.m_type) {
        case VarType::String: new (&m_u.s) QString(std::move(o.m_u.s)); o.m_u.s.~QString(); break;
        case VarType::Bytes: new (&m_u.bytes) QByteArray(std::move(o.m_u.bytes)); o.m_u.bytes.~QByteArray(); break;
        default: std::memcpy(static_cast<void *>(&m_u), static_cast<const void *>(&o.m_u), sizeof(m_u)); break;
        }
        m_type = o.m_type;
        o.m_type = VarType::Empty;
    }

    union Storage {
        Storage() {}
        ~Storage() {}
        bool b;
        qint64 i;
        double d;                       // also a DateTime's serial; NaN: an invalid date
        QString s;
        QByteArray bytes;
    } m_u;
    VarType m_type = VarType::Empty;
};

inline bool VarIsNull(const Variant &v) { return v.isNull(); }
inline bool VarIsEmpty(const Variant &v) { return v.isEmpty(); }
// The original's VarToStr: Null and Empty give "", anything else its text.
QString VarToStr(const Variant &v);

} // namespace vexor::db
