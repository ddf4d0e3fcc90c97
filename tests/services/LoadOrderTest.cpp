// The whole catalogue as the module's load leaves it: every unit once, in the
// catalogue's order, each unit's registrations between its marker and the
// next; a second initialization adds nothing; unload empties registries,
// catalogue and map, and a later load registers afresh.
#include "contracts/services/BoletoFieldMap.h"
#include "contracts/services/ContractUnits.h"
#include "contracts/services/LoadUnit.h"
#include "platform/soap/Registries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vexor::contracts::services {
namespace {

using Strings = std::vector<std::string>;

// The load order of the whole catalogue.
const Strings kOrder = {"SiviraFullWebService", "LeitorCarnesWS", "IVelqorCep", "ICargas", "INFe", "ICTe", "IMDFe",
                        "InvoiceCareServicesSoap", "IVelqor", "VisiLog_Rotas_PRO_WSSoap", "WSTransacional",
                        "boleto field map", "ATMWebSvrPortType"};

// Entries in the process-wide type registry after a load of the whole catalogue.
constexpr std::size_t kWholeCatalogueEntries = 864;

// The markers of this load, from the first unit on.
std::vector<soap::UnitMarker> loadMarkers()
{
    const auto all = soap::registrationLog().units();
    const std::size_t first = unitMarkersBeforeRelease();
    const std::size_t n = std::min(all.size() - first, contractUnits().size());
    return {all.begin() + std::ptrdiff_t(first), all.begin() + std::ptrdiff_t(first + n)};
}

Strings unitNames()
{
    Strings s;
    for (const auto &u : contractUnits())
        s.emplace_back(u.name);
    return s;
}

TEST(CatalogueLoad, UnitsRegisterOnceInTheCataloguesOrder)
{
    const Strings names = unitNames();
    EXPECT_EQ(names, kOrder);
    for (std::size_t i = 1; i < contractUnits().size(); ++i)
        EXPECT_LT(contractUnits()[i - 1].priority, contractUnits()[i].priority) << names[i];

    Strings marked;
    for (const auto &m : loadMarkers())
        marked.push_back(m.unit);
    EXPECT_EQ(marked, names);
    for (const auto &u : contractUnits())
        EXPECT_EQ(u.initCount(), 1) << u.name;
    EXPECT_EQ(soap::RemClassRegistry().count(), kWholeCatalogueEntries);
}

TEST(CatalogueLoad, EachUnitsCallsStandBetweenItsMarkerAndTheNext)
{
    const std::map<std::string, std::set<std::string>> interfacesOf = {
        {"SiviraFullWebService",
         {"SiviraFullWebServiceSoap", "SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost"}},
        {"boleto field map", {}},
    };
    const auto markers = loadMarkers();
    const auto calls = soap::registrationLog().calls();
    ASSERT_FALSE(markers.empty());
    for (std::size_t u = 0; u < markers.size(); ++u) {
        const std::string &unit = markers[u].unit;
        SCOPED_TRACE(unit);
        const std::size_t end = u + 1 < markers.size() ? markers[u + 1].firstCall : calls.size();
        std::set<std::string> seen;
        for (std::size_t c = markers[u].firstCall; c < end; ++c)
            if (!calls[c].type)
                seen.insert(calls[c].subject);
        const auto it = interfacesOf.find(unit);
        EXPECT_EQ(seen, it == interfacesOf.end() ? std::set<std::string>{unit} : it->second);
        if (unit == "boleto field map") {
            EXPECT_EQ(end, markers[u].firstCall); // the map registers nothing
        }
    }
}

TEST(CatalogueLoad, ASecondInitializationAddsNothing)
{
    const std::size_t calls = soap::registrationLog().size();
    const std::size_t markers = soap::registrationLog().units().size();
    const std::size_t entries = soap::RemClassRegistry().count();
    for (const auto &u : contractUnits())
        u.initialize();
    EXPECT_EQ(soap::registrationLog().size(), calls);
    EXPECT_EQ(soap::registrationLog().units().size(), markers);
    EXPECT_EQ(soap::RemClassRegistry().count(), entries);
    EXPECT_EQ(TDeDadosParaJSON::liveCount(), 95);
    for (const auto &u : contractUnits()) {
        EXPECT_EQ(u.initCount(), 2) << u.name;
        u.finalize();
        EXPECT_EQ(u.initCount(), 1) << u.name;
    }
    EXPECT_EQ(soap::RemClassRegistry().count(), entries); // finalization unregisters nothing
    EXPECT_NE(CamposTitulo(), nullptr);
}

int s_mapFaults = 0;

// What the module's unload does: every unit finalizes, the map releases its
// lists past a failing entry, then the registries go once; a later load
// registers afresh and in order.
TEST(CatalogueLoad, UnloadEmptiesRegistriesCatalogueAndMapAndALaterLoadRegistersAgain)
{
    const std::size_t interfaces = soap::InvRegistry().count();
    const std::size_t entries = soap::RemClassRegistry().count();
    ASSERT_NE(soap::catalogue().record("Retorno"), nullptr);

    s_mapFaults = 0;
    setBoletoEntryReleaseFault(+[](int list, int index) {
        if (list == 3 && index == 4) {
            ++s_mapFaults;
            throw std::runtime_error("entry refused");
        }
    });
    const auto units = contractUnits();
    for (auto u = units.rbegin(); u != units.rend(); ++u)
        u->finalize();
    soap::releaseRegistries();
    setBoletoEntryReleaseFault(nullptr);

    EXPECT_EQ(s_mapFaults, 1);
    EXPECT_EQ(soap::InvRegistry().count(), 0u);
    EXPECT_EQ(soap::RemClassRegistry().count(), 0u);
    for (const char *name : {"Retorno", "CargaIntegracao", "CepStruct", "requestTO", "WSIntegracaoRavex.Viagem"})
        EXPECT_EQ(soap::catalogue().record(name), nullptr) << name;
    EXPECT_EQ(soap::catalogue().scalar("ObterDadosNFeResult"), nullptr);
    EXPECT_NE(soap::catalogue().array("ArrayOfint"), nullptr);
    for (int n = 1; n <= kBoletoFieldLists; ++n)
        EXPECT_EQ(boletoFieldList(n), nullptr);
    EXPECT_EQ(TDeDadosParaJSON::liveCount(), 0);

    const std::size_t before = soap::registrationLog().units().size();
    for (const auto &u : units)
        u.initialize();
    EXPECT_EQ(soap::InvRegistry().count(), interfaces);
    EXPECT_EQ(soap::RemClassRegistry().count(), entries);
    EXPECT_TRUE(soap::catalogue().duplicates().empty());
    EXPECT_EQ(TDeDadosParaJSON::liveCount(), 95);
    const auto markers = soap::registrationLog().units();
    Strings again;
    for (std::size_t i = before; i < markers.size(); ++i)
        again.push_back(markers[i].unit);
    EXPECT_EQ(again, unitNames());
}

} // namespace
} // namespace vexor::contracts::services
