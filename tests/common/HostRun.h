// The built vexor-host run as a separate process by the end-to-end tests.
// HostRun.cpp is compiled into each such test with VEXOR_HOST_BINARY set.
#pragma once

#include <gtest/gtest.h>

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

namespace vexor::test {

struct HostRun {
    int exitCode = -1; // -1 when the process did not end normally
    QString out, err;
};

// Runs vexor-host off-screen; killed after two minutes.
HostRun host(const QStringList &args);
// The same, the files the host writes stopping at `fileSizeLimit` bytes: the
// limit is set in the host's process alone, where a write past it fails with
// EFBIG (the host ignores SIGXFSZ).
HostRun host(const QStringList &args, qint64 fileSizeLimit);

// Runs vexor-host off-screen without VEXOR_DB_DIR, so only --db picks the
// database; a process that does not start or end within a minute fails the test.
HostRun runHost(const QStringList &args);

// Starts one vexor-host per argument list, all at once (off-screen, without
// VEXOR_DB_DIR), and waits for them; the results in the same order. A process
// that does not end within two minutes is killed and fails the test.
std::vector<HostRun> hostsAtOnce(const std::vector<QStringList> &runs);
// The same, each run with changes to its environment: "NAME=value" sets a
// variable, "NAME" alone removes it.
struct HostCall {
    QStringList args;
    QStringList environment;
};
std::vector<HostRun> hostsAtOnce(const std::vector<HostCall> &runs);

// strace, when installed (else an empty program), and whether it may trace
// a process on this machine.
struct Strace {
    QString program;
    bool traces = false;
};
Strace findStrace();
// The environment of a host run under a tracer: off-screen, without
// VEXOR_DB_DIR, without a sanitized build's leak check (it cannot run traced).
QProcessEnvironment tracedEnvironment();
// vexor-host run under strace with straceArgs; killed after two minutes.
HostRun hostUnderStrace(const QString &strace, const QStringList &straceArgs, const QStringList &hostArgs);
// "PID  name(args..." of an strace -f log into its parts; false for any
// other line (a resumed half, a signal, an exit).
bool parseStraceLine(const QString &line, QString &pid, QString &name, QString &rest);

// The print whose commit the fault tests cut: a certificate for order 7016
// (kind 1, number 99) from the database in `db` to r.txt and r.pdf in `out`.
QStringList certificatePrintArgs(const QString &db, const QString &out);

// The file as UTF-8 text; empty when it cannot be read.
QString readAll(const QString &path);

// A fresh demo database made by `vexor-host init-db` in a folder of its own,
// beside the test's other files.
class DemoDbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const HostRun init = host({QStringLiteral("init-db"), QStringLiteral("--db"), db()});
        ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
    }
    QString db() const { return dir.filePath(QStringLiteral("db")); }
    QString file(const QString &name) const { return dir.filePath(name); }
    QString file(const char *name) const { return dir.filePath(QLatin1String(name)); }

    QTemporaryDir dir;
};

} // namespace vexor::test
