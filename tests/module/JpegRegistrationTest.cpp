// The report base screen's unit registers the JPEG graphic class when the
// module loads and removes it when the module unloads. The registry lives in
// the platform library, so the host sees what the module's load did.
#include "host/ModuleLoader.h"
#include "platform/db/Error.h"
#include "platform/report/GraphicRegistry.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

using namespace vexor;

TEST(HostLoad, JpegIsAGraphicClassWhileTheModuleIsLoadedOnly)
{
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(red.save(&buffer, "JPEG"));

    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE(load);
        EXPECT_FALSE(report::GraphicRegistry::isRegistered(QStringLiteral("JPEG")));
        EXPECT_THROW(report::GraphicRegistry::load(jpeg), db::Error);
        {
            host::ModuleLoader module;
            EXPECT_TRUE(report::GraphicRegistry::isRegistered(QStringLiteral("JPEG")));
            EXPECT_EQ(report::GraphicRegistry::load(jpeg).size(), QSize(8, 8));
            module.LibExit();
            EXPECT_TRUE(report::GraphicRegistry::isRegistered(QStringLiteral("JPEG"))) << "LibExit leaves it";
        }
        EXPECT_FALSE(report::GraphicRegistry::isRegistered(QStringLiteral("JPEG"))) << "gone after unload";
        EXPECT_THROW(report::GraphicRegistry::load(jpeg), db::Error);
        EXPECT_TRUE(report::GraphicRegistry::isRegistered(QStringLiteral("BMP")));
    }
}
