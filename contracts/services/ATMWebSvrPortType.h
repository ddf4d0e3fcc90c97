#pragma once
// The cargo-insurance binding ATMWebSvrPortType: seven operations, each
// taking usuario, senha and codatm first, every parameter and result a
// string (averbaATM: 49 parameters). Namespace "urn:ATMWebSvr",
// "ISO-8859-1", SOAPAction "urn:ATMWebSvr#<operation>", rpc style.
#include "platform/soap/Catalogue.h"
#include "platform/soap/Descriptor.h"
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"

#include <span>
#include <string_view>

namespace vexor::contracts::services {

const soap::InterfaceDesc &ATMWebSvrPortType();

// The unit into the given registries.
void registerATMWebSvrPortTypeUnit(soap::TInvokableClassRegistry &interfaces, soap::TRemotableTypeRegistry &types);

inline constexpr std::string_view kATMWebSvrPortTypeUnitName = "ATMWebSvrPortType";

// Once per load into the process-wide registries.
void initializeATMWebSvrPortTypeUnit();
void finalizeATMWebSvrPortTypeUnit();
int aTMWebSvrPortTypeUnitInitCount();

} // namespace vexor::contracts::services
