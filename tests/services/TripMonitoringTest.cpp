// The trip-monitoring binding: its three interfaces, the type list into fresh
// registries, the presence rule of its records and their release chains.
#include "tests/soap/ReleaseRecorder.h"

#include "contracts/services/SiviraFullWebService.h"
#include "platform/soap/Catalogue.h"
#include "platform/soap/TRemotable.h"
#include "platform/soap/WireOutline.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vexor::contracts::services {
namespace {

using soap::Kind;
using soap::ResultForm;
using soap::TypeForm;
using Strings = std::vector<std::string>;

// One namespace serves the three interfaces and all their types. It is used as given, and the SOAP
// interface's actions are this text followed by a slash and the operation's name.
constexpr std::string_view kNs = "http://trip.example/sivirafull/Service.asmx";

Strings paramNames(const soap::OperationDesc &op)
{
    Strings s;
    for (const auto &p : op.params)
        s.emplace_back(p.name);
    return s;
}

TEST(TripMonitoringTables, OperationsInOrderWithTheirResults)
{
    const auto &soapOps = SiviraFullWebServiceSoap().operations;
    // Stops here on a wrong count, because fixed positions up to 18 are read below.
    ASSERT_EQ(soapOps.size(), 27u);
    EXPECT_EQ(soapOps.front().name, "sgrImportarProgramacao");
    EXPECT_EQ(soapOps.back().name, "CancelarViagemPlanejada");
    for (const auto &op : soapOps) {
        SCOPED_TRACE(std::string(op.name));
        // Guards the two reads that follow: each operation starts with the credentials, Login and
        // then Senha.
        ASSERT_GE(op.params.size(), 2u);
        EXPECT_EQ(op.params[0].name, "Login");
        EXPECT_EQ(op.params[1].name, "Senha");
        for (const auto &p : op.params) {
            EXPECT_EQ(p.flags, soap::NoFlags);
            EXPECT_EQ(p.dir, soap::ParamDir::In);
        }
        // GravarLog is the one operation without a result. The form also separates the bindings:
        // the SOAP operations return a Type, the HTTP ones an Element of the same result type.
        EXPECT_EQ(op.resultForm, op.name == "GravarLog" ? ResultForm::None : ResultForm::Type);
    }
    // The two schedule imports are one shape.
    EXPECT_EQ(soapOps[0].params.data(), soapOps[1].params.data());
    EXPECT_EQ(soapOps[0].resultType, "sgrAdicionarProgramacaoResult");
    EXPECT_EQ(soapOps[1].resultType, "sgrAdicionarProgramacaoResult");
    EXPECT_EQ(soapOps[16].resultKind, Kind::Array);
    EXPECT_EQ(soapOps[18].resultType, "ArrayOfIndicadores");

    // Keys and pointers refer into the SOAP table itself, nothing is copied. The HTTP bindings
    // offer 11 of the 27 operations, so they are matched by name, not by position.
    std::map<std::string_view, const soap::OperationDesc *> byName;
    for (const auto &op : soapOps)
        byName[op.name] = &op;
    for (const soap::InterfaceDesc *http : {&SiviraFullWebServiceHttpGet(), &SiviraFullWebServiceHttpPost()}) {
        SCOPED_TRACE(std::string(http->name));
        ASSERT_EQ(http->operations.size(), 11u);
        for (const auto &op : http->operations) {
            SCOPED_TRACE(std::string(op.name));
            // Has to stop the test: operator[] on a missing name would insert a null pointer, and
            // the next line would dereference it.
            ASSERT_TRUE(byName.count(op.name));
            EXPECT_EQ(paramNames(op), paramNames(*byName[op.name])); // same names, ...
            for (const auto &p : op.params)
                EXPECT_EQ(p.kind, Kind::String); // ... every one a string
            EXPECT_EQ(op.resultType, byName[op.name]->resultType);
            EXPECT_EQ(op.resultForm, op.name == "GravarLog" ? ResultForm::None : ResultForm::Element);
        }
        EXPECT_EQ(paramNames(http->operations[7]),
                  (Strings{"Login", "Senha", "CNPJEmissor", "viagemFechadas", "periodoHoras"}));
    }
}

class TripMonitoringRegistration : public ::testing::Test {
protected:
    // Runs for each test on new registries, so the counts and call positions below belong to this
    // one unit.
    void SetUp() override { registerTripMonitoringUnit(interfaces, types, kNs); }

