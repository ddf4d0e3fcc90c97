/*
 * Keeps one name-to-descriptor map per descriptor kind, all behind a single mutex. The add()
 * overloads file the addresses of the caller's descriptors, not copies, so a table must stay in
 * place until clear() has dropped its entries. The lookups hand back those same addresses, or null
 * for an unknown name. The constructor and clear() both finish by adding the primitive arrays, so
 * a new and a cleared catalogue hold the same entries.
 */
#include "platform/soap/Catalogue.h"

#include <mutex>
#include <unordered_map>

namespace vexor::soap {

namespace {

constexpr Namespace kArrays{NsKind::SerializationArrays};

constexpr ArrayDesc kPrimitiveArrays[] = {
//   contract name       namespace  item kind
    {"ArrayOfstring",    kArrays,   Kind::String},
    {"ArrayOfint",       kArrays,   Kind::Int},
    {"ArrayOfanyType",   kArrays,   Kind::AnyType},
};

// One name space per descriptor kind: an enumeration and a record may share
// an XML name, but never a contract name within one kind. Keyed by the
// descriptor's own name: an entry goes with its descriptor (clear()).
template <class D>
struct Index {
    std::unordered_map<std::string_view, const D *> byName;

    void add(const D &desc, std::vector<std::string> &dups)
    {
        auto [it, inserted] = byName.try_emplace(desc.name, &desc);
        // Comparing addresses separates a silent repeat of the same descriptor from a different
        // one under a taken name. Every further clash adds the name again, so dups can hold a name
        // more than once.
        if (!inserted && it->second != &desc)
            dups.push_back(std::string(desc.name));
    }
    const D *find(std::string_view name) const
    {
        auto it = byName.find(name);
        return it == byName.end() ? nullptr : it->second;
    }
};

} // namespace

struct Catalogue::Private {
    // Mutable because the const lookups lock it too.
    mutable std::mutex lock;
    Index<RecordDesc> records;
    Index<ArrayDesc> arrays;
    Index<EnumDesc> enums;
    Index<ScalarDesc> scalars;
    std::vector<std::string> duplicates;
};

Catalogue::Catalogue() : d(std::make_unique<Private>())
{
    add(primitiveArrays());
}

// Defined here, where Private is complete, as the unique_ptr needs the full type to delete it.
Catalogue::~Catalogue() = default;

void Catalogue::add(std::span<const RecordDesc> records)
{
    std::lock_guard g(d->lock);
    for (const auto &r : records)
        d->records.add(r, d->duplicates);
}

void Catalogue::add(std::span<const ArrayDesc> arrays)
{
    std::lock_guard g(d->lock);
    for (const auto &a : arrays)
        d->arrays.add(a, d->duplicates);
}

void Catalogue::add(std::span<const EnumDesc> enums)
{
    std::lock_guard g(d->lock);
    for (const auto &e : enums)
        d->enums.add(e, d->duplicates);
}

void Catalogue::add(std::span<const ScalarDesc> scalars)
{
    std::lock_guard g(d->lock);
    for (const auto &s : scalars)
        d->scalars.add(s, d->duplicates);
}

// The lock covers only the search. The pointer returned stays good as long as the descriptor
// itself exists, even if clear() has since removed the entry.
const RecordDesc *Catalogue::record(std::string_view name) const
{
    std::lock_guard g(d->lock);
    return d->records.find(name);
}

const ArrayDesc *Catalogue::array(std::string_view name) const
{
    std::lock_guard g(d->lock);
    return d->arrays.find(name);
}

const EnumDesc *Catalogue::enumeration(std::string_view name) const
{
    std::lock_guard g(d->lock);
    return d->enums.find(name);
}

const ScalarDesc *Catalogue::scalar(std::string_view name) const
{
    std::lock_guard g(d->lock);
    return d->scalars.find(name);
}

std::vector<std::string> Catalogue::duplicates() const
{
    std::lock_guard g(d->lock);
    return d->duplicates;
}

void Catalogue::clear()
{
    {
        // The inner scope releases the lock before add() takes it again; std::mutex is not
        // recursive, so holding it across that call would deadlock.
        std::lock_guard g(d->lock);
        d->records.byName.clear();
        d->arrays.byName.clear();
        d->enums.byName.clear();
        d->scalars.byName.clear();
        d->duplicates.clear();
    }
    add(primitiveArrays());
}

Catalogue &catalogue()
{
    // Never destroyed: records may be released during static destruction.
    static Catalogue *c = new Catalogue;
    return *c;
}

std::span<const ArrayDesc> primitiveArrays() { return kPrimitiveArrays; }

} // namespace vexor::soap
