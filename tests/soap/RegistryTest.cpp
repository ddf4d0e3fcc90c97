// The interface and type registries: what each registration records, the
// read-back rules (first wins by namespace and XML name, a class finds its
// own entry), ignored repeats, dropped registrations and the call log.
#include "TestRecords.h"

#include "platform/soap/AttributeText.h"
#include "platform/soap/Catalogue.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"
#include "platform/soap/TypeRegistration.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace vexor::soap::testing {
namespace {

// Has no array member, so a record built on it registers in two calls, record type and element
// type. The two arrays of kPedidoB each add an item-name call, which makes four.
constexpr Member kPedidoA[] = {{"Numero", Kind::String, {}, Optional | Nillable}};
constexpr Member kPedidoB[] = {
    {"Itens",  Kind::Array,  "ArrayOfint", Optional | Nillable, "int"},
    {"Nomes",  Kind::Array,  "ArrayOfstring", Optional | Nillable, "string"},
    {"Numero", Kind::Int,    {},           Optional},
};
// The rows overlap on purpose: the first two share the XML name "Pedido" in different namespaces,
// the first and third share a namespace under different XML names. A lookup that ignored either
// half of the key would find the wrong entry.
constexpr RecordDesc kPedidos[] = {
    {"Pedido",         dataContract("Vexor.Tests.A"), kPedidoA},
    {"Outro.Pedido",   dataContract("Vexor.Tests.B"), kPedidoB},
    {"Outro.Repetido", dataContract("Vexor.Tests.A"), kPedidoA}, // XML name "Repetido"
};
constexpr std::string_view kUnidades[] = {"KG", "TON"};
constexpr EnumDesc kUnidade{"Enumeradores.UnidadeMedida", dataContract("Vexor.Tests.Enums"), kUnidades};
constexpr ArrayDesc kArrayOfPedido{"Outro.ArrayOfPedido", dataContract("Vexor.Tests.B"), Kind::Record,
                                   "Outro.Pedido"};
constexpr ScalarDesc kStream{"StreamBody", {NsKind::Message}, Kind::Stream};

// The URIs as text, because RegisterXSClass and findByXmlName take strings while the descriptors
// carry a Namespace value.
const std::string kNsA = namespaceUri(dataContract("Vexor.Tests.A"));
const std::string kNsB = namespaceUri(dataContract("Vexor.Tests.B"));

// The log is declared before the registry that holds a pointer to it, so it is built first and
// destroyed last. Each test gets a fresh fixture, so counts and call indexes start at zero.
class TypeRegistryTest : public ::testing::Test {
protected:
    RegistrationLog log;
    TRemotableTypeRegistry reg{&log};
};

TEST_F(TypeRegistryTest, RecordTypeComesFirstThenItemNamesThenElementType)
{
    // Makes four calls in a fixed order: the record type, "Itens", "Nomes", the element type. The
    // record type has to lead, since an item name for a type not yet registered is dropped.
    // "Numero" is no array and causes no call.
    registerRecord(reg, kPedidos[1]);
    const auto calls = log.calls();
    // Stops the test here on a wrong count, before the indexes below could run past the end.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].op, RegistrationOp::RegisterXSClass);
    EXPECT_EQ(calls[0].type, TypeRef::record(kPedidos[1]));
    EXPECT_EQ(calls[1].op, RegistrationOp::RegisterExternalPropName);
    EXPECT_EQ(calls[1].args, (std::vector<std::string>{"Itens", R"([ArrayItemName="int"])"}));
    EXPECT_EQ(calls[2].args, (std::vector<std::string>{"Nomes", R"([ArrayItemName="string"])"}));
    EXPECT_EQ(calls[3].type, TypeRef::element(kPedidos[1]));
    for (const auto &c : calls)
        EXPECT_TRUE(c.applied);

    // The item names end up on the record type's own entry. A member without one reads back as
    // empty text, not as a failure.
    const auto record = reg.findByClass(TypeRef::record(kPedidos[1]));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->memberAttribute("Itens"), R"([ArrayItemName="int"])");
    EXPECT_EQ(record->memberAttribute("Numero"), "");
}