    // Declared first because both registries hold its address; it is built before them and
    // destroyed after them.
    soap::RegistrationLog log;
    soap::TInvokableClassRegistry interfaces{&log};
    soap::TRemotableTypeRegistry types{&log};
};

TEST_F(TripMonitoringRegistration, InterfacesCarryNamespaceActionAndStyle)
{
    const auto all = interfaces.interfaces();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name, "SiviraFullWebServiceSoap");
    EXPECT_EQ(all[0].guid, "{E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99}");
    EXPECT_EQ(all[1].name, "SiviraFullWebServiceHttpGet");
    EXPECT_EQ(all[2].name, "SiviraFullWebServiceHttpPost");
    for (const auto &i : all) {
        SCOPED_TRACE(i.name);
        EXPECT_EQ(i.ns, kNs);
        EXPECT_EQ(i.encoding, "utf-8");
        ASSERT_TRUE(i.soapActionPattern); // the HTTP bindings' is registered, empty
        for (const auto &m : i.methods) {
            EXPECT_FALSE(m.infoRegistered);
            EXPECT_TRUE(m.params.empty());
        }
    }
    EXPECT_EQ(all[0].options, unsigned(soap::ioDocument));
    // The pattern belongs to the SOAP interface, which is also the one in document style. The two
    // HTTP interfaces have no options, and their empty patterns give an empty action for any
    // operation.
    EXPECT_EQ(all[0].soapAction("ImportarViagem"), std::string(kNs) + "/ImportarViagem");
    EXPECT_EQ(all[1].options, 0u);
    EXPECT_EQ(all[1].soapAction("Autenticar"), "");
    EXPECT_EQ(all[2].soapAction("GravarLog"), "");
}

TEST_F(TripMonitoringRegistration, TypeListRegistersOnceForTheThreeInterfaces)
{
    std::map<TypeForm, int> forms;
    int itemNames = 0;
    for (const auto &e : types.entries()) {
        ++forms[e.type.form()];
        // Adds up the item names attached to members across all entries. They are registered by
        // calls of their own and create no entries, which is why the call count below exceeds the
        // entry count by six.
        itemNames += int(e.memberAttributes.size());
        EXPECT_EQ(e.ns, kNs);
    }
    EXPECT_EQ(forms[TypeForm::Record], 31);
    EXPECT_EQ(forms[TypeForm::Element], 4);
    EXPECT_EQ(forms[TypeForm::Array], 13);
    EXPECT_EQ(forms[TypeForm::ArrayElement], 3);
    // The four forms above add up to this: 31 + 4 + 13 + 3 = 51, so no entry has another form.
    EXPECT_EQ(types.count(), 51u);
    EXPECT_EQ(itemNames, 6);

    const auto calls = log.calls();
    // 64 calls in all. The seven interface calls come first, so type calls start at index 7, the
    // offset used below.
    ASSERT_EQ(calls.size(), 7u + 51u + 6u); // 3 + 2 + 2 interface calls
    for (const auto &c : calls)
        EXPECT_TRUE(c.applied) << c.subject;
    // First and last steps of the list; the element type after its record type.
    EXPECT_EQ(calls[7].subject, "sgrRetornaReservasClienteResult");
    EXPECT_EQ(calls.back().subject, "WSIntegracaoRavex.Produto");
    const auto entries = types.entries();
    EXPECT_EQ(entries[0].type.form(), TypeForm::Record);
    // Entry and call positions drift apart here. Calls 7 to 12 make entries 0 to 5, call 13
    // attaches an item name and makes none, so entry 6 comes from call 14. It is the element form
    // of the record type that opens the list.
    EXPECT_EQ(entries[6].type, soap::TypeRef::element(*soap::catalogue().record("sgrRetornaReservasClienteResult")));
    // sgrRetornaReservasCliente carries the item name of Table right after its record type.
    EXPECT_EQ(calls[7 + 6].op, soap::RegistrationOp::RegisterExternalPropName);
    EXPECT_EQ(calls[7 + 6].args, (Strings{"Table", R"([ArrayItemName="Table1"])"}));

    // The first ReturnDataset wins a look-up by XML name.
    const auto rd = types.findByXmlName(kNs, "ReturnDataset");
    // Several results have a nested ReturnDataset with the same XML name, so the internal names
    // are qualified by their owner. The look-up returns the one registered first, which means that
    // reordering the list changes its answer.
    ASSERT_TRUE(rd);
    EXPECT_EQ(rd->type.contractName(), "sgrAdicionarProgramacaoResult.ReturnDataset");
    EXPECT_EQ(types.findByXmlName(kNs, "Viagem")->internalName, "WSIntegracaoRavex.Viagem");
    EXPECT_EQ(types.findByXmlName(kNs, "ArrayOfAnomalia")->type.form(), TypeForm::Array);
}

