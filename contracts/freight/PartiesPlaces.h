#pragma once
// Party and place contracts of the freight service: parties, companies, groups, bank
// accounts, certificates, addresses, municipalities, regions, countries, customers,
// branches, a short driver record, access profiles and the financial and accounting
// reference records, with their arrays.
// The tables are constant data; the SOAP runtime registers every record (with its
// element form), array and array-member item name from them.
#include "platform/soap/Descriptor.h"

#include <span>

namespace vexor::contracts::freight {

// Record types, in catalogue order.
std::span<const soap::RecordDesc> partiesPlacesRecords();
// Array types, in catalogue order.
std::span<const soap::ArrayDesc> partiesPlacesArrays();

} // namespace vexor::contracts::freight
