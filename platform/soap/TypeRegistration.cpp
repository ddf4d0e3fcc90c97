/*
 * Translates type descriptors into lists of registry calls and replays such lists. The plan
 * functions only append to the caller's plan, so several can fill one before run passes it to the
 * registry in order; the register functions do both steps with a plan of their own. Records and
 * their element types go out as RegisterXSClass, the other forms through planInfo as
 * RegisterXSInfo. A record's own entry has to precede its item names, since by its contract the
 * registry records nothing for a class not yet registered.
 */
#include "platform/soap/TypeRegistration.h"

#include "platform/soap/AttributeText.h"
#include "platform/soap/Namespaces.h"

namespace vexor::soap {

namespace {

std::string nsOf(const Namespace &ns, std::string_view nsUri)
{
    // An empty nsUri counts as not given, so the empty namespace cannot be requested through it.
    return nsUri.empty() ? namespaceUri(ns) : std::string(nsUri);
}

// External name where the XML name differs from the contract name.
std::string externalIfDiffers(std::string_view contractName)
{
    // When the names agree the external name stays empty, and TypeEntry::xmlName then falls back
    // to the internal name, which is the same text.
    const std::string_view xml = xmlName(contractName);
    return xml == contractName ? std::string() : std::string(xml);
}

void planInfo(RegistrationPlan &plan, TypeRef type, std::string_view contractName, const Namespace &ns,
              std::string_view nsUri)
{
    plan.push_back({RegistrationOp::RegisterXSInfo, type, nsOf(ns, nsUri), std::string(contractName),
                    externalIfDiffers(contractName)});
}

} // namespace

void planRecord(RegistrationPlan &plan, const RecordDesc &desc, WithElement element, std::string_view nsUri)
{
    const std::string ns = nsOf(desc.ns, nsUri);
    const auto record = TypeRef::record(desc);
    // Unlike in planInfo, the external name is filled in even when it equals the contract name.
    plan.push_back({RegistrationOp::RegisterXSClass, record, ns, std::string(desc.name),
                    std::string(xmlName(desc.name))});
    // Here name carries the member and external the attribute text; ns stays empty because
    // RegisterExternalPropName takes no namespace.
    for (const auto &m : desc.members)
        if (!m.itemName.empty())
            plan.push_back({RegistrationOp::RegisterExternalPropName, record, {}, std::string(m.name),
                            attributeText({{"ArrayItemName", m.itemName}})});
    if (element == WithElement::Yes)
        planElement(plan, desc, nsUri);
}

void planElement(RegistrationPlan &plan, const RecordDesc &desc, std::string_view nsUri)
{
    // The internal name comes out as the contract name either way, as both texts are equal when
    // same holds; what varies is the external name.
    const bool same = xmlName(desc.name) == desc.name;
    plan.push_back({RegistrationOp::RegisterXSClass, TypeRef::element(desc), nsOf(desc.ns, nsUri),
                    std::string(same ? xmlName(desc.name) : desc.name),
                    same ? std::string() : std::string(xmlName(desc.name))});
}

void planArrayElement(RegistrationPlan &plan, const ArrayDesc &desc, std::string_view nsUri)
{
    planInfo(plan, TypeRef::arrayElement(desc), desc.name, desc.ns, nsUri);
}

void planArray(RegistrationPlan &plan, const ArrayDesc &desc, WithElement elementForm, std::string_view nsUri)
{
    planInfo(plan, TypeRef::array(desc), desc.name, desc.ns, nsUri);
    if (elementForm == WithElement::Yes)
        planArrayElement(plan, desc, nsUri);
}

void planEnum(RegistrationPlan &plan, const EnumDesc &desc, std::string_view nsUri)
{
    planInfo(plan, TypeRef::enumeration(desc), desc.name, desc.ns, nsUri);
}

void planScalar(RegistrationPlan &plan, const ScalarDesc &desc, std::string_view nsUri)
{
    planInfo(plan, TypeRef::scalar(desc), desc.name, desc.ns, nsUri);
}

void run(TRemotableTypeRegistry &registry, std::span<const PlannedRegistration> plan)
{
    for (const auto &p : plan) {
        switch (p.op) {
        case RegistrationOp::RegisterXSClass:
            // The scalar flag and the multiRef option keep their defaults, false and ocDefault,
            // since a planned registration has no field for them.
            registry.RegisterXSClass(p.type, p.ns, p.name, p.external);
            break;
        case RegistrationOp::RegisterXSInfo:
            registry.RegisterXSInfo(p.type, p.ns, p.name, p.external);
            break;
        case RegistrationOp::RegisterExternalPropName:
            registry.RegisterExternalPropName(p.type, p.name, p.external);
            break;
        default:
            break; // interface operations are never planned here
        }
    }
}

void registerRecord(TRemotableTypeRegistry &registry, const RecordDesc &desc, WithElement element,
                    std::string_view nsUri)
{
    // The plan owns the strings that the registry receives as views, so it has to live until run
    // returns.
    RegistrationPlan plan;
    planRecord(plan, desc, element, nsUri);
    run(registry, plan);
}

void registerArray(TRemotableTypeRegistry &registry, const ArrayDesc &desc, WithElement elementForm,
                   std::string_view nsUri)
{
    RegistrationPlan plan;
    planArray(plan, desc, elementForm, nsUri);
    run(registry, plan);
}

void registerEnum(TRemotableTypeRegistry &registry, const EnumDesc &desc, std::string_view nsUri)
{
    RegistrationPlan plan;
    planEnum(plan, desc, nsUri);
    run(registry, plan);
}

void registerScalar(TRemotableTypeRegistry &registry, const ScalarDesc &desc, std::string_view nsUri)
{
    RegistrationPlan plan;
    planScalar(plan, desc, nsUri);
    run(registry, plan);
}

} // namespace vexor::soap
