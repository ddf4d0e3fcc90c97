// A database folder after a crash: `init-db --force` killed or failed at each
// of its steps (through strace), a folder moved or copied after a print was
// killed in its commit, and the super-journals that failed commits leave.
#include "../common/HostRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <functional>
#include <map>
#include <memory>

namespace {

using vexor::test::HostRun;
using vexor::test::runHost;

// Base names, without ".db", of the eleven files that markOld stamps and whichSet reads. A
// database file left out of this list would escape the old-or-new check, so a swap that mixed the
// two sets in it would pass unseen.
const QStringList kFiles = {QStringLiteral("HOST"),      QStringLiteral("SEQUENCES"), QStringLiteral("VEXOR"),
                            QStringLiteral("VEXOR_VEN"), QStringLiteral("VEXOR_FIS"), QStringLiteral("VEXOR_PCP"),
                            QStringLiteral("VEXOR_MAT"), QStringLiteral("VEXOR_FIN"), QStringLiteral("VEXOR_GER"),
                            QStringLiteral("VEXOR_RH"),  QStringLiteral("VEXOR_FRO")};

// Runs one statement on a file with SQLite alone; its first value as text.
QString onFile(const QString &file, const char *sql)
{
    sqlite3 *db = nullptr;
    // This text survives only a failed open. It is a value no caller compares for: integrity
    // reports it as a bad file, and whichSet lists it among the marks.
    QString result = QStringLiteral("cannot open");
    // Without SQLITE_OPEN_CREATE a missing file is an error instead of a new empty database, whose
    // user_version of 0 would count as "new". Write access also lets SQLite play back a hot
    // journal lying beside the file.
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            result = QString::fromUtf8(sqlite3_errmsg(db));
        else if (int rc = sqlite3_step(stmt); rc == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        else
            result = rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(db));
        // The column's text belongs to the statement, so it was copied into the QString before
        // this. The statement must be finalized before the close, which refuses while one is open;
        // after a failed prepare the pointer is null and this does nothing.
        sqlite3_finalize(stmt);
    }
    // Outside the if, because SQLite usually hands back a handle even when the open failed, and
    // closing a null one is harmless.
    sqlite3_close(db);
    return result;
}

// Returns "ok", or the failing files joined with "; ", each with the first row of its check. It
// goes by the .db files present, so a missing file is not noticed here; whichSet is what shows
// that.
QString integrity(const QString &folder)
{
    QStringList bad;
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.db")}, QDir::Files))
        if (const QString r = onFile(QDir(folder).filePath(name), "PRAGMA integrity_check"); r != QLatin1String("ok"))
            bad << name + QStringLiteral(": ") + r;
    return bad.isEmpty() ? QStringLiteral("ok") : bad.join(QStringLiteral("; "));
}

// Each file of a database marked as the old set's.
void markOld(const QString &folder)
{
    // user_version is a number in the file's header that SQLite leaves to the application, so the
    // mark changes no table. A failed ASSERT leaves only this helper, not the test that called it,
    // which is why the caller checks whichSet afterwards.
    for (const QString &file : kFiles)
        ASSERT_EQ(onFile(QDir(folder).filePath(file + QStringLiteral(".db")), "PRAGMA user_version = 7"), QString());
}

// "old" or "new" when every file is of one set, else what each holds.
QString whichSet(const QString &folder)
{
    // One mark for each entry of kFiles, in that order, so a position in the joined result tells
    // the file.
    QStringList marks;
    for (const QString &file : kFiles) {
        const QString path = QDir(folder).filePath(file + QStringLiteral(".db"));
        // A missing file gives "-", which matches neither set: ten files marked 7 and one absent
        // are therefore not "old".
        marks << (QFile::exists(path) ? onFile(path, "PRAGMA user_version") : QStringLiteral("-"));
    }
    if (marks.count(QStringLiteral("7")) == marks.size())
        return QStringLiteral("old");
    // A file that init-db has just made carries 0, SQLite's default, as nothing marked it.
    if (marks.count(QStringLiteral("0")) == marks.size())
        return QStringLiteral("new");
    // A mix, for example "7,7,0,0,...", is returned in full so that a failed check shows where the
    // swap stopped.
    return marks.join(QLatin1Char(','));
}

