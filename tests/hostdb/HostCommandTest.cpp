// vexor-host init-db and sql, run as the built binary.
#include "../common/HostRun.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <utility>

namespace {

using vexor::test::HostRun;
using vexor::test::runHost;

} // namespace

// A deleted row serves as the marker: it shows whether the folder was left alone or built again.
TEST(HostCommands, InitDbCreatesRefusesAndRecreates)
{
    QTemporaryDir tmp;
    const QString dir = tmp.filePath(QStringLiteral("vexor-db"));
    HostRun r = runHost({QStringLiteral("init-db"), QStringLiteral("--db"), dir});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(dir).filePath(QStringLiteral("VEXOR_VEN.db"))));

    // Takes one of the two demo rows away, so a later count of 2 can come only from new files. A
    // write prints the number of rows it changed.
    r = runHost({QStringLiteral("sql"), QStringLiteral("--db"), dir, QStringLiteral("DELETE VEXOR.CLAUSULA_IN WHERE NUMERO = 7002")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("1\n"));

    // Without --force an existing database is refused, and the message says so.
    r = runHost({QStringLiteral("init-db"), QStringLiteral("--db"), dir});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("already exists"))) << r.err.toStdString();

    r = runHost({QStringLiteral("init-db"), QStringLiteral("--db"), dir, QStringLiteral("--force")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = runHost({QStringLiteral("sql"), QStringLiteral("--db"), dir, QStringLiteral("SELECT COUNT(*) N FROM VEXOR.CLAUSULA_IN")});
    // Both demo rows are back, so --force replaced the content and did not merely accept the
    // folder.
    EXPECT_EQ(r.out, QStringLiteral("N\n2\n"));
}

// Fixes the output format that scripts depend on: a heading line, then one line per row with the
// columns separated by tabs.
TEST(HostCommands, SqlPrintsRowsAsTabSeparatedText)
{
    QTemporaryDir tmp;
    const QString dir = tmp.filePath(QStringLiteral("db"));
    ASSERT_EQ(runHost({QStringLiteral("init-db"), QStringLiteral("--db"), dir}).exitCode, 0);

    // The statement packs in the awkward values: a quoted alias in mixed case, a date, a text with
    // a tab inside, and a null.
    HostRun r = runHost({QStringLiteral("sql"), QStringLiteral("--db"), dir,
                     QStringLiteral("select NOTA_SAIDA, DATA_EMISSAO \"Emissao\", VALOR_TOTAL, MARCA || CHR(9) || 'x' M, "
                                    "NULL VAZIO from vexor_mat.nota_saida where sequencial_nota_saida in (60001, 60003) "
                                    "order by 1")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The tab inside the value is written as a backslash and a t, and the null as \N. A raw tab
    // would add a column to the line, and a null written as nothing could not be told from an
    // empty text.
    EXPECT_EQ(r.out, QStringLiteral("NOTA_SAIDA\tEmissao\tVALOR_TOTAL\tM\tVAZIO\n"
                                    "15231\t06/01/2025 00:00:00\t164560\tPELMORA\\tx\t\\N\n"
                                    "15240\t08/01/2025 00:00:00\t27750\tPELMORA\\tx\t\\N\n"));

    // The parameter is given as name=value and bound to :empresa. 1234.5 / 10 has to print as
    // 123.45, without digits from binary rounding.
    r = runHost({QStringLiteral("sql"), QStringLiteral("--db"), dir, QStringLiteral("--param"), QStringLiteral("empresa=2"),
                 QStringLiteral("select RAZAO_SOCIAL NOME, SIF, 1234.5 / 10 X from VEXOR_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("NOME\tSIF\tX\nFRIGORIFICO PELMORA S/A\t4567\t123.45\n"));

    // A package function called without parentheses, as Oracle allows; with no company chosen it
    // answers 1.
    r = runHost({QStringLiteral("sql"), QStringLiteral("--db"), dir, QStringLiteral("select VEXOR.PKG_VEXOR.Get_Empresa EMPRESA from dual")});
    EXPECT_EQ(r.out, QStringLiteral("EMPRESA\n1\n"));
}

// Each failure is expected on standard error with a nonzero exit. Where the output is checked too,
// it must be empty, so a caller cannot take part of a result for the whole.
TEST(HostCommands, SqlReportsTheDatabasesErrorAndFails)
{
    QTemporaryDir tmp;
    const QString dir = tmp.filePath(QStringLiteral("db"));
    ASSERT_EQ(runHost({QStringLiteral("init-db"), QStringLiteral("--db"), dir}).exitCode, 0);

    // A parameter read as a number is a finite one, as Oracle reads it.
    for (const char *value : {"nan", "inf", "-inf", "1e999", "-1e999"}) {
        SCOPED_TRACE(value);
        // The value arrives as text and is read as a number in two ways, by TO_NUMBER and by the
        // arithmetic. A conversion that followed the C library would accept "nan" and "inf" and
        // turn 1e999 into infinity.
        const HostRun n = runHost({QStringLiteral("sql"), QStringLiteral("--db"), dir, QStringLiteral("--param"),
                                   QStringLiteral("X=") + QLatin1String(value),
                                   QStringLiteral("select TO_NUMBER(:X), :X + 1 from dual")});
        EXPECT_EQ(n.exitCode, 1) << n.out.toStdString();
        // Either message will do for each value: some of them are not numbers in Oracle's syntax,
        // others are numbers too large to hold.
        EXPECT_TRUE(n.err.contains(QLatin1String("ORA-01722: invalid number")) ||
                    n.err.contains(QLatin1String("ORA-01426: numeric overflow"))) << n.err.toStdString();
        // Not even the heading line may appear, so the error has to be known before the output
        // starts.
        EXPECT_TRUE(n.out.isEmpty()) << n.out.toStdString();
    }

    // For a missing table the message is SQLite's own wording, passed through to the user.
    HostRun r = runHost({QStringLiteral("sql"), QStringLiteral("--db"), dir, QStringLiteral("select * from vexor.nao_existe")});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("no such table"))) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());

    // A block is accepted as a statement too. The code -20001 comes out as ORA-20001 with the text
    // the block gave.
    r = runHost({QStringLiteral("sql"), QStringLiteral("--db"), dir, QStringLiteral("BEGIN RAISE_APPLICATION_ERROR(-20001, 'Pedido bloqueado'); END;")});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("ORA-20001: Pedido bloqueado"))) << r.err.toStdString();

    // sql must not create the folder it is pointed at: a mistyped path gives an error, not an
    // empty database.
    r = runHost({QStringLiteral("sql"), QStringLiteral("--db"), tmp.filePath(QStringLiteral("missing")), QStringLiteral("select 1 from dual")});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("No host database"))) << r.err.toStdString();
}

