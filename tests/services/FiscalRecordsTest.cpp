// The records of the nota-fiscal, CT-e and MDF-e interfaces: one sweep over
// their descriptors, then records as a caller fills and releases them.
#include "contracts/services/CteLettersInvoices.h"
#include "contracts/services/CteRequestsInsurance.h"
#include "contracts/services/ICTe.h"
#include "contracts/services/IMDFe.h"
#include "contracts/services/INFe.h"
#include "platform/soap/Catalogue.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/ReleaseObserver.h"
#include "platform/soap/TRemotable.h"
#include "platform/soap/WireOutline.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vexor::contracts::services {
namespace {

using soap::Kind;
using soap::RecordPtr;
using soap::TRemotable;
using Strings = std::vector<std::string>;

// Five groups, 61 records in total as the first test counts them. A further group has to be added
// here, or the sweeps pass over it.
std::vector<std::span<const soap::RecordDesc>> fiscalRecords()
{
    return {nfeRecords(), cteWrapperRecords(), cteLettersInvoicesRecords(), cteRequestsInsuranceRecords(),
            mdfeRecords()};
}
std::vector<std::span<const soap::ArrayDesc>> fiscalArrays()
{
    return {nfeArrays(), cteLettersInvoicesArrays(), cteRequestsInsuranceArrays(), mdfeArrays()};
}
std::vector<std::span<const soap::EnumDesc>> fiscalEnums()
{
    return {nfeEnums(), cteEnums(), cteLettersInvoicesEnums(), cteRequestsInsuranceEnums(), mdfeEnums()};
}

// Name of the element that one array item travels in. Records and enumerations use the XML name of
// their contract, without its qualifier: MDFe.ValePedagio gives ValePedagio. For the other kinds
// the kind alone decides, and the item type isn't used.
std::string_view elementXmlName(Kind itemKind, std::string_view itemType)
{
    return itemKind == Kind::Record || itemKind == Kind::Enum ? soap::xmlName(itemType) : soap::xmlTypeName(itemKind);
}

class FiscalCatalogue : public ::testing::Test {
protected:
    // Runs before each test on the one shared catalogue, so adding the same descriptors again must
    // leave its list of duplicates empty, which a test below checks.
    void SetUp() override { addMdfeCatalogue(soap::catalogue()); }
};

// Wire order is character-code order; every member optional; strings,
// records and arrays nillable, and of the other kinds only those listed.
TEST_F(FiscalCatalogue, MembersStandInWireOrderWithTheirFlags)
{
    // Members of other kinds that are nillable all the same. Those met in the sweep are collected
    // and the two sets compared at the end, so an unlisted nillable member fails, and so does a
    // listed one that has stopped being nillable.
    const std::set<std::string> nillableOthers = {
        "MDFe.ValePedagio.TipoCompra",    "Faturas.SituacaoFatura",       "CTeFatura.SituacaoFatura",
        "DadosAverbacao.Percentual",      "DadosAverbacao.DataRetorno",   "ApoliceSeguro.DataUltimoAlerta",
        "CCe.DataEmissao",                "CCe.DataRetornoSefaz",         "Faturas.DataEmissaoFatura",
        "CTeFatura.DataEmissaoFatura",
    };
    std::set<std::string> seenNillableOthers;
    int records = 0;
    for (auto span : fiscalRecords())
        for (const soap::RecordDesc &r : span) {
            SCOPED_TRACE(std::string(r.name));
            ++records;
            ASSERT_FALSE(r.members.empty());
            for (std::size_t i = 0; i < r.members.size(); ++i) {
                const soap::Member &m = r.members[i];
                const std::string path = std::string(r.name) + "." + std::string(m.name);
                SCOPED_TRACE(path);
                if (i > 0) {
                    // The strict comparison also rules out a repeated name. Capitals sort before
                    // small letters, which puts tentativasIntegracao last in DadosAverbacao.
                    EXPECT_LT(r.members[i - 1].name, m.name) << "not in character-code order";
                }
                EXPECT_TRUE(m.flags & soap::Optional);
                EXPECT_EQ(int(m.flags) & ~(soap::Optional | soap::Nillable), 0);
                const bool nillableKind = m.kind == Kind::String || m.kind == Kind::Record || m.kind == Kind::Array;
                if (!nillableKind && (m.flags & soap::Nillable))
                    seenNillableOthers.insert(path);
                if (nillableKind) {
                    EXPECT_TRUE(m.flags & soap::Nillable);
                }
            }
        }
    EXPECT_EQ(records, 15 + 16 + 9 + 11 + 10);
    EXPECT_EQ(seenNillableOthers, nillableOthers);
}

TEST_F(FiscalCatalogue, ReferencesResolveAndArraysNameTheirItems)
{
    const soap::Catalogue &c = soap::catalogue();
    for (auto span : fiscalRecords())
        for (const soap::RecordDesc &r : span)
            for (const soap::Member &m : r.members) {
                SCOPED_TRACE(std::string(r.name) + "." + std::string(m.name));
                if (m.kind == Kind::Record) {
                    EXPECT_NE(c.record(m.type), nullptr) << m.type;
                } else if (m.kind == Kind::Enum) {
                    EXPECT_NE(c.enumeration(m.type), nullptr) << m.type;
                } else if (m.kind == Kind::Array) {
                    const soap::ArrayDesc *a = c.array(m.type);
                    ASSERT_NE(a, nullptr) << m.type;
                    EXPECT_EQ(m.itemName, elementXmlName(a->itemKind, a->itemType));
                } else {
                    EXPECT_TRUE(m.type.empty());
                }
            }
    for (auto span : fiscalArrays())
        for (const soap::ArrayDesc &a : span) {
            SCOPED_TRACE(std::string(a.name));
            // The array's name is checked against its item: MDFe.ArrayOfValePedagio loses its
            // qualifier and must equal ArrayOf followed by ValePedagio.
            EXPECT_EQ(soap::xmlName(a.name), "ArrayOf" + std::string(elementXmlName(a.itemKind, a.itemType)));
            // Each of these arrays holds records that live in the array's own namespace. An array
            // of plain values or of enumerations would stop the test here.
            const soap::RecordDesc *item = c.record(a.itemType);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->ns.path, a.ns.path);
        }
    for (auto span : fiscalEnums())
        for (const soap::EnumDesc &e : span) {
            // A set drops repeated values, so equal sizes mean that no name occurs twice in the
            // enumeration.
            const std::set<std::string_view> distinct(e.values.begin(), e.values.end());
            EXPECT_EQ(distinct.size(), e.values.size()) << e.name;
        }
    const soap::ScalarDesc *stream = c.scalar("StreamBody");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->kind, Kind::Stream);
    EXPECT_EQ(soap::namespaceUri(stream->ns), soap::kMessageNamespace);
    EXPECT_TRUE(c.duplicates().empty());
}

