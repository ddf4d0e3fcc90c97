// The freight service's nota-fiscal, CT-e and MDF-e interfaces as their units
// register them after the cargo unit: interface settings, operations,
// parameter registrations, and each type list with what it adds.
#include "contracts/freight/Registration.h"
#include "contracts/services/ICTe.h"
#include "contracts/services/IMDFe.h"
#include "contracts/services/INFe.h"
#include "contracts/services/LoadUnit.h"
#include "platform/soap/AttributeText.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/RegistrationLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace vexor::contracts::services {
namespace {

using soap::RegistrationOp;
using soap::TypeForm;

std::string dc(std::string_view path) { return soap::namespaceUri(soap::dataContract(path)); }

// The cargo unit, then the three units in load order, into one fresh pair of
// registries; each unit's calls and the entries it added are kept apart.
struct Run {
    // One unit's share of the run: the calls it logged, in order, and how many entries the type
    // registry gained meanwhile. The two differ because a call for a type already registered is
    // logged but adds no entry.
    struct Slice {
        std::vector<soap::RegistrationCall> calls;
        std::size_t added = 0;
    };
    // Must stay ahead of the two registries: members are built in declaration order, and both
    // registries are constructed with this log's address.
    soap::RegistrationLog log;
    soap::TInvokableClassRegistry interfaces{&log};
    soap::TRemotableTypeRegistry types{&log};
    std::map<std::string, Slice> units;

