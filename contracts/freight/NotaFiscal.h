#pragma once
// Nota-fiscal contracts of the freight service: the nota fiscal as the service
// exchanges it, its accounting block, delivery receipt stub, packing volumes and
// product batches, with their arrays.
// The tables are constant data; the SOAP runtime registers every record (with its
// element form), array and array-member item name from them.
#include "platform/soap/Descriptor.h"

#include <span>

namespace vexor::contracts::freight {

// Record types, in catalogue order.
std::span<const soap::RecordDesc> notaFiscalRecords();
// Array types, in catalogue order.
std::span<const soap::ArrayDesc> notaFiscalArrays();

} // namespace vexor::contracts::freight
