// `vexor-host print` with the classic certificates: each prints from the
// demo data and stamps no lot; the exports that write their own report
// statement refuse screen-file rows for it; the screen file's order-grid
// selection and memo width, and their mistakes.
#include "../common/HostRun.h"
#include "hostdb/HostDatabase.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using vexor::test::HostRun;
using vexor::test::host;
using vexor::test::readAll;

// Each test drives the host through print(), reads the results back from out.txt, and counts
// stamps with stampedLots(), which opens the same db() folder on its own after the run has ended.
// The file names are fixed, so a test has to look at one run's output before it starts the next.
class ClassicPrintCommand : public vexor::test::DemoDbTest {
protected:
    // Every call rewrites the same screen.txt, so a returned path stands for the latest text only.
    // Run the host with one screen before writing another.
    QString writeScreen(const QString &text) const
    {
        const QString path = file(QStringLiteral("screen.txt"));
        QFile f(path);
        // A failed open is an EXPECT because gtest's ASSERT macros return without a value and do
        // not compile in a function that returns a QString.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
        // The local QFile closes on return, which flushes the text before the caller passes the
        // path to the host.
        return path;
    }
    HostRun print(const QString &exportName, const QStringList &more)
    {
        // The options in more follow the fixed ones, so a caller adds only what differs: orders, a
        // stamp or a screen file.
        return host(QStringList{QStringLiteral("print"), exportName, QStringLiteral("--db"), db(),
                                QStringLiteral("--txt"), file(QStringLiteral("out.txt")), QStringLiteral("--pdf"),
                                file(QStringLiteral("out.pdf"))}
                    + more);
    }
    // Lots of the classic loads that carry a stamp (with this kind and number, when given).
    int stampedLots(const QString &stamp = {}) const
    {
        auto database = vexor::hostdb::HostDatabase::openFolder(db());
        vexor::db::Connection &c = database.open();
        int n = 0;
        {
            // The inner block destroys the query before its connection is closed below; n is
            // declared outside so that the count survives it.
            vexor::db::Query q;
            q.setConnection(&c);
            // A stamp such as G|601 must equal kind, bar and number joined. Without an argument, S
            // has to arrive as NULL so that the last condition holds for every stamped lot.
            q.SQL.Add(QStringLiteral("SELECT COUNT(*) FROM VEXOR_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA BETWEEN 9080 AND 9099 "
                                     "AND TIPO_DOCUMENTO IS NOT NULL AND (:S IS NULL OR TIPO_DOCUMENTO || '|' || NUMERO_DOCUMENTO = :S)"));
            q.ParamByName(QStringLiteral("S"))->setAsString(stamp);
            q.Open();
            // COUNT(*) without grouping gives exactly one row, even when nothing matches, so the
            // field is read without an end-of-data check.
            n = q.Fields[0]->AsInteger();
        }
        vexor::db::Session::instance().close(c);
        return n;
    }

};

TEST_F(ClassicPrintCommand, EachCertificatePrintsFromTheDemoDataAndStampsNothing)
{
    struct Case {
        const char *exportName;
        const char *orders;
        const char *expected;   // a text of the document
        int pages;
    };
    // The same three orders give two pages in the first case and three in the next two, so the
    // page count belongs to the export and not to the orders. The text 31002 comes with order
    // 7041: it disappears when the grid test below leaves that order out.
    const Case cases[] = {
        {"ex_impressao_certificado_sanitario_tarnwick", "7040,7041,7042", "CARNE SUINA RESFRIADA - MIX", 2},
        {"ex_impressao_certificado_sanitario_tarnwicknorte", "7040,7041,7042", "31002", 3},
        {"ex_impressao_certificado_sanitario_olvencia", "7040,7041,7042", "Obs:PRODUTO RESFRIADO", 3},
        {"ex_impressao_certificado_sanitario_quendor", "7043", "SOLTAVERA QUENDOR - S.I.F.: 7890", 1},
        {"ex_impressao_certificado_sanitario_quendor_para", "7043", "7890 - SOLTAVERA", 1},
        {"ex_impressao_certificado_sanitario_vintaro", "7043", "VIN TAROS - SIF 7890", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.exportName);
        // Kind and number are passed although no stamp is expected: an export that did stamp would
        // then have a value to write.
        const HostRun r = print(QLatin1String(c.exportName),
                                {QStringLiteral("--orders"), QLatin1String(c.orders), QStringLiteral("--kind"),
                                 QStringLiteral("1"), QStringLiteral("--number"), QStringLiteral("555")});
        // This must stop the test: after a failed run, out.txt could still hold the previous
        // certificate and the checks below would read that.
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("%1 page(s)").arg(c.pages))) << r.out.toStdString();
        const QString txt = readAll(file(QStringLiteral("out.txt")));
        EXPECT_TRUE(txt.contains(QLatin1String(c.expected))) << txt.toStdString();
        EXPECT_FALSE(r.err.contains(QStringLiteral("Erro #"))) << r.err.toStdString();
    }
    // One count after the loop covers all six prints, since a stamp left by an earlier one would
    // still be in the database.
    EXPECT_EQ(stampedLots(), 0);
}