    Run()
    {
        // The cargo unit runs outside unit(), so its calls reach the log but no slice. Its types
        // are already in the registry when the three units are measured, so a type it shares with
        // them doesn't count in their added figures.
        freight::registerCargoUnit(interfaces, types);
        unit("INFe", registerNfeUnit);
        unit("ICTe", registerCteUnit);
        unit("IMDFe", registerMdfeUnit);
    }
    // Runs one registration function and cuts its share out of the common log. The order of the
    // calls in the constructor matters: a type shared by two units is added by the earlier one and
    // counts there, while the later one finds it present.
    void unit(const std::string &name, void (*reg)(soap::TInvokableClassRegistry &, soap::TRemotableTypeRegistry &))
    {
        // Both counts are taken before the registration runs. With 100 calls already logged, the
        // unit's own calls start at index 100 and run to the end of the log.
        const std::size_t calls = log.size(), entries = types.count();
        reg(interfaces, types);
        const auto all = log.calls();
        units[name].calls.assign(all.begin() + std::ptrdiff_t(calls), all.end());
        units[name].added = types.count() - entries;
    }
    // Calls that concern a type, item names included; calls on the interface itself carry no type
    // and are left out. An unknown unit name throws from at() instead of yielding an empty list
    // that later loops would pass over.
    std::vector<soap::RegistrationCall> typeCalls(const std::string &unit) const
    {
        std::vector<soap::RegistrationCall> out;
        for (const auto &c : units.at(unit).calls)
            if (c.type)
                out.push_back(c);
        return out;
    }
    soap::InterfaceEntry entry(std::string_view name) const
    {
        auto e = interfaces.find(name);
        if (!e)
            throw std::logic_error("interface not registered");
        return *e;
    }
};

const Run &run()
{
    // Built on first use and shared by the tests, which read it through a const reference, so none
    // depends on another having run first. The object is never deleted, so no destructor runs at
    // exit.
    static const Run *r = new Run;
    return *r;
}

// Checks the settings common to the three interfaces in one loop, then the rule for results: each
// operation registers its return value as a further parameter, after its own ones and named after
// the operation. VincularNotaFiscal gets VincularNotaFiscalResult.
TEST(FiscalInterfaces, RegisterByTheFreightServiceRule)
{
    struct Row {
        const char *name, *guid;
        std::size_t operations;
        const char *first, *last;
    };
    const Row rows[] = {
        {"INFe", "{962A44B6-80C1-3A54-84D7-09A893F36BCC}", 34, "BuscarNotasFiscaisVinculadas", "VincularNotaFiscal"},
        {"ICTe", "{34419398-8DEB-8BCA-3692-08ABF2F5E622}", 42, "BuscarAverbacaoCTes", "EnviarCTe"},
        {"IMDFe", "{5C66A51F-2581-396D-29FE-2EF0CA825275}", 11, "BuscarMDFes", "AtualizarSituacaoMDFeAquaviario"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        const auto e = run().entry(r.name);
        EXPECT_EQ(e.guid, r.guid);
        EXPECT_EQ(e.ns, "http://tempuri.org/");
        EXPECT_EQ(e.encoding, "utf-8");
        EXPECT_TRUE(e.documentation.empty());
        EXPECT_EQ(e.xmlName(), r.name);
        // The pattern is stored with its placeholder; soapAction() puts the operation name in its
        // place, as the next test shows.
        EXPECT_EQ(e.soapActionPattern, "http://tempuri.org/" + std::string(r.name) + "/%operationName%");
        EXPECT_EQ(e.options, unsigned(soap::ioDocument));
        ASSERT_EQ(e.methods.size(), r.operations);
        EXPECT_EQ(e.methods.front().name, r.first);
        EXPECT_EQ(e.methods.back().name, r.last);
        for (const auto &m : e.methods) {
            SCOPED_TRACE(m.name);
            const std::string result = m.name + "Result";
            EXPECT_TRUE(m.infoRegistered);
            EXPECT_TRUE(m.externalName.empty());
            EXPECT_EQ(m.returnAttributes, "[ReturnName=\"" + result + "\"]");
            // The return is flagged optional and nillable, while its parameter entry below carries
            // nillable alone. Both are compared as whole values, so an extra flag on either side
            // fails.
            EXPECT_EQ(m.returnFlags, soap::Optional | soap::Nillable);
            const soap::ParamEntry *p = m.param(result);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->attributes, "[Namespace=\"" + dc("VUZ.WebService") + "\"]");
            EXPECT_EQ(p->flags, soap::Nillable);
            EXPECT_EQ(m.params.back().name, result);
        }
    }
}

TEST(FiscalInterfaces, OperationsKeepTheirOrderAndNames)
{
    const auto nfe = run().entry("INFe"), cte = run().entry("ICTe"), mdfe = run().entry("IMDFe");
    EXPECT_EQ(nfe.methods[26].name, "ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais");
    EXPECT_EQ(nfe.methods[27].name, "BuscarCanhoto");
    EXPECT_EQ(cte.methods[30].name, "IntegrarDadosCTesAnteriores");
    EXPECT_EQ(cte.methods[39].name, "IntegrarDadosCTeAnteriores");
    // These two operations differ by one letter in the name and also in their parameters: the
    // plural CTes takes two, the singular CTe one. The counts come from the declaration, which
    // doesn't include the result.
    EXPECT_EQ(cte.method("IntegrarDadosCTesAnteriores")->desc->params.size(), 2u);
    EXPECT_EQ(cte.method("IntegrarDadosCTeAnteriores")->desc->params.size(), 1u);
    EXPECT_EQ(mdfe.method("AtualizarSituacaoMDFeAquaviario")->desc->params.size(), 6u);

    EXPECT_EQ(nfe.soapAction("VincularNotaFiscal"), "http://tempuri.org/INFe/VincularNotaFiscal");
    EXPECT_EQ(cte.soapAction("AnularCTe"), "http://tempuri.org/ICTe/AnularCTe");
    EXPECT_EQ(mdfe.soapAction("BuscarMDFesPorPeriodo"), "http://tempuri.org/IMDFe/BuscarMDFesPorPeriodo");

    // Each operation answers with its wrapper; the CT-e of a protocol and of a key differ.
    EXPECT_EQ(cte.method("BuscarCTePorProtocolo")->desc->resultType, "RetornoOfCTepIzbOyUQ");
    EXPECT_EQ(cte.method("BuscarCTeCanceladoPorProtocolo")->desc->resultType, "RetornoOfCTepIzbOyUQ");
    EXPECT_EQ(cte.method("BuscarCTePorChave")->desc->resultType, "RetornoOfCTe_S2VakUsz");
    EXPECT_EQ(mdfe.method("ConsultaStatusMDFePorChaveCTe")->desc->resultType, "RetornoOfStatusMDFeCgwIm_SdB");
    for (const auto *i : {&nfe, &cte, &mdfe})
        for (const auto &m : i->methods) {
            SCOPED_TRACE(m.name);
            EXPECT_NE(soap::catalogue().record(m.desc->resultType), nullptr);
            EXPECT_EQ(m.desc->resultForm, soap::ResultForm::Type);
        }
}

// The totals include one result for each operation. INFe has 34 operations, so 82 registrations
// leave 48 for ordinary parameters; ICTe leaves 110 - 42 = 68 and IMDFe 28 - 11 = 17. Parameters
// declared but not registered don't show in these numbers.
TEST(FiscalInterfaces, ParameterRegistrationsCountResultsIn)
{
    const std::pair<const char *, int> rows[] = {{"INFe", 82}, {"ICTe", 110}, {"IMDFe", 28}};
    for (const auto &[unit, expected] : rows) {
        SCOPED_TRACE(unit);
        int params = 0, methods = 0;
        for (const auto &c : run().units.at(unit).calls) {
            params += c.op == RegistrationOp::RegisterParamInfo;
            methods += c.op == RegistrationOp::RegisterMethodInfo;
            EXPECT_TRUE(c.type || c.subject == unit) << c.subject;
            // Interface calls must take effect without exception. Type calls are exempt, since one
            // for a type that an earlier unit registered is expected to be ignored.
            if (!c.type) {
                EXPECT_TRUE(c.applied) << soap::opName(c.op);
            }
        }
        EXPECT_EQ(params, expected);
        EXPECT_EQ(methods, int(run().entry(unit).methods.size()));
    }
}

TEST(FiscalInterfaces, ParameterRegistrationsByKind)
{
    const std::string arrays(soap::kArraysNamespace), message(soap::kMessageNamespace);
    const std::string none = "-"; // not registered at all
    // One expectation per row. An empty attributes text means that the parameter is registered
    // without attributes, which differs from the dash: there no entry may exist, and the row's
    // flags aren't looked at.
    struct Row {
        const char *intf, *op, *param;
        std::string attributes;
        std::uint8_t flags;
    };
    // The interface and operation belong to the key because a parameter name alone doesn't settle
    // its registration: protocolo has no entry in BuscarCanhoto, a namespace in ExcluirNotaFiscal,
    // and just the nillable flag in AtualizarSituacaoMDFeAquaviario. Array rows name the item
    // element too, such as TokenNF for TokensXMLNotasFiscais.
    const Row rows[] = {
        {"INFe", "EnviarImagemCanhoto", "latitude", "", soap::Nillable},
        {"INFe", "EnviarImagemCanhoto", "dataEntregaNotaCliente", "", soap::Nillable},
        {"INFe", "EnviarImagemCanhoto", "usuario", none, 0},
        {"INFe", "EnviarImagemCanhoto", "canhoto", none, 0},
        {"INFe", "EnviarImagemCanhoto", "serieNota", none, 0},
        {"INFe", "EnvioNFeColeta", "taraContainer", none, 0},
        {"INFe", "EnvioNFeColeta", "listaLacres", "[Namespace=\"" + arrays + "\", ArrayItemName=\"string\"]", soap::Nillable},
        {"INFe", "BuscarNotasPorNumeroCarga", "numerosCarga", "[Namespace=\"" + arrays + "\", ArrayItemName=\"string\"]", soap::Nillable},
        {"INFe", "EnviarStreamImagemCanhoto", "imagem", "[Namespace=\"" + message + "\"]", 0},
        {"INFe", "EnviarXMLNotaFiscal", "arquivo", "[Namespace=\"" + message + "\"]", 0},
        {"INFe", "BuscarCanhoto", "protocolo", none, 0},
        {"INFe", "ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais", "protocolo", none, 0},
        {"INFe", "ExcluirNotaFiscal", "protocolo", "[Namespace=\"" + dc("Dominio.ObjetosDeValor.WebService.Carga") + "\"]", soap::Nillable},
        {"INFe", "ExcluirNotaFiscal", "protocoloNotaFiscal", none, 0},
        {"INFe", "RemoverNotaFiscal", "notaFiscal", "[Namespace=\"" + dc("Dominio.ObjetosDeValor.WebService.Carga") + "\"]", soap::Nillable},
        {"INFe", "IntegrarNotaFiscalPorPedido", "TokenXMLNotaFiscal", "[Namespace=\"" + dc("Dominio.ObjetosDeValor.Embarcador.NFe") + "\"]", soap::Nillable},
        {"INFe", "IntegrarNotasFiscais", "TokensXMLNotasFiscais", "[Namespace=\"" + dc("Dominio.ObjetosDeValor.Embarcador.NFe") + "\", ArrayItemName=\"TokenNF\"]", soap::Nillable},
        {"INFe", "InformarDadosContabeisNotaFiscal", "notasFiscais", "[Namespace=\"" + dc("Dominio.ObjetosDeValor.Embarcador.NFe") + "\", ArrayItemName=\"NotaFiscal\"]", soap::Nillable},
        {"INFe", "VincularNotaFiscal", "listaNotasFiscaisChaves", "[Namespace=\"" + dc("Dominio.ObjetosDeValor.Embarcador.NFe") + "\", ArrayItemName=\"NotaFiscalChave\"]", soap::Nillable},
        {"INFe", "IntegrarNotasFiscaisComAverbacaoeValePedagio", "Averbacao", "[Namespace=\"" + dc("Dominio.ObjetosDeValor.Embarcador.Carga") + "\"]", soap::Nillable},
        {"INFe", "IntegrarNotasFiscaisComAverbacaoeValePedagio", "ValePedagio", "[Namespace=\"" + dc("Dominio.ObjetosDeValor.MDFe") + "\"]", soap::Nillable},
        {"INFe", "EnviarDigitalizacaoCanhoto", "canhotoIntegracao", "[Namespace=\"" + dc("Dominio.ObjetosDeValor.Embarcador.NFe") + "\"]", soap::Nillable},
        {"ICTe", "BuscarCTes", "tipoDocumentoRetorno", "[Namespace=\"" + dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores") + "\"]", 0},
        {"ICTe", "BuscarCTes", "inicio", none, 0},
        {"ICTe", "BuscarCTesComplementaresAguardandoIntegracao", "codificarUTF8", "", soap::Nillable},
        {"ICTe", "AnularCTe", "valorCTeSustituicao", none, 0},
        {"ICTe", "AnularCTe", "observacaoCTeSustituicao", "", soap::Nillable},
        {"ICTe", "QuitarTituloCTe", "valorAcrescimo", none, 0},
        {"ICTe", "QuitarTituloCTe", "valorDesconto", none, 0},
        {"ICTe", "EnviarArquivoXMLCTe", "arquivo", "[Namespace=\"" + message + "\"]", 0},
        {"ICTe", "VerificarSituacaoCTe", "chavesCTe", "[Namespace=\"" + arrays + "\", ArrayItemName=\"string\"]", soap::Nillable},
        {"ICTe", "IntegrarDadosCTesAnteriores", "Ctes", "[Namespace=\"" + dc("Dominio.ObjetosDeValor.Embarcador.CTe") + "\", ArrayItemName=\"CTe\"]", soap::Nillable},
        {"ICTe", "IntegrarCTesAnteriores", "TokensXMLCtes", "[Namespace=\"" + dc("Dominio.ObjetosDeValor.Embarcador.CTe") + "\", ArrayItemName=\"TokenCte\"]", soap::Nillable},
        {"ICTe", "RetornarIntegracaoPagamento", "retornoIntegracaoPagamento", "[Namespace=\"" + dc("Dominio.ObjetosDeValor.Embarcador.Escrituracao") + "\"]", soap::Nillable},
        {"ICTe", "GerarCCe", "camposCCe", "[Namespace=\"" + dc("Dominio.ObjetosDeValor.WebService.CTe") + "\"]", soap::Nillable},
        {"ICTe", "GerarCCe", "protocoloCTe", none, 0},
        {"ICTe", "IntegrarDadosCTeAnteriores", "dadosCtes", "[Namespace=\"" + dc("Dominio.ObjetosDeValor.WebService.CTe") + "\"]", soap::Nillable},
        {"ICTe", "EnviarDadosAverbacao", "dadosAverbacao", "[Namespace=\"" + dc("Dominio.ObjetosDeValor.Embarcador.CTe") + "\"]", soap::Nillable},
        {"ICTe", "EnviarCTe", "protocoloCarga", none, 0},
        {"IMDFe", "AtualizarSituacaoMDFeAquaviario", "statusMDFe", "[Namespace=\"" + dc("Dominio.Enumeradores") + "\"]", 0},
        {"IMDFe", "AtualizarSituacaoMDFeAquaviario", "dataEvento", none, 0},
        {"IMDFe", "AtualizarSituacaoMDFeAquaviario", "protocolo", "", soap::Nillable},
        {"IMDFe", "BuscarMDFesPorPeriodo", "tipoDocumentoRetorno", "[Namespace=\"" + dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores") + "\"]", 0},
        {"IMDFe", "SolicitarEmissaoMDFe", "mdfeManual", "[Namespace=\"" + dc("Dominio.ObjetosDeValor.WebService.MDFe") + "\"]", soap::Nillable},
        {"IMDFe", "EnviarArquivoXMLMDFe", "arquivo", "[Namespace=\"" + message + "\"]", 0},
        {"IMDFe", "BuscarMDFePorProtocolo", "protocoloMDFe", none, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.intf) + "." + r.op + "." + r.param);
        const auto e = run().entry(r.intf);
        const soap::MethodEntry *m = e.method(r.op);
        ASSERT_NE(m, nullptr);
        // Looks for the name among the declared parameters first. Without this a misspelt name in
        // a dash row would pass, since a parameter that doesn't exist has no entry either.
        const bool declared = std::any_of(m->desc->params.begin(), m->desc->params.end(),
                                          [&](const soap::ParamDesc &p) { return p.name == r.param; });
        EXPECT_TRUE(declared);
        const soap::ParamEntry *p = m->param(r.param);
        if (r.attributes == none) {
            EXPECT_EQ(p, nullptr);
            continue;
        }
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->externalName.empty());
        EXPECT_EQ(p->attributes, r.attributes);
        EXPECT_EQ(p->flags, r.flags);
    }
}