// A qualified name carries its namespace's tail; a bare one is unique.
TEST_F(FiscalCatalogue, QualifiedNamesMatchTheirNamespace)
{
    const std::pair<std::string_view, std::string_view> rows[] = {
        {"MDFe.ValePedagio", "Dominio.ObjetosDeValor.MDFe"},
        {"MDFe.ArrayOfValePedagio", "Dominio.ObjetosDeValor.MDFe"},
        {"WebService.CTe.CTeComplementar", "Dominio.ObjetosDeValor.WebService.CTe"},
        {"WebService.Ocorrencia.Pedido", "Dominio.ObjetosDeValor.WebService.Ocorrencia"},
        {"WebService.Ocorrencia.ArrayOfPedido", "Dominio.ObjetosDeValor.WebService.Ocorrencia"},
    };
    const soap::Catalogue &c = soap::catalogue();
    for (const auto &[name, path] : rows) {
        SCOPED_TRACE(std::string(name));
        // A row may name a record or an array, so the records are tried first and the arrays
        // otherwise.
        const soap::Namespace *ns = c.record(name) ? &c.record(name)->ns : &c.array(name)->ns;
        EXPECT_EQ(ns->path, path);
    }
    for (auto span : fiscalRecords())
        for (const soap::RecordDesc &r : span)
            if (r.name.find('.') == std::string_view::npos) {
                // Compares addresses, not contents: if two records had the same bare name, the
                // lookup could return just one of them and the other would fail here.
                EXPECT_EQ(c.record(r.name), &r);
            }
}

