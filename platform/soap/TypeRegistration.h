#pragma once
// How a contract's descriptors become type registrations, as a plan of
// single registry calls that a catalogue can run at once or in batches.
//
// Naming: a record type registers its own (contract) name as internal name and
// its XML name as external name. Its element type registers the XML name as
// internal name and no external name, or, where its contract name differs
// from the XML name, the contract name as internal and the XML name as
// external name. Arrays, array element forms, enumerations and scalar types
// register their contract name, and their XML name as external name where the
// two differ. A record's item names (members with an itemName) follow the
// record type, in member order, before its element type.
// The namespace is the descriptor's own unless nsUri is given (a namespace
// read from a setting).
#include "platform/soap/RegistrationLog.h"
#include "platform/soap/TRemotableTypeRegistry.h"
#include "platform/soap/TypeRef.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vexor::soap {

struct PlannedRegistration {
    RegistrationOp op; // RegisterXSClass, RegisterXSInfo or RegisterExternalPropName
    TypeRef type;
    std::string ns;       // XSClass/XSInfo
    std::string name;     // internal name, or the member name of RegisterExternalPropName
    std::string external; // external name, or the attribute text of RegisterExternalPropName
};

using RegistrationPlan = std::vector<PlannedRegistration>;

enum class WithElement : bool { No, Yes };

void planRecord(RegistrationPlan &plan, const RecordDesc &desc, WithElement element = WithElement::Yes,
                std::string_view nsUri = {});
void planArray(RegistrationPlan &plan, const ArrayDesc &desc, WithElement elementForm = WithElement::No,
               std::string_view nsUri = {});
// The element type of a record alone, where a list registers it apart from
// its record type; named as planRecord names it.
void planElement(RegistrationPlan &plan, const RecordDesc &desc, std::string_view nsUri = {});
// The element form of an array alone.
void planArrayElement(RegistrationPlan &plan, const ArrayDesc &desc, std::string_view nsUri = {});
void planEnum(RegistrationPlan &plan, const EnumDesc &desc, std::string_view nsUri = {});
void planScalar(RegistrationPlan &plan, const ScalarDesc &desc, std::string_view nsUri = {});

void run(TRemotableTypeRegistry &registry, std::span<const PlannedRegistration> plan);

// The same, planned and run in one go.
void registerRecord(TRemotableTypeRegistry &registry, const RecordDesc &desc,
                    WithElement element = WithElement::Yes, std::string_view nsUri = {});
void registerArray(TRemotableTypeRegistry &registry, const ArrayDesc &desc,
                   WithElement elementForm = WithElement::No, std::string_view nsUri = {});
void registerEnum(TRemotableTypeRegistry &registry, const EnumDesc &desc, std::string_view nsUri = {});
void registerScalar(TRemotableTypeRegistry &registry, const ScalarDesc &desc, std::string_view nsUri = {});

} // namespace vexor::soap
