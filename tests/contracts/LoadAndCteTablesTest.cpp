// Checks the freight contract tables against what the catalogue states about
// them: counts per unit and per namespace, member order and flags, type
// references, item names, contract-name qualification and ownership.
#include "contracts/freight/CteDocuments.h"
#include "contracts/freight/CteQueries.h"
#include "contracts/freight/Enumerations.h"
#include "contracts/freight/FreightValues.h"
#include "contracts/freight/LoadContracts.h"
#include "contracts/freight/LoadIntegration.h"
#include "contracts/freight/WebServiceOrders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vexor::contracts::freight {
namespace {

using soap::Kind;

// One module's contract tables as the tests walk them: a label and three views. The spans own
// nothing, so a Unit is cheap to build and to copy, and it is usable for as long as the tables
// behind the accessor functions live. An empty span says that the unit holds no contracts of that
// shape.
struct Unit {
    std::string_view name;
    std::span<const soap::RecordDesc> records;
    std::span<const soap::ArrayDesc> arrays;
    std::span<const soap::EnumDesc> enums;
};

// The list that allRecords, allArrays and the counting tests start from, so a new unit has to be
// added here before they can see it. UnitsHoldTheStatedNumberOfContracts compares it with its own
// rows by position, which means both lists must change together and keep the same order.
std::vector<Unit> units()
{
    return {
        {"enumerations", {}, freightEnumArrays(), freightEnums()},
        {"load integration", loadIntegrationRecords(), loadIntegrationArrays(), {}},
        {"load contracts", loadContractRecords(), loadContractArrays(), {}},
        {"web-service orders", webServiceOrderRecords(), webServiceOrderArrays(), {}},
        {"CT-e documents", cteDocumentRecords(), cteDocumentArrays(), {}},
        {"CT-e queries", cteQueryRecords(), cteQueryArrays(), {}},
        {"freight values", freightValueRecords(), freightValueArrays(), {}},
    };
}

// Flattens the units into one list, in unit order and then in table order. The pointers address
// the table entries themselves and not the Unit values, so they stay good after the temporary
// vector of units is gone. The list is rebuilt on each call.
std::vector<const soap::RecordDesc *> allRecords()
{
    std::vector<const soap::RecordDesc *> all;
    // The temporary vector returned by units() is kept alive by the loop, and the reference r
    // reaches through the span into the table, which is why its address may be stored.
    for (const Unit &u : units())
        for (const soap::RecordDesc &r : u.records)
            all.push_back(&r);
    return all;
}

// Works as allRecords does, for arrays. The enumerations unit takes part here too, because it
// carries ArrayOfDiaSemana beside its enumerations.
std::vector<const soap::ArrayDesc *> allArrays()
{
    std::vector<const soap::ArrayDesc *> all;
    for (const Unit &u : units())
        for (const soap::ArrayDesc &a : u.arrays)
            all.push_back(&a);
    return all;
}

// Searches by the full contract name, qualifier included: "Embarcador.CTe.CTe" and
// "WebService.CTe.CTe" are two different records, and plain "CTe" finds neither. The first match
// wins. A null result is an ordinary answer here, since callers go on to ask isForeignRecord or
// expect the name to be absent; use record() where the entry must exist.
const soap::RecordDesc *findRecord(std::string_view name)
{
    for (const soap::RecordDesc *r : allRecords())
        if (r->name == name)
            return r;
    return nullptr;
}

// Looks only at the arrays of these tables. Names of arrays from other units give null here and
// are left to findForeignArray; arrayItem joins the two searches.
const soap::ArrayDesc *findArray(std::string_view name)
{
    for (const soap::ArrayDesc *a : allArrays())
        if (a->name == name)
            return a;
    return nullptr;
}

// Reads freightEnums() directly instead of walking units(). That covers all enumerations as long
// as the first unit is the one that carries them, which the unit counts enforce by expecting 0 for
// the others.
const soap::EnumDesc *findEnum(std::string_view name)
{
    for (const soap::EnumDesc &e : freightEnums())
        if (e.name == name)
            return &e;
    return nullptr;
}

// The comparison is exact and case-sensitive, so "Xml" and "XML" are different members. The
// spelling tests depend on this. Returns null when the record has no such member, and otherwise a
// pointer into the table.
const soap::Member *findMember(const soap::RecordDesc &record, std::string_view name)
{
    for (const soap::Member &m : record.members)
        if (m.name == name)
            return &m;
    return nullptr;
}

// A record looked up by name; fails the test when the table lacks it.
const soap::RecordDesc &record(std::string_view name)
{
    const soap::RecordDesc *r = findRecord(name);
    // The function returns a reference and so has no way to say "nothing". By default GoogleTest
    // reports an exception that leaves the test body as a failure of that test and moves on to the
    // next one, so the rest of the body is skipped.
    if (!r)
        throw std::runtime_error("no record " + std::string(name));
    return *r;
}

// Goes through record() first, so a missing record and a missing member fail with different
// messages. Use it where a test names a member that has to be there, and findMember where its
// absence is a valid result.
const soap::Member &member(std::string_view recordName, std::string_view memberName)
{
    const soap::Member *m = findMember(record(recordName), memberName);
    if (!m)
        throw std::runtime_error("no member " + std::string(recordName) + "." + std::string(memberName));
    return *m;
}

// Tests the single bit, so the answer does not change when soap::Optional is set beside it, as it
// is on the members of these tables.
bool isNillable(const soap::Member &m) { return (m.flags & soap::Nillable) != 0; }

// Gives the names as a sorted set, so two records can be compared whatever their member order. A
// set swallows duplicates, so it can't show that names are unique; that is checked on the member
// list itself. The views point at the table's own text.
std::set<std::string_view> memberNames(const soap::RecordDesc &r)
{
    std::set<std::string_view> names;
    for (const soap::Member &m : r.members)
        names.insert(m.name);
    return names;
}

// Contracts of other units that these tables name, with the element type of
// each array (its items are named after the element's XML name).
constexpr std::string_view kForeignRecords[] = {
    // nota fiscal
    "Embarcador.NFe.NotaFiscal",
    // orders and products
    "Embarcador.Pedido.Produto", "CanalEntrega", "CanalVenda", "Deposito",
    // loading and operation types
    "Averbacao", "CargaPedidoProduto", "CentroCusto", "Distribuicao", "Doca", "EmpresaResponsavel",
    "FaixaTemperatura", "FreteNegociado", "Fronteira", "Funcionario", "ModeloVeicular", "PropostaComercial",
    "TipoCargaEmbarcador", "TipoDetalhe", "TipoOperacao", "Embarcador.Carga.Motorista",
    "Embarcador.Carga.BlocoCarregamento",
    // ports, ships, voyages and containers
    "Container", "Porto", "TerminalPorto", "TipoContainer", "Transbordo", "Viagem",
    // parties and places
    "Pessoa", "Embarcador.Pessoas.Empresa", "ObjetosDeValor.Empresa", "Endereco", "Localidade", "Regiao",
    "Embarcador.Filial.Filial", "ObjetosDeValor.Motorista", "ContaContabil",
    "Embarcador.ConfiguracaoContabil.CentroResultado",
    // fleet
    "Embarcador.Frota.Veiculo",
};

// Stands in for an array descriptor that belongs to another unit. It keeps just the two facts that
// arrayItem has to hand out, the kind of the items and their type.
struct ForeignArray {
    std::string_view name;
    Kind itemKind;
    std::string_view itemType;   // contract name, or the XML type of primitive items
};

// A row with Kind::Record needs its item type in kForeignRecords as well, so a new array of
// foreign records takes two entries. The two primitive rows are exempt, since "string" and "int"
// are not contracts. EveryReferencedTypeResolves checks both this and that no name here is also
// one of ours.
constexpr ForeignArray kForeignArrays[] = {
    // primitive arrays of the serialization-arrays namespace
    {"ArrayOfstring",                             Kind::String, "string"},
    {"ArrayOfint",                                Kind::Int,    "int"},
    {"Embarcador.NFe.ArrayOfNotaFiscal",          Kind::Record, "Embarcador.NFe.NotaFiscal"},
    {"Embarcador.Pedido.ArrayOfProduto",          Kind::Record, "Embarcador.Pedido.Produto"},
    {"ArrayOfCargaPedidoProduto",                 Kind::Record, "CargaPedidoProduto"},
    {"ArrayOfDistribuicao",                       Kind::Record, "Distribuicao"},
    {"Embarcador.Carga.ArrayOfMotorista",         Kind::Record, "Embarcador.Carga.Motorista"},
    {"Embarcador.Carga.ArrayOfBlocoCarregamento", Kind::Record, "Embarcador.Carga.BlocoCarregamento"},
    {"ArrayOfContainer",                          Kind::Record, "Container"},
    {"ArrayOfTransbordo",                         Kind::Record, "Transbordo"},
    {"ObjetosDeValor.ArrayOfMotorista",           Kind::Record, "ObjetosDeValor.Motorista"},
    {"ArrayOfContaContabil",                      Kind::Record, "ContaContabil"},
    {"Embarcador.Frota.ArrayOfVeiculo",           Kind::Record, "Embarcador.Frota.Veiculo"},
};

// Contracts of other units that share an XML name with one of ours.
constexpr std::string_view kForeignNamesakes[] = {
    "Embarcador.NFe.NotaFiscal", "Embarcador.NFe.ArrayOfNotaFiscal",
    "WebService.Carga.Resumo.Carga", "WebService.Carga.Resumo.Pedido", "WebService.Carga.Resumo.ArrayOfPedido",
    "WebService.CargaCancelamento.CargaCancelamento",
    "WebService.Carregamento.EncaixeRetira.Pedido", "WebService.Carregamento.EncaixeRetira.ArrayOfPedido",
    "WebService.Rest.Unilever.Pedido", "WebService.Rest.Unilever.ArrayOfPedido",
    "WebService.Ocorrencia.Pedido", "WebService.Ocorrencia.ArrayOfPedido",
    "MDFe.ValePedagio", "MDFe.ArrayOfValePedagio",
    "WebService.CTe.CTeComplementar",
};

// Second half of the lookup in arrayItem. The table is a constant at namespace scope, so the
// returned pointer doesn't expire.
const ForeignArray *findForeignArray(std::string_view name)
{
    for (const ForeignArray &a : kForeignArrays)
        if (a.name == name)
            return &a;
    return nullptr;
}

// Tells whether a name that findRecord doesn't know is an accepted reference to another unit. A
// misspelt type is in neither list, and so fails the resolving test instead of passing as foreign.
bool isForeignRecord(std::string_view name)
{
    return std::find(std::begin(kForeignRecords), std::end(kForeignRecords), name) != std::end(kForeignRecords);
}

// Item kind and type of an array of ours or of another unit.
bool arrayItem(std::string_view arrayName, Kind &kind, std::string_view &type)
{
    // Our own tables are asked first. The order has no effect on the result as long as no name is
    // in both lists, which EveryReferencedTypeResolves makes sure of; otherwise the entry of the
    // other unit would be hidden.
    if (const soap::ArrayDesc *a = findArray(arrayName)) {
        kind = a->itemKind;
        type = a->itemType;
        return true;
    }
    if (const ForeignArray *a = findForeignArray(arrayName)) {
        kind = a->itemKind;
        type = a->itemType;
        return true;
    }
    // Both output arguments are left as they were. Callers must therefore check the result before
    // they read them, or give them a starting value.
    return false;
}

// Guards against a contract added to or dropped from a unit without notice. The rows add up to 72
// records, 38 arrays and 91 enumerations, the same sums that the namespace test reaches by its own
// grouping.
TEST(LoadAndCteContractTables, UnitsHoldTheStatedNumberOfContracts)
{
    struct Expected {
        std::string_view unit;
        std::size_t records, arrays, enums;
    };
    constexpr Expected kExpected[] = {
        {"enumerations",       0,  1, 91},
        {"load integration",   8,  1,  0},
        {"load contracts",     19, 9,  0},
        {"web-service orders", 2,  2,  0},
        {"CT-e documents",     33, 20, 0},
        {"CT-e queries",       4,  4,  0},
        {"freight values",     6,  1,  0},
    };
    const std::vector<Unit> all = units();
    // Has to be an ASSERT: the loop below uses one index for both lists, and with unequal sizes it
    // would read past the end of kExpected or leave rows unchecked.
    ASSERT_EQ(all.size(), std::size(kExpected));
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(std::string(kExpected[i].unit));
        // Comparing the label first shows whether the counts that follow belong to the right row.
        // If the units were reordered, this line would report it, and not just a set of puzzling
        // numbers.
        EXPECT_EQ(all[i].name, kExpected[i].unit);
        EXPECT_EQ(all[i].records.size(), kExpected[i].records);
        EXPECT_EQ(all[i].arrays.size(), kExpected[i].arrays);
        EXPECT_EQ(all[i].enums.size(), kExpected[i].enums);
    }
}

