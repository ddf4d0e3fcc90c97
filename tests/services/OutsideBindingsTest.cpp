// The seven outside-service bindings: interface settings, operations and
// parameters, the payment transaction's registrations, their types and the
// presence rules of their records.
#include "tests/soap/ReleaseRecorder.h"

#include "contracts/services/ATMWebSvrPortType.h"
#include "contracts/services/IVelqor.h"
#include "contracts/services/IVelqorCep.h"
#include "contracts/services/InvoiceCareServicesSoap.h"
#include "contracts/services/LeitorCarnesWS.h"
#include "contracts/services/VisiLog_Rotas_PRO_WSSoap.h"
#include "contracts/services/WSTransacional.h"
#include "platform/soap/TRemotable.h"
#include "platform/soap/WireOutline.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vexor::contracts::services {
namespace {

using soap::Kind;
using soap::ParamDir;
using soap::ResultForm;
using Strings = std::vector<std::string>;

// The two namespaces that are passed in at registration, for LeitorCarnesWS and WSTransacional.
// One ends in a slash and the other does not, the same shapes that traceabilityNamespace and
// paymentNamespace return, and the rows below expect both back unchanged.
constexpr std::string_view kTraceNs = "http://trace.example/";
constexpr std::string_view kPayNs = "http://pay.example";

// Registers the seven units into registries of its own. The test framework builds a new fixture
// for each test, so counts and positions start from nothing and do not depend on what the
// process-wide registries hold.
class OutsideBindings : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order of these calls is part of what is tested: the settings rows, the fixed
        // positions such as all[5], and the expected list of type registrations all follow it. A
        // unit added or moved here shifts them.
        registerLeitorCarnesWSUnit(interfaces, types, kTraceNs);
        registerIVelqorCepUnit(interfaces, types);
        registerInvoiceCareServicesSoapUnit(interfaces, types);
        registerIVelqorUnit(interfaces, types);
        registerVisiLog_Rotas_PRO_WSSoapUnit(interfaces, types);
        registerWSTransacionalUnit(interfaces, types, kPayNs);
        registerATMWebSvrPortTypeUnit(interfaces, types);
    }

    // Both registries take the address of this log, so it is declared before them: members are
    // built in this order and destroyed in reverse, and the log outlives its users.
    soap::RegistrationLog log;
    soap::TInvokableClassRegistry interfaces{&log};
    soap::TRemotableTypeRegistry types{&log};
};

TEST_F(OutsideBindings, InterfacesCarryTheirSettings)
{
    struct Row {
        const char *name, *guid, *ns, *encoding;
        // Each row sets this, and an empty string is not the same as unset: LeitorCarnesWS and
        // WSTransacional register a pattern that is empty, and an unregistered one would fail the
        // comparison.
        std::optional<std::string> soapAction; // the pattern; unset: none registered
        unsigned options;
        std::size_t operations;
    } const rows[] = {
        {"LeitorCarnesWS", "{A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD}", "http://trace.example/", "UTF-8", "", 1, 1},
        {"IVelqorCep", "{FBC15975-7967-BAC4-3087-4AD43087F34B}", "urn:U_Velqor-IVelqorCep", "utf-8",
         "urn:U_Velqor-IVelqorCep#%operationName%", 0, 9},
        {"InvoiceCareServicesSoap", "{FD8528D2-28B5-6B58-DB7B-2B480F856475}", "http://tempuri.org/", "utf-8",
         "http://tempuri.org/%operationName%", 1, 2},
        {"IVelqor", "{6607CE3B-B9F4-6F4A-23F9-A2B5F01AC181}", "urn:U_Velqor-IVelqor", "utf-8",
         "urn:U_Velqor-IVelqor#%operationName%", 0, 9},
        {"VisiLog_Rotas_PRO_WSSoap", "{9077118E-58D1-808B-0617-66BCB229FBDB}", "http://tempuri.org/", "utf-8",
         "http://tempuri.org/%operationName%", 1, 3},
        {"WSTransacional", "{A6A849BF-5D18-B19D-674A-39B261FB9539}", "http://pay.example", "", "", 1, 1},
        {"ATMWebSvrPortType", "{7B838219-78E4-EEC2-9CDB-E58C0CBE8435}", "urn:ATMWebSvr", "ISO-8859-1",
         "urn:ATMWebSvr#%operationName%", 0, 7},
    };
    const auto all = interfaces.interfaces();
    // Stops the test on a wrong count, because the loop uses the registry's index to read rows,
    // and an extra interface would read past the array.
    ASSERT_EQ(all.size(), std::size(rows));
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Row &r = rows[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(all[i].name, r.name);
        EXPECT_EQ(all[i].guid, r.guid);
        EXPECT_EQ(all[i].ns, r.ns);
        EXPECT_EQ(all[i].encoding, r.encoding);
        EXPECT_EQ(all[i].soapActionPattern, r.soapAction);
        EXPECT_EQ(all[i].options, r.options);
        EXPECT_EQ(all[i].methods.size(), r.operations);
        // WSTransacional is left out because its operation does register parameters, which the
        // next test checks. The others are expected to carry just their operations' names.
        if (all[i].name != "WSTransacional") {
            for (const auto &m : all[i].methods) {
                EXPECT_FALSE(m.infoRegistered) << m.name;
                EXPECT_TRUE(m.params.empty()) << m.name;
            }
        }
    }
    // The operation's name takes the place of %operationName%:
    // "urn:U_Velqor-IVelqorCep#%operationName%" with ConsultaCep gives
    // "urn:U_Velqor-IVelqorCep#ConsultaCep". An empty pattern gives an empty action whatever the
    // operation, as all[0] and all[5] show.
    EXPECT_EQ(all[1].soapAction("ConsultaCep"), "urn:U_Velqor-IVelqorCep#ConsultaCep");
    EXPECT_EQ(all[2].soapAction("ObterDadosNFe"), "http://tempuri.org/ObterDadosNFe");
    EXPECT_EQ(all[0].soapAction("xml"), "");
    EXPECT_EQ(all[5].soapAction("execute"), "");
}

