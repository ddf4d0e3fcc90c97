// The built vexor-host run as a separate process by the end-to-end tests.
// HostRun.cpp is compiled into each such test with VEXOR_HOST_BINARY set.
#pragma once

#include <QString>
#include <QStringList>

namespace vexor::test {

struct HostRun {
    int exitCode = -1; // -1 when the process did not end normally
    QString out, err;
};

// Runs vexor-host off-screen; killed after two minutes.
HostRun host(const QStringList &args);

// Runs vexor-host off-screen without VEXOR_DB_DIR, so only --db picks the
// database; a process that does not start or end within a minute fails the test.
HostRun runHost(const QStringList &args);

// The file as UTF-8 text; empty when it cannot be read.
QString readAll(const QString &path);

} // namespace vexor::test
