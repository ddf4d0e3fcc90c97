// Checks the freight contract tables (parties, fleet, loading, ports, orders, nota
// fiscal, web-service requests, booking) against the counts, rules and names the
// service publishes for them, so that a dropped, misspelt or misplaced line shows.
#include "contracts/freight/Booking.h"
#include "contracts/freight/Enumerations.h"
#include "contracts/freight/Fleet.h"
#include "contracts/freight/LoadContracts.h"
#include "contracts/freight/LoadIntegration.h"
#include "contracts/freight/LoadingTypes.h"
#include "contracts/freight/NotaFiscal.h"
#include "contracts/freight/OrdersProducts.h"
#include "contracts/freight/PartiesPlaces.h"
#include "contracts/freight/PortsShips.h"
#include "contracts/freight/WebServiceOrders.h"
#include "contracts/freight/WebServiceRequests.h"
#include "platform/soap/Catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using vexor::soap::ArrayDesc;
using vexor::soap::Kind;
using vexor::soap::Member;
using vexor::soap::NsKind;
using vexor::soap::RecordDesc;
namespace soap = vexor::soap;
namespace freight = vexor::contracts::freight;

// Each namespace path in these tables is this root or continues it after a dot. qualifier() cuts
// the root off by length, so a path that neither equals the root nor is longer than it makes
// substr throw std::out_of_range.
constexpr std::string_view kBase = "Dominio.ObjetosDeValor";

// One table unit beside the counts expected of it. The spans are views and own nothing, so copying
// a Unit copies no descriptor, and the name serves only to label failures.
struct Unit {
    const char *name;
    std::span<const RecordDesc> records;
    std::span<const ArrayDesc> arrays;
    int recordCount;        // as published for each unit
    int arrayCount;
    // Counts the members that hold arrays, not the array types, so it can differ from arrayCount
    // in both directions: OrdersProducts has 5 array types and 6 such members, PortsShips has 3
    // and 1. The value -1 makes the first test skip this check for the unit.
    int itemNameCount;      // array members whose item name is registered; -1: not counted there
};

// The single list of units behind allRecords() and allArrays(), and through them behind nearly all
// the tests. A new unit must be added here, and its types then also need entries in kMemberCounts
// and kNamespaces.
std::vector<Unit> units()
{
    // The record counts sum to 124 and the array counts to 48. The empty braces for Booking make
    // an empty span, so loops over its arrays simply do nothing.
    return {
        {"NotaFiscal",         freight::notaFiscalRecords(),         freight::notaFiscalArrays(),         5,  3,  3},
        {"OrdersProducts",     freight::ordersProductsRecords(),     freight::ordersProductsArrays(),     13, 5,  6},
        {"LoadingTypes",       freight::loadingTypesRecords(),       freight::loadingTypesArrays(),       28, 15, -1},
        {"PortsShips",         freight::portsShipsRecords(),         freight::portsShipsArrays(),         8,  3,  1},
        {"PartiesPlaces",      freight::partiesPlacesRecords(),      freight::partiesPlacesArrays(),      23, 3,  4},
        {"Fleet",              freight::fleetRecords(),              freight::fleetArrays(),              8,  2,  4},
        {"WebServiceRequests", freight::webServiceRequestsRecords(), freight::webServiceRequestsArrays(), 28, 17, -1},
        {"Booking",            freight::bookingRecords(),            {},                                  11, 0,  0},
    };
}

// Flattens the units into one list of pointers. They point at the elements the spans view, not
// into the temporary vector from units(), so they do not depend on that vector's lifetime. The
// inner loop must bind by reference: taking the address of a copy would leave a dangling pointer.
std::vector<const RecordDesc *> allRecords()
{
    std::vector<const RecordDesc *> out;
    for (const Unit &u : units())
        for (const RecordDesc &r : u.records)
            out.push_back(&r);
    return out;
}

// Array counterpart of allRecords(), with the same lifetime rule. The primitive arrays are not in
// it, which is why findArray() returns null for a name such as ArrayOfstring and callers handle
// that case apart.
std::vector<const ArrayDesc *> allArrays()
{
    std::vector<const ArrayDesc *> out;
    for (const Unit &u : units())
        for (const ArrayDesc &a : u.arrays)
            out.push_back(&a);
    return out;
}

// The ten booking records keep the service's member order and have required members.
bool isBooking(std::string_view record)
{
    // The prefix test leaves out RetornoBooking, the eleventh record of the Booking unit. That
    // record therefore has to follow the general rules: sorted members, each with the Optional
    // flag.
    return record.starts_with("Booking");
}

// Contract-name qualifier of a namespace path ("Embarcador.NFe", "ObjetosDeValor").
std::string qualifier(std::string_view path)
{
    // The root has nothing after it to cut off, so its own last segment serves as the qualifier,
    // as in ObjetosDeValor.Empresa.
    if (path == kBase)
        return "ObjetosDeValor";
    // The extra 1 skips the dot after the root. The root has 22 characters, so for
    // Dominio.ObjetosDeValor.Embarcador.NFe the cut starts at 23 and leaves Embarcador.NFe.
    return std::string(path.substr(kBase.size() + 1));
}