// Hidden is needed because the build and swap names begin with a dot, and AllEntries because a
// leftover may be a folder as well as a file.
QStringList entries(const QString &folder, const QString &pattern)
{
    return QDir(folder).entryList({pattern}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Copies the files directly in the folder, hidden ones included, and no subfolders. leaveOut is a
// wildcard, so "HOST.db-mj*" drops the super-journals from the copy; when it is empty nothing is
// left out. mkpath makes missing parents too, which the "elsewhere" copies rely on.
void copyFolder(const QString &from, const QString &to, const QString &leaveOut = {})
{
    QDir().mkpath(to);
    for (const QString &name : QDir(from).entryList(QDir::Files | QDir::Hidden))
        if (leaveOut.isEmpty() || !QDir::match(leaveOut, name))
            QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name));
}

// strace's path when it may trace a process here, else empty.
QString strace()
{
    // Static, so the probe for strace runs once per test process and the tests share its answer.
    static const vexor::test::Strace s = vexor::test::findStrace();
    return s.traces ? s.program : QString();
}

// Starts the host under strace and returns without waiting, so that several can run side by side;
// finish collects each one. The "--" ends strace's own options, otherwise it would take the host's
// --db for one of its own. A QProcess can be neither copied nor moved, hence the pointer.
std::unique_ptr<QProcess> startTraced(const QStringList &straceArgs, const QStringList &hostArgs)
{
    auto p = std::make_unique<QProcess>();
    const QProcessEnvironment env = vexor::test::tracedEnvironment();
    p->setProcessEnvironment(env);
    p->start(strace(), straceArgs + QStringList{QStringLiteral("--"), QStringLiteral(VEXOR_HOST_BINARY)} + hostArgs);
    return p;
}

// Waits up to two minutes, then kills. The second wait makes the exit state and both outputs final
// before they are read. A death by signal gives -1: strace ends itself with the signal that ended
// its child, so an injected SIGKILL shows up here too.
HostRun finish(QProcess &p)
{
    if (!p.waitForFinished(120000))
        p.kill();
    p.waitForFinished();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// "PID  name(args..." of an strace -f log.
bool parseLine(const QString &line, QString &name, QString &rest)
{
    // Notes on signals and exits do not match, and neither does the "<... fsync resumed>" half of
    // a call that was interrupted in the log, so such a call is counted once, at its start.
    static const QRegularExpression re(QStringLiteral("^\\d+\\s+([a-z0-9_]+)\\((.*)$"));
    const auto m = re.match(line);
    if (!m.hasMatch())
        return false;
    name = m.captured(1);
    rest = m.captured(2);
    return true;
}

// Names with the folder and their random parts left out.
QString normalized(QString text, const QString &folder)
{
    static const QRegularExpression build(QStringLiteral("\\.vexor-new-[A-Za-z0-9]+"));
    static const QRegularExpression superJournal(QStringLiteral("-mj[0-9A-F]+"));
    text.replace(folder, QStringLiteral("DB"));
    text.replace(build, QStringLiteral(".vexor-new-*"));
    text.replace(superJournal, QStringLiteral("-mj*"));
    return text;
}

// What a call names first: a path, or the file of a descriptor (strace -y).
QString targetOf(const QString &rest, const QString &folder)
{
    // Two alternatives, a descriptor such as 5</path> or a quoted path. Only one of the groups
    // captures and the other stays empty, so joining both gives the path. An argument list that
    // starts in another way is known by its first 40 characters.
    static const QRegularExpression first(QStringLiteral("^(?:\\d+<([^>]*)>|\"([^\"]*)\")"));
    const auto m = first.match(rest);
    return normalized(m.hasMatch() ? m.captured(1) + m.captured(2) : rest.left(40), folder);
}

// The target of the call strace faulted, from the faulted run's log: the
// error marked INJECTED, or the last call before the kill.
QString faultedTarget(const QString &log, const QString &folder, bool kill)
{
    QFile f(log);
    // An unreadable log gives an empty target, which equals no step's target, so the case fails
    // instead of passing unchecked.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Overwritten at each match. For a kill the last call in the log wins, because the process
    // ended on it; for an error only a line marked INJECTED counts.
    QString hit;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        QString name, rest;
        if ((kill || line.contains(QLatin1String("INJECTED"))) && parseLine(line, name, rest))
            hit = name + QLatin1Char(' ') + targetOf(rest, folder);
    }
    return hit;
}