TEST_F(OutsideBindings, OnlyThePaymentTransactionRegistersItsOperation)
{
    const auto ws = interfaces.find("WSTransacional");
    ASSERT_TRUE(ws);
    const soap::MethodEntry *execute = ws->method("execute");
    ASSERT_NE(execute, nullptr);
    EXPECT_TRUE(execute->infoRegistered);
    EXPECT_EQ(execute->returnAttributes, R"([ReturnName="return"])");
    // The result is described twice, and the flags differ: the return entry is optional and
    // unqualified, while the parameter of the same name, at index 1 below, is unqualified alone.
    EXPECT_EQ(execute->returnFlags, soap::Optional | soap::Unqualified);
    ASSERT_EQ(execute->params.size(), 2u);
    EXPECT_EQ(execute->params[0].name, "arg0");
    EXPECT_EQ(execute->params[0].attributes, "");
    EXPECT_EQ(execute->params[0].flags, soap::Unqualified);
    // The result also stands in the parameter list, after the one real argument, and it is this
    // entry that carries the item name of the returned array. Hence two parameters for an
    // operation with one input.
    EXPECT_EQ(execute->params[1].name, "return");
    EXPECT_EQ(execute->params[1].attributes, R"([ArrayItemName="fields"])");
    EXPECT_EQ(execute->params[1].flags, soap::Unqualified);
}

TEST_F(OutsideBindings, TypesFollowTheirInterfaces)
{
    Strings order;
    for (const auto &c : log.calls()) {
        // Checked for interface and type calls alike. The filter below then keeps the type calls,
        // so the expected order has no interface calls in it.
        EXPECT_TRUE(c.applied) << c.subject;
        if (c.type)
            order.push_back(std::string(soap::opName(c.op)) + " " + c.subject);
    }
    // Types come in the order in which SetUp registers their units. The item name of requestTO
    // directly follows its class, and the member attribute read below is what that call leaves.
    EXPECT_EQ(order, (Strings{"RegisterXSClass CepStruct", "RegisterXSInfo CepStructArray",
                              "RegisterXSInfo ObterDadosNFeResult", "RegisterXSInfo ObterListagemNFeResult",
                              "RegisterXSClass NFeStruct", "RegisterXSInfo NFeStructArray",
                              "RegisterXSInfo responseTO", "RegisterXSClass requestTO",
                              "RegisterExternalPropName requestTO", "RegisterXSClass fieldTO"}));
    // Types are looked up under their own namespaces, which need not be their interface's:
    // CepStruct is in urn:ActionWebService, while IVelqorCep is in urn:U_Velqor-IVelqorCep.
    EXPECT_EQ(types.findByXmlName("urn:ActionWebService", "CepStruct")->type.form(), soap::TypeForm::Record);
    EXPECT_TRUE(types.findByXmlName("urn:U_Velqor", "NFeStructArray"));
    EXPECT_TRUE(types.findByXmlName("http://tempuri.org/", "ObterListagemNFeResult"));
    const auto request = types.findByXmlName(kPayNs, "requestTO");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->memberAttribute("fields"), R"([ArrayItemName="fields"])");
    EXPECT_TRUE(types.findByXmlName(kPayNs, "fieldTO"));
    EXPECT_TRUE(types.findByXmlName(kPayNs, "responseTO"));
}

