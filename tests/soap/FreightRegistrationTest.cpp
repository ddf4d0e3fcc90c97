// The cargo unit's registration: ICargas with its operations and parameter
// registrations, the type registrations in their order and batches, the
// namespace counts, and the once-per-load rule.
#include "contracts/freight/ICargas.h"
#include "contracts/freight/Registration.h"
#include "contracts/freight/Wrappers.h"
#include "platform/soap/AttributeText.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/Registries.h"
#include "platform/soap/TRemotable.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace vexor::contracts::freight {
namespace {

using soap::Kind;
using soap::RegistrationOp;
using soap::TypeForm;

// A fresh pair of registries holding one run of the cargo unit.
class CargoUnit : public ::testing::Test {
protected:
    // Each test gets its own registries and its own log, so the run made here starts at log index
    // 0. The tests that use fixed positions, such as 290, 291 and 1056, depend on nothing else
    // being registered before it.
    void SetUp() override { registerCargoUnit(interfaces, types); }

    // Picks out the calls that carry a type and keeps them in log order. An index into the result
    // is not a log index: the 291 interface calls come first in the log, so element 0 here is log
    // entry 291.
    std::vector<soap::RegistrationCall> typeCalls() const
    {
        std::vector<soap::RegistrationCall> out;
        for (auto &c : log.calls())
            if (c.type)
                out.push_back(c);
        return out;
    }
    // Returns a copy, so a caller can go on using the entry whatever happens to the registry. A
    // missing interface throws, which fails the test at once instead of letting it go on with an
    // empty entry.
    soap::InterfaceEntry cargas() const
    {
        for (auto &e : interfaces.interfaces())
            if (e.name == "ICargas")
                return e;
        throw std::logic_error("ICargas is not registered");
    }