// The shared helper takes the database first and the root second, the reverse of this order.
QStringList printArgs(const QString &root, const QString &db)
{
    return vexor::test::certificatePrintArgs(db, root);
}

// Key 0's orders and the lots' stamps, which a print commits together.
const char *kPrintCheck =
    "SELECT (SELECT COUNT(*) FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = 7016) || '/' || "
    "(SELECT COUNT(*) FROM VEXOR_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA IN (9058, 9059) "
    "AND TIPO_DOCUMENTO = 'C' AND NUMERO_DOCUMENTO = 99) S FROM DUAL";

// Asks through the host's own sql command, so the question is also the first opening of the
// database after a crash, and the host's recovery has run before the rows are counted.
QString printState(const QString &db)
{
    const HostRun r = runHost({QStringLiteral("sql"), QStringLiteral("--db"), db, QString::fromLatin1(kPrintCheck)});
    if (r.exitCode != 0)
        return QStringLiteral("exit %1: %2").arg(r.exitCode).arg(r.err);
    const QString s = r.out.section(QLatin1Char('\n'), 1, 1);
    return s == QLatin1String("0/0") ? QStringLiteral("old") : s == QLatin1String("1/2") ? QStringLiteral("new") : s;
}

// Sets a column to its own value, so the data stays the same whatever rows match, yet the host
// runs it as a write. That is what the tests need, as clearing leftover super-journals is a
// write's work.
HostRun aWrite(const QString &db)
{
    return runHost({QStringLiteral("sql"), QStringLiteral("--db"), db,
                    QStringLiteral("UPDATE VEXOR.CLAUSULA_IN SET NUMERO = NUMERO WHERE CHAVE = -5")});
}

// A demo database with a print killed or failed in its commit by strace,
// faulting the `when`-th call `call` on `file` of the folder.
QString faultedPrint(const QTemporaryDir &tmp, const QString &name, const QString &file, const QString &call,
                     const QString &fault, int when)
{
    // The database lies one level below the root, so that a test can move the whole root and with
    // it the database's path.
    const QString root = tmp.filePath(name), db = QDir(root).filePath(QStringLiteral("db"));
    // EXPECT, because an ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(runHost({QStringLiteral("init-db"), QStringLiteral("--db"), db}).exitCode, 0);
    // -P limits strace to the calls on the one file, and the log goes to /dev/null because only
    // the effect matters; written to standard error it would mix with the host's messages.
    auto p = startTraced({QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                          QStringLiteral("-P"), QDir(db).filePath(file), QStringLiteral("-e"),
                          QStringLiteral("trace=") + call, QStringLiteral("-e"),
                          QStringLiteral("inject=%1:%2:when=%3").arg(call, fault).arg(when)},
                         printArgs(root, db));
    const HostRun r = finish(*p);
    // Also guards the `when` numbers: if the commit made fewer such calls than the number asks
    // for, the fault would not strike and the print would succeed.
    EXPECT_NE(r.exitCode, 0) << "the fault did not stop the print: " << r.err.toStdString();
    return db;
}

} // namespace

