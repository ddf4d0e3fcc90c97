#pragma once
// A unit's type list as a table of steps, each naming a contract of the
// catalogue by contract name: an array type, an array's element form, an
// enumeration, a scalar type, a record type (followed by the item names of
// its array members, in member order) or a record's element type.
// A step that names no catalogue contract is a table fault: planning skips
// it and reports its name, so tests catch what the load would drop.
#include "platform/soap/Catalogue.h"
#include "platform/soap/TypeRegistration.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vexor::contracts::services {

enum class Step : std::uint8_t { Array, ArrayElement, Enumeration, Scalar, Record, Element };

struct TypeStep {
    Step step;
    std::string_view name; // contract name
};

// Appends the registrations of the steps, in order, to plan. nsUri, when
// given, replaces every descriptor's namespace (a namespace read from a
// setting). Returns the names of the steps the catalogue does not hold.
std::vector<std::string> planSteps(soap::RegistrationPlan &plan, std::span<const TypeStep> steps,
                                   const soap::Catalogue &catalogue = soap::catalogue(),
                                   std::string_view nsUri = {});

} // namespace vexor::contracts::services
