#pragma once
// Request and result contracts of the freight service's smaller web-service
// namespaces: load cancellation, order changes, load grouping and summary, the REST
// transport document, pick-up fitting, yard-management stages and the small
// reference records of the root web-service namespace, with their arrays.
// The tables are constant data; the SOAP runtime registers every record (with its
// element form), array and array-member item name from them.
#include "platform/soap/Descriptor.h"

#include <span>

namespace vexor::contracts::freight {

// Record types, in catalogue order.
std::span<const soap::RecordDesc> webServiceRequestsRecords();
// Array types, in catalogue order.
std::span<const soap::ArrayDesc> webServiceRequestsArrays();

} // namespace vexor::contracts::freight
