/*
 * Runs SQL for the host database tests. SetUp builds a database and keeps the address of its
 * connection, the open and exec helpers bind their parameters by name and run on it, and value and
 * count read their answers through open. TearDown undoes this in reverse order.
 */
#include "HostDbTestSupport.h"

#include "platform/db/Session.h"

#include <QCoreApplication>

namespace vexor::hostdb::test {

void ensureApplication()
{
    // QCoreApplication keeps a reference to argc and uses argv later, so both are static and
    // outlive this call.
    static int argc = 1;
    static char name[] = "hostdb_tests";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv); // lives until the process ends
}

void HostDbTest::SetUp()
{
    ensureApplication();
    host = std::make_unique<HostDatabase>(HostDatabase::createInMemory());
    connection = &host->open();
}

void HostDbTest::TearDown()
{
    // The connection is still null if SetUp threw. Otherwise it is closed while the database that
    // handed it out still exists.
    if (connection)
        db::Session::instance().close(*connection);
    connection = nullptr;
    host.reset();
}

namespace {

void bind(db::Query &q, const std::vector<Binding> &params)
{
    for (const auto &[name, value] : params)
        q.ParamByName(name)->setValue(value);
}

} // namespace

std::unique_ptr<db::Query> HostDbTest::open(const QString &sql, const std::vector<Binding> &params)
{
    auto q = std::make_unique<db::Query>();
    q->setConnection(connection);
    q->SQL.setText(sql);
    bind(*q, params);
    q->Open();
    return q;
}

int HostDbTest::exec(const QString &sql, const std::vector<Binding> &params)
{
    db::Query q;
    q.setConnection(connection);
    q.SQL.setText(sql);
    bind(q, params);
    q.ExecSQL();
    return q.RowsAffected();
}

db::Variant HostDbTest::value(const QString &sql, const std::vector<Binding> &params)
{
    auto q = open(sql, params);
    if (q->Eof())
        return db::Variant::null();
    return q->Fields[0]->Value();
}

int HostDbTest::count(const QString &sql, const std::vector<Binding> &params)
{
    auto q = open(sql, params);
    return q->RecordCount();
}

} // namespace vexor::hostdb::test
