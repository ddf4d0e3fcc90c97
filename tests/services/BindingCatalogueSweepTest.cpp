// One sweep over the descriptors of the trip-monitoring and outside-service
// bindings: every reference resolves, item names name the array's element,
// member names are unique, each record builds and releases empty, and the
// catalogue holds no name twice once every unit has loaded.
#include "contracts/services/IVelqor.h"
#include "contracts/services/IVelqorCep.h"
#include "contracts/services/SiviraFullWebService.h"
#include "contracts/services/WSTransacional.h"
#include "platform/soap/TRemotable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace vexor::contracts::services {
namespace {

using soap::Kind;

struct Group {
    const char *name;
    std::span<const soap::RecordDesc> records;
    std::span<const soap::ArrayDesc> arrays;
};

std::vector<Group> groups()
{
    return {
        {"trip monitoring", tripMonitoringRecords(), tripMonitoringArrays()},
        {"postal codes", iVelqorCepRecords(), iVelqorCepArrays()},
        {"received notas", iVelqorRecords(), iVelqorArrays()},
        {"freight payment", wSTransacionalRecords(), wSTransacionalArrays()},
    };
}

TEST(BindingCatalogueSweep, ReferencesResolveAndRecordsBuildAndReleaseEmpty)
{
    const soap::Catalogue &c = soap::catalogue(); // the module's load added every unit
    int records = 0, arrays = 0, withItemName = 0;
    for (const Group &g : groups()) {
        SCOPED_TRACE(g.name);
        for (const soap::RecordDesc &r : g.records) {
            SCOPED_TRACE(std::string(r.name));
            ++records;
            EXPECT_EQ(c.record(r.name), &r);
            std::set<std::string_view> names;
            for (const soap::Member &m : r.members) {
                SCOPED_TRACE(std::string(m.name));
                EXPECT_TRUE(names.insert(m.name).second) << "member named twice";
                if (m.kind == Kind::Record) {
                    EXPECT_NE(c.record(m.type), nullptr);
                }
                if (m.kind == Kind::Array) {
                    const soap::ArrayDesc *a = c.array(m.type);
                    ASSERT_NE(a, nullptr);
                    if (!m.itemName.empty()) {
                        ++withItemName;
                        // The payment request names its repeated items after the member.
                        EXPECT_EQ(m.itemName, r.name == "requestTO" ? m.name : soap::xmlName(a->itemType));
                    }
                }
            }
            // Only optional members have presence flags.
            auto rec = soap::createRecord(r.name);
            for (int i = 0; i < rec->memberCount(); ++i)
                EXPECT_EQ(rec->hasPresenceFlag(i), bool(r.members[std::size_t(i)].flags & soap::Optional));
            rec.reset();
        }
        for (const soap::ArrayDesc &a : g.arrays) {
            SCOPED_TRACE(std::string(a.name));
            ++arrays;
            EXPECT_EQ(c.array(a.name), &a);
            EXPECT_NE(c.record(a.itemType), nullptr);
        }
    }
    EXPECT_EQ(records, 31 + 1 + 1 + 2);
    EXPECT_EQ(arrays, 13 + 1 + 1 + 1);
    EXPECT_EQ(withItemName, 6 + 1);
    EXPECT_TRUE(c.duplicates().empty());
}

} // namespace
} // namespace vexor::contracts::services
