// The module as the host sees it: loaded with dlopen from the executable's
// folder into a process that has its QApplication, reached only through its
// C exports; and the vexor-host session command end to end.
#include "host/ModuleLoader.h"
#include "hostdb/HostDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/Application.h"
#include "platform/ui/LangDispatcher.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <dlfcn.h>

#include <algorithm>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace vexor;

namespace {

// Gives the process its QApplication before any test loads the module. The load test depends on
// this, as the module makes its data module at load only when an application exists.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Only fills the gap: a platform already chosen in the environment stays in force.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps references to argc and argv for as long as it lives, so they are
        // static and outlast this method.
        static int argc = 1;
        static char name[] = "module_host_tests";
        static char *argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    // Destroys the application once the tests are over and not during static destruction, when
    // other globals may already be gone.
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};

// The initializer registers the environment before main runs. Googletest takes ownership of the
// object, so it must not be deleted here; the constant exists only to hold the call.
[[maybe_unused]] ::testing::Environment *const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// Looks through the application's objects by name and gives null when there is none. This is how
// the test sees the module's objects come and go without linking to the module.
QObject *owned(const char *name)
{
    for (QObject *o : ui::Application::instance().owned())
        if (o->objectName() == QLatin1String(name))
            return o;
    return nullptr;
}

db::Connection &openHost(const hostdb::HostDatabase &host)
{
    return host.open();
}

// The order goes into N_VALUE and decides the sequence in which the alias parameters appear after
// DBSync.
void addSessionRow(db::Connection &c, const QString &name, const QString &value, double order)
{
    db::Params p;
    p.CreateParam(db::ftString, QStringLiteral("N"))->setAsString(name);
    p.CreateParam(db::ftString, QStringLiteral("C"))->setAsString(value);
    p.CreateParam(db::ftFloat, QStringLiteral("O"))->setAsFloat(order);
    c.ExecSQL(QStringLiteral("INSERT INTO VEXOR.VEXOR_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:N, :C, :O)"), &p);
}

// Uses the host's connection directly and not the module's alias, so it still works after LibExit
// has removed the alias.
int sessionRows(db::Connection &c)
{
    db::Query q;
    q.setConnection(&c);
    q.SQL.Add(QStringLiteral("SELECT COUNT(*) FROM VEXOR.VEXOR_SESSION"));
    q.Open();
    return q.Fields[0]->AsInteger();
}

