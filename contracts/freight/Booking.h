#pragma once
// Booking contracts of the freight service: a shipping booking as a tree of records,
// and the answer handed back for it.
// The tables are constant data; the SOAP runtime registers every record (with its
// element form), array and array-member item name from them.
#include "platform/soap/Descriptor.h"

#include <span>

namespace vexor::contracts::freight {

// Record types, in catalogue order.
std::span<const soap::RecordDesc> bookingRecords();

} // namespace vexor::contracts::freight
