/*
 * Describes an interface of nine operations as constant tables and registers it while the module
 * loads. A static load object runs the initializer, which passes the unit counter, marks the unit
 * in the log and then fills the catalogue and both registries. The tables refer to each other by
 * text name, so a renamed contract has to be renamed wherever it is mentioned.
 */
#include "contracts/services/IVelqorCep.h"

#include "contracts/freight/Registration.h"
#include "contracts/services/BindingRegistration.h"
#include "contracts/services/LoadUnit.h"
#include "contracts/services/DataProviderOperations.h"
#include "platform/soap/TypeRegistration.h"
#include "platform/soap/Registries.h"

namespace vexor::contracts::services {

namespace {

using soap::Kind;
using soap::OperationDesc;
using soap::ParamDesc;

using soap::Member;

constexpr soap::Namespace kActionNs{soap::NsKind::Binding, "urn:ActionWebService"};

constexpr Member kCepStruct[] = {
    {"cod_munic",  Kind::String},
    {"cep",        Kind::String},
    {"endereco",   Kind::String},
    {"uf",         Kind::String},
    {"nome_munic", Kind::String},
    {"bairro",     Kind::String},
};
// The array's item type and the results of both address operations depend on these exact contract
// names.
constexpr soap::RecordDesc kRecords[] = {{"CepStruct", kActionNs, kCepStruct}};
constexpr soap::ArrayDesc kArrays[] = {{"CepStructArray", kActionNs, Kind::Record, "CepStruct"}};

constexpr ParamDesc kConsultaCep[] = {
    {"pHashAut",   Kind::String}, // the caller's authentication hash at the service
    {"cep",        Kind::String},
    {"pInfo",      Kind::String},
};
constexpr ParamDesc kConsultaEndereco[] = {
    {"pHashAut",   Kind::String},
    {"endereco",   Kind::String},
    {"bairro",     Kind::String},
    {"nome_munic", Kind::String},
    {"uf",         Kind::String},
    {"limit",      Kind::Int},    // bounds the addresses returned
    {"pInfo",      Kind::String},
};

using dataprovider::kOperations;
// The shared operations are copied one by one, so one added at index 7 of the shared table would
// not appear here until it is listed. The interface's own two follow at positions 7 and 8.
constexpr OperationDesc kAll[] = {
    kOperations[0], kOperations[1], kOperations[2], kOperations[3], kOperations[4], kOperations[5], kOperations[6],
    {"ConsultaCep",      kConsultaCep,      Kind::Array, "CepStructArray"},
    {"ConsultaEndereco", kConsultaEndereco, Kind::Array, "CepStructArray"},
};

constexpr soap::InterfaceDesc kInterface{"IVelqorCep", "{FBC15975-7967-BAC4-3087-4AD43087F34B}", kAll};

UnitCounter s_count;

} // namespace

const soap::InterfaceDesc &IVelqorCep() { return kInterface; }

std::span<const soap::RecordDesc> iVelqorCepRecords() { return kRecords; }
std::span<const soap::ArrayDesc> iVelqorCepArrays() { return kArrays; }
std::span<const soap::ScalarDesc> iVelqorCepScalars() { return {}; }

void addIVelqorCepCatalogue(soap::Catalogue &catalogue)
{
    catalogue.add(kRecords);
    catalogue.add(kArrays);
}

// The registries are the caller's choice, but the contracts go into the process-wide catalogue
// even when other registries are passed.
void registerIVelqorCepUnit(soap::TInvokableClassRegistry &interfaces, soap::TRemotableTypeRegistry &types)
{
    addIVelqorCepCatalogue(soap::catalogue());
    // The placeholder stands for the operation's name: ConsultaCep gives
    // "urn:U_Velqor-IVelqorCep#ConsultaCep".
    registerBinding(interfaces, kInterface, "urn:U_Velqor-IVelqorCep", "utf-8",
                    "urn:U_Velqor-IVelqorCep#%operationName%", Style::Rpc);
    // Registered by index, so a second record or array in the tables needs a call of its own here.
    soap::registerRecord(types, kRecords[0], soap::WithElement::No);
    soap::registerArray(types, kArrays[0]);
}

void initializeIVelqorCepUnit()
{
    if (!s_count.enter())
        return;
    soap::registrationLog().markUnit(kIVelqorCepUnitName);
    registerIVelqorCepUnit(soap::InvRegistry(), soap::RemClassRegistry());
}

void finalizeIVelqorCepUnit() { s_count.leave(); }

int iVelqorCepUnitInitCount() { return s_count.count(); }

namespace {

const UnitLoad s_load __attribute__((init_priority(freight::kLoadPostalCodes))){initializeIVelqorCepUnit, finalizeIVelqorCepUnit};

} // namespace

} // namespace vexor::contracts::services