// Only the streams (and the enumerations of ICTe and IMDFe) are registered
// without the nillable flag; registered parameters keep parameter order.
TEST(FiscalInterfaces, OnlyStreamsAndEnumerationsTravelWithoutFlags)
{
    for (const char *name : {"INFe", "ICTe", "IMDFe"}) {
        SCOPED_TRACE(name);
        for (const auto &m : run().entry(name).methods) {
            // The expected list is rebuilt from the declaration: walk the parameters in order,
            // drop those with no entry, then add the result. EnviarImagemCanhoto thus contributes
            // latitude but not usuario.
            std::vector<std::string> expected;
            for (const auto &p : m.desc->params) {
                const soap::ParamEntry *e = m.param(p.name);
                if (!e)
                    continue;
                expected.push_back(std::string(p.name));
                // The check runs one way: no flags implies a stream or an enumeration, such as
                // arquivo or tipoDocumentoRetorno. A stream or enumeration registered with flags
                // wouldn't fail here.
                if (e->flags == 0) {
                    EXPECT_TRUE(p.kind == soap::Kind::Stream || p.kind == soap::Kind::Enum) << m.name << "." << p.name;
                }
            }
            expected.push_back(m.name + "Result");
            std::vector<std::string> actual;
            for (const auto &p : m.params)
                actual.push_back(p.name);
            EXPECT_EQ(actual, expected) << m.name;
        }
    }
}