// Groups the same contracts by namespace instead of by unit, which catches a contract that sits in
// the right unit but under the wrong namespace. Such a mistake leaves the unit counts unchanged.
// The expected rows sum to 72 records, 38 arrays and 91 enumerations, like the units.
TEST(LoadAndCteContractTables, NamespacesHoldTheCatalogueCounts)
{
    struct Count {
        std::size_t records = 0, arrays = 0, enums = 0;
    };
    // Every namespace these tables use, with the catalogue's counts for it.
    // Dominio.ObjetosDeValor.WebService.Carga is shared with the booking
    // contracts, which hold 11 of its 40 records and none of its 12 arrays.
    const std::map<std::string_view, Count> expected = {
        {"Dominio.Enumeradores",                           {0, 0, 20}},
        {"Dominio.ObjetosDeValor.CTe",                     {1, 1, 0}},
        {"Dominio.ObjetosDeValor.Embarcador.CTe",          {30, 17, 0}},
        {"Dominio.ObjetosDeValor.Embarcador.Documentos",   {2, 2, 0}},
        {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", {0, 1, 70}},
        {"Dominio.ObjetosDeValor.Embarcador.Frete",        {4, 1, 0}},
        {"Dominio.ObjetosDeValor.Embarcador.ICMS",         {1, 0, 0}},
        {"Dominio.ObjetosDeValor.Embarcador.ISS",          {1, 0, 0}},
        {"Dominio.ObjetosDeValor.Enumerador",              {0, 0, 1}},
        {"Dominio.ObjetosDeValor.WebService.CTe",          {4, 4, 0}},
        {"Dominio.ObjetosDeValor.WebService.Carga",        {40 - 11, 12, 0}},
    };
    std::map<std::string_view, Count> found;
    // The pointer to member lets one lambda count records, arrays and enumerations. The index
    // operator creates a zeroed Count the first time a path is met, so nothing has to be
    // registered beforehand. The kind check sits here because each contract passes through this
    // call once.
    auto note = [&](const soap::Namespace &ns, std::size_t Count::*field) {
        EXPECT_EQ(ns.kind, soap::NsKind::DataContract) << ns.path;
        ++(found[ns.path].*field);
    };
    for (const Unit &u : units()) {
        for (const soap::RecordDesc &r : u.records)
            note(r.ns, &Count::records);
        for (const soap::ArrayDesc &a : u.arrays)
            note(a.ns, &Count::arrays);
        for (const soap::EnumDesc &e : u.enums)
            note(e.ns, &Count::enums);
    }
    // Catches a namespace that turns up in the tables but has no expected row; the loop below
    // walks the expected rows and would not see it.
    EXPECT_EQ(found.size(), expected.size());
    for (const auto &[path, want] : expected) {
        SCOPED_TRACE(std::string(path));
        // A namespace without contracts yields zeros instead of an exception from at(). Since each
        // expected row has at least one count above zero, such a gap still fails, with its path in
        // the trace.
        const Count got = found.count(path) ? found.at(path) : Count{};
        EXPECT_EQ(got.records, want.records);
        EXPECT_EQ(got.arrays, want.arrays);
        EXPECT_EQ(got.enums, want.enums);
    }
}

// Pins the size of the 29 records held by the load integration, load contracts and web-service
// orders units (8 + 19 + 2). A lost or extra member shows up here first. The 269 and 88 of the two
// largest are used again further down, where their members are compared name by name.
TEST(LoadAndCteContractTables, RecordsHoldTheStatedNumberOfMembers)
{
    struct Expected {
        std::string_view record;
        std::size_t members;
    };
    constexpr Expected kExpected[] = {
        {"CargaIntegracao", 269},
        {"DadosTransporteMaritimo", 32},
        {"PortoViagem", 4},
        {"NavioViagem", 4},
        {"InLand", 2},
        {"ViaTransporte", 2},
        {"Especie", 2},
        {"Despachante", 2},
        {"WebService.Carga.Carga", 13},
        {"CargaIntegracaoCompleta", 6},
        {"CodigosIntegracao", 3},
        {"WebService.Carga.Protocolos", 6},
        {"CargaSituacao", 4},
        {"CargaAgrupadaAguardandoIntegracao", 2},
        {"CargaFilhaAguardandoIntegracao", 1},
        {"WebService.Carga.CargaCancelamento", 6},
        {"CargaDocumentos", 9},
        {"DadosTransporte", 7},
        {"CargaAtualizacaoRolagem", 12},
        {"CargaRotaFrete", 4},
        {"CargaPreCalculoFrete", 3},
        {"CargaPreCalculoFreteDadosPedido", 2},
        {"WebService.Carga.ValePedagio", 8},
        {"PracaValePedagio", 6},
        {"AjusteDatasPedido", 3},
        {"EmbarqueContainer", 3},
        {"PostagemCorreios", 3},
        {"WebService.Carga.Pedido", 88},
        {"WebService.Carga.NotaFiscal", 15},
    };
    for (const Expected &e : kExpected) {
        SCOPED_TRACE(std::string(e.record));
        EXPECT_EQ(record(e.record).members.size(), e.members);
    }
}

// One strict comparison of neighbours proves two things: the names rise, and because equal names
// aren't "less", none occurs twice. A new member must be put at its place in byte order, which is
// not the alphabetical order a case-blind sort gives.
TEST(LoadAndCteContractTables, MemberNamesAreUniqueAndInCharacterCodeOrder)
{
    for (const soap::RecordDesc *r : allRecords()) {
        SCOPED_TRACE(std::string(r->name));
        // An empty record would pass the loop without a single comparison, since the loop starts
        // at index 1. The ASSERT reports it and ends the test at that record.
        ASSERT_FALSE(r->members.empty());
        for (std::size_t i = 1; i < r->members.size(); ++i) {
            // Byte order puts capitals before small letters ("CTes" < "CanalEntrega").
            EXPECT_LT(r->members[i - 1].name.compare(r->members[i].name), 0)
                << r->members[i - 1].name << " before " << r->members[i].name;
        }
    }
}

// Holds the flags, the type and the item name of a member consistent with its kind. Strings,
// records and arrays must be nillable. For the other kinds nothing is said about nillability here;
// the next test lists the members that have it.
TEST(LoadAndCteContractTables, EveryMemberIsOptionalAndReferencesNillable)
{
    for (const soap::RecordDesc *r : allRecords()) {
        for (const soap::Member &m : r->members) {
            SCOPED_TRACE(std::string(r->name) + "." + std::string(m.name));
            EXPECT_NE(m.flags & soap::Optional, 0);
            // Masks out the two permitted bits and expects nothing to be left, so a stray or newly
            // added flag is noticed even when both known flags are right.
            EXPECT_EQ(m.flags & ~(soap::Optional | soap::Nillable), 0);
            const bool reference = m.kind == Kind::String || m.kind == Kind::Record || m.kind == Kind::Array;
            if (reference) {
                EXPECT_TRUE(isNillable(m));
            }
            // A record, array or enumeration needs a contract name to point at, and the remaining
            // kinds must leave the type empty. The check runs in both directions: a missing name
            // fails, and so does a name on a plain value. A string is a reference but has no
            // contract name, which is why this differs from the condition above.
            const bool named = m.kind == Kind::Record || m.kind == Kind::Array || m.kind == Kind::Enum;
            EXPECT_EQ(!m.type.empty(), named);
            EXPECT_EQ(!m.itemName.empty(), m.kind == Kind::Array);
        }
    }
}

// Complements the test before it: for members that are neither strings, records nor arrays, being
// nillable is the exception and has to be listed. Kind::AnyType falls on this side too, which is
// why "rotaSemFrete" and "tabelas" of FreteRota are in the list while its enumeration "situacao"
// is not.
TEST(LoadAndCteContractTables, OnlyTheStatedValueMembersAreNillable)
{
    struct Expected {
        std::string_view record;
        std::set<std::string_view> nillableValues;
    };
    const std::vector<Expected> expected = {
        {"CargaIntegracao",
         {"AcondicionamentoCarga", "ExecaoCab", "FormaAverbacaoCTE", "PagamentoMaritimo", "StatusEXP",
          "StatusPedidoEmbarcador", "TipoCalculoCargaFracionada", "TipoDocumentoAverbacao", "TipoPedido",
          "TipoProbe", "TipoPropostaFeeder", "TipoServicoCarga"}},
        {"CargaIntegracaoCompleta", {"FecharCargaAutomaticamente"}},
        {"CargaRotaFrete", {"TipoUltimoPontoRoteirizacao"}},
        {"WebService.Carga.Pedido", {"ExecaoCap", "TipoServicoCarga"}},
        {"Embarcador.CTe.CTe", {"DataCancelamento", "IndicadorIETomador"}},
        {"ModalMultimodal", {"IndicadorNegociavel"}},
        {"ModalFerroviario", {"FerroviaEmitente", "ResponsavelFaturamento"}},
        {"ProdutoPerigoso", {"QuantidadeTotal", "UnidadeDeMedida"}},
        {"ModalAereo", {"NumeroMinuta", "NumeroOperacionalConhecimentoAereo", "ValorTarifa"}},
        {"ModalAquaviario", {"ValorAdicionalAfrmm", "ValorPrestacaoAfrmm"}},
        {"ModalDutoviario", {"DataFimPrestacaoServico", "DataInicioPrestacaoServico", "ValorTarifa"}},
        {"FreteRota", {"rotaSemFrete", "tabelas"}},
    };
    // Walks all records and not just the listed ones. A record without a row keeps an empty
    // "want", so a nillable flag that slips into, say, Despachante fails as well.
    for (const soap::RecordDesc *r : allRecords()) {
        SCOPED_TRACE(std::string(r->name));
        std::set<std::string_view> got;
        for (const soap::Member &m : r->members)
            if (m.kind != Kind::String && m.kind != Kind::Record && m.kind != Kind::Array && isNillable(m))
                got.insert(m.name);
        std::set<std::string_view> want;
        for (const Expected &e : expected)
            if (e.record == r->name)
                want = e.nillableValues;
        // Comparing whole sets reports both directions at once: a listed member that lost the
        // flag, and an unlisted one that gained it.
        EXPECT_EQ(got, want);
    }
}

// Makes sure that no type name in the tables leads nowhere. Types are referenced by text, so a
// typing error would not stop the build; it is found here, with record, member and type in the
// trace.
TEST(LoadAndCteContractTables, EveryReferencedTypeResolves)
{
    for (const soap::RecordDesc *r : allRecords()) {
        for (const soap::Member &m : r->members) {
            SCOPED_TRACE(std::string(r->name) + "." + std::string(m.name) + ": " + std::string(m.type));
            switch (m.kind) {
            case Kind::Record:
                // A record type may belong to these tables or to another unit. Enumerations get no
                // such second chance in the next case: they have to be found among our own.
                EXPECT_TRUE(findRecord(m.type) || isForeignRecord(m.type));
                break;
            case Kind::Enum:
                EXPECT_NE(findEnum(m.type), nullptr);
                break;
            case Kind::Array: {
                // Filled by arrayItem and then left unread; here it matters only that the array
                // name is known.
                Kind itemKind;
                std::string_view itemType;
                EXPECT_TRUE(arrayItem(m.type, itemKind, itemType));
                break;
            }
            default:
                break;
            }
        }
    }
    for (const soap::ArrayDesc *a : allArrays()) {
        SCOPED_TRACE(std::string(a->name));
        if (a->itemKind == Kind::Record) {
            // Stricter than for members: the items of our own arrays must be records of our own
            // tables, so kForeignRecords is not consulted. An array of foreign records has its
            // place in kForeignArrays.
            EXPECT_NE(findRecord(a->itemType), nullptr);
        } else {
            EXPECT_EQ(a->itemKind, Kind::Enum);
            EXPECT_NE(findEnum(a->itemType), nullptr);
        }
    }
    // Checks the hand-written lists against each other. ArrayOfstring and ArrayOfint are passed
    // over, as their item types are XML types and have no entry in kForeignRecords.
    for (const ForeignArray &a : kForeignArrays) {
        SCOPED_TRACE(std::string(a.name));
        if (a.itemKind == Kind::Record) {
            EXPECT_TRUE(isForeignRecord(a.itemType));
        }
    }
    // Another unit's name never stands for one of ours.
    for (std::string_view n : kForeignRecords)
        EXPECT_EQ(findRecord(n), nullptr) << n;
    // Keeps the lookup order in arrayItem harmless. Once a contract listed as foreign is added to
    // our tables, its entry has to be removed from the foreign list, or this fails.
    for (const ForeignArray &a : kForeignArrays)
        EXPECT_EQ(findArray(a.name), nullptr) << a.name;
}

// The item name is stored with the member and can also be worked out from its array type; this
// test keeps the two equal. For CargaIntegracao.DiasRestricaoEntrega the path is ArrayOfDiaSemana,
// item type DiaSemana, item name "DiaSemana". For an ArrayOfint member it ends at "int".
TEST(LoadAndCteContractTables, ArrayItemsAreNamedAfterTheirElement)
{
    for (const soap::RecordDesc *r : allRecords()) {
        for (const soap::Member &m : r->members) {
            if (m.kind != Kind::Array)
                continue;
            SCOPED_TRACE(std::string(r->name) + "." + std::string(m.name));
            Kind itemKind;
            std::string_view itemType;
            // The ASSERT is what makes the next line legal: itemType has no meaningful value when
            // the array isn't found.
            ASSERT_TRUE(arrayItem(m.type, itemKind, itemType));
            EXPECT_EQ(m.itemName, soap::xmlName(itemType));
        }
    }
    for (const soap::ArrayDesc *a : allArrays()) {
        SCOPED_TRACE(std::string(a->name));
        // The array's own XML name follows from its items too. The qualifiers are stripped on both
        // sides before the comparison, so an array and its item type may be qualified differently
        // without failing here.
        EXPECT_EQ(soap::xmlName(a->name), "ArrayOf" + std::string(soap::xmlName(a->itemType)));
    }
}

// The qualifier a contract name carries in a namespace, if it is qualified.
std::string qualifierOf(std::string_view path)
{
    constexpr std::string_view kRoot = "Dominio.ObjetosDeValor";
    // The root namespace itself has nothing after it to serve as a qualifier, so its own last part
    // is used. This gives names such as "ObjetosDeValor.Motorista" in the foreign list.
    if (path == kRoot)
        return "ObjetosDeValor";
    // The dot is part of the comparison, so a sibling path that merely begins with the same
    // letters is not taken for a child. substr shortens the piece when the path is shorter than
    // the root, and doesn't throw. Example: "Dominio.ObjetosDeValor.WebService.CTe" gives
    // "WebService.CTe".
    if (path.substr(0, kRoot.size() + 1) == std::string(kRoot) + ".")
        return std::string(path.substr(kRoot.size() + 1));
    // For a path without a dot, rfind returns npos, adding 1 wraps to 0, and the whole path comes
    // back.
    return std::string(path.substr(path.rfind('.') + 1));   // "Dominio.Enumeradores" -> "Enumeradores"
}

// Contract names must tell apart what XML names do not. A name is qualified exactly when its XML
// name is carried by more than one contract, ours or foreign, and the qualifier is derived from
// the namespace. So adding one contract can force another, until then unqualified, to be renamed.
TEST(LoadAndCteContractTables, RepeatedXmlNamesAreQualifiedByTheirNamespace)
{
    struct Entry {
        std::string_view name;
        std::string_view path;
    };
    // Records, arrays and enumerations go into one list because they share one pool of names: the
    // enumeration "Enumeradores.UnidadeMedida" and the record "Embarcador.CTe.UnidadeMedida" have
    // the same XML name and both need their qualifier.
    std::vector<Entry> ours;
    for (const Unit &u : units()) {
        for (const soap::RecordDesc &r : u.records)
            ours.push_back({r.name, r.ns.path});
        for (const soap::ArrayDesc &a : u.arrays)
            ours.push_back({a.name, a.ns.path});
        for (const soap::EnumDesc &e : u.enums)
            ours.push_back({e.name, e.ns.path});
    }
    std::map<std::string_view, int> uses;   // XML name -> contracts carrying it
    std::set<std::pair<std::string_view, std::string_view>> perNamespace;
    for (const Entry &e : ours) {
        ++uses[soap::xmlName(e.name)];
        // Inside one namespace a qualifier could not separate two equal XML names, since both
        // would get the same one. insert reports false for a pair that is already there.
        EXPECT_TRUE(perNamespace.insert({e.path, soap::xmlName(e.name)}).second)
            << e.name << " twice in " << e.path;
    }
    // Adds the other units' share to the counts before they are judged. "NotaFiscal" reaches 3:
    // two records of ours and one foreign. "CTeComplementar" is ours once and gets to 2 only
    // through this loop; without it, the qualifier of "Embarcador.CTe.CTeComplementar" would be
    // rejected.
    for (std::string_view n : kForeignNamesakes)
        ++uses[soap::xmlName(n)];
    for (const Entry &e : ours) {
        SCOPED_TRACE(std::string(e.name));
        const std::string_view xml = soap::xmlName(e.name);
        // The XML name is the tail of the contract name, so a difference in length means that
        // something stands before it.
        const bool qualified = xml.size() != e.name.size();
        EXPECT_EQ(qualified, uses[xml] > 1);
        if (qualified) {
            // Cuts off the XML name and the dot before it. "Embarcador.CTe.NotaFiscal" has 25
            // characters and "NotaFiscal" 10, so the first 14 remain: "Embarcador.CTe", which is
            // what qualifierOf makes of "Dominio.ObjetosDeValor.Embarcador.CTe".
            EXPECT_EQ(e.name.substr(0, e.name.size() - xml.size() - 1), qualifierOf(e.path));
        }
    }
}

// Derives from the member kinds which members hold something that must be released, and compares
// names and order with the stated lists. The 70 rows cover all records but two: CargaIntegracao
// has the next test to itself, and WebService.Carga.Pedido is counted in the one after it.
TEST(LoadAndCteContractTables, OwnedMembersMatchTheStatedReleaseOrder)
{
    struct Release {
        std::string_view record;
        // Arrays whose items are not records don't belong here. WebService.CTe.CTe has
        // "ProtocolosDePedidos", an ArrayOfint, and its row leaves it out.
        std::vector<std::string_view> recordArrays;   // items released first, array by array
        // Depends on the kind and not on the name: a date kept as text is not listed.
        // "DataEmissao" is therefore in the row of Embarcador.CTe.CTe but not in that of
        // WebService.CTe.CTe, where the dates are strings.
        std::vector<std::string_view> owned;          // then records, decimals and dates
    };
    // Rows with two empty lists are meaningful: they state that the record owns nothing of these
    // kinds, so a decimal or record member added later fails until its row is updated. Names
    // within a row follow the member order of the table, because vectors are compared element by
    // element.
    const std::vector<Release> expected = {
    {"WebService.Carga.Carga", {"Motoristas", "Pedidos"}, {"TipoCarga", "Transportador", "Veiculo"}},
    {"CargaIntegracaoCompleta", {"Pedidos"}, {"Filial"}},
    {"WebService.Carga.Protocolos", {}, {"Destinatario", "Remetente"}},
    {"CargaAgrupadaAguardandoIntegracao", {"CargasFilhas"}, {}},
    {"CargaDocumentos",
     {"Conhecimentos"},
     {"PesoBruto", "PesoLiquido", "ValorFrete", "ValorFreteAPagar", "ValorFreteEmbarcador",
      "ValorFreteLiquido", "ValorICMS"}},
    {"DadosTransporte", {"Motoristas"}, {"Reboque1", "Reboque2", "Transportador", "Veiculo"}},
    {"CargaAtualizacaoRolagem",
     {"Transbordo"},
     {"Container", "PortoDestino", "PortoOrigem", "TerminalPortoDestino", "TerminalPortoOrigem", "Viagem"}},
    {"CargaPreCalculoFrete", {"DadosPedidos"}, {}},
    {"CargaPreCalculoFreteDadosPedido", {}, {"PesoCargaPedido"}},
    {"WebService.Carga.ValePedagio", {"PracasValePedagio"}, {"ValorTotalValePedagio"}},
    {"PracaValePedagio", {}, {"Valor"}},
    {"CodigosIntegracao", {}, {}},
    {"CargaSituacao", {}, {}},
    {"CargaFilhaAguardandoIntegracao", {}, {}},
    {"WebService.Carga.CargaCancelamento", {}, {}},
    {"CargaRotaFrete", {}, {}},
    {"AjusteDatasPedido", {}, {}},
    {"EmbarqueContainer", {}, {}},
    {"PostagemCorreios", {}, {}},
    {"Embarcador.CTe.CTe",
     {"Containers", "DocumentosAnteriores", "DocumentosAnterioresDePapel", "NFEs", "NotasFiscais",
      "ObservacoesContribuinte", "ObservacoesFisco", "OutrosDocumentos", "ProdutosPerigosos",
      "QuantidadesCarga", "Seguros"},
     {"CTeAnulacao", "CTeComplementar", "CTeSubstituicao", "DataCancelamento", "DataEmissao",
      "Destinatario", "Duplicata", "Emitente", "Expedidor", "InformacaoCarga", "InformacaoModal",
      "LocalidadeFimPrestacao", "LocalidadeInicioPrestacao", "ModalAereo", "ModalAquaviario",
      "ModalDutoviario", "ModalFerroviario", "ModalMultimodal", "ModalRodoviario", "ObservacoesGeral",
      "PesoTotal", "Recebedor", "Remetente", "Tomador", "ValorFrete"}},
    {"CTeAnulacao", {}, {"DataAnulacao"}},
    {"CTeSubstituicao", {}, {"DataEmissao", "Valor"}},
    {"Duplicata", {}, {"DataDuplicata", "ValorDuplicata"}},
    {"InformacaoCarga", {}, {"DataEntregaContainer", "ValorCargaAverbacao", "ValorTotalCarga"}},
    {"ModalRodoviario", {"Motoristas", "Veiculos"}, {}},
    {"ModalAquaviario", {"Balsas"}, {"ValorAdicionalAfrmm", "ValorPrestacaoAfrmm"}},
    {"ModalAquaviarioContainer", {"Documentos"}, {}},
    {"ModalAquaviarioContainerDocumento", {}, {"UnidadeMedidaRateada"}},
    {"ModalAereo", {"Manuseios"}, {"DataPrevistaEntrega", "ValorTarifa"}},
    {"ModalFerroviario", {"Ferrovias"}, {"ValorFrete"}},
    {"ModalDutoviario", {}, {"DataFimPrestacaoServico", "DataInicioPrestacaoServico", "ValorTarifa"}},
    {"ModalMultimodal", {"Containers"}, {}},
    {"ModalMultimodalContainer", {"Documentos"}, {}},
    {"ModalMultimodalContainerDocumento", {}, {"UnidadeMedidaRateada"}},
    {"NFe", {}, {"DataEmissao", "Peso", "PesoCubado", "Transportador", "Valor", "Volumes"}},
    {"Embarcador.CTe.NotaFiscal",
     {},
     {"BaseCalculoICMS", "BaseCalculoICMSST", "DataEmissao", "Peso", "Valor", "ValorICMS", "ValorICMSST",
      "ValorProdutos"}},
    {"OutroDocumento", {}, {"DataEmissao", "Peso", "Valor"}},
    {"DocumentoAnterior", {}, {"Emitente"}},
    {"DocumentoAnteriorPapel", {}, {"DataEmissao", "Emitente"}},
    {"ProdutoPerigoso", {}, {"QuantidadeTotal"}},
    {"Seguro", {}, {"Valor"}},
    {"QuantidadeCarga", {}, {"Quantidade", "UnidadeMedida"}},
    {"Documentacao", {}, {"PortoDestino", "PortoOrigem", "Viagem"}},
    {"WebService.CTe.CTe",
     {"Containeres", "ContasContabeis", "Documentos", "DocumentosAnterior", "Motoristas",
      "ObservacoesContribuinte"},
     {"AliquotaCofins", "AliquotaISS", "AliquotaIcmsDestinatario", "AliquotaIcmsPobreza",
      "AliquotaIcmsRemetente", "AliquotaPis", "CentroResultado", "CentroResultadoDestinatario",
      "CentroResultadoEscrituracao", "Destinatario", "Expedidor", "LocalidadeFimPrestacao",
      "LocalidadeInicioPrestacao", "PercentualIcmsDestinatario", "PercentualIcmsRemetente", "Peso",
      "PesoCubado", "PesoFaturado", "Recebedor", "Remetente", "TipoOperacao", "Tomador",
      "TransportadoraEmitente", "ValorBaseIcms", "ValorBaseIcmsDestinatario", "ValorBaseIcmsPobreza",
      "ValorBaseIcmsRemetente", "ValorFrete", "ValorIcmsDestinatario", "ValorIcmsPobreza",
      "ValorIcmsReduzido", "ValorIcmsRemetente", "ValorIss", "ValorReducao", "ValorTaxaFeeder",
      "ValorTotalMercadoria", "Veiculo"}},
    {"CTeAnterior", {"Notas"}, {"PesoTotal", "ValorMercadoria", "ValorTotal"}},
    {"FreteValor",
     {"ComponentesAdicionais"},
     {"FreteFilialEmissora", "FreteProprio", "ICMS", "ISS", "ValorAReceberSemImpostoIncluso",
      "ValorPrestacaoServico", "ValorTotalAReceber"}},
    {"ICMS",
     {},
     {"Aliquota", "PercentualInclusaoBC", "PercentualReducaoBC", "ValorBaseCalculoICMS",
      "ValorCreditoPresumido", "ValorICMS", "ValorTotalTributos"}},
    {"ISS", {}, {"Aliquota", "PercentualRetencao", "ValorBaseCalculoISS", "ValorISS", "ValorRetencaoISS"}},
    {"ComponenteAdicional", {}, {"Componente", "ValorComponente"}},
    {"Componente", {}, {}},
    {"FreteRota",
     {},
     {"ValorFrete", "ValorFreteAPagar", "ValorFreteLeilao", "ValorFreteOperador", "ValorFreteTabelaFrete",
      "ValorPedagio"}},
    {"Embarcador.CTe.CTeComplementar", {}, {}},
    {"InformacaoModal", {}, {}},
    {"ModalAquaviarioBalsa", {}, {}},
    {"ModalAereoManuseio", {}, {}},
    {"ModalFerroviarioFerrovia", {}, {}},
    {"Embarcador.CTe.UnidadeMedida", {}, {}},
    {"Embarcador.CTe.Observacao", {}, {}},
    {"CTe.Observacao", {}, {}},
    {"Embarcador.Documentos.Protocolos", {}, {}},
    {"CTeAnteriorNota", {}, {}},
    {"DocumentosCTe", {}, {}},
    {"WebService.Carga.NotaFiscal",
     {"Produtos"},
     {"DataEmissao", "Destinatario", "Emitente", "Peso", "Valor", "ValorFrete"}},
    {"DadosTransporteMaritimo", {}, {}},
    {"PortoViagem", {}, {}},
    {"NavioViagem", {}, {}},
    {"InLand", {}, {}},
    {"ViaTransporte", {}, {}},
    {"Especie", {}, {}},
    {"Despachante", {}, {}},
    };
    for (const Release &e : expected) {
        SCOPED_TRACE(std::string(e.record));
        std::vector<std::string_view> arrays, owned;
        for (const soap::Member &m : record(e.record).members) {
            Kind itemKind = Kind::String;
            std::string_view itemType;
            // The order of the conditions matters: arrayItem fills itemKind, and the last
            // comparison reads it. An array that can't be resolved is left out of the list, which
            // makes the comparison below fail if the row names it.
            if (m.kind == Kind::Array && arrayItem(m.type, itemKind, itemType) && itemKind == Kind::Record)
                arrays.push_back(m.name);
            // Strings and enumerations fall through both tests and are not recorded. A member has
            // one kind, so it can enter at most one of the two lists.
            if (m.kind == Kind::Record || m.kind == Kind::Decimal || m.kind == Kind::DateTime)
                owned.push_back(m.name);
        }
        EXPECT_EQ(arrays, e.recordArrays);
        EXPECT_EQ(owned, e.owned);
    }
}

// Does for the 269-member load record what the release table does for the others, but with counts
// where a list of names would be too long. The short groups, record arrays and longs, are still
// given by name.
TEST(LoadAndCteContractTables, LoadIntegrationOwnsWhatItStates)
{
    const soap::RecordDesc &r = record("CargaIntegracao");
    int records = 0, decimals = 0, recordArrays = 0, valueArrays = 0;
    std::vector<std::string_view> arrays, longs;
    for (const soap::Member &m : r.members) {
        // Adds the result of the comparison, which counts as 1 or 0. The line stands before the
        // array check because that check skips the rest of the loop body for all other kinds.
        records += m.kind == Kind::Record;
        decimals += m.kind == Kind::Decimal;
        if (m.kind == Kind::Long)
            longs.push_back(m.name);
        if (m.kind != Kind::Array)
            continue;
        Kind itemKind = Kind::String;
        std::string_view itemType;
        // An unknown array would keep the starting Kind::String and be counted among the value
        // arrays, so the test ends here instead and names the member.
        ASSERT_TRUE(arrayItem(m.type, itemKind, itemType)) << m.name;
        if (itemKind == Kind::Record) {
            ++recordArrays;
            arrays.push_back(m.name);
        } else {
            ++valueArrays;
        }
    }
    EXPECT_EQ(records, 61);
    EXPECT_EQ(decimals, 24);
    EXPECT_EQ(recordArrays, 7);
    EXPECT_EQ(valueArrays, 4);   // three string arrays and the delivery-day enumerations
    EXPECT_EQ(arrays, (std::vector<std::string_view>{"BlocosCarregamento", "CTes", "Distribuicoes", "Motoristas",
                                                     "NotasFiscais", "Produtos", "Transbordo"}));
    EXPECT_EQ(longs, std::vector<std::string_view>{"ProtocoloCotacao"});
    // Follows one enumeration array from the member to its item name. It is the one value array of
    // the record whose items are not strings.
    EXPECT_EQ(member("CargaIntegracao", "DiasRestricaoEntrega").type, "ArrayOfDiaSemana");
    EXPECT_EQ(member("CargaIntegracao", "DiasRestricaoEntrega").itemName, "DiaSemana");

    int dates = 0;
    // Takes both conditions together: the name begins with "Data" and the member is a string.
    // "DadosTransporteMaritimo" begins with "Dado" and isn't counted. substr copes with names
    // shorter than four characters, such as "ETA".
    for (const soap::Member &m : r.members)
        dates += m.name.substr(0, 4) == "Data" && m.kind == Kind::String;
    EXPECT_EQ(dates, 22);
}

// The order record and the load record look alike but must not be built from one shared member
// list. The test states how far they agree, so that a change copied from one to the other by habit
// is caught.
TEST(LoadAndCteContractTables, OrderAndLoadRecordsKeepTheirOwnForms)
{
    const soap::RecordDesc &order = record("WebService.Carga.Pedido");
    const soap::RecordDesc &load = record("CargaIntegracao");
    int records = 0, decimals = 0;
    for (const soap::Member &m : order.members) {
        records += m.kind == Kind::Record;
        decimals += m.kind == Kind::Decimal;
    }
    EXPECT_EQ(records, 25);
    EXPECT_EQ(decimals, 7);

    const std::set<std::string_view> orderNames = memberNames(order), loadNames = memberNames(load);
    std::set<std::string_view> shared, onlyOrder, differ;
    // Sorts each order member into one of two groups, missing from the load record or shared with
    // it, and marks the shared ones that differ. With 88 order members the groups are 11 and 77,
    // and 7 of the 77 differ, so 70 are alike.
    for (std::string_view n : orderNames) {
        if (!loadNames.count(n)) {
            onlyOrder.insert(n);
            continue;
        }
        shared.insert(n);
        // Both pointers can be followed without a check, because n was taken from the order's
        // names and has just been found among the load's.
        const soap::Member &a = *findMember(order, n), &b = *findMember(load, n);
        // A difference in flags is enough. "FormaAverbacaoCTE" is nillable in the load record and
        // not in the order, while "TipoServicoCarga" is nillable in both and so stays out of the
        // list.
        if (a.kind != b.kind || a.type != b.type || a.flags != b.flags)
            differ.insert(n);
    }
    EXPECT_EQ(shared.size(), 77u);
    EXPECT_EQ(onlyOrder, (std::set<std::string_view>{"ExecaoCap", "NumeroPedido", "PalletAgrupamento",
                                                     "PedidoCancelado", "PossuiCTe", "PossuiNFS", "PossuiNFSManual",
                                                     "ProdutosPedido", "Protocolo", "TipoRateio",
                                                     "TransportadoraEmitentePedido"}));
    EXPECT_EQ(differ, (std::set<std::string_view>{"EmpresaResponsavel", "TransportadoraEmitente", "NotasFiscais",
                                                  "Produtos", "FormaAverbacaoCTE", "TipoDocumentoAverbacao",
                                                  "TipoPropostaFeeder"}));
    // The two spellings belong to different records: "ExecaoCab" to the load and "ExecaoCap" to
    // the order. Making them uniform would break one of the two.
    EXPECT_EQ(findMember(load, "ExecaoCap"), nullptr);
    EXPECT_EQ(findMember(order, "ExecaoCab"), nullptr);
    // The same member name carries different flags in two records, so a definition can't be copied
    // from CargaIntegracao to CargaIntegracaoCompleta. The pair below shows the same for the kind:
    // Transbordo is an array in one record and a string in the other.
    EXPECT_FALSE(isNillable(member("CargaIntegracao", "FecharCargaAutomaticamente")));
    EXPECT_TRUE(isNillable(member("CargaIntegracaoCompleta", "FecharCargaAutomaticamente")));
    EXPECT_EQ(member("CargaIntegracao", "Transbordo").kind, Kind::Array);
    EXPECT_EQ(member("DadosTransporteMaritimo", "Transbordo").kind, Kind::String);
}

// Compares both records with full name lists, so that a swap of one member for another is noticed
// even though the totals stay the same. The order must match its list exactly; the load record may
// have date members beyond its own.
TEST(LoadAndCteContractTables, LoadAndOrderMembersMatchTheirSubjectLists)
{
    // The members named subject by subject; ranges ("Adicional1 to Adicional7",
    // "NumeroLacre1 to NumeroLacre3") are given by their ends.
    std::set<std::string_view> load = {
        "AcondicionamentoCarga", "Adicional1", "Adicional7", "AntecipacaoICMS", "Averbacao",
        "BlocosCarregamento", "CFOP", "CNPJsDestinatariosNaoAutorizados", "CTes", "CanalEntrega", "CanalVenda",
        "CargaDePreCarga", "CargaPaletizada", "CargaRefrigeradaPrecisaEnergia", "CentroCusto", "ChavesCTes",
        "ClienteAdicional", "ClienteDonoContainer", "ClientePropostaComercial", "ClusterRota",
        "CodigoAgrupamento", "CodigoAgrupamentoCarregamento", "CodigoBooking", "CodigoIntegracaoRota",
        "CodigoOrdemServico", "CodigoPedidoCliente", "Companhia", "CondicaoExpedicao", "Container",
        "ContainerADefinir", "ContemCargaPerigosa", "ContemCargaRefrigerada", "CubagemTotal",
        "DadosTransporteMaritimo", "DataAgendamento", "DataValidade", "DeliveryTerm", "Deposito",
        "DescricaoCarrierNavioViagem", "DescricaoRota", "DescricaoTipoPropostaFeeder", "Despachante",
        "Destinatario", "Destino", "DetalheEntrega", "DiasItinerario", "DiasRestricaoEntrega",
        "DiasUteisPrazoTransportador", "Distancia", "Distribuicoes", "Doca", "ETA", "ETS", "Embarcador",
        "Embarque", "EmpresaResponsavel", "EntregaAgendada", "Especie", "ExecaoCab", "Expedidor",
        "FaixaTemperatura", "FecharCargaAutomaticamente", "Filial", "FilialVenda", "FormaAverbacaoCTE",
        "FreeDeten", "FreteNegociado", "FreteRota", "Fronteira", "FuncionarioGerente", "FuncionarioSupervisor",
        "FuncionarioVendedor", "GrupoFreteMaterial", "HoraPrevisaoEntrega", "HorarioEntrega", "IDLoteTrizy",
        "IDPropostaTrizy", "IMOClasse", "IMOSequencia", "IMOUnidade", "IdAutorizacao", "IdentificacaoAdicional",
        "ImpressoraNumero", "InLand", "IndicadorPOF", "IndicativoColetaEntrega", "KMAsfaltoAteDestino",
        "KMChaoAteDestino", "Lacres", "MasterBL", "ModeloVeicular", "Motoristas", "NaoAtualizarDadosDoPedido",
        "NaoGlobalizarPedido", "Navio", "NavioViagem", "NecessarioAjudante", "NecessitaAverbacao",
        "NotasFiscais", "NumeroAcerto", "NumeroAutorizacaoColetaEntrega", "NumeroBL", "NumeroBooking",
        "NumeroCE", "NumeroCIOT", "NumeroCarga", "NumeroCombis", "NumeroCombisPagas", "NumeroControlePedido",
        "NumeroDIEmbarque", "NumeroEXP", "NumeroEntregasFinais", "NumeroLacre1", "NumeroLacre3", "NumeroOSMae",
        "NumeroOrdem", "NumeroOrdemServico", "NumeroPager", "NumeroPaletes", "NumeroPaletesFracionado",
        "NumeroPaletesPagos", "NumeroPedidoCliente", "NumeroPedidoDevolucao", "NumeroPedidoEmbarcador",
        "NumeroPedidoICT", "NumeroPedidoProvisorio", "NumeroPedidoTrocaNota", "NumeroPreCarga",
        "NumeroRastreioCorreios", "NumeroSemiPaletes", "NumeroSemiPaletesPagos", "Observacao", "ObservacaoCTe",
        "ObservacaoInterna", "ObservacaoLocalEntrega", "ObservacaoProposta", "ObservacaoTransportador", "Onda",
        "OperadorCargaCPF", "OperadorCargaEmail", "OperadorCargaNome", "Ordem", "OrdemColeta",
        "OrdemColetaProgramada", "OrdemEntrega", "Origem", "PagamentoMaritimo", "ParametroIdentificacaoCliente",
        "PedidoDeDevolucao", "PedidoDeSVMTerceiro", "PedidoPallet", "PedidoTrocaNota", "PercentualADValorem",
        "PeriodoEntrega", "PermiteQuebraPedidoMultiplosCarregamentos", "PesoBruto", "PesoLiquido",
        "PesoTotalPaletes", "PontoPartida", "PortoChegada", "PortoDestino", "PortoOrigem", "PortoSaida",
        "PortoViagemDestino", "PortoViagemOrigem", "PossuiGenset", "PossuiPendenciaRoteirizacao",
        "PrevisaoEntregaTransportador", "ProcessamentoEspecial", "ProdutoPredominante", "ProdutoVolumoso",
        "Produtos", "PropostaComercial", "ProtocoloCarga", "ProtocoloCotacao", "ProtocoloPedido", "ProvedorOS",
        "QuantidadeConhecimentosTaxaDocumentacao", "QuantidadeContainerBooking",
        "QuantidadeTipoContainerReserva", "QuantidadeVolumes", "RealizarCobrancaTaxaDocumentacao", "Recebedor",
        "RefEXPTransferencia", "RegiaoDestino", "Remetente", "Reserva", "RestricaoEntrega", "Resumo",
        "RotaEmbarcador", "SenhaAgendamentoEntrega", "SituacaoCarga", "StatusEXP", "StatusPedidoEmbarcador",
        "TaraContainer", "Temperatura", "TemperaturaObservacao", "TerminalPortoDestino", "TerminalPortoOrigem",
        "TipoCalculoCargaFracionada", "TipoCargaEmbarcador", "TipoContainerReserva", "TipoDocumentoAverbacao",
        "TipoEmbarque", "TipoOperacao", "TipoPagamento", "TipoPedido", "TipoProbe", "TipoPropostaFeeder",
        "TipoRateioProdutos", "TipoSeguro", "TipoServico", "TipoServicoCarga", "TipoTomador", "Tomador",
        "Transbordo", "TransportadoraEmitente", "UsarOutroEnderecoDestino", "UsarOutroEnderecoOrigem",
        "UsuarioCriacaoRemessa", "UtilizarTipoTomadorInformado", "ValidarNumeroContainer", "ValorCusteioSVM",
        "ValorCustoFrete", "ValorDescarga", "ValorFrete", "ValorFreteCalculado", "ValorFreteCobradoCliente",
        "ValorFreteFilialEmissora", "ValorFreteInformativo", "ValorPedagio", "ValorTaxaDocumento",
        "ValorTaxaFeeder", "ValorTotalPaletes", "ValorTotalPedido", "Veiculo", "VeiculoDaNota", "Vendedor",
        "ViaTransporte", "Viagem", "ViagemJaFoiFinalizada", "ViagemLongoCurso", "ZonaTransporte"
    };
    std::set<std::string_view> order = {
        "CNPJsDestinatariosNaoAutorizados", "CargaRefrigeradaPrecisaEnergia", "CentroCusto", "CodigoBooking",
        "CodigoOrdemServico", "Container", "ContainerADefinir", "ContemCargaPerigosa", "ContemCargaRefrigerada",
        "CubagemTotal", "DataFinalCarregamento", "DataInicioCarregamento", "DataPrevisaoEntrega",
        "DescricaoCarrierNavioViagem", "DescricaoTipoPropostaFeeder", "Destinatario", "Destino", "Embarcador",
        "EmpresaResponsavel", "ExecaoCap", "Expedidor", "FormaAverbacaoCTE", "NecessitaAverbacao",
        "NotasFiscais", "NumeroBL", "NumeroBooking", "NumeroLacre1", "NumeroLacre3", "NumeroOrdemServico",
        "NumeroPedido", "NumeroPedidoEmbarcador", "Observacao", "ObservacaoLocalEntrega", "ObservacaoProposta",
        "Ordem", "Origem", "PalletAgrupamento", "PedidoCancelado", "PercentualADValorem", "PesoBruto",
        "PortoDestino", "PortoOrigem", "PossuiCTe", "PossuiNFS", "PossuiNFSManual", "Produtos",
        "ProdutosPedido", "PropostaComercial", "Protocolo", "ProvedorOS",
        "QuantidadeConhecimentosTaxaDocumentacao", "QuantidadeContainerBooking",
        "QuantidadeTipoContainerReserva", "QuantidadeVolumes", "RealizarCobrancaTaxaDocumentacao", "Recebedor",
        "Remetente", "TaraContainer", "Temperatura", "TemperaturaObservacao", "TerminalPortoDestino",
        "TerminalPortoOrigem", "TipoCargaEmbarcador", "TipoContainerReserva", "TipoDocumentoAverbacao",
        "TipoOperacao", "TipoPagamento", "TipoPropostaFeeder", "TipoRateio", "TipoServicoCarga", "TipoTomador",
        "Tomador", "Transbordo", "TransportadoraEmitente", "TransportadoraEmitentePedido",
        "UsarOutroEnderecoDestino", "UsarOutroEnderecoOrigem", "ValidarNumeroContainer", "ValorDescarga",
        "ValorFrete", "ValorFreteCalculado", "ValorPedagio", "ValorTaxaDocumento", "ValorTotalPaletes",
        "Viagem", "ViagemJaFoiFinalizada", "ViagemLongoCurso"
    };
    // Fills in the inner names of the ranges. These have to be in the set before the loop below,
    // or "Adicional2" would be taken for an unlisted member and fail the date check.
    for (std::string_view n : {"Adicional2", "Adicional3", "Adicional4", "Adicional5", "Adicional6", "NumeroLacre2"})
        load.insert(n);
    // The order has the three seal numbers but none of the "Adicional" range, so one name
    // completes its list: 87 written above and this one make the 88 members.
    order.insert("NumeroLacre2");

    // Beyond them the load record holds only its 22 date strings, of which the
    // subject list names the first and the last.
    std::set<std::string_view> dates;
    for (const soap::Member &m : record("CargaIntegracao").members) {
        // A member that isn't listed has to be a date kept as text. Anything else fails with its
        // name, which is how a new load member gets noticed until it is added to the list.
        if (!load.count(m.name)) {
            EXPECT_EQ(m.name.substr(0, 4), "Data") << m.name;
            EXPECT_EQ(m.kind, Kind::String) << m.name;
            dates.insert(m.name);
        }
    }
    // The 22 date strings less "DataAgendamento" and "DataValidade", which the list already
    // contains. Of the 269 members, that leaves 249 for the list.
    EXPECT_EQ(dates.size(), 20u);
    // The opposite direction: the loop above finds members without a list entry, and this one
    // finds list entries without a member.
    for (std::string_view n : load)
        EXPECT_NE(findMember(record("CargaIntegracao"), n), nullptr) << n;
    EXPECT_EQ(memberNames(record("WebService.Carga.Pedido")), order);
}

// These names go out and come in exactly as the service writes them, including odd spellings and
// uneven capitals, such as "Xml" in one CT-e record and "XML" in the other. Correcting one in the
// table would change the element name, so the lookups here fail when that happens.
TEST(LoadAndCteContractTables, KeepTheServiceSpellingOfMemberNames)
{
    struct Case {
        std::string_view record;
        std::string_view member;
    };
    constexpr Case kCases[] = {
        {"CargaIntegracao",                    "ExecaoCab"},
        {"CargaIntegracao",                    "FreeDeten"},
        {"CargaIntegracao",                    "IDLoteTrizy"},
        {"CargaIntegracao",                    "IDPropostaTrizy"},
        {"CargaIntegracao",                    "PedidoDeSVMTerceiro"},
        {"CargaIntegracao",                    "ValorCusteioSVM"},
        {"NavioViagem",                        "DataDeadLCarga"},
        {"DadosTransporteMaritimo",            "SegundaDataDeadLineDraf"},
        {"WebService.Carga.CargaCancelamento", "UsuarioRivororezorad"},
        {"CargaRotaFrete",                     "Polilinha"},
        {"PostagemCorreios",                   "PLP"},
        {"WebService.Carga.Protocolos",        "protocoloIntegracaoCarga"},
        {"WebService.Carga.Protocolos",        "protocoloIntegracaoPedido"},
        {"WebService.Carga.Pedido",            "ExecaoCap"},
        {"WebService.Carga.Pedido",            "PalletAgrupamento"},
        {"WebService.Carga.Pedido",            "PossuiNFSManual"},
        {"Embarcador.CTe.CTe",                 "ChaveCTEReferenciado"},
        {"Embarcador.CTe.CTe",                 "ChaveCTeComplementado"},
        {"Embarcador.CTe.CTe",                 "NFEs"},
        {"Embarcador.CTe.CTe",                 "TipoCTE"},
        {"Embarcador.CTe.CTe",                 "NaturezaOP"},
        {"Embarcador.CTe.CTe",                 "Xml"},
        {"Documentacao",                       "EmailOperadorTrakingDocumentacao"},
        {"WebService.CTe.CTe",                 "InticativoRetencaoIss"},
        {"WebService.CTe.CTe",                 "FlagIsendoContribuicoes"},
        {"WebService.CTe.CTe",                 "FlagIsentoIcms"},
        {"WebService.CTe.CTe",                 "Containeres"},
        {"WebService.CTe.CTe",                 "DocumentosAnterior"},
        {"WebService.CTe.CTe",                 "NumeroCEFEEDER"},
        {"WebService.CTe.CTe",                 "NumeroManifestoFEEDER"},
        {"WebService.CTe.CTe",                 "VersaoCTE"},
        {"WebService.CTe.CTe",                 "XML"},
    };
    for (const Case &c : kCases)
        EXPECT_NE(findMember(record(c.record), c.member), nullptr) << c.record << "." << c.member;
}

// Both records have the XML name "CTe", yet they are separate contracts. They have 23 member names
// in common, 18 with equal definitions and 5 without, so neither can stand in for the other.
TEST(LoadAndCteContractTables, TheTwoCteRecordsShareOnlyTheStatedMembers)
{
    const soap::RecordDesc &exchanged = record("Embarcador.CTe.CTe");
    const soap::RecordDesc &reported = record("WebService.CTe.CTe");
    std::set<std::string_view> same, differ;
    for (const soap::Member &a : exchanged.members) {
        // Searching the second record by name suffices, as names are unique within a record.
        // Members without a partner are skipped; how many there are is not the concern of this
        // test.
        const soap::Member *b = findMember(reported, a.name);
        if (!b)
            continue;
        (a.kind == b->kind && a.type == b->type && a.flags == b->flags ? same : differ).insert(a.name);
    }
    EXPECT_EQ(same.size(), 18u);
    // "DataEmissao" differs in kind, because the reported record keeps its dates as strings.
    // "ObservacoesContribuinte" is an array of records on both sides with the same flags, so what
    // differs there is the array type.
    EXPECT_EQ(differ, (std::set<std::string_view>{"DataCancelamento", "DataEmissao", "ObservacoesContribuinte",
                                                  "Protocolo", "Serie"}));
    int textDates = 0;
    for (const soap::Member &m : reported.members)
        if (m.name.substr(0, 4) == "Data") {
            EXPECT_EQ(m.kind, Kind::String) << m.name;
            ++textDates;
        }
    EXPECT_EQ(textDates, 13);
    // Members of the reported record that a reader could misjudge by name: the protocols are an
    // array of plain ints whose items are called "int", and "TipoOperacao" is a record, not an
    // enumeration.
    EXPECT_EQ(member("WebService.CTe.CTe", "ProtocolosDePedidos").type, "ArrayOfint");
    EXPECT_EQ(member("WebService.CTe.CTe", "ProtocolosDePedidos").itemName, "int");
    EXPECT_EQ(member("WebService.CTe.CTe", "TipoOperacao").kind, Kind::Record);
}

// QuantidadeCarga refers to both contracts called "UnidadeMedida" in XML, through two members with
// similar names. Mixing them up would still give a type that exists, so the resolving test might
// not explain the mistake; here kind and full type name are fixed for both.
TEST(LoadAndCteContractTables, UnitOfMeasureIsBothAnEnumerationAndARecord)
{
    EXPECT_EQ(member("QuantidadeCarga", "Unidade").kind, Kind::Enum);
    EXPECT_EQ(member("QuantidadeCarga", "Unidade").type, "Enumeradores.UnidadeMedida");
    EXPECT_EQ(member("QuantidadeCarga", "UnidadeMedida").kind, Kind::Record);
    EXPECT_EQ(member("QuantidadeCarga", "UnidadeMedida").type, "Embarcador.CTe.UnidadeMedida");
    const soap::EnumDesc *e = findEnum("Enumeradores.UnidadeMedida");
    // Ends the test before the pointer is followed in the lines below.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ns.path, "Dominio.Enumeradores");
    EXPECT_EQ(record("Embarcador.CTe.UnidadeMedida").ns.path, "Dominio.ObjetosDeValor.Embarcador.CTe");
    // Equal XML names are the reason why both contracts carry a qualifier. The different paths
    // checked above are what keeps them apart.
    EXPECT_EQ(soap::xmlName(e->name), soap::xmlName(record("Embarcador.CTe.UnidadeMedida").name));
}

// Small letters come after capitals in byte order, so the three lower-case members have to close
// the record. They are checked by position, which a sort that ignores case would disturb.
TEST(LoadAndCteContractTables, FreightRouteKeepsItsLowerCaseMembersLast)
{
    const soap::RecordDesc &r = record("FreteRota");
    // Taking the last three elements of a span with fewer than three is undefined, so the size is
    // asserted first.
    ASSERT_GE(r.members.size(), 3u);
    const auto last = r.members.last(3);
    EXPECT_EQ(last[0].name, "rotaSemFrete");
    EXPECT_EQ(last[0].kind, Kind::AnyType);
    EXPECT_EQ(last[1].name, "situacao");
    EXPECT_EQ(last[1].type, "SituacaoRetornoFreteRota");
    EXPECT_EQ(last[2].name, "tabelas");
    EXPECT_EQ(last[2].kind, Kind::AnyType);
}

// Fixes name, place and number of values for all 91 enumerations. The places agree with the
// namespace counts: 20, then 1, then 70. Inserting an enumeration in the middle shifts the rows
// after it, so both lists need the new entry at the same index.
TEST(FreightEnumerationTable, HoldTheStatedNumberOfValues)
{
    struct Expected {
        std::string_view name;
        std::size_t values;
    };
    // In table order: by namespace, then in the order of registration.
    constexpr Expected kExpected[] = {
    {"TipoServico",                        8},
    {"TipoCTE",                            5},
    {"StatusMDFe",                         13},
    {"TipoDocumentoCTe",                   3},
    {"TipoDocumentoAnulacao",              3},
    {"OpcaoSimNao",                        3},
    {"TipoAverbacaoCTe",                   2},
    {"TipoPagamento",                      3},
    {"TipoDocumentoAverbacao",             2},
    {"FormaAverbacaoCTE",                  2},
    {"StatusAverbacaoCTe",                 8},
    {"TipoTomador",                        7},
    {"TipoPropostaFeeder",                 4},
    {"TipoSeguro",                         6},
    {"TipoRateioProdutos",                 3},
    {"TipoImpressao",                      2},
    {"TipoAmbiente",                       3},
    {"TipoProprietarioVeiculo",            3},
    {"TipoPessoa",                         2},
    {"Enumeradores.UnidadeMedida",         7},
    {"OrgaoEmissorRG",                     17},
    {"TipoTipoSubareaCliente",             6},
    {"TipoIntegracao",                     117},
    {"TipoUltimoPontoRoteirizacao",        4},
    {"Vazio",                              3},
    {"TipoModal",                          7},
    {"TipoArea",                           3},
    {"ModoCompraValePedagioTarget",        4},
    {"TipoVeiculo",                        2},
    {"TipoMotorista",                      3},
    {"TipoParentesco",                     18},
    {"TipoRodado",                         7},
    {"TipoPropriedadeVeiculo",             2},
    {"TipoCarroceria",                     8},
    {"TipoPropriedadeContainer",           3},
    {"SituacaoCarga",                      17},
    {"SituacaoCancelamentoCarga",          14},
    {"TipoComponenteFrete",                13},
    {"AcondicionamentoCarga",              6},
    {"SituacaoCTeSefaz",                   18},
    {"TipoCancelamentoCarga",              2},
    {"DirecaoViagemMultimodal",            5},
    {"UsoMaterial",                        4},
    {"SituacaoFilial",                     9},
    {"TipoInclusaoPedagioBaseCalculoICMS", 3},
    {"TipoEmbarcacao",                     56},
    {"TipoServicoCarga",                   9},
    {"TipoOperacaoNotaFiscal",             2},
    {"EstadoCivil",                        6},
    {"DiaSemana",                          7},
    {"TipoFilial",                         3},
    {"TipoFavorecidoCIOT",                 2},
    {"TipoEmissaoCTeDocumentos",           6},
    {"RegimeTributario",                   4},
    {"Escolaridade",                       7},
    {"TipoContaBanco",                     4},
    {"TipoPagamentoCIOT",                  4},
    {"ParametroRateioFormula",             12},
    {"TipoCobrancaMultimodal",             6},
    {"ModalPropostaMultimodal",            5},
    {"TipoModeloVeicularCarga",            5},
    {"IndicadorIE",                        3},
    {"TipoServicoMultimodal",              7},
    {"TipoPropostaMultimodal",             9},
    {"IndicativoColetaEntrega",            3},
    {"TipoComercial",                      9},
    {"SituacaoRetornoFreteRota",           6},
    {"TipoCanhoto",                        5},
    {"SituacaoDigitalizacaoCanhoto",       6},
    {"SituacaoCanhoto",                    9},
    {"FretePrepaid",                       3},
    {"TipoTrafego",                        4},
    {"FerroviaResponsavel",                2},
    {"InformacaoManuseio",                 16},
    {"UnidadeDeMedidaCTeAereo",            5},
    {"TipoOutroDocumento",                 3},
    {"ModeloNotaFiscal",                   2},
    {"ClassificacaoNFe",                   9},
    {"TipoIMO",                            3},
    {"SituacaoTrackingDocumentacao",       3},
    {"TipoProbe",                          3},
    {"SituacaoAlteracaoPedido",            4},
    {"RetornoSolicitacaoCancelamento",     4},
    {"TipoTrackingDocumentacao",           3},
    {"TipoPedido",                         3},
    {"PagamentoMaritimo",                  4},
    {"SituacaoNFeSefaz",                   3},
    {"ModalidadePagamentoFrete",           4},
    {"TipoCalculoCargaFracionada",         3},
    {"StatusPedidoEmbarcador",             8},
    {"StatusEXP",                          8},
    };
    const std::span<const soap::EnumDesc> enums = freightEnums();
    // Needed before the loop, which runs over the real table and uses the same index for
    // kExpected.
    ASSERT_EQ(enums.size(), std::size(kExpected));
    for (std::size_t i = 0; i < enums.size(); ++i) {
        SCOPED_TRACE(std::string(kExpected[i].name));
        EXPECT_EQ(enums[i].name, kExpected[i].name);
        EXPECT_EQ(enums[i].values.size(), kExpected[i].values);
        // The set drops repeated values, so a smaller size reveals a duplicate. The count above
        // would miss it: a value entered twice in place of another leaves the number unchanged.
        const std::set<std::string_view> distinct(enums[i].values.begin(), enums[i].values.end());
        EXPECT_EQ(distinct.size(), enums[i].values.size());
    }
}

// Checks single values at fixed positions, counted from 0. Together with the value count this
// notices an insertion or a swap before the checked place: "Deca" at 116 is the last of the 117
// values of TipoIntegracao, and "Im99" at 15 the last of 16.
TEST(FreightEnumerationTable, KeepTheServiceSpellingAndPositions)
{
    struct Case {
        std::string_view enumeration;
        std::size_t position;
        std::string_view value;
    };
    // Spellings are kept as the service has them, "SemSitaucao" and "MetroCubito" included. The
    // accented letter is written as its two UTF-8 bytes, and the literal is split after them: the
    // next letter, "a", is also a hexadecimal digit and would otherwise be read as part of the
    // escape.
    constexpr Case kCases[] = {
        {"OpcaoSimNao",                  0,   "Nao"},
        {"TipoIntegracao",               0,   "NaoInformada"},
        {"TipoIntegracao",               116, "Deca"},
        {"TipoEmbarcacao",               50,  "Lan\xc3\xa7" "amentoDeLinhas"},
        {"TipoContaBanco",               2,   "Poupan\xc3\xa7" "a"},
        {"SituacaoFilial",               0,   "SemSitaucao"},
        {"SituacaoFilial",               1,   "RecibidoDeMRDR"},
        {"SituacaoDigitalizacaoCanhoto", 2,   "AgAprovocao"},
        {"TipoCalculoCargaFracionada",   2,   "MetroCubito"},
        {"SituacaoCarga",                5,   "PendeciaDocumentos"},
        {"ParametroRateioFormula",       0,   "todos"},
        {"TipoComponenteFrete",          1,   "ICMS"},
        {"Vazio",                        2,   "Volta"},
        {"InformacaoManuseio",           14,  "Im15"},
        {"InformacaoManuseio",           15,  "Im99"},
        {"Enumeradores.UnidadeMedida",   6,   "M3_ST"},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(std::string(c.enumeration) + "[" + std::to_string(c.position) + "]");
        const soap::EnumDesc *e = findEnum(c.enumeration);
        ASSERT_NE(e, nullptr);
        // Keeps the index inside the value list. If values were removed, the test stops here with
        // both numbers instead of reading past the end.
        ASSERT_LT(c.position, e->values.size());
        EXPECT_EQ(e->values[c.position], c.value);
    }
    // The doubled "Tipo" is part of the name that the table must carry, so a tidied spelling fails
    // here.
    ASSERT_NE(findEnum("TipoTipoSubareaCliente"), nullptr);
    EXPECT_EQ(findEnum("OrgaoEmissorRG")->ns.path, "Dominio.ObjetosDeValor.Enumerador");
}

// Covers the one array that lives in the enumerations unit. The load record's
// "DiasRestricaoEntrega" refers to it by name, so its name, namespace and item type can't change
// without that member changing too.
TEST(FreightEnumerationTable, DeliveryDaysArrayHoldsDaysOfTheWeek)
{
    const std::span<const soap::ArrayDesc> arrays = freightEnumArrays();
    // Asserted because the lines below read element 0, which an empty span doesn't have.
    ASSERT_EQ(arrays.size(), 1u);
    EXPECT_EQ(arrays[0].name, "ArrayOfDiaSemana");
    EXPECT_EQ(arrays[0].ns.path, "Dominio.ObjetosDeValor.Embarcador.Enumeradores");
    EXPECT_EQ(arrays[0].itemKind, Kind::Enum);
    EXPECT_EQ(arrays[0].itemType, "DiaSemana");
    ASSERT_NE(findEnum("DiaSemana"), nullptr);
    EXPECT_EQ(findEnum("DiaSemana")->values.size(), 7u);
}

} // namespace
} // namespace vexor::contracts::freight