TEST(TripMonitoringTables, EveryContractIsListedAndResolves)
{
    // Filled before the plan is made, as the steps give their contracts by name.
    addTripMonitoringCatalogue(soap::catalogue());
    soap::RegistrationPlan plan;
    // An empty return means that each step found its contract.
    EXPECT_TRUE(planSteps(plan, tripMonitoringTypeSteps()).empty());
    // The check runs from the tables to the list: a record or array added to a table without a
    // step of its own fails below. The sizes, 31 and 13, match the Record and Array counts of the
    // registration test.
    std::set<std::string_view> listed;
    for (const auto &s : tripMonitoringTypeSteps())
        listed.insert(s.name);
    for (const auto &r : tripMonitoringRecords())
        EXPECT_TRUE(listed.count(r.name)) << r.name;
    for (const auto &a : tripMonitoringArrays())
        EXPECT_TRUE(listed.count(a.name)) << a.name;
    EXPECT_EQ(tripMonitoringRecords().size(), 31u);
    EXPECT_EQ(tripMonitoringArrays().size(), 13u);

    const soap::RecordDesc *table = soap::catalogue().record("Table1");
    ASSERT_NE(table, nullptr);
    Strings controls;
    // The prefix is 21 characters long, so substr(21) leaves the number alone. The contract goes
    // from 4 to 6, and the expected list keeps that gap.
    for (const auto &m : table->members)
        if (m.name.starts_with("NRCONTROLEPROGRAMACAO"))
            controls.emplace_back(m.name.substr(21));
    EXPECT_EQ(controls, (Strings{"1", "2", "3", "4", "6"}));
}

// Only optional members have presence flags: a new record writes its
// required and nillable members and none of its optional ones.
TEST(TripMonitoringRecords, NewRecordsWriteRequiredAndNillableMembers)
{
    addTripMonitoringCatalogue(soap::catalogue());
    auto viagem = soap::createRecord("WSIntegracaoRavex.Viagem");
    // These 18 elements are written although nothing has been set. Such members have no presence
    // flag, as the check on IdCliente shows.
    EXPECT_EQ(soap::writtenElements(*viagem),
              (Strings{"EstimativaInicio", "EstimativaFim", "IdCliente", "IdEmbarcador", "IdUnidade", "IdCooperativa",
                       "IdTransportadora", "TemperaturaMinima", "TemperaturaMaxima", "Peso", "Valor", "Cubagem",
                       "ViagemPrioritaria", "QtdCaixas", "PossuiOrdemEspecial", "InicioCarregamento",
                       "FimCarregamento", "InicioPreFrio"}));
    EXPECT_FALSE(viagem->hasPresenceFlag("IdCliente"));
    // Presence follows the call, not the value: setting even a null string marks Placa as
    // specified, and the count goes from 18 to 19.
    viagem->setString("Placa", QString());
    EXPECT_TRUE(viagem->isSpecified("Placa"));
    EXPECT_EQ(soap::writtenElements(*viagem).size(), 19u);

    auto rd = soap::createRecord("sgrEditarProgramacaoResult.ReturnDataset");
    EXPECT_EQ(soap::writtenElements(*rd), Strings{"schema"}); // ref: always written
    EXPECT_FALSE(rd->hasPresenceFlag("schema"));
}