// The internal name is the descriptor's full name and the external name is the part after the dot,
// so "Outro.Pedido" gives "Pedido". xmlName() is the external name, or the internal one where the
// external is empty.
TEST_F(TypeRegistryTest, NamesFollowTheNamingRule)
{
    struct Case {
        TypeRef type;
        const char *internal;
        const char *external;
        const char *xml;
    };
    registerRecord(reg, kPedidos[0]);
    registerRecord(reg, kPedidos[1]);
    registerEnum(reg, kUnidade);
    registerArray(reg, kArrayOfPedido, WithElement::Yes);
    registerScalar(reg, kStream);
    // For a name without a dot the forms differ: the record type of "Pedido" still carries an
    // external name equal to the internal one, while its element type and the scalar leave it
    // empty. For dotted names both forms carry it.
    const Case cases[] = {
        {TypeRef::record(kPedidos[0]), "Pedido", "Pedido", "Pedido"},
        {TypeRef::element(kPedidos[0]), "Pedido", "", "Pedido"},
        {TypeRef::record(kPedidos[1]), "Outro.Pedido", "Pedido", "Pedido"},
        {TypeRef::element(kPedidos[1]), "Outro.Pedido", "Pedido", "Pedido"},
        {TypeRef::enumeration(kUnidade), "Enumeradores.UnidadeMedida", "UnidadeMedida", "UnidadeMedida"},
        {TypeRef::array(kArrayOfPedido), "Outro.ArrayOfPedido", "ArrayOfPedido", "ArrayOfPedido"},
        {TypeRef::arrayElement(kArrayOfPedido), "Outro.ArrayOfPedido", "ArrayOfPedido", "ArrayOfPedido"},
        {TypeRef::scalar(kStream), "StreamBody", "", "StreamBody"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.internal);
        const auto e = reg.findByClass(c.type);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->internalName, c.internal);
        EXPECT_EQ(e->externalName, c.external);
        EXPECT_EQ(e->xmlName(), c.xml);
        EXPECT_FALSE(e->scalar);
        EXPECT_EQ(e->multiRef, MultiRefOption::ocDefault);
    }
    EXPECT_EQ(reg.findByClass(TypeRef::scalar(kStream))->ns, std::string(kMessageNamespace));
    // Two entries for each of the two records, one for the enum, two for the array with its
    // element form and one for the scalar: 4 + 1 + 2 + 1 = 8.
    EXPECT_EQ(reg.count(), 8u);
}

TEST_F(TypeRegistryTest, LookUpByNamespaceAndXmlNameFindsTheFirstRegistered)
{
    registerRecord(reg, kPedidos[0]);
    // Another unit registers the same contract again, and a second class shares the name.
    reg.RegisterXSClass(TypeRef::element(kPedidos[2]), kNsA, "Pedido");
    registerRecord(reg, kPedidos[0]);

    // Three entries now answer to this namespace and name: the record type and element type of
    // kPedidos[0] and the element type of kPedidos[2]. Registration order alone decides between
    // them.
    const auto hit = reg.findByXmlName(kNsA, "Pedido");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->type, TypeRef::record(kPedidos[0])); // the record type, not its element type
    // Looking up by class is not affected by the shared name: each class still reaches its own
    // entry, also when findByXmlName can't return it.
    EXPECT_EQ(reg.findByClass(TypeRef::element(kPedidos[0]))->type, TypeRef::element(kPedidos[0]));
    EXPECT_EQ(reg.findByClass(TypeRef::element(kPedidos[2]))->internalName, "Pedido");
    EXPECT_FALSE(reg.findByXmlName(kNsB, "Pedido")); // same XML name, other namespace
    EXPECT_FALSE(reg.findByXmlName(kNsA, "pedido")); // names are case-sensitive
}

