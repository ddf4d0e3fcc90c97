/*
 * Holds a record's members as variant slots whose types follow the descriptor. The constructor
 * gives each slot the alternative for its member's kind, and the typed reads and writes go through
 * expect, which turns a key into an index and compares kinds, so the std::get behind it finds the
 * type it asks for. Item kinds, the name index and the release lists sit in a Layout, built on a
 * descriptor's first use, cached under a lock and shared by that descriptor's records through a
 * plain pointer. Writes make their checks first, then store, then mark the member as specified.
 * The destructor walks the Layout's release lists before the slots themselves go.
 */
#include "platform/soap/TRemotable.h"

#include "platform/db/Error.h"
#include "platform/soap/Catalogue.h"
#include "platform/soap/ReleaseObserver.h"

#include <map>
#include <mutex>
#include <variant>

namespace vexor::soap {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

const char *kindName(Kind k)
{
    switch (k) {
    case Kind::String: return "string";
    case Kind::Int: return "int";
    case Kind::Long: return "long";
    case Kind::Short: return "short";
    case Kind::UnsignedByte: return "unsignedByte";
    case Kind::Boolean: return "boolean";
    case Kind::Double: return "double";
    case Kind::Decimal: return "decimal";
    case Kind::DateTime: return "dateTime";
    case Kind::AnyType: return "anyType";
    case Kind::XmlDocument: return "XML document";
    case Kind::Record: return "record";
    case Kind::Array: return "array";
    case Kind::Enum: return "enumeration";
    case Kind::Stream: return "byte stream";
    }
    return "?";
}

// Arrays are left out on purpose: arrays of records have a release list of their own, which is
// walked before this one.
bool ownedObject(Kind k) { return k == Kind::Record || k == Kind::Decimal || k == Kind::DateTime; }

// True when target is root or lies in the tree root owns.
bool ownsOrIs(const TRemotable &root, const TRemotable *target)
{
    // Identity is tested before any member, so handing a record to itself counts as a cycle too.
    if (&root == target)
        return true;
    for (int i = 0; i < root.memberCount(); ++i) {
        const Member &m = root.member(i);
        if (m.kind == Kind::Record) {
            if (const TRemotable *r = root.record(i); r && ownsOrIs(*r, target))
                return true;
        } else if (m.kind == Kind::Array && root.isRecordArray(i)) {
            // Items may be null, hence the test before the descent.
            for (const auto &item : root.records(i))
                if (item && ownsOrIs(*item, target))
                    return true;
        }
    }
    return false;
}

// Ownership is a tree: a record may not come to own itself.
void refuseCycle(const TRemotable &owner, const TRemotable *v, std::string_view member)
{
    // The search starts at the incoming object and looks for the owner below it. If A owns B and B
    // is asked to take A, the walk from A reaches B and the write is refused; without this the two
    // would keep each other alive and a walk like ownsOrIs would not end. The cost grows with the
    // size of the incoming tree. Null passes.
    if (v && ownsOrIs(*v, &owner))
        throw db::Error(QStringLiteral("%1.%2: a record cannot own itself or a record that owns it")
                            .arg(qs(owner.contractName()), qs(member)));
}

} // namespace

// What the runtime derives once per descriptor: name index, array item kinds
// and the two release lists.
struct TRemotable::Layout {
    // The keys are views, not copies, so the text behind the member names must outlive the layout.
    std::map<std::string_view, int> index;
    std::vector<Kind> itemKind;        // per member; arrays only
    std::vector<std::string_view> itemType;
    std::vector<int> recordArrays;     // release step 1, declaration order
    std::vector<int> ownedMembers;     // release step 2, declaration order

    explicit Layout(const RecordDesc &desc)
    {
        const int n = int(desc.members.size());
        // String is a mere filler for members that are not arrays; the readers of itemKind
        // establish that the member is an array before they look here.
        itemKind.assign(n, Kind::String);
        itemType.assign(n, {});
        for (int i = 0; i < n; ++i) {
            const Member &m = desc.members[i];
            // emplace keeps the first of two equal names: with members a, b, a the name a gives 0,
            // and the third is reachable by index 2 alone.
            index.emplace(m.name, i);
            if (m.kind == Kind::Array) {
                const ArrayDesc *a = catalogue().array(m.type);
                // This surfaces from the record's constructor, so no record exists with an array
                // member whose item kind is unknown.
                if (!a)
                    throw db::Error(QStringLiteral("%1.%2: unknown array type '%3'")
                                        .arg(qs(desc.name), qs(m.name), qs(m.type)));
                itemKind[i] = a->itemKind;
                itemType[i] = a->itemType;
                if (a->itemKind == Kind::Record)
                    recordArrays.push_back(i);
            } else if (ownedObject(m.kind)) {
                ownedMembers.push_back(i);
            }
        }
    }

