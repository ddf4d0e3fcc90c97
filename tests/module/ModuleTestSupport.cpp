/*
 * Prepares the process once for the whole test program and gives each test its own database
 * connection and module state. A global environment clears the settings and makes the QApplication
 * before the first test runs. HostDb opens a connection through the session and runs SQL on it,
 * and ModuleFixture hands that connection's handle to the module's Database1. Teardown runs in the
 * opposite order throughout: the module goes before the connection it uses, and before the
 * QApplication.
 */
#include "ModuleTestSupport.h"

#include "frame/DataModule_Library.h"
#include "frame/Exports.h"
#include "frame/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <QApplication>

#include <cstdlib>

namespace vexor::moduletest {

namespace {

// One QApplication for the program; the module's screens stay off-screen.
// The module's own settings are cleared so that no developer's file or
// environment leaks into a test.
class ModuleEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Must precede the QApplication, which picks its platform plugin while it is constructed.
        // A platform already set in the environment is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        for (const char *name : {frame::kSettingDriver, frame::kSettingServer, frame::kSettingUser,
                                 frame::kSettingPassword, frame::kSettingRolePassword})
            unsetenv(name);
        // Tests that need a file override this path with ScopedEnv, which puts it back afterwards.
        qputenv(frame::kSettingsFileVariable, "/nonexistent/vexor-module-tests.conf");
        // Static because QApplication keeps a reference to argc and the argv pointer for its whole
        // life.
        static int argc = 1;
        static char name[] = "module_tests";
        static char *argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override
    {
        // The module's objects must go while the QApplication still exists.
        frame::releaseModule();
        m_app.reset();
    }

private:
    std::unique_ptr<QApplication> m_app;
};

// Runs during static initialisation, before the tests start. GoogleTest takes ownership and
// deletes the object, so the pointer is not used again.
[[maybe_unused]] ::testing::Environment *const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ModuleEnvironment);

void bind(db::Params &p, const std::vector<std::pair<QString, db::Variant>> &params)
{
    for (const auto &[name, value] : params)
        p.CreateParam(db::ftUnknown, name)->setValue(value);
}

} // namespace

HostDb::HostDb(hostdb::HostDatabase::Content content)
    : m_db(hostdb::HostDatabase::createInMemory(content))
{
    // The session holds the connection and HostDb only points to it, which is why the destructor
    // closes it instead of deleting it.
    m_connection = &db::Session::instance().open(QStringLiteral("QSQLITE"), QStringLiteral(":memory:"), m_db.dialect());
}

HostDb::~HostDb()
{
    db::Session::instance().close(*m_connection);
}

int HostDb::exec(const QString &sql, const std::vector<std::pair<QString, db::Variant>> &params) const
{
    db::Params p;
    bind(p, params);
    return m_connection->ExecSQL(sql, &p);
}

db::Variant HostDb::scalar(const QString &sql, const std::vector<std::pair<QString, db::Variant>> &params) const
{
    db::Query q;
    q.setConnection(m_connection);
    q.SQL.Add(sql);
    for (const auto &[name, value] : params)
        q.ParamByName(name)->setValue(value);
    q.Open();
    // No row and a Null in the first column give the same result, so a caller cannot tell them
    // apart.
    return q.Eof() ? db::Variant::null() : q.Fields[0]->Value();
}

QStringList HostDb::rows(const QString &sql) const
{
    db::Query q;
    q.setConnection(m_connection);
    q.SQL.Add(sql);
    q.Open();
    QStringList out;
    for (; !q.Eof(); q.Next()) {
        QStringList cells;
        for (int i = 0; i < q.FieldCount(); ++i)
            cells << (q.Fields[i]->IsNull() ? QStringLiteral("<null>") : q.Fields[i]->AsString());
        // A row of 581 and Null becomes 581|<null>. A '|' inside a value is not escaped.
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

void HostDb::addSessionRow(const QString &name, const std::optional<QString> &value, double order) const
{
    exec(QStringLiteral("INSERT INTO VEXOR.VEXOR_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:N, :C, :O)"),
         {{QStringLiteral("N"), name},
          {QStringLiteral("C"), value ? db::Variant(*value) : db::Variant::null()},
          {QStringLiteral("O"), order}});
}

int HostDb::sessionRowCount() const
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM VEXOR.VEXOR_SESSION")).toInt();
}

void ModuleFixture::SetUp()
{
    host = std::make_unique<HostDb>();
    frame::ensureModuleLoaded();
    // Needs both steps above: the host supplies the handle, and the load creates the data module
    // that owns Database1.
    frame::DataModule_Library->Database1->setHandle(host->handle());
}

void ModuleFixture::TearDown()
{
    frame::releaseModule();
    host.reset();
}

ScopedEnv::ScopedEnv(const char *name, const std::optional<QString> &value) : m_name(name)
{
    // Copied before the variable is changed, since getenv's pointer may not survive that. An unset
    // variable leaves m_old empty, which keeps it distinct from one set to an empty text.
    if (const char *old = std::getenv(name))
        m_old = QByteArray(old);
    if (value)
        qputenv(name, value->toLocal8Bit());
    else
        unsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    if (m_old)
        qputenv(m_name.constData(), *m_old);
    else
        unsetenv(m_name.constData());
}

} // namespace vexor::moduletest