TEST_F(ClassicPrintCommand, EachLoadGuidePrintsAndStampsTheLoadsLots)
{
    const char *const guides[] = {"ex_ImpressaoGuiaTransitoHalvern", "ex_impressao_guia_transito_caledrin",
                                  "ex_impressao_guia_transito_drevik", "ex_impressao_guia_transito_halvern_lumbreth",
                                  "ex_impressao_guia_transito_morvessa", "ex_ImpressaoGuiaTransitoRessaly"};
    // The increment comes before the use, so the guides get 601 to 606. With a new number each
    // time, stamps left by the previous guide cannot satisfy the check.
    int number = 600;
    for (const char *g : guides) {
        SCOPED_TRACE(g);
        const HostRun r = print(QLatin1String(g), {QStringLiteral("--orders"), QStringLiteral("7040,7041,7042"),
                                                   QStringLiteral("--kind"), QStringLiteral("0"), QStringLiteral("--number"),
                                                   QString::number(++number)});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(readAll(file(QStringLiteral("out.txt"))).contains(QStringLiteral("CARNE BOVINA RESFRIADA - COSTELA")));
        // Every lot of the load's three orders (plant 3, SIF 3456), not plant 4's.
        EXPECT_EQ(stampedLots(QStringLiteral("G|%1").arg(number)), 15);
        // The total stays at 15 while the number changes: after the second guide all 15 lots read
        // G|602, so the new stamp replaced G|601 and no other lot in the range was touched.
        EXPECT_EQ(stampedLots(), 15);
    }
    // A load without invoiced products stops the ressaly guide before anything is printed or stamped.
    const HostRun r = print(QStringLiteral("ex_ImpressaoGuiaTransitoRessaly"),
                            {QStringLiteral("--orders"), QStringLiteral("7003"), QStringLiteral("--number"),
                             QStringLiteral("700")});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Não há produtos para imprimir!"))) << r.err.toStdString();
    // Counted by number, because the loop above has already left 15 lots stamped G|606 and the
    // plain total could not be zero.
    EXPECT_EQ(stampedLots(QStringLiteral("G|700")), 0);
}

TEST_F(ClassicPrintCommand, ExportsWithTheirOwnStatementRefuseReportRows)
{
    const QString path = writeScreen(QStringLiteral("[screen]\n"
                                                    "orders = 7040\n"
                                                    "\n"
                                                    "[Q_Relatorio]\n"
                                                    "SEQUENCIAL_PEDIDO:N | DESCRICAO\n"
                                                    "7040 | ITEM\n"));
    for (const char *e : {"ex_impressao_certificado_sanitario_tarnwicknorte", "ex_impressao_certificado_sanitario_olvencia"}) {
        SCOPED_TRACE(e);
        const HostRun r = print(QLatin1String(e), {QStringLiteral("--screen"), path});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(QStringLiteral("line 4"))) << r.err.toStdString();
        // This proves something only while no earlier print in this test has written out.txt, so
        // keep successful runs out of it.
        EXPECT_FALSE(QFile::exists(file(QStringLiteral("out.txt"))));
    }
    // Tarnwick reads the rows the host gives it: a missing column reaches the host.
    const HostRun r = print(QStringLiteral("ex_impressao_certificado_sanitario_tarnwick"), {QStringLiteral("--screen"), path});
    // Exit code 1, not 2: the rows are accepted here and the run fails later, on a column that
    // they do not have.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("CONSIGNATARIO"))) << r.err.toStdString();
}

TEST_F(ClassicPrintCommand, TheOrderGridAndTheMemoWidthFromAScreenFile)
{
    // North prints the orders selected in the grid: two invoices, two pages.
    HostRun r = print(QStringLiteral("ex_impressao_certificado_sanitario_tarnwicknorte"),
                      {QStringLiteral("--orders"), QStringLiteral("7040,7041,7042"), QStringLiteral("--screen"),
                       writeScreen(QStringLiteral("[screen]\nDBGrid2 = 7040, 7042\nMemo1.WrapWidth = 0\n"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("2 page(s)"))) << r.out.toStdString();
    // Order 7041 is in the load but not in the grid, so its text must be missing, and the page
    // count falls from three to two.
    EXPECT_FALSE(readAll(file(QStringLiteral("out.txt"))).contains(QStringLiteral("31002")));

    struct Bad {
        const char *screen;
        const char *message;
    };
    const Bad bad[] = {
        {"[screen]\n# the grid\nDBGrid2 = 7040, 7099\n", "line 3: DBGrid2: order 7099 is not in Q_Pedidos"},
        {"[screen]\nDBGrid2 = 7040, x\n", "line 2: DBGrid2: 'x' is not a whole number"},
        {"[screen]\n\nMemo1.WrapWidth = -1\n", "line 3: Memo1.WrapWidth: '-1' is out of range (0 to 2147483647)"},
    };
    for (const Bad &b : bad) {
        SCOPED_TRACE(b.screen);
        // The arguments are evaluated before print() runs, so each bad text is in screen.txt by
        // the time the host reads it.
        r = print(QStringLiteral("ex_impressao_certificado_sanitario_tarnwicknorte"),
                  {QStringLiteral("--orders"), QStringLiteral("7040,7041,7042"), QStringLiteral("--screen"),
                   writeScreen(QLatin1String(b.screen))});
        EXPECT_NE(r.exitCode, 0);
        EXPECT_TRUE(r.err.contains(QLatin1String(b.message))) << r.err.toStdString();
    }
}

} // namespace
