/*
 * Keeps registered types in a deque in order of registration, with one lock around the entries and
 * their index. The class and info registrations both end in add, which appends an entry unless the
 * type already has one with the same internal name. A hash map gives a type's first entry and a
 * parallel vector links it to the next, so these three containers must change together.
 * Registrations are reported to the log, if there is one, along with whether they took effect.
 * Lookups hand out copies, which stay usable once the lock is released.
 */
#include "platform/soap/TRemotableTypeRegistry.h"

#include <deque>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <unordered_map>

namespace vexor::soap {

// An empty result means either no registration for the member or one with an empty text.
std::string TypeEntry::memberAttribute(std::string_view member) const
{
    for (const auto &[name, text] : memberAttributes)
        if (name == member)
            return text;
    return {};
}

namespace {

// A TypeRef as a hashable key: its form and its descriptor's address.
struct TypeKey {
    TypeForm form;
    const void *desc;
    explicit TypeKey(TypeRef t) : form(t.form())
    {
        // The first non-null descriptor is taken; the scalar one is the fallback.
        if (const void *r = t.recordDesc())
            desc = r;
        else if (const void *a = t.arrayDesc())
            desc = a;
        else if (const void *e = t.enumDesc())
            desc = e;
        else
            desc = t.scalarDesc();
    }
    // Compares both fields, as the hash uses both: one descriptor in two forms makes two keys.
    bool operator==(const TypeKey &) const = default;
};

struct TypeKeyHash {
    // A pointer hash of 1000 with form value 2 gives 7002. A collision costs only an extra
    // comparison, since equality decides.
    std::size_t operator()(const TypeKey &k) const { return std::hash<const void *>()(k.desc) * 7 + std::size_t(k.form); }
};

} // namespace

struct TRemotableTypeRegistry::Private {
    mutable std::mutex lock;
    RegistrationLog *log = nullptr;
    std::deque<TypeEntry> entries; // grows without moving what it holds
    // The module registers its whole catalogue at load: the repeat check and
    // the lookup by type follow these instead of scanning the entries. A type
    // has one entry, rarely a few: its entries are chained in order.
    std::unordered_map<TypeKey, std::size_t, TypeKeyHash> firstOfType;   // index into entries
    // Runs parallel to entries, index for index. If entries 0 and 4 are of one type, firstOfType
    // gives 0, nextOfType[0] is 4 and nextOfType[4] is kNone.
    std::vector<std::size_t> nextOfType;                                 // per entry: the type's next, or kNone
    static constexpr std::size_t kNone = std::size_t(-1);

    // Takes no lock itself; the caller must hold it.
    bool hasEntry(TypeKey type, std::string_view internalName) const
    {
        const auto first = firstOfType.find(type);
        for (std::size_t i = first == firstOfType.end() ? kNone : first->second; i != kNone; i = nextOfType[i])
            if (entries[i].internalName == internalName)
                return true;
        return false;
    }

