#pragma once
// A record (data contract) whose members come from its RecordDesc.
//
// Members keep declaration order, which is their order on the wire. Each
// member has a read and a write; a member with the Optional flag also has a
// presence flag. A write stores the value and sets the presence flag, nothing
// else: it sets the flag for empty, zero, false or no object alike, and hands
// any object (or array items) it replaces back to the caller. Nothing clears
// a presence flag. The presence test answers the flag for an optional member
// and true for a required one.
//
// Ownership: a record owns its record, decimal and dateTime members and the
// items of its arrays of records. Strings, numbers, Booleans, variants,
// enumeration values, XML document references, byte streams and the items of
// arrays of primitive or enumeration values are plain values.
//
// The owning writes take the new object by rvalue reference: they move from
// it only when they succeed, so a refused write (wrong type, a record that
// would come to own itself) leaves it with the caller.
//
// Release (the destructor): first each array of records in declaration order,
// item by item from first to last, each slot cleared before its item is
// released, then the array emptied; then each owned object member in
// declaration order, cleared before it is released; plain values last.
//
// A record type and its element type share one descriptor; the element type
// holds and releases the same data. Members are addressed by index or name;
// an unknown name, an index out of range or a read/write of the wrong kind is
// a caller's fault and throws db::Error.
#include "platform/soap/Descriptor.h"
#include "platform/soap/TXSDateTime.h"
#include "platform/soap/TXSDecimal.h"
#include "platform/soap/XmlDocument.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtGlobal>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vexor::soap {

class TRemotable;
using RecordPtr = std::unique_ptr<TRemotable>;
using RecordList = std::vector<RecordPtr>;

// A member by index or by name.
struct MemberKey {
    MemberKey(int i) : index(i) {}
    MemberKey(std::string_view n) : name(n) {}
    MemberKey(const std::string &n) : name(n) {}
    MemberKey(const char *n) : name(n) {}
    int index = -1;
    std::string_view name;
};

class TRemotable {
public:
    // A new record: empty strings, zeros, false, no objects, empty arrays,
    // every presence flag clear. element makes it the element type of desc.
    // Array members must name arrays known to the catalogue.
    explicit TRemotable(const RecordDesc &desc, bool element = false);
    virtual ~TRemotable();
    TRemotable(const TRemotable &) = delete;
    TRemotable &operator=(const TRemotable &) = delete;

    const RecordDesc &descriptor() const { return *m_desc; }
    std::string_view contractName() const { return m_desc->name; }
    bool isElementType() const { return m_element; }

    int memberCount() const;
    int indexOf(std::string_view name) const; // -1 when absent
    const Member &member(MemberKey m) const;

    bool hasPresenceFlag(MemberKey m) const;
    // The presence test: a member is written only when this answers true.
    bool isSpecified(MemberKey m) const;

    QString string(MemberKey m) const;
    void setString(MemberKey m, const QString &v);
    qint32 intValue(MemberKey m) const;
    void setInt(MemberKey m, qint32 v);
    qint64 longValue(MemberKey m) const;
    void setLong(MemberKey m, qint64 v);
    qint16 shortValue(MemberKey m) const;
    void setShort(MemberKey m, qint16 v);
    quint8 byteValue(MemberKey m) const;
    void setByte(MemberKey m, quint8 v);
    bool boolValue(MemberKey m) const;
    void setBool(MemberKey m, bool v);
    double doubleValue(MemberKey m) const;
    void setDouble(MemberKey m, double v);
    QVariant anyValue(MemberKey m) const;
    void setAny(MemberKey m, const QVariant &v);

    // Position in the enumeration (0 = first value); any position is stored.
    int enumValue(MemberKey m) const;
    void setEnum(MemberKey m, int position);
    // The XML form of the held value; empty for a position outside the list.
    std::string_view enumName(MemberKey m) const;

    const TXSDecimal *decimal(MemberKey m) const;
    std::unique_ptr<TXSDecimal> setDecimal(MemberKey m, std::unique_ptr<TXSDecimal> &&v);
    const TXSDateTime *dateTime(MemberKey m) const;
    std::unique_ptr<TXSDateTime> setDateTime(MemberKey m, std::unique_ptr<TXSDateTime> &&v);

    // A record member; the object must be of the member's record type (or its element type).
    TRemotable *record(MemberKey m) const;
    RecordPtr setRecord(MemberKey m, RecordPtr &&v);

    XmlDocumentRef document(MemberKey m) const;
    void setDocument(MemberKey m, XmlDocumentRef v);
    QByteArray stream(MemberKey m) const;
    void setStream(MemberKey m, const QByteArray &v);

    // Arrays of records: items may be absent (null); present items must be of the element's type.
    bool isRecordArray(MemberKey m) const;
    const RecordList &records(MemberKey m) const;
    RecordList setRecords(MemberKey m, RecordList &&items);
    // Arrays of primitive or enumeration values (an enumeration item is its position).
    const QVariantList &values(MemberKey m) const;
    void setValues(MemberKey m, const QVariantList &items);
    // Items of any array member.
    int itemCount(MemberKey m) const;

    // Forgets what the runtime derived from descriptors, as their module
    // unloads; no record of them may be alive.
    static void dropLayouts();

private:
    struct Layout;
    int resolve(MemberKey m) const;
    int expect(MemberKey m, Kind kind, const char *what) const;
    void mark(int i);

    const RecordDesc *m_desc;
    const Layout *m_layout;
    bool m_element;
    struct Slot;
    std::vector<Slot> m_slots;
    std::vector<bool> m_specified;
};

// A new record of the catalogue's contract, or its element type; throws
// db::Error when the catalogue has no record of that name.
RecordPtr createRecord(std::string_view contractName, bool element = false);

} // namespace vexor::soap
