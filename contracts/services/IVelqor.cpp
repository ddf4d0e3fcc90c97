/*
 * Describes the urn:U_Velqor binding and registers it at load: one record, its array, and an
 * interface that joins seven shared data-provider operations with two of its own. s_load holds the
 * initialise and finalise pair; initialisation passes through s_count, marks the unit in the
 * registration log, then registers into the process-wide registries. registerIVelqorUnit also
 * accepts other registries, but fills the global catalogue either way.
 */
#include "contracts/services/IVelqor.h"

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

constexpr soap::Namespace kVelqorNs{soap::NsKind::Binding, "urn:U_Velqor"};

// Dates travel as text.
constexpr Member kNFeStruct[] = {
    {"chave",            Kind::String},
    {"situacao",         Kind::String},
    {"serie",            Kind::String},
    {"dtautorizacao",    Kind::String},
    {"dtemissao",        Kind::String},
    {"dtcancelamento",   Kind::String},
    {"docdestinatario",  Kind::String},
    {"nomedestinatario", Kind::String},
    {"cnpj",             Kind::String},
    {"nnf",              Kind::Int},
    {"codnf",            Kind::Int},
    {"xmldestinatario",  Kind::String},
    {"eventos",          Kind::Int},
    {"email",            Kind::String},
};
constexpr soap::RecordDesc kRecords[] = {{"NFeStruct", kVelqorNs, kNFeStruct}};
// Finds its element by name, so the text must match the record's name above.
constexpr soap::ArrayDesc kArrays[] = {{"NFeStructArray", kVelqorNs, Kind::Record, "NFeStruct"}};

constexpr ParamDesc kXmlArmazenado[] = {
    {"grupo",       Kind::String},
    {"chave",       Kind::String},
};
constexpr ParamDesc kConsultaNotasDestinadas[] = {
    {"grupo",       Kind::String},
    {"cnpj",        Kind::String},
    {"datainicial", Kind::String},
    {"datafinal",   Kind::String},
    {"limit",       Kind::Int},
    {"customwhere", Kind::String},
};

using dataprovider::kOperations;
// Copies the shared descriptors by index at compile time. Fewer than seven would fail the build,
// but an eighth added there would not appear here by itself.
constexpr OperationDesc kAll[] = {
    kOperations[0], kOperations[1], kOperations[2], kOperations[3], kOperations[4], kOperations[5], kOperations[6],
    {"XmlArmazenado",           kXmlArmazenado,           Kind::UnsignedByte},
    {"ConsultaNotasDestinadas", kConsultaNotasDestinadas, Kind::Array, "NFeStructArray"},
};

constexpr soap::InterfaceDesc kInterface{"IVelqor", "{6607CE3B-B9F4-6F4A-23F9-A2B5F01AC181}", kAll};

UnitCounter s_count;

} // namespace

const soap::InterfaceDesc &IVelqor() { return kInterface; }

std::span<const soap::RecordDesc> iVelqorRecords() { return kRecords; }
std::span<const soap::ArrayDesc> iVelqorArrays() { return kArrays; }
std::span<const soap::ScalarDesc> iVelqorScalars() { return {}; }

void addIVelqorCatalogue(soap::Catalogue &catalogue)
{
    catalogue.add(kRecords);
    catalogue.add(kArrays);
}

void registerIVelqorUnit(soap::TInvokableClassRegistry &interfaces, soap::TRemotableTypeRegistry &types)
{
    addIVelqorCatalogue(soap::catalogue());
    registerBinding(interfaces, kInterface, "urn:U_Velqor-IVelqor", "utf-8", "urn:U_Velqor-IVelqor#%operationName%",
                    Style::Rpc);
    // Registration goes by index, unlike the catalogue, which takes whole tables: a second record
    // or array would need its own call here.
    soap::registerRecord(types, kRecords[0], soap::WithElement::No);
    soap::registerArray(types, kArrays[0]);
}

void initializeIVelqorUnit()
{
    // When enter() returns false, neither the log mark nor the registration takes place.
    if (!s_count.enter())
        return;
    soap::registrationLog().markUnit(kIVelqorUnitName);
    registerIVelqorUnit(soap::InvRegistry(), soap::RemClassRegistry());
}

// Gives back the count only; nothing is unregistered here.
void finalizeIVelqorUnit() { s_count.leave(); }

int iVelqorUnitInitCount() { return s_count.count(); }

namespace {

// The priority orders this object against static objects in other translation units, which
// otherwise have no fixed order; lower numbers are constructed first.
const UnitLoad s_load __attribute__((init_priority(freight::kLoadReceivedNotas))){initializeIVelqorUnit, finalizeIVelqorUnit};

} // namespace

} // namespace vexor::contracts::services
