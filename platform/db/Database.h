#pragma once
// A database alias, the original engine's connection component: every query
// names one by DatabaseName ("Data_Base"; names match without regard to case)
// and runs on the connection the alias stands for.
//
// Two ways to a connection:
//  - Attach a handle (setHandle): the alias stands for a connection that
//    someone else opened (the host's, through DBSync). Attaching neither opens
//    a connection nor runs AfterConnect; letting it go (setHandle(nullptr),
//    Close) never closes it. A handle that is not a registered open
//    connection is refused with db::Error "Invalid database handle".
//  - Open by itself (Open, setConnected(true), or the first statement run
//    while no handle is attached): OnOpenConnection opens the connection from
//    the alias's Params, then AfterConnect runs. Close closes that connection.
//    Without OnOpenConnection, opening throws db::Error naming the alias.
//
// The alias keeps the datasets that are open on it (DataSets) and closes them
// in Close and before a new handle is attached.
//
// QObject: the data module owns it as a child. Events are public slots that
// code may read, clear and reassign at run time.
#include "platform/db/StringList.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

namespace vexor::db {

class Connection;
class DataSet;

class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(QObject *parent = nullptr);
    ~Database() override;

    const QString &DatabaseName() const { return m_name; }
    void setDatabaseName(const QString &name);   // registers the alias under that name
    QString DriverName;                          // as the original names it ("ORACLE"); informative
    QString SessionName = QStringLiteral("Default");
    bool LoginPrompt = false;
    bool KeepConnection = true;
    // Connection parameters, one "NAME=value" line each.
    StringList Params;

    // The attached or self-opened connection's handle; nullptr when none.
    void *Handle() const;
    void setHandle(void *handle);

    bool Connected() const;
    void setConnected(bool connected);
    void Open();
    // Closes the datasets open on the alias, then lets an attached handle go
    // or closes a self-opened connection.
    void Close();
    void CloseDataSets();

    // The connection the alias stands for; opens by itself when none (above).
    Connection &connection();
    Connection *connectionIfAny() const;

    // Transactions of the alias's connection (shared with whoever else uses it).
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    // The original's two-phase apply of several cached datasets: in a
    // transaction (started here unless one is active), ApplyUpdates of each,
    // commit, then CommitUpdates of each; on error roll back and re-raise.
    void ApplyUpdates(const std::vector<DataSet *> &dataSets);

    int DataSetCount() const { return int(m_dataSets.size()); }
    DataSet *DataSets(int i) const { return m_dataSets.at(size_t(i)); }

    // Opens a connection for the alias from its Params; returns it (the alias
    // will close it in Close). Set by the frame from the deployment settings.
    std::function<Connection &(Database &)> OnOpenConnection;
    std::function<void(Database &)> BeforeConnect;
    std::function<void(Database &)> AfterConnect;
    std::function<void(Database &)> BeforeDisconnect;
    std::function<void(Database &)> AfterDisconnect;

    // Internal: datasets register while open.
    void dataSetOpened(DataSet *ds);
    void dataSetClosed(DataSet *ds);

private:
    QString m_name;
    void *m_handle = nullptr;
    bool m_ownsConnection = false;
    std::vector<DataSet *> m_dataSets;
};

} // namespace vexor::db
