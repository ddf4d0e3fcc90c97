#pragma once
// The routing binding VisiLog_Rotas_PRO_WSSoap: getRotas, deletePedidosLote
// and getRotasPer, strings in and out. Default service namespace, "utf-8",
// SOAPAction the namespace directly followed by the operation's name;
// document style.
#include "platform/soap/Catalogue.h"
#include "platform/soap/Descriptor.h"
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"

#include <span>
#include <string_view>

namespace vexor::contracts::services {

const soap::InterfaceDesc &VisiLog_Rotas_PRO_WSSoap();

// The unit into the given registries.
void registerVisiLog_Rotas_PRO_WSSoapUnit(soap::TInvokableClassRegistry &interfaces, soap::TRemotableTypeRegistry &types);

inline constexpr std::string_view kVisiLog_Rotas_PRO_WSSoapUnitName = "VisiLog_Rotas_PRO_WSSoap";

// Once per load into the process-wide registries.
void initializeVisiLog_Rotas_PRO_WSSoapUnit();
void finalizeVisiLog_Rotas_PRO_WSSoapUnit();
int visiLog_Rotas_PRO_WSSoapUnitInitCount();

} // namespace vexor::contracts::services