// Each record builds as record and element type and, empty, releases only itself.
TEST_F(FiscalCatalogue, EmptyRecordsReleaseOnlyThemselves)
{
    int released = 0;
    // The observer holds a reference to the local counter, so the previous one has to be put back
    // before the function returns. A fatal check inside the loop would return early and leave this
    // observer in place; the non-fatal ones used there don't.
    auto previous = soap::setReleaseObserver([&](const soap::ReleaseEvent &) { ++released; });
    for (auto span : fiscalRecords())
        for (const soap::RecordDesc &r : span)
            for (bool element : {false, true}) {
                SCOPED_TRACE(std::string(r.name));
                // Set back for each build, so the 1 expected below is the record alone, and no
                // member object was created along with it.
                released = 0;
                RecordPtr rec = soap::createRecord(r.name, element);
                EXPECT_EQ(rec->isElementType(), element);
                EXPECT_TRUE(soap::writtenElements(*rec).empty());
                rec.reset();
                EXPECT_EQ(released, 1);
            }
    soap::setReleaseObserver(std::move(previous));
}

// Records filled by a caller; released objects are recorded by label.
class FiscalRecord : public FiscalCatalogue {
protected:
    void SetUp() override
    {
        FiscalCatalogue::SetUp();
        // Translates release events into labels. The observer captures the fixture, so TearDown
        // has to replace it before the fixture is destroyed.
        m_previous = soap::setReleaseObserver([this](const soap::ReleaseEvent &e) {
            auto it = m_labels.find(e.object);
            if (it != m_labels.end()) {
                order.push_back(it->second);
                // Forgets the address once released, as a later object may be allocated at the
                // same place and would otherwise be reported under the old label.
                m_labels.erase(it);
            } else {
                // An object without a label is still recorded, by contract name or as a question
                // mark, so an unexpected release lengthens the list and fails the comparison.
                order.push_back(e.what == soap::Released::Record ? std::string(e.name) : "?");
            }
        });
    }
    void TearDown() override { soap::setReleaseObserver(std::move(m_previous)); }

    template <class T>
    T *label(T *object, std::string name)
    {
        m_labels[object] = std::move(name);
        return object;
    }
    RecordPtr make(std::string_view contract, std::string l)
    {
        auto r = soap::createRecord(contract);
        label(r.get(), std::move(l));
        return r;
    }
    // Creates the record that the member's descriptor asks for and gives it to the parent.
    // setRecord is expected to return null, so each member is to be filled once. The returned
    // pointer doesn't own the child; it serves to fill it until the parent is released.
    TRemotable *put(TRemotable &parent, const char *member, std::string l)
    {
        auto r = make(parent.member(member).type, std::move(l));
        TRemotable *raw = r.get();
        EXPECT_EQ(parent.setRecord(member, std::move(r)), nullptr);
        return raw;
    }
    void putDecimal(TRemotable &parent, const char *member, std::string l)
    {
        auto d = std::make_unique<soap::TXSDecimal>(QStringLiteral("10.50"));
        label(d.get(), std::move(l));
        parent.setDecimal(member, std::move(d));
    }
    void putDate(TRemotable &parent, const char *member, std::string l)
    {
        auto d = std::make_unique<soap::TXSDateTime>(QDateTime(QDate(2025, 3, 4), QTime(5, 6), Qt::UTC));
        label(d.get(), std::move(l));
        parent.setDateTime(member, std::move(d));
    }
    // Builds the items from the array's own item type and hands the list over in one call. A null
    // label makes a null item that keeps its place, so the returned pointers line up with the
    // labels: with dados1, null, dados2 the last one is at index 2.
    std::vector<TRemotable *> putItems(TRemotable &parent, const char *member, std::initializer_list<const char *> ls)
    {
        const soap::ArrayDesc *a = soap::catalogue().array(parent.member(member).type);
        soap::RecordList items;
        std::vector<TRemotable *> raw;
        for (const char *l : ls) {
            items.push_back(l ? make(a->itemType, l) : nullptr);
            raw.push_back(items.back().get());
        }
        parent.setRecords(member, std::move(items));
        return raw;
    }