// Catalogue namespaces these tables fill: records and arrays the cargo interface
// registers in each; shared = other units fill the rest.
struct NsCount {
    // Compared with the ns.path of records and arrays character for character, so case and dots
    // count.
    std::string_view path;
    int records;
    int arrays;
    // When set, records and arrays are totals over several units, so the per-namespace test cannot
    // demand equality for them. SharedLoadNamespaceAddsUpWithTheLoadUnits checks those totals
    // instead.
    bool shared;
};
// The rows that are not shared add up to 113 records and 48 arrays. With the 11 booking records
// that gives the 124 records and 48 arrays of units(), so the shared row receives no array from
// the units listed there.
constexpr NsCount kNamespaces[] = {
    {"Dominio.ObjetosDeValor",                                        5,  1,  false},
    {"Dominio.ObjetosDeValor.Embarcador.Carga",                       33, 16, false},
    {"Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga",         1,  1,  false},
    {"Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil",        2,  1,  false},
    {"Dominio.ObjetosDeValor.Embarcador.Filial",                      1,  0,  false},
    {"Dominio.ObjetosDeValor.Embarcador.Financeiro",                  3,  0,  false},
    {"Dominio.ObjetosDeValor.Embarcador.Frota",                       8,  2,  false},
    {"Dominio.ObjetosDeValor.Embarcador.Localidade",                  4,  0,  false},
    {"Dominio.ObjetosDeValor.Embarcador.Logistica",                   2,  1,  false},
    {"Dominio.ObjetosDeValor.Embarcador.NFe",                         5,  3,  false},
    {"Dominio.ObjetosDeValor.Embarcador.Pedido",                      12, 5,  false},
    {"Dominio.ObjetosDeValor.Embarcador.Pessoas",                     6,  1,  false},
    {"Dominio.ObjetosDeValor.Embarcador.Produtos",                    1,  0,  false},
    {"Dominio.ObjetosDeValor.Embarcador.Usuarios",                    1,  0,  false},
    {"Dominio.ObjetosDeValor.WebService",                             5,  0,  false},
    {"Dominio.ObjetosDeValor.WebService.Carga",                       40, 12, true},  // load records elsewhere; booking here
    {"Dominio.ObjetosDeValor.WebService.Carga.Agrupamento",           3,  2,  false},
    {"Dominio.ObjetosDeValor.WebService.Carga.Resumo",                3,  2,  false},
    {"Dominio.ObjetosDeValor.WebService.CargaCancelamento",           5,  3,  false},
    {"Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira",  3,  2,  false},
    {"Dominio.ObjetosDeValor.WebService.GestaoPatio",                 1,  1,  false},
    {"Dominio.ObjetosDeValor.WebService.Pedido",                      4,  3,  false},
    {"Dominio.ObjetosDeValor.WebService.Rest",                        3,  2,  false},
    {"Dominio.ObjetosDeValor.WebService.Rest.Unilever",               2,  2,  false},
};

// Names of other units that members here refer to: the primitive arrays and the
// enumerations of the freight service.
constexpr std::string_view kPrimitiveArrays[] = {"ArrayOfstring", "ArrayOfint", "ArrayOfanyType"};
// Runs parallel to kPrimitiveArrays: the item name at an index belongs to the array name at the
// same index, so both lists must change together and keep the same order.
constexpr std::string_view kPrimitiveItems[] = {"string", "int", "anyType"};
// Holds 50 names. A name must be used by some member here and must also exist in freightEnums();
// separate tests check the two sides, so an entry left behind after its last use fails as surely
// as a missing one.
constexpr std::string_view kForeignEnums[] = {
    "ClassificacaoNFe", "DirecaoViagemMultimodal", "Enumeradores.UnidadeMedida", "Escolaridade",
    "EstadoCivil", "IndicadorIE", "ModalPropostaMultimodal", "ModalidadePagamentoFrete",
    "ModoCompraValePedagioTarget", "OrgaoEmissorRG", "ParametroRateioFormula", "RegimeTributario",
    "SituacaoAlteracaoPedido", "SituacaoCancelamentoCarga", "SituacaoCanhoto", "SituacaoCarga",
    "SituacaoDigitalizacaoCanhoto", "SituacaoFilial", "SituacaoNFeSefaz", "StatusAverbacaoCTe",
    "TipoArea", "TipoAverbacaoCTe", "TipoCancelamentoCarga", "TipoCanhoto", "TipoCarroceria",
    "TipoCobrancaMultimodal", "TipoComercial", "TipoContaBanco", "TipoEmbarcacao",
    "TipoEmissaoCTeDocumentos", "TipoFavorecidoCIOT", "TipoFilial",
    "TipoInclusaoPedagioBaseCalculoICMS", "TipoModal", "TipoModeloVeicularCarga", "TipoMotorista",
    "TipoOperacaoNotaFiscal", "TipoPagamentoCIOT", "TipoParentesco", "TipoPessoa",
    "TipoPropostaMultimodal", "TipoPropriedadeContainer", "TipoPropriedadeVeiculo",
    "TipoProprietarioVeiculo", "TipoRodado", "TipoServicoMultimodal", "TipoTipoSubareaCliente",
    "TipoVeiculo", "UsoMaterial", "Vazio",
};

