// What vexor-host says: control characters from outside shown as "\xNN" in
// every kind of message, and a file that fails in a statement's commit named
// with the system's reason (each fault injected by strace).
#include "../common/HostRun.h"
#include "host/Messages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <string>

namespace {

using vexor::test::HostRun;
using vexor::test::hostUnderStrace;
using vexor::test::parseStraceLine;
using vexor::test::runHost;

QString L(const char *s) { return QString::fromUtf8(s); }

// Whether a terminal would act on a character of the text.
bool hasControls(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\n' && u != u'\t') || (u >= 0x7f && u <= 0x9f))
            return true;
    }
    return false;
}

} // namespace

TEST(HostMessages, PrintableShowsControlsAndStrayBytesAsHex)
{
    const struct {
        std::string text, shown;
    } cases[] = {
        {"plain text", "plain text"},
        {"lines\nand\ttabs", "lines\nand\ttabs"},
        {"x\x1b[2Jy", "x\\x1b[2Jy"},
        {"bell\a, return\r, nul", "bell\\x07, return\\x0d, nul"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"del\x7f", "del\\x7f"},
        {"csi \xc2\x9b" "2J", "csi \\x9b2J"},           // a C1 control, as UTF-8
        {"stray \x9b" "2J", "stray \\x9b2J"},            // a C1 control as one byte: not UTF-8
        {"latin-1 \xe9t\xe9", "latin-1 \\xe9t\\xe9"},    // not UTF-8 either
        {"accents \xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x99\x82", "accents \xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x99\x82"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
        {"beyond \xf4\x90\x80\x80", "beyond \\xf4\\x90\\x80\\x80"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},
        {"cut then text \xe2\x82x", "cut then text \\xe2\\x82x"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(vexor::host::printable(c.text), c.shown);
    }
}

// Each kind of message the host prints: a command's own, the database's
// text, a statement echoed with its error, the module's error, a file that
// cannot be written, a bad argument, a note on standard output.
TEST(HostMessages, ControlCharactersFromOutsideAreShownAsHexInEveryMessage)
{
    QTemporaryDir tmp;
    const QString db = tmp.filePath(L("db"));
    ASSERT_EQ(runHost({L("init-db"), L("--db"), db}).exitCode, 0);
    const QString esc = L("\x1b[2J");
    const QString shown = L("\\x1b[2J");
    const struct {
        const char *what;
        QStringList args;
        int exitCode;
        bool onStandardOutput;
        QString expected;
    } cases[] = {
        {"the command's own", {L("sql"), L("--db"), L("x") + esc + L("y"), L("SELECT 1 FROM DUAL")}, 1, false,
         L("No host database in x") + shown + L("y: make one with 'vexor-host init-db --db x") + shown + L("y'")},
        {"the database's text", {L("sql"), L("--db"), db, L("SELECT ") + esc + L(" FROM DUAL")}, 1, false,
         L("unrecognized token: \"\\x1b\"")},
        {"a statement echoed", {L("listing"), L("--db"), db, L("--pdf"), tmp.filePath(L("l.pdf")),
                                L("SELECT ") + esc + L(" X FROM DUAL")}, 1, false,
         L("\nSELECT ") + shown + L(" X FROM DUAL")},
        {"the module's error", {L("search"), L("--db"), db, L("--order"), L("x") + esc + L("y"), L("SELECT 1 X FROM DUAL")},
         1, false, L("vexor-host: no such column: x") + shown + L("y")},
        {"a file not written", {L("listing"), L("--db"), db, L("--pdf"), tmp.filePath(L("a") + esc + L("/x.pdf")),
                                L("SELECT 1 X FROM DUAL")}, 1, false,
         L("vexor-host: cannot write ") + tmp.filePath(L("a") + shown + L("/x.pdf: "))},
        {"a bad argument", {L("sql"), L("--db"), db, L("--x") + esc, L("SELECT 1 FROM DUAL")}, 2, false,
         L("vexor-host sql: unknown option --x") + shown + L("\nusage: vexor-host sql ")},
        {"an unknown command", {L("no\r") + esc}, 2, false, L("vexor-host: unknown command 'no\\x0d") + shown + L("'")},
        {"a C1 control", {L("no\u009b") + L("2J")}, 2, false, L("vexor-host: unknown command 'no\\x9b2J'")},
        {"a note on standard output", {L("init-db"), L("--db"), tmp.filePath(L("n") + esc)}, 0, true,
         L("Host database created in ") + tmp.filePath(L("n") + shown) + L("\n")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const HostRun r = runHost(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        const QString &text = c.onStandardOutput ? r.out : r.err;
        EXPECT_TRUE(text.contains(c.expected)) << text.toStdString();
        EXPECT_FALSE(hasControls(r.err)) << r.err.toStdString();
        EXPECT_FALSE(hasControls(r.out)) << r.out.toStdString();
    }
}

namespace {

// The file a call names: with -y, the path of its file descriptor or the
// path it is given (openat's second argument).
QString pathOf(const QString &name, const QString &rest)
{
    static const QRegularExpression fd(QStringLiteral("^\\d+<([^>]*)>"));
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    if (name != QLatin1String("openat"))
        if (const auto m = fd.match(rest); m.hasMatch())
            return m.captured(1);
    const auto m = quoted.match(rest);
    return m.hasMatch() ? m.captured(1) : QString();
}

struct TracedCall {
    QString name, path, rest;
    int ordinal; // among the process's calls of that name
};

} // namespace

// A statement outside a transaction commits by itself, over several schema
// files through a super-journal beside HOST.db. Each failure there, and a
// schema file that cannot be opened for writing or at all, names the file
// (or the folder, for the folder's sync) and the system's reason.
TEST(HostMessages, AFileThatFailsInAStatementsCommitIsNamedWithTheSystemsReason)
{
    const vexor::test::Strace strace = vexor::test::findStrace();
    ASSERT_FALSE(strace.program.isEmpty()) << "strace is needed (scripts/setup installs it)";
    if (!strace.traces)
        GTEST_SKIP() << "this machine does not let strace trace a process";
    QTemporaryDir tmp;
    const QString seed = tmp.filePath(L("seed"));
    ASSERT_EQ(runHost({L("init-db"), L("--db"), seed}).exitCode, 0);
    const QString update = L("UPDATE VEXOR.CLAUSULA_IN SET NUMERO = NUMERO + 0 WHERE CHAVE = 0");
    const auto copyOfSeed = [&](const QString &name) {
        const QString folder = tmp.filePath(name);
        QDir().mkpath(folder);
        for (const QString &file : QDir(seed).entryList(QDir::Files | QDir::Hidden))
            QFile::copy(QDir(seed).filePath(file), QDir(folder).filePath(file));
        return folder;
    };

    // The statement traced once; each case faults one of its calls.
    const QString dry = copyOfSeed(L("dry"));
    const QString log = tmp.filePath(L("dry.trace"));
    const HostRun dryRun = hostUnderStrace(
        strace.program, {L("-f"), L("-y"), L("-qq"), L("-o"), log, L("-e"), L("trace=openat,pwrite64,fdatasync,unlink")},
        {L("sql"), L("--db"), dry, update});
    ASSERT_EQ(dryRun.exitCode, 0) << dryRun.err.toStdString();
    QFile logFile(log);
    ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
    std::vector<TracedCall> calls;
    QString mainPid;
    std::map<QString, int> ordinals;
    for (const QString &line : QString::fromUtf8(logFile.readAll()).split(QLatin1Char('\n'))) {
        QString pid, name, rest;
        if (!parseStraceLine(line, pid, name, rest))
            continue;
        if (mainPid.isEmpty())
            mainPid = pid;
        if (pid != mainPid)
            continue;
        QString path = pathOf(name, rest);
        path.replace(dry, L("DB"));
        calls.push_back({name, path, rest, ++ordinals[name]});
    }
    static const QRegularExpression superJournal(QStringLiteral("^DB/HOST\\.db-mj[0-9A-F]+$"));
    const auto find = [&](const QString &name, const std::function<bool(const TracedCall &)> &which,
                          size_t from = 0) -> const TracedCall * {
        for (size_t i = from; i < calls.size(); ++i)
            if (calls[i].name == name && which(calls[i]))
                return &calls[i];
        return nullptr;
    };
    const auto isSuperJournal = [](const TracedCall &c) { return superJournal.match(c.path).hasMatch(); };
    // The read-write open of VEXOR.db by the connection that runs the statement: the last one.
    const TracedCall *schemaOpen = nullptr;
    for (const TracedCall &c : calls)
        if (c.name == L("openat") && c.path == L("DB/VEXOR.db") && c.rest.contains(L("O_RDWR")))
            schemaOpen = &c;
    // The sync of the folder after the super-journal's removal.
    const TracedCall *folderSync = nullptr;
    for (size_t i = 0; i < calls.size() && !folderSync; ++i)
        if (calls[i].name == L("unlink") && isSuperJournal(calls[i]))
            folderSync = find(L("fdatasync"), [](const TracedCall &c) { return c.path == L("DB"); }, i);

    const QString mj = L("DB/HOST\\.db-mj[0-9A-F]+");
    const struct {
        const char *what;
        const TracedCall *call;
        const char *fault;
        QString message; // a pattern, DB for the folder
        bool everyCallOnTheFile = false; // not only the one traced
    } cases[] = {
        {"a full disk", find(L("pwrite64"), isSuperJournal), "ENOSPC",
         L("^database or disk is full \\(") + mj + L(": write: No space left on device\\)$")},
        {"a file's sync", find(L("fdatasync"), isSuperJournal), "EIO",
         L("^disk I/O error \\(") + mj + L(": \\w+: Input/output error\\)$")},
        {"the folder's sync", folderSync, "EIO", L("^disk I/O error \\(DB: fsync: Input/output error\\)$")},
        {"a super-journal not made", find(L("openat"), isSuperJournal), "ENOSPC",
         L("^unable to open database file \\(") + mj + L(": open: No space left on device\\)$")},
        {"a super-journal the folder refuses", find(L("openat"), isSuperJournal), "EACCES",
         L("^attempt to write a readonly database \\(") + mj + L(": open: Permission denied\\)$")},
        {"a schema file opened only for reading", schemaOpen, "EACCES",
         L("^attempt to write a readonly database \\(DB/VEXOR\\.db: open for writing: Permission denied\\)$")},
        {"a schema file that cannot be opened", schemaOpen, "EACCES",
         L("^unable to open database: DB/VEXOR\\.db \\(DB/VEXOR\\.db: open: Permission denied\\)$"), true},
    };
    int number = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.call, nullptr) << "the statement made no such call";
        const QString folder = copyOfSeed(QStringLiteral("case%1").arg(++number));
        const QString faultLog = tmp.filePath(QStringLiteral("case%1.trace").arg(number));
        QStringList straceArgs = {L("-f"), L("-y"), L("-qq"), L("-o"), faultLog, L("-e"), L("trace=") + c.call->name,
                                  L("-e"), QStringLiteral("inject=%1:error=%2").arg(c.call->name, QLatin1String(c.fault))};
        if (c.everyCallOnTheFile)
            straceArgs << L("-P") << folder + c.call->path.mid(2);
        else
            straceArgs.last() += QStringLiteral(":when=%1").arg(c.call->ordinal);
        const HostRun r = hostUnderStrace(strace.program, straceArgs, {L("sql"), L("--db"), folder, update});
        // The call faulted is the one meant.
        QFile f(faultLog);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString injected;
        for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
            if (QString pid, name, rest; line.contains(L("INJECTED")) && parseStraceLine(line, pid, name, rest))
                injected = pathOf(name, rest).replace(folder, L("DB"));
        EXPECT_EQ(injected.section(L("-mj"), 0, 0).toStdString(), c.call->path.section(L("-mj"), 0, 0).toStdString());
        EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
        QString err = r.err.trimmed();
        err.replace(folder, L("DB"));
        EXPECT_TRUE(QRegularExpression(c.message).match(err).hasMatch()) << err.toStdString();
    }
}
