// `vexor-host print` end to end for the documents printed per load, on a
// fresh demo database: load 520 (orders 7030 and 7031, fourteen product
// lines, lots of three establishments) and order 7003 (not invoiced).
#include "../common/HostRun.h"
#include "host/ModuleLoader.h"
#include "hostdb/HostDatabase.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/SysUtils.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using vexor::test::HostRun;
using vexor::test::host;
using vexor::test::readAll;

// The first test numbers its documents by the order of this list, 701 for the first name up to 707
// for the last.
const char *const kExports[] = {
    "ex_impressao_certificado_sanitario_ressaly", "ex_impressao_certificado_sanitario_morvessa",
    "ex_impressao_certificado_sanitario_caledrin", "ex_impressao_certificado_sanitario_zelbrant",
    "ex_impressao_certificado_sanitario_plovar_alimentos", "ex_impressao_guia_transito_zelbrant",
    "ex_impressao_guia_transito_plovar_alimentos",
};

// The tests run the host as a command on the demo database and then read what it left behind: the
// exit code, its messages, the two output files and the lots in the database.
class PrintFamiliesCommand : public vexor::test::DemoDbTest {
protected:
    // Every call writes to the same out.txt and out.pdf. A test must read a file before the next
    // call, and must remove it first if it wants to show that a run wrote none.
    HostRun print(const char *exportName, const QString &orders, const QStringList &more = {})
    {
        QStringList args{QStringLiteral("print"), QLatin1String(exportName), QStringLiteral("--db"), db(),
                         QStringLiteral("--orders"), orders, QStringLiteral("--txt"), file(QStringLiteral("out.txt")),
                         QStringLiteral("--pdf"), file(QStringLiteral("out.pdf"))};
        // The extra options go last, so a test adds --today, --number or --kind without repeating
        // the common ones.
        return host(args + more);
    }

    // TIPO_DOCUMENTO|NUMERO_DOCUMENTO of the load's lots, in id order.
    QStringList lots() const
    {
        // Opens the database folder in the test's own process, once the host run has returned, and
        // so sees what the command really stored.
        auto database = vexor::hostdb::HostDatabase::openFolder(db());
        vexor::db::Connection &c = database.open();
        QStringList out;
        {
            // The query lives in its own block so that it is gone before its connection is closed
            // below.
            vexor::db::Query q;
            q.setConnection(&c);
            // NVL gives a lot without a stamp a visible value, "-|0", so that untouched lots can
            // be compared like the others.
            q.SQL.Add(QStringLiteral("SELECT NVL(TIPO_DOCUMENTO, '-'), NVL(NUMERO_DOCUMENTO, 0) FROM VEXOR_PCP.LOTE_ENTRADA "
                                     "WHERE ID_LOTE_ENTRADA BETWEEN 9060 AND 9079 ORDER BY ID_LOTE_ENTRADA"));
            q.Open();
            for (; !q.Eof(); q.Next())
                out << q.Fields[0]->AsString() + QLatin1Char('|') + q.Fields[1]->AsString();
        }
        // Closed on each call, because the next host run works on the same folder.
        vexor::db::Session::instance().close(c);
        return out;
    }
};

TEST_F(PrintFamiliesCommand, EveryExportPrintsTheLoadOnTheDayGivenAndStampsItsLots)
{
    int number = 700;
    for (const char *e : kExports) {
        SCOPED_TRACE(e);
        // Each export stamps a number of its own. Otherwise the stamps left by the export before
        // it would make the check pass even if this one stamped nothing.
        ++number;
        const HostRun r = print(e, QStringLiteral("7030,7031"),
                                {QStringLiteral("--today"), QStringLiteral("20/01/2025"), QStringLiteral("--number"),
                                 QString::number(number), QStringLiteral("--kind"), QStringLiteral("1")});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("2 page(s)"))) << r.out.toStdString();
        const QString txt = readAll(file(QStringLiteral("out.txt")));
        // The month comes from --today, 20/01/2025, so the check does not depend on the day the
        // test runs.
        EXPECT_TRUE(txt.contains(QStringLiteral("Janeiro"))) << txt.toStdString();
        EXPECT_TRUE(txt.contains(QStringLiteral("DIVERSOS")));   // two customers in two cities
        EXPECT_TRUE(QFile::exists(file(QStringLiteral("out.pdf"))));
        // Kind 1 appears as the letter C. For the first export the list is fourteen times "C|701",
        // followed by the two lots of the load that must stay without a stamp.
        QStringList expected(14, QStringLiteral("C|%1").arg(number));
        expected << QStringLiteral("-|0") << QStringLiteral("-|0");   // SIF 4567 and 5890
        EXPECT_EQ(lots(), expected);
    }
}

