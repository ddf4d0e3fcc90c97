/*
 * Turns a table of type steps into planned registrations: a step's name is looked up in the
 * catalogue, and the descriptor found goes with nsUri to the plan function for that step. A failed
 * lookup adds nothing to the plan and puts the name in the returned list.
 */
#include "contracts/services/TypeSteps.h"

namespace vexor::contracts::services {

std::vector<std::string> planSteps(soap::RegistrationPlan &plan, std::span<const TypeStep> steps,
                                   const soap::Catalogue &catalogue, std::string_view nsUri)
{
    std::vector<std::string> missing;
    plan.reserve(plan.size() + steps.size()); // one registration a step, item names aside
    for (const TypeStep &s : steps) {
        bool found = false;
        // The lookup covers just the step's own kind, so a Record step that names an array is
        // missing unless a record has that name too.
        switch (s.step) {
        case Step::Array:
        case Step::ArrayElement:
            if (const auto *a = catalogue.array(s.name)) {
                found = true;
                if (s.step == Step::Array)
                    soap::planArray(plan, *a, soap::WithElement::No, nsUri);
                else
                    soap::planArrayElement(plan, *a, nsUri);
            }
            break;
        case Step::Enumeration:
            if (const auto *e = catalogue.enumeration(s.name)) {
                found = true;
                soap::planEnum(plan, *e, nsUri);
            }
            break;
        case Step::Scalar:
            if (const auto *x = catalogue.scalar(s.name)) {
                found = true;
                soap::planScalar(plan, *x, nsUri);
            }
            break;
        case Step::Record:
        case Step::Element:
            if (const auto *r = catalogue.record(s.name)) {
                found = true;
                if (s.step == Step::Record)
                    soap::planRecord(plan, *r, soap::WithElement::No, nsUri);
                else
                    soap::planElement(plan, *r, nsUri);
            }
            break;
        }
        // Duplicates stay: a name that fails as both Record and Element is listed twice.
        if (!found)
            missing.emplace_back(s.name);
    }
    return missing;
}

} // namespace vexor::contracts::services