// Takes the list as a reference to an array so that its length is deduced. A plain pointer would
// not match. The search is linear and the comparison exact, including case.
template <std::size_t N>
bool contains(const std::string_view (&list)[N], std::string_view name)
{
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

// Member counts as published with each record.
struct MemberCount {
    std::string_view record;
    std::size_t members;
};
// Keys are full contract names, qualifier included, because short ones would be ambiguous:
// Embarcador.Pessoas.Empresa has 19 members and ObjetosDeValor.Empresa has 37. The number of
// entries must equal the number of records, so a new record needs an entry here.
constexpr MemberCount kMemberCounts[] = {
    {"Embarcador.NFe.NotaFiscal", 90}, {"NotaFiscalContabilizacao", 18}, {"Canhoto", 12},
    {"Volume", 7}, {"Lote", 4},

    {"Embarcador.Pedido.Produto", 63}, {"ProdutoDivisaoCapacidade", 7}, {"FinalidadeProduto", 4},
    {"LinhaSeparacao", 5}, {"EnderecoProduto", 4}, {"CanalEntrega", 3}, {"CanalVenda", 3},
    {"MarcaProduto", 2}, {"TipoEmbalagem", 2}, {"Deposito", 2}, {"BlocosPedidosCarregamento", 2},
    {"RateioFreteProduto", 10}, {"RateioFreteProdutoComponentes", 3},

    {"Embarcador.Carga.Carregamento", 14}, {"CarregamentoPreCarga", 4}, {"CargaPedidoProduto", 8},
    {"AgrupamentoCarga", 2}, {"Distribuicao", 3}, {"EDINotfis", 3}, {"FreteNegociado", 3},
    {"FreteNegociadoAprovador", 2}, {"Averbacao", 5}, {"Anexo", 3}, {"TipoCargaEmbarcador", 7},
    {"TipoOperacao", 11}, {"ModeloVeicular", 7}, {"DivisaoCapacidadeModeloVeicular", 6},
    {"UnidadeDeMedida", 3}, {"Embarcador.Carga.Motorista", 30}, {"MotoristaContato", 6},
    {"Funcionario", 10}, {"PropostaComercial", 2}, {"CentroCusto", 2}, {"TipoDetalhe", 2},
    {"FaixaTemperatura", 2}, {"EmpresaResponsavel", 2}, {"Embarcador.Carga.BlocoCarregamento", 2},
    {"Doca", 1}, {"Embarcador.Carga.MontagemCarga.BlocoCarregamento", 2}, {"Fronteira", 5},
    {"SubareaCliente", 5},

    {"Porto", 13}, {"TerminalPorto", 12}, {"Navio", 10}, {"Viagem", 16}, {"Schedule", 9},
    {"Transbordo", 6}, {"Container", 15}, {"TipoContainer", 13},

    {"Pessoa", 43}, {"Embarcador.Pessoas.Empresa", 19}, {"GrupoPessoa", 4}, {"DadosBancarios", 6},
    {"Banco", 2}, {"Certificado", 3}, {"Endereco", 18}, {"EnderecoDadosComplementares", 4},
    {"Pais", 3}, {"Regiao", 4}, {"MesoRegiao", 2}, {"Localidade", 9}, {"Cliente", 46},
    {"ObjetosDeValor.Empresa", 37}, {"ObjetosDeValor.Filial", 4}, {"ObjetosDeValor.Motorista", 5},
    {"Embarcador.Filial.Filial", 7}, {"PerfilAcesso", 6}, {"Embarcador.Financeiro.CentroResultado", 2},
    {"PlanoDeConta", 4}, {"Justificativa", 3}, {"ContaContabil", 1},
    {"Embarcador.ConfiguracaoContabil.CentroResultado", 2},

    {"Embarcador.Frota.Veiculo", 54}, {"Proprietario", 7}, {"Modelo", 7}, {"Marca", 4},
    {"Equipamento", 17}, {"SegmentoVeiculo", 2}, {"TecnologiaRastreador", 3},
    {"TipoComunicacaoRastreador", 2},

    {"InformacoesAdicionais", 1}, {"TipoDT", 2}, {"UnidadeNegocio", 2}, {"TipoPercurso", 2},
    {"AlteracaoPedido", 17}, {"RetornoAlteracaoPedido", 3}, {"Filiais", 4}, {"Organizacao", 6},
    {"EnvioCancelamentoCarga", 16}, {"EnvioCancelamentoCTe", 9}, {"EnvioCancelamentoAverbacaoCTe", 8},
    {"JustificativaCancelamento", 3}, {"WebService.CargaCancelamento.CargaCancelamento", 5},
    {"Agrupador", 7}, {"PedidoAgrupamento", 10}, {"Roteirizacao", 7},
    {"WebService.Carga.Resumo.Carga", 4}, {"WebService.Carga.Resumo.Pedido", 4}, {"Documento", 4},
    {"DocumentoTransporte", 18}, {"WebService.Rest.Veiculo", 2}, {"WebService.Rest.Motorista", 2},
    {"WebService.Rest.Unilever.Pedido", 3}, {"Stage", 14},
    {"WebService.Carregamento.EncaixeRetira.Carregamento", 9},
    {"WebService.Carregamento.EncaixeRetira.Pedido", 4},
    {"WebService.Carregamento.EncaixeRetira.Produto", 3}, {"AtualizacaoStatusEtapa", 3},

    {"Booking", 8}, {"BookingStatus", 3}, {"BookingStatusMaritme", 5}, {"BookingStatusAir", 4},
    {"BookingPortage", 3}, {"BookingPortageFreight", 18}, {"BookingPortageRoutingInformation", 7},
    {"BookingPortageCargoDetails", 1}, {"BookingContainer", 1}, {"BookingContainerDetails", 6},
    {"RetornoBooking", 4},
};

// Value members (not string, record or array) that are nillable as well as optional.
struct NillableValue {
    std::string_view record;
    std::string_view member;
};
// Keyed by record and member together, since the exception holds only for that pair. Ativo is
// listed for two records, and an Ativo value member in another record would still have to be
// non-nillable.
constexpr NillableValue kNillableValues[] = {
    {"Embarcador.NFe.NotaFiscal", "ClassificacaoNFe"},
    {"Embarcador.Pedido.Produto", "Imuno"},
    {"ProdutoDivisaoCapacidade", "Coluna"},
    {"ProdutoDivisaoCapacidade", "Piso"},
    {"Embarcador.Carga.Motorista", "Ativo"},
    {"Embarcador.Carga.Motorista", "Escolaridade"},
    {"Embarcador.Carga.Motorista", "EstadoCivil"},
    {"Embarcador.Carga.Motorista", "OrgaoEmissorRG"},
    {"DivisaoCapacidadeModeloVeicular", "Coluna"},
    {"DivisaoCapacidadeModeloVeicular", "Piso"},
    {"Porto", "DiasAntesDoPodParaEnvioDaDocumentacao"},
    {"Pessoa", "ExigeAgendamento"},
    {"Pessoa", "GerarCIOT"},
    {"Pessoa", "NaoEObrigatorioInformarNfeNaColeta"},
    {"Pessoa", "NaoExigePreenchimentoDeChecklistEntrega"},
    {"Pessoa", "IndicadorIE"},
    {"Pessoa", "TipoFavorecidoCIOT"},
    {"Pessoa", "TipoPagamentoCIOT"},
    {"Embarcador.Pessoas.Empresa", "Ativo"},
    {"ObjetosDeValor.Empresa", "OptanteSimplesNacional"},
    {"Embarcador.Frota.Veiculo", "PossuiTagValePedagio"},
    {"Embarcador.Frota.Veiculo", "TipoTagValePedagio"},
    {"EnvioCancelamentoCarga", "DataCancelamento"},
    {"WebService.CargaCancelamento.CargaCancelamento", "DataCancelamento"},
    {"EnvioCancelamentoCTe", "DataAnulacao"},
    {"EnvioCancelamentoCTe", "DataCancelamento"},
    {"EnvioCancelamentoCTe", "DataRetornoSefaz"},
    {"EnvioCancelamentoAverbacaoCTe", "DataRetorno"},
};

// Answers for value members only. Strings, records and arrays are nillable by their kind, and the
// flags test decides that before it asks here.
bool isNillableValue(std::string_view record, std::string_view member)
{
    return std::any_of(std::begin(kNillableValues), std::end(kNillableValues),
                       [&](const NillableValue &v) { return v.record == record && v.member == member; });
}

// The kinds whose type field names another table entry and which can be absent as a whole, hence
// nillable like strings. Enum also names a type but counts as a value.
bool isReference(Kind k)
{
    return k == Kind::Record || k == Kind::Array;
}

// Looks a record up by its full contract name and returns the first match, or null. First match is
// enough because another test requires contract names to be unique. Each call rebuilds the list
// and scans it, which is acceptable only for small tables like these.
const RecordDesc *findRecord(std::string_view name)
{
    for (const RecordDesc *r : allRecords())
        if (r->name == name)
            return r;
    return nullptr;
}

// Works like findRecord() for arrays. A null result does not by itself mean an error: in
// MemberTypesResolve it sends the check on to the primitive arrays.
const ArrayDesc *findArray(std::string_view name)
{
    for (const ArrayDesc *a : allArrays())
        if (a->name == name)
            return a;
    return nullptr;
}

// Compares each unit with its own expected figures, so a type moved from one unit to another fails
// here even though the overall totals stay the same.
TEST(PartyAndOrderContractTables, EachUnitHoldsThePublishedNumberOfTypesAndItemNames)
{
    for (const Unit &u : units()) {
        SCOPED_TRACE(u.name);
        EXPECT_EQ(u.records.size(), std::size_t(u.recordCount));
        EXPECT_EQ(u.arrays.size(), std::size_t(u.arrayCount));
        if (u.itemNameCount >= 0) {
            // Counts array members of both sorts, those holding records and those holding
            // primitives, because only the kind is tested.
            int arrayMembers = 0;
            for (const RecordDesc &r : u.records)
                arrayMembers += int(std::count_if(r.members.begin(), r.members.end(),
                                                  [](const Member &m) { return m.kind == Kind::Array; }));
            EXPECT_EQ(arrayMembers, u.itemNameCount);
        }
    }
}

// Tallies types by namespace path and checks the tallies both ways: each listed path must have its
// counts, and each path met must be listed.
TEST(PartyAndOrderContractTables, NamespacesHoldThePublishedNumberOfTypes)
{
    // In each pair the first number counts records and the second arrays. A path seen for the
    // first time starts at zero for both.
    std::map<std::string_view, std::pair<int, int>> seen;
    for (const RecordDesc *r : allRecords()) {
        SCOPED_TRACE(std::string(r->name));
        EXPECT_EQ(r->ns.kind, NsKind::DataContract);
        ++seen[r->ns.path].first;
    }
    for (const ArrayDesc *a : allArrays()) {
        SCOPED_TRACE(std::string(a->name));
        EXPECT_EQ(a->ns.kind, NsKind::DataContract);
        ++seen[a->ns.path].second;
    }
    for (const NsCount &n : kNamespaces) {
        SCOPED_TRACE(std::string(n.path));
        // Indexing a path that no type uses inserts a pair of zeros, so a namespace that has lost
        // all its types fails the comparison rather than being skipped. The insertion cannot upset
        // the loop below, since these paths come from the list itself.
        const auto [records, arrays] = seen[n.path];
        if (n.shared) {
            // Records are exact even in the shared namespace, because the booking records are the
            // only ones these units place there. For arrays only the upper bound of 12 can be
            // checked from here.
            EXPECT_EQ(records, 11);   // the booking records
            EXPECT_LE(arrays, n.arrays);
        } else {
            EXPECT_EQ(records, n.records);
            EXPECT_EQ(arrays, n.arrays);
        }
    }
    // No path outside the catalogue's list (a misspelt path would land here).
    for (const auto &[path, counts] : seen) {
        SCOPED_TRACE(std::string(path));
        EXPECT_TRUE(std::any_of(std::begin(kNamespaces), std::end(kNamespaces),
                                [&](const NsCount &n) { return n.path == path; }));
    }
}

// Matches the number of members record by record. A total would not do, since a member dropped
// from one record and one added to another would cancel out.
TEST(PartyAndOrderContractTables, RecordsHoldThePublishedNumberOfMembers)
{
    // Catches a record that was added to a table without an expected count; the loop below walks
    // the expectations and would never visit it.
    EXPECT_EQ(std::size(kMemberCounts), allRecords().size());
    for (const MemberCount &c : kMemberCounts) {
        SCOPED_TRACE(std::string(c.record));
        const RecordDesc *r = findRecord(c.record);
        // Must be an ASSERT because the pointer is dereferenced next. It leaves the whole test, so
        // one misspelt record name also hides the results of the records after it.
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->members.size(), c.members);
    }
}