    // Declared before the two registries because both are given its address. Members are built in
    // declaration order and destroyed in reverse, so the log exists before either registry and
    // outlives both.
    soap::RegistrationLog log;
    soap::TInvokableClassRegistry interfaces{&log};
    soap::TRemotableTypeRegistry types{&log};
};

// The totals tie together. 234 records, 234 element types, 89 arrays and 91 enumerations make 648
// entries, and 117 item names bring the type calls to 765. The interface side adds 1 + 1 + 1 + 101
// + 187 = 291, which gives 1056 calls in the log. Adding a type or an operation changes several of
// these numbers together.
TEST_F(CargoUnit, RegistersTheCountsOfTheCatalogue)
{
    std::map<TypeForm, int> forms;
    int itemNames = 0;
    for (const auto &e : types.entries()) {
        ++forms[e.type.form()];
        // An item name is kept as an attribute on its record's entry, not as an entry of its own.
        // It therefore has to be summed separately, and it appears in the call count but not in
        // the counts by form.
        itemNames += int(e.memberAttributes.size());
    }
    EXPECT_EQ(forms[TypeForm::Record], 234);
    EXPECT_EQ(forms[TypeForm::Element], 234);
    EXPECT_EQ(forms[TypeForm::Array], 89);
    EXPECT_EQ(forms[TypeForm::Enumeration], 91);
    EXPECT_EQ(itemNames, 117);
    EXPECT_EQ(typeCalls().size(), 765u);

    std::map<RegistrationOp, int> ops;
    for (const auto &c : log.calls()) {
        ++ops[c.op];
        // On a first run into empty registries no call may be turned away, so one that is not
        // applied points to something registered twice or out of place.
        EXPECT_TRUE(c.applied) << soap::opName(c.op) << " " << c.subject;
    }
    EXPECT_EQ(ops[RegistrationOp::RegisterInterface], 1);
    EXPECT_EQ(ops[RegistrationOp::RegisterDefaultSOAPAction], 1);
    EXPECT_EQ(ops[RegistrationOp::RegisterInvokeOptions], 1);
    EXPECT_EQ(ops[RegistrationOp::RegisterMethodInfo], 101);
    EXPECT_EQ(ops[RegistrationOp::RegisterParamInfo], 187);
    EXPECT_EQ(log.size(), 1056u);
}

TEST_F(CargoUnit, NamespacesHoldTheirShareOfTheCatalogue)
{
    // There is no column for element types, because each record brings exactly one; the record
    // count is compared with both. The columns add up to the totals of the previous test: 234
    // records, 89 arrays and 91 enumerations.
    struct Row {
        const char *path; // empty: the serialization-arrays namespace
        int records, arrays, enums;
    };
    const Row rows[] = {
        {"Dominio.Enumeradores", 0, 0, 20},
        {"Dominio.ObjetosDeValor", 5, 1, 0},
        {"Dominio.ObjetosDeValor.CTe", 1, 1, 0},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", 30, 17, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Carga", 33, 16, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga", 1, 1, 0},
        {"Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", 2, 1, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Documentos", 2, 2, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", 0, 1, 70},
        {"Dominio.ObjetosDeValor.Embarcador.Filial", 1, 0, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Financeiro", 3, 0, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Frete", 4, 1, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Frota", 8, 2, 0},
        {"Dominio.ObjetosDeValor.Embarcador.ICMS", 1, 0, 0},
        {"Dominio.ObjetosDeValor.Embarcador.ISS", 1, 0, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Localidade", 4, 0, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Logistica", 2, 1, 0},
        {"Dominio.ObjetosDeValor.Embarcador.NFe", 5, 3, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Pedido", 12, 5, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Pessoas", 6, 1, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Produtos", 1, 0, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Usuarios", 1, 0, 0},
        {"Dominio.ObjetosDeValor.Enumerador", 0, 0, 1},
        {"Dominio.ObjetosDeValor.WebService", 5, 0, 0},
        {"Dominio.ObjetosDeValor.WebService.CTe", 4, 4, 0},
        {"Dominio.ObjetosDeValor.WebService.Carga", 40, 12, 0},
        {"Dominio.ObjetosDeValor.WebService.Carga.Agrupamento", 3, 2, 0},
        {"Dominio.ObjetosDeValor.WebService.Carga.Resumo", 3, 2, 0},
        {"Dominio.ObjetosDeValor.WebService.CargaCancelamento", 5, 3, 0},
        {"Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", 3, 2, 0},
        {"Dominio.ObjetosDeValor.WebService.GestaoPatio", 1, 1, 0},
        {"Dominio.ObjetosDeValor.WebService.Pedido", 4, 3, 0},
        {"Dominio.ObjetosDeValor.WebService.Rest", 3, 2, 0},
        {"Dominio.ObjetosDeValor.WebService.Rest.Unilever", 2, 2, 0},
        {"VUZ.WebService", 38, 0, 0},
        {"", 0, 3, 0},
    };
    struct Count {
        int records = 0, elements = 0, arrays = 0, enums = 0;
    };
    std::map<std::string, Count> actual;
    for (const auto &e : types.entries()) {
        Count &c = actual[e.ns];
        switch (e.type.form()) {
        case TypeForm::Record: ++c.records; break;
        case TypeForm::Element: ++c.elements; break;
        case TypeForm::Array: ++c.arrays; break;
        case TypeForm::Enumeration: ++c.enums; break;
        default: ADD_FAILURE() << "unexpected form for " << e.internalName;
        }
    }
    // This has to come before the loop. Indexing the map with a namespace that has no entries
    // inserts a zero count, and the size would then match even though a row was missing. The size
    // check also catches a registered namespace that no row lists.
    EXPECT_EQ(actual.size(), std::size(rows));
    for (const Row &r : rows) {
        // An empty path selects the fixed serialization-arrays namespace; the other paths are
        // turned into a data-contract URI, the same form in which the entries hold their
        // namespace.
        const std::string ns = *r.path ? soap::namespaceUri(soap::dataContract(r.path))
                                       : std::string(soap::kArraysNamespace);
        SCOPED_TRACE(ns);
        const Count c = actual[ns];
        EXPECT_EQ(c.records, r.records);
        EXPECT_EQ(c.elements, r.records);
        EXPECT_EQ(c.arrays, r.arrays);
        EXPECT_EQ(c.enums, r.enums);
    }
}

// Record type, its item names in member order, its element type; arrays and
// enumerations once each.
TEST_F(CargoUnit, TypeRegistrationsKeepTheirOrderRules)
{
    const auto calls = typeCalls();
    // Keyed by descriptor address and not by name, so two types that share a name in different
    // namespaces count separately, while one descriptor registered twice shows up as a count of 2.
    std::map<const void *, int> arraysAndEnums;
    int records = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const auto &c = calls[i];
        const TypeForm form = c.type->form();
        if (form == TypeForm::Array || form == TypeForm::Enumeration) {
            const void *key = form == TypeForm::Array ? static_cast<const void *>(c.type->arrayDesc())
                                                      : static_cast<const void *>(c.type->enumDesc());
            ++arraysAndEnums[key];
            continue;
        }
        // Element types are consumed together with their record further down, so one met here has
        // lost its record. The assertion stops the test, since recordDesc() is dereferenced next
        // and the walk would be out of step from here on.
        ASSERT_EQ(form, TypeForm::Record) << c.subject << " out of place at " << i;
        ASSERT_EQ(c.op, RegistrationOp::RegisterXSClass);
        const soap::RecordDesc &desc = *c.type->recordDesc();
        SCOPED_TRACE(std::string(desc.name));
        ++records;
        // Just the array members of a record need an item name registered. Comparing whole vectors
        // checks the names, their number and their order in one step, and a record without array
        // members must have none.
        std::vector<std::string> expectItems, items;
        for (const auto &m : desc.members)
            if (m.kind == Kind::Array)
                expectItems.push_back(std::string(m.name));
        // Collects the run of item names that directly follows the record; each must refer to that
        // same record type. The loop stops at the first other operation, which should be the
        // element type.
        std::size_t j = i + 1;
        for (; j < calls.size() && calls[j].op == RegistrationOp::RegisterExternalPropName; ++j) {
            EXPECT_EQ(*calls[j].type, *c.type);
            items.push_back(calls[j].args.at(0));
        }
        EXPECT_EQ(items, expectItems);
        // If the log ended after the item names there would be no call to look at, so this guards
        // the indexing below.
        ASSERT_LT(j, calls.size());
        EXPECT_EQ(calls[j].op, RegistrationOp::RegisterXSClass);
        EXPECT_EQ(*calls[j].type, soap::TypeRef::element(desc));
        // Leaves i on the element type, and the loop's own increment then moves to the next group.
        // A record at 10 with two array members has names at 11 and 12 and its element at 13, so
        // the walk resumes at 14.
        i = j;
    }
    EXPECT_EQ(records, 234);
    // The map size proves that 180 distinct descriptors were seen, and the loop below proves that
    // none of them came twice. Neither check is enough alone.
    EXPECT_EQ(arraysAndEnums.size(), 89u + 91u);
    for (const auto &[desc, n] : arraysAndEnums)
        EXPECT_EQ(n, 1);
}

TEST_F(CargoUnit, TypeRegistrationsRunInSevenBatches)
{
    const auto batches = freightTypeBatches();
    ASSERT_EQ(batches.size(), kTypeBatchSizes.size());
    const auto calls = typeCalls();
    // Runs on across the batches without being reset, so the batches laid end to end must equal
    // the logged type calls. The final comparison with calls.size() then shows that no logged call
    // lies outside a batch.
    std::size_t at = 0;
    for (std::size_t b = 0; b < batches.size(); ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(int(batches[b].size()), kTypeBatchSizes[b]);
        for (const auto &p : batches[b]) {
            ASSERT_LT(at, calls.size());
            EXPECT_EQ(calls[at].op, p.op);
            EXPECT_EQ(*calls[at].type, p.type);
            ++at;
        }
    }
    EXPECT_EQ(at, calls.size());
    // The interface comes before every type.
    EXPECT_EQ(log.calls().front().op, RegistrationOp::RegisterInterface);
    // The 291 interface calls fill indexes 0 to 290, so the first type call stands at 291. These
    // two indexes move whenever an operation or a registered parameter is added or removed.
    EXPECT_FALSE(log.calls()[290].type);
    EXPECT_TRUE(log.calls()[291].type);
}

// A second run may log its calls again, but it must leave both registries as they were. The
// entries are copied beforehand so that the comparison does not read the state after the second
// run.
TEST_F(CargoUnit, RegisteringAgainAddsNoEntries)
{
    const auto before = types.entries();
    registerCargoUnit(interfaces, types);
    EXPECT_EQ(types.count(), before.size());
    EXPECT_EQ(interfaces.count(), 1u);
    int applied = 0;
    const auto calls = log.calls();
    // The first run filled indexes 0 to 1055, so everything from 1056 on belongs to the second.
    // Only the operations that would create an entry are counted; other calls may be applied again
    // without failing the test.
    for (std::size_t i = 1056; i < calls.size(); ++i)
        if (calls[i].applied && (calls[i].op == RegistrationOp::RegisterXSClass ||
                                 calls[i].op == RegistrationOp::RegisterXSInfo ||
                                 calls[i].op == RegistrationOp::RegisterInterface))
            ++applied;
    EXPECT_EQ(applied, 0);
    // The first operation has one registered parameter and its result element. Were parameters
    // appended on a repeat run, this would read 4 instead of 2.
    EXPECT_EQ(cargas().methods.at(0).params.size(), 2u);
}

TEST_F(CargoUnit, InterfaceSettings)
{
    const auto e = cargas();
    EXPECT_EQ(e.guid, "{84AE44A1-D31A-3469-0250-07F89224BC94}");
    EXPECT_EQ(e.ns, "http://tempuri.org/");
    EXPECT_EQ(e.encoding, "utf-8");
    EXPECT_EQ(e.documentation, "");
    EXPECT_EQ(e.xmlName(), "ICargas");
    EXPECT_EQ(e.options, unsigned(soap::ioDocument));
    EXPECT_EQ(e.soapActionPattern.value_or(""), "http://tempuri.org/ICargas/%operationName%");
    // The pattern's %operationName% is replaced by the operation name exactly as spelled. The odd
    // spelling is part of the action string that goes over the wire, so correcting it here or in
    // the contract would change the action.
    EXPECT_EQ(e.soapAction("AtualizarPLPeObejtoPostalCorreios"),
              "http://tempuri.org/ICargas/AtualizarPLPeObejtoPostalCorreios");
    ASSERT_EQ(e.methods.size(), 101u);
    // A set drops repeats, so a size of 101 at the end shows that the operation names are all
    // different, which the length of the method list alone would not.
    std::set<std::string> names;
    for (const auto &m : e.methods) {
        SCOPED_TRACE(m.name);
        names.insert(m.name);
        EXPECT_TRUE(m.infoRegistered);
        EXPECT_EQ(m.externalName, "");
        EXPECT_EQ(m.returnAttributes, "[ReturnName=\"" + m.name + "Result\"]");
        EXPECT_EQ(m.returnFlags, soap::Optional | soap::Nillable);
        // The result element is registered last, in the wrapper namespace, nillable.
        ASSERT_FALSE(m.params.empty());
        EXPECT_EQ(m.params.back().name, m.name + "Result");
        EXPECT_EQ(m.params.back().attributes,
                  "[Namespace=\"http://schemas.datacontract.org/2004/07/VUZ.WebService\"]");
        EXPECT_EQ(m.params.back().flags, soap::Nillable);
    }
    EXPECT_EQ(names.size(), 101u);
    // First and last pin the ends of the declaration order, which the loop above does not look at.
    EXPECT_EQ(e.methods.front().name, "GerarEncaixeRetira");
    EXPECT_EQ(e.methods.back().name, "AtualizarPrevisaoEntrega");
}

TEST_F(CargoUnit, ParameterRegistrations)
{
    const std::string dc = "http://schemas.datacontract.org/2004/07/";
    struct Case {
        const char *op;
        const char *param;
        // Two cases that look alike are kept apart here: nullopt means the parameter has no entry
        // at all, while an empty string means it has an entry with no attribute text, there only
        // to carry its flags.
        std::optional<std::string> attributes; // nullopt: not registered
        std::uint8_t flags;
    };
    // A parameter is registered if it has something to say beyond its plain type. A record, array
    // or enumeration needs its namespace, so the enumeration "forma" is entered even with no
    // flags; a primitive is entered only when nillable. Thus faixaInicial is absent for
    // CriarFaixaTemperatura but present, with empty attributes, for AtualizarFaixaTemperatura.
    const Case cases[] = {
        {"GerarEncaixeRetira", "carregamentoIntegracao",
         "[Namespace=\"" + dc + "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira\"]", soap::Nillable},
        {"AtualizarPLPeObejtoPostalCorreios", "postagensCorreios",
         "[Namespace=\"" + dc + "Dominio.ObjetosDeValor.WebService.Carga\", ArrayItemName=\"PostagemCorreios\"]",
         soap::Nillable},
        {"AtualizarStatusPreCarga", "etapas",
         "[Namespace=\"" + dc + "Dominio.ObjetosDeValor.WebService.GestaoPatio\", ArrayItemName=\"AtualizacaoStatusEtapa\"]",
         soap::Nillable},
        {"AgruparCargas", "ProtocoloCargas",
         R"([Namespace="http://schemas.microsoft.com/2003/10/Serialization/Arrays", ArrayItemName="int"])",
         soap::Nillable},
        {"VincularCargas", "protocolos",
         "[Namespace=\"" + dc + "Dominio.ObjetosDeValor.WebService.Carga\", ArrayItemName=\"Protocolos\"]",
         soap::Nillable},
        {"DisponibilizarCargaPedidosDestinadoParaSeparacao", "pedidos",
         "[Namespace=\"" + dc + "Dominio.ObjetosDeValor.WebService.Carga\", ArrayItemName=\"Pedido\"]",
         soap::Nillable},
        {"BuscarDocumentacao", "protocolo",
         "[Namespace=\"" + dc + "Dominio.ObjetosDeValor.Embarcador.Documentos\"]", soap::Nillable},
        {"SalvarProduto", "produto", "[Namespace=\"" + dc + "Dominio.ObjetosDeValor.Embarcador.Pedido\"]",
         soap::Nillable},
        {"AverbarCarga", "forma", "[Namespace=\"" + dc + "Dominio.Enumeradores\"]", soap::NoFlags},
        {"AverbarCarga", "novoValorMercadoria", std::nullopt, 0},
        {"AverbarCarga", "protocoloIntegracaoCarga", std::nullopt, 0},
        {"AverbarCarga", "numeroOrgemServico", "", soap::Nillable},
        {"EncerrarCarga", "ObservacaoEncerramento", "", soap::Nillable},
        {"CriarFaixaTemperatura", "faixaInicial", std::nullopt, 0},
        {"CriarFaixaTemperatura", "descricao", "", soap::Nillable},
        {"AtualizarFaixaTemperatura", "faixaInicial", "", soap::Nillable},
        {"AtualizarFaixaTemperatura", "faixaFinal", "", soap::Nillable},
        {"BuscarCargasPorTransportadorV2", "naoRetornarCargasComplementares", "", soap::Nillable},
        {"InformarSeparacaoMercadoria", "protocolo", std::nullopt, 0},
        {"InformarSeparacaoMercadoria", "separacaoMercadoriaConfirmada", std::nullopt, 0},
    };
    const auto e = cargas();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.op) + "." + c.param);
        const soap::MethodEntry *m = e.method(c.op);
        ASSERT_NE(m, nullptr);
        const soap::ParamEntry *p = m->param(c.param);
        if (!c.attributes) {
            // An unregistered parameter must be absent, and the loop moves on because there is no
            // entry whose fields could be compared.
            EXPECT_EQ(p, nullptr);
            continue;
        }
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->externalName, "");
        EXPECT_EQ(p->attributes, *c.attributes);
        EXPECT_EQ(p->flags, c.flags);
    }
    // Operations whose only registration is their result element.
    for (const char *op : {"BuscarCargasPorTransportador", "InformarSeparacaoMercadoria", "FecharCarga"}) {
        SCOPED_TRACE(op);
        ASSERT_EQ(e.method(op)->params.size(), 1u);
        EXPECT_EQ(e.method(op)->params[0].name, std::string(op) + "Result");
    }
    // Registered parameters keep parameter order, before the result.
    const auto &averbar = e.method("AverbarCarga")->params;
    std::vector<std::string> order;
    for (const auto &p : averbar)
        order.push_back(p.name);
    // novoValorMercadoria and protocoloIntegracaoCarga are missing from this list because they are
    // not registered; the others close up around them without changing order.
    EXPECT_EQ(order, (std::vector<std::string>{"numeroBooking", "numeroOrgemServico", "forma",
                                               "AverbarCargaResult"}));
}

