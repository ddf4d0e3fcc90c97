/*
 * Keeps the process's registry of connections and database aliases. Connections are owned here and
 * found by handle, while aliases are only watched through QPointer, so one that is destroyed turns
 * null and the lookups skip it. Closing a connection first closes the aliases attached to it, then
 * removes it from the registry and destroys it.
 */
#include "platform/db/Session.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"

#include <QPointer>

#include <algorithm>
#include <vector>

namespace vexor::db {

struct Session::Private {
    std::vector<std::unique_ptr<Connection>> connections;
    std::vector<QPointer<Database>> databases;
};

Session::Session() : d(std::make_unique<Private>()) {}
Session::~Session() = default;

Session &Session::instance()
{
    // Never destroyed: connections close before Qt's SQL drivers unload at exit.
    static Session *session = new Session;
    return *session;
}

Connection &Session::open(const ConnectionOptions &options)
{
    std::unique_ptr<Connection> c(new Connection(options));
    d->connections.push_back(std::move(c));
    // The vector holds pointers, so this reference stays good when later connections make it
    // reallocate. A constructor that throws leaves nothing registered.
    return *d->connections.back();
}

Connection &Session::open(const QString &driver, const QString &databaseName, std::shared_ptr<Dialect> dialect)
{
    ConnectionOptions o;
    o.driver = driver;
    o.databaseName = databaseName;
    o.dialect = std::move(dialect);
    return open(o);
}

void Session::close(void *handle)
{
    Connection *c = find(handle);
    if (!c)
        return;
    // Walks a copy, so aliases may register or unregister while they close; the null test covers
    // one destroyed on the way.
    for (const auto &db : std::vector<QPointer<Database>>(d->databases))
        if (db && db->connectionIfAny() == c)
            db->Close();
    auto it = std::find_if(d->connections.begin(), d->connections.end(),
                           [c](const std::unique_ptr<Connection> &p) { return p.get() == c; });
    if (it != d->connections.end()) {
        // Taken out of the list before it is destroyed at the end of this block, so a lookup made
        // during its destruction no longer finds it.
        std::unique_ptr<Connection> gone = std::move(*it);
        d->connections.erase(it);
    }
}

Connection *Session::find(void *handle) const
{
    if (!handle)
        return nullptr;
    for (const auto &c : d->connections)
        if (c->Handle() == handle)
            return c.get();
    return nullptr;
}

Connection &Session::resolve(void *handle) const
{
    Connection *c = find(handle);
    // find compares handles only, so the test for a connection that is still open is made here.
    if (!c || !c->isOpen())
        throw Error(QStringLiteral("Invalid database handle"));
    return *c;
}

QList<Connection *> Session::connections() const
{
    QList<Connection *> out;
    for (const auto &c : d->connections)
        out << c.get();
    return out;
}

Database *Session::findDatabase(const QString &name) const
{
    for (const auto &db : d->databases)
        if (db && db->DatabaseName().compare(name, Qt::CaseInsensitive) == 0)
            return db.data();
    return nullptr;
}

QList<Database *> Session::databases() const
{
    QList<Database *> out;
    for (const auto &db : d->databases)
        if (db)
            out << db.data();
    return out;
}

void Session::registerDatabase(Database *db)
{
    // Keeps one entry per alias and drops the null ones. Registering again moves the alias to the
    // end, which matters when two share a name, since findDatabase returns the first match.
    unregisterDatabase(db);
    d->databases.emplace_back(db);
}

void Session::unregisterDatabase(Database *db)
{
    d->databases.erase(std::remove_if(d->databases.begin(), d->databases.end(),
                                      [db](const QPointer<Database> &p) { return !p || p == db; }),
                       d->databases.end());
}

} // namespace vexor::db
