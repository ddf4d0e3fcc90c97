// The test databases of this suite go through the ODBC driver manager and the
// SQLite ODBC driver. The driver is declared in an odbcinst.ini of our own in
// a temporary folder, so the suite needs no system-wide ODBC set-up.
#include "tests/db/TestConnection.h"

#include "platform/db/Error.h"
#include "platform/db/Session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace vexor::db::test {
namespace {

constexpr const char *kDriverLibrary = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";

int s_argc = 1;
char s_name[] = "odbc_tests";
char *s_argv[] = {s_name, nullptr};
QCoreApplication *s_app = new QCoreApplication(s_argc, s_argv);

QTemporaryDir &odbcDir()
{
    static QTemporaryDir dir;
    static bool ready = [] {
        QFile inst(dir.filePath(QStringLiteral("odbcinst.ini")));
        if (!inst.open(QIODevice::WriteOnly))
            return false;
        inst.write(QStringLiteral("[VexorSQLite3]\nDescription=SQLite3 ODBC driver for the tests\n"
                                  "Driver=%1\nSetup=%1\nThreading=2\n")
                       .arg(QLatin1String(kDriverLibrary))
                       .toUtf8());
        inst.close();
        QFile ini(dir.filePath(QStringLiteral("odbc.ini")));
        if (!ini.open(QIODevice::WriteOnly))
            return false;
        ini.close();
        // Must be in place before the driver manager first reads its files.
        ::setenv("ODBCSYSINI", QFile::encodeName(dir.path()).constData(), 1);
        ::setenv("ODBCINI", QFile::encodeName(dir.filePath(QStringLiteral("odbc.ini"))).constData(), 1);
        return true;
    }();
    if (!ready)
        throw Error(QStringLiteral("Cannot write the test ODBC configuration"));
    return dir;
}

} // namespace

Connection &openFreshConnection(std::shared_ptr<Dialect> dialect)
{
    static int n = 0;
    QTemporaryDir &dir = odbcDir();
    const QString file = dir.filePath(QStringLiteral("test-%1.db").arg(++n));
    ConnectionOptions o;
    o.driver = QStringLiteral("QODBC");
    // BigInt: integer columns are read whole, as SQLite holds them; without it
    // the driver hands out their low 32 bits (2^40 reads as 0).
    o.databaseName = QStringLiteral("DRIVER={VexorSQLite3};Database=%1;StepAPI=1;BigInt=1").arg(file);
    o.dialect = std::move(dialect);
    return Session::instance().open(o);
}

const char *driverUnderTest() { return "QODBC"; }

} // namespace vexor::db::test
