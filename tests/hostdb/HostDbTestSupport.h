#pragma once
// A fresh in-memory host database with demo data for every test, one data
// layer connection to it, and short ways to run a statement.
#include "hostdb/HostDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

#include <ostream>

// Readable QStrings in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace vexor::hostdb::test {

// The QCoreApplication the SQL driver plug-ins need (made once).
void ensureApplication();

using Binding = std::pair<QString, db::Variant>;

class HostDbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // An open query over `sql` with the parameters bound (types from the Variants).
    std::unique_ptr<db::Query> open(const QString &sql, const std::vector<Binding> &params = {});
    // Runs a statement without rows; returns the rows affected.
    int exec(const QString &sql, const std::vector<Binding> &params = {});
    // The first column of the first row of `sql` (Null when there is no row).
    db::Variant value(const QString &sql, const std::vector<Binding> &params = {});
    // Number of rows `sql` returns.
    int count(const QString &sql, const std::vector<Binding> &params = {});

    std::unique_ptr<HostDatabase> host;
    db::Connection *connection = nullptr;
};

} // namespace vexor::hostdb::test
