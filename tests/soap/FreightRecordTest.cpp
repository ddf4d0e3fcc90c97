// Freight records as a caller fills and releases them: deep trees released
// depth first in member order, wrappers releasing what the answer carried,
// presence rules of wrappers and bookings, enumeration values.
#include "ReleaseRecorder.h"

#include "contracts/freight/Registration.h"
#include "platform/soap/Catalogue.h"
#include "platform/soap/TRemotable.h"
#include "platform/soap/WireOutline.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace vexor::contracts::freight {
namespace {

using soap::RecordPtr;
using soap::TRemotable;
using Strings = std::vector<std::string>;

// Shared ground for the release tests: the helpers build a tree through parent members and label
// its objects, and the recorder then shows the order in which they went away.
class FreightRecord : public ::testing::Test {
protected:
    void SetUp() override { addFreightCatalogue(soap::catalogue()); }

    RecordPtr make(std::string_view contract, const char *label)
    {
        auto r = soap::createRecord(contract);
        // The label is tied to the object's address. An object without one is recorded under its
        // contract name, as the replaced-payload test near the end shows.
        rec.label(r.get(), label);
        return r;
    }
    // A new record of the member's type, labelled and handed to the parent.
    TRemotable *put(TRemotable &parent, const char *member, const char *label)
    {
        // The type comes from the parent's member descriptor, so callers name just the member and
        // cannot attach a record of the wrong contract.
        auto r = soap::createRecord(parent.member(member).type);
        // The raw pointer is taken before ownership moves. It stays usable for filling children as
        // long as the parent keeps the record.
        TRemotable *raw = rec.label(r.get(), label);
        // setRecord hands back what the slot held before. Expecting null means put may be used
        // once per member; replacing a record has to go through setRecord directly.
        EXPECT_EQ(parent.setRecord(member, std::move(r)), nullptr);
        return raw;
    }
    void putDecimal(TRemotable &parent, const char *member, const char *label)
    {
        auto d = std::make_unique<soap::TXSDecimal>(QStringLiteral("1.25"));
        rec.label(d.get(), label);
        parent.setDecimal(member, std::move(d));
    }
    void putDate(TRemotable &parent, const char *member, std::string label)
    {
        auto d = std::make_unique<soap::TXSDateTime>(QDateTime(QDate(2024, 5, 6), QTime(7, 8), Qt::UTC));
        rec.label(d.get(), std::move(label));
        parent.setDateTime(member, std::move(d));
    }
    // Items of an array of records; a null label leaves the slot absent.
    std::vector<TRemotable *> putItems(TRemotable &parent, const char *member,
                                       std::initializer_list<const char *> labels)
    {
        // The member names an array contract, and that contract names the item type, so two
        // lookups lead to the record to create.
        const soap::ArrayDesc *a = soap::catalogue().array(parent.member(member).type);
        soap::RecordList items;
        std::vector<TRemotable *> raw;
        for (const char *l : labels) {
            items.push_back(l ? soap::createRecord(a->itemType) : nullptr);
            // Absent slots get a null here too, which keeps the result aligned with the labels:
            // the third label is found at index 2 even when the second is null.
            raw.push_back(l ? rec.label(items.back().get(), l) : nullptr);
        }
        // Moving the list transfers the owners, not the records themselves, so the raw pointers
        // collected above stay good.
        parent.setRecords(member, std::move(items));
        return raw;
    }