// Every record, array or enumeration parameter names its type's namespace.
TEST_F(CargoUnit, TypedParametersCarryTheirTypesNamespace)
{
    const auto e = cargas();
    int checked = 0;
    for (const soap::OperationDesc &op : ICargas().operations)
        for (const soap::ParamDesc &p : op.params) {
            if (p.kind != Kind::Record && p.kind != Kind::Array && p.kind != Kind::Enum)
                continue;
            SCOPED_TRACE(std::string(op.name) + "." + std::string(p.name));
            // Stays null when the catalogue does not know the type name, so a misspelt type in a
            // parameter descriptor ends in a readable failure instead of a null dereference.
            const soap::Namespace *ns = nullptr;
            if (p.kind == Kind::Record)
                ns = soap::catalogue().record(p.type) ? &soap::catalogue().record(p.type)->ns : nullptr;
            else if (p.kind == Kind::Array)
                ns = soap::catalogue().array(p.type) ? &soap::catalogue().array(p.type)->ns : nullptr;
            else
                ns = soap::catalogue().enumeration(p.type) ? &soap::catalogue().enumeration(p.type)->ns : nullptr;
            ASSERT_NE(ns, nullptr) << "unknown type " << p.type;
            const auto attrs = soap::parseAttributeText(e.method(op.name)->param(p.name)->attributes);
            ASSERT_FALSE(attrs.empty());
            // Namespace must be the first attribute. Arrays may add an ArrayItemName after it,
            // which is why only the front pair is compared.
            EXPECT_EQ(attrs[0].first, "Namespace");
            EXPECT_EQ(attrs[0].second, soap::namespaceUri(*ns));
            ++checked;
        }
    // Matches the 49 record and array parameters plus the one enumeration. Without the count, the
    // test would pass even if the filter above skipped every parameter.
    EXPECT_EQ(checked, 50);
}

