#pragma once
// Loading and operation-type contracts of the freight service: loading plans and
// pre-loads, grouping, distribution, EDI, negotiated freight, insurance, attachments,
// cargo and operation types, vehicle configurations, drivers, staff, the small
// records a load refers to, borders and client sub-areas, with their arrays.
// The tables are constant data; the SOAP runtime registers every record (with its
// element form), array and array-member item name from them.
#include "platform/soap/Descriptor.h"

#include <span>

namespace vexor::contracts::freight {

// Record types, in catalogue order.
std::span<const soap::RecordDesc> loadingTypesRecords();
// Array types, in catalogue order.
std::span<const soap::ArrayDesc> loadingTypesArrays();

} // namespace vexor::contracts::freight
