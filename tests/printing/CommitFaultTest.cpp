// A print's commit faulted at each of its system calls in turn: every write,
// fsync/fdatasync, rename and unlink that the print makes on a file of the
// database folder or the output folder from the start of its transaction to
// the end, each failed with ENOSPC/EIO and each killed (SIGKILL), by a
// library preloaded into the host (CallFault.c) that counts only those
// calls. After every run the next command (`sql`) finds the orders of key 0,
// the lots' stamps and both output files in agreement (all the print's or
// all as before), nothing of the switch-over left, and every file passing
// PRAGMA integrity_check; a run that exits 0 committed.
#include "../common/HostRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

#include <deque>
#include <memory>

namespace {

using vexor::test::host;
using vexor::test::HostRun;

// One counted call of the print, as the fault library logs it.
struct Call {
    QString name;   // the system call
    int ordinal;    // its number among the counted calls of that name
    QString target; // what it names, folders and random parts of names left out
};

struct Case {
    Call call;
    QString fault; // ENOSPC, EIO or KILL
    QString folder;
    int exitCode = -2; // -1: killed
    QString injected;  // the target of the call faulted, from the log
    QString state;     // "new", "old" or what the check read
    QString files;     // "new", "old" or what the outputs hold
    QStringList left;  // hidden files of the switch-over left behind
    QString integrity;
    QString err; // the print's standard error
};

// The file a call names, the case's folders and random parts of names left out.
QString shownTarget(QString path, const QString &folder)
{
    path.replace(QDir(folder).filePath(QStringLiteral("db")), QStringLiteral("DB"))
        .replace(QDir(folder).filePath(QStringLiteral("out")), QStringLiteral("OUT"));
    static const QRegularExpression superJournal(QStringLiteral("-mj[0-9A-F]+$"));
    static const QRegularExpression hidden(QStringLiteral("\\.[A-Za-z0-9]{6,}$"));
    path.replace(superJournal, QStringLiteral("-mj*"));
    if (path.contains(QLatin1String("/.")))
        path.replace(hidden, QStringLiteral(".*"));
    return path;
}

// The log's lines: "[! ]NAME N PATH"; faulted: the one marked "!".
std::vector<Call> readLog(const QString &file, const QString &folder, Call *faulted = nullptr)
{
    std::vector<Call> calls;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return calls;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const bool mark = line.startsWith(QLatin1String("! "));
        const QString rest = mark ? line.mid(2) : line;
        const Call c{rest.section(QLatin1Char(' '), 0, 0), rest.section(QLatin1Char(' '), 1, 1).toInt(),
                     shownTarget(rest.section(QLatin1Char(' '), 2), folder)};
        calls.push_back(c);
        if (mark && faulted)
            *faulted = c;
    }
    return calls;
}

void copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QString &name : QDir(from).entryList(QDir::Files | QDir::Hidden))
        QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name));
}

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A PDF without the time it was made, the one part that differs between runs.
QByteArray undated(QByteArray pdf)
{
    const qsizetype at = pdf.indexOf("/CreationDate (");
    const qsizetype end = at < 0 ? -1 : pdf.indexOf(')', at);
    if (end >= 0)
        pdf.remove(at, end + 1 - at);
    return pdf;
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
        return vexor::test::certificatePrintArgs(QDir(folder).filePath(QStringLiteral("db")),
                                                 QDir(folder).filePath(QStringLiteral("out")));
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
            f.write(kOld);
        }
        return folder;
    }
    // The print in folder, its calls on the folders logged to folder/calls
    // and, with fault, call number `ordinal` of `name` faulted.
    std::unique_ptr<QProcess> startPrint(const QString &folder, const Call *call = nullptr,
                                         const QString &fault = {}) const
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("VEXOR_DB_DIR"));
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VEXOR_CALL_FAULT));
        // A sanitized host: its runtime is not the first library any more,
        // and a killed run has no leak check to make.
        const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
        env.insert(QStringLiteral("ASAN_OPTIONS"), (asan.isEmpty() ? QString() : asan + QLatin1Char(':'))
                                                       + QStringLiteral("verify_asan_link_order=0:detect_leaks=0"));
        env.insert(QStringLiteral("VEXOR_FAULT_FOLDERS"), QDir(folder).filePath(QStringLiteral("db")) + QLatin1Char(':')
                                                              + QDir(folder).filePath(QStringLiteral("out")));
        env.insert(QStringLiteral("VEXOR_FAULT_LOG"), QDir(folder).filePath(QStringLiteral("calls")));
        if (call) {
            env.insert(QStringLiteral("VEXOR_FAULT_CALL"), call->name);
            env.insert(QStringLiteral("VEXOR_FAULT_WHEN"), QString::number(call->ordinal));
            env.insert(QStringLiteral("VEXOR_FAULT_ACTION"), fault);
        }
        p->setProcessEnvironment(env);
        p->start(QStringLiteral(VEXOR_HOST_BINARY), printArgs(folder));
        return p;
    }

    static constexpr char kOld[] = "old\n";
};