    // Labels in the order of release. It keeps growing during a test, so a test with several
    // stages clears it before starting the next.
    Strings order;

private:
    std::map<const void *, std::string> m_labels;
    soap::ReleaseObserver m_previous;
};

TEST_F(FiscalRecord, FaturasCTeReleasesItsInvoicesThenItsMembers)
{
    auto fatura = make("FaturasCTe", "faturasCTe");
    // Written out of member order on purpose.
    put(*fatura, "Viagem", "viagem");
    putDecimal(*fatura, "ValorTotal", "valorTotal");
    auto items = putItems(*fatura, "Faturas", {"fatura1", "fatura2"});
    putDate(*items[0], "DataEmissaoFatura", "fatura1.data");
    putDecimal(*items[0], "ValorAgrupado", "fatura1.valor");
    putDate(*items[1], "DataEmissaoFatura", "fatura2.data");
    putDecimal(*items[1], "ValorAgrupado", "fatura2.valor");
    put(*fatura, "Favorecido", "favorecido");
    put(*fatura, "Empresa", "empresa");
    putDecimal(*fatura, "ValorIndividual", "valorIndividual");
    putDecimal(*fatura, "Desconto", "desconto");
    // Counts the declared members; seven of them are filled here.
    EXPECT_EQ(fatura->memberCount(), 20);
    fatura.reset();
    // The record comes first, then its array items, each followed by its own members, then the
    // single members in wire order. Arrays go ahead of the rest: Desconto and Empresa sort before
    // Faturas by name, yet are released after the invoices.
    EXPECT_EQ(order, (Strings{"faturasCTe", "fatura1", "fatura1.data", "fatura1.valor", "fatura2", "fatura2.data",
                              "fatura2.valor", "desconto", "empresa", "favorecido", "valorIndividual", "valorTotal",
                              "viagem"}));
    // The CT-e with its invoice: FaturasCTe's members without the list, and one invoice's.
    EXPECT_EQ(soap::createRecord("CTeFatura")->memberCount(), 25);
    // An absent member gives -1. The list is gone and the members of one invoice stand in its
    // place: 20 - 1 leaves 19, and six more make 25.
    EXPECT_EQ(soap::createRecord("CTeFatura")->indexOf("Faturas"), -1);
}

TEST_F(FiscalRecord, DadosAverbacaoReleasesItsPolicyDownToTheInsurersParty)
{
    auto wrapper = make("RetornoOfArrayOfDadosAverbacao_S2VakUsz", "retorno");
    // The null item in the middle produces no release event, so dados2 follows directly after
    // dados1 and what dados1 carried.
    auto dados = putItems(*wrapper, "Objeto", {"dados1", nullptr, "dados2"});
    putDecimal(*dados[0], "Percentual", "percentual");
    TRemotable *apolice = put(*dados[0], "ApoliceSeguroAverbacao", "apolice");
    putDecimal(*dados[0], "Adicional", "adicional");
    put(*dados[0], "CTe", "cte");
    putDate(*dados[0], "DataRetorno", "dataRetorno");
    putDecimal(*dados[0], "IOF", "iof");
    putDecimal(*dados[0], "Desconto", "desconto");
    TRemotable *seguradora = put(*apolice, "Seguradora", "seguradora");
    put(*seguradora, "ClienteSeguradora", "cliente");
    putDate(*apolice, "FimVigencia", "fim");
    putDate(*apolice, "DataUltimoAlerta", "alerta");
    wrapper.reset();
    // Release goes depth first: the policy's dates, its insurer and the insurer's client come out
    // before cte, the next member of dados1. Within one record the names decide, Adicional,
    // ApoliceSeguroAverbacao, CTe, DataRetorno and so on, whatever the order of filling.
    EXPECT_EQ(order, (Strings{"retorno", "dados1", "adicional", "apolice", "alerta", "fim", "seguradora", "cliente",
                              "cte", "dataRetorno", "desconto", "iof", "percentual", "dados2"}));
}