// Checks names within each record. Uniqueness applies to all records, while the order rule leaves
// out those that isBooking() accepts.
TEST(PartyAndOrderContractTables, MemberNamesAreUniqueAndInWireOrder)
{
    for (const RecordDesc *r : allRecords()) {
        SCOPED_TRACE(std::string(r->name));
        std::set<std::string_view> names;
        for (const Member &m : r->members) {
            EXPECT_FALSE(m.name.empty());
            // insert() reports false in second when the name was already present. For booking
            // records this is the only check against repeats, as the strict ordering below is not
            // applied to them.
            EXPECT_TRUE(names.insert(m.name).second) << "repeated member " << m.name;
        }
        // Booking records keep a declared order, which need not be sorted:
        // ProtocolReferenceIntegration comes before ClientReference.
        if (isBooking(r->name))
            continue;
        // Character-code order: capitals before small letters.
        for (std::size_t i = 1; i < r->members.size(); ++i)
            EXPECT_LT(r->members[i - 1].name, r->members[i].name) << "at member " << i;
    }
}

// Derives the expected flags of each member from its kind, its record and the exception list, then
// compares them with the table. Changing a member's kind can therefore require a change of flags
// too.
TEST(PartyAndOrderContractTables, FlagsFollowTheRecordRules)
{
    for (const RecordDesc *r : allRecords()) {
        for (const Member &m : r->members) {
            SCOPED_TRACE(std::string(r->name) + "." + std::string(m.name));
            const bool nillableKind = m.kind == Kind::String || isReference(m.kind);
            const bool nillable = (m.flags & soap::Nillable) != 0;
            // Masks out the two known flags and expects nothing to remain, so a stray bit is
            // caught even when the checks below would pass.
            EXPECT_EQ(m.flags & ~(soap::Optional | soap::Nillable), 0);
            if (isBooking(r->name)) {
                EXPECT_EQ(m.flags & soap::Optional, 0);   // required: no presence flag
                // Required does not mean non-nillable: a booking string must be present but may be
                // nil. The exception list is not consulted here, so a booking value member can
                // never be nillable.
                EXPECT_EQ(nillable, nillableKind);
            } else {
                EXPECT_NE(m.flags & soap::Optional, 0);
                // A string gets true from its kind alone. Pessoa.GerarCIOT is a value member and
                // gets true only through its entry in the exception list; without that entry the
                // expected value would be false.
                EXPECT_EQ(nillable, nillableKind || isNillableValue(r->name, m.name));
            }
        }
    }
    // Every listed exception exists and is a value member.
    for (const NillableValue &v : kNillableValues) {
        SCOPED_TRACE(std::string(v.record) + "." + std::string(v.member));
        const RecordDesc *r = findRecord(v.record);
        ASSERT_NE(r, nullptr);
        const auto m = std::find_if(r->members.begin(), r->members.end(),
                                    [&](const Member &x) { return x.name == v.member; });
        ASSERT_NE(m, r->members.end());
        // An entry for a string, record or array would change nothing above, because its kind
        // already makes it nillable. This keeps such idle entries out of the list.
        EXPECT_FALSE(m->kind == Kind::String || isReference(m->kind));
    }
}

