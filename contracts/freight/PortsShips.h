#pragma once
// Maritime contracts of the freight service: ports, terminals, ships, voyages with
// their schedules, transhipments, containers and container types, with their arrays.
// The tables are constant data; the SOAP runtime registers every record (with its
// element form), array and array-member item name from them.
#include "platform/soap/Descriptor.h"

#include <span>

namespace vexor::contracts::freight {

// Record types, in catalogue order.
std::span<const soap::RecordDesc> portsShipsRecords();
// Array types, in catalogue order.
std::span<const soap::ArrayDesc> portsShipsArrays();

} // namespace vexor::contracts::freight
