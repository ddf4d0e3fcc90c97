// A print's commit faulted at each of its system calls in turn: every write,
// fsync/fdatasync, rename and unlink that the print makes in the database
// folder or the output folder from the start of its transaction to the end,
// each failed with ENOSPC/EIO and each killed (SIGKILL) by strace. After
// every run the next command (`sql`) finds the orders of key 0 and the lots'
// stamps in agreement (both the print's or both as before) and every file
// passes PRAGMA integrity_check; a run that exits 0 committed.
#include "../common/HostRun.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sqlite3.h>


#include <cerrno>
#include <cstring>

#include <deque>
#include <map>
#include <memory>

namespace {

using vexor::test::host;
using vexor::test::HostRun;
using vexor::test::parseStraceLine;

const QStringList kTraced = {QStringLiteral("write"),     QStringLiteral("pwrite64"), QStringLiteral("fsync"),
                             QStringLiteral("fdatasync"), QStringLiteral("rename"),   QStringLiteral("unlink")};

// One traced call of the print's main thread.
struct Call {
    QString name;   // the system call
    int ordinal;    // its number among the main thread's calls of that name
    QString target; // what it names, folders and random parts of names left out
};

struct Case {
    Call call;
    QString fault; // strace's inject action
    QString folder;
    int exitCode = -2; // -1: killed
    QString injected;  // the target of the call strace faulted, from its log
    QString state;     // "new", "old" or what the check read
    QString integrity;
    QString err; // the print's standard error
};

// The file a call names: the path in its first argument (fd path with -y).
QString targetOf(const QString &rest, const QString &db, const QString &out)
{
    static const QRegularExpression path(QStringLiteral("^(?:\\d+<([^>]*)>|\"([^\"]*)\")"));
    const auto m = path.match(rest);
    QString t = m.hasMatch() ? (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)) : rest.left(40);
    t.replace(db, QStringLiteral("DB")).replace(out, QStringLiteral("OUT"));
    static const QRegularExpression superJournal(QStringLiteral("-mj[0-9A-F]+$"));
    static const QRegularExpression hidden(QStringLiteral("\\.[A-Za-z0-9]{6,}$"));
    t.replace(superJournal, QStringLiteral("-mj*"));
    if (t.contains(QLatin1String("/.")))
        t.replace(hidden, QStringLiteral(".*"));
    return t;
}

bool touchesFolders(const QString &rest, const QString &db, const QString &out)
{
    return rest.contains(db) || rest.contains(out);
}

void copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QString &name : QDir(from).entryList(QDir::Files | QDir::Hidden))
        QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name));
}

QString integrity(const QString &folder)
{
    QStringList bad;
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.db")}, QDir::Files)) {
        sqlite3 *db = nullptr;
        QString result;
        if (sqlite3_open_v2(QDir(folder).filePath(name).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr)
            == SQLITE_OK) {
            sqlite3_stmt *stmt = nullptr;
            if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK
                && sqlite3_step(stmt) == SQLITE_ROW)
                result = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
            else
                result = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        if (result != QLatin1String("ok"))
            bad << name + QStringLiteral(": ") + result;
    }
    return bad.isEmpty() ? QStringLiteral("ok") : bad.join(QStringLiteral("; "));
}

