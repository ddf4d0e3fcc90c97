/*
 * Turns plain values, dates and driver values into tagged values and back, with the type tag
 * choosing the path of each conversion. A conversion the tag does not allow ends in a helper that
 * throws db::Error, and errors of the text parser are caught and rethrown through it, so a caller
 * sees one form of message. Dates share the slot of doubles as serials, with NaN standing for an
 * invalid date, so code that reads that slot has to test for NaN first. Equality is built on the
 * same conversions and takes a failed one as "not equal".
 */
#include "platform/db/Variant.h"

#include "platform/db/TextFormats.h"

#include <QTime>

#include <cmath>
#include <limits>

namespace vexor::db {
namespace {

// Day 0 of the serials, so 1 January 1900 is serial 2. A time without a date is placed on this
// day, which leaves just the fraction.
const QDate kSerialEpoch(1899, 12, 30);

// Being noreturn, it can end a switch case or a catch block without a return value after it.
[[noreturn]] void cannotConvert(const Variant &v, VarType to, const QString &text = {})
{
    QString msg = QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                      .arg(varTypeName(v.type()), varTypeName(to));
    // The test is for a null text, not an empty one: an empty text that was really given is still
    // quoted in the message, as ''.
    if (!text.isNull())
        msg += QStringLiteral(": '%1'").arg(text);
    throw Error(msg);
}

// The serial of a DateTime variant; an invalid date reads as 0, as before.
double serialOrZero(double serial) { return std::isnan(serial) ? 0 : serial; }

// Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
qint64 roundToInt64(double d, const Variant &v)
{
    // The bounds lie just inside the 64-bit range (about 9.22e18), because casting a double
    // outside that range is undefined. NaN and infinities are refused here too.
    if (!std::isfinite(d) || d > 9.2e18 || d < -9.2e18)
        cannotConvert(v, VarType::Int64);
    return static_cast<qint64>(std::nearbyint(d));   // banker's rounding, as the original
}

} // namespace

// An invalid value keeps the DateTime tag and stores NaN, so isNull() stays false for it.
Variant::Variant(const QDateTime &v) : m_type(VarType::DateTime)
{
    m_u.d = hasWallClock(v) ? DateTimeToSerial(v) : std::numeric_limits<double>::quiet_NaN();
}

Variant::Variant(const QDate &v) : m_type(VarType::DateTime)
{
    m_u.d = v.isValid() ? double(kSerialEpoch.daysTo(v)) : std::numeric_limits<double>::quiet_NaN();
}

// Splitting into days and milliseconds and joining again drops any part finer than a millisecond,
// so serials made from the same moment compare equal. The result starts out Empty, so the union
// can be written without destroying anything first.
Variant Variant::dateTime(double serial)
{
    Variant r;
    r.m_type = VarType::DateTime;
    if (std::isfinite(serial)) {
        qint64 days, ms;
        splitSerial(serial, days, ms);
        r.m_u.d = joinSerial(days, ms);
    } else {
        r.m_u.d = std::numeric_limits<double>::quiet_NaN();
    }
    return r;
}

QString varTypeName(VarType t)
{
    switch (t) {
    case VarType::Empty: return QStringLiteral("Empty");
    case VarType::Null: return QStringLiteral("Null");
    case VarType::Boolean: return QStringLiteral("Boolean");
    case VarType::Integer: return QStringLiteral("Integer");
    case VarType::Int64: return QStringLiteral("Int64");
    case VarType::Double: return QStringLiteral("Double");
    case VarType::Currency: return QStringLiteral("Currency");
    case VarType::String: return QStringLiteral("String");
    case VarType::DateTime: return QStringLiteral("Date");
    case VarType::Bytes: return QStringLiteral("Array Byte");
    }
    return QStringLiteral("Unknown");
}

// Small integer types become Integer. The unsigned int and the wider types become Int64, since
// 3000000000 would not fit an int.
Variant Variant::fromQVariant(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return null();
    switch (v.typeId()) {
    case QMetaType::Bool: return Variant(v.toBool());
    case QMetaType::Int: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        return Variant(v.toInt());
    case QMetaType::UInt: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::LongLong: case QMetaType::ULongLong:
        return Variant(v.toLongLong());
    case QMetaType::Double: case QMetaType::Float: return Variant(v.toDouble());
    case QMetaType::QString: return Variant(v.toString());
    case QMetaType::QChar: return Variant(QString(v.toChar()));
    case QMetaType::QDateTime: return Variant(v.toDateTime());
    case QMetaType::QDate: return Variant(v.toDate());
    // Noon becomes 0.5, a serial with no whole days.
    case QMetaType::QTime: return Variant(wallClock(kSerialEpoch, v.toTime()));
    case QMetaType::QByteArray: return Variant(v.toByteArray());
    default:
        // Types without a case of their own are kept as text where Qt can make one, otherwise they
        // become Null.
        if (v.canConvert<QString>())
            return Variant(v.toString());
        return null();
    }
}

bool Variant::isNumeric() const
{
    return m_type == VarType::Integer || m_type == VarType::Int64 || m_type == VarType::Double
        || m_type == VarType::Currency;
}

QString Variant::toString() const
{
    switch (m_type) {
    case VarType::Empty: return QString(QLatin1String(""));
    // No return is needed, as the call throws. VarToStr is the way to read a Null as an empty
    // text.
    case VarType::Null: cannotConvert(*this, VarType::String);
    case VarType::Boolean: return m_u.b ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Integer: case VarType::Int64: return QString::number(m_u.i);
    case VarType::Double: case VarType::Currency: return textFormats().floatToStr(m_u.d);
    case VarType::String: return str();
    case VarType::DateTime: return textFormats().dateTimeToStr(toDateTime());
    case VarType::Bytes: return QString::fromUtf8(m_u.bytes);
    }
    return {};
}

qint64 Variant::toInt64() const
{
    switch (m_type) {
    case VarType::Empty: return 0;
    case VarType::Boolean: return m_u.b ? -1 : 0;   // the original's True is -1
    case VarType::Integer: case VarType::Int64: return m_u.i;
    case VarType::Double: case VarType::Currency: return roundToInt64(m_u.d, *this);
    case VarType::String: {
        const QString s = str();
        bool ok = false;
        // The integer parse comes first because a double holds whole numbers exactly just up to
        // 2^53, and longer numbers would lose digits. A text with a fraction fails here and goes
        // through the float parser and the rounding below.
        qint64 i = s.trimmed().toLongLong(&ok);
        if (ok)
            return i;
        double d;
        try {
            d = textFormats().strToFloat(s);
        } catch (const Error &) {
            cannotConvert(*this, VarType::Integer, s);
        }
        return roundToInt64(d, *this);
    }
    case VarType::DateTime: return roundToInt64(serialOrZero(m_u.d), *this);
    default: cannotConvert(*this, VarType::Integer);
    }
}

int Variant::toInt() const
{
    // Works on the 64-bit result and checks the range before narrowing, so 3000000000 throws
    // instead of wrapping to a negative number.
    qint64 v = toInt64();
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        cannotConvert(*this, VarType::Integer, QString::number(v));
    return int(v);
}

// True gives -1, the same as in toInt64, so both numeric readings of a Boolean agree. An invalid
// date gives 0.
double Variant::toDouble() const
{
    switch (m_type) {
    case VarType::Empty: return 0;
    case VarType::Boolean: return m_u.b ? -1 : 0;
    case VarType::Integer: case VarType::Int64: return double(m_u.i);
    case VarType::Double: case VarType::Currency: return m_u.d;
    case VarType::String:
        try {
            return textFormats().strToFloat(str());
        } catch (const Error &) {
            cannotConvert(*this, VarType::Double, str());
        }
    case VarType::DateTime: return serialOrZero(m_u.d);
    default: cannotConvert(*this, VarType::Double);
    }
}

// The words are tried before the number, so a text is parsed as a number just when it is neither
// True nor False. Null, dates and bytes throw.
bool Variant::toBool() const
{
    switch (m_type) {
    case VarType::Empty: return false;
    case VarType::Boolean: return m_u.b;
    case VarType::Integer: case VarType::Int64: return m_u.i != 0;
    case VarType::Double: case VarType::Currency: return m_u.d != 0;
    case VarType::String: {
        const QString s = str().trimmed();
        if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        try {
            return textFormats().strToFloat(s) != 0;
        } catch (const Error &) {
            cannotConvert(*this, VarType::Boolean, str());
        }
    }
    default: cannotConvert(*this, VarType::Boolean);
    }
}

// Empty reads as serial 0, which is 30/12/1899 at midnight, while an invalid date gives an invalid
// QDateTime. Booleans, Null and bytes throw.
QDateTime Variant::toDateTime() const
{
    switch (m_type) {
    case VarType::Empty: return SerialToDateTime(0);
    case VarType::Integer: case VarType::Int64: return SerialToDateTime(double(m_u.i));
    case VarType::Double: case VarType::Currency: return SerialToDateTime(m_u.d);
    case VarType::DateTime: return std::isnan(m_u.d) ? QDateTime() : SerialToDateTime(m_u.d);
    case VarType::String:
        try {
            return textFormats().strToDateTime(str());
        } catch (const Error &) {
            cannotConvert(*this, VarType::DateTime, str());
        }
    default: cannotConvert(*this, VarType::DateTime);
    }
}

QByteArray Variant::toBytes() const
{
    switch (m_type) {
    case VarType::Empty: return {};
    case VarType::Bytes: return m_u.bytes;
    case VarType::String: return str().toUtf8();
    default: cannotConvert(*this, VarType::Bytes);
    }
}

// Currency is bound as a plain double, so its tag does not survive a trip through a QVariant.
QVariant Variant::toQVariant() const
{
    switch (m_type) {
    case VarType::Empty: case VarType::Null: return QVariant();
    case VarType::Boolean: return QVariant(m_u.b);
    case VarType::Integer: return QVariant(int(m_u.i));
    case VarType::Int64: return QVariant(m_u.i);
    case VarType::Double: case VarType::Currency: return QVariant(m_u.d);
    case VarType::String: return QVariant(str());
    case VarType::DateTime: return QVariant(toDateTime());
    case VarType::Bytes: return QVariant(m_u.bytes);
    }
    return {};
}

// Null and Empty are settled first and equal just themselves: Empty is not equal to 0 or to an
// empty text, although it converts to both.
bool Variant::operator==(const Variant &o) const
{
    if (m_type == VarType::Null || o.m_type == VarType::Null)
        return m_type == o.m_type;
    if (m_type == VarType::Empty || o.m_type == VarType::Empty)
        return m_type == o.m_type;
    if (m_type == o.m_type) {
        switch (m_type) {
        case VarType::Boolean: return m_u.b == o.m_u.b;
        case VarType::Integer: case VarType::Int64: return m_u.i == o.m_u.i;
        case VarType::Double: case VarType::Currency: return m_u.d == o.m_u.d;
        case VarType::String: return textView() == o.textView();
        // NaN never equals itself, so two invalid dates need the extra test to count as equal.
        case VarType::DateTime: return m_u.d == o.m_u.d || (std::isnan(m_u.d) && std::isnan(o.m_u.d));
        case VarType::Bytes: return m_u.bytes == o.m_u.bytes;
        default: return true;
        }
    }
    try {
        // Numbers, Booleans and texts meet as doubles. True is -1 there, so it equals the number
        // -1 and not 1. The next test is the mirror of this one, which keeps a == b and b == a
        // alike.
        if ((isNumeric() || m_type == VarType::Boolean) && (o.isNumeric() || o.m_type == VarType::Boolean || o.isString()))
            return toDouble() == o.toDouble();
        if (isString() && (o.isNumeric() || o.m_type == VarType::Boolean))
            return toDouble() == o.toDouble();
        // A number against a date is taken as a serial, and a text is parsed as a date.
        if (isDateTime() || o.isDateTime())
            return toDateTime() == o.toDateTime();
        return toString() == o.toString();
    } catch (const Error &) {
        return false;
    }
}

QString VarToStr(const Variant &v)
{
    if (v.isNull() || v.isEmpty())
        return QString(QLatin1String(""));
    return v.toString();
}

} // namespace vexor::db
