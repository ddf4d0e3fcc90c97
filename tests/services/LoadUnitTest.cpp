// The load of the contract units: once per load, marked in the log, the
// registries released once after every unit's finalization.
#include "contracts/freight/Registration.h"
#include "contracts/services/LoadUnit.h"
#include "platform/soap/RegistrationLog.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vexor::contracts::services {
namespace {

TEST(UnitCounter, FirstEntryRegistersLaterOnesOnlyCount)
{
    UnitCounter c;
    EXPECT_TRUE(c.enter());
    EXPECT_FALSE(c.enter());
    EXPECT_EQ(c.count(), 2);
    c.leave();
    c.leave();
    c.leave(); // never below zero
    EXPECT_EQ(c.count(), 0);
    EXPECT_TRUE(c.enter()); // a later load registers afresh
}

TEST(UnitLoad, RunsInitializationAndFinalizationAndSwallowsAFailure)
{
    static int initialized, finalized;
    initialized = finalized = 0;
    {
        UnitLoad ok(+[] { ++initialized; }, +[] { ++finalized; });
        UnitLoad failing(+[] { throw 1; }, +[] { ++finalized; });
        EXPECT_EQ(initialized, 1);
        EXPECT_EQ(finalized, 0);
    }
    EXPECT_EQ(finalized, 2);
}

// The release object was constructed before the first unit of this load.
TEST(UnitLoad, RegistryReleaseComesBeforeEveryUnit)
{
    const auto units = soap::registrationLog().units();
    const std::size_t before = unitMarkersBeforeRelease();
    ASSERT_LE(before, units.size());
    const auto cargo = std::find_if(units.begin() + std::ptrdiff_t(before), units.end(),
                                    [](const soap::UnitMarker &m) { return m.unit == freight::kCargoUnitName; });
    EXPECT_NE(cargo, units.end());
}

} // namespace
} // namespace vexor::contracts::services