class CommitFault : public vexor::test::DemoDbTest {
protected:
    QStringList printArgs(const QString &folder) const
    {
        const QString out = QDir(folder).filePath(QStringLiteral("out"));
        return {QStringLiteral(VEXOR_HOST_BINARY),
                QStringLiteral("print"),
                QStringLiteral("ex_impressao_certificado_sanitario_ressaly"),
                QStringLiteral("--db"),
                QDir(folder).filePath(QStringLiteral("db")),
                QStringLiteral("--orders"),
                QStringLiteral("7016"),
                QStringLiteral("--kind"),
                QStringLiteral("1"),
                QStringLiteral("--number"),
                QStringLiteral("99"),
                QStringLiteral("--txt"),
                QDir(out).filePath(QStringLiteral("r.txt")),
                QStringLiteral("--pdf"),
                QDir(out).filePath(QStringLiteral("r.pdf"))};
    }
    // A copy of the demo database and old outputs in a folder of its own.
    QString prepare(const QString &name) const
    {
        const QString folder = file(name);
        copyFolder(db(), QDir(folder).filePath(QStringLiteral("db")));
        QDir().mkpath(QDir(folder).filePath(QStringLiteral("out")));
        for (const char *target : {"out/r.txt", "out/r.pdf"}) {
            QFile f(QDir(folder).filePath(QLatin1String(target)));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old\n");
        }
        return folder;
    }
    static std::unique_ptr<QProcess> start(const QString &program, const QStringList &args)
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(vexor::test::tracedEnvironment());
        p->start(program, args);
        return p;
    }
};

const char *kCheck =
    "SELECT (SELECT COUNT(*) FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 0) || '/' || "
    "(SELECT COUNT(*) FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = 7016) || '/' || "
    "(SELECT COUNT(*) FROM VEXOR_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA IN (9058, 9059) "
    "AND TIPO_DOCUMENTO = 'C' AND NUMERO_DOCUMENTO = 99) || '/' || "
    "(SELECT COUNT(*) FROM VEXOR_PCP.LOTE_ENTRADA WHERE NUMERO_DOCUMENTO IS NOT NULL) S FROM DUAL";

} // namespace

