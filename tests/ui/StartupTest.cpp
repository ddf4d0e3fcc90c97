// The application object before the QApplication exists and after it goes:
// load routines wait for it, owned widgets go before it. This program makes
// its own QApplications, so it has its own main.
#include "platform/ui/Application.h"

#include "platform/db/Error.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

namespace vexor::ui {
namespace {

struct TestApp {
    TestApp()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    }
    int argc = 1;
    char name[16] = "ui_startup";
    char *argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> app;
};

TEST(Startup, LoadRoutinesWaitForTheQApplicationAndOwnedFormsGoBeforeIt)
{
    Application &a = Application::instance();
    ASSERT_FALSE(a.IsReady());
    int runs = 0;
    bool hadApplication = false;
    a.WhenReady([&] {
        ++runs;
        hadApplication = qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
    });
    EXPECT_EQ(runs, 0);
    EXPECT_THROW(a.EnsureReady(), db::Error);
    EXPECT_THROW(a.CreateHandle(), db::Error);

    QStringList destroyed;
    {
        TestApp qt;
        EXPECT_EQ(runs, 0);
        QCoreApplication::processEvents(); // the event loop turns: the routine runs
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(hadApplication);
        a.EnsureReady();
        EXPECT_EQ(runs, 1);

        Form *f = nullptr;
        a.CreateForm(f);
        f->OnDestroy = [&](QObject *) { destroyed << QStringLiteral("form"); };
        f->Show();
        a.CreateHandle();
    } // the QApplication goes: the owned form is freed first
    EXPECT_EQ(destroyed, QStringList({QStringLiteral("form")}));
    EXPECT_TRUE(a.owned().empty());
    EXPECT_FALSE(a.HandleAllocated());
}

TEST(Startup, AnExportRunsPendingRoutinesBeforeTheEventLoop)
{
    Application &a = Application::instance();
    ASSERT_FALSE(a.IsReady());
    QStringList order;
    a.WhenReady([&] { order << QStringLiteral("first"); });
    a.WhenReady([&] { order << QStringLiteral("second"); });
    TestApp qt;
    a.EnsureReady(); // the host calls an export at once
    EXPECT_EQ(order, QStringList({QStringLiteral("first"), QStringLiteral("second")}));
    QCoreApplication::processEvents();
    EXPECT_EQ(order.size(), 2); // never twice
    a.WhenReady([&] { order << QStringLiteral("now"); });
    EXPECT_EQ(order.back(), QStringLiteral("now"));
}

} // namespace
} // namespace vexor::ui

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