TEST(TripMonitoringRecords, ViagemReleasesDeliveriesThenItsOwnObjects)
{
    addTripMonitoringCatalogue(soap::catalogue());
    // Outlives the records, being declared before them, so releases at the end of the test still
    // find it.
    soap::testing::ReleaseRecorder rec;
    auto viagem = soap::createRecord("WSIntegracaoRavex.Viagem");
    rec.label(viagem.get(), "viagem");
    // Labels the object through its raw pointer before the record takes ownership. The move does
    // not change the object's address, so the label still fits when it is released.
    auto date = [&](const char *label) {
        auto d = std::make_unique<soap::TXSDateTime>(QDateTime(QDate(2025, 1, 6), QTime(8, 0), Qt::UTC));
        rec.label(d.get(), label);
        return d;
    };
    auto dec = [&](const char *label) {
        auto d = std::make_unique<soap::TXSDecimal>(QStringLiteral("2.5"));
        rec.label(d.get(), label);
        return d;
    };
    // Peso is set before EstimativaInicio but released after it, as the end of the expected list
    // shows: release does not follow the order in which members were set.
    viagem->setDecimal("Peso", dec("viagem.Peso"));
    viagem->setDateTime("EstimativaInicio", date("viagem.EstimativaInicio"));

    soap::RecordList entregas;
    entregas.push_back(soap::createRecord("Entrega"));
    // The empty place keeps its index, so the second delivery is at 2, not 1.
    entregas.push_back(nullptr); // an absent item is skipped
    entregas.push_back(soap::createRecord("Entrega"));
    rec.label(entregas[0].get(), "entrega1");
    rec.label(entregas[2].get(), "entrega2");
    entregas[0]->setDateTime("EstimativaFim", date("entrega1.EstimativaFim"));
    soap::RecordList notas;
    notas.push_back(soap::createRecord("WSIntegracaoRavex.NotaFiscal"));
    rec.label(notas[0].get(), "nota");
    // The tree is built from the inside out. Each list is labelled and filled while it is local,
    // then moved into its owner, after which the local variable must not be used for access.
    soap::RecordList itens;
    itens.push_back(soap::createRecord("Item"));
    rec.label(itens[0].get(), "item");
    itens[0]->setDecimal("Quantidade", dec("item.Quantidade"));
    notas[0]->setRecords("Itens", std::move(itens));
    entregas[0]->setRecords("NotasFiscais", std::move(notas));
    viagem->setRecords("Entregas", std::move(entregas));

    viagem.reset();
    // A record is noted first, then its nested records depth first, then the value objects it
    // owns. So entrega1 runs through nota, item and Quantidade before its own date, entrega2
    // follows, and the trip's date and weight come last.
    EXPECT_EQ(rec.order, (Strings{"viagem", "entrega1", "nota", "item", "item.Quantidade", "entrega1.EstimativaFim",
                                  "entrega2", "viagem.EstimativaInicio", "viagem.Peso"}));
}

TEST(TripMonitoringRecords, ReturnDatasetDropsItsReferenceToTheSchema)
{
    addTripMonitoringCatalogue(soap::catalogue());
    soap::testing::ReleaseRecorder rec;
    // Shared, unlike the dates and decimals above, which have a single owner. The record just adds
    // a reference to the document.
    auto doc = std::make_shared<const soap::XmlDocument>(QByteArray("<xs:schema/>"));
    rec.label(doc.get(), "schema");
    // Neither record is given a label in this test, so the recorder lists them under their
    // contract names.
    auto result = soap::createRecord("sgrAdicionarProgramacaoResult");
    auto rd = soap::createRecord("sgrAdicionarProgramacaoResult.ReturnDataset");
    rd->setDocument("schema", doc);
    result->setRecord("ReturnDataset", std::move(rd));
    // One reference is the test's own, the other the nested record's. Moving that record into the
    // result adds none.
    EXPECT_EQ(doc.use_count(), 2);
    result.reset();
    EXPECT_EQ(doc.use_count(), 1); // another holder keeps it
    // The schema is missing from the list because the test still holds it. It is noted once the
    // last reference goes, with the reset below.
    EXPECT_EQ(rec.order, (Strings{"sgrAdicionarProgramacaoResult", "sgrAdicionarProgramacaoResult.ReturnDataset"}));
    doc.reset();
    EXPECT_EQ(rec.order.back(), "schema");
}

} // namespace
} // namespace vexor::contracts::services