TEST_F(FiscalRecord, MDFeManualReleasesItsObjectArraysThenTheVehicle)
{
    auto manual = make("MDFeManual", "manual");
    put(*manual, "Veiculo", "veiculo");
    // Plain values and not objects, so this array leaves no trace in the release order.
    manual->setValues("ProtocolosDasCargas", {101, 102});
    putItems(*manual, "Motoristas", {"motorista"});
    auto vales = putItems(*manual, "ListaValePedagio", {"vale1", "vale2"});
    putDecimal(*vales[1], "ValorValePedagio", "vale2.valor");
    putItems(*manual, "ListaCIOT", {"ciot1", "ciot2"});
    EXPECT_FALSE(manual->isRecordArray("ProtocolosDasCargas"));
    manual.reset();
    EXPECT_EQ(order, (Strings{"manual", "ciot1", "ciot2", "vale1", "vale2", "vale2.valor", "motorista", "veiculo"}));
}

TEST_F(FiscalRecord, MDFeAquaviarioReleasesTerminalsFirst)
{
    auto aqua = make("MDFeAquaviario", "aquaviario");
    // Filled in the exact reverse of wire order, with the member name as label, so the expected
    // list can't come from the order of filling.
    for (const char *m : {"Viagem", "TransportadoraEmitente", "PortoEmbarque", "PortoDesembarque", "Origem", "MDFe",
                          "Destino"})
        put(*aqua, m, m);
    putItems(*aqua, "TerminaisOrigem", {"origem1"});
    putItems(*aqua, "TerminaisDestino", {"destino1", "destino2"});
    EXPECT_EQ(aqua->record("TransportadoraEmitente")->contractName(), "ObjetosDeValor.Empresa");
    aqua.reset();
    // The terminal arrays lead although their names sort after Destino and Origem. Among
    // themselves they keep wire order, TerminaisDestino before TerminaisOrigem.
    EXPECT_EQ(order, (Strings{"aquaviario", "destino1", "destino2", "origem1", "Destino", "MDFe", "Origem",
                              "PortoDesembarque", "PortoEmbarque", "TransportadoraEmitente", "Viagem"}));
}

TEST_F(FiscalRecord, ComplementsOccurrencesAndPagesReleaseWhatTheyCarry)
{
    // In C++ compl is another spelling of the operator ~, so the plain word can't serve as a
    // variable name.
    auto compl_ = make("WebService.CTe.CTeComplementar", "complementar");
    TRemotable *ocorrencia = put(*compl_, "Ocorrencia", "ocorrencia");
    putItems(*ocorrencia, "Pedidos", {"pedido1", "pedido2", "pedido3"});
    put(*compl_, "CTe", "cte");
    compl_.reset();
    EXPECT_EQ(order, (Strings{"complementar", "cte", "ocorrencia", "pedido1", "pedido2", "pedido3"}));

    order.clear();
    auto retorno = make("RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU", "retorno");
    TRemotable *pagina = put(*retorno, "Objeto", "pagina");
    auto canhotos = putItems(*pagina, "Itens", {"canhoto1", "canhoto2"});
    put(*canhotos[0], "Destinatario", "destinatario1");
    retorno.reset();
    EXPECT_EQ(order, (Strings{"retorno", "pagina", "canhoto1", "destinatario1", "canhoto2"}));

    order.clear();
    auto token = make("TokenNF", "token");
    put(*token, "AverbacaoNF", "averbacao");
    token.reset();
    auto status = make("RetornoOfStatusMDFeCgwIm_SdB", "status");
    status->setEnum("Objeto", 3);
    status.reset();
    // Both records of this stage share one list. An enumeration value isn't an object to release,
    // so the status wrapper appears alone.
    EXPECT_EQ(order, (Strings{"token", "averbacao", "status"}));
}

