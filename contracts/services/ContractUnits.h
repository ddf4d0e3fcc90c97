#pragma once
// Every contract unit of the module in load order, with its entry points:
// the trip-monitoring binding, LeitorCarnesWS, IVelqorCep, the cargo
// interface, the fiscal interfaces, InvoiceCareServicesSoap, IVelqor,
// VisiLog_Rotas_PRO_WSSoap, WSTransacional, the boleto field map, last
// ATMWebSvrPortType. The names are those the units mark in the registration log.
#include <span>
#include <string_view>

namespace vexor::contracts::services {

struct ContractUnit {
    std::string_view name;
    int priority;              // its ContractLoadPriority
    void (*initialize)();
    void (*finalize)();
    int (*initCount)();
};

std::span<const ContractUnit> contractUnits();

} // namespace vexor::contracts::services
