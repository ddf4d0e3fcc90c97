#pragma once
// The process-wide index of contract descriptors by contract name. Records
// name the records, arrays and enumerations of their members by contract
// name; the runtime resolves those names here (an array member's item kind
// decides whether the record owns its items). Each contract unit adds its
// tables before it registers them; the three arrays of primitive items
// (ArrayOfstring, ArrayOfint, ArrayOfanyType) are always present.
// The first descriptor added under a name wins; a second one under the same
// name is kept aside in duplicates(). Adding the same descriptor again is a
// no-op. Thread-safe.
#include "platform/soap/Descriptor.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vexor::soap {

class Catalogue {
public:
    Catalogue();
    ~Catalogue();
    Catalogue(const Catalogue &) = delete;
    Catalogue &operator=(const Catalogue &) = delete;

    void add(std::span<const RecordDesc> records);
    void add(std::span<const ArrayDesc> arrays);
    void add(std::span<const EnumDesc> enums);
    void add(std::span<const ScalarDesc> scalars);

    const RecordDesc *record(std::string_view name) const;
    const ArrayDesc *array(std::string_view name) const;
    const EnumDesc *enumeration(std::string_view name) const;
    const ScalarDesc *scalar(std::string_view name) const;

    // Contract names added twice with different descriptors (a catalogue fault).
    std::vector<std::string> duplicates() const;

    // Forgets every descriptor but the primitive arrays (their module is going).
    void clear();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The process-wide catalogue.
Catalogue &catalogue();

// ArrayOfstring, ArrayOfint and ArrayOfanyType, in this order.
std::span<const ArrayDesc> primitiveArrays();

} // namespace vexor::soap