// The search dialog wraps the statement in SELECT * FROM ( ... ): a date
// before 1900 with a time keeps its day there; a date past 9999 fails the
// export to a spreadsheet, which then writes nothing.
TEST(HostCommands, SearchKeepsTheDayBefore1900AndTheSpreadsheetNeverGetsADatePast9999)
{
    QTemporaryDir tmp;
    const QString dir = tmp.filePath(QStringLiteral("db"));
    ASSERT_EQ(runHost({QStringLiteral("init-db"), QStringLiteral("--db"), dir}).exitCode, 0);
    // 06:00 on 29/12/1899 is the telling moment. Counted in days from 30/12/1899 it is -0.75, and
    // cutting that toward zero would give day 0, the 30th.
    ASSERT_EQ(runHost({QStringLiteral("sql"), QStringLiteral("--db"), dir,
                       QStringLiteral("INSERT INTO VEXOR.CLAUSULA_IN (CHAVE,NUMERO,DATA) VALUES "
                                      "(60,1,TO_DATE('29/12/1899 06:00','DD/MM/YYYY HH24:MI'))")})
                  .exitCode,
              0);
    const QString script = tmp.filePath(QStringLiteral("pick.txt"));
    {
        // The inner block closes the file before a host reads it; until then the text might still
        // sit in the buffer.
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("pick 1\n");
    }
    // Result columns count from 1, so "3" is T and "4" is F. T must stay on the 29th, and F is 6
    // of 24 hours, 0.25, a positive fraction although the date lies before 1900.
    for (const auto &[column, shown] : {std::pair{"3", "result: 29/12/1899 00:00:00\n"}, std::pair{"4", "result: 0.25\n"}}) {
        SCOPED_TRACE(column);
        const HostRun r = runHost({QStringLiteral("search"), QStringLiteral("--db"), dir, QStringLiteral("--field"),
                                   QStringLiteral("2"), QStringLiteral("--result"), QLatin1String(column),
                                   QStringLiteral("--script"), script,
                                   QStringLiteral("SELECT NUMERO, DATA, TRUNC(DATA) T, DATA - TRUNC(DATA) F FROM "
                                                  "VEXOR.CLAUSULA_IN WHERE CHAVE=60")});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.endsWith(QLatin1String(shown))) << r.out.toStdString();
    }
    // One day after 31/12/9999 falls in the year 10000, which has no valid form in the four-digit
    // year.
    const QString sheet = tmp.filePath(QStringLiteral("past.xlsx"));
    const HostRun r = runHost({QStringLiteral("export"), QStringLiteral("--db"), dir, QStringLiteral("--format"),
                               QStringLiteral("Excel"), QStringLiteral("--path"), sheet,
                               QStringLiteral("SELECT TO_DATE('31/12/9999','DD/MM/YYYY') + 1 D FROM DUAL")});
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(QLatin1String("ORA-01841: (full) year must be between -4713 and +9999, and not be 0")))
        << r.err.toStdString();
    // The failure must leave no file behind, since a workbook without its rows could pass for a
    // finished export.
    EXPECT_FALSE(QFile::exists(sheet));
}

