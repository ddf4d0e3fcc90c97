/*
 * Ties a named alias to one connection, held as a handle that is looked up in the Session when the
 * connection is needed, so one closed elsewhere is noticed. The handle is either attached through
 * setHandle or obtained by Open, and m_ownsConnection records which, deciding whether letting go
 * also closes it. Transactions reach the connection through connection(), which opens on demand.
 * Datasets register while open, so Close and setHandle can close them before the connection goes.
 */
#include "platform/db/Database.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Session.h"

#include <algorithm>

namespace vexor::db {

Database::Database(QObject *parent) : QObject(parent) {}

Database::~Database()
{
    try {
        Close();
    } catch (...) {
        // Closing datasets during destruction must not throw out of a destructor.
    }
    Session::instance().unregisterDatabase(this);
}

void Database::setDatabaseName(const QString &name)
{
    if (name == m_name)
        return;
    if (Connected())
        throw Error(QStringLiteral("Cannot change the name of a connected database '%1'").arg(m_name));
    m_name = name;
    if (m_name.isEmpty())
        Session::instance().unregisterDatabase(this);
    else
        Session::instance().registerDatabase(this);
}

void *Database::Handle() const
{
    Connection *c = Session::instance().find(m_handle);
    return c ? m_handle : nullptr;
}

void Database::setHandle(void *handle)
{
    // The same handle is skipped only while its connection is still open; a stale one goes on to
    // resolve and is refused.
    if (handle == m_handle && Handle())
        return;
    if (handle) {
        // Refused before anything changes.
        Session::instance().resolve(handle);
    }
    CloseDataSets();
    if (m_ownsConnection && m_handle) {
        void *own = m_handle;
        m_handle = nullptr;
        m_ownsConnection = false;
        Session::instance().close(own);
    }
    m_handle = handle;
    m_ownsConnection = false;
}

bool Database::Connected() const { return Handle() != nullptr; }

void Database::setConnected(bool connected)
{
    if (connected)
        Open();
    else
        Close();
}

void Database::Open()
{
    if (Connected())
        return;
    if (!OnOpenConnection)
        throw Error(QStringLiteral("Database '%1' has no connection").arg(m_name));
    if (BeforeConnect)
        BeforeConnect(*this);
    Connection &c = OnOpenConnection(*this);
    // Set before AfterConnect runs, so a handler that uses the alias finds it connected and does
    // not open it again.
    m_handle = c.Handle();
    m_ownsConnection = true;
    if (AfterConnect) {
        try {
            AfterConnect(*this);
        } catch (...) {
            // A failed connect handler leaves the alias closed.
            void *own = m_handle;
            m_handle = nullptr;
            m_ownsConnection = false;
            Session::instance().close(own);
            throw;
        }
    }
}

void Database::Close()
{
    CloseDataSets();
    if (!m_handle)
        return;
    // Read before the handle is cleared, since Connected() looks it up. For a connection already
    // closed elsewhere it is false, and neither disconnect handler runs.
    const bool connected = Connected();
    if (connected && BeforeDisconnect)
        BeforeDisconnect(*this);
    void *h = m_handle;
    bool owns = m_ownsConnection;
    m_handle = nullptr;
    m_ownsConnection = false;
    if (owns)
        Session::instance().close(h);
    if (connected && AfterDisconnect)
        AfterDisconnect(*this);
}

void Database::CloseDataSets()
{
    // Closing a dataset unregisters it: walk a copy.
    std::vector<DataSet *> open = m_dataSets;
    // Closing one dataset may take others off the list, so each pointer is looked up again before
    // it is used.
    for (DataSet *ds : open)
        if (std::find(m_dataSets.begin(), m_dataSets.end(), ds) != m_dataSets.end())
            ds->Close();
}

Connection &Database::connection()
{
    if (Connection *c = connectionIfAny())
        return *c;
    // A stale handle throws instead of reopening; after Close the handle is null, so the next call
    // opens afresh.
    if (m_handle)
        throw Error(QStringLiteral("Database '%1': the connection was closed").arg(m_name));
    Open();
    return Session::instance().resolve(m_handle);
}

Connection *Database::connectionIfAny() const { return Session::instance().find(m_handle); }

void Database::StartTransaction() { connection().StartTransaction(); }
void Database::Commit() { connection().Commit(); }
void Database::Rollback() { connection().Rollback(); }
bool Database::InTransaction() const
{
    Connection *c = connectionIfAny();
    return c && c->InTransaction();
}

void Database::ApplyUpdates(const std::vector<DataSet *> &dataSets)
{
    Connection &c = connection();
    const bool own = !c.InTransaction();
    if (own)
        c.StartTransaction();
    try {
        for (DataSet *ds : dataSets)
            ds->ApplyUpdates();
        // A transaction the caller had already started is also ended here, by this commit or by
        // the rollback below.
        if (c.InTransaction())
            c.Commit();
    } catch (...) {
        if (c.InTransaction())
            c.Rollback();
        throw;
    }
    // Reached only once the commit has succeeded, so after an error no dataset has CommitUpdates
    // called here.
    for (DataSet *ds : dataSets)
        ds->CommitUpdates();
}

void Database::dataSetOpened(DataSet *ds)
{
    if (std::find(m_dataSets.begin(), m_dataSets.end(), ds) == m_dataSets.end())
        m_dataSets.push_back(ds);
}

void Database::dataSetClosed(DataSet *ds)
{
    m_dataSets.erase(std::remove(m_dataSets.begin(), m_dataSets.end(), ds), m_dataSets.end());
}

} // namespace vexor::db