TEST_F(PrintFamiliesCommand, TheDayAndTheBillingMethodReachThePrint)
{
    // Other mode: the certificate footer prints the host's footer total, the
    // whole load's weight, on both pages; the day comes from --today.
    HostRun r = print("ex_impressao_certificado_sanitario_caledrin", QStringLiteral("7030,7031"),
                      {QStringLiteral("--today"), QStringLiteral("07/09/2023")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QString txt = readAll(file(QStringLiteral("out.txt")));
    EXPECT_EQ(txt.count(QStringLiteral("15,100.000")), 2) << txt.toStdString();

    // The setting is changed in the database itself, so it holds for every run that follows in
    // this test. The run that needs the other mode has to come before it.
    r = host({QStringLiteral("sql"), QStringLiteral("--db"), db(),
              QStringLiteral("UPDATE VEXOR.CONFIG_VEXOR SET CALCULO_FATURAMENTO = 'METODO_C'")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = print("ex_impressao_guia_transito_zelbrant", QStringLiteral("7030,7031"),
              {QStringLiteral("--today"), QStringLiteral("07/09/2023")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    txt = readAll(file(QStringLiteral("out.txt")));
    EXPECT_TRUE(txt.contains(QStringLiteral("Setembro"))) << txt.toStdString();
    // Runs without --today, so only the totals are checked here and no date.
    r = print("ex_impressao_certificado_sanitario_caledrin", QStringLiteral("7030,7031"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    txt = readAll(file(QStringLiteral("out.txt")));
    EXPECT_TRUE(txt.contains(QStringLiteral("Totais"))) << txt.toStdString();
    EXPECT_EQ(txt.count(QStringLiteral("15,100.000")), 0);   // each page its own totals now

    // February has no day 31. The command must refuse the option, naming it, with exit code 2,
    // which differs from the 3 given when there is nothing to print.
    r = print("ex_impressao_certificado_sanitario_caledrin", QStringLiteral("7030"),
              {QStringLiteral("--today"), QStringLiteral("31/02/2025")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("--today"))) << r.err.toStdString();
}

TEST_F(PrintFamiliesCommand, AnOrderWithoutInvoicesStopsThreeDocumentsAndGivesTheOthersAnEmptyBand)
{
    for (const char *e : kExports) {
        SCOPED_TRACE(e);
        // The exports share one output file, so a text left by the export before would spoil the
        // check that a refused document writes none.
        QFile::remove(file(QStringLiteral("out.txt")));
        const HostRun r = print(e, QStringLiteral("7003"));
        const QString name = QLatin1String(e);
        // These three certificates stop with a message when the order gives no product. The other
        // two certificates and both guides still print one page.
        const bool checks = name.endsWith(QLatin1String("certificado_sanitario_ressaly"))
                            || name.endsWith(QLatin1String("certificado_sanitario_zelbrant"))
                            || name.endsWith(QLatin1String("certificado_sanitario_plovar_alimentos"));
        if (checks) {
            EXPECT_EQ(r.exitCode, 3);
            EXPECT_TRUE(r.err.contains(QStringLiteral("Não há produtos para imprimir!"))) << r.err.toStdString();
            // The refusal must come before any output is written, not only change the exit code.
            EXPECT_FALSE(QFile::exists(file(QStringLiteral("out.txt"))));
        } else {
            EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
            EXPECT_TRUE(r.out.contains(QStringLiteral("1 page(s)"))) << r.out.toStdString();
        }
    }
}

TEST_F(PrintFamiliesCommand, TheHostsClockMovesSysdateWithTheModulesDate)
{
    vexor::host::HostSession session({.dbDir = db().toStdString(), .sessionParams = {}});
    // One call on the session has to move two clocks: the date the modules read through vexor::ui
    // and the SYSDATE of the database. The test checks them one after the other.
    session.setClockOffset(vexor::ui::ClockOffsetForDay(QDate(2023, 9, 7)));
    EXPECT_EQ(vexor::ui::Date(), vexor::ui::EncodeDate(2023, 9, 7));
    {
        // The block ends the query before the session that owns its connection is closed.
        vexor::db::Query q;
        q.setConnection(&session.connection());
        q.SQL.Add(QStringLiteral("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY') HOJE FROM DUAL"));
        q.Open();
        EXPECT_EQ(q.Fields[0]->AsString(), QStringLiteral("07/09/2023"));
    }
    session.close();
    // The offset belongs to the process, not to the session. Left in place, it would move the date
    // for the tests that run later in the same program.
    vexor::ui::SetClockOffset(0);
}

} // namespace