TEST(FiscalTypeLists, CountedByKindWithTheEntriesTheyAdd)
{
    // The five columns after total add up to it: for INFe, 87 + 87 + 30 + 50 + 32 = 286. The
    // arrays column also holds the one scalar, so INFe has 29 arrays proper. The last column is
    // the gain in registry entries: of INFe's 254 calls that aren't item names, 39 entries came
    // out.
    struct Row {
        const char *unit;
        std::span<const TypeStep> steps;
        int total, records, elements, arrays, enums, items;
        std::size_t added;
    };
    const Row rows[] = {
        {"INFe", nfeTypeSteps(), 286, 87, 87, 30, 50, 32, 39},
        {"ICTe", cteTypeSteps(), 402, 119, 119, 49, 62, 53, 92},
        {"IMDFe", mdfeTypeSteps(), 164, 47, 47, 17, 32, 21, 25},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.unit);
        const auto calls = run().typeCalls(r.unit);
        std::map<TypeForm, int> forms;
        int items = 0;
        for (const auto &c : calls) {
            // Item names carry the type of their record, so counting them by form would inflate
            // the record column; they get a tally of their own. They must take effect whether or
            // not the record's own registration did.
            if (c.op == RegistrationOp::RegisterExternalPropName) {
                ++items;
                EXPECT_TRUE(c.applied) << c.subject << "." << c.args.at(0);
            } else {
                ++forms[c.type->form()];
            }
        }
        EXPECT_EQ(int(calls.size()), r.total);
        EXPECT_EQ(forms[TypeForm::Record], r.records);
        EXPECT_EQ(forms[TypeForm::Element], r.elements);
        EXPECT_EQ(forms[TypeForm::Array] + forms[TypeForm::Scalar], r.arrays);
        EXPECT_EQ(forms[TypeForm::Scalar], 1);
        EXPECT_EQ(forms[TypeForm::Enumeration], r.enums);
        EXPECT_EQ(items, r.items);
        EXPECT_EQ(run().units.at(r.unit).added, r.added);

        // Every step names a contract of the catalogue: none would drop at load.
        soap::RegistrationPlan plan;
        // Plans the steps afresh, apart from the shared run. The returned list must be empty and
        // the plan as long as the slice of the log, so planning and running agree on the number of
        // calls.
        EXPECT_EQ(planSteps(plan, r.steps), std::vector<std::string>{});
        EXPECT_EQ(int(plan.size()), r.total);
    }
    EXPECT_TRUE(soap::catalogue().duplicates().empty());
}