TEST_F(TypeRegistryTest, RepeatsAreIgnoredAndLogged)
{
    registerRecord(reg, kPedidos[1]);
    registerRecord(reg, kPedidos[1]);
    EXPECT_EQ(reg.count(), 2u);
    const auto calls = log.calls();
    // A refused call is logged too, so two rounds of four calls give eight. Index 4 is the
    // repeated record type, 5 and 6 are the item names and 7 is the repeated element type.
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_FALSE(calls[4].applied);
    EXPECT_TRUE(calls[5].applied); // an item name again just restates the attribute
    EXPECT_FALSE(calls[7].applied);

    // The same class under another internal name is a new entry; a repeat of
    // any of its names, not only the first, is ignored.
    reg.RegisterXSClass(TypeRef::record(kPedidos[1]), kNsB, "PedidoAlias", "Pedido");
    // The record class now has three entries, "Outro.Pedido", "PedidoAlias" and "PedidoTerceiro";
    // with the element type that makes four.
    reg.RegisterXSClass(TypeRef::record(kPedidos[1]), kNsB, "PedidoTerceiro", "Pedido");
    EXPECT_EQ(reg.count(), 4u);
    // The newest name is repeated first, then the middle one. A check against just the first or
    // just the latest entry of the class would let one of them in again.
    reg.RegisterXSClass(TypeRef::record(kPedidos[1]), kNsB, "PedidoTerceiro", "Pedido");
    reg.RegisterXSClass(TypeRef::record(kPedidos[1]), kNsB, "PedidoAlias", "Pedido");
    EXPECT_EQ(reg.count(), 4u);
    EXPECT_FALSE(log.calls().back().applied);
    // With several entries for one class, findByClass keeps returning the earliest.
    EXPECT_EQ(reg.findByClass(TypeRef::record(kPedidos[1]))->internalName, "Outro.Pedido");
}

TEST_F(TypeRegistryTest, ItemNameForAnUnregisteredTypeIsDropped)
{
    // There is no entry to attach the name to, and the call must not create one. It still shows in
    // the log, as not applied.
    reg.RegisterExternalPropName(TypeRef::record(kPedidos[1]), "Itens", R"([ArrayItemName="int"])");
    EXPECT_EQ(reg.count(), 0u);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_FALSE(log.calls()[0].applied);

    // Registers the record type and its two item names but no element type.
    registerRecord(reg, kPedidos[1], WithElement::No);
    // The type is known this time but the member is not, so the name is dropped as well and the
    // two attributes from "Itens" and "Nomes" stay alone.
    reg.RegisterExternalPropName(TypeRef::record(kPedidos[1]), "NoSuchMember", R"([ArrayItemName="x"])");
    EXPECT_FALSE(log.calls().back().applied);
    EXPECT_EQ(reg.findByClass(TypeRef::record(kPedidos[1]))->memberAttributes.size(), 2u);
}

