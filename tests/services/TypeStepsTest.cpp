// Type lists as step tables: each step resolves through the catalogue; a
// step naming no contract is reported, never planned.
#include "contracts/services/TypeSteps.h"

#include "platform/soap/Namespaces.h"

#include <gtest/gtest.h>

namespace vexor::contracts::services {
namespace {

using soap::Kind;
using soap::TypeForm;

constexpr soap::Namespace kNs = soap::dataContract("Vexor.Tests.Steps");
// Itens carries the item name "int" and Nome has none, so planning this record yields one
// additional entry, the one checked at index 5 below.
constexpr soap::Member kLista[] = {
    {"Itens", Kind::Array, "ArrayOfint", soap::Optional, "int"},
    {"Nome",  Kind::String, {},          soap::Optional},
};
constexpr soap::RecordDesc kRecords[] = {{"Passos.Lista", kNs, kLista}};
constexpr soap::ArrayDesc kArrays[] = {{"Passos.ArrayOfLista", kNs, Kind::Record, "Passos.Lista"}};
constexpr std::string_view kValores[] = {"A", "B"};
constexpr soap::EnumDesc kEnums[] = {{"Passos.Estado", kNs, kValores}};
constexpr soap::ScalarDesc kScalars[] = {{"Passos.Corpo", {soap::NsKind::Message}, Kind::Stream}};

// The last two steps must fail for different reasons: no descriptor has the name Passos.NaoExiste,
// while Passos.Lista exists but not among the enumerations. A step is therefore looked up by its
// own sort, not by name alone.
constexpr TypeStep kSteps[] = {
    {Step::Array,        "Passos.ArrayOfLista"},
    {Step::ArrayElement, "Passos.ArrayOfLista"},
    {Step::Enumeration,  "Passos.Estado"},
    {Step::Scalar,       "Passos.Corpo"},
    {Step::Record,       "Passos.Lista"},
    {Step::Element,      "Passos.Lista"},
    {Step::Record,       "Passos.NaoExiste"},
    {Step::Enumeration,  "Passos.Lista"}, // a record is no enumeration
};

TEST(TypeSteps, PlanEachStepInOrderAndReportUnknownNames)
{
    soap::Catalogue c;
    c.add(kRecords);
    c.add(kArrays);
    c.add(kEnums);
    c.add(kScalars);
    soap::RegistrationPlan plan;
    const auto missing = planSteps(plan, kSteps, c);
    // The unknown names come back in table order, once per failing step.
    EXPECT_EQ(missing, (std::vector<std::string>{"Passos.NaoExiste", "Passos.Lista"}));
    // Eight steps less two unknown leave six, and the record step adds an item-name entry, which
    // makes seven. The assertion stops the test before the fixed indices below could run past the
    // plan.
    ASSERT_EQ(plan.size(), 7u);
    const TypeForm forms[] = {TypeForm::Array, TypeForm::ArrayElement, TypeForm::Enumeration, TypeForm::Scalar,
                              TypeForm::Record, TypeForm::Record, TypeForm::Element};
    for (std::size_t i = 0; i < plan.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(plan[i].type.form(), forms[i]);
    }
    EXPECT_EQ(plan[5].op, soap::RegistrationOp::RegisterExternalPropName); // the record's item name follows it
    EXPECT_EQ(plan[5].name, "Itens");
    EXPECT_EQ(plan[6].name, "Passos.Lista");
    EXPECT_EQ(plan[6].external, "Lista");

    soap::RegistrationPlan elsewhere;
    // The optional last argument replaces the descriptor's own namespace: the array is declared in
    // kNs but is planned under "urn:setting".
    planSteps(elsewhere, std::span(kSteps).first(1), c, "urn:setting");
    EXPECT_EQ(elsewhere[0].ns, "urn:setting");
}

} // namespace
} // namespace vexor::contracts::services