// A record type before its element type, its item names right after it;
// arrays and enumerations once each within a list.
TEST(FiscalTypeLists, KeepTheirOrderRules)
{
    for (const char *unit : {"INFe", "ICTe", "IMDFe"}) {
        SCOPED_TRACE(unit);
        const auto calls = run().typeCalls(unit);
        // Record types seen so far in this list. A failed insert means that the same record type
        // was registered twice. An element type looks its record up here, so it passes after its
        // record and fails before it.
        std::set<const soap::RecordDesc *> records;
        std::map<std::string, int> once;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const auto &c = calls[i];
            SCOPED_TRACE(c.subject);
            switch (c.type->form()) {
            case TypeForm::Record:
                if (c.op == RegistrationOp::RegisterXSClass)
                    EXPECT_TRUE(records.insert(c.type->recordDesc()).second);
                else {
                    // An item name must follow its record's registration or another item name of
                    // the same record. Applied call by call, this makes the names an unbroken run
                    // behind the record: record, name, name passes, but record, array, name fails.
                    // The fatal check guards the index i - 1.
                    ASSERT_GT(i, 0u);
                    const auto &prev = calls[i - 1];
                    EXPECT_EQ(*prev.type, *c.type);
                    EXPECT_TRUE(prev.op == RegistrationOp::RegisterXSClass
                                || prev.op == RegistrationOp::RegisterExternalPropName);
                }
                break;
            case TypeForm::Element:
                EXPECT_TRUE(records.count(c.type->recordDesc())) << "element before its record type";
                break;
            default:
                // The key joins form and name, so an array and an enumeration of equal name are
                // counted apart. The scalar falls in here as well.
                ++once[std::string(formName(c.type->form())) + " " + c.subject];
            }
        }
        for (const auto &[name, n] : once)
            EXPECT_EQ(n, 1) << name;
    }
}