    // Keyed by the descriptor's address, not its name: two descriptors of the same name get
    // separate layouts.
    struct Cache {
        std::mutex lock;
        std::map<const RecordDesc *, std::unique_ptr<Layout>> byDesc;
    };
    // Allocated once and never deleted, so the cache can still be used while other static objects
    // are being destroyed.
    static Cache &cache()
    {
        static auto *c = new Cache;
        return *c;
    }

    // The lock stays held while a layout is built, so two threads creating the first records of a
    // type build it once. The mutex is not recursive, so nothing the Layout constructor calls may
    // come back here. The reference stays good after the lock is released because the map holds a
    // pointer to the layout, and later insertions do not move it.
    static const Layout &of(const RecordDesc &desc)
    {
        Cache &c = cache();
        std::lock_guard g(c.lock);
        auto &slot = c.byDesc[&desc];
        if (!slot) {
            try {
                slot = std::make_unique<Layout>(desc);
            } catch (...) {
                // Takes back the null entry that operator[] has just made. The reference slot is
                // dead from here on.
                c.byDesc.erase(&desc);
                throw;
            }
        }
        return *slot;
    }
};

// Living records keep a bare pointer to their layout and even their destructor reads it, which is
// why they must be gone first. A descriptor used again later simply gets a new layout.
void TRemotable::dropLayouts()
{
    Layout::Cache &c = Layout::cache();
    std::lock_guard g(c.lock);
    c.byDesc.clear();
}

// Int and Enum members share qint32, so the alternative held does not tell the kind; the
// descriptor does. The monostate lasts just until the constructor's switch assigns a value.
struct TRemotable::Slot {
    std::variant<std::monostate, QString, qint32, qint64, qint16, quint8, bool, double, QVariant,
                 std::unique_ptr<TXSDecimal>, std::unique_ptr<TXSDateTime>, RecordPtr, XmlDocumentRef,
                 QByteArray, RecordList, QVariantList>
        v;
};

// The descriptor is kept by address and must outlive the record. The layout is fetched before the
// body runs because the Array case needs the item kinds.
TRemotable::TRemotable(const RecordDesc &desc, bool element)
    : m_desc(&desc), m_layout(&Layout::of(desc)), m_element(element)
{
    const int n = int(desc.members.size());
    m_slots.resize(n);
    m_specified.assign(n, false);
    for (int i = 0; i < n; ++i) {
        auto &v = m_slots[i].v;
        switch (desc.members[i].kind) {
        // The type on the right picks the variant's alternative, so each value is spelled in
        // exactly the type its accessor later asks std::get for.
        case Kind::String: v = QString(); break;
        case Kind::Int: case Kind::Enum: v = qint32(0); break;
        case Kind::Long: v = qint64(0); break;
        case Kind::Short: v = qint16(0); break;
        case Kind::UnsignedByte: v = quint8(0); break;
        case Kind::Boolean: v = false; break;
        case Kind::Double: v = 0.0; break;
        case Kind::AnyType: v = QVariant(); break;
        case Kind::Decimal: v = std::unique_ptr<TXSDecimal>(); break;
        case Kind::DateTime: v = std::unique_ptr<TXSDateTime>(); break;
        case Kind::Record: v = RecordPtr(); break;
        case Kind::XmlDocument: v = XmlDocumentRef(); break;
        case Kind::Stream: v = QByteArray(); break;
        case Kind::Array:
            // An array has one of two storage forms, fixed here for the record's life. The array
            // accessors test the same item kind before choosing their std::get.
            if (m_layout->itemKind[i] == Kind::Record)
                v = RecordList();
            else
                v = QVariantList();
            break;
        }
    }
}

