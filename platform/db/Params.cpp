/*
 * Holds the values given to a statement's parameters and converts each to the type it is bound as.
 * A setter stores value and type together and marks the parameter bound; the conversion itself
 * waits for boundValue. The list owns its Param objects, finds them by a scan that ignores letter
 * case, and carries them over in rebuild when the names change.
 */
#include "platform/db/Params.h"

namespace vexor::db {
namespace {

FieldType typeOf(const Variant &v)
{
    switch (v.type()) {
    case VarType::Boolean: return ftBoolean;
    case VarType::Integer: return ftInteger;
    case VarType::Int64: return ftLargeint;
    case VarType::Double: return ftFloat;
    case VarType::Currency: return ftCurrency;
    case VarType::String: return ftString;
    case VarType::DateTime: return ftDateTime;
    case VarType::Bytes: return ftBlob;
    default: return ftUnknown;
    }
}

} // namespace

void Param::Clear()
{
    m_value = Variant::null();
    m_bound = true;
}

void Param::setValue(const Variant &v)
{
    m_value = v.isEmpty() ? Variant::null() : v;
    // Only an untyped parameter takes its type from the value: the integer 5 makes it ftInteger,
    // and a later text "7" leaves it so, for boundValue to convert. A null or empty value leaves
    // it ftUnknown.
    if (m_dataType == ftUnknown)
        m_dataType = typeOf(v);
    m_bound = true;
}

QString Param::AsString() const { return VarToStr(m_value); }
int Param::AsInteger() const { return IsNull() ? 0 : m_value.toInt(); }
double Param::AsFloat() const { return IsNull() ? 0 : m_value.toDouble(); }
QDateTime Param::AsDateTime() const { return IsNull() ? QDateTime() : m_value.toDateTime(); }
bool Param::AsBoolean() const { return IsNull() ? false : m_value.toBool(); }
QByteArray Param::AsBlob() const { return IsNull() ? QByteArray() : m_value.toBytes(); }

void Param::setAsString(const QString &v) { m_dataType = ftString; m_value = Variant(v); m_bound = true; }
void Param::setAsInteger(int v) { m_dataType = ftInteger; m_value = Variant(v); m_bound = true; }
void Param::setAsFloat(double v) { m_dataType = ftFloat; m_value = Variant(v); m_bound = true; }
void Param::setAsCurrency(double v) { m_dataType = ftCurrency; m_value = Variant::currency(v); m_bound = true; }
void Param::setAsDateTime(const QDateTime &v)
{
    m_dataType = ftDateTime;
    // A date-time that hasWallClock refuses becomes Null, yet the parameter still counts as bound
    // and typed ftDateTime.
    m_value = hasWallClock(v) ? Variant(v) : Variant::null();
    m_bound = true;
}
void Param::setAsDate(const QDate &v)
{
    m_dataType = ftDate;
    m_value = v.isValid() ? Variant(v) : Variant::null();
    m_bound = true;
}
void Param::setAsBoolean(bool v) { m_dataType = ftBoolean; m_value = Variant(v); m_bound = true; }
void Param::setAsBlob(const QByteArray &v) { m_dataType = ftBlob; m_value = Variant(v); m_bound = true; }
void Param::setAsMemo(const QString &v) { m_dataType = ftMemo; m_value = Variant(v); m_bound = true; }

Variant Param::boundValue() const
{
    // Null leaves before the switch, so no conversion is tried on it, whatever the data type.
    if (m_value.isNull() || m_value.isEmpty())
        return Variant::null();
    try {
        switch (m_dataType) {
        case ftString: case ftMemo:
            return Variant(m_value.toString());
        case ftSmallint: case ftInteger:
            return Variant(m_value.toInt());
        case ftLargeint:
            return Variant(m_value.toInt64());
        case ftFloat: case ftBCD:
            return Variant(m_value.toDouble());
        case ftCurrency:
            return Variant::currency(m_value.toDouble());
        case ftDate: case ftTime: case ftDateTime:
            return Variant(m_value.toDateTime());
        case ftBoolean:
            return Variant(m_value.toBool());
        case ftBlob: case ftGraphic:
            return Variant(m_value.toBytes());
        // ftUnknown and the types not listed pass the value on as it was set.
        default:
            return m_value;
        }
    } catch (const Error &e) {
        // The failed conversion knows only the value, so the name is added here. The two-argument
        // arg() fills both places in one pass, so a "%2" inside the name is not replaced.
        throw Error(QStringLiteral("Parameter '%1': %2").arg(m_name, e.message()));
    }
}

Params::Params(const Params &o)
{
    for (const auto &p : o.m_items)
        m_items.push_back(std::make_unique<Param>(*p));
}

Params &Params::operator=(const Params &o)
{
    // Assigning a list to itself would otherwise clear the items before they are copied.
    if (this != &o) {
        m_items.clear();
        for (const auto &p : o.m_items)
            m_items.push_back(std::make_unique<Param>(*p));
    }
    return *this;
}

Param *Params::operator[](int i) const
{
    if (i < 0 || i >= Count())
        throw Error(QStringLiteral("List index out of bounds (%1)").arg(i));
    return m_items[size_t(i)].get();
}

Param *Params::FindParam(const QString &name) const
{
    for (const auto &p : m_items)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

Param *Params::ParamByName(const QString &name) const
{
    if (Param *p = FindParam(name))
        return p;
    throw Error(QStringLiteral("Parameter '%1' not found").arg(name));
}

// The list owns the result. The pointer stays good while the list grows, since each Param has its
// own allocation, and ends with Clear or a copy assignment.
Param *Params::CreateParam(FieldType type, const QString &name, ParamType paramType)
{
    m_items.push_back(std::make_unique<Param>(name, type, paramType));
    return m_items.back().get();
}

// The type is copied even from an unbound parameter, whose value is not; in that case the value
// here stays. It is set before the value, so setValue keeps it unless it is ftUnknown.
void Params::AssignValues(const Params &source)
{
    for (const auto &p : m_items)
        if (Param *s = source.FindParam(p->Name())) {
            p->setDataType(s->DataType());
            if (s->Bound())
                p->setValue(s->Value());
        }
}

void Params::rebuild(const QStringList &names)
{
    // Emptying m_items lets FindParam below see only the names already placed. From A=1, B=2 and
    // the names b, C, B comes the list B=2 with its old spelling, then C unbound; the second B is
    // skipped and A is destroyed with `old`.
    std::vector<std::unique_ptr<Param>> old;
    old.swap(m_items);
    for (const QString &name : names) {
        if (FindParam(name))
            continue;
        std::unique_ptr<Param> kept;
        // Slots already moved from are null, hence the test of `o`.
        for (auto &o : old)
            if (o && o->Name().compare(name, Qt::CaseInsensitive) == 0) {
                kept = std::move(o);
                break;
            }
        if (kept)
            m_items.push_back(std::move(kept));
        else
            m_items.push_back(std::make_unique<Param>(name));
    }
}

QStringList Params::names() const
{
    QStringList out;
    for (const auto &p : m_items)
        out << p->Name();
    return out;
}

} // namespace vexor::db
