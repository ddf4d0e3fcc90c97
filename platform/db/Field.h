#pragma once
// A column of a dataset, as the original engine's field objects present it.
//
// Fields belong to their dataset, which makes them when it opens (one per
// result column, in column order) and keeps them by name across a close and
// the next open: a Field* taken with FieldByName stays valid while the column
// keeps its name, and the properties a screen set on it (DisplayLabel,
// DisplayFormat, ReadOnly, Visible, Required, EditMask, events) stay as set.
// A field whose column is gone after a reopen is destroyed with the next open.
//
// Values always refer to the dataset's current record (the edit buffer while
// editing or inserting). Null conventions of the original: AsString of Null is
// "", AsInteger/AsFloat of Null is 0, AsBoolean false, AsDateTime an invalid
// QDateTime (serial 0). Setting a value needs the dataset in edit or insert
// state ("Dataset not in edit or insert mode"), refuses a ReadOnly field, and
// converts to the field's type: setAsString("abc") on a number field throws
// db::Error "'abc' is not a valid floating point value for field 'X'"; an
// empty text on a number or date field gives Null. Value() is a Variant tagged
// with the field's type (Double for ftFloat, DateTime for ftDateTime, ...).
//
// Events: OnValidate(field) runs before a new value is stored (throw to refuse
// it); OnChange(field) after it was stored. Both run for every setter.
#include "platform/db/FieldType.h"
#include "platform/db/Variant.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace vexor::db {

class DataSet;

class Field {
public:
    Field(DataSet *dataSet, QString name, FieldType type, int size, int index);
    Field(const Field &) = delete;
    Field &operator=(const Field &) = delete;

    DataSet *GetDataSet() const { return m_dataSet; }
    const QString &FieldName() const { return m_name; }
    FieldType DataType() const { return m_type; }
    int Size() const { return m_size; }           // characters of a text column, 0 when unknown
    int Index() const { return m_index; }         // 0-based position in Fields
    int FieldNo() const { return m_index + 1; }   // 1-based, as the original counts
    // Class name the original engine gives a field of this type ("TStringField",
    // "TFloatField", "TDateTimeField", "TDateField", "TBlobField", ...).
    QString ClassName() const;
    // Ancestry test by class name: a TDateField is a TDateTimeField, every field a TField.
    bool InheritsFrom(const QString &className) const;
    bool IsBlob() const { return isBlobType(m_type); }

    // Display properties, freely set by screens.
    QString DisplayLabel;      // empty: the field name
    int DisplayWidth = 0;      // characters; 0: from Size
    QString DisplayFormat;     // original float/date format string, e.g. "##,###,##0.00"
    QString EditFormat;
    QString EditMask;
    bool Visible = true;
    bool ReadOnly = false;
    bool Required = false;
    QString DisplayName() const { return DisplayLabel.isEmpty() ? m_name : DisplayLabel; }

    // Reading.
    Variant Value() const;
    Variant AsVariant() const { return Value(); }
    bool IsNull() const;
    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;         // a date-time field gives its serial number
    double AsCurrency() const { return AsFloat(); }
    QDateTime AsDateTime() const;
    bool AsBoolean() const;
    QByteArray AsBytes() const;     // blob contents; a text field's UTF-8 bytes
    // Text shown by a control that is not editing: DisplayFormat applied to
    // numbers and dates; "" for Null.
    QString DisplayText() const;
    // Text an editing control starts from (EditFormat, else plain AsString).
    QString Text() const;

    // Value of the record before it was changed in the cache (the value read
    // from the database, or as last committed with CommitUpdates); Null for a
    // record inserted since. NewValue is the current value.
    Variant OldValue() const;
    Variant NewValue() const { return Value(); }

    // Writing (see the header comment).
    void setValue(const Variant &v);
    void setAsVariant(const Variant &v) { setValue(v); }
    void setAsString(const QString &v);
    void setAsInteger(int v);
    void setAsLargeInt(qint64 v);
    void setAsFloat(double v);
    void setAsCurrency(double v) { setAsFloat(v); }
    void setAsDateTime(const QDateTime &v);
    void setAsBoolean(bool v);
    void setAsBytes(const QByteArray &v);
    void setText(const QString &v) { setAsString(v); }
    void Clear();   // Null

    // Blob contents from and to a file; LoadFromFile marks the field Modified.
    void LoadFromFile(const QString &path);
    void SaveToFile(const QString &path) const;
    void LoadFromBytes(const QByteArray &bytes) { setAsBytes(bytes); }

    // Blob fields: true once the value was assigned in the current edit or
    // insert; Post and Cancel reset it. Other fields: always false.
    bool Modified() const { return m_modified; }
    void setModified(bool m) { m_modified = m; }

    std::function<void(Field &)> OnChange;
    std::function<void(Field &)> OnValidate;

    // Coerces a value to this field's type (the conversion rules above);
    // throws db::Error naming the field when it cannot.
    Variant coerce(const Variant &v) const;

private:
    friend class DataSet;
    void redefine(FieldType type, int size, int index);

    DataSet *m_dataSet;
    QString m_name;
    FieldType m_type;
    int m_size;
    int m_index;
    bool m_modified = false;
    // The text AsString last handed out: the next read writes into it when
    // nobody else holds it (no allocation a row); let go at Close.
    mutable QString m_text;
};

// The dataset's fields, in column order: Fields[i], Fields.Count(),
// Fields.FieldByName(name). Names match without regard to letter case.
class FieldList {
public:
    int Count() const { return int(m_items.size()); }
    Field *operator[](int i) const;                 // throws db::Error on a bad index
    Field *Fields(int i) const { return (*this)[i]; }
    Field *FindField(const QString &name) const;    // nullptr when absent
    Field *FieldByName(const QString &name) const;  // throws db::Error "Field 'X' not found"
    int IndexOf(const QString &name) const;         // -1 when absent

private:
    friend class DataSet;
    std::vector<std::unique_ptr<Field>> m_items;
};

} // namespace vexor::db