// A list may register a record's element type apart from its record type,
// and an array's element form apart from the array.
TEST_F(TypeRegistryTest, ElementOnlyStepsNameAsTheFullPlanDoes)
{
    // The plan functions fill a list of steps and are not given the registry; nothing is
    // registered until run() is called. That lets the two ways of planning be compared step by
    // step.
    RegistrationPlan whole, apart;
    planRecord(whole, kPedidos[2]);
    // The element step is planned after the record step because the comparison goes by index, and
    // the full plan puts the element type last.
    planRecord(apart, kPedidos[2], WithElement::No);
    planElement(apart, kPedidos[2]);
    ASSERT_EQ(whole.size(), apart.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(whole[i].type, apart[i].type);
        EXPECT_EQ(whole[i].name, apart[i].name);
        EXPECT_EQ(whole[i].external, apart[i].external);
        EXPECT_EQ(whole[i].ns, apart[i].ns);
    }
    RegistrationPlan element;
    // A namespace passed in replaces the descriptor's own, but the names still come from the
    // descriptor: "Outro.Repetido" splits into the same internal and external names as before.
    planElement(element, kPedidos[2], "urn:elsewhere");
    ASSERT_EQ(element.size(), 1u);
    EXPECT_EQ(element[0].type, TypeRef::element(kPedidos[2]));
    EXPECT_EQ(element[0].name, "Outro.Repetido");
    EXPECT_EQ(element[0].external, "Repetido");
    EXPECT_EQ(element[0].ns, "urn:elsewhere");

    RegistrationPlan arrayForm;
    planArrayElement(arrayForm, kArrayOfPedido);
    ASSERT_EQ(arrayForm.size(), 1u);
    EXPECT_EQ(arrayForm[0].type, TypeRef::arrayElement(kArrayOfPedido));
    EXPECT_EQ(arrayForm[0].external, "ArrayOfPedido");
    // Only the element form is registered here, so the lookup by name returns it. Had the array
    // itself been registered first, it would have won.
    run(reg, arrayForm);
    EXPECT_EQ(reg.findByXmlName(kNsB, "ArrayOfPedido")->type.form(), TypeForm::ArrayElement);
}

// Unit markers give the load order without counting as registration calls.
TEST_F(TypeRegistryTest, UnitMarkersAreNoRegistrationCalls)
{
    log.markUnit("first");
    registerRecord(reg, kPedidos[0]);
    log.markUnit("second");
    log.markUnit("empty");
    registerEnum(reg, kUnidade);
    // Two calls for the record and one for the enum; the three markers add nothing.
    EXPECT_EQ(log.size(), 3u);
    // A marker stores the index the next call will get. The record takes 0 and 1, so "second"
    // points at 2, and so does "empty" because no call came between them. Units may therefore
    // share a firstCall, and the enum's call belongs after the last marker.
    const auto units = log.units();
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(units[0].unit, "first");
    EXPECT_EQ(units[0].firstCall, 0u);
    EXPECT_EQ(units[1].unit, "second");
    EXPECT_EQ(units[1].firstCall, 2u);
    EXPECT_EQ(units[2].firstCall, 2u);
}

// The log gives back every call as it was appended: texts of any length,
// empty ones, and as many calls as fill its storage several times over.
TEST(RegistrationLogTest, GivesBackEachCallAsAppended)
{
    RegistrationLog log;
    std::vector<RegistrationCall> sent;
    // The two empty arguments at the end must come back as arguments of their own, so the count of
    // four is kept along with the texts.
    sent.push_back({RegistrationOp::RegisterInterface, "ITeste", std::nullopt, {"urn:x", "utf-8", "", ""}, true});
    sent.push_back({RegistrationOp::RegisterXSClass, "Pedido", TypeRef::record(kPedidos[0]), {}, false});
    // Texts longer than a 16-bit length could count, followed by three null characters. That
    // argument has length 3 but would read as empty if its end were found by a terminator.
    sent.push_back({RegistrationOp::RegisterParamInfo, std::string(70000, 'p'), std::nullopt,
                    {std::string(100000, 'a'), "b", std::string(3, '\0')}, true});
    // Subject, letter, number and applied flag change from call to call, so a call read back from
    // a wrong position differs from the one expected there.
    for (int i = 0; i < 3000; ++i)
        sent.push_back({RegistrationOp::RegisterXSInfo, "Tipo" + std::to_string(i), TypeRef::enumeration(kUnidade),
                        {std::string(60, char('a' + i % 26)), std::to_string(i), ""}, i % 2 == 0});
    for (const RegistrationCall &c : sent)
        log.append(c);
    // Uses the other append overload, which takes the fields one by one. It has to store the same
    // as a whole RegistrationCall, so the expected entry is added to sent by hand.
    log.append(RegistrationOp::RegisterMethodInfo, "ITeste", std::nullopt, {"Buscar", "", "[x]", "5"}, false);
    sent.push_back({RegistrationOp::RegisterMethodInfo, "ITeste", std::nullopt, {"Buscar", "", "[x]", "5"}, false});

    // Compares every field of each call with what was sent, with typesKept telling whether types
    // should still be there. A failed ASSERT leaves just this lambda, so the test goes on to its
    // next step.
    const auto check = [&](bool typesKept) {
        const auto got = log.calls();
        ASSERT_EQ(got.size(), sent.size());
        ASSERT_EQ(log.size(), sent.size());
        for (std::size_t i = 0; i < sent.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i].op, sent[i].op);
            EXPECT_EQ(got[i].subject, sent[i].subject);
            EXPECT_EQ(got[i].type, typesKept ? sent[i].type : std::nullopt);
            EXPECT_EQ(got[i].args, sent[i].args);
            EXPECT_EQ(got[i].applied, sent[i].applied);
        }
    };
    check(true);
    // Clears the type of each logged call and leaves operation, subject, arguments and applied
    // flag as they were. It comes after the first check, which still needs the types.
    log.forgetTypes();
    check(false);
}

