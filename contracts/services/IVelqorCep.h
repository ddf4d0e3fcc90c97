#pragma once
// The postal-code binding IVelqorCep: the seven data-provider operations,
// then ConsultaCep and ConsultaEndereco answering CepStructArray. Namespace
// "urn:U_Velqor-IVelqorCep", "utf-8", SOAPAction "<namespace>#<operation>",
// rpc style. CepStruct ("urn:ActionWebService") has required members only:
// no presence flags, every member always written, nothing owned.
#include "platform/soap/Catalogue.h"
#include "platform/soap/Descriptor.h"
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"

#include <span>
#include <string_view>

namespace vexor::contracts::services {

const soap::InterfaceDesc &IVelqorCep();

// The unit's contracts, as the catalogue holds them.
std::span<const soap::RecordDesc> iVelqorCepRecords();
std::span<const soap::ArrayDesc> iVelqorCepArrays();
std::span<const soap::ScalarDesc> iVelqorCepScalars();
void addIVelqorCepCatalogue(soap::Catalogue &catalogue);

// The unit into the given registries.
void registerIVelqorCepUnit(soap::TInvokableClassRegistry &interfaces, soap::TRemotableTypeRegistry &types);

inline constexpr std::string_view kIVelqorCepUnitName = "IVelqorCep";

// Once per load into the process-wide registries.
void initializeIVelqorCepUnit();
void finalizeIVelqorCepUnit();
int iVelqorCepUnitInitCount();

} // namespace vexor::contracts::services
