/*
 * Describes a three-operation SOAP binding in constant tables and registers it when the program
 * loads. The parameter tables feed the operation table, which feeds the interface descriptor that
 * registration hands to the registries. A load object at the end of the code is given the
 * initialize and finalize functions, and a shared counter decides whether an initialize call
 * registers anything.
 */
#include "contracts/services/VisiLog_Rotas_PRO_WSSoap.h"

#include "contracts/freight/Registration.h"
#include "contracts/services/BindingRegistration.h"
#include "contracts/services/LoadUnit.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/Registries.h"

namespace vexor::contracts::services {

namespace {

using soap::Kind;
using soap::OperationDesc;
using soap::ParamDesc;

// SeacAut: the caller's authentication code at the service; dates are text.
constexpr ParamDesc kGetRotas[] = {
    {"SeacAut",       Kind::String},
    {"Lote",          Kind::String},
    {"status",        Kind::String},
    {"codRota",       Kind::String},
    {"date",          Kind::String},
};
constexpr ParamDesc kDeletePedidosLote[] = {
    {"SeacAut",       Kind::String},
    {"Lote",          Kind::String},
    {"Justificativa", Kind::String},
};
constexpr ParamDesc kGetRotasPer[] = {
    {"SeacAut",       Kind::String},
    {"Lote",          Kind::String},
    {"status",        Kind::String},
    {"codRota",       Kind::String},
    {"dateI",         Kind::String},
    {"dateF",         Kind::String},
};

// Operations refer to their parameter tables by name, so a new parameter goes in its table and
// needs no change here.
constexpr OperationDesc kOperations[] = {
    {"getRotas",          kGetRotas,          Kind::String},
    {"deletePedidosLote", kDeletePedidosLote, Kind::String},
    {"getRotasPer",       kGetRotasPer,       Kind::String},
};

constexpr soap::InterfaceDesc kInterface{"VisiLog_Rotas_PRO_WSSoap", "{9077118E-58D1-808B-0617-66BCB229FBDB}",
                                         kOperations};

UnitCounter s_count;

} // namespace

const soap::InterfaceDesc &VisiLog_Rotas_PRO_WSSoap() { return kInterface; }

void registerVisiLog_Rotas_PRO_WSSoapUnit(soap::TInvokableClassRegistry &interfaces,
                                          soap::TRemotableTypeRegistry &types)
{
    // An owning string is needed because the SOAPAction pattern is built by concatenation;
    // "%operationName%" is passed on as literal text, not filled in here.
    const std::string ns(soap::kServiceNamespace);
    registerBinding(interfaces, kInterface, ns, "utf-8", ns + "%operationName%", Style::Document);
}

void initializeVisiLog_Rotas_PRO_WSSoapUnit()
{
    // When enter() refuses, neither the log mark nor the registration is repeated.
    if (!s_count.enter())
        return;
    soap::registrationLog().markUnit(kVisiLog_Rotas_PRO_WSSoapUnitName);
    registerVisiLog_Rotas_PRO_WSSoapUnit(soap::InvRegistry(), soap::RemClassRegistry());
}

void finalizeVisiLog_Rotas_PRO_WSSoapUnit() { s_count.leave(); }

int visiLog_Rotas_PRO_WSSoapUnitInitCount() { return s_count.count(); }

namespace {

// The priority places this load relative to other prioritised units; the constexpr tables above
// need no run-time construction, so they are ready however early it runs.
const UnitLoad s_load __attribute__((init_priority(freight::kLoadRouting))){initializeVisiLog_Rotas_PRO_WSSoapUnit, finalizeVisiLog_Rotas_PRO_WSSoapUnit};

} // namespace

} // namespace vexor::contracts::services