TEST(OutsideBindingTables, OperationsParametersAndResults)
{
    const auto &cep = IVelqorCep().operations;
    const auto &velqor = IVelqor().operations;
    // Both interfaces have nine operations. The first seven are common to them, so indexes 7 and 8
    // are each interface's own.
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cep[i].name, velqor[i].name);
        // Compares addresses, not contents: the two tables must point at the same parameter array.
        // A change to a shared operation's parameters therefore reaches both interfaces, and a
        // separate copy fails here even if it is equal.
        EXPECT_EQ(cep[i].params.data(), velqor[i].params.data());
        EXPECT_TRUE(cep[i].name.starts_with("AS_"));
    }
    EXPECT_EQ(cep[0].params[3].dir, ParamDir::InOut); // AS_ApplyUpdates OwnerData
    EXPECT_EQ(cep[0].params[4].dir, ParamDir::Out);   // ErrorCount
    EXPECT_EQ(cep[1].params.size(), 7u);
    EXPECT_EQ(cep[1].params[6].name, "RecsOut");
    EXPECT_EQ(cep[6].name, "AS_Execute");
    EXPECT_EQ(cep[6].resultForm, ResultForm::None);
    EXPECT_EQ(cep[3].params.size(), 0u);
    EXPECT_EQ(cep[8].name, "ConsultaEndereco");
    EXPECT_EQ(cep[8].params[5].kind, Kind::Int);
    EXPECT_EQ(cep[8].resultType, "CepStructArray");
    EXPECT_EQ(velqor[7].name, "XmlArmazenado");
    EXPECT_EQ(velqor[7].resultKind, Kind::UnsignedByte);
    EXPECT_EQ(velqor[8].resultType, "NFeStructArray");
    EXPECT_EQ(InvoiceCareServicesSoap().operations[1].params[2].kind, Kind::Int); // tipoNfe
    EXPECT_EQ(VisiLog_Rotas_PRO_WSSoap().operations[2].params.size(), 6u);

    const auto &atm = ATMWebSvrPortType().operations;
    ASSERT_EQ(atm.size(), 7u);
    const auto &averba = atm[4];
    EXPECT_EQ(averba.name, "averbaATM");
    // With 49 parameters of one kind, neither the count nor the kind would show two names swapped.
    // The checks at 0, 3, 33 and 48 pin the two ends and two places between them.
    ASSERT_EQ(averba.params.size(), 49u);
    for (const auto &p : averba.params)
        EXPECT_EQ(p.kind, Kind::String) << p.name;
    EXPECT_EQ(averba.params[0].name, "usuario");
    EXPECT_EQ(averba.params[3].name, "Serie");
    // The double n is the name the table holds, and the test pins that spelling.
    EXPECT_EQ(averba.params[33].name, "ValorContainner");
    EXPECT_EQ(averba.params[48].name, "TipoDeViagem");
    EXPECT_EQ(atm[5].params.size(), 3u); // listaErros: the credentials only
    EXPECT_EQ(atm[6].params.size(), 10u);
}

TEST(OutsideBindingRecords, StructsWriteEveryMemberAndTheRequestItsFields)
{
    // createRecord is given a name alone, so the descriptions must be in the process-wide
    // catalogue before the first record is made.
    addIVelqorCepCatalogue(soap::catalogue());
    addIVelqorCatalogue(soap::catalogue());
    addWSTransacionalCatalogue(soap::catalogue());
    auto cep = soap::createRecord("CepStruct");
    // Nothing has been set on this record, yet all six members are written, in the table's order.
    // requestTO below behaves the other way and writes nothing until a member is set.
    EXPECT_EQ(soap::writtenElements(*cep), (Strings{"cod_munic", "cep", "endereco", "uf", "nome_munic", "bairro"}));
    EXPECT_EQ(soap::writtenElements(*soap::createRecord("NFeStruct")).size(), 14u);

    // Declared before the records so that it is destroyed after them and can still take note of
    // their release.
    soap::testing::ReleaseRecorder rec;
    auto request = soap::createRecord("requestTO");
    rec.label(request.get(), "request");
    EXPECT_TRUE(soap::writtenElements(*request).empty());
    soap::RecordList fields;
    fields.push_back(soap::createRecord("fieldTO"));
    fields.push_back(soap::createRecord("fieldTO"));
    // Labels go on while the list is still local. Moving it into the request hands over ownership
    // but leaves the records where they are, so the labelled pointers stay valid.
    rec.label(fields[0].get(), "field1");
    rec.label(fields[1].get(), "field2");
    fields[0]->setString("key", QStringLiteral("viagem.id"));
    fields[1]->setString("key", QStringLiteral("viagem.valor"));
    fields[1]->setString("value", QStringLiteral("10.50"));
    request->setRecords("fields", std::move(fields));
    // A repeated member is written as one element per item with no element around them, so two
    // records give "fields" twice.
    EXPECT_EQ(soap::writtenElements(*request), (Strings{"fields", "fields"}));
    EXPECT_EQ(soap::writtenElements(*request->records("fields")[0]), Strings{"key"});
    EXPECT_EQ(soap::writtenElements(*request->records("fields")[1]), (Strings{"key", "value"}));
    request.reset();
    // The owner is noted first and its items follow in list order.
    EXPECT_EQ(rec.order, (Strings{"request", "field1", "field2"}));
}

} // namespace
} // namespace vexor::contracts::services
