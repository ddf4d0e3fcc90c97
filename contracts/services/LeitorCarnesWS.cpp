/*
 * Describes an interface with a single text-answering operation and registers its binding once per
 * load. Unlike a binding with a fixed namespace, this one derives its namespace from a configured
 * address, which the initializer reads and passes on to the registration.
 */
#include "contracts/services/LeitorCarnesWS.h"

#include "contracts/freight/Registration.h"
#include "contracts/services/BindingRegistration.h"
#include "contracts/services/LoadUnit.h"
#include "contracts/services/ServiceSettings.h"
#include "platform/soap/Registries.h"

namespace vexor::contracts::services {

namespace {

using soap::Kind;
using soap::OperationDesc;
using soap::ParamDesc;

constexpr ParamDesc kXml[] = {
    {"xml",          Kind::String}, // the XML document sent
    {"codigoEmpresa", Kind::String}, // the company's code at the service
    {"senha",        Kind::String}, // the company's password there, supplied by the caller
};

// The result has a kind but no type name, so there is no contract to add to the catalogue.
constexpr OperationDesc kOperations[] = {
    {"xml", kXml, Kind::String},
};

constexpr soap::InterfaceDesc kInterface{"LeitorCarnesWS", "{A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD}", kOperations};

UnitCounter s_count;

} // namespace

const soap::InterfaceDesc &LeitorCarnesWS() { return kInterface; }

// The namespace is a parameter, so this function can register under a given namespace without
// reading the settings.
void registerLeitorCarnesWSUnit(soap::TInvokableClassRegistry &interfaces, soap::TRemotableTypeRegistry &types,
                                std::string_view serviceNamespace)
{
    registerBinding(interfaces, kInterface, serviceNamespace, "UTF-8", {}, Style::Document);
}

void initializeLeitorCarnesWSUnit()
{
    if (!s_count.enter())
        return;
    soap::registrationLog().markUnit(kLeitorCarnesWSUnitName);
    // Temporaries in the argument list live until the call returns, so the namespace view stays
    // valid throughout the registration.
    registerLeitorCarnesWSUnit(soap::InvRegistry(), soap::RemClassRegistry(), traceabilityNamespace(readAddress(kTraceabilityUrl)));
}

void finalizeLeitorCarnesWSUnit() { s_count.leave(); }

int leitorCarnesWSUnitInitCount() { return s_count.count(); }

namespace {

const UnitLoad s_load __attribute__((init_priority(freight::kLoadMeatTraceability))){initializeLeitorCarnesWSUnit, finalizeLeitorCarnesWSUnit};

} // namespace

} // namespace vexor::contracts::services
