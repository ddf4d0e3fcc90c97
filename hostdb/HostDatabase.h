#pragma once
// The embedded stand-in of the host's Oracle database: where it lives, how
// it is created, and how connections to it are opened. Demo and tests only.
//
// A host database is either a folder holding one SQLite file per schema
// (VEXOR.db, VEXOR_VEN.db, ...), made by `vexor-host init-db`, or a private
// in-memory database that every test creates afresh:
//
//     auto host = hostdb::HostDatabase::createInMemory();      // schema + demo data
//     db::Connection &c = host.open();                         // in the data layer's session
//     QSqlDatabase qt = host.openQtConnection("t1");           // or a bare Qt connection
//
// Copies of a HostDatabase share one database; an in-memory one lives until
// the last copy and the last connection to it are gone. Errors are db::Error.
#include "hostdb/OracleDialect.h"

#include "platform/db/Connection.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <optional>

namespace vexor::hostdb {

// What new connections to a host database start with.
struct HostDatabaseOptions {
    QString user = QStringLiteral("DEMO");  // USER
    std::optional<qint64> company = 1;      // PKG_VEXOR's current company
};

class HostDatabase {
public:
    enum class Content { SchemaOnly, DemoData };
    using Options = HostDatabaseOptions;

    // A new in-memory host database, private to this object and its copies.
    static HostDatabase createInMemory(Content content = Content::DemoData, Options options = {});
    // Creates the host database in `folder`; one that exists there already is
    // refused, or with `replace` deleted and made again.
    static HostDatabase createInFolder(const QString &folder, Content content = Content::DemoData, bool replace = false,
                                       Options options = {});
    // The host database that exists in `folder`.
    static HostDatabase openFolder(const QString &folder, Options options = {});
    static bool existsInFolder(const QString &folder);

    // Opens a connection of the data layer's session (db::Session) to this
    // database; close it with db::Session::instance().close(connection).
    db::Connection &open() const;
    // The dialect that every connection to this database uses.
    const std::shared_ptr<OracleDialect> &dialect() const;
    // A new open QSQLITE connection registered with Qt under `name`, prepared
    // by the dialect. The caller closes it and removes it from Qt.
    QSqlDatabase openQtConnection(const QString &name) const;
    // Runs an Oracle script through the dialect: statements end with ";" at the
    // outer level; no PL/SQL blocks. Runs in one transaction.
    void runScript(const QString &script) const;

    // The scripts built into the library.
    static QString schemaScript();
    static QString demoScript();

private:
    struct Private;
    explicit HostDatabase(std::shared_ptr<Private> d);
    static std::shared_ptr<Private> makePrivate(const QString &folder, const Options &options);
    void create(Content content) const;
    // A folder's connection removes the super-journals that failed commits left.
    void sweepSuperJournals(const QSqlDatabase &db) const;
    std::shared_ptr<Private> d;
};

} // namespace vexor::hostdb
