// The report base screen's unit registers the JPEG graphic class when the
// module loads. The registry lives in the platform library, so the host sees
// what the module's load did.
#include "host/ModuleLoader.h"
#include "platform/report/GraphicRegistry.h"

#include <gtest/gtest.h>

using namespace vexor;

TEST(HostLoad, ModuleLoadRegistersJpegWithTheReportEngine)
{
    EXPECT_FALSE(report::GraphicRegistry::isRegistered(QStringLiteral("JPEG")));
    {
        host::ModuleLoader module;
        EXPECT_TRUE(report::GraphicRegistry::isRegistered(QStringLiteral("JPEG")));
        EXPECT_TRUE(report::GraphicRegistry::isRegistered(QStringLiteral("BMP")));
        module.LibExit();
    }
}