// One convention for every command: help on standard output with exit 0,
// bad arguments on standard error with exit 2, before anything is touched.
TEST(HostCommands, HelpExitsZeroOnStdoutAndBadArgumentsExitTwo)
{
    QTemporaryDir tmp;
    const QString db = tmp.filePath(QStringLiteral("db"));
    ASSERT_EQ(runHost({QStringLiteral("init-db"), QStringLiteral("--db"), db}).exitCode, 0);
    // Shortens the tables of arguments below, where the usual literal macro would bury the text.
    const auto L = [](const char *s) { return QString::fromUtf8(s); };
    // Each entry is the whole command line after the program's name; the empty one is a call
    // without a command. The mistakes include an unknown command or option, an option without its
    // value, a surplus argument, and a statement that is absent, empty or blank.
    const struct {
        QStringList args;
        int exitCode;
    } cases[] = {
        {{L("help")}, 0},
        {{L("--help")}, 0},
        {{L("help"), L("print")}, 0},
        {{L("init-db"), L("--help")}, 0},
        {{L("sql"), L("--help")}, 0},
        {{L("session"), L("--help")}, 0},
        {{L("print"), L("--help")}, 0},
        {{L("contracts"), L("--help")}, 0},
        {{}, 2},
        {{L("nada")}, 2},
        {{L("help"), L("nada")}, 2},
        {{L("init-db"), L("--db")}, 2},
        {{L("init-db"), L("--db"), db, L("--bogus")}, 2},
        {{L("init-db"), L("--db"), db, L("extra")}, 2},
        {{L("sql"), L("--db"), db}, 2},
        {{L("sql"), L("--db"), db, L("")}, 2},
        {{L("sql"), L("--db"), db, L("   ")}, 2},
        {{L("sql"), L("--db"), db, L("SELECT 1 FROM DUAL"), L("SELECT 2 FROM DUAL")}, 2},
        {{L("sql"), L("--db"), db, L("--bogus"), L("SELECT 1 FROM DUAL")}, 2},
        {{L("sql"), L("--db"), db, L("--param"), L("X"), L("SELECT :X FROM DUAL")}, 2},
        {{L("sql"), L("--db"), db, L("--param")}, 2},
        {{L("sql"), L("--db"), L("--param"), L("X=1"), L("SELECT :X FROM DUAL")}, 2},
        {{L("session"), L("--db"), db, L("--language")}, 2},
        {{L("session"), L("--db"), db, L("--language"), L("pt")}, 2},
        {{L("session"), L("--db"), db, L("extra")}, 2},
        {{L("contracts"), L("--bogus")}, 2},
        {{L("contracts"), L("extra")}, 2},
        {{L("print"), L("--db"), db}, 2},
        {{L("print"), L("x"), L("--db"), db, L("--txt"), L("a.txt"), L("--pdf")}, 2},
        {{L("print"), L("x"), L("--db"), db, L("--number"), L("--txt"), L("a.txt"), L("--pdf"), L("a.pdf")}, 2},
        {{L("print"), L("x"), L("--db"), db, L("--bogus"), L("--txt"), L("a.txt"), L("--pdf"), L("a.pdf")}, 2},
    };
    // All cases share one database. That is possible because none of them may change it, which the
    // count after the loop confirms.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const HostRun r = runHost(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        // Each outcome uses one stream and leaves the other empty, so help can be piped and an
        // error cannot be mistaken for output.
        if (c.exitCode == 0) {
            EXPECT_TRUE(r.out.startsWith(QLatin1String("usage: vexor-host"))) << r.out.toStdString();
            EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        } else {
            EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
            EXPECT_FALSE(r.err.isEmpty());
        }
    }
    // Nothing ran: the database still has its demo key list.
    const HostRun keys = runHost({QStringLiteral("sql"), QStringLiteral("--db"), db,
                                  QStringLiteral("SELECT COUNT(*) N FROM VEXOR.CLAUSULA_IN")});
    EXPECT_EQ(keys.out, QStringLiteral("N\n2\n"));
}