TEST(FolderRecovery, InitDbKilledOrFailedAtAnyStepLeavesTheOldDatabaseOrTheNewOneWhole)
{
    if (strace().isEmpty())
        GTEST_SKIP() << "strace cannot trace a process on this machine";
    QTemporaryDir tmp;
    const QString base = tmp.filePath(QStringLiteral("base"));
    // The base is built once and copied for the dry run and for each case, so all of them start
    // from the same content and repeat the same calls.
    ASSERT_EQ(runHost({QStringLiteral("init-db"), QStringLiteral("--db"), base}).exitCode, 0);
    markOld(base);
    // Makes sure of the marks here, since a failed ASSERT inside markOld would not stop this test.
    ASSERT_EQ(whichSet(base).toStdString(), "old");

    // The calls that change names in the folder, sync a file or take a lock. Plain writes are not
    // among the steps faulted here.
    const QString traced = QStringLiteral("trace=rename,renameat,renameat2,unlink,unlinkat,rmdir,mkdir,fsync,fdatasync,flock");
    const QString dry = tmp.filePath(QStringLiteral("dry"));
    copyFolder(base, dry);
    {
        // An undisturbed run whose log supplies the steps. -y prints the path behind each
        // descriptor, without which an fsync or flock could not be tied to a file.
        auto p = startTraced({QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-y"), QStringLiteral("-o"),
                              tmp.filePath(QStringLiteral("dry.trace")), QStringLiteral("-e"), traced},
                             {QStringLiteral("init-db"), QStringLiteral("--db"), dry, QStringLiteral("--force")});
        ASSERT_EQ(finish(*p).exitCode, 0);
    }
    ASSERT_EQ(whichSet(dry).toStdString(), "new");

    // Every call on the folder, by its number among the calls of its name.
    struct Step {
        // The target starts with the call's name as well, in the form faultedTarget returns, so
        // the two can be compared as text.
        QString name, target;
        int ordinal;
        bool inBuild, failsAnyway;
    };
    std::vector<Step> steps;
    std::map<QString, int> ordinals;
    QSet<QString> kinds;
    QFile log(tmp.filePath(QStringLiteral("dry.trace")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    for (const QString &line : QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'))) {
        QString name, rest;
        if (!parseLine(line, name, rest))
            continue;
        // Counted before the calls outside the folder are dropped, because strace's when= counts
        // those too. If the first rename on the folder is the third of the run, it has to be
        // faulted with when=3.
        const int n = ++ordinals[name];
        const QString all = normalized(rest.section(QLatin1Char(')'), 0, -2), dry);
        if (!all.contains(QLatin1String("DB")))
            continue;
        const bool inBuild = all.count(QLatin1String("DB/.vexor-new-*")) == all.count(QLatin1String("DB"));
        const bool failsAnyway = rest.contains(QLatin1String("= -1 "));
        // A call in the build folder, or one that fails anyway (the removal
        // of a journal that is not there), is like the others of its kind.
        if (inBuild || failsAnyway) {
            const QString kind = name + (inBuild ? QStringLiteral(" in the build") : QStringLiteral(" failing"));
            if (kinds.contains(kind))
                continue;
            kinds.insert(kind);
        }
        steps.push_back({name, name + QLatin1Char(' ') + targetOf(rest, dry), n, inBuild, failsAnyway});
    }
    // Without this a log in a form parseLine does not know would give no cases, and the loops
    // below would pass with nothing checked.
    ASSERT_GE(steps.size(), 20u);

    // The step, the fault and the folder are set when the case is made; run and faulted are filled
    // in once its process has ended.
    struct Case {
        Step step;
        QString fault, folder;
        HostRun run;
        QString faulted;
    };
    std::vector<Case> cases;
    // Each step is killed, but only a step on the database itself that succeeded in the dry run
    // also gets an I/O error. An ordinary step thus makes two cases, and a representative of the
    // build or of the failing calls makes one.
    for (const Step &s : steps)
        for (const QString &fault : {QStringLiteral("signal=SIGKILL"), QStringLiteral("error=EIO")})
            if (fault.startsWith(QLatin1String("signal")) || !(s.inBuild || s.failsAnyway)) {
                // The size before the push numbers the folders case0, case1 and so on without a
                // repeat.
                const QString folder = tmp.filePath(QStringLiteral("case%1").arg(cases.size()));
                copyFolder(base, folder);
                cases.push_back({s, fault, folder, {}, {}});
            }

    constexpr size_t kAtOnce = 8;
    for (size_t begin = 0; begin < cases.size(); begin += kAtOnce) {
        // The pointers into `cases` stay valid because the vector no longer grows from here on.
        std::vector<std::pair<Case *, std::unique_ptr<QProcess>>> running;
        for (size_t i = begin; i < std::min(cases.size(), begin + kAtOnce); ++i) {
            Case &k = cases[i];
            // Only the faulted call's name is traced, and the ordinal still fits, as it was
            // counted per name. The log lies beside the case's folder and not in it, so it does
            // not turn up among the folder's entries.
            running.emplace_back(
                &k, startTraced({QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-y"), QStringLiteral("-o"),
                                 k.folder + QStringLiteral(".trace"), QStringLiteral("-e"), QStringLiteral("trace=") + k.step.name,
                                 QStringLiteral("-e"),
                                 QStringLiteral("inject=%1:%2:when=%3").arg(k.step.name, k.fault).arg(k.step.ordinal)},
                                {QStringLiteral("init-db"), QStringLiteral("--db"), k.folder, QStringLiteral("--force")}));
        }
        for (auto &[k, p] : running) {
            k->run = finish(*p);
            k->faulted = faultedTarget(k->folder + QStringLiteral(".trace"), k->folder, k->fault.startsWith(QLatin1String("signal")));
        }
    }

    // The next command, then the next init-db, for each (several at a time).
    const auto eachCase = [&](const std::function<QStringList(const Case &)> &args) {
        // Results are appended batch by batch in the order of `cases`, which lets the checks below
        // use one index for the case and its runs.
        std::vector<HostRun> out;
        for (size_t begin = 0; begin < cases.size(); begin += kAtOnce) {
            std::vector<QStringList> runs;
            for (size_t i = begin; i < std::min(cases.size(), begin + kAtOnce); ++i)
                runs.push_back(args(cases[i]));
            for (HostRun &r : vexor::test::hostsAtOnce(runs))
                out.push_back(std::move(r));
        }
        return out;
    };
    // Runs before the folders are examined, as the host has to be the first to open them after the
    // fault. Looking first with plain SQLite could play back a journal and hide what the host
    // would have found.
    const std::vector<HostRun> nexts = eachCase([](const Case &k) {
        return QStringList{QStringLiteral("sql"), QStringLiteral("--db"), k.folder,
                           QStringLiteral("SELECT COUNT(*) N FROM VEXOR.CLAUSULA_IN")};
    });
    std::vector<QString> sets, integrities;
    std::vector<QStringList> swaps;
    // Collected now because the init-db that follows replaces the files this looks at.
    for (const Case &k : cases) {
        swaps.push_back(entries(k.folder, QStringLiteral(".vexor-swap")));
        sets.push_back(whichSet(k.folder));
        integrities.push_back(integrity(k.folder));
    }
    const std::vector<HostRun> inits = eachCase([](const Case &k) {
        return QStringList{QStringLiteral("init-db"), QStringLiteral("--db"), k.folder, QStringLiteral("--force")};
    });

    for (size_t i = 0; i < cases.size(); ++i) {
        const Case &k = cases[i];
        SCOPED_TRACE(QStringLiteral("%1 #%2 %3: exit %4 %5")
                         .arg(k.step.target)
                         .arg(k.step.ordinal)
                         .arg(k.fault)
                         .arg(k.run.exitCode)
                         .arg(k.run.err)
                         .toStdString());
        // Proves that the fault struck the step chosen in the dry run. If the order of calls
        // varied between runs, the ordinal would point at another call and the case would test
        // something else.
        EXPECT_EQ(k.faulted.toStdString(), k.step.target.toStdString()) << "strace faulted another call";
        // -1 is how finish reports a death by signal. A failed call may be tolerated, with exit 0,
        // or reported with exit 1 and a message that names the folder.
        if (k.fault.startsWith(QLatin1String("signal")))
            EXPECT_EQ(k.run.exitCode, -1);
        else
            EXPECT_TRUE(k.run.exitCode == 0 || (k.run.exitCode == 1 && k.run.err.contains(k.folder)));
        // The next command finds one set whole.
        EXPECT_EQ(nexts[i].exitCode, 0) << nexts[i].err.toStdString();
        EXPECT_TRUE(sets[i] == QLatin1String("old") || sets[i] == QLatin1String("new")) << sets[i].toStdString();
        // A run that claims success must have put the new set in place; after a failed one either
        // set will do, as long as it is whole.
        if (k.run.exitCode == 0) {
            EXPECT_EQ(sets[i].toStdString(), "new");
        }
        EXPECT_EQ(integrities[i].toStdString(), "ok");
        EXPECT_EQ(swaps[i], QStringList()) << "the next command finishes a swap cut short";
        // The next init-db removes what the kill left.
        EXPECT_EQ(inits[i].exitCode, 0) << inits[i].err.toStdString();
        // The pattern covers both the build folders and the swap.
        EXPECT_EQ(entries(k.folder, QStringLiteral(".vexor-*")), QStringList());
    }
}

TEST(FolderRecovery, AFolderMovedOrCopiedAfterAPrintWasKilledInItsCommitKeepsTheCommitWhole)
{
    if (strace().isEmpty())
        GTEST_SKIP() << "strace cannot trace a process on this machine";
    struct Kill {
        // The file, the call and its number are passed to faultedPrint, which kills the print at
        // that call.
        const char *file, *call;
        int when;
        const char *left; // what the commit's own folder finds afterwards
    };
    // Before the journals are synced, before each data file is written, and
    // after the commit point while its journals are still there.
    const Kill kills[] = {
        {"VEXOR.db-journal", "fdatasync", 2, "old"}, {"VEXOR.db", "pwrite64", 1, "old"},
        {"VEXOR_PCP.db", "pwrite64", 1, "old"},      {"VEXOR_PCP.db", "fdatasync", 1, "old"},
        {"HOST.db-journal", "unlink", 1, "new"},     {"VEXOR_PCP.db-journal", "unlink", 1, "new"},
    };
    QTemporaryDir tmp;
    int n = 0;
    // Six kills, each with a move and with a copy, make twelve prints, each on a database of its
    // own.
    for (const Kill &k : kills)
        for (const bool moved : {true, false}) {
            SCOPED_TRACE(QStringLiteral("killed at %1 #%2 of %3, then %4")
                             .arg(QLatin1String(k.call))
                             .arg(k.when)
                             .arg(QLatin1String(k.file), moved ? QStringLiteral("moved") : QStringLiteral("copied"))
                             .toStdString());
            const QString db = faultedPrint(tmp, QStringLiteral("print%1").arg(++n), QLatin1String(k.file),
                                            QLatin1String(k.call), QStringLiteral("signal=SIGKILL"), k.when);
            // Without a journal there would be nothing to recover, and the checks below would pass
            // without testing anything.
            ASSERT_FALSE(entries(db, QStringLiteral("*-journal")).isEmpty()) << "the kill left no journal";
            const QString elsewhere = tmp.filePath(QStringLiteral("elsewhere%1").arg(n));
            // Renames the parent, which is the print's root, so the database ends up in "db" below
            // the new name. The copy is laid out the same way, and `there` fits both.
            if (moved)
                ASSERT_TRUE(QDir().rename(QFileInfo(db).absolutePath(), elsewhere));
            else
                copyFolder(db, QDir(elsewhere).filePath(QStringLiteral("db")));
            const QString there = QDir(elsewhere).filePath(QStringLiteral("db"));
            // SQLite plays back a journal that names a super-journal only while that super-journal
            // exists, and the name is an absolute path. After a move it leads nowhere, after a
            // copy to the original folder, yet the outcome must be the one the commit's own folder
            // would give.
            EXPECT_EQ(printState(there).toStdString(), k.left);
            EXPECT_EQ(integrity(there).toStdString(), "ok");
            if (!moved) {
                // Asked after the copy was recovered. Had that recovery removed the original's
                // super-journal, a commit cut short would now read here as something other than
                // "old".
                EXPECT_EQ(printState(db).toStdString(), k.left) << "the folder copied from";
            }
            // The commit's super-journal is the next write's to remove.
            EXPECT_EQ(aWrite(there).exitCode, 0);
            EXPECT_EQ(entries(there, QStringLiteral("HOST.db-mj*")), QStringList());
        }
}

TEST(FolderRecovery, ACopyWithoutTheSuperJournalOfACommitCutShortIsRefusedUntilItIsCopiedIn)
{
    if (strace().isEmpty())
        GTEST_SKIP() << "strace cannot trace a process on this machine";
    QTemporaryDir tmp;
    const QString db = faultedPrint(tmp, QStringLiteral("print"), QStringLiteral("VEXOR_PCP.db"), QStringLiteral("pwrite64"),
                                    QStringLiteral("signal=SIGKILL"), 1);
    // There must be exactly one, as front() is used below to build the paths.
    const QStringList superJournals = entries(db, QStringLiteral("HOST.db-mj*"));
    ASSERT_EQ(superJournals.size(), 1);
    const QString copy = tmp.filePath(QStringLiteral("copy"));
    // The journals come along but the file they name does not, so from the copy alone it cannot be
    // told whether the commit went through.
    copyFolder(db, copy, QStringLiteral("HOST.db-mj*"));

    const HostRun refused =
        runHost({QStringLiteral("sql"), QStringLiteral("--db"), copy, QString::fromLatin1(kPrintCheck)});
    EXPECT_EQ(refused.exitCode, 1);
    // The path inside the copied journals still leads to the original folder, so the message is
    // expected to name the file there as the one to copy.
    const QString named = QDir(db).absoluteFilePath(superJournals.front());
    // Any of the journals may be the one reported, so the pattern fixes only the folder. The
    // folder's path is escaped because it may hold characters with a meaning in a regular
    // expression.
    const QRegularExpression journal(QStringLiteral("The journal %1/[A-Z_]+\\.db-journal ")
                                         .arg(QRegularExpression::escape(QDir(copy).absolutePath())));
    EXPECT_TRUE(journal.match(refused.err).hasMatch()) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(QStringLiteral("copy %1 to %2").arg(named, QDir(copy).absoluteFilePath(superJournals.front()))))
        << refused.err.toStdString();
    EXPECT_EQ(entries(copy, QStringLiteral("*-journal")).size(), entries(db, QStringLiteral("*-journal")).size())
        << "a refused folder is left as it was";

    // Does by hand what the message told the user to do; after that the same question is answered.
    ASSERT_TRUE(QFile::copy(named, QDir(copy).filePath(superJournals.front())));
    EXPECT_EQ(printState(copy).toStdString(), "old");
    // The original still had its super-journal all along and comes to the same result as the
    // completed copy.
    EXPECT_EQ(printState(db).toStdString(), "old");
}

TEST(FolderRecovery, TheNextWriteRemovesTheSuperJournalsThatFailedOrKilledCommitsLeft)
{
    if (strace().isEmpty())
        GTEST_SKIP() << "strace cannot trace a process on this machine";
    // `fault` is strace's own wording: "error=" makes the call fail while the host runs on and can
    // report it, "signal=" ends the host at that call.
    struct Fault {
        const char *file, *call, *fault;
        int when;
    };
    // Writing the super-journal's name into a journal; the first syncs of the journals.
    const Fault faults[] = {
        {"HOST.db-journal", "pwrite64", "error=ENOSPC", 2},
        {"HOST.db-journal", "fdatasync", "signal=SIGKILL", 1},
        {"VEXOR.db-journal", "fdatasync", "signal=SIGKILL", 1},
        {"VEXOR_PCP.db-journal", "fdatasync", "signal=SIGKILL", 1},
    };
    QTemporaryDir tmp;
    int n = 0;
    for (const Fault &f : faults) {
        SCOPED_TRACE(QStringLiteral("%1 #%2 of %3: %4")
                         .arg(QLatin1String(f.call))
                         .arg(f.when)
                         .arg(QLatin1String(f.file), QLatin1String(f.fault))
                         .toStdString());
        const QString db = faultedPrint(tmp, QStringLiteral("print%1").arg(++n), QLatin1String(f.file),
                                        QLatin1String(f.call), QLatin1String(f.fault), f.when);
        // The starting point of each case: the broken commit left one super-journal for the write
        // to clear.
        ASSERT_EQ(entries(db, QStringLiteral("HOST.db-mj*")).size(), 1);
        // A read holds no write lock: it leaves it.
        EXPECT_EQ(printState(db).toStdString(), "old");
        EXPECT_EQ(entries(db, QStringLiteral("HOST.db-mj*")).size(), 1);
        EXPECT_EQ(aWrite(db).exitCode, 0);
        EXPECT_EQ(entries(db, QStringLiteral("HOST.db-mj*")), QStringList());
        // Clearing up must not finish the broken print: its rows are still absent after the write
        // has committed.
        EXPECT_EQ(printState(db).toStdString(), "old");
    }
}

TEST(FolderRecovery, AWriteKeepsTheSuperJournalsThatAJournalToPlayBackNames)
{
    QTemporaryDir tmp;
    const QString db = tmp.filePath(QStringLiteral("db"));
    ASSERT_EQ(runHost({QStringLiteral("init-db"), QStringLiteral("--db"), db}).exitCode, 0);
    // A journal (of a file no connection opens) that ends naming a
    // super-journal: 4 bytes of page number, the name, its length, its
    // checksum and the magic bytes. Its first byte makes it hot or not.
    const auto journal = [&](const QString &name, const QString &superJournal, bool hot) {
        // Journals name their super-journal by absolute path, so the name is built from the
        // folder.
        const QByteArray path = QFile::encodeName(QDir(db).absoluteFilePath(superJournal));
        // A zero-filled first sector. SQLite does not play back a journal that starts with a zero
        // byte, so it stays cold unless the magic bytes are written over its start.
        QByteArray bytes(512, '\0');
        const QByteArray magic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
        if (hot)
            bytes.replace(0, 8, magic);
        // The bytes are added as signed values, modulo 2^32: a byte 0xC3 in a path counts as -61
        // and not as 195. A sum that did not match would make the name at the end of the journal
        // invalid.
        quint32 sum = 0;
        for (const char c : path)
            sum += quint32(qint32(static_cast<signed char>(c)));
        // The journal's numbers are big-endian whatever the machine: 0x40001 becomes the bytes 00
        // 04 00 01.
        const auto be = [](quint32 v) {
            const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
            return QByteArray(b, 4);
        };
        bytes += be(0x40001) + path + be(quint32(path.size())) + be(sum) + magic;
        QFile f(QDir(db).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // The super-journal in turn lists the journal's path, ended by a zero byte, so the two
        // files refer to each other as after a real commit.
        QFile s(QDir(db).filePath(superJournal));
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        s.write(QFile::encodeName(QDir(db).absoluteFilePath(name)) + '\0');
    };
    // Three situations side by side: a super-journal named by a hot journal, one named by a
    // journal that will not be played back, and below them one that no journal names.
    journal(QStringLiteral("KEPT.db-journal"), QStringLiteral("HOST.db-mjAAAAAA9AA"), true);
    journal(QStringLiteral("DEAD.db-journal"), QStringLiteral("HOST.db-mjBBBBBB9BB"), false);
    QFile orphan(QDir(db).filePath(QStringLiteral("HOST.db-mjCCCCCC9CC")));
    ASSERT_TRUE(orphan.open(QIODevice::WriteOnly));
    orphan.close();

    EXPECT_EQ(aWrite(db).exitCode, 0);
    // Only the first one stays. Removing it would turn the hot journal's pending rollback into a
    // commit; the second goes although a journal names it, because that journal is cold.
    EXPECT_EQ(entries(db, QStringLiteral("HOST.db-mj*")), QStringList{QStringLiteral("HOST.db-mjAAAAAA9AA")});
}