// Follows each member's type name to its definition and checks the item name that goes with it.
// The names belonging to other units are collected on the way, so that their lists can be checked
// for leftovers at the end.
TEST(PartyAndOrderContractTables, MemberTypesResolve)
{
    std::set<std::string_view> foreignUsed;
    for (const RecordDesc *r : allRecords()) {
        for (const Member &m : r->members) {
            SCOPED_TRACE(std::string(r->name) + "." + std::string(m.name));
            switch (m.kind) {
            case Kind::Record:
                // The type is a full contract name, so a bare Produto would not resolve: both
                // records of that XML name are registered with a qualifier.
                EXPECT_NE(findRecord(m.type), nullptr) << m.type;
                EXPECT_TRUE(m.itemName.empty());
                break;
            case Kind::Array:
                // The arrays of these units are tried first. Only a name not found among them may
                // be a primitive array, and anything else fails.
                if (const ArrayDesc *a = findArray(m.type)) {
                    // Items are named after the element's XML name.
                    EXPECT_EQ(m.itemName, soap::xmlName(a->itemType));
                } else {
                    const auto it = std::find(std::begin(kPrimitiveArrays), std::end(kPrimitiveArrays), m.type);
                    // Must stop the test here, because the iterator becomes an index on the next
                    // line and the end position would read past kPrimitiveItems.
                    ASSERT_NE(it, std::end(kPrimitiveArrays)) << m.type;
                    // The position found in one list selects the item name in the other:
                    // ArrayOfint sits at index 1, so the item name must be int.
                    EXPECT_EQ(m.itemName, kPrimitiveItems[it - std::begin(kPrimitiveArrays)]);
                    foreignUsed.insert(m.type);
                }
                break;
            case Kind::Enum:
                EXPECT_TRUE(contains(kForeignEnums, m.type)) << m.type;
                // An enumeration must not share its contract name with a record, or the same type
                // name would lead to two different definitions.
                EXPECT_EQ(findRecord(m.type), nullptr);
                EXPECT_TRUE(m.itemName.empty());
                foreignUsed.insert(m.type);
                break;
            // The remaining kinds are complete in themselves, so a type or item name on one of
            // them would mean that the kind or the name is wrong.
            default:
                EXPECT_TRUE(m.type.empty());
                EXPECT_TRUE(m.itemName.empty());
                break;
            }
        }
    }
    // The list of foreign names holds nothing unused.
    EXPECT_EQ(foreignUsed.size(), std::size(kForeignEnums) + std::size(kPrimitiveArrays));
}

