/*
 * Supplies connections for tests that run on SQLite. Each call opens a separate in-memory database
 * through the session, and the application object is created during static initialisation, before
 * any test runs.
 */
#include "tests/db/TestConnection.h"

#include "platform/db/Session.h"

#include <QCoreApplication>

namespace vexor::db::test {
namespace {
// The SQL plug-ins want an application object.
int s_argc = 1;
// QCoreApplication goes on using argc and argv after construction, so both have static storage.
char s_name[] = "db_tests";
char *s_argv[] = {s_name, nullptr};
QCoreApplication *s_app = new QCoreApplication(s_argc, s_argv);
} // namespace

Connection &openFreshConnection(std::shared_ptr<Dialect> dialect)
{
    return Session::instance().open(QStringLiteral("QSQLITE"), QStringLiteral(":memory:"), std::move(dialect));
}

const char *driverUnderTest() { return "QSQLITE"; }

} // namespace vexor::db::test
