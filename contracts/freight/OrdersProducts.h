#pragma once
// Order and product contracts of the freight service: the product with the records
// that describe it, sales and delivery channels, depot, the loading blocks of an
// order and the freight apportioned to products, with their arrays.
// The tables are constant data; the SOAP runtime registers every record (with its
// element form), array and array-member item name from them.
#include "platform/soap/Descriptor.h"

#include <span>

namespace vexor::contracts::freight {

// Record types, in catalogue order.
std::span<const soap::RecordDesc> ordersProductsRecords();
// Array types, in catalogue order.
std::span<const soap::ArrayDesc> ordersProductsArrays();

} // namespace vexor::contracts::freight