TEST(ICargas, DeclaresItsOperationsAndParameters)
{
    const auto ops = ICargas().operations;
    EXPECT_EQ(ops.size(), 101u);
    std::map<Kind, int> kinds;
    int none = 0, onlyPrimitive = 0, total = 0, registered = 0;
    std::map<std::string_view, int> results;
    // Holds views, not copies, so the descriptor names must stay alive for as long as the set is
    // used.
    std::set<std::string_view> wrappers;
    for (const auto &w : wrapperRecords())
        wrappers.insert(w.name);
    for (const auto &op : ops) {
        total += int(op.params.size());
        none += op.params.empty();
        // Starts false for an operation without parameters, so the 4 empty operations are not also
        // counted among the 54 with primitives only. The remaining 43 of the 101 take at least one
        // record, array or enumeration.
        bool primitive = !op.params.empty();
        for (const auto &p : op.params) {
            ++kinds[p.kind];
            if (p.kind == Kind::Record || p.kind == Kind::Array || p.kind == Kind::Enum)
                primitive = false;
            // Repeats the registration rule from the descriptors' side, independently of the
            // registry. It gives 86 parameters, 50 of them typed and 36 nillable primitives; with
            // one result element for each of the 101 operations that makes the 187
            // RegisterParamInfo calls.
            if (p.kind == Kind::Record || p.kind == Kind::Array || p.kind == Kind::Enum || (p.flags & soap::Nillable))
                ++registered;
        }
        onlyPrimitive += primitive;
        EXPECT_EQ(op.resultKind, Kind::Record);
        EXPECT_TRUE(wrappers.count(op.resultType)) << op.name << " answers " << op.resultType;
        ++results[op.resultType];
    }
    EXPECT_EQ(total, 157);
    EXPECT_EQ(kinds[Kind::Record] + kinds[Kind::Array], 49);
    EXPECT_EQ(kinds[Kind::Enum], 1);
    EXPECT_EQ(kinds[Kind::String], 33);
    EXPECT_EQ(kinds[Kind::Int], 67);
    EXPECT_EQ(kinds[Kind::Boolean], 2);
    EXPECT_EQ(kinds[Kind::Decimal], 5);
    EXPECT_EQ(none, 4);
    EXPECT_EQ(onlyPrimitive, 54);
    EXPECT_EQ(registered + int(ops.size()), 187);
    EXPECT_EQ(results["RetornoOfboolean"], 54);
    EXPECT_EQ(results["RetornoOfint"], 5);
    EXPECT_EQ(results["RetornoOfstring"], 5);
    // Every result wrapper the unit registers answers some operation.
    for (const auto &w : wrapperRecords()) {
        if (w.name.starts_with("RetornoOf")) {
            // Indexing a wrapper that no operation answers with inserts a zero, which then fails
            // the comparison, so an unused wrapper is reported by name.
            EXPECT_GT(results[w.name], 0) << w.name;
        }
    }
}