// Covers the other half of the foreign names: MemberTypesResolve shows that they are used, this
// test that the enumeration and primitive tables define them.
TEST(PartyAndOrderContractTables, ForeignNamesExistWhereTheyAreDefined)
{
    const auto enums = freight::freightEnums();
    for (std::string_view name : kForeignEnums) {
        SCOPED_TRACE(std::string(name));
        EXPECT_TRUE(std::any_of(enums.begin(), enums.end(), [&](const soap::EnumDesc &e) { return e.name == name; }));
    }
    const auto primitives = soap::primitiveArrays();
    // Has to hold before the loop, which uses one index for both lists and would otherwise run
    // past the shorter one. The order must agree as well as the names.
    ASSERT_EQ(primitives.size(), std::size(kPrimitiveArrays));
    for (std::size_t i = 0; i < primitives.size(); ++i)
        EXPECT_EQ(primitives[i].name, kPrimitiveArrays[i]);
}

// Counts one namespace across the load units and the booking unit, which gives the full totals
// that the per-namespace test cannot reach from units() alone.
TEST(PartyAndOrderContractTables, SharedLoadNamespaceAddsUpWithTheLoadUnits)
{
    constexpr std::string_view kPath = "Dominio.ObjetosDeValor.WebService.Carga";
    const NsCount *expected = std::find_if(std::begin(kNamespaces), std::end(kNamespaces),
                                           [&](const NsCount &n) { return n.path == kPath; });
    ASSERT_NE(expected, std::end(kNamespaces));
    int records = 0;
    int arrays = 0;
    // Filtering by path is needed because a unit may also hold types of other namespaces. Of the
    // 40 records expected, 11 are the booking ones, so the three other units must supply 29
    // together.
    for (const auto recs : {freight::loadIntegrationRecords(), freight::loadContractRecords(),
                            freight::webServiceOrderRecords(), freight::bookingRecords()})
        records += int(std::count_if(recs.begin(), recs.end(), [&](const RecordDesc &r) { return r.ns.path == kPath; }));
    // Booking is left out because it has no array table. The three units named here must supply
    // all 12 arrays.
    for (const auto arrs : {freight::loadIntegrationArrays(), freight::loadContractArrays(),
                            freight::webServiceOrderArrays()})
        arrays += int(std::count_if(arrs.begin(), arrs.end(), [&](const ArrayDesc &a) { return a.ns.path == kPath; }));
    EXPECT_EQ(records, expected->records);
    EXPECT_EQ(arrays, expected->arrays);
}