TEST(FiscalTypeLists, FirstLastAndStreamSteps)
{
    // The last field tells whether the StreamBody registration took effect. INFe is the first of
    // the three to make it, so it lands there, and the same call from ICTe and IMDFe is ignored.
    struct Row {
        const char *unit;
        std::string first;
        TypeForm firstForm;
        std::string last;
        TypeForm lastForm;
        bool streamAdded;
    };
    const Row rows[] = {
        {"INFe", "Embarcador.NFe.ArrayOfNotaFiscal", TypeForm::Array, "Viagem", TypeForm::Element, true},
        {"ICTe", "ArrayOfCTeAnterior", TypeForm::Array, "Componente", TypeForm::Element, false},
        {"IMDFe", "MDFe.ArrayOfValePedagio", TypeForm::Array, "GrupoPessoa", TypeForm::Element, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.unit);
        const auto calls = run().typeCalls(r.unit);
        EXPECT_EQ(calls.front().subject, r.first);
        EXPECT_EQ(calls.front().type->form(), r.firstForm);
        EXPECT_EQ(calls.back().subject, r.last);
        EXPECT_EQ(calls.back().type->form(), r.lastForm);
        const auto stream = std::find_if(calls.begin(), calls.end(),
                                         [](const auto &c) { return c.subject == "StreamBody"; });
        ASSERT_NE(stream, calls.end());
        EXPECT_EQ(stream->type->form(), TypeForm::Scalar);
        EXPECT_EQ(stream->op, RegistrationOp::RegisterXSInfo);
        EXPECT_EQ(stream->args.at(0), soap::kMessageNamespace);
        EXPECT_EQ(stream->applied, r.streamAdded);
    }
    // IMDFe's bare OrgaoEmissorRG is the enumeration.
    const auto mdfe = run().typeCalls("IMDFe");
    const auto orgao = std::find_if(mdfe.begin(), mdfe.end(), [](const auto &c) { return c.subject == "OrgaoEmissorRG"; });
    ASSERT_NE(orgao, mdfe.end());
    EXPECT_EQ(orgao->type->form(), TypeForm::Enumeration);
}

