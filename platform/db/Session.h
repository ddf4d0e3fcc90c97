#pragma once
// The process-wide session of the data layer (the original engine's default
// session): the open connections and the database aliases of the process.
// It lives in libvexorplatform.so, so the host and the module see one registry.
//
// Handles: a connection's Handle() is what the host passes to the module's
// DBSync. resolve() accepts only the handle of a connection registered here
// and still open; anything else (a foreign pointer, a closed connection) is
// refused with db::Error "Invalid database handle".
//
// Aliases (Database objects) register themselves under their DatabaseName;
// findDatabase matches names without regard to letter case ("Data_Base",
// "data_base").
//
// Single-threaded, like the module: everything runs on the UI thread.
#include "platform/db/Connection.h"

#include <QList>
#include <QString>

#include <memory>

namespace vexor::db {

class Database;

class Session {
public:
    static Session &instance();

    // Opens a connection and registers it; throws db::Error with the driver's
    // message when it cannot open. With a dialect, prepareConnection runs here.
    Connection &open(const ConnectionOptions &options);
    Connection &open(const QString &driver, const QString &databaseName,
                     std::shared_ptr<Dialect> dialect = {});
    // Closes and forgets a connection: aliases attached to it close their
    // datasets and let it go first. Unknown handles are ignored.
    void close(void *handle);
    void close(Connection &connection) { close(connection.Handle()); }

    // The open connection behind a handle, or db::Error "Invalid database handle".
    Connection &resolve(void *handle) const;
    // The same without throwing; nullptr when not a registered open connection.
    Connection *find(void *handle) const;
    QList<Connection *> connections() const;

    // Aliases by name, without regard to case; nullptr when none.
    Database *findDatabase(const QString &name) const;
    QList<Database *> databases() const;

    // Internal: Database registers itself while it has a name.
    void registerDatabase(Database *db);
    void unregisterDatabase(Database *db);

private:
    Session();
    ~Session();
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vexor::db