    // Called with the registry's lock held, so the log's order matches the order of the changes,
    // and append must not call back into this registry.
    void note(RegistrationOp op, TypeRef type, std::initializer_list<std::string_view> args, bool applied)
    {
        if (log)
            log->append(op, type.contractName(), type, args, applied);
    }
};

TRemotableTypeRegistry::TRemotableTypeRegistry(RegistrationLog *log) : d(std::make_unique<Private>())
{
    d->log = log;
}

TRemotableTypeRegistry::~TRemotableTypeRegistry() = default;

// A repeat is judged by type and internal name alone. Registering the same type and name first
// with namespace x and then with y keeps x, and the second call is logged as not applied.
void TRemotableTypeRegistry::add(RegistrationOp op, TypeRef type, std::string_view ns,
                                 std::string_view internalName, std::string_view externalName, bool scalar,
                                 MultiRefOption multiRef)
{
    std::lock_guard g(d->lock);
    const TypeKey key(type);
    const bool repeat = d->hasEntry(key, internalName);
    if (!repeat) {
        // Read before the push, so it is the new entry's index.
        const std::size_t at = d->entries.size();
        d->entries.push_back({type, std::string(ns), std::string(internalName), std::string(externalName), scalar,
                              multiRef, {}});
        d->nextOfType.push_back(Private::kNone);
        // try_emplace leaves an existing first entry alone and returns it; the new one is then
        // hung on the end of the chain, which keeps registration order.
        const auto [first, isFirst] = d->firstOfType.try_emplace(key, at);
        if (!isFirst) {
            std::size_t last = first->second;
            while (d->nextOfType[last] != Private::kNone)
                last = d->nextOfType[last];
            d->nextOfType[last] = at;
        }
    }
    d->note(op, type, {ns, internalName, externalName}, !repeat);
}

void TRemotableTypeRegistry::RegisterXSClass(TypeRef cls, std::string_view ns, std::string_view internalName,
                                             std::string_view externalName, bool scalar, MultiRefOption multiRef)
{
    add(RegistrationOp::RegisterXSClass, cls, ns, internalName, externalName, scalar, multiRef);
}

// Shares its entries with RegisterXSClass, so a type and internal name registered through one of
// them is a repeat for the other.
void TRemotableTypeRegistry::RegisterXSInfo(TypeRef type, std::string_view ns, std::string_view internalName,
                                            std::string_view externalName)
{
    add(RegistrationOp::RegisterXSInfo, type, ns, internalName, externalName, false, MultiRefOption::ocDefault);
}

// Takes effect only for a record type that is already registered and has the named member, so the
// type's registration must come first. Otherwise nothing changes and the call is logged as not
// applied.
void TRemotableTypeRegistry::RegisterExternalPropName(TypeRef cls, std::string_view member,
                                                      std::string_view externalName)
{
    std::lock_guard g(d->lock);
    bool applied = false;
    const RecordDesc *rd = cls.recordDesc();
    bool hasMember = false;
    if (rd)
        for (const auto &m : rd->members)
            if (m.name == member)
                hasMember = true;
    const auto first = d->firstOfType.find(TypeKey(cls));
    if (hasMember && first != d->firstOfType.end()) {
        {
            // A type with several entries gets the text on its first one.
            TypeEntry &e = d->entries[first->second];
            bool replaced = false;
            for (auto &[name, text] : e.memberAttributes)
                if (name == member) {
                    // Replacing in place keeps one pair per member, which memberAttribute relies
                    // on when it returns the first match.
                    text = externalName;
                    replaced = true;
                }
            if (!replaced)
                e.memberAttributes.emplace_back(std::string(member), std::string(externalName));
            applied = true;
        }
    }
    d->note(RegistrationOp::RegisterExternalPropName, cls, {member, externalName}, applied);
}

// Copies under the lock, so the caller can iterate while other threads register.
std::vector<TypeEntry> TRemotableTypeRegistry::entries() const
{
    std::lock_guard g(d->lock);
    return {d->entries.begin(), d->entries.end()};
}

std::size_t TRemotableTypeRegistry::count() const
{
    std::lock_guard g(d->lock);
    return d->entries.size();
}

std::optional<TypeEntry> TRemotableTypeRegistry::findByXmlName(std::string_view ns, std::string_view xmlName) const
{
    std::lock_guard g(d->lock);
    // Scans in registration order, so the earliest entry wins when several share a namespace and
    // XML name.
    for (const auto &e : d->entries)
        if (e.ns == ns && e.xmlName() == xmlName)
            return e;
    return std::nullopt;
}

// Returns a copy of the earliest matching entry; attributes registered later do not show in it.
std::optional<TypeEntry> TRemotableTypeRegistry::findByClass(TypeRef cls) const
{
    std::lock_guard g(d->lock);
    for (const auto &e : d->entries)
        if (e.type == cls)
            return e;
    return std::nullopt;
}

// The three go together: an index left behind would point into an empty deque, and the next add
// starts again at 0. The log is left as it is.
void TRemotableTypeRegistry::clear()
{
    std::lock_guard g(d->lock);
    d->entries.clear();
    d->firstOfType.clear();
    d->nextOfType.clear();
}

// The first call creates the registry, and C++ guarantees that this happens once even when threads
// race.
TRemotableTypeRegistry &RemClassRegistry()
{
    // Never destroyed: the module's unload releases the entries through clear().
    static auto *r = new TRemotableTypeRegistry(&registrationLog());
    return *r;
}

} // namespace vexor::soap
