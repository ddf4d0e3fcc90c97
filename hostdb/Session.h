#pragma once
// State of the embedded host database that Oracle keeps per server or per
// session: the server clock, the role password, and for each connection the
// package variables of PKG_VEXOR (current company, rights), the NLS settings,
// the sequences' current values and the pending accounting inconsistencies.
//
// A SessionState lives as long as its SQLite connection: the functions
// registered on the connection own it and free it when the connection closes.
#include "hostdb/OracleFormat.h"
#include "hostdb/SequenceStore.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <QVariant>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

namespace vexor::hostdb {

// Shared by every connection of one host database.
struct ServerState {
    std::atomic<qint64> clockOffsetMSecs{0}; // SYSDATE = local clock + offset
    mutable QMutex mutex;
    QString rolePassword; // empty: SET ROLE accepts any password
    std::unique_ptr<SequenceStore> sequences;
};

struct PendingInconsistency {
    QVariant company; // CODIGO_EMPRESA
    QVariant date;    // DATA, a serial date
    QVariant key;     // CHAVE
    QString kind;     // ESPECIE
    QString document; // DOCUMENTO
    QString message;  // DESCRICAO_ERRO
};

struct SessionState {
    std::shared_ptr<ServerState> server;
    sqlite3 *db = nullptr;
    QString user;
    std::optional<qint64> company;
    std::optional<qint64> noInsert, noUpdate, noDelete;
    Nls nls;
    QHash<QString, qint64> currentValues; // sequence "SCHEMA.NAME" -> CURRVAL
    std::vector<PendingInconsistency> pendingInconsistencies;
    QStringList enabledRoles;
    // The connection is taking the write lock for one statement of its own
    // (outside a transaction): it waits for another writer like a read does.
    bool statementLock = false;
};

} // namespace vexor::hostdb