// The module's load ran the unit once into the process-wide registries.
TEST(CargoUnitLoad, RunsOncePerLoad)
{
    // Counts loads in the whole process, so it holds only while no earlier test has changed the
    // count. This test must also run before the one that releases the registries, since it expects
    // the entries made at load.
    EXPECT_EQ(cargoUnitInitCount(), 1);
    const auto cargas = soap::InvRegistry().find("ICargas");
    ASSERT_TRUE(cargas);
    EXPECT_EQ(cargas->methods.size(), 101u);
    const auto hit = soap::RemClassRegistry().findByXmlName(
        "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga", "CargaIntegracao");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->type.form(), TypeForm::Record);

    // Sizes are taken after the load and compared after a second call. That call may raise the
    // load count, but it must neither log nor enter anything.
    const std::size_t calls = soap::registrationLog().size();
    const std::size_t entries = soap::RemClassRegistry().count();
    initializeCargoUnit(); // a second load call
    EXPECT_EQ(soap::registrationLog().size(), calls);
    EXPECT_EQ(soap::RemClassRegistry().count(), entries);
    EXPECT_EQ(cargoUnitInitCount(), 2);
    // Balances the extra initializeCargoUnit() and brings the count back to 1, the value the load
    // left behind.
    finalizeCargoUnit();
    EXPECT_EQ(cargoUnitInitCount(), 1);
    EXPECT_EQ(soap::RemClassRegistry().count(), entries); // finalization unregisters nothing
}

} // namespace
} // namespace vexor::contracts::freight

