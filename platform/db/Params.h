#pragma once
// Parameters of a statement, as the original engine keeps them.
//
// A query builds its list from its statement text: one Param per distinct
// name, in the order of first occurrence, names compared without regard to
// letter case (":empresa" and ":EMPRESA" are one parameter, bound at every
// occurrence). Names may be words (":CODIGO", ":OLD_ID_PROFORMA") or numbers
// (":1"). Text inside literals, quoted names and comments is never a parameter.
// When the statement changes, parameters that keep their name keep their value.
//
// A parameter has a data type (set by the caller or by the last As... setter)
// and a value. Running a statement with a parameter that was never given a
// value raises db::Error "Parameter 'X' not bound"; Clear() gives it Null,
// which is a value.
//
// Params is also a free-standing list (BuscaRegistro's result): the caller
// owns it, typically through std::unique_ptr.
#include "platform/db/FieldType.h"
#include "platform/db/Variant.h"

#include <QString>

#include <memory>
#include <vector>

namespace vexor::db {

enum ParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

class Param {
public:
    explicit Param(QString name, FieldType type = ftUnknown, ParamType paramType = ptInput)
        : m_name(std::move(name)), m_dataType(type), m_paramType(paramType) {}

    const QString &Name() const { return m_name; }
    FieldType DataType() const { return m_dataType; }
    void setDataType(FieldType t) { m_dataType = t; }
    ParamType GetParamType() const { return m_paramType; }
    void setParamType(ParamType t) { m_paramType = t; }

    // True once a value (Null included) was given.
    bool Bound() const { return m_bound; }
    bool IsNull() const { return m_value.isNull() || m_value.isEmpty(); }
    void Clear();                          // Null, still bound

    // The value as set; the original's conversions on reading (Null reads "" or 0).
    const Variant &Value() const { return m_value; }
    void setValue(const Variant &v);       // keeps DataType, or takes it from v when ftUnknown
    QString AsString() const;
    void setAsString(const QString &v);    // DataType becomes ftString
    int AsInteger() const;
    void setAsInteger(int v);              // ftInteger
    double AsFloat() const;
    void setAsFloat(double v);             // ftFloat
    double AsCurrency() const { return AsFloat(); }
    void setAsCurrency(double v);          // ftCurrency
    QDateTime AsDateTime() const;
    void setAsDateTime(const QDateTime &v);  // ftDateTime
    void setAsDate(const QDate &v);          // ftDate
    bool AsBoolean() const;
    void setAsBoolean(bool v);             // ftBoolean
    QByteArray AsBlob() const;
    void setAsBlob(const QByteArray &v);   // ftBlob
    void setAsMemo(const QString &v);      // ftMemo

    // The value converted to the parameter's DataType, as it is bound
    // (a text "12,5" bound to an ftFloat parameter converts, "abc" throws).
    Variant boundValue() const;

private:
    QString m_name;
    FieldType m_dataType;
    ParamType m_paramType;
    Variant m_value;
    bool m_bound = false;
};

class Params {
public:
    Params() = default;
    Params(const Params &o);
    Params &operator=(const Params &o);
    Params(Params &&) noexcept = default;
    Params &operator=(Params &&) noexcept = default;

    int Count() const { return int(m_items.size()); }
    Param *operator[](int i) const;             // throws db::Error on a bad index
    Param *Items(int i) const { return (*this)[i]; }
    Param *ParamByName(const QString &name) const;   // throws db::Error "Parameter 'X' not found"
    Param *FindParam(const QString &name) const;     // nullptr when absent
    Param *CreateParam(FieldType type, const QString &name, ParamType paramType = ptInput);
    void Clear() { m_items.clear(); }
    // Copies the values of same-named parameters of `source` (names without regard to case).
    void AssignValues(const Params &source);

    // Rebuilds the list from names (duplicates ignored without regard to case),
    // keeping the value and type of every name that was already there.
    void rebuild(const QStringList &names);
    QStringList names() const;

private:
    std::vector<std::unique_ptr<Param>> m_items;
};

} // namespace vexor::db
