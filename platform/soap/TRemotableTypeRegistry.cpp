#include "platform/soap/TRemotableTypeRegistry.h"

#include <functional>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace vexor::soap {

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
        if (const void *r = t.recordDesc())
            desc = r;
        else if (const void *a = t.arrayDesc())
            desc = a;
        else if (const void *e = t.enumDesc())
            desc = e;
        else
            desc = t.scalarDesc();
    }
    bool operator==(const TypeKey &) const = default;
};

struct TypeKeyHash {
    std::size_t operator()(const TypeKey &k) const { return std::hash<const void *>()(k.desc) * 7 + std::size_t(k.form); }
};

struct NamedKey {
    TypeKey type;
    std::string internalName;
    bool operator==(const NamedKey &) const = default;
};

struct NamedKeyHash {
    std::size_t operator()(const NamedKey &k) const
    {
        return TypeKeyHash()(k.type) ^ (std::hash<std::string>()(k.internalName) * 31);
    }
};

} // namespace

struct TRemotableTypeRegistry::Private {
    mutable std::mutex lock;
    RegistrationLog *log = nullptr;
    std::vector<TypeEntry> entries;
    // The module registers its whole catalogue at load: the repeat check and
    // the lookup by type use these instead of scanning the entries.
    std::unordered_set<NamedKey, NamedKeyHash> registered;
    std::unordered_map<TypeKey, std::size_t, TypeKeyHash> firstOfType;   // index into entries

    void note(RegistrationOp op, TypeRef type, std::vector<std::string> args, bool applied)
    {
        if (log)
            log->append({op, std::string(type.contractName()), type, std::move(args), applied});
    }
};

TRemotableTypeRegistry::TRemotableTypeRegistry(RegistrationLog *log) : d(std::make_unique<Private>())
{
    d->log = log;
}

TRemotableTypeRegistry::~TRemotableTypeRegistry() = default;

void TRemotableTypeRegistry::add(RegistrationOp op, TypeRef type, std::string_view ns,
                                 std::string_view internalName, std::string_view externalName, bool scalar,
                                 MultiRefOption multiRef)
{
    std::lock_guard g(d->lock);
    const bool repeat = !d->registered.insert({TypeKey(type), std::string(internalName)}).second;
    if (!repeat) {
        d->firstOfType.try_emplace(TypeKey(type), d->entries.size());
        d->entries.push_back({type, std::string(ns), std::string(internalName), std::string(externalName), scalar,
                              multiRef, {}});
    }
    d->note(op, type, {std::string(ns), std::string(internalName), std::string(externalName)}, !repeat);
}

void TRemotableTypeRegistry::RegisterXSClass(TypeRef cls, std::string_view ns, std::string_view internalName,
                                             std::string_view externalName, bool scalar, MultiRefOption multiRef)
{
    add(RegistrationOp::RegisterXSClass, cls, ns, internalName, externalName, scalar, multiRef);
}

void TRemotableTypeRegistry::RegisterXSInfo(TypeRef type, std::string_view ns, std::string_view internalName,
                                            std::string_view externalName)
{
    add(RegistrationOp::RegisterXSInfo, type, ns, internalName, externalName, false, MultiRefOption::ocDefault);
}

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
            TypeEntry &e = d->entries[first->second];
            bool replaced = false;
            for (auto &[name, text] : e.memberAttributes)
                if (name == member) {
                    text = externalName;
                    replaced = true;
                }
            if (!replaced)
                e.memberAttributes.emplace_back(std::string(member), std::string(externalName));
            applied = true;
        }
    }
    d->note(RegistrationOp::RegisterExternalPropName, cls, {std::string(member), std::string(externalName)},
            applied);
}

std::vector<TypeEntry> TRemotableTypeRegistry::entries() const
{
    std::lock_guard g(d->lock);
    return d->entries;
}

std::size_t TRemotableTypeRegistry::count() const
{
    std::lock_guard g(d->lock);
    return d->entries.size();
}

std::optional<TypeEntry> TRemotableTypeRegistry::findByXmlName(std::string_view ns, std::string_view xmlName) const
{
    std::lock_guard g(d->lock);
    for (const auto &e : d->entries)
        if (e.ns == ns && e.xmlName() == xmlName)
            return e;
    return std::nullopt;
}

std::optional<TypeEntry> TRemotableTypeRegistry::findByClass(TypeRef cls) const
{
    std::lock_guard g(d->lock);
    for (const auto &e : d->entries)
        if (e.type == cls)
            return e;
    return std::nullopt;
}

void TRemotableTypeRegistry::clear()
{
    std::lock_guard g(d->lock);
    d->entries.clear();
    d->registered.clear();
    d->firstOfType.clear();
}

TRemotableTypeRegistry &RemClassRegistry()
{
    // Never destroyed: the module's unload releases the entries through clear().
    static auto *r = new TRemotableTypeRegistry(&registrationLog());
    return *r;
}

} // namespace vexor::soap
