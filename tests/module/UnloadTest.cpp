// The module leaves the process when the host lets it go: after LibExit and
// dlclose nothing of it is mapped, nothing it entered into the shared
// platform library is left (contract registries, graphic classes, screens,
// the exception handler, Qt type registrations), and the next load starts
// afresh: it registers again and reads its settings again.
#include "host/ModuleLoader.h"
#include "hostdb/HostDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/Session.h"
#include "platform/report/GraphicRegistry.h"
#include "platform/soap/Registries.h"
#include "platform/ui/Application.h"
#include "platform/ui/SysUtils.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMetaType>
#include <QPainter>
#include <QWidget>

#include <dlfcn.h>

#include <cstdlib>
#include <string>

using namespace vexor;

namespace {

// The module's file as the process's memory map shows it.
bool moduleMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return true;
    return maps.readAll().contains("libvexormodule.so");
}

std::string tripMonitoringNamespace()
{
    const auto entry = soap::InvRegistry().find("SiviraFullWebServiceSoap");
    return entry ? entry->ns : std::string();
}

int visibleTopLevelWidgets()
{
    int n = 0;
    for (const QWidget *w : QApplication::topLevelWidgets())
        n += w->isVisible() ? 1 : 0;
    return n;
}

// Custom Qt types whose description lives in the module's memory. Qt warns
// about every free type id the scan asks for: those notes are dropped.
int qtTypesIn(const void *base)
{
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    int n = 0;
    for (int id = QMetaType::User + 1, misses = 0; misses < 1024; ++id) {
        const QMetaType type(id);
        if (!type.isValid()) {
            ++misses;
            continue;
        }
        misses = 0;
        Dl_info info;
        if (dladdr(type.iface(), &info) && info.dli_fbase == base)
            ++n;
    }
    qInstallMessageHandler(previous);
    return n;
}

void expectNothingOfTheModuleLeft()
{
    EXPECT_FALSE(moduleMapped());
    EXPECT_EQ(dlopen(host::ModuleLoader::besideExecutable().c_str(), RTLD_LAZY | RTLD_NOLOAD), nullptr);
    EXPECT_EQ(soap::InvRegistry().count(), 0u);
    EXPECT_EQ(soap::RemClassRegistry().count(), 0u);
    for (const soap::RegistrationCall &call : soap::registrationLog().calls())
        ASSERT_FALSE(call.type) << "the log still points at " << call.subject;
    EXPECT_FALSE(report::GraphicRegistry::isRegistered(QStringLiteral("JPEG")));
    EXPECT_TRUE(ui::Application::instance().owned().empty());
    EXPECT_FALSE(ui::Application::instance().OnException);
    EXPECT_EQ(db::Session::instance().findDatabase(QStringLiteral("Data_Base")), nullptr);
    // What the module set in the shared format settings is still readable.
    EXPECT_EQ(ui::FormatSettings().ShortDateFormat, QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(ui::DateToStr(ui::EncodeDate(2024, 3, 15)), QStringLiteral("15/03/2024"));
    // Qt's font caches still know the font the error screen drew with.
    QImage image(200, 40, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setFont(QFont(QString::fromLatin1("Arial"), 14, QFont::Bold));
    painter.drawText(QPoint(2, 30), QStringLiteral("Vexor"));
}

} // namespace

TEST(ModuleUnload, DlcloseUnmapsTheModuleAndTheNextLoadReadsItsSettingsAgain)
{
    ASSERT_FALSE(moduleMapped());
    std::size_t interfaces = 0;
    for (const char *address : {"http://first.test", "http://second.test/"}) {
        SCOPED_TRACE(address);
        setenv("VEXOR_TRIP_MONITORING_URL", address, 1);
        {
            host::ModuleLoader module;
            EXPECT_TRUE(moduleMapped());
            EXPECT_TRUE(report::GraphicRegistry::isRegistered(QStringLiteral("JPEG")));
            EXPECT_EQ(tripMonitoringNamespace(),
                      std::string(address).substr(0, std::string(address).find(".test") + 5) +
                          "/sivirafull/Service.asmx");
            if (interfaces == 0)
                interfaces = soap::InvRegistry().count();
            EXPECT_GT(soap::InvRegistry().count(), 0u);
            EXPECT_EQ(soap::InvRegistry().count(), interfaces) << "every load registers the same interfaces";
            module.LibExit();
        }
        expectNothingOfTheModuleLeft();
    }
    unsetenv("VEXOR_TRIP_MONITORING_URL");
}

// Non-modal proforma lists stay open after LibExit; they go with the module
// and the host's event loop runs on without them.
TEST(ModuleUnload, ProformaListsLeftOpenGoWithTheModule)
{
    auto hostDb = hostdb::HostDatabase::createInMemory();
    db::Connection &c = db::Session::instance().open(QStringLiteral("QSQLITE"), QStringLiteral(":memory:"),
                                                     hostDb.dialect());
    const int before = visibleTopLevelWidgets();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const void *base = nullptr;
        {
            host::ModuleLoader module;
            Dl_info info;
            ASSERT_TRUE(dladdr(module.symbol("LibExit"), &info));
            base = info.dli_fbase;
            module.DBSync(c.Handle());
            const auto proforma = module.resolve<VexorProformaFn>("Ex_F_Proforma");
            module.check("Ex_F_Proforma", proforma(nullptr, 0));
            module.check("Ex_F_Proforma", proforma(nullptr, 0));
            QApplication::processEvents();
            EXPECT_EQ(visibleTopLevelWidgets(), before + 2);
            module.LibExit();
            EXPECT_EQ(visibleTopLevelWidgets(), before + 2) << "LibExit leaves the lists open";
        }
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        EXPECT_EQ(visibleTopLevelWidgets(), before);
        EXPECT_EQ(qtTypesIn(base), 0);
        expectNothingOfTheModuleLeft();
    }
    db::Session::instance().close(c);
}

// What the host's session command reports after dlclose: another handle on
// the library keeps it in the process, and mapped() says so.
TEST(ModuleUnload, MappedTellsWhetherTheLoaderStillHoldsTheModule)
{
    const std::string path = host::ModuleLoader::besideExecutable();
    void *extra = nullptr;
    {
        host::ModuleLoader module;
        extra = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(extra, nullptr);
        module.LibExit();
    }
    EXPECT_TRUE(host::ModuleLoader::mapped(path));
    EXPECT_TRUE(moduleMapped());
    dlclose(extra);
    EXPECT_FALSE(host::ModuleLoader::mapped(path));
    EXPECT_FALSE(moduleMapped());
}

// A module loaded before the host's QApplication exists keeps its load for
// later; unloaded before that, it takes the load back, and the QApplication
// made afterwards runs nothing of it. In a child process, which ends here.
[[noreturn]] void loadAndUnloadBeforeTheQApplication()
{
    delete QCoreApplication::instance();
    {
        host::ModuleLoader module;
    }
    static int argc = 1;
    static char name[] = "module_host_tests";
    static char *argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QApplication::processEvents();
    std::_Exit(ui::Application::instance().owned().empty() && !moduleMapped() ? 0 : 1);
}

TEST(ModuleUnload, ALoadKeptForTheQApplicationGoesWithTheModule)
{
    // A fresh process: a fork of this one could inherit a lock of a Qt thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(loadAndUnloadBeforeTheQApplication(), ::testing::ExitedWithCode(0), "");
}
