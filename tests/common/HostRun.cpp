/*
 * Runs vexor-host as child processes for the tests and collects what they print. For plain runs
 * startHost prepares the environment and starts the process, the caller waits under its own time
 * limit, and finished turns the process into a HostRun. Traced runs start strace instead, with an
 * environment of their own, and end in the same finished. The remaining helpers build arguments
 * and read back logs and files.
 */
#include "HostRun.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <sys/resource.h>

#include <memory>

namespace vexor::test {

namespace {

void startHost(QProcess &p, const QStringList &args, bool withoutDbDir, const QStringList &changes = {},
               qint64 fileSizeLimit = 0)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (withoutDbDir)
        env.remove(QStringLiteral("VEXOR_DB_DIR"));
    // Applied last, so a change can override the settings above, even put VEXOR_DB_DIR back. Only
    // the first "=" splits: "A=b=c" sets A to "b=c".
    for (const QString &c : changes) {
        const qsizetype eq = c.indexOf(QLatin1Char('='));
        if (eq < 0)
            env.remove(c);
        else
            env.insert(c.left(eq), c.mid(eq + 1));
    }
    p.setProcessEnvironment(env);
    // The modifier runs in the child between fork and exec, so it must be set before start() and
    // leaves the test process's own limit alone. Reading the limit first keeps the hard limit as
    // it was.
    if (fileSizeLimit > 0)
        p.setChildProcessModifier([fileSizeLimit] {
            struct rlimit limit;
            if (::getrlimit(RLIMIT_FSIZE, &limit) == 0) {
                limit.rlim_cur = rlim_t(fileSizeLimit);
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
        });
    p.start(QStringLiteral(VEXOR_HOST_BINARY), args);
}

HostRun finished(QProcess &p)
{
    // An exit code means something only after a normal exit; a crash gives -1. Reading drains the
    // output buffers, so call this once per process.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

HostRun host(const QStringList &args) { return host(args, 0); }

HostRun host(const QStringList &args, qint64 fileSizeLimit)
{
    QProcess p;
    startHost(p, args, false, {}, fileSizeLimit);
    if (!p.waitForFinished(120000))
        p.kill();
    return finished(p);
}

HostRun runHost(const QStringList &args)
{
    // QProcess needs an application object for its event dispatch.
    static int argc = 1;
    // Static because QCoreApplication keeps referring to argc and argv for as long as it lives,
    // which is beyond this call.
    static char name[] = "vexor_host_tests";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    QProcess p;
    startHost(p, args, true);
    if (!p.waitForStarted()) {
        ADD_FAILURE() << "cannot start " << VEXOR_HOST_BINARY;
        // The default HostRun carries exit code -1, so a caller's check for 0 fails too.
        return {};
    }
    EXPECT_TRUE(p.waitForFinished(60000));
    return finished(p);
}

std::vector<HostRun> hostsAtOnce(const std::vector<QStringList> &runs)
{
    std::vector<HostCall> calls;
    for (const QStringList &args : runs)
        calls.push_back({args, {}});
    return hostsAtOnce(calls);
}

std::vector<HostRun> hostsAtOnce(const std::vector<HostCall> &runs)
{
    // A QProcess can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const HostCall &run : runs) {
        processes.push_back(std::make_unique<QProcess>());
        startHost(*processes.back(), run.args, true, run.environment);
    }
    std::vector<HostRun> out;
    // Waiting begins only after every process has been started. The two minutes count afresh for
    // each process waited on.
    for (auto &p : processes) {
        if (!p->waitForFinished(120000)) {
            ADD_FAILURE() << "vexor-host did not end: " << p->arguments().join(' ').toStdString();
            p->kill();
            // Lets QProcess register the killed process's end, so that finished reports -1 for it.
            p->waitForFinished();
        }
        out.push_back(finished(*p));
    }
    return out;
}

QStringList certificatePrintArgs(const QString &db, const QString &out)
{
    return {QStringLiteral("print"),  QStringLiteral("ex_impressao_certificado_sanitario_ressaly"),
            QStringLiteral("--db"),   db,
            QStringLiteral("--orders"), QStringLiteral("7016"),
            QStringLiteral("--kind"), QStringLiteral("1"),
            QStringLiteral("--number"), QStringLiteral("99"),
            QStringLiteral("--txt"),  QDir(out).filePath(QStringLiteral("r.txt")),
            QStringLiteral("--pdf"),  QDir(out).filePath(QStringLiteral("r.pdf"))};
}

Strace findStrace()
{
    Strace s;
    s.program = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (s.program.isEmpty())
        return s;
    QProcess probe;
    // Being installed is not enough, as the system may forbid tracing; a trial run on the trivial
    // command "true" shows it by its exit code.
    probe.start(s.program, {QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("true")});
    probe.waitForFinished(30000);
    s.traces = probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    return s;
}

QProcessEnvironment tracedEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("VEXOR_DB_DIR"));
    // Options already set are kept and the new one goes last, where it overrides an earlier value:
    // "a=1" becomes "a=1:detect_leaks=0".
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("detect_leaks=0"));
    return env;
}

HostRun hostUnderStrace(const QString &strace, const QStringList &straceArgs, const QStringList &hostArgs)
{
    QProcess p;
    p.setProcessEnvironment(tracedEnvironment());
    p.start(strace, straceArgs + QStringList{QStringLiteral(VEXOR_HOST_BINARY)} + hostArgs);
    if (!p.waitForFinished(120000))
        p.kill();
    p.waitForFinished();
    return finished(p);
}

bool parseStraceLine(const QString &line, QString &pid, QString &name, QString &rest)
{
    // For "12 close(3) = 0" the parts are "12", "close" and "3) = 0", so rest keeps the result as
    // well. "12 <... read resumed>" fails at the "<", and the three outputs then stay untouched.
    static const QRegularExpression re(QStringLiteral("^(\\d+)\\s+([a-z0-9_]+)\\((.*)$"));
    const auto m = re.match(line);
    if (!m.hasMatch())
        return false;
    pid = m.captured(1);
    name = m.captured(2);
    rest = m.captured(3);
    return true;
}

QString readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace vexor::test
