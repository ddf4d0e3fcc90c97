#pragma once
// The nota-fiscal-data binding InvoiceCareServicesSoap: ObterDadosNFe and
// ObterListagemNFe, answering the string types ObterDadosNFeResult and
// ObterListagemNFeResult of the default service namespace. SOAPAction: the
// default service namespace directly followed by the operation's name;
// document style.
#include "platform/soap/Catalogue.h"
#include "platform/soap/Descriptor.h"
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"

#include <span>
#include <string_view>

namespace vexor::contracts::services {

const soap::InterfaceDesc &InvoiceCareServicesSoap();

// The unit's contracts, as the catalogue holds them.
std::span<const soap::RecordDesc> invoiceCareServicesSoapRecords();
std::span<const soap::ArrayDesc> invoiceCareServicesSoapArrays();
std::span<const soap::ScalarDesc> invoiceCareServicesSoapScalars();
void addInvoiceCareServicesSoapCatalogue(soap::Catalogue &catalogue);

// The unit into the given registries.
void registerInvoiceCareServicesSoapUnit(soap::TInvokableClassRegistry &interfaces, soap::TRemotableTypeRegistry &types);

inline constexpr std::string_view kInvoiceCareServicesSoapUnitName = "InvoiceCareServicesSoap";

// Once per load into the process-wide registries.
void initializeInvoiceCareServicesSoapUnit();
void finalizeInvoiceCareServicesSoapUnit();
int invoiceCareServicesSoapUnitInitCount();

} // namespace vexor::contracts::services