TEST(HostLoad, LoadDBSyncAndLibExitThroughTheCInterface)
{
    auto host = hostdb::HostDatabase::createInMemory(hostdb::HostDatabase::Content::SchemaOnly);
    db::Connection &c = openHost(host);
    // The *BDE* prefix marks a row as an alias parameter and is dropped on the way: this row
    // becomes LANGUAGE=3 in the alias.
    addSessionRow(c, QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 1);
    addSessionRow(c, QStringLiteral("*BDE*USER NAME"), QStringLiteral("DEMO"), 2);

    // Canonical paths resolve symbolic links, so two spellings of the same file compare equal.
    EXPECT_EQ(QFileInfo(QString::fromStdString(host::ModuleLoader::besideExecutable())).canonicalFilePath(),
              QFileInfo(QStringLiteral(VEXOR_MODULE_LIBRARY)).canonicalFilePath());
    host::ModuleLoader module;
    for (const char *name : {"DBSync", "LibExit", "VexorLastError", "Ex_F_Proforma"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(module.find(name), nullptr);
    }
    // Only the C exports are reachable by their names; symbols of the
    // module's dependencies (found by dlsym on its handle) are not the module's.
    EXPECT_EQ(module.find("InicializaModulo"), nullptr);
    for (const char *foreign : {"abort", "sleep", "exit", "dlopen", "sqlite3_exec"}) {
        SCOPED_TRACE(foreign);
        // Makes sure the name can be found in the process at all; otherwise the refusal below
        // would prove nothing.
        EXPECT_NE(dlsym(RTLD_DEFAULT, foreign), nullptr) << "the process has it";
        EXPECT_EQ(module.find(foreign), nullptr);
        EXPECT_THROW(module.symbol(foreign), std::runtime_error);
    }
    EXPECT_THROW(module.symbol("ex_nao_existe"), std::runtime_error);

    // The print-export table: names and host screens; print() calls nothing else.
    const std::vector<VexorPrintExportRow> table = module.printExports();
    const auto pelmora = std::find_if(table.begin(), table.end(), [](const VexorPrintExportRow &row) {
        return std::string(row.name) == "ex_impressao_guia_transito_pelmora";
    });
    // ASSERT, because the iterator is dereferenced next.
    ASSERT_NE(pelmora, table.end());
    EXPECT_EQ(pelmora->hostScreen, VEXOR_SCREEN_CERTIFICADO_INSPECAO);
    for (const VexorPrintExportRow &row : table) {
        SCOPED_TRACE(row.name);
        EXPECT_NE(module.find(row.name), nullptr);
        EXPECT_EQ(module.printExportScreen(row.name), row.hostScreen);
    }
    // LibExit and DBSync are real exports of the module, yet print() must refuse them by name
    // without calling them. Running LibExit here would remove the data module that the checks
    // below look for.
    for (const char *name : {"LibExit", "DBSync", "abort"}) {
        SCOPED_TRACE(name);
        try {
            module.print(name, nullptr);
            ADD_FAILURE() << "called";
        } catch (const host::NotAPrintExport &e) {
            EXPECT_EQ(std::string(e.what()), std::string(name) + " is not a print export");
        }
    }

    // The QApplication existed at dlopen: the data module was made at load.
    ASSERT_NE(owned("DataModule_Library"), nullptr);
    const db::Database *alias = db::Session::instance().findDatabase(QStringLiteral("Data_Base"));
    ASSERT_NE(alias, nullptr);
    // Loading creates the alias but attaches nothing; the handle comes only with DBSync.
    EXPECT_EQ(alias->Handle(), nullptr);

    // The address of a plain int stands for a pointer that is not a connection. The module has to
    // recognise it, and its error has to cross the C interface as a result code and text, which
    // the loader turns into a ModuleError.
    int notAConnection = 0;
    try {
        module.DBSync(&notAConnection);
        ADD_FAILURE() << "a foreign handle was accepted";
    } catch (const host::ModuleError &e) {
        EXPECT_NE(std::string(e.what()).find("Invalid database handle"), std::string::npos) << e.what();
    }

    // Succeeds after the refused call, so the failed attempt left the module usable.
    module.DBSync(c.Handle());
    EXPECT_EQ(alias->Handle(), c.Handle());
    EXPECT_EQ(alias->Params.items(), QStringList({QStringLiteral("LANGUAGE=3"), QStringLiteral("USER NAME=DEMO")}));
    // The dispatcher is found as a child of the data module by its object name; renaming it in the
    // module breaks this look-up.
    const auto *lang = owned("DataModule_Library")->findChild<ui::LangDispatcher *>(
        QStringLiteral("siLangDispatcher_Main"));
    ASSERT_NE(lang, nullptr);
    EXPECT_EQ(lang->ActiveLanguage(), 3);
    // DBSync consumes the session rows: both were inserted above and none is left.
    EXPECT_EQ(sessionRows(c), 0);

    module.LibExit();
    // LibExit takes away both things that loading made, the data module and the alias, but must
    // not close the connection it was lent. The count below still runs on it, and the test closes
    // it itself.
    EXPECT_EQ(owned("DataModule_Library"), nullptr);
    EXPECT_EQ(db::Session::instance().findDatabase(QStringLiteral("Data_Base")), nullptr);
    EXPECT_EQ(sessionRows(c), 0) << "the host's connection still works";
    db::Session::instance().close(c);
}

// Runs the real host program as a separate process on a database of its own in a temporary folder,
// which is removed together with the fixture.
class SessionCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        hostdb::HostDatabase::createInFolder(dir.path());
    }
    struct Result {
        int exitCode;
        QString out, err;
    };
    Result run(const QStringList &args) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Set outright for the child process, whatever this process uses, so that it needs no
        // display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VEXOR_HOST_BINARY), args);
        // Waits up to two minutes; a program that could not be started fails here as well. The
        // output is read only after this, when it is complete.
        EXPECT_TRUE(p.waitForFinished(120000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    QTemporaryDir dir;
};

TEST_F(SessionCommandTest, HandsTheConnectionOverAndLeavesNoSessionRows)
{
    const Result r = run({QStringLiteral("session"), QStringLiteral("--db"), dir.path(), QStringLiteral("--language"),
                          QStringLiteral("2")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The line end is part of most of these texts for a reason: without it "session rows left: 0"
    // would also match a longer number starting with 0, and "LANGUAGE=2" would match 25.
    for (const char *line : {"  LANGUAGE=2\n", "  USER NAME=DEMO\n", "  DEFAULT COMPANY=1\n",
                             "active language: 2 (Spanish)\n", "attached to the host connection: yes\n",
                             "session rows left: 0\n", "LibExit done, module unloaded\n"}) {
        SCOPED_TRACE(line);
        EXPECT_NE(r.out.indexOf(QString::fromUtf8(line)), -1) << r.out.toStdString();
    }

    // A second process counts the rows, so the answer comes from what was stored in the folder and
    // not from the first process's memory.
    const Result sql = run({QStringLiteral("sql"), QStringLiteral("--db"), dir.path(),
                            QStringLiteral("SELECT COUNT(*) AS LEFT_ROWS FROM VEXOR.VEXOR_SESSION")});
    ASSERT_EQ(sql.exitCode, 0) << sql.err.toStdString();
    EXPECT_NE(sql.out.indexOf(QStringLiteral("LEFT_ROWS")), -1) << sql.out.toStdString();
    // Looks for a 0 standing alone between blanks or at the ends of the text, so a count such as
    // 10 does not pass.
    EXPECT_TRUE(sql.out.contains(QRegularExpression(QStringLiteral("(^|\\s)0(\\s|$)")))) << sql.out.toStdString();

    // Counts once more from this process without the command-line tool, so the check does not
    // depend on how the tool prints its result.
    auto folder = hostdb::HostDatabase::openFolder(dir.path());
    db::Connection &c = openHost(folder);
    EXPECT_EQ(sessionRows(c), 0);
    db::Session::instance().close(c);
}

TEST_F(SessionCommandTest, AnUnknownDatabaseFolderIsReported)
{
    // The folder nada is not created by the fixture. The command has to fail and its error text
    // has to mention init-db, the command that would create a database.
    const Result r = run({QStringLiteral("session"), QStringLiteral("--db"), dir.filePath(QStringLiteral("nada"))});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.indexOf(QStringLiteral("init-db")), -1) << r.err.toStdString();
}

} // namespace
