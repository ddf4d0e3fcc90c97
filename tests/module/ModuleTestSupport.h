#pragma once
// Shared pieces of the module frame tests: a fresh in-memory host database
// with a data-layer connection, small SQL helpers on it, a fixture that loads
// the module and attaches its Database1 to that connection, and a scoped
// environment variable.
#include "hostdb/HostDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/Variant.h"

#include <gtest/gtest.h>

#include <QString>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

namespace vexor::moduletest {

// A private in-memory host database (schema only: each test writes the rows
// it needs) and one open connection to it, registered in the session.
class HostDb {
public:
    explicit HostDb(hostdb::HostDatabase::Content content = hostdb::HostDatabase::Content::SchemaOnly);
    ~HostDb();
    HostDb(const HostDb &) = delete;
    HostDb &operator=(const HostDb &) = delete;

    hostdb::HostDatabase &database() { return m_db; }
    db::Connection &connection() const { return *m_connection; }
    void *handle() const { return m_connection->Handle(); }

    // Oracle text through the dialect, with named parameters in order.
    int exec(const QString &sql, const std::vector<std::pair<QString, db::Variant>> &params = {}) const;
    // The first column of the first row; Null when there is no row.
    db::Variant scalar(const QString &sql, const std::vector<std::pair<QString, db::Variant>> &params = {}) const;
    // Every row of a query, each as its values joined by '|' (Null as "<null>").
    QStringList rows(const QString &sql) const;

    void addSessionRow(const QString &name, const std::optional<QString> &value, double order) const;
    int sessionRowCount() const;

private:
    hostdb::HostDatabase m_db;
    db::Connection *m_connection = nullptr;
};

// The module loaded (as at the first export) and Database1 attached to a
// fresh host database's connection; LibExit afterwards.
class ModuleFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<HostDb> host;
};

// Sets (or with nullopt removes) an environment variable for the scope.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const std::optional<QString> &value);
    ~ScopedEnv();

private:
    QByteArray m_name;
    std::optional<QByteArray> m_old;
};

} // namespace vexor::moduletest