const char *kCheck =
    "SELECT (SELECT COUNT(*) FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 0) || '/' || "
    "(SELECT COUNT(*) FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = 7016) || '/' || "
    "(SELECT COUNT(*) FROM VEXOR_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA IN (9058, 9059) "
    "AND TIPO_DOCUMENTO = 'C' AND NUMERO_DOCUMENTO = 99) || '/' || "
    "(SELECT COUNT(*) FROM VEXOR_PCP.LOTE_ENTRADA WHERE NUMERO_DOCUMENTO IS NOT NULL) S FROM DUAL";

} // namespace

TEST_F(CommitFault, EveryStepOfAPrintsCommitFailedOrKilledLeavesOrdersStampsAndFilesInAgreement)
{
    // The states the check can read: before the print and after it.
    const auto state = [](const QString &folder) {
        const HostRun r = host({QStringLiteral("sql"), QStringLiteral("--db"), QDir(folder).filePath(QStringLiteral("db")),
                                QString::fromLatin1(kCheck)});
        return r.exitCode == 0 ? r.out.section(QLatin1Char('\n'), 1, 1) : QStringLiteral("exit %1: %2").arg(r.exitCode).arg(r.err);
    };
    const QString oldState = state(dir.path());
    ASSERT_TRUE(oldState.startsWith(QLatin1String("2/0/0/"))) << oldState.toStdString();
    const QString newState = QStringLiteral("1/1/2/%1").arg(oldState.section(QLatin1Char('/'), 3).toInt() + 2);

    // The run to fault, its calls logged in full once.
    const QString dry = prepare(QStringLiteral("dry"));
    {
        auto p = startPrint(dry);
        ASSERT_TRUE(p->waitForFinished(120000));
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    ASSERT_EQ(state(dry).toStdString(), newState.toStdString());
    const QByteArray newText = contentOf(QDir(dry).filePath(QStringLiteral("out/r.txt")));
    const QByteArray newPdf = undated(contentOf(QDir(dry).filePath(QStringLiteral("out/r.pdf"))));
    ASSERT_TRUE(newPdf.startsWith("%PDF-"));
    const std::vector<Call> calls = readLog(QDir(dry).filePath(QStringLiteral("calls")), dry);

    // The print's transaction starts with the first journal it writes after
    // the commit before it (if any) has ended, and ends with the removal of
    // its super-journal.
    const auto isSuperJournalEnd = [&](size_t i) {
        return calls[i].name == QLatin1String("unlink") && calls[i].target.contains(QLatin1String("HOST.db-mj"));
    };
    size_t last = calls.size(), first = 0;
    for (size_t i = calls.size(); i-- > 0 && last == calls.size();)
        if (isSuperJournalEnd(i))
            last = i;
    ASSERT_LT(last, calls.size()) << "no commit went through a super-journal";
    for (size_t i = 0; i < last; ++i)
        if (isSuperJournalEnd(i))
            first = i + 1;
    while (first < calls.size()
           && !(calls[first].name == QLatin1String("pwrite64") && calls[first].target.endsWith(QLatin1String("-journal"))))
        ++first;
    const std::vector<Call> steps(calls.begin() + qsizetype(std::min(first, calls.size())), calls.end());
    ASSERT_GE(steps.size(), 20u);

    std::deque<Case> cases;
    int number = 0;
    for (const Call &c : steps) {
        const bool writes = c.name == QLatin1String("write") || c.name == QLatin1String("pwrite64");
        for (const QString &fault : {writes ? QStringLiteral("ENOSPC") : QStringLiteral("EIO"), QStringLiteral("KILL")}) {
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
        for (size_t i = begin; i < std::min(cases.size(), begin + kAtOnce); ++i)
            running.emplace_back(&cases[i], startPrint(cases[i].folder, &cases[i].call, cases[i].fault));
        for (auto &[k, p] : running) {
            if (!p->waitForFinished(120000))
                p->kill();
            p->waitForFinished();
            k->exitCode = p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
            k->err = QString::fromUtf8(p->readAllStandardError());
            Call faulted;
            readLog(QDir(k->folder).filePath(QStringLiteral("calls")), k->folder, &faulted);
            k->injected = faulted.name + QLatin1Char(' ') + QString::number(faulted.ordinal) + QLatin1Char(' ') + faulted.target;
        }
    }
    // Then the next command and the check, for each.
    for (Case &k : cases) {
        const QString s = state(k.folder);
        k.state = s == newState ? QStringLiteral("new") : s == oldState ? QStringLiteral("old") : s;
        const QByteArray text = contentOf(QDir(k.folder).filePath(QStringLiteral("out/r.txt")));
        const QByteArray pdf = undated(contentOf(QDir(k.folder).filePath(QStringLiteral("out/r.pdf"))));
        k.files = text == newText && pdf == newPdf ? QStringLiteral("new")
                  : text == kOld && pdf == kOld    ? QStringLiteral("old")
                                                   : QStringLiteral("txt %1 bytes, pdf %2 bytes").arg(text.size()).arg(pdf.size());
        k.left = QDir(QDir(k.folder).filePath(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        k.left.removeAll(QStringLiteral("r.txt"));
        k.left.removeAll(QStringLiteral("r.pdf"));
        k.left += QDir(QDir(k.folder).filePath(QStringLiteral("db"))).entryList({QStringLiteral(".vexor-outputs.*")}, QDir::Files | QDir::Hidden);
        k.integrity = integrity(QDir(k.folder).filePath(QStringLiteral("db")));
    }

    // What each step left, one line per step: the error's run, then the kill's.
    for (size_t i = 0; i + 1 < cases.size(); i += 2) {
        const Case &e = cases[i], &k = cases[i + 1];
        std::printf("%-9s #%-3d %-26s %s: exit %d, %s, files %s | KILL: %s, files %s\n", qPrintable(e.call.name),
                    e.call.ordinal, qPrintable(e.call.target), qPrintable(e.fault), e.exitCode, qPrintable(e.state),
                    qPrintable(e.files), qPrintable(k.state), qPrintable(k.files));
    }
    for (const Case &k : cases) {
        const std::string what = QStringLiteral("%1 #%2 (%3) %4: exit %5, %6, files %7")
                                     .arg(k.call.name)
                                     .arg(k.call.ordinal)
                                     .arg(k.call.target, k.fault)
                                     .arg(k.exitCode)
                                     .arg(k.state, k.files)
                                     .toStdString();
        SCOPED_TRACE(what);
        EXPECT_EQ(k.injected.toStdString(),
                  (k.call.name + QLatin1Char(' ') + QString::number(k.call.ordinal) + QLatin1Char(' ') + k.call.target)
                      .toStdString())
            << "another call was faulted than the one meant";
        EXPECT_TRUE(k.state == QLatin1String("new") || k.state == QLatin1String("old"));
        EXPECT_EQ(k.files.toStdString(), k.state.toStdString()) << "the outputs disagree with the stamps";
        EXPECT_EQ(k.left.join(QLatin1Char(' ')).toStdString(), "");
        if (k.exitCode == 0) {
            EXPECT_EQ(k.state.toStdString(), "new") << "a print that exits 0 has committed";
        }
        if (k.fault != QLatin1String("KILL")) {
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
    const HostRun r = host(printArgs(folder), 16384);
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