TEST_F(TypeRegistryTest, EachCallHoldsTheLock)
{
    // Many threads registering at once lose nothing and duplicate nothing.
    static constexpr int kThreads = 8;
    std::vector<std::thread> threads;
    // Each thread registers the same three records, so the threads compete for the same entries as
    // well as for the log.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([this] {
            for (int round = 0; round < 200; ++round)
                for (const auto &r : kPedidos)
                    registerRecord(reg, r);
        });
    // All threads must be joined before the totals are read, and a std::thread destroyed while
    // joinable would end the process.
    for (auto &t : threads)
        t.join();
    // Three records with two entries each, however often they were repeated.
    EXPECT_EQ(reg.count(), 6u);
    // One round makes 2 + 4 + 2 = 8 calls, so 8 threads with 200 rounds give 12800. The order is
    // left to the scheduler, so just the total is checked.
    EXPECT_EQ(log.size(), std::size_t(kThreads) * 200 * 8);
}

constexpr ParamDesc kBuscarParams[] = {
    {"inicio", Kind::Int},
    {"codigos", Kind::Array, "ArrayOfint", Nillable},
};
constexpr OperationDesc kOps[] = {
    {"Buscar", kBuscarParams, Kind::Record, "Pedido"},
    {"Limpar", {}, Kind::Record, {}, ResultForm::None},
};
constexpr InterfaceDesc kIntf{"ITeste", "{00000000-1111-2222-3333-444444444444}", kOps};
// Never passed to RegisterInterface in these tests, so it stands for an interface the registry
// does not know.
constexpr InterfaceDesc kOther{"IOutro", "{55555555-1111-2222-3333-444444444444}", {}};

class InterfaceRegistryTest : public ::testing::Test {
protected:
    RegistrationLog log;
    TInvokableClassRegistry reg{&log};
};

TEST_F(InterfaceRegistryTest, TakesNameGuidAndOperationsFromTheInterface)
{
    // Creates a method entry for each operation in the descriptor at once. RegisterMethodInfo
    // later only fills such an entry in, and infoRegistered tells whether it has.
    reg.RegisterInterface(kIntf, kServiceNamespace, "utf-8");
    const auto e = reg.find("ITeste");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->guid, "{00000000-1111-2222-3333-444444444444}");
    EXPECT_EQ(e->ns, "http://tempuri.org/");
    EXPECT_EQ(e->encoding, "utf-8");
    EXPECT_EQ(e->xmlName(), "ITeste");
    ASSERT_EQ(e->methods.size(), 2u);
    EXPECT_EQ(e->methods[1].name, "Limpar");
    EXPECT_FALSE(e->methods[0].infoRegistered);
    EXPECT_FALSE(e->soapActionPattern);
    // Without a registered pattern the action is empty text.
    EXPECT_EQ(e->soapAction("Buscar"), "");

    // Registering it again changes nothing.
    reg.RegisterInterface(kIntf, "urn:other", "ISO-8859-1", "doc", "Renamed");
    EXPECT_EQ(reg.find("ITeste")->ns, "http://tempuri.org/");
    EXPECT_EQ(reg.count(), 1u);
    EXPECT_FALSE(log.calls().back().applied);
}

