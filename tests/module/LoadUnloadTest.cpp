// Load and unload of the module in-process: the globals, their owner, the
// short date format, and what LibExit leaves behind.
#include "ModuleTestSupport.h"

#include "frame/DataModule_Library.h"
#include "frame/Exports.h"
#include "module/Exports.h"
#include "module/ModuleApi.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/ui/Application.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/SysUtils.h"

#include <QPointer>

#include <dlfcn.h>

#include <algorithm>

using namespace vexor;

namespace {

// Looks for the object by address in the application's owned list, so it tells who owns it and not
// merely that it exists.
bool ownedByApplication(QObject *o)
{
    const auto owned = ui::Application::instance().owned();
    return std::find(owned.begin(), owned.end(), o) != owned.end();
}

TEST(ModuleLoad, MakesTheDataModuleOwnedByTheApplicationWithItsDefaults)
{
    // An earlier test may have left the module loaded, and ensureModuleLoaded would then have no
    // load to run. Releasing first makes the load happen inside this test.
    frame::releaseModule();
    ui::FormatSettings().ShortDateFormat = QStringLiteral("mm-dd-yy");
    // Format and separator are both set to something the checks do not expect. The slashes in
    // 15/03/2024 can then only come from the load, not from what was there before.
    ui::FormatSettings().DateSeparator = QLatin1Char('-');

    frame::ensureModuleLoaded();
    ASSERT_TRUE(frame::moduleLoaded());
    ASSERT_NE(frame::DataModule_Library, nullptr);
    EXPECT_TRUE(ownedByApplication(frame::DataModule_Library));
    EXPECT_EQ(ui::FormatSettings().ShortDateFormat, QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(ui::DateToStr(ui::EncodeDate(2024, 3, 15)), QStringLiteral("15/03/2024"));

    db::Database *banco = frame::DataModule_Library->Database1;
    EXPECT_EQ(db::Session::instance().findDatabase(QStringLiteral("data_base")), banco);
    // Loading attaches no connection. The handle stays null until DBSync or setHandle supplies
    // one.
    EXPECT_EQ(banco->Handle(), nullptr);
    EXPECT_EQ(banco->DriverName, QStringLiteral("ORACLE"));
    EXPECT_FALSE(banco->LoginPrompt);
    EXPECT_EQ(banco->Params.Values(QStringLiteral("DEFAULT COMPANY")), QStringLiteral("1"));
    EXPECT_EQ(banco->Params.Values(QStringLiteral("SQLPASSTHRU MODE")), QStringLiteral("SHARED AUTOCOMMIT"));
    // Asks for the index and not the value: -1 means there is no PASSWORD entry at all, which an
    // empty value alone would not show.
    EXPECT_EQ(banco->Params.IndexOfName(QStringLiteral("PASSWORD")), -1) << "the password stays in the settings";
    EXPECT_EQ(frame::DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), 1);
    EXPECT_EQ(frame::DataModule_Library->siLangDispatcher_Main->LangNames(),
              QStringList({QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")}));
    frame::releaseModule();
}

TEST(ModuleLoad, LoadingRunsNoStatement)
{
    moduletest::HostDb host;
    frame::releaseModule();
    // The host connection is open before the load, so rows fetched through it would raise this
    // counter. The null connectionIfAny below shows that Database1 has not obtained a connection
    // of its own either.
    const qint64 before = host.connection().fetchedRows();
    frame::ensureModuleLoaded();
    EXPECT_EQ(host.connection().fetchedRows(), before);
    EXPECT_EQ(frame::DataModule_Library->Database1->connectionIfAny(), nullptr);
    frame::releaseModule();
}

TEST(ModuleUnload, LibExitFreesTheGlobalsAndLeavesTheHostConnectionOpen)
{
    moduletest::HostDb host;
    frame::ensureModuleLoaded();
    ASSERT_EQ(DBSync(nullptr, host.handle(), nullptr), VEXOR_OK) << VexorLastError();
    // A QPointer turns null when its object is destroyed. It has to be taken before LibExit,
    // because a null global afterwards would only prove that the pointer was reset, not that the
    // object was freed.
    QPointer<QObject> dataModule = frame::DataModule_Library;
    QPointer<QObject> banco = frame::DataModule_Library->Database1;

    ASSERT_EQ(LibExit(), VEXOR_OK);
    EXPECT_EQ(frame::DataModule_Library, nullptr);
    EXPECT_FALSE(frame::moduleLoaded());
    EXPECT_TRUE(dataModule.isNull());
    EXPECT_TRUE(banco.isNull());
    EXPECT_EQ(db::Session::instance().findDatabase(QStringLiteral("Data_Base")), nullptr);
    ASSERT_NE(db::Session::instance().find(host.handle()), nullptr) << "the host's connection stays open";
    // Finding the handle in the session proves only that it is registered; the query proves that
    // the connection still works.
    EXPECT_EQ(host.scalar(QStringLiteral("SELECT 1 FROM DUAL")).toInt(), 1);

    // A second LibExit finds nothing to free.
    EXPECT_EQ(LibExit(), VEXOR_OK);
}

TEST(ModuleUnload, AnExportAfterLibExitLoadsTheModuleAgain)
{
    moduletest::HostDb host;
    frame::ensureModuleLoaded();
    ASSERT_EQ(LibExit(), VEXOR_OK);
    ASSERT_EQ(frame::DataModule_Library, nullptr);

    // No ensureModuleLoaded comes between LibExit and this call, so DBSync itself has to bring the
    // data module back before it can attach the handle.
    ASSERT_EQ(DBSync(nullptr, host.handle(), nullptr), VEXOR_OK) << VexorLastError();
    ASSERT_NE(frame::DataModule_Library, nullptr);
    EXPECT_EQ(frame::DataModule_Library->Database1->Handle(), host.handle());
    EXPECT_EQ(LibExit(), VEXOR_OK);
}

TEST(ModuleUnload, GlobalsFreedBehindTheModulesBackAreForgotten)
{
    // The QApplication frees what the application object owns when it goes;
    // the module must then see itself unloaded rather than use freed objects.
    frame::ensureModuleLoaded();
    // Frees the objects without going through releaseModule, so the module gets no call that could
    // reset its state.
    ui::Application::instance().FreeOwned();
    EXPECT_FALSE(frame::moduleLoaded());
    EXPECT_EQ(frame::DataModule_Library, nullptr);
    frame::ensureModuleLoaded();
    EXPECT_NE(frame::DataModule_Library, nullptr);
    frame::releaseModule();
}

TEST(ModuleExports, TheEntryPointsAndEveryPrintExportAreDynamicSymbols)
{
    // dlsym searches by the unmangled name among the dynamic symbols. A function that is linked in
    // but hidden, or exported under a C++ name, would give null here.
    for (const char *name : {"DBSync", "LibExit", "VexorLastError"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(dlsym(RTLD_DEFAULT, name), nullptr);
    }
    for (const module::PrintExport &row : module::printExports()) {
        SCOPED_TRACE(row.exportName);
        EXPECT_NE(dlsym(RTLD_DEFAULT, row.exportName), nullptr);
    }
}

TEST(ModuleExports, VexorPrintExportsGivesTheHostTheTablesNamesAndScreens)
{
    const VexorPrintExportRow *rows = nullptr;
    // Starting from null and -1 shows that the call fills in both outputs.
    int count = -1;
    ASSERT_EQ(VexorPrintExports(&rows, &count), VEXOR_OK);
    const auto table = module::printExports();
    ASSERT_EQ(count, static_cast<int>(table.size()));
    // With an empty table the loop below would check nothing and still pass.
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(table[i].exportName);
        EXPECT_STREQ(rows[i].name, table[i].exportName);
        // Only the end of the screen name is compared, so a prefix does not matter. A row with any
        // other ending is expected to carry VEXOR_SCREEN_CERTIFICADO_INSPECAO.
        const bool standAlone = std::string(table[i].hostScreen).ends_with("TF_CertificadoInspecaoAvulsa");
        EXPECT_EQ(rows[i].hostScreen,
                  standAlone ? VEXOR_SCREEN_CERTIFICADO_INSPECAO_AVULSA : VEXOR_SCREEN_CERTIFICADO_INSPECAO);
    }
}

} // namespace