TRemotable::~TRemotable()
{
    // Sent first, while the members are still intact; a record is therefore announced before the
    // records it owns, whose own destructors run below.
    notifyRelease(Released::Record, this, m_desc->name);
    // The slots' own destruction would not give the required order, so the lists are walked
    // explicitly. For members r (record), a (array of records) and d (decimal), the items of a go
    // first, then r, then d.
    for (int i : m_layout->recordArrays) {
        auto &items = std::get<RecordList>(m_slots[i].v);
        for (auto &slot : items) {
            RecordPtr item = std::move(slot); // the slot is empty before the item goes
            item.reset();
        }
        items.clear();
    }
    for (int i : m_layout->ownedMembers) {
        // ownedMembers lists just the three pointer kinds named below; the other alternatives
        // compile to an empty branch because visit must accept them all.
        std::visit([](auto &held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, RecordPtr> || std::is_same_v<T, std::unique_ptr<TXSDecimal>>
                          || std::is_same_v<T, std::unique_ptr<TXSDateTime>>) {
                // Moving into a local empties the slot before the object's destructor runs.
                T object = std::move(held);
                object.reset();
            }
        }, m_slots[i].v);
    }
}

int TRemotable::memberCount() const { return int(m_desc->members.size()); }

int TRemotable::indexOf(std::string_view name) const
{
    auto it = m_layout->index.find(name);
    return it == m_layout->index.end() ? -1 : it->second;
}

// Turns a key into a valid index or throws, so callers may subscript without a further check.
int TRemotable::resolve(MemberKey m) const
{
    // A non-null name pointer decides, not the name's length: an empty literal is looked up as a
    // name, while a default string_view falls back to index -1 and is refused.
    const int i = m.name.data() ? indexOf(m.name) : m.index;
    if (i < 0 || i >= memberCount()) {
        if (m.name.data())
            throw db::Error(QStringLiteral("%1 has no member '%2'").arg(qs(m_desc->name), qs(m.name)));
        throw db::Error(QStringLiteral("%1 has no member #%2").arg(qs(m_desc->name)).arg(m.index));
    }
    return i;
}

int TRemotable::expect(MemberKey m, Kind kind, const char *what) const
{
    const int i = resolve(m);
    // Kinds must match exactly, with no conversion: intValue on an enumeration member throws
    // although both hold a qint32.
    if (m_desc->members[i].kind != kind)
        throw db::Error(QStringLiteral("%1.%2 is a %3 member, not a %4 member")
                            .arg(qs(m_desc->name), qs(m_desc->members[i].name),
                                 QString::fromLatin1(kindName(m_desc->members[i].kind)),
                                 QString::fromLatin1(what)));
    return i;
}

// Writers call this after the store, so a refused write leaves the flag as it was. Required
// members are marked as well, but isSpecified does not look at their mark.
void TRemotable::mark(int i) { m_specified[i] = true; }

const Member &TRemotable::member(MemberKey m) const { return m_desc->members[resolve(m)]; }

bool TRemotable::hasPresenceFlag(MemberKey m) const
{
    return (member(m).flags & Optional) != 0;
}

bool TRemotable::isSpecified(MemberKey m) const
{
    // Resolving comes first, so an unknown member throws instead of passing for a required one.
    const int i = resolve(m);
    return (m_desc->members[i].flags & Optional) ? bool(m_specified[i]) : true;
}

// Generates a getter and setter for a kind held as a plain value. The conditional_t passes QString
// and QVariant by const reference and the rest by value; it has to yield the very signatures the
// class declares. Because v already has the slot's type, the assignment keeps the same
// alternative.
#define VEXOR_SOAP_PLAIN(Getter, Setter, Type, K)                                   \
    Type TRemotable::Getter(MemberKey m) const                                     \
    {                                                                              \
        return std::get<Type>(m_slots[expect(m, K, kindName(K))].v);               \
    }                                                                              \
    void TRemotable::Setter(MemberKey m, std::conditional_t<std::is_same_v<Type, QString> \
                                                 || std::is_same_v<Type, QVariant>, \
                                             const Type &, Type> v)                \
    {                                                                              \
        const int i = expect(m, K, kindName(K));                                   \
        m_slots[i].v = v;                                                          \
        mark(i);                                                                   \
    }

