/*
 * Describes a binding with a single operation, execute, which takes a requestTO record and returns
 * a responseTO array of fieldTO key/value records. Loading goes through the counter, then reads
 * the payment address, derives the namespace and registers the catalogue entries, binding, method
 * details and types under it. The tables link to one another by contract name, so those strings
 * must stay in step.
 */
#include "contracts/services/WSTransacional.h"

#include "contracts/freight/Registration.h"
#include "contracts/services/BindingRegistration.h"
#include "contracts/services/LoadUnit.h"
#include "contracts/services/ServiceSettings.h"
#include "platform/soap/AttributeText.h"
#include "platform/soap/TypeRegistration.h"
#include "platform/soap/Registries.h"

namespace vexor::contracts::services {

namespace {

using soap::Kind;
using soap::OperationDesc;
using soap::ParamDesc;

using soap::Member;
using soap::Optional;
using soap::Unqualified;

// The payment service's namespace comes from a setting; registration passes it.
constexpr soap::Namespace kNs{soap::NsKind::Binding};

// The fields member uses the same array contract as the result of execute, so a change to
// responseTO affects both directions. Its last value, "fields", is the item name.
constexpr Member kRequestTO[] = {
    {"context", Kind::String, {},           Optional | Unqualified},
    {"fields",  Kind::Array,  "responseTO", Optional | soap::Unbounded | soap::Nillable | Unqualified, "fields"},
};
constexpr Member kFieldTO[] = {
    {"key",     Kind::String, {},           Optional | Unqualified},
    {"value",   Kind::String, {},           Optional | Unqualified},
};
// Registration picks these by position, 0 for requestTO and 1 for fieldTO; a record added here
// also needs its own registerRecord call.
constexpr soap::RecordDesc kRecords[] = {
    {"requestTO", kNs, kRequestTO},
    {"fieldTO",   kNs, kFieldTO},
};
constexpr soap::ArrayDesc kArrays[] = {{"responseTO", kNs, Kind::Record, "fieldTO"}};

constexpr ParamDesc kExecute[] = {
    {"arg0", Kind::Record, "requestTO", Unqualified},
};
constexpr OperationDesc kOperations[] = {
    {"execute", kExecute, Kind::Array, "responseTO"},
};

constexpr soap::InterfaceDesc kInterface{"WSTransacional", "{A6A849BF-5D18-B19D-674A-39B261FB9539}", kOperations};

UnitCounter s_count;

} // namespace

const soap::InterfaceDesc &WSTransacional() { return kInterface; }

std::span<const soap::RecordDesc> wSTransacionalRecords() { return kRecords; }
std::span<const soap::ArrayDesc> wSTransacionalArrays() { return kArrays; }
std::span<const soap::ScalarDesc> wSTransacionalScalars() { return {}; }

void addWSTransacionalCatalogue(soap::Catalogue &catalogue)
{
    catalogue.add(kRecords);
    catalogue.add(kArrays);
}

void registerWSTransacionalUnit(soap::TInvokableClassRegistry &interfaces, soap::TRemotableTypeRegistry &types,
                                std::string_view serviceNamespace)
{
    // This goes to the process-wide catalogue even when the caller passes its own registries.
    addWSTransacionalCatalogue(soap::catalogue());
    // The two empty arguments are the places where an encoding and a SOAPAction pattern would go;
    // this binding gives neither.
    registerBinding(interfaces, kInterface, serviceNamespace, {}, {}, Style::Document);
    // These calls refer to the operation and its parameter by text, so "execute" and "arg0" must
    // match the tables above. The result is described twice: here as the method's return name, and
    // below as a parameter called "return" whose array items are named "fields".
    interfaces.RegisterMethodInfo(kInterface, "execute", {}, soap::attributeText({{"ReturnName", "return"}}),
                                  Optional | Unqualified);
    interfaces.RegisterParamInfo(kInterface, "execute", "arg0", {}, {}, Unqualified);
    interfaces.RegisterParamInfo(kInterface, "execute", "return", {},
                                 soap::attributeText({{"ArrayItemName", "fields"}}), Unqualified);
    soap::registerArray(types, kArrays[0], soap::WithElement::No, serviceNamespace);
    soap::registerRecord(types, kRecords[0], soap::WithElement::No, serviceNamespace);
    soap::registerRecord(types, kRecords[1], soap::WithElement::No, serviceNamespace);
}

void initializeWSTransacionalUnit()
{
    if (!s_count.enter())
        return;
    soap::registrationLog().markUnit(kWSTransacionalUnitName);
    // The address is read after the counter has let the call through, so a refused call does not
    // read the setting again.
    registerWSTransacionalUnit(soap::InvRegistry(), soap::RemClassRegistry(), paymentNamespace(readAddress(kPaymentUrl)));
}

void finalizeWSTransacionalUnit() { s_count.leave(); }

int wSTransacionalUnitInitCount() { return s_count.count(); }

namespace {

// The load priority is the freight payment one, which fixes this unit's place among the
// prioritised static objects.
const UnitLoad s_load __attribute__((init_priority(freight::kLoadFreightPayment))){initializeWSTransacionalUnit, finalizeWSTransacionalUnit};

} // namespace

} // namespace vexor::contracts::services