// A shared contract comes again under its landed descriptor: the registry
// ignores it and keeps the entry registered first.
TEST(FiscalTypeLists, SharedRepeatsKeepTheLandedEntry)
{
    for (const char *unit : {"INFe", "ICTe", "IMDFe"}) {
        SCOPED_TRACE(unit);
        int repeats = 0;
        for (const auto &c : run().typeCalls(unit)) {
            if (c.op == RegistrationOp::RegisterExternalPropName || c.applied)
                continue;
            ++repeats;
            // Looks the type up by its descriptor, not by name. The entry found came from an
            // earlier call, yet it must show the namespace and name that this ignored call passed
            // as arguments 0 and 1. A unit that repeats the type under another name fails here.
            const auto landed = run().types.findByClass(*c.type);
            ASSERT_TRUE(landed) << c.subject;
            EXPECT_EQ(landed->ns, c.args.at(0)) << c.subject;
            EXPECT_EQ(landed->internalName, c.args.at(1)) << c.subject;
        }
        // Without this the loop would also pass on a list with no repeats at all.
        EXPECT_GT(repeats, 0);
    }
    const auto pessoa = run().types.findByClass(soap::TypeRef::record(*soap::catalogue().record("Pessoa")));
    ASSERT_TRUE(pessoa);
    const auto first = run().types.findByXmlName(pessoa->ns, "Pessoa");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->type, pessoa->type);

    // One XML name in two namespaces: the nota fiscal of the NF-e and of the loads.
    EXPECT_TRUE(run().types.findByXmlName(dc("Dominio.ObjetosDeValor.Embarcador.NFe"), "ArrayOfNotaFiscal"));
    EXPECT_TRUE(run().types.findByXmlName(dc("Dominio.ObjetosDeValor.WebService.Carga"), "ArrayOfNotaFiscal"));
    // The internal name keeps the MDFe qualifier while the XML name drops it, so a lookup by XML
    // name needs the namespace to tell contracts apart.
    const auto vale = run().types.findByXmlName(dc("Dominio.ObjetosDeValor.MDFe"), "ValePedagio");
    ASSERT_TRUE(vale);
    EXPECT_EQ(vale->internalName, "MDFe.ValePedagio");
    EXPECT_EQ(vale->externalName, "ValePedagio");
    const auto terminais = run().types.findByXmlName(dc("Dominio.ObjetosDeValor.Embarcador.Carga"), "ArrayOfTerminalPorto");
    ASSERT_TRUE(terminais);
    EXPECT_EQ(terminais->type.form(), TypeForm::Array);
}