VEXOR_SOAP_PLAIN(string, setString, QString, Kind::String)
VEXOR_SOAP_PLAIN(intValue, setInt, qint32, Kind::Int)
VEXOR_SOAP_PLAIN(longValue, setLong, qint64, Kind::Long)
VEXOR_SOAP_PLAIN(shortValue, setShort, qint16, Kind::Short)
VEXOR_SOAP_PLAIN(byteValue, setByte, quint8, Kind::UnsignedByte)
VEXOR_SOAP_PLAIN(boolValue, setBool, bool, Kind::Boolean)
VEXOR_SOAP_PLAIN(doubleValue, setDouble, double, Kind::Double)
VEXOR_SOAP_PLAIN(anyValue, setAny, QVariant, Kind::AnyType)
#undef VEXOR_SOAP_PLAIN

int TRemotable::enumValue(MemberKey m) const
{
    return std::get<qint32>(m_slots[expect(m, Kind::Enum, "enumeration")].v);
}

void TRemotable::setEnum(MemberKey m, int position)
{
    const int i = expect(m, Kind::Enum, "enumeration");
    m_slots[i].v = qint32(position);
    mark(i);
}

// The view points at the enumeration's own text, not at a copy. With three values, position 2
// gives the last one and position 3 an empty view; an enumeration the catalogue does not know
// gives an empty view too.
std::string_view TRemotable::enumName(MemberKey m) const
{
    const int i = expect(m, Kind::Enum, "enumeration");
    const EnumDesc *e = catalogue().enumeration(m_desc->members[i].type);
    const int pos = std::get<qint32>(m_slots[i].v);
    if (!e || pos < 0 || pos >= int(e->values.size()))
        return {};
    return e->values[pos];
}

// The pointer is borrowed: null until an object is set, and dead once the caller destroys what a
// later setDecimal hands back, or the record goes.
const TXSDecimal *TRemotable::decimal(MemberKey m) const
{
    return std::get<std::unique_ptr<TXSDecimal>>(m_slots[expect(m, Kind::Decimal, "decimal")].v).get();
}

// expect may throw, and it runs before anything is moved, so the caller then still has its object.
// Null is accepted and empties the member. Ignoring the result destroys the former object.
std::unique_ptr<TXSDecimal> TRemotable::setDecimal(MemberKey m, std::unique_ptr<TXSDecimal> &&v)
{
    const int i = expect(m, Kind::Decimal, "decimal");
    auto old = std::exchange(std::get<std::unique_ptr<TXSDecimal>>(m_slots[i].v), std::move(v));
    mark(i);
    return old;
}

const TXSDateTime *TRemotable::dateTime(MemberKey m) const
{
    return std::get<std::unique_ptr<TXSDateTime>>(m_slots[expect(m, Kind::DateTime, "dateTime")].v).get();
}

std::unique_ptr<TXSDateTime> TRemotable::setDateTime(MemberKey m, std::unique_ptr<TXSDateTime> &&v)
{
    const int i = expect(m, Kind::DateTime, "dateTime");
    auto old = std::exchange(std::get<std::unique_ptr<TXSDateTime>>(m_slots[i].v), std::move(v));
    mark(i);
    return old;
}

// The record returned can be modified even through a const owner; ownership stays here.
TRemotable *TRemotable::record(MemberKey m) const
{
    return std::get<RecordPtr>(m_slots[expect(m, Kind::Record, "record")].v).get();
}

RecordPtr TRemotable::setRecord(MemberKey m, RecordPtr &&v)
{
    const int i = expect(m, Kind::Record, "record");
    const Member &mem = m_desc->members[i];
    // Compared by contract name, so a record and its element type, which share a descriptor, are
    // both accepted.
    if (v && v->contractName() != mem.type)
        throw db::Error(QStringLiteral("%1.%2 holds %3, not %4")
                            .arg(qs(m_desc->name), qs(mem.name), qs(mem.type), qs(v->contractName())));
    refuseCycle(*this, v.get(), mem.name);
    // Nothing may be moved before this point: both checks above can throw.
    auto old = std::exchange(std::get<RecordPtr>(m_slots[i].v), std::move(v));
    mark(i);
    return old;
}