// Works out from the member kinds whether a record owns anything and compares the answer with a
// fixed list. Adding, say, a decimal to a listed record fails here until its name is taken off the
// list.
TEST(PartyAndOrderContractTables, OnlyThePublishedRecordsOwnNothing)
{
    // Records with no record, decimal, dateTime or record-array member: no release step.
    constexpr std::string_view kOwnNothing[] = {
        "NotaFiscalContabilizacao", "Canhoto",
        "MarcaProduto", "TipoEmbalagem", "Deposito",
        "TipoCargaEmbarcador", "TipoOperacao", "UnidadeDeMedida", "MotoristaContato", "AgrupamentoCarga",
        "EDINotfis", "FreteNegociadoAprovador", "Averbacao", "Anexo", "PropostaComercial", "SubareaCliente",
        "Embarcador.Carga.MontagemCarga.BlocoCarregamento", "CentroCusto", "TipoDetalhe", "FaixaTemperatura",
        "EmpresaResponsavel", "Embarcador.Carga.BlocoCarregamento", "Doca",
        "Navio",
        "Banco", "EnderecoDadosComplementares", "Pais", "Regiao", "MesoRegiao", "ObjetosDeValor.Empresa",
        "ObjetosDeValor.Filial", "ObjetosDeValor.Motorista", "PerfilAcesso",
        "Embarcador.Financeiro.CentroResultado", "PlanoDeConta", "Justificativa", "ContaContabil",
        "Marca", "SegmentoVeiculo", "TecnologiaRastreador", "TipoComunicacaoRastreador",
        "InformacoesAdicionais", "TipoDT", "UnidadeNegocio", "TipoPercurso", "RetornoAlteracaoPedido",
        "Filiais", "Organizacao", "JustificativaCancelamento", "Documento", "WebService.Rest.Motorista",
        "AtualizacaoStatusEtapa",
        "BookingPortageCargoDetails", "RetornoBooking",
    };
    for (const RecordDesc *r : allRecords()) {
        SCOPED_TRACE(std::string(r->name));
        // Strings and primitive arrays do not count as owned. BookingPortageRoutingInformation
        // owns something because its PortOfLoading is a dateTime, so it must not be listed.
        const bool owns = std::any_of(r->members.begin(), r->members.end(), [](const Member &m) {
            if (m.kind == Kind::Array) {
                const ArrayDesc *a = findArray(m.type);
                // A primitive array is not found and gives null, so the null test must come before
                // itemKind is read.
                return a != nullptr && a->itemKind == Kind::Record;
            }
            return m.kind == Kind::Record || m.kind == Kind::Decimal || m.kind == Kind::DateTime;
        });
        // With two booleans, not equal means that exactly one is true: a record either owns
        // something or is listed, never both and never neither.
        EXPECT_NE(owns, contains(kOwnNothing, r->name));
    }
    // The loop above starts from the records and would not notice a listed name that matches none
    // of them, such as one left behind by a rename.
    for (std::string_view name : kOwnNothing)
        EXPECT_NE(findRecord(name), nullptr) << name;
}

// Ties each array to its item record by kind, namespace and name, then checks whether some member
// refers to the array.
TEST(PartyAndOrderContractTables, ArraysFollowTheNamingRule)
{
    for (const ArrayDesc *a : allArrays()) {
        SCOPED_TRACE(std::string(a->name));
        EXPECT_EQ(a->itemKind, Kind::Record);
        const RecordDesc *item = findRecord(a->itemType);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(a->ns.path, item->ns.path);
        // XML names are compared because a qualifier stands in front of the whole contract name:
        // ObjetosDeValor.ArrayOfMotorista belongs to ObjetosDeValor.Motorista, and putting ArrayOf
        // before the full item name would not match.
        EXPECT_EQ(soap::xmlName(a->name), "ArrayOf" + std::string(soap::xmlName(a->itemType)));
    }
    // Every array is carried by a member here, or else only by other units' members,
    // result wrappers, pages or operation parameters.
    std::set<std::string_view> carried;
    for (const RecordDesc *r : allRecords())
        for (const Member &m : r->members)
            if (m.kind == Kind::Array)
                carried.insert(m.type);
    constexpr std::string_view kCarriedElsewhere[] = {
        "ArrayOfRateioFreteProduto", "ArrayOfCarregamento", "ArrayOfCargaPedidoProduto",
        "ArrayOfDistribuicao", "ArrayOfEDINotfis", "ArrayOfTipoCargaEmbarcador",
        "Embarcador.Carga.ArrayOfBlocoCarregamento", "ArrayOfTransbordo",
        "ObjetosDeValor.ArrayOfMotorista", "ArrayOfContaContabil", "ArrayOfRetornoAlteracaoPedido",
        "ArrayOfCargaCancelamento", "ArrayOfAtualizacaoStatusEtapa",
    };
    for (const ArrayDesc *a : allArrays()) {
        SCOPED_TRACE(std::string(a->name));
        // Exactly one side must be true. The list has 13 names, so the other 35 of the 48 arrays
        // must be carried by a member here. Once a member starts to use a listed array, its name
        // has to leave the list.
        EXPECT_NE(carried.count(a->name) != 0, contains(kCarriedElsewhere, a->name));
    }
    for (std::string_view name : kCarriedElsewhere)
        EXPECT_NE(findArray(name), nullptr) << name;
}

