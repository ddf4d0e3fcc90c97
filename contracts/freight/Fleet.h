#pragma once
// Fleet contracts of the freight service: the vehicle with its owner, model, brand,
// equipment, segment and tracker records, with their arrays.
// The tables are constant data; the SOAP runtime registers every record (with its
// element form), array and array-member item name from them.
#include "platform/soap/Descriptor.h"

#include <span>

namespace vexor::contracts::freight {

// Record types, in catalogue order.
std::span<const soap::RecordDesc> fleetRecords();
// Array types, in catalogue order.
std::span<const soap::ArrayDesc> fleetArrays();

} // namespace vexor::contracts::freight
