#pragma once
// ICTe, the CT-e interface of the freight-management service: 42 operations,
// each answering with a result wrapper, with its pages and wrappers, the
// enumeration TipoDocumentoRetorno and the contracts of correction letters,
// invoices, titles, requests, complements and insurance registration
// (CteLettersInvoices.h, CteRequestsInsurance.h). Its unit registers, once
// per load and after INFe's, the interface by the freight service's rule and
// then its own type list; shared contracts come again under their landed
// descriptors.
#include "contracts/services/TypeSteps.h"
#include "platform/soap/Catalogue.h"
#include "platform/soap/Descriptor.h"
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"

#include <span>
#include <string_view>

namespace vexor::contracts::services {

inline constexpr std::string_view kCteUnitName = "ICTe";

const soap::InterfaceDesc &ICTe();

// The five pages and eleven result wrappers of ICTe's answers.
std::span<const soap::RecordDesc> cteWrapperRecords();
// TipoDocumentoRetorno (also IMDFe's).
std::span<const soap::EnumDesc> cteEnums();

// The interface's type list, in registration order (402 registrations).
std::span<const TypeStep> cteTypeSteps();

// The freight catalogue, INFe's contracts and ICTe's (adding again is a no-op).
void addCteCatalogue(soap::Catalogue &catalogue);

// The whole unit into the given registries: ICTe, then its type list.
void registerCteUnit(soap::TInvokableClassRegistry &interfaces, soap::TRemotableTypeRegistry &types);

// The load-time entry: once per load into the process-wide registries.
void initializeCteUnit();
void finalizeCteUnit();
int cteUnitInitCount();

} // namespace vexor::contracts::services