// A member is written only once written, with whatever value.
TEST_F(FiscalRecord, WritesOnlyWhatWasWritten)
{
    auto chave = soap::createRecord("NotaFiscalChave");
    chave->setString("ChaveNFe", QStringLiteral("3525"));
    EXPECT_EQ(soap::writtenElements(*chave), Strings{"ChaveNFe"});
    chave->setEnum("TipoNotaFiscalIntegrada", 1);
    // Zero is a value like any other here: setting it marks the member as written. The two
    // enumerations are set in reverse, but come out in wire order.
    chave->setEnum("Status", 0);
    EXPECT_EQ(soap::writtenElements(*chave), (Strings{"ChaveNFe", "Status", "TipoNotaFiscalIntegrada"}));
    EXPECT_EQ(chave->enumName("Status"), "Autorizado");
    EXPECT_EQ(chave->enumName("TipoNotaFiscalIntegrada"), "RemessaPallet");

    auto cce = soap::createRecord("CCe");
    EXPECT_TRUE(soap::writtenElements(*cce).empty());
    cce->setEnum("Status", 0);
    EXPECT_EQ(soap::writtenElements(*cce), Strings{"Status"});
    EXPECT_EQ(cce->enumName("Status"), "EmDigitacao");

    auto manual = soap::createRecord("MDFeManual");
    manual->setValues("ProtocolosDasCargas", {7, 8});
    EXPECT_EQ(soap::writtenElements(*manual), Strings{"ProtocolosDasCargas"});
    EXPECT_EQ(manual->itemCount("ProtocolosDasCargas"), 2);
}

// Names and values letter for letter, the service's misspellings included.
TEST_F(FiscalRecord, EnumerationsAndNamesAsTheServiceSpellsThem)
{
    auto dados = soap::createRecord("DadosAverbacao");
    auto apolice = soap::createRecord("ApoliceSeguro");
    // The same number goes into a member of the same name, but the two records draw on different
    // enumerations: 2 reads Quorum in one and Bradesco in the other. Copying the number from one
    // record to the other would therefore change the insurer.
    dados->setEnum("SeguradoraAverbacao", 2);
    apolice->setEnum("SeguradoraAverbacao", 2);
    EXPECT_EQ(dados->enumName("SeguradoraAverbacao"), "Quorum");
    EXPECT_EQ(apolice->enumName("SeguradoraAverbacao"), "Bradesco");
    const soap::Catalogue &c = soap::catalogue();
    EXPECT_EQ(c.enumeration("IntegradoraAverbacao")->ns.path, "Dominio.Enumeradores");
    EXPECT_EQ(c.enumeration("SeguradoraAverbacao")->ns.path, "Dominio.ObjetosDeValor.Embarcador.Enumeradores");
    EXPECT_EQ(dados->memberCount(), 23);
    EXPECT_EQ(dados->member(22).name, "tentativasIntegracao");
    // Since indexOf gives -1 for an unknown name, a result of zero or more shows that the member
    // exists under this very spelling; correcting it in the descriptor would fail here.
    EXPECT_GE(dados->indexOf("NummeroBooking"), 0);
    EXPECT_GE(soap::createRecord("RetornoIntegracaoPagamento")->indexOf("ProtolocoIntegracao"), 0);

    auto faturas = soap::createRecord("Faturas");
    faturas->setEnum("SituacaoFatura", 0);
    EXPECT_EQ(faturas->enumName("SituacaoFatura"), "EmAntamento");
    auto titulo = soap::createRecord("Titulo");
    titulo->setEnum("StatusPagamento", 2);
    EXPECT_EQ(titulo->enumName("StatusPagamento"), "Atrazada");
    auto vale = soap::createRecord("MDFe.ValePedagio");
    vale->setEnum("TipoCompra", 3);
    EXPECT_EQ(vale->enumName("TipoCompra"), "Cupom");
    EXPECT_EQ(c.enumeration("TipoDocumentoRetorno")->values.size(), 4u);
    EXPECT_EQ(c.enumeration("TipoModalMDFe")->values[2], "Aquaviario");
}

} // namespace
} // namespace vexor::contracts::services