// The module's load ran each unit once, after the cargo unit and in order.
TEST(FiscalUnitsLoad, RunOncePerLoadInOrder)
{
    // These counts belong to the process and not to run(): the whole test works on the global log
    // and registries that the module's load filled. Starting from 1 holds as long as other tests
    // leave the counts as they found them.
    EXPECT_EQ(nfeUnitInitCount(), 1);
    EXPECT_EQ(cteUnitInitCount(), 1);
    EXPECT_EQ(mdfeUnitInitCount(), 1);
    const auto units = soap::registrationLog().units();
    const auto calls = soap::registrationLog().calls();
    std::vector<std::string> order;
    for (std::size_t i = unitMarkersBeforeRelease(); i < units.size(); ++i)
        order.push_back(units[i].unit);
    const auto at = std::find(order.begin(), order.end(), "ICargas");
    ASSERT_NE(at, order.end());
    ASSERT_GE(order.end() - at, 4);
    EXPECT_EQ(std::vector<std::string>(at, at + 4), (std::vector<std::string>{"ICargas", "INFe", "ICTe", "IMDFe"}));

    // Each unit's calls lie between its marker and the next one.
    const std::pair<const char *, std::size_t> sizes[] = {{"INFe", 405}, {"ICTe", 557}, {"IMDFe", 206}};
    // The sizes add the interface calls to the type calls counted earlier. INFe has 286 type
    // calls, 82 parameters and 34 operations, which is 402, and three more calls. Likewise ICTe
    // gives 402 + 110 + 42 + 3 = 557 and IMDFe 164 + 28 + 11 + 3 = 206.
    for (const auto &[unit, n] : sizes) {
        SCOPED_TRACE(unit);
        const auto m = std::find_if(units.begin() + std::ptrdiff_t(unitMarkersBeforeRelease()), units.end(),
                                    [&](const auto &u) { return u.unit == unit; });
        ASSERT_NE(m, units.end());
        // A marker stores the index of its unit's first call, so a unit ends where the next
        // begins. The last marker has no successor and runs to the end of the log.
        const std::size_t end = m + 1 == units.end() ? calls.size() : (m + 1)->firstCall;
        EXPECT_EQ(end - m->firstCall, n);
        EXPECT_EQ(calls[m->firstCall].op, RegistrationOp::RegisterInterface);
        EXPECT_EQ(calls[m->firstCall].subject, unit);
    }

    // A repeated initialization raises the unit's count but must register nothing, so the sizes of
    // log and registry are taken beforehand for comparison.
    const std::size_t logged = soap::registrationLog().size(), entries = soap::RemClassRegistry().count();
    initializeNfeUnit(); // a second initialization
    initializeCteUnit();
    initializeMdfeUnit();
    EXPECT_EQ(soap::registrationLog().size(), logged);
    EXPECT_EQ(soap::RemClassRegistry().count(), entries);
    EXPECT_EQ(cteUnitInitCount(), 2);
    // One finalization for each initialization above brings the count back to 1, so the test can
    // run again in the same process.
    finalizeNfeUnit();
    finalizeCteUnit();
    finalizeMdfeUnit();
    EXPECT_EQ(cteUnitInitCount(), 1);
    EXPECT_EQ(soap::RemClassRegistry().count(), entries); // finalization unregisters nothing
    EXPECT_TRUE(soap::InvRegistry().find("IMDFe"));
}

} // namespace
} // namespace vexor::contracts::services
