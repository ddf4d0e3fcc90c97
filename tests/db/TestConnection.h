#pragma once
// A fresh, empty database per test. Each test executable defines how it gets
// one: tests/db through QSQLITE in memory, tests/odbc through QODBC and the
// SQLite ODBC driver. The shared behaviour tests only use this.
#include "platform/db/Connection.h"

#include <memory>

namespace vexor::db::test {

// Opens a new connection on a new empty database, registered in the Session.
Connection &openFreshConnection(std::shared_ptr<Dialect> dialect = {});
// "QSQLITE" or "QODBC".
const char *driverUnderTest();

} // namespace vexor::db::test
