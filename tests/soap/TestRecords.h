#pragma once
// Small descriptors for the runtime's own tests, in a namespace of their own
// so that they never meet the catalogue's contracts.
#include "platform/soap/Descriptor.h"
#include "platform/soap/Namespaces.h"

#include <span>

namespace vexor::soap::testing {

inline constexpr Namespace kTestNs = dataContract("Vexor.Tests");

// "T.Part": a small owned record.
// "T.Order": every member kind; Shipper, Lines, Amount, Tags, Due, Customer,
// Stops in an order that differs from both alphabetical and reverse order.
// "T.Node": a record that can hold itself (chains).
// "T.Required": required members only.
// "T.Feed": an unbounded array.
std::span<const RecordDesc> testRecords();
std::span<const ArrayDesc> testArrays();
std::span<const EnumDesc> testEnums();

// Adds the tables to the process catalogue (once).
void addTestCatalogue();

const RecordDesc &testRecord(std::string_view name);

} // namespace vexor::soap::testing