XmlDocumentRef TRemotable::document(MemberKey m) const
{
    return std::get<XmlDocumentRef>(m_slots[expect(m, Kind::XmlDocument, "XML document")].v);
}

// The former reference is dropped here, not handed back as the owning writes do.
void TRemotable::setDocument(MemberKey m, XmlDocumentRef v)
{
    const int i = expect(m, Kind::XmlDocument, "XML document");
    m_slots[i].v = std::move(v);
    mark(i);
}

QByteArray TRemotable::stream(MemberKey m) const
{
    return std::get<QByteArray>(m_slots[expect(m, Kind::Stream, "byte stream")].v);
}

void TRemotable::setStream(MemberKey m, const QByteArray &v)
{
    const int i = expect(m, Kind::Stream, "byte stream");
    m_slots[i].v = v;
    mark(i);
}

// Throws for a member that is not an array, which is why ownsOrIs tests the kind before calling
// it.
bool TRemotable::isRecordArray(MemberKey m) const
{
    const int i = expect(m, Kind::Array, "array");
    return m_layout->itemKind[i] == Kind::Record;
}

// The reference is to the slot itself, so it stays valid for the record's life but shows the new
// items after setRecords.
const RecordList &TRemotable::records(MemberKey m) const
{
    const int i = expect(m, Kind::Array, "array");
    if (m_layout->itemKind[i] != Kind::Record)
        throw db::Error(QStringLiteral("%1.%2 is not an array of records")
                            .arg(qs(m_desc->name), qs(m_desc->members[i].name)));
    return std::get<RecordList>(m_slots[i].v);
}

RecordList TRemotable::setRecords(MemberKey m, RecordList &&items)
{
    const int i = expect(m, Kind::Array, "array");
    const Member &mem = m_desc->members[i];
    if (m_layout->itemKind[i] != Kind::Record)
        throw db::Error(QStringLiteral("%1.%2 is not an array of records").arg(qs(m_desc->name), qs(mem.name)));
    // Both loops finish before anything moves, so one bad item refuses the whole list and leaves
    // it with the caller. Null items pass both.
    for (const auto &item : items)
        if (item && item->contractName() != m_layout->itemType[i])
            throw db::Error(QStringLiteral("%1.%2 holds %3 items, not %4")
                                .arg(qs(m_desc->name), qs(mem.name), qs(m_layout->itemType[i]),
                                     qs(item->contractName())));
    for (const auto &item : items)
        refuseCycle(*this, item.get(), mem.name);
    auto old = std::exchange(std::get<RecordList>(m_slots[i].v), std::move(items));
    mark(i);
    return old;
}

const QVariantList &TRemotable::values(MemberKey m) const
{
    const int i = expect(m, Kind::Array, "array");
    if (m_layout->itemKind[i] == Kind::Record)
        throw db::Error(QStringLiteral("%1.%2 is an array of records")
                            .arg(qs(m_desc->name), qs(m_desc->members[i].name)));
    return std::get<QVariantList>(m_slots[i].v);
}

// The list is copied into the slot and the former values are dropped, since plain values have no
// owner to return to.
void TRemotable::setValues(MemberKey m, const QVariantList &items)
{
    const int i = expect(m, Kind::Array, "array");
    if (m_layout->itemKind[i] == Kind::Record)
        throw db::Error(QStringLiteral("%1.%2 is an array of records")
                            .arg(qs(m_desc->name), qs(m_desc->members[i].name)));
    m_slots[i].v = items;
    mark(i);
}

// Null items count: a list of two records with a null between them gives 3.
int TRemotable::itemCount(MemberKey m) const
{
    const int i = expect(m, Kind::Array, "array");
    if (m_layout->itemKind[i] == Kind::Record)
        return int(std::get<RecordList>(m_slots[i].v).size());
    return int(std::get<QVariantList>(m_slots[i].v).size());
}

RecordPtr createRecord(std::string_view contractName, bool element)
{
    // Looks the descriptor up by name; the layout is then found by that descriptor's address.
    const RecordDesc *d = catalogue().record(contractName);
    if (!d)
        throw db::Error(QStringLiteral("unknown record '%1'").arg(qs(contractName)));
    return std::make_unique<TRemotable>(*d, element);
}

} // namespace vexor::soap