TEST_F(CommitFault, EveryStepOfAPrintsCommitFailedOrKilledLeavesOrdersAndStampsInAgreement)
{
    const vexor::test::Strace tracer = vexor::test::findStrace();
    const QString &strace = tracer.program;
    ASSERT_FALSE(strace.isEmpty()) << "strace is needed (scripts/setup installs it)";
    if (!tracer.traces)
        GTEST_SKIP() << "this machine does not let strace trace a process";

    // The states the check can read: before the print and after it.
    const auto state = [](const QString &folder) {
        const HostRun r = host({QStringLiteral("sql"), QStringLiteral("--db"), QDir(folder).filePath(QStringLiteral("db")),
                                QString::fromLatin1(kCheck)});
        return r.exitCode == 0 ? r.out.section(QLatin1Char('\n'), 1, 1) : QStringLiteral("exit %1: %2").arg(r.exitCode).arg(r.err);
    };
    const QString oldState = state(dir.path());
    ASSERT_TRUE(oldState.startsWith(QLatin1String("2/0/0/"))) << oldState.toStdString();
    const QString newState = QStringLiteral("1/1/2/%1").arg(oldState.section(QLatin1Char('/'), 3).toInt() + 2);

    // The run to fault, traced in full once.
    const QString dry = prepare(QStringLiteral("dry"));
    const QString dryDb = QDir(dry).filePath(QStringLiteral("db")), dryOut = QDir(dry).filePath(QStringLiteral("out"));
    {
        auto p = start(strace, QStringList{QStringLiteral("-f"), QStringLiteral("-y"), QStringLiteral("-qq"),
                                           QStringLiteral("-o"), QDir(dry).filePath(QStringLiteral("trace")),
                                           QStringLiteral("-e"), QStringLiteral("trace=") + kTraced.join(QLatin1Char(','))}
                                   + printArgs(dry));
        ASSERT_TRUE(p->waitForFinished(120000));
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    ASSERT_EQ(state(dry).toStdString(), newState.toStdString());
    QFile traceFile(QDir(dry).filePath(QStringLiteral("trace")));
    ASSERT_TRUE(traceFile.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(traceFile.readAll()).split(QLatin1Char('\n'));

    // The main thread: the one that removes the super-journals of its commits.
    QString mainPid;
    std::vector<std::pair<QString, QString>> calls; // name, rest; main thread only
    for (const QString &line : lines) {
        QString pid, name, rest;
        if (parseStraceLine(line, pid, name, rest) && name == QLatin1String("unlink") && rest.contains(QLatin1String("HOST.db-mj")))
            mainPid = pid;
    }
    ASSERT_FALSE(mainPid.isEmpty()) << "no commit went through a super-journal";
    for (const QString &line : lines) {
        QString pid, name, rest;
        if (parseStraceLine(line, pid, name, rest) && pid == mainPid)
            calls.emplace_back(name, rest);
    }
    // The print's transaction starts with the first journal it writes after
    // the commit before it (if any) has ended.
    const auto isSuperJournalEnd = [&](size_t i) {
        return calls[i].first == QLatin1String("unlink") && calls[i].second.contains(QLatin1String("HOST.db-mj"));
    };
    size_t last = calls.size(), first = 0;
    for (size_t i = calls.size(); i-- > 0 && last == calls.size();)
        if (isSuperJournalEnd(i))
            last = i;
    for (size_t i = 0; i < last; ++i)
        if (isSuperJournalEnd(i))
            first = i + 1;
    while (first < calls.size()
           && !(calls[first].first == QLatin1String("pwrite64")
                && targetOf(calls[first].second, dryDb, dryOut).endsWith(QLatin1String("-journal"))))
        ++first;
    std::map<QString, int> ordinals;
    std::vector<Call> steps;
    for (size_t i = 0; i < calls.size(); ++i) {
        const int n = ++ordinals[calls[i].first];
        if (i >= first && touchesFolders(calls[i].second, dryDb, dryOut))
            steps.push_back({calls[i].first, n, targetOf(calls[i].second, dryDb, dryOut)});
    }
    ASSERT_GE(steps.size(), 20u);

    std::deque<Case> cases;
    int number = 0;
    for (const Call &c : steps) {
        const bool writes = c.name == QLatin1String("write") || c.name == QLatin1String("pwrite64");
        for (const QString &fault : {writes ? QStringLiteral("error=ENOSPC") : QStringLiteral("error=EIO"),
                                     QStringLiteral("signal=SIGKILL")})
        {
            Case k;
            k.call = c;
            k.fault = fault;
            k.folder = prepare(QStringLiteral("case%1").arg(++number));
            cases.push_back(k);
        }
    }

    // Faulted runs, several at a time.
    constexpr size_t kAtOnce = 6;
    for (size_t begin = 0; begin < cases.size(); begin += kAtOnce) {
        std::vector<std::pair<Case *, std::unique_ptr<QProcess>>> running;
        for (size_t i = begin; i < std::min(cases.size(), begin + kAtOnce); ++i) {
            Case &k = cases[i];
            const QString inject = QStringLiteral("inject=%1:%2:when=%3").arg(k.call.name, k.fault).arg(k.call.ordinal);
            running.emplace_back(&k, start(strace, QStringList{QStringLiteral("-f"), QStringLiteral("-y"), QStringLiteral("-qq"),
                                                               QStringLiteral("-o"), QDir(k.folder).filePath(QStringLiteral("trace")),
                                                               QStringLiteral("-e"), QStringLiteral("trace=") + k.call.name,
                                                               QStringLiteral("-e"), inject}
                                                       + printArgs(k.folder)));
        }
        for (auto &[k, p] : running) {
            if (!p->waitForFinished(120000))
                p->kill();
            p->waitForFinished();
            k->exitCode = p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
            k->err = QString::fromUtf8(p->readAllStandardError());
            QFile t(QDir(k->folder).filePath(QStringLiteral("trace")));
            if (t.open(QIODevice::ReadOnly))
                for (const QString &line : QString::fromUtf8(t.readAll()).split(QLatin1Char('\n'))) {
                    // An error is marked INJECTED; a kill is the last call the log shows.
                    QString pid, name, rest;
                    const bool kill = k->fault.startsWith(QLatin1String("signal"));
                    if ((kill || line.contains(QLatin1String("INJECTED"))) && parseStraceLine(line, pid, name, rest))
                        k->injected = targetOf(rest, QDir(k->folder).filePath(QStringLiteral("db")),
                                               QDir(k->folder).filePath(QStringLiteral("out")));
                }
        }
    }
    // Then the next command and the check, for each.
    for (Case &k : cases) {
        const QString s = state(k.folder);
        k.state = s == newState ? QStringLiteral("new") : s == oldState ? QStringLiteral("old") : s;
        k.integrity = integrity(QDir(k.folder).filePath(QStringLiteral("db")));
    }

    // What each step left, one line per step: the error's run, then the kill's.
    for (size_t i = 0; i + 1 < cases.size(); i += 2) {
        const Case &e = cases[i], &k = cases[i + 1];
        std::printf("%-9s #%-3d %-26s %s: exit %d, %s | SIGKILL: %s\n", qPrintable(e.call.name), e.call.ordinal,
                    qPrintable(e.call.target), qPrintable(e.fault.section(QLatin1Char('='), 1)), e.exitCode,
                    qPrintable(e.state), qPrintable(k.state));
    }
    for (const Case &k : cases) {
        const std::string what = QStringLiteral("%1 #%2 (%3) %4: exit %5, %6")
                                     .arg(k.call.name)
                                     .arg(k.call.ordinal)
                                     .arg(k.call.target, k.fault)
                                     .arg(k.exitCode)
                                     .arg(k.state)
                                     .toStdString();
        SCOPED_TRACE(what);
        EXPECT_EQ(k.injected.toStdString(), k.call.target.toStdString()) << "strace faulted another call than the one meant";
        EXPECT_TRUE(k.state == QLatin1String("new") || k.state == QLatin1String("old"));
        if (k.exitCode == 0) {
            EXPECT_EQ(k.state.toStdString(), "new") << "a print that exits 0 has committed";
        }
        if (k.fault.startsWith(QLatin1String("error"))) {
            EXPECT_TRUE(k.exitCode == 0 || k.exitCode == 1);
            // A failure names the file that failed and says nothing of a rollback.
            if (k.exitCode == 1) {
                EXPECT_TRUE(k.err.contains(k.folder + QLatin1Char('/'))) << k.err.toStdString();
                EXPECT_FALSE(k.err.contains(QLatin1String("rollback failed"))) << k.err.toStdString();
            }
        } else {
            EXPECT_EQ(k.exitCode, -1);
        }
        EXPECT_EQ(k.integrity.toStdString(), "ok");
    }
}

namespace {

// Under a file-size limit the print fails in its commit: exit 1 naming the
// schema file and the system's reason; the next command finds it undone.
TEST_F(CommitFault, APrintOverTheFileSizeLimitNamesTheFileAndIsUndoneWhole)
{
    const QString folder = prepare(QStringLiteral("limited"));
    const QString dbFolder = QDir(folder).filePath(QStringLiteral("db"));
    const HostRun before = host({QStringLiteral("sql"), QStringLiteral("--db"), dbFolder, QString::fromLatin1(kCheck)});
    ASSERT_EQ(before.exitCode, 0) << before.err.toStdString();
    QStringList args = printArgs(folder);
    args.removeFirst();   // the program
    const HostRun r = host(args, 16384);
    ASSERT_NE(r.exitCode, -1) << "the print did not end";
    const QString &err = r.err;
    EXPECT_EQ(r.exitCode, 1) << err.toStdString();
    static const QRegularExpression named(QStringLiteral("\\(%1/VEXOR[A-Z_]*\\.db(-journal)?: write: %2\\)")
                                              .arg(QRegularExpression::escape(dbFolder),
                                                   QRegularExpression::escape(QString::fromLocal8Bit(std::strerror(EFBIG)))));
    EXPECT_TRUE(named.match(err).hasMatch()) << err.toStdString();
    EXPECT_FALSE(err.contains(QLatin1String("rollback failed"))) << err.toStdString();
    const HostRun after = host({QStringLiteral("sql"), QStringLiteral("--db"), dbFolder, QString::fromLatin1(kCheck)});
    EXPECT_EQ(after.out.toStdString(), before.out.toStdString()) << after.err.toStdString();
    EXPECT_EQ(integrity(dbFolder).toStdString(), "ok");
}

} // namespace