    // As a fixture member the recorder outlives the records held as locals in a test body, so it
    // is still there when they are released at scope end.
    soap::testing::ReleaseRecorder rec;
};

TEST_F(FreightRecord, LoadRecordReleasesArraysThenOwnedMembers)
{
    auto carga = make("CargaIntegracao", "carga");
    // Strings and integers are plain values: these two arrays are filled to show that they add
    // nothing to the release order.
    carga->setValues("Lacres", {QStringLiteral("L1"), QStringLiteral("L2")});
    carga->setValues("DiasRestricaoEntrega", {0, 6});
    // Written out of member order on purpose.
    put(*carga, "ZonaTransporte", "zona");
    TRemotable *remetente = put(*carga, "Remetente", "remetente");
    TRemotable *endereco = put(*remetente, "Endereco", "remetente.endereco");
    put(*endereco, "Cidade", "remetente.endereco.cidade");
    putDecimal(*carga, "CubagemTotal", "cubagem");
    put(*carga, "Averbacao", "averbacao");
    auto produtos = putItems(*carga, "Produtos", {"produto1", nullptr, "produto3"});
    putDecimal(*produtos[0], "Quantidade", "produto1.quantidade");
    auto lotes = putItems(*produtos[0], "ProdutoLotes", {"lote"});
    putDate(*lotes[0], "DataValidade", "lote.validade");
    putDate(*lotes[0], "DataFabricacao", "lote.fabricacao");
    put(*produtos[0], "MarcaProduto", "produto1.marca");
    put(*produtos[2], "TipoEmbalagem", "produto3.embalagem");
    putItems(*carga, "NotasFiscais", {"nota"});
    // Drops whatever was recorded during filling, so that the expected list starts with the root.
    rec.order.clear();

    carga.reset();
    // A record reports itself first, then its record arrays in member order, then its single owned
    // members in member order, going down fully at each step. That is why nota and the products
    // come before averbacao, although Averbacao sorts before NotasFiscais. The absent second
    // product leaves no entry.
    EXPECT_EQ(rec.order, (Strings{
        "carga",
        "nota",                                              // NotasFiscais before Produtos
        "produto1", "lote", "lote.fabricacao", "lote.validade",
        "produto1.marca", "produto1.quantidade",              // MarcaProduto before Quantidade
        "produto3", "produto3.embalagem",
        "averbacao", "cubagem", "remetente", "remetente.endereco", "remetente.endereco.cidade", "zona",
    }));
}

// The same rule on two levels. The arrays NFEs and Seguros go before DataEmissao, Emitente,
// Remetente and ValorFrete, and inside valor the array item componente goes before ICMS and the
// total.
TEST_F(FreightRecord, CteReleasesItsDocumentsThenItsParties)
{
    auto cte = make("Embarcador.CTe.CTe", "cte");
    TRemotable *valor = put(*cte, "ValorFrete", "valor");
    put(*valor, "ICMS", "valor.icms");
    putDecimal(*valor, "ValorTotalAReceber", "valor.total");
    putItems(*valor, "ComponentesAdicionais", {"componente"});
    put(*cte, "Remetente", "remetente");
    putDate(*cte, "DataEmissao", "emissao");
    putItems(*cte, "Seguros", {"seguro1", "seguro2"});
    putItems(*cte, "NFEs", {"nfe"});
    put(*cte, "Emitente", "emitente");
    // A string is no owned object, so setting it must not lengthen the list below.
    cte->setString("Chave", QStringLiteral("3524..."));
    rec.order.clear();

    cte.reset();
    EXPECT_EQ(rec.order, (Strings{"cte", "nfe", "seguro1", "seguro2", "emissao", "emitente", "remetente", "valor",
                                  "componente", "valor.icms", "valor.total"}));
}

// No arrays here, so member order alone decides: DadosBancarios, Endereco, GrupoPessoa. Each
// branch is finished before the next begins, which puts pais and regiao, both under cidade, ahead
// of complemento.
TEST_F(FreightRecord, PartyReleasesItsAddressTree)
{
    auto pessoa = make("Pessoa", "pessoa");
    put(*pessoa, "GrupoPessoa", "grupo");
    TRemotable *endereco = put(*pessoa, "Endereco", "endereco");
    put(*endereco, "DadosComplementares", "complemento");
    TRemotable *cidade = put(*endereco, "Cidade", "cidade");
    put(*cidade, "Regiao", "regiao");
    put(*cidade, "Pais", "pais");
    TRemotable *banco = put(*pessoa, "DadosBancarios", "banco");
    put(*banco, "Banco", "banco.banco");
    rec.order.clear();

    pessoa.reset();
    EXPECT_EQ(rec.order, (Strings{"pessoa", "banco", "banco.banco", "endereco", "cidade", "pais", "regiao",
                                  "complemento", "grupo"}));
}

// A border holds another border of its own type, and FronteiraOutroLado sorts before Localidade.
// Release therefore runs down the whole chain first, and the localities follow from the innermost
// outwards.
TEST_F(FreightRecord, BorderChainReleasesTheInnerBorderBeforeItsOwnPlace)
{
    auto fronteira = make("Fronteira", "fronteira");
    put(*fronteira, "Localidade", "fronteira.localidade");
    TRemotable *outro = put(*fronteira, "FronteiraOutroLado", "outro");
    put(*outro, "Localidade", "outro.localidade");
    TRemotable *terceiro = put(*outro, "FronteiraOutroLado", "terceiro");
    put(*terceiro, "Localidade", "terceiro.localidade");
    rec.order.clear();

    fronteira.reset();
    EXPECT_EQ(rec.order, (Strings{"fronteira", "outro", "terceiro", "terceiro.localidade", "outro.localidade",
                                  "fronteira.localidade"}));
}

TEST_F(FreightRecord, FullBookingReleasesItsWholeTree)
{
    auto booking = make("Booking", "booking");
    TRemotable *status = put(*booking, "Status", "status");
    // StatusMaritme and StatusAir both have a StatusDateTime, so the labels carry the branch name
    // to keep the two dates apart in the result.
    TRemotable *maritme = put(*status, "StatusMaritme", "maritme");
    putDate(*maritme, "StatusDateTime", "maritme.date");
    TRemotable *air = put(*status, "StatusAir", "air");
    putDate(*air, "StatusDateTime", "air.date");
    TRemotable *portage = put(*booking, "Portage", "portage");
    TRemotable *freight = put(*portage, "Freight", "freight");
    // Listed in member order, which is the service's own and not alphabetical. The list is used
    // twice, backwards for filling and forwards for the expected result, so its order matters.
    const char *freightDates[] = {"BookingDate",   "PortOfLoadingETS",   "PortOfDischargeETA", "RevisionOfDeparture",
                                  "Departure",     "RevisionArrival",    "FinalArrival",       "GateOutDestination",
                                  "CargoDeadline", "DraftDeadline"};
    // Filled from the last to the first: release order is member order, not fill order.
    for (int i = 9; i >= 0; --i)
        putDate(*freight, freightDates[i], std::string("freight.") + freightDates[i]);
    TRemotable *routing = put(*portage, "RoutingInformation", "routing");
    // Filled against member order as well: PortOfLoading must still be released before
    // PortOfDischarge. The container dates below are reversed in the same way.
    putDate(*routing, "PortOfDischarge", "routing.PortOfDischarge");
    putDate(*routing, "PortOfLoading", "routing.PortOfLoading");
    put(*portage, "CargoDetails", "cargo");
    TRemotable *container = put(*booking, "Container", "container");
    TRemotable *details = put(*container, "ContainerDetails", "details");
    putDate(*details, "EmptyGateInDestination", "details.EmptyGateInDestination");
    putDate(*details, "ContainerAtCY", "details.ContainerAtCY");
    putDate(*details, "EmptyGate", "details.EmptyGate");
    rec.order.clear();

    booking.reset();
    // Booking records do not sort their members, so Status, Portage and Container are released in
    // this order, and maritme comes before air.
    Strings expected{"booking", "status", "maritme", "maritme.date", "air", "air.date", "portage", "freight"};
    for (const char *d : freightDates)
        expected.push_back(std::string("freight.") + d);
    for (const char *s : {"routing", "routing.PortOfLoading", "routing.PortOfDischarge", "cargo", "container",
                          "details", "details.EmptyGate", "details.ContainerAtCY", "details.EmptyGateInDestination"})
        expected.push_back(s);
    EXPECT_EQ(rec.order, expected);
}

TEST_F(FreightRecord, BookingWritesEveryRequiredMemberAndAnswerUsesFlags)
{
    auto booking = soap::createRecord("Booking");
    // Nothing has been set, yet all eight members are written, because required members have no
    // presence flag that could hold them back.
    EXPECT_EQ(writtenElements(*booking),
              (Strings{"ProtocolReferenceIntegration", "ClientReference", "Reference", "ModeOfTransport",
                       "TypeOfTransport", "Status", "Portage", "Container"}));
    EXPECT_EQ(booking->intValue("ModeOfTransport"), 0);
    // Portage is listed above although it holds no record: a required member without a value is
    // still written.
    EXPECT_EQ(booking->record("Portage"), nullptr);

    // The same member name keeps its own type in each record.
    EXPECT_EQ(soap::createRecord("BookingPortageFreight")->member("VoyageNo").kind, soap::Kind::String);
    EXPECT_EQ(soap::createRecord("BookingPortageRoutingInformation")->member("VoyageNo").kind, soap::Kind::Int);
    EXPECT_EQ(soap::createRecord("BookingPortageRoutingInformation")->member("PortOfLoading").kind,
              soap::Kind::DateTime);

    auto answer = soap::createRecord("RetornoBooking");
    EXPECT_TRUE(writtenElements(*answer).empty());
    // Writing false is what sets the flag; the value itself plays no part in whether the element
    // appears.
    answer->setBool("Status", false);
    EXPECT_EQ(writtenElements(*answer), (Strings{"Status"}));
}

TEST_F(FreightRecord, LoadRecordPresenceFollowsWrites)
{
    auto carga = soap::createRecord("CargaIntegracao");
    EXPECT_TRUE(writtenElements(*carga).empty());
    // False, zero, a null string and a null record are the values an untouched member might be
    // confused with. Having been written is what makes them appear.
    carga->setBool("ContainerADefinir", false);
    carga->setInt("CFOP", 0);
    carga->setString("NumeroCarga", QString());
    carga->setRecord("Remetente", nullptr);
    // Elements come out in member order, not in the order of the calls: CFOP was set second but is
    // written first.
    EXPECT_EQ(writtenElements(*carga), (Strings{"CFOP", "ContainerADefinir", "NumeroCarga", "Remetente"}));
}

TEST_F(FreightRecord, WrapperReleasesThePageAndItsItems)
{
    auto retorno = make("RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU", "retorno");
    // The page type is read from the wrapper's Objeto member, so this line also depends on the
    // wrapper referring to the right page contract.
    TRemotable *page = put(*retorno, "Objeto", "page");
    page->setInt("NumeroTotalDeRegistro", 2);
    auto items = putItems(*page, "Itens", {"carregamento1", "carregamento2"});
    put(*items[0], "Veiculo", "carregamento1.veiculo");
    put(*items[0], "Motorista", "carregamento1.motorista");
    items[0]->setValues("ProtocolosPedidos", {1, 2, 3});
    putItems(*items[1], "BlocosPedidosCarregamento", {"bloco"});
    rec.order.clear();

    retorno.reset();
    // Items go in list order and each is finished before the next. Motorista precedes Veiculo by
    // member order although it was set later, and the page count and the protocol numbers leave no
    // trace.
    EXPECT_EQ(rec.order, (Strings{"retorno", "page", "carregamento1", "carregamento1.motorista",
                                  "carregamento1.veiculo", "carregamento2", "bloco"}));
}

TEST_F(FreightRecord, WrapperReleasesPresentItemsOnly)
{
    auto retorno = make("RetornoOfArrayOfCargaVQbIXuKl", "retorno");
    // The present item sits between two absent ones, so both a leading and a trailing null slot
    // have to be passed over.
    putItems(*retorno, "Objeto", {nullptr, "carga", nullptr});
    rec.order.clear();
    retorno.reset();
    EXPECT_EQ(rec.order, (Strings{"retorno", "carga"}));
}

TEST_F(FreightRecord, WrappersOfPlainValuesReleaseNoObject)
{
    auto a = make("RetornoOfint", "int");
    a->setInt("Objeto", 4);
    auto b = make("RetornoOfArrayOfstringuHEDJ7Dj", "strings");
    b->setValues("Objeto", {QStringLiteral("recibo")});
    auto c = make("PaginacaoOfint", "page");
    c->setValues("Itens", {1, 2});
    // Released by hand to fix the order before the check. Left to scope end, the three would go in
    // reverse order of declaration, and after the comparison.
    a.reset();
    b.reset();
    c.reset();
    EXPECT_EQ(rec.order, (Strings{"int", "strings", "page"}));
}

TEST_F(FreightRecord, WrapperWritesObjetoOnlyWhenWritten)
{
    auto b = soap::createRecord("RetornoOfboolean");
    b->setBool("Status", true);
    // Setting Status must not bring Objeto along: an answer without a payload leaves the element
    // out instead of sending a default.
    EXPECT_EQ(writtenElements(*b), (Strings{"Status"}));
    b->setBool("Objeto", false);
    EXPECT_EQ(writtenElements(*b), (Strings{"Objeto", "Status"}));

    auto s = soap::createRecord("RetornoOfstring");
    s->setString("Objeto", QString());
    EXPECT_EQ(writtenElements(*s), (Strings{"Objeto"}));

    // A replaced payload stays the caller's.
    auto r = soap::createRecord("RetornoOfCargaVQbIXuKl");
    // Calls setRecord directly because put expects an empty slot, and leaves the records
    // unlabelled, so they would be recorded by contract name.
    r->setRecord("Objeto", soap::createRecord("WebService.Carga.Carga"));
    RecordPtr old = r->setRecord("Objeto", soap::createRecord("WebService.Carga.Carga"));
    ASSERT_NE(old, nullptr);
    rec.order.clear();
    r.reset();
    // Both payloads have the same contract name, so a single entry for it shows that just the
    // current one went with the wrapper.
    EXPECT_EQ(rec.order, (Strings{"RetornoOfCargaVQbIXuKl", "WebService.Carga.Carga"}));
    // Reading the old payload after the wrapper is gone shows that the caller's pointer still owns
    // a live record.
    EXPECT_EQ(old->contractName(), "WebService.Carga.Carga");
}

TEST_F(FreightRecord, EnumerationMembersHoldPositionsAndTravelByName)
{
    struct Case {
        const char *record;
        const char *member;
        int position;
        const char *xml;
    };
    // The position is the index in the enumeration's value list and the text is what goes on the
    // wire. Inserting a value earlier in a list would shift the later positions, which the entries
    // at 116 and 50 would reveal.
    const Case cases[] = {
        {"Embarcador.CTe.CTe", "IndicadorGlobalizado", 0, "Nao"},
        {"WebService.Carga.ValePedagio", "TipoIntegradora", 0, "NaoInformada"},
        {"WebService.Carga.ValePedagio", "TipoIntegradora", 116, "Deca"},
        {"Navio", "TipoEmbarcacao", 50, "LançamentoDeLinhas"},
        {"DadosBancarios", "TipoContaBanco", 2, "Poupança"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.record) + "." + c.member);
        auto r = soap::createRecord(c.record);
        if (c.position == 0) { // never written: the first value, flag clear, not written
            // Reading an unwritten member is allowed and gives position 0, so the value alone
            // cannot tell it from a written first value; isSpecified can.
            EXPECT_EQ(r->enumValue(c.member), 0);
            EXPECT_FALSE(r->isSpecified(c.member));
        } else {
            r->setEnum(c.member, c.position);
        }
        EXPECT_EQ(r->enumName(c.member), c.xml);
    }
}

} // namespace
} // namespace vexor::contracts::freight