// Puts records and arrays into one pool, since they share the space of contract names, and checks
// uniqueness first and qualifiers second. The counts by XML name must be complete before the
// second loop reads them.
TEST(PartyAndOrderContractTables, ContractNamesAreQualifiedExactlyWhereXmlNamesRepeat)
{
    struct Entry { std::string_view name; std::string_view path; };
    std::vector<Entry> entries;
    for (const RecordDesc *r : allRecords())
        entries.push_back({r->name, r->ns.path});
    for (const ArrayDesc *a : allArrays())
        entries.push_back({a->name, a->ns.path});

    std::map<std::string_view, int> byXml;
    std::set<std::pair<std::string_view, std::string_view>> nsAndXml;
    std::set<std::string_view> names;
    for (const Entry &e : entries) {
        ++byXml[soap::xmlName(e.name)];
        // findRecord() and findArray() stop at the first match, so a repeated contract name would
        // make the second type unreachable for the other tests.
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
        // Two types may share an XML name only in different namespaces, because namespace and XML
        // name together identify a type on the wire.
        EXPECT_TRUE(nsAndXml.insert({e.path, soap::xmlName(e.name)}).second) << e.name;
    }
    for (const Entry &e : entries) {
        SCOPED_TRACE(std::string(e.name));
        // Searches from the end because a qualifier can contain dots itself:
        // Embarcador.Financeiro.CentroResultado splits into Embarcador.Financeiro and
        // CentroResultado.
        const auto dot = e.name.rfind('.');
        if (dot != std::string_view::npos) {
            EXPECT_EQ(e.name.substr(0, dot), qualifier(e.path));
        }
        // CentroResultado occurs in two namespaces and counts 2, so both contract names need a
        // qualifier. A qualified name whose XML name occurs once here also passes, as
        // WebService.Carga.Resumo.Carga does.
        if (byXml[soap::xmlName(e.name)] > 1) {
            EXPECT_NE(dot, std::string_view::npos) << "repeated XML name left unqualified";
        }
    }
}

// Guards against well-meant spelling corrections. Similar members differ between records, Renavam
// in one and Renavan in another, Inscricao_ST and InscricaoST likewise, so a replacement across
// all tables would break one of each pair.
TEST(PartyAndOrderContractTables, ServiceSpellingsAreKept)
{
    // Names that look like typos and must travel exactly so.
    const struct { std::string_view record, member; } cases[] = {
        {"Embarcador.NFe.NotaFiscal", "DataHoraCriacaoEmbrcador"},
        {"Embarcador.Pedido.Produto", "CodigocEAN"},
        {"Embarcador.Pedido.Produto", "MetroCubito"},
        {"Embarcador.Pedido.Produto", "QtdPalet"},
        {"RateioFreteProdutoComponentes", "ValorRateadoComponete"},
        {"Embarcador.Carga.Motorista", "tipoMotorista"},
        {"Container", "DencidadeProduto"},
        {"Pessoa", "ExigirNumeroNumeroReferenciaCliente"},
        {"GrupoPessoa", "TiposOperacaoes"},
        {"ObjetosDeValor.Empresa", "Inscricao_ST"},
        {"Embarcador.Pessoas.Empresa", "InscricaoST"},
        {"Justificativa", "CodigoIntegradao"},
        {"JustificativaCancelamento", "CodigoIntegradao"},
        {"Embarcador.Frota.Veiculo", "Renavam"},
        {"Equipamento", "Renavan"},
        {"PedidoAgrupamento", "NotasFiscal"},
        {"BookingStatus", "StatusMaritme"},
        {"BookingPortageRoutingInformation", "PortOfoadingLocation"},
        {"BookingPortageRoutingInformation", "PortOfDischargLocation"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.record) + "." + std::string(c.member));
        const RecordDesc *r = findRecord(c.record);
        ASSERT_NE(r, nullptr);
        // Looks for the exact name only; a member's kind, flags and position are left to the other
        // tests.
        EXPECT_TRUE(std::any_of(r->members.begin(), r->members.end(),
                                [&](const Member &m) { return m.name == c.member; }));
    }
    EXPECT_NE(findRecord("BookingStatusMaritme"), nullptr);
}

// Fixes the member order of Booking itself, which the general order test passes over, and the
// kinds of members that are easily made alike by mistake.
TEST(PartyAndOrderContractTables, BookingKeepsItsOwnOrderAndTypes)
{
    const RecordDesc *booking = findRecord("Booking");
    ASSERT_NE(booking, nullptr);
    const std::string_view order[] = {"ProtocolReferenceIntegration", "ClientReference", "Reference",
                                      "ModeOfTransport", "TypeOfTransport", "Status", "Portage", "Container"};
    // Equal sizes are needed before the loop, which indexes both lists together.
    ASSERT_EQ(booking->members.size(), std::size(order));
    for (std::size_t i = 0; i < std::size(order); ++i)
        EXPECT_EQ(booking->members[i].name, order[i]);

    // One member name, two types.
    const struct { std::string_view record, member; Kind kind; } cases[] = {
        {"BookingPortageFreight", "VoyageNo", Kind::String},
        {"BookingPortageRoutingInformation", "VoyageNo", Kind::Int},
        {"BookingPortageFreight", "PortOfLoading", Kind::String},
        {"BookingPortageRoutingInformation", "PortOfLoading", Kind::DateTime},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.record) + "." + std::string(c.member));
        const RecordDesc *r = findRecord(c.record);
        ASSERT_NE(r, nullptr);
        const auto m = std::find_if(r->members.begin(), r->members.end(),
                                    [&](const Member &x) { return x.name == c.member; });
        ASSERT_NE(m, r->members.end());
        // The kind depends on the record as well as the member name: VoyageNo is text in
        // BookingPortageFreight and an integer in BookingPortageRoutingInformation. Copying a
        // member line between the two records would fail here.
        EXPECT_EQ(m->kind, c.kind);
    }
}

} // namespace