namespace {

// Argument mistakes of every command, noticed before anything runs: exit 2
// with the reason on standard error, naming the option.
TEST(HostCommands, ValueMistakesExitTwoNamingTheOption)
{
    QTemporaryDir tmp;
    const QString db = tmp.filePath(QStringLiteral("db"));
    ASSERT_EQ(runHost({QStringLiteral("init-db"), QStringLiteral("--db"), db}).exitCode, 0);
    const auto L = [](const char *s) { return QString::fromUtf8(s); };
    // The cases append to these three prefixes, so the appended options hold the mistake looked
    // for. The output paths lie in the temporary folder, in case a command did go on to write.
    const QStringList print = {L("print"), L("ex_impressao_guia_transito_pelmora"), L("--db"), db,
                               L("--txt"), tmp.filePath(L("g.txt")), L("--pdf"), tmp.filePath(L("g.pdf"))};
    const QStringList notify = {L("notify"), L("--db"), db, L("--process"), L("1"), L("--company"), L("1"),
                                L("--table"), L("VEXOR_FIN.CLIENTE")};
    const QStringList proforma = {L("proforma"), L("--db"), db};
    const QString statement = L("SELECT 1 FROM DUAL");
    // Two counts in one value, the key list's rows and the session rows. Taken before and after
    // the loop, they show a write to either table without this test having to know the numbers.
    const QStringList counts = {QStringLiteral("sql"), QStringLiteral("--db"), db,
                                QStringLiteral("SELECT (SELECT COUNT(*) FROM VEXOR.CLAUSULA_IN) || '/' || "
                                               "(SELECT COUNT(*) FROM VEXOR.VEXOR_SESSION) N FROM DUAL")};
    const QString before = runHost(counts).out;
    QFile large(tmp.filePath(QStringLiteral("large.screen")));
    // One byte over the limit, 16777217. resize sets the length without writing the content, so
    // this costs next to nothing.
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(16 * 1024 * 1024 + 1));
    large.close();
    // The message is looked for as a part of the output, so an entry may leave out the range. The
    // oversized numbers come in two sizes: 99999999999 fits 64 bits but not 32, and
    // 99999999999999999999 does not fit 64. Both must be called out of range, not misread or
    // wrapped round to a small value. In a list, only the item at fault is quoted, as ' 7001' is.
    const struct {
        QStringList args;
        const char *message;
    } cases[] = {
        {proforma + QStringList{L("--server-offset"), L("9223372036854775807")},
         "--server-offset: '9223372036854775807' is out of range (-3155695200 to 3155695200)"},
        {proforma + QStringList{L("--server-offset"), L("-9223372036854775808")}, "--server-offset: '-9223372036854775808' is out of range"},
        {proforma + QStringList{L("--server-offset"), L("99999999999999999999")}, "--server-offset: '99999999999999999999' is out of range"},
        {proforma + QStringList{L("--company"), L("99999999999999999999")}, "--company: '99999999999999999999' is out of range"},
        {proforma + QStringList{L("--company"), L("99999999999")}, "--company: '99999999999' is out of range (0 to 2147483647)"},
        {proforma + QStringList{L("--modal"), L("--modal")}, "option --modal is given twice"},
        {{L("search"), L("--db"), db, L("--operator"), L("99999999999"), statement}, "--operator: '99999999999' is out of range"},
        {{L("search"), L("--db"), db, L("--single"), L("--single"), statement}, "option --single is given twice"},
        {{L("error"), L("--db"), db, L("--pending"), L("99999999999"), L("ORA-1")}, "--pending: '99999999999' is out of range"},
        {{L("error"), L("--db"), db, L("--sql"), L("")}, "option --sql needs a value, not an empty one"},
        {{L("error"), L("--db"), db, L("--sql"), L("   "), L("--script"), L("/dev/null")}, "--sql: the statement is empty"},
        {{L("listing"), L("--db"), db, L("--widths"), L("80,,300"), statement}, "--widths: '80,,300' has an empty item"},
        {{L("listing"), L("--db"), db, L("--language"), L("99999999999"), statement}, "--language: '99999999999' is out of range"},
        {notify + QStringList{L("--entities"), L(",,,")}, "--entities: ',,,' has an empty item"},
        {notify + QStringList{L("--entities"), L("9081"), L("--attach"), tmp.filePath(L("nada.pdf"))}, "nada.pdf: no such file"},
        {notify + QStringList{L("--entities"), L("9081"), L("--attach"), tmp.path()}, " is not a regular file"},
        {{L("init-db"), L("--db"), L("")}, "option --db needs a value, not an empty one"},
        {{L("session"), L("--db"), db, L("--language"), L("99999999999")}, "--language: '99999999999' is out of range"},
        {print + QStringList{L("--orders"), L("7001"), L("--orders"), L("7002")}, "option --orders is given twice"},
        {print + QStringList{L("--orders"), L("99999999999")}, "--orders: '99999999999' is out of range (0 to 2147483647)"},
        {print + QStringList{L("--orders"), L(",")}, "--orders: ',' has an empty item"},
        {print + QStringList{L("--orders"), L("7001"), L("--number"), L("")}, "option --number needs a value, not an empty one"},
        {print + QStringList{L("--orders"), L("7001"), L("--kind"), L("")}, "option --kind needs a value, not an empty one"},
        {print + QStringList{L("--orders"), L("7001"), L("--kind"), L("3")}, "--kind: '3' is out of range (0 to 2)"},
        // A whole number is digits alone: a blank is as foreign as a letter.
        {print + QStringList{L("--orders"), L("7001"), L("--number"), L(" 5")}, "--number: ' 5' is not a whole number"},
        {print + QStringList{L("--orders"), L("7001"), L("--number"), L("5 ")}, "--number: '5 ' is not a whole number"},
        {print + QStringList{L("--orders"), L("7001"), L("--kind"), L("+1")}, "--kind: '+1' is not a whole number"},
        {print + QStringList{L("--orders"), L(" 7001,7002")}, "--orders: ' 7001' is not a whole number"},
        {print + QStringList{L("--orders"), L("7001"), L("--today"), L("")}, "option --today needs a value, not an empty one"},
        {print + QStringList{L("--screen"), L("/dev/zero")}, "screen file: /dev/zero is not a regular file"},
        {print + QStringList{L("--screen"), tmp.path()}, " is not a regular file"},
        {print + QStringList{L("--screen"), large.fileName()}, "large.screen is larger than 16 MiB"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const HostRun r = runHost(c.args);
        // Exit 2 sets an argument mistake apart from a failure of the database, which is exit 1.
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    // Nothing ran: no session rows written, the demo key list kept.
    EXPECT_EQ(runHost(counts).out, before);
}

// Every command that shows a screen, with the arguments it needs; `path` is
// the export's output.
QList<QStringList> screenCommands(const QString &statement, const QString &path)
{
    const auto L = [](const char *s) { return QString::fromUtf8(s); };
    // The command's name comes first in each list, because the tests use front() as its label.
    // They append --db and further options after the statement, so this also relies on options
    // being accepted behind it.
    return {
        {L("search"), statement},
        {L("error"), L("ORA-1")},
        {L("screen"), L("single")},
        {L("filter"), statement},
        {L("listing"), statement},
        {L("export"), L("--format"), L("PDF"), L("--path"), path, statement},
        {L("notify"), L("--process"), L("1"), L("--company"), L("1"), L("--table"), L("VEXOR_FIN.CLIENTE"),
         L("--entities"), L("9081")},
        {L("proforma-report"), L("--number"), L("PEL/80")},
        {L("proforma")},
    };
}

// The same unreadable screen script stops every command that runs one with
// exit 4, before the database is touched; a script larger than the limit
// (a device that never ends) is a bad argument (exit 2).
TEST(HostCommands, EveryCommandStopsABadScriptWithExitFour)
{
    QTemporaryDir tmp;
    const QString db = tmp.filePath(QStringLiteral("db"));
    ASSERT_EQ(runHost({QStringLiteral("init-db"), QStringLiteral("--db"), db}).exitCode, 0);
    const QString script = tmp.filePath(QStringLiteral("bad.txt"));
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("# a comment\nwiggle B_OK\n");
    // Closed here, since the hosts started below read the file from disk.
    f.close();
    const auto L = [](const char *s) { return QString::fromUtf8(s); };
    const QString statement = L("SELECT 1 FROM DUAL");
    // The names of the stored sessions, compared before and after the loop. A command that had
    // opened its session before reading the script could show up here as a difference.
    const QStringList sessionRows = {QStringLiteral("sql"), QStringLiteral("--db"), db,
                                     QStringLiteral("SELECT NAME FROM VEXOR.VEXOR_SESSION ORDER BY 1")};
    const QString before = runHost(sessionRows).out;
    const QList<QStringList> commands = screenCommands(statement, tmp.filePath(L("x")));
    for (const QStringList &command : commands) {
        SCOPED_TRACE(command.front().toStdString());
        // The script is faulty in its text, so it is read and refused as a script, with exit 4.
        const HostRun bad = runHost(command + QStringList{L("--db"), db, L("--script"), script});
        EXPECT_EQ(bad.exitCode, 4) << bad.err.toStdString();
        EXPECT_TRUE(bad.err.contains(QLatin1String("script line 2"))) << bad.err.toStdString();
        // A device reports no useful size, so the limit has to apply while reading; a check of the
        // size beforehand would let the host read on without end.
        const HostRun device = runHost(command + QStringList{L("--db"), db, L("--script"), L("/dev/zero")});
        EXPECT_EQ(device.exitCode, 2) << device.err.toStdString();
        EXPECT_TRUE(device.err.contains(QLatin1String("--script: /dev/zero is larger than 16 MiB"))) << device.err.toStdString();
    }
    EXPECT_EQ(runHost(sessionRows).out, before);
}

} // namespace

// Every screen command takes the runner's common options, and every command
// on a folder without a database says how to make one and how to name another.
TEST(HostCommands, ScreenCommandsTakeTheCommonOptionsAndAMissingDatabaseIsExplained)
{
    QTemporaryDir tmp;
    const QString db = tmp.filePath(QStringLiteral("db"));
    const QString missing = tmp.filePath(QStringLiteral("missing"));
    ASSERT_EQ(runHost({QStringLiteral("init-db"), QStringLiteral("--db"), db}).exitCode, 0);
    const auto L = [](const char *s) { return QString::fromUtf8(s); };
    const QString statement = L("SELECT 1 FROM DUAL");
    // The same list the bad-script test uses, so a command added to it is held to both rules.
    const QList<QStringList> commands = screenCommands(statement, tmp.filePath(L("x")));
    for (const QStringList &command : commands) {
        SCOPED_TRACE(command.front().toStdString());
        // No script is given here: the commands must show their screen and end by themselves with
        // exit 0.
        const HostRun r = runHost(command + QStringList{L("--db"), db, L("--show-sql"), L("--controls")});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        // The proforma list shows without a modal run: with no step, its statement is the last.
        if (command.front() == L("proforma")) {
            // The list of statements has to start with this one at index 0, which shows that
            // --show-sql reported the screen's own query.
            EXPECT_TRUE(r.out.startsWith(L("[0] SELECT TMP. *\n"))) << r.out.left(300).toStdString();
        }
        // The same command on a folder that does not exist. This is a failure of the database,
        // exit 1, and not a mistake in the arguments.
        const HostRun none = runHost(command + QStringList{L("--db"), missing});
        EXPECT_EQ(none.exitCode, 1) << none.err.toStdString();
        // arg() fills both places marked %1, so the folder must appear in the complaint and again
        // in the command the user can copy.
        EXPECT_TRUE(none.err.contains(QStringLiteral("No host database in %1: make one with 'vexor-host init-db --db %1'").arg(missing)))
            << none.err.toStdString();
        EXPECT_TRUE(none.err.contains(QLatin1String("point --db (or VEXOR_DB_DIR)"))) << none.err.toStdString();
    }
    // sql shows no screen and is missing from the list above, so it gets its own check for the
    // same words.
    const HostRun sql = runHost({L("sql"), L("--db"), missing, statement});
    EXPECT_EQ(sql.exitCode, 1);
    EXPECT_TRUE(sql.err.contains(QStringLiteral("No host database in %1: make one with 'vexor-host init-db --db %1'").arg(missing)))
        << sql.err.toStdString();
}

// `help` names the commands in the order the README's table gives them.
TEST(HostCommands, HelpListsTheCommandsInTheReadmesOrder)
{
    // The path is put together at compile time from the source folder, so the test reads the
    // README of the tree it was built from, whatever the working directory.
    QFile readme(QStringLiteral(VEXOR_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    QStringList documented;
    bool inTable = false;
    for (const QString &line : QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'))) {
        // The table is found by its exact heading row. A change to that heading leaves the list
        // empty, which the size check below catches.
        if (line.startsWith(QLatin1String("| command | what it does |"))) {
            inTable = true;
            continue;
        }
        // The first line that does not start with a bar ends the table, so later tables in the
        // README are not read.
        if (inTable && !line.startsWith(QLatin1Char('|')))
            break;
        if (!inTable || line.startsWith(QLatin1String("|---")))
            continue;
        // A row begins with a bar, so part 0 is empty and part 1 is the first cell.
        const QString cell = line.section(QLatin1Char('|'), 1, 1);
        // One cell may name several commands, separated by commas.
        for (const QString &quoted : cell.split(QLatin1Char(','))) {
            // Takes the text between the first two backticks and then its first word, so `print
            // <x>` gives print. An escaped bar splits the cell early and leaves a backslash at its
            // end, which the last cut removes.
            const QString name = quoted.section(QLatin1Char('`'), 1, 1).section(QLatin1Char(' '), 0, 0).section(QLatin1Char('\\'), 0, 0);
            if (!name.isEmpty())
                documented << name;
        }
    }
    // Guards against comparing two nearly empty lists if the table's form changes.
    ASSERT_GE(documented.size(), 14) << documented.join(QLatin1Char(' ')).toStdString();
    const HostRun help = runHost({QStringLiteral("help")});
    ASSERT_EQ(help.exitCode, 0);
    QStringList listed;
    // In the help text a command's line is indented by two blanks and begins with its name; the
    // usage and other lines that are not indented are passed over.
    for (const QString &line : help.out.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("  ")))
            listed << line.trimmed().section(QLatin1Char(' '), 0, 0);
    // Comparing the joined names checks three things at once: no command is undocumented, none is
    // documented but missing, and the order is the same.
    EXPECT_EQ(listed.join(QLatin1Char(' ')).toStdString(), documented.join(QLatin1Char(' ')).toStdString());
}

// Distinct numbers have to hold across processes, because each host is a process of its own and
// nothing but the database files can keep two of them apart.
TEST(HostCommands, SequenceValuesStayDistinctWhateverHowManyProcessesAsk)
{
    QTemporaryDir tmp;
    const QString dir = tmp.filePath(QStringLiteral("db"));
    ASSERT_EQ(runHost({QStringLiteral("init-db"), QStringLiteral("--db"), dir}).exitCode, 0);
    const QStringList nextval{QStringLiteral("sql"), QStringLiteral("--db"), dir,
                              QStringLiteral("SELECT VEXOR.SQ_CERTIFICADO.NEXTVAL N FROM DUAL")};
    // A set drops repeats, so it reaches the number of requests only if no value was handed out
    // twice.
    QSet<qint64> values;
    int asked = 0;
    for (int round = 0; round < 3; ++round) {
        // Sixteen hosts ask at the same time, three times over, which makes 48 values. Later
        // rounds start from what earlier processes stored.
        for (const HostRun &r : vexor::test::hostsAtOnce(std::vector<QStringList>(16, nextval))) {
            ++asked;
            ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
            const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            // A heading and one value. The ASSERT protects the access to lines[1] below.
            ASSERT_EQ(lines.size(), 2) << r.out.toStdString();
            values.insert(lines[1].toLongLong());
        }
    }
    EXPECT_EQ(values.size(), asked);
    // The store moved on by exactly what it handed out.
    const HostRun next = runHost(nextval);
    // value(1) gives an empty text, and so 0, when the line is missing; the comparison then fails
    // instead of reading past the list.
    EXPECT_EQ(next.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(1).toLongLong(),
              *std::max_element(values.cbegin(), values.cend()) + 1);
}

TEST(HostCommands, RoutinesThatReadThenWriteQueueBehindEachOther)
{
    // Each copy reads the source, then writes the copy and its items: eight at once.
    QTemporaryDir tmp;
    const QString dir = tmp.filePath(QStringLiteral("db"));
    ASSERT_EQ(runHost({QStringLiteral("init-db"), QStringLiteral("--db"), dir}).exitCode, 0);
    // Each copy has its own number, COPIA/1 to COPIA/8, so the copies compete for the lock and for
    // new keys but not for the same proforma number.
    std::vector<QStringList> copies;
    for (int i = 1; i <= 8; ++i)
        copies.push_back({QStringLiteral("sql"), QStringLiteral("--db"), dir,
                          QStringLiteral("BEGIN VEXOR_VEN.PKG_PROFORMA.COPIAR_PROFORMA(1000, 'COPIA/%1'); COMMIT; END;").arg(i)});
    // In SQLite two transactions that have both read and then both want to write cannot wait each
    // other out: one is told the database is busy. All eight can succeed only if they queue before
    // reading or start over.
    for (const HostRun &r : vexor::test::hostsAtOnce(copies))
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const HostRun count = runHost({QStringLiteral("sql"), QStringLiteral("--db"), dir,
                                   QStringLiteral("SELECT COUNT(DISTINCT ID_PROFORMA) N FROM VEXOR_VEN.PROFORMA "
                                                  "WHERE NUMERO_PROFORMA LIKE 'COPIA/%'")});
    // Eight distinct keys: no copy was lost, and no two of them took the same ID.
    EXPECT_EQ(count.out, QStringLiteral("N\n8\n"));
}

// Another host in the middle of a write transaction (a plain SQLite
// connection on the folder, holding the write lock) with a 100 ms busy wait:
// the commands that only read neither wait nor fail; a database error is
// exit 1 with the database's message, never a script's exit 4; a list that
// writes its filter waits for the other host and opens.
TEST(HostCommands, ReadingCommandsGoOnBehindAnotherHostsWriteAndADatabaseErrorIsExitOne)
{
    QTemporaryDir tmp;
    const QString db = tmp.filePath(QStringLiteral("db"));
    ASSERT_EQ(runHost({QStringLiteral("init-db"), QStringLiteral("--db"), db}).exitCode, 0);
    // A plain connection plays the other host, because the test can then hold its transaction open
    // for as long as it needs.
    sqlite3 *writer = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QDir(db).filePath(QStringLiteral("HOST.db")).toUtf8().constData(), &writer,
                              SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    // Each schema is attached under its own name, so the statements below can name their tables as
    // VEXOR_VEN.PROFORMA and the one transaction spans the files.
    for (const char *schema : {"VEXOR", "VEXOR_VEN", "VEXOR_FIS", "VEXOR_PCP", "VEXOR_MAT", "VEXOR_FIN", "VEXOR_GER",
                               "VEXOR_RH", "VEXOR_FRO"}) {
        const QByteArray attach = QStringLiteral("ATTACH '%1' AS %2")
                                      .arg(QDir(db).filePath(QLatin1String(schema) + QStringLiteral(".db")),
                                           QLatin1String(schema))
                                      .toUtf8();
        ASSERT_EQ(sqlite3_exec(writer, attach.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // BEGIN IMMEDIATE takes the write lock at once. With a rollback journal that lock still admits
    // readers, and the changes stay unseen by them until the commit. The two updates make the
    // transaction one with real changes in two files.
    ASSERT_EQ(sqlite3_exec(writer,
                           "BEGIN IMMEDIATE; UPDATE VEXOR_VEN.PROFORMA SET EMBARQUE = 'W' WHERE ID_PROFORMA = 1000; "
                           "UPDATE VEXOR.CLAUSULA_IN SET CARACTER = 'W'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(writer);
    // Set in the test's own environment, which the hosts started from here on inherit. It must be
    // unset again, or later tests in this process would run with the short wait.
    qputenv("VEXOR_DB_BUSY_TIMEOUT_MS", "100");
    // Three readers that must succeed, then a statement with a syntax error. An empty `err` is
    // contained in any text, so for the readers that check asks nothing.
    const struct {
        const char *what;
        QStringList args;
        int exitCode;
        const char *err;
    } runs[] = {
        {"listing", {QStringLiteral("listing"), QStringLiteral("SELECT ID_PROFORMA, EMBARQUE FROM VEXOR_VEN.PROFORMA")}, 0, ""},
        {"search", {QStringLiteral("search"), QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM VEXOR_FIS.EMPRESA")}, 0, ""},
        {"sql", {QStringLiteral("sql"), QStringLiteral("SELECT EMBARQUE FROM VEXOR_VEN.PROFORMA WHERE ID_PROFORMA = 1000")}, 0, ""},
        {"export of a bad statement",
         {QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("PDF"), QStringLiteral("--path"),
          tmp.filePath(QStringLiteral("x")), QStringLiteral("SELEC bad")},
         1,
         "syntax error"},
    };
    for (const auto &r : runs) {
        SCOPED_TRACE(r.what);
        // --db goes directly behind the command's name and the command's own arguments follow it.
        const HostRun run = runHost(QStringList{r.args.front(), QStringLiteral("--db"), db} + r.args.mid(1));
        EXPECT_EQ(run.exitCode, r.exitCode) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(r.err))) << run.err.toStdString();
        // A script's error says "script line"; a database error must not be dressed up as one,
        // whatever the exit code.
        EXPECT_FALSE(run.err.contains(QLatin1String("script line"))) << run.err.toStdString();
    }
    // The proforma list writes its situation filter (a statement of its
    // own): it waits for the other host's transaction, however short the
    // setting, and opens once that commits.
    QProcess list;
    // Taken from the current environment, so the 100 ms setting is in it. The offscreen platform
    // needs no display, and without VEXOR_DB_DIR the folder can come only from --db.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("VEXOR_DB_DIR"));
    list.setProcessEnvironment(env);
    const QString none = tmp.filePath(QStringLiteral("none.txt"));
    {
        // Opening for writing creates the file and the block's end closes it, which leaves a
        // script without any step.
        QFile f(none);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Started by hand and not through runHost, because the test has to commit the other
    // transaction while this host is still waiting.
    list.start(QStringLiteral(VEXOR_HOST_BINARY), {QStringLiteral("proforma"), QStringLiteral("--db"), db,
                                                   QStringLiteral("--script"), none});
    ASSERT_TRUE(list.waitForStarted());
    // False means that it was still running after 1500 ms, fifteen times the busy wait it was
    // given. A host that gave up at its setting would have ended by now.
    EXPECT_FALSE(list.waitForFinished(1500)) << list.readAllStandardError().toStdString();
    // The running host has its own copy of the environment, so this affects only processes started
    // later.
    qunsetenv("VEXOR_DB_BUSY_TIMEOUT_MS");
    // Releases the write lock; from here the waiting list can write its filter and open.
    EXPECT_EQ(sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(writer);
    // A generous limit, because the host still has to notice the free lock, write, show its list
    // and close. It is reached only if the host hangs.
    ASSERT_TRUE(list.waitForFinished(60000));
    EXPECT_EQ(list.exitCode(), 0) << list.readAllStandardError().toStdString();
}

// Hosts saving new proformas at once with a 30 ms busy wait: a save that
// cannot start behind another says "Registro em uso por outro usuário." and
// saves nothing; a save that committed never says it (the list's refresh
// after it waits for the others instead of failing).
TEST(HostCommands, OnlyASaveThatDidNotCommitSaysTheRecordIsInUse)
{
    QTemporaryDir tmp;
    const QString db = tmp.filePath(QStringLiteral("db"));
    ASSERT_EQ(runHost({QStringLiteral("init-db"), QStringLiteral("--db"), db}).exitCode, 0);
    const QString script = tmp.filePath(QStringLiteral("novo.txt"));
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Opens a new proforma, fills in the fields and saves it.
        f.write("click B_Novo\nset dbePortoOrigem 10\nset dbeFormaPagto AD30\nset edtMoeda 2\n"
                "set cxDBDateEdit1 15/01/2025\nclick B_Grava\n");
    }
    qputenv("VEXOR_DB_BUSY_TIMEOUT_MS", "30");
    // Eight hosts run the same script at once. With a wait of only 30 ms some saves are likely to
    // find the lock taken, but the checks below hold however many do.
    const auto runs = vexor::test::hostsAtOnce(std::vector<QStringList>(
        8, {QStringLiteral("proforma"), QStringLiteral("--db"), db, QStringLiteral("--company"), QStringLiteral("2"),
            QStringLiteral("--script"), script}));
    // Removed as soon as the hosts are done, so the query below and later tests wait the usual
    // time.
    qunsetenv("VEXOR_DB_BUSY_TIMEOUT_MS");
    // The list refreshes after the detail closed: the message there would
    // follow a save that committed.
    const QString closed = QStringLiteral("modal: TF_ProformaDetalhe \"Detalhe Proforma\" -> Cancel\n");
    // Counts the hosts that never showed the message; each of them must have left a saved row.
    int quiet = 0;
    for (const HostRun &r : runs) {
        SCOPED_TRACE(r.out.toStdString() + r.err.toStdString());
        const bool inUse = r.out.contains(QStringLiteral("Registro em uso por outro usuário."));
        quiet += inUse ? 0 : 1;
        // Exit 4, a script that could not go on, is accepted only from a host that was refused:
        // its detail window may still be open when the later steps come.
        EXPECT_TRUE(r.exitCode == 0 || (inUse && r.exitCode == 4)) << r.exitCode;
        // The last closing of the detail window is the mark, so a refusal shown before it, while
        // the window was open, is not counted against the save. When no such closing was printed
        // the index is -1 and there is nothing to check.
        const qsizetype end = r.out.lastIndexOf(closed);
        if (end >= 0) {
            EXPECT_FALSE(r.out.mid(end).contains(QStringLiteral("Registro em uso"))) << "after a committed save";
        }
    }
    // Every host that was not told saved; one that was told may have saved on its second try.
    const HostRun saved = runHost({QStringLiteral("sql"), QStringLiteral("--db"), db,
                                   QStringLiteral("SELECT COUNT(*) N FROM VEXOR_VEN.PROFORMA WHERE ID_PROFORMA > 1011")});
    // A lower bound, not an exact number: with five quiet hosts at least five new rows are needed,
    // and a sixth from a host that was told and tried again is fine. IDs above 1011 are taken as
    // the new ones.
    EXPECT_GE(saved.out.section(QLatin1Char('\n'), 1, 1).toInt(), quiet) << saved.out.toStdString();
}

// A database that cannot write its files ends a screen command with exit 1
// and the database's message once its dialog closed, whatever steps the
// script has left (with none, too); a row refused on its data stays the
// module's dialog.
TEST(HostCommands, ADatabaseFileThatCannotBeWrittenIsExitOneWhateverTheScriptDoes)
{
    QTemporaryDir tmp;
    const QString db = tmp.filePath(QStringLiteral("db"));
    // The one file that the read-only case locks; the others stay writable.
    const QString fis = QDir(db).filePath(QStringLiteral("VEXOR_FIS.db"));
    // The accounting dialog, shared by three of the cases. The script's click on B_Imprime, or its
    // absence, is what varies.
    const QStringList accounting{QStringLiteral("error"), QStringLiteral("--pending"), QStringLiteral("3"),
                                 QStringLiteral("ORA-20001: CTB_ONLINE")};
    const QString print = QStringLiteral("click B_Imprime\n");
    const struct {
        const char *what;
        QStringList args;
        QString script;
        // In bytes, passed on to the helper that starts the host. The cases that are not about
        // file size give 0.
        qint64 fileSizeLimit;
        bool readOnlyFile; // VEXOR_FIS.db made immutable
        int exitCode;
        // Parts expected on the two streams: `err` is the message the command ends with, `out` the
        // text of the dialog shown before it. An empty `err` asks for nothing.
        const char *err, *out;
    } cases[] = {
        {"the accounting inconsistencies under a file-size limit", accounting, print, 4096, false, 1, "File too large",
         "Error: disk I/O error"},
        {"the same without a script", accounting, {}, 4096, false, 1, "File too large", "Error: disk I/O error"},
        {"a proforma save under a file-size limit", {QStringLiteral("proforma")},
         QStringLiteral("tab 1\nlocate 1000\nclick B_Altera\nset dbeEmbarque MARCH\nclick B_Grava\nclick B_Sair\n"), 64 * 1024,
         false, 1, "File too large", "Error: "},
        {"a schema file the database opened read-only", accounting, print, 0, true, 1,
         "attempt to write a readonly database", "Error: attempt to write a readonly database"},
        {"a row refused on its data", {QStringLiteral("error"), QStringLiteral("--sql"),
                                       QStringLiteral("INSERT INTO VEXOR_FIN.CLIENTE (CODIGO_CLIENTE) VALUES (1)")},
         QStringLiteral("# nothing\n"), 0, false, 0, "", "Error: Campo obrigatório não informado: RAZAO_SOCIAL."},
    };
    // The immutable flag stops writes even by root, which permission bits would not. The result is
    // false where the file system or the user's rights do not allow the flag, and also where the
    // tool is not installed.
    const auto chattr = [&](const char *flag) {
        return QProcess::execute(QStringLiteral("chattr"), {QString::fromLatin1(flag), fis}) == 0;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from new files, as the one before may have stopped in the middle of a
        // write. On the first pass the folder does not exist yet, and --force accepts that.
        ASSERT_EQ(runHost({QStringLiteral("init-db"), QStringLiteral("--db"), db, QStringLiteral("--force")}).exitCode, 0);
        // Only this case is passed over where the flag cannot be set; the remaining ones still
        // run.
        if (c.readOnlyFile && !chattr("+i")) {
            std::printf("skipped (chattr +i is not allowed here): %s\n", c.what);
            continue;
        }
        QStringList args = QStringList{c.args.front(), QStringLiteral("--db"), db} + c.args.mid(1);
        // An empty script leaves the option out altogether. That differs from the "# nothing"
        // script, which is given but holds no step.
        if (!c.script.isEmpty()) {
            const QString path = tmp.filePath(QStringLiteral("script.txt"));
            QFile f(path);
            // The same file serves all the cases, so the old content is cut off; a shorter script
            // would otherwise keep the tail of the longer one before it.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.script.toUtf8());
            f.close();
            args << QStringLiteral("--script") << path;
        }
        const HostRun r = vexor::test::host(args, c.fileSizeLimit);
        // Lifted before the results are checked. While the flag is set the next init-db could not
        // replace the file and the temporary folder could not be deleted.
        if (c.readOnlyFile) {
            EXPECT_TRUE(chattr("-i"));
        }
        // The row refused on its data is the one case with exit 0: the statement was wrong, not
        // the database, so the dialog shown to the user is the whole outcome.
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.err))) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(c.out))) << r.out.toStdString();
        // Scripts with steps left over must not turn the database's failure into a complaint about
        // one of those steps.
        EXPECT_FALSE(r.err.contains(QLatin1String("script line"))) << r.err.toStdString();
    }
}