TEST_F(InterfaceRegistryTest, RecordsActionOptionsMethodsAndParameters)
{
    reg.RegisterInterface(kIntf, kServiceNamespace, "utf-8");
    // The pattern is stored with its placeholder, and soapAction() puts in the operation name when
    // asked, so one registration serves each operation.
    reg.RegisterDefaultSOAPAction(kIntf, "http://tempuri.org/ITeste/%operationName%");
    reg.RegisterInvokeOptions(kIntf, ioDocument);
    // Options of separate calls are combined, so this must not clear ioDocument.
    reg.RegisterInvokeOptions(kIntf, ioSOAP12);
    reg.RegisterMethodInfo(kIntf, "Buscar", "", attributeText({{"ReturnName", "BuscarResult"}}), Optional | Nillable);
    reg.RegisterParamInfo(kIntf, "Buscar", "codigos", "",
                          attributeText({{"Namespace", kArraysNamespace}, {"ArrayItemName", "int"}}), Nillable);
    // A second call for the same parameter updates its entry: the attribute text is replaced,
    // which loses ArrayItemName, while the flags are added to the earlier ones.
    reg.RegisterParamInfo(kIntf, "Buscar", "codigos", "", attributeText({{"Namespace", kArraysNamespace}}),
                          Unqualified);
    // Names the result, which is not among kBuscarParams. A parameter entry comes from the
    // registration call and needs no declared parameter.
    reg.RegisterParamInfo(kIntf, "Buscar", "BuscarResult", "", "", Nillable);

    const auto e = reg.find("ITeste");
    EXPECT_EQ(e->soapAction("Buscar"), "http://tempuri.org/ITeste/Buscar");
    EXPECT_EQ(e->options, unsigned(ioDocument | ioSOAP12));
    const MethodEntry *m = e->method("Buscar");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->infoRegistered);
    EXPECT_EQ(m->returnAttributes, R"([ReturnName="BuscarResult"])");
    EXPECT_EQ(m->returnFlags, Optional | Nillable);
    // The two calls for "codigos" share one entry and "BuscarResult" is the other. "inicio" is
    // declared in the descriptor but gets no entry, since no call named it.
    ASSERT_EQ(m->params.size(), 2u);
    EXPECT_EQ(m->params[0].name, "codigos");
    EXPECT_EQ(m->params[0].attributes, R"([Namespace="http://schemas.microsoft.com/2003/10/Serialization/Arrays"])");
    EXPECT_EQ(m->params[0].flags, Nillable | Unqualified); // flags add up
    EXPECT_EQ(m->param("BuscarResult")->flags, Nillable);
    EXPECT_EQ(m->param("inicio"), nullptr); // never registered
    EXPECT_FALSE(e->method("Limpar")->infoRegistered);
}

TEST_F(InterfaceRegistryTest, DropsCallsForUnknownInterfacesAndOperations)
{
    reg.RegisterMethodInfo(kOther, "Buscar", "", "", 0);
    reg.RegisterDefaultSOAPAction(kOther, "x");
    reg.RegisterInterface(kIntf, kServiceNamespace, "utf-8");
    reg.RegisterMethodInfo(kIntf, "NaoExiste", "", "", 0);
    reg.RegisterParamInfo(kIntf, "NaoExiste", "p", "", "", Nillable);
    // The calls for kOther left no entry behind. Of the five logged calls only the third,
    // RegisterInterface, was applied.
    EXPECT_EQ(reg.count(), 1u);
    const auto calls = log.calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_FALSE(calls[0].applied);
    EXPECT_FALSE(calls[1].applied);
    EXPECT_TRUE(calls[2].applied);
    EXPECT_FALSE(calls[3].applied);
    EXPECT_FALSE(calls[4].applied);
    const auto e = reg.find("ITeste");
    // A parameter for an unknown operation must not land on one of the known methods.
    for (const auto &m : e->methods)
        EXPECT_TRUE(m.params.empty());
}