namespace vexor::contracts::freight {
namespace {

// The module's unload releases what its units entered; a new load starts afresh.
TEST(CargoUnitLoad, UnloadReleasesTheEntriesAndALaterLoadRegistersAgain)
{
    // Every unit of the module has registered: the whole catalogue, the cargo unit's 648 entries among them.
    ASSERT_EQ(soap::RemClassRegistry().count(), 864u);
    // Empties both process-wide registries, and with them the records the catalogue can find. The
    // array ArrayOfint is still found afterwards, so not every catalogue lookup depends on the
    // registrations.
    soap::releaseRegistries();
    EXPECT_EQ(soap::InvRegistry().count(), 0u);
    EXPECT_EQ(soap::RemClassRegistry().count(), 0u);
    EXPECT_EQ(soap::catalogue().record("CargaIntegracao"), nullptr);
    EXPECT_NE(soap::catalogue().array("ArrayOfint"), nullptr);

    // Calls the registration directly, so it runs without regard to the load count that governs
    // initializeCargoUnit(). Only the 648 cargo entries come back; the other 216 of the 864 belong
    // to other units and stay out for the rest of the process.
    registerCargoUnit(soap::InvRegistry(), soap::RemClassRegistry());
    EXPECT_EQ(soap::InvRegistry().count(), 1u);
    EXPECT_EQ(soap::RemClassRegistry().count(), 648u);
    // Entering the same descriptors after a release must not look like a clash with their earlier
    // registration.
    EXPECT_TRUE(soap::catalogue().duplicates().empty());
    EXPECT_NE(soap::createRecord("CargaIntegracao"), nullptr);
}

} // namespace
} // namespace vexor::contracts::freight
