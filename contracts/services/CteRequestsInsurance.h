#pragma once
// Contracts of the CT-e interface for its requests (Mercante data,
// managerial annulment, previous CT-es, CT-e tokens), the complementary CT-es
// with their occurrences, and the insurance registration of CT-es, with the
// arrays and enumerations only they use. Constant tables; ICTe's unit
// registers them in its own type order.
#include "platform/soap/Descriptor.h"

#include <span>

namespace vexor::contracts::services {

std::span<const soap::RecordDesc> cteRequestsInsuranceRecords();
std::span<const soap::ArrayDesc> cteRequestsInsuranceArrays();
std::span<const soap::EnumDesc> cteRequestsInsuranceEnums();

} // namespace vexor::contracts::services
