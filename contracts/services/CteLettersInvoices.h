#pragma once
// Contracts of the CT-e interface for correction letters (CC-e), the
// invoicing and titles of CT-es, the situation of CT-es and the return of a
// payment integration, with the arrays and enumerations only they use.
// Constant tables; ICTe's unit registers them in its own type order.
#include "platform/soap/Descriptor.h"

#include <span>

namespace vexor::contracts::services {

std::span<const soap::RecordDesc> cteLettersInvoicesRecords();
std::span<const soap::ArrayDesc> cteLettersInvoicesArrays();
std::span<const soap::EnumDesc> cteLettersInvoicesEnums();

} // namespace vexor::contracts::services
