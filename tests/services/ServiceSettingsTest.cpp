// The outside services' address settings and the namespaces built from them.
#include "contracts/services/ServiceSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vexor::contracts::services {
namespace {

TEST(ServiceSettings, TrimsBlanksAndTrailingSlashesElseTakesTheDefault)
{
    struct Case {
        const char *raw;
        const char *address;
    } const cases[] = {
        {"", "http://default"},
        {"   \t", "http://default"},
        {"/", "http://default"},
        {" //", "http://default"},
        {"http://host", "http://host"},
        {"  http://host:8080/  ", "http://host:8080"},
        {"http://host/base///", "http://host/base"},
        {"https://host/a b", "https://host/a b"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(serviceAddress(c.raw, "http://default"), c.address);
    }
}

TEST(ServiceSettings, OneSlashJoinsEachSuffix)
{
    // The address comes back without its slash, so each namespace adds what it needs: a slash and
    // path, a lone slash, or nothing.
    const std::string a = serviceAddress("http://svc.local/", "x");
    EXPECT_EQ(tripMonitoringNamespace(a), "http://svc.local/sivirafull/Service.asmx");
    EXPECT_EQ(traceabilityNamespace(a), "http://svc.local/");
    EXPECT_EQ(paymentNamespace(a), "http://svc.local");
}

TEST(ServiceSettings, ReadsTheEnvironmentUnsetOrBlankTakingTheDefault)
{
    for (const AddressSetting *s : {&kTripMonitoringUrl, &kTraceabilityUrl, &kPaymentUrl}) {
        SCOPED_TRACE(s->variable);
        const std::string name(s->variable);
        const char *saved = std::getenv(name.c_str());
        // Copied before the environment changes, since the pointer from getenv may not survive
        // that. Afterwards the pointer serves just to tell unset from set but empty, so that the
        // variable is restored to the right state.
        const std::string keep = saved ? saved : "";
        unsetenv(name.c_str());
        EXPECT_EQ(readAddress(*s), s->defaultAddress);
        setenv(name.c_str(), "  ", 1);
        EXPECT_EQ(readAddress(*s), s->defaultAddress);
        setenv(name.c_str(), "http://given/", 1);
        EXPECT_EQ(readAddress(*s), "http://given");
        if (saved)
            setenv(name.c_str(), keep.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
}

} // namespace
} // namespace vexor::contracts::services
