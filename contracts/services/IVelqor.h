#pragma once
// The received-nota-fiscal binding IVelqor: the seven data-provider
// operations, XmlArmazenado (one unsignedByte) and ConsultaNotasDestinadas
// answering NFeStructArray. Namespace "urn:U_Velqor-IVelqor", "utf-8",
// SOAPAction "<namespace>#<operation>", rpc style. NFeStruct ("urn:U_Velqor")
// has required members only: no presence flags, every member always written.
#include "platform/soap/Catalogue.h"
#include "platform/soap/Descriptor.h"
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"

#include <span>
#include <string_view>

namespace vexor::contracts::services {

const soap::InterfaceDesc &IVelqor();

// The unit's contracts, as the catalogue holds them.
std::span<const soap::RecordDesc> iVelqorRecords();
std::span<const soap::ArrayDesc> iVelqorArrays();
std::span<const soap::ScalarDesc> iVelqorScalars();
void addIVelqorCatalogue(soap::Catalogue &catalogue);

// The unit into the given registries.
void registerIVelqorUnit(soap::TInvokableClassRegistry &interfaces, soap::TRemotableTypeRegistry &types);

inline constexpr std::string_view kIVelqorUnitName = "IVelqor";

// Once per load into the process-wide registries.
void initializeIVelqorUnit();
void finalizeIVelqorUnit();
int iVelqorUnitInitCount();

} // namespace vexor::contracts::services
