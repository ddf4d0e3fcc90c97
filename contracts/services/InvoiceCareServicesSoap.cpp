/*
 * Describes an interface of two operations that take the caller's credentials and answer text, and
 * registers it once per load. The static load object calls the initializer at its priority; the
 * counter lets the first call through to the catalogue, the binding and the scalar types, in that
 * order. Each answer is a named string type, so the operation table and the scalar table must
 * agree on the names.
 */
#include "contracts/services/InvoiceCareServicesSoap.h"

#include "contracts/freight/Registration.h"
#include "contracts/services/BindingRegistration.h"
#include "contracts/services/LoadUnit.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/TypeRegistration.h"
#include "platform/soap/Registries.h"

namespace vexor::contracts::services {

namespace {

using soap::Kind;
using soap::OperationDesc;
using soap::ParamDesc;

// The answers come as text under names of their own.
constexpr soap::ScalarDesc kScalars[] = {
    {"ObterDadosNFeResult",    {soap::NsKind::Service}, Kind::String},
    {"ObterListagemNFeResult", {soap::NsKind::Service}, Kind::String},
};

// userName and Password: the caller's user and password at the service.
constexpr ParamDesc kObterDadosNFe[] = {
    {"userName",      Kind::String},
    {"Password",      Kind::String},
    {"chaveNFe",      Kind::String},
};
// tipoNfe is described as a plain int, so no enumeration limits its values here, and PeriodoMesAno
// is plain text whose format this table does not state.
constexpr ParamDesc kObterListagemNFe[] = {
    {"userName",      Kind::String},
    {"Password",      Kind::String},
    {"tipoNfe",       Kind::Int},
    {"PeriodoMesAno", Kind::String},
};

// The last column must match an entry of kScalars; the kind alone would describe a plain string
// without a name of its own.
constexpr OperationDesc kOperations[] = {
    {"ObterDadosNFe",    kObterDadosNFe,    Kind::String, "ObterDadosNFeResult"},
    {"ObterListagemNFe", kObterListagemNFe, Kind::String, "ObterListagemNFeResult"},
};

constexpr soap::InterfaceDesc kInterface{"InvoiceCareServicesSoap", "{FD8528D2-28B5-6B58-DB7B-2B480F856475}",
                                         kOperations};

UnitCounter s_count;

} // namespace

const soap::InterfaceDesc &InvoiceCareServicesSoap() { return kInterface; }

std::span<const soap::RecordDesc> invoiceCareServicesSoapRecords() { return {}; }
std::span<const soap::ArrayDesc> invoiceCareServicesSoapArrays() { return {}; }
std::span<const soap::ScalarDesc> invoiceCareServicesSoapScalars() { return kScalars; }

void addInvoiceCareServicesSoapCatalogue(soap::Catalogue &catalogue) { catalogue.add(kScalars); }

void registerInvoiceCareServicesSoapUnit(soap::TInvokableClassRegistry &interfaces,
                                         soap::TRemotableTypeRegistry &types)
{
    addInvoiceCareServicesSoapCatalogue(soap::catalogue());
    // A std::string is made because the action is built by concatenation. No separator is put
    // between the namespace and the operation's name, so one has to be the end of the namespace
    // itself.
    const std::string ns(soap::kServiceNamespace);
    registerBinding(interfaces, kInterface, ns, "utf-8", ns + "%operationName%", Style::Document);
    // The loop covers the whole table, so a new scalar is registered without a change here.
    for (const auto &s : kScalars)
        soap::registerScalar(types, s);
}

void initializeInvoiceCareServicesSoapUnit()
{
    // The count rises before anything is registered, so if registration throws, a second call in
    // the same load does not try again.
    if (!s_count.enter())
        return;
    soap::registrationLog().markUnit(kInvoiceCareServicesSoapUnitName);
    registerInvoiceCareServicesSoapUnit(soap::InvRegistry(), soap::RemClassRegistry());
}

void finalizeInvoiceCareServicesSoapUnit() { s_count.leave(); }

int invoiceCareServicesSoapUnitInitCount() { return s_count.count(); }

namespace {

const UnitLoad s_load __attribute__((init_priority(freight::kLoadInvoiceData))){initializeInvoiceCareServicesSoapUnit, finalizeInvoiceCareServicesSoapUnit};

} // namespace

} // namespace vexor::contracts::services