TEST(AttributeText, FormatsPairsInBracketsAndReadsThemBack)
{
    EXPECT_EQ(attributeText({}), "");
    // A pair with an empty value is left out, and when no pair remains the result is empty text,
    // not a pair of empty brackets.
    EXPECT_EQ(attributeText({{"Namespace", ""}}), "");
    EXPECT_EQ(attributeText({{"ReturnName", "GerarEncaixeRetiraResult"}}),
              R"([ReturnName="GerarEncaixeRetiraResult"])");
    const std::string two = attributeText({{"Namespace", "urn:x"}, {"ArrayItemName", "int"}});
    EXPECT_EQ(two, R"([Namespace="urn:x", ArrayItemName="int"])");
    const auto pairs = parseAttributeText(two);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[1].first, "ArrayItemName");
    EXPECT_EQ(pairs[1].second, "int");
    // Text without brackets, or with a comma missing between pairs, yields no pairs at all; the
    // part that could be read is not returned.
    EXPECT_TRUE(parseAttributeText("Namespace=\"x\"").empty());
    EXPECT_TRUE(parseAttributeText("[Namespace=\"x\" ArrayItemName=\"y\"]").empty());
}

TEST(Catalogue, FirstDescriptorUnderANameWins)
{
    Catalogue c;
    // Static tables, because the catalogue hands back the address of the row it was given, as the
    // comparison with &kFirst[0] shows. A table has to outlive the catalogue it is added to.
    static constexpr RecordDesc kFirst[] = {{"Dup", dataContract("A"), kPedidoA}};
    static constexpr RecordDesc kSecond[] = {{"Dup", dataContract("B"), kPedidoA}};
    c.add(kFirst);
    c.add(kFirst); // the same descriptor again is no conflict
    EXPECT_TRUE(c.duplicates().empty());
    // Same name but another descriptor: the earlier one stays in place and the name is listed in
    // duplicates().
    c.add(kSecond);
    EXPECT_EQ(c.record("Dup"), &kFirst[0]);
    EXPECT_EQ(c.duplicates(), (std::vector<std::string>{"Dup"}));
    ASSERT_NE(c.array("ArrayOfint"), nullptr); // primitive arrays are always there
    EXPECT_EQ(c.array("ArrayOfint")->ns.kind, NsKind::SerializationArrays);
    EXPECT_EQ(c.array("ArrayOfanyType")->itemKind, Kind::AnyType);
}

TEST(Namespaces, BuildTheStandardUris)
{
    EXPECT_EQ(namespaceUri(dataContract("VUZ.WebService")), "http://schemas.datacontract.org/2004/07/VUZ.WebService");
    EXPECT_EQ(namespaceUri({NsKind::Service}), "http://tempuri.org/");
    EXPECT_EQ(namespaceUri({NsKind::SerializationArrays}),
              "http://schemas.microsoft.com/2003/10/Serialization/Arrays");
    EXPECT_EQ(namespaceUri({NsKind::Message}), "http://schemas.microsoft.com/Message");
    // A binding namespace is its own text taken as it is, while dataContract() puts a fixed prefix
    // before its name.
    EXPECT_EQ(namespaceUri({NsKind::Binding, "urn:ATMWebSvr"}), "urn:ATMWebSvr");
}

} // namespace
} // namespace vexor::soap::testing
