// The module's 38 print exports: each once in the table it gives the host,
// and each printed by `vexor-host print` from the demo data (the load of
// plant 3, the full-layout loads, load 520; the stand-alone documents from
// the demo's typed products). Also what vexor-host refuses for the two
// stand-alone exports.
#include "../common/HostRun.h"
#include "host/ModuleLoader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <cstring>

namespace {

using vexor::test::HostRun;
using vexor::test::host;
using vexor::test::readAll;

// Every print export, the demo orders it prints (none: the stand-alone
// screen's typed products) and the document kind.
struct Demo {
    const char *exportName;
    // Null orders mark a stand-alone export. EachPrintsTheDemoData tests this field alone before
    // it passes both options, so an entry with orders needs a kind as well.
    const char *orders;
    const char *kind;
};
// Serves both as the list of names the export table is compared with and as the list of prints to
// run. A new export needs its entry here, or the table test fails on the count and on the names.
constexpr Demo kDemo[] = {
    {"ex_impressao_guia_transito_pelmora", "7001,7002", "0"},
    {"ex_impressao_guia_transito_pelmora_fenwarel", "7013,7014,7015", "0"},
    {"ex_ImpressaoGuiaTransitoPelmoraDrevik", "7010,7011,7012", "0"},
    {"ex_impressao_guia_transito_dunmoric", "7010,7011,7012", "0"},
    {"ex_impressao_certificado_sanitario_sadrevo", "7016", "1"},
    {"ex_impressao_certificado_sanitario_wistaro", "7010,7011,7012", "1"},
    {"ex_impressao_certificado_sanitario_pelmora", "7013,7014,7015", "1"},
    {"ex_impressao_certificado_sanitario_pelmora_fenwarel", "7016", "1"},
    {"ex_impressao_certificado_sanitario_pelmora_brisolde", "7016", "2"},
    {"ex_ImpressaoCertificadoSanitarioPelmoraDrevik", "7010,7011,7012", "2"},
    {"ex_impressao_certificado_sanitario_ressaly", "7030,7031", "1"},
    {"ex_impressao_certificado_sanitario_morvessa", "7030,7031", "1"},
    {"ex_impressao_certificado_sanitario_caledrin", "7030,7031", "1"},
    {"ex_impressao_certificado_sanitario_zelbrant", "7030,7031", "1"},
    {"ex_impressao_certificado_sanitario_plovar_alimentos", "7030,7031", "1"},
    {"ex_impressao_guia_transito_zelbrant", "7030,7031", "0"},
    {"ex_impressao_guia_transito_plovar_alimentos", "7030,7031", "0"},
    {"ex_impressao_certificado_sanitario_tarnwick", "7040,7041,7042", "1"},
    {"ex_impressao_certificado_sanitario_tarnwicknorte", "7040,7041,7042", "1"},
    {"ex_impressao_certificado_sanitario_olvencia", "7040,7041,7042", "1"},
    {"ex_impressao_certificado_sanitario_quendor", "7040,7041,7042", "1"},
    {"ex_impressao_certificado_sanitario_quendor_para", "7040,7041,7042", "1"},
    {"ex_impressao_certificado_sanitario_vintaro", "7043", "1"},
    {"ex_ImpressaoGuiaTransitoHalvern", "7040,7041,7042", "0"},
    {"ex_impressao_guia_transito_caledrin", "7040,7041,7042", "0"},
    {"ex_impressao_guia_transito_drevik", "7040,7041,7042", "0"},
    {"ex_impressao_guia_transito_halvern_lumbreth", "7040,7041,7042", "0"},
    {"ex_impressao_guia_transito_morvessa", "7040,7041,7042", "0"},
    {"ex_ImpressaoGuiaTransitoRessaly", "7040,7041,7042", "0"},
    {"ex_impressao_certificado_sanitario_avulso_olvencia", nullptr, nullptr},
    {"ex_impressao_guia_transito_avulso_olvencia", nullptr, nullptr},
    {"ex_impressao_guia_transito_tarnwick", "7040,7041,7042", "0"},
    {"ex_impressao_guia_transito_tarnwicknorte", "7040,7041,7042", "0"},
    {"ex_impressao_guia_transito_olvenciabeef", "7040,7041,7042", "0"},
    {"ex_impressao_guia_transito_quendor", "7040,7041,7042", "0"},
    {"ex_impressao_guia_transito_quendor_para", "7040,7041,7042", "0"},
    {"ex_impressao_guia_transito_kestrana", "7040,7041,7042", "0"},
    {"ex_impressao_guia_transito_yarrowel", "7040,7041,7042", "0"},
};

// Runs the host program on the fixture's demo database. Both helpers pass the same db(), so sql()
// can show whether a print changed the data.
class AllPrintExports : public vexor::test::DemoDbTest {
protected:
    // Both outputs have fixed names, so a second print in the same test replaces the files of the
    // first; a test has to read out.txt before it prints again.
    HostRun print(const char *exportName, const QStringList &more)
    {
        return host(QStringList{QStringLiteral("print"), QLatin1String(exportName), QStringLiteral("--db"), db(),
                                QStringLiteral("--txt"), file(QStringLiteral("out.txt")), QStringLiteral("--pdf"),
                                file(QStringLiteral("out.pdf"))} +
                    more);
    }
    // Gives the statement's output as the host prints it. The exit code is checked with EXPECT,
    // since ASSERT returns without a value and does not compile in a function that returns a
    // QString.
    QString sql(const QString &statement)
    {
        const HostRun r = host({QStringLiteral("sql"), QStringLiteral("--db"), db(), statement});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return r.out;
    }

};

// Three checks work together: the lookup finds a repeated name, the sizes compare the raw counts,
// and the set comparison finds a missing or foreign name. With one name given twice the table
// would have 39 rows but still 38 names.
TEST(PrintExportTable, HoldsTheThirtyEightExportsOnceEach)
{
    const vexor::host::ModuleLoader module;
    const auto rows = module.printExports();
    QSet<QString> names;
    int standAlone = 0;
    for (const VexorPrintExportRow &r : rows) {
        // Looked up before it is inserted; the other way round each name would be found and the
        // check would fail for every row.
        EXPECT_FALSE(names.contains(QLatin1String(r.name))) << r.name;
        names.insert(QLatin1String(r.name));
        if (r.hostScreen == VEXOR_SCREEN_CERTIFICADO_INSPECAO_AVULSA)
            ++standAlone;
    }
    QSet<QString> expected;
    for (const Demo &d : kDemo)
        expected.insert(QLatin1String(d.exportName));
    // Counts against the entries of kDemo and not against the set, which would swallow a repeated
    // entry.
    EXPECT_EQ(rows.size(), std::size(kDemo));
    EXPECT_EQ(names, expected);
    EXPECT_EQ(standAlone, 2);
}

TEST_F(AllPrintExports, EachPrintsTheDemoData)
{
    for (const Demo &d : kDemo) {
        SCOPED_TRACE(d.exportName);
        // The same day for every export, so that printed dates do not depend on when the test
        // runs.
        QStringList more{QStringLiteral("--today"), QStringLiteral("06/01/2025")};
        // Stand-alone exports get neither option: the host refuses both for them with exit code 2,
        // as the last test shows.
        if (d.orders)
            more << QStringLiteral("--orders") << QLatin1String(d.orders) << QStringLiteral("--kind") << QLatin1String(d.kind);
        const HostRun r = print(d.exportName, more);
        // Ends the whole loop at the first failed print: the out files could still be those of the
        // export before, and the checks below would then read the wrong document.
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith(QLatin1String(d.exportName))) << r.out.toStdString();
        // Trimmed, so that a transcript of nothing but blanks and line ends counts as empty.
        EXPECT_FALSE(readAll(file(QStringLiteral("out.txt"))).trimmed().isEmpty());
        EXPECT_TRUE(readAll(file(QStringLiteral("out.pdf"))).startsWith(QLatin1String("%PDF")));
    }
}

TEST_F(AllPrintExports, StandAloneExportsPrintTypedProductsAndTouchNothing)
{
    // The two tables are read as text before and after the prints and compared as a whole. ORDER
    // BY is needed for that, since a database may otherwise give the rows in a different order
    // each time.
    const QString before = sql(QStringLiteral("SELECT ID_LOTE_ENTRADA, TIPO_DOCUMENTO, NUMERO_DOCUMENTO FROM "
                                              "VEXOR_PCP.LOTE_ENTRADA ORDER BY 1")) +
                           sql(QStringLiteral("SELECT CHAVE, NUMERO FROM VEXOR.CLAUSULA_IN ORDER BY 1, 2"));
    HostRun r = print("ex_impressao_guia_transito_avulso_olvencia", {QStringLiteral("--today"), QStringLiteral("06/01/2025")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("ex_impressao_guia_transito_avulso_olvencia: 1 page(s), stand-alone document"));
    const QString txt = readAll(file(QStringLiteral("out.txt")));
    EXPECT_TRUE(txt.contains(QLatin1String("MIUDOS SUINOS CONGELADOS - FIGADO E CORACAO")));   // the composition
    EXPECT_TRUE(txt.contains(QLatin1String("BANHA SUINA REFINADA")));                          // the invoicing name
    EXPECT_TRUE(txt.contains(QLatin1String("4,910.750")));                                     // the page's weight
    EXPECT_TRUE(txt.contains(QLatin1String("Janeiro")));

    // A screen file gives its own products, city and edits.
    QFile screen(file(QStringLiteral("avulsa.screen")));
    ASSERT_TRUE(screen.open(QIODevice::WriteOnly));
    // Shows the three forms of a section: [screen] takes name = value lines, [Memo1] takes plain
    // text, and a query takes a line of column names and then its rows, with the cells parted by
    // bars.
    screen.write("[screen]\nEdit8 = 4711\nEdit2 = CLIENTE DA TELA\n[Memo1]\nOBSERVADO\n"
                 "[Q_Empresa]\nDESCRICAO_CIDADE\nCIDADE DA TELA - UF\n"
                 "[Q_Certificado_Avulsa]\nDESCRICAO | PESO:N | VOLUME:N | NATUREZA\nPRODUTO DA TELA | 10 | 1 | SACO\n");
    // Closed before the host starts, since until then written text may still sit in the buffer of
    // QFile.
    screen.close();
    r = print("ex_impressao_certificado_sanitario_avulso_olvencia",
              {QStringLiteral("--screen"), file(QStringLiteral("avulsa.screen"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString cert = readAll(file(QStringLiteral("out.txt")));
    // The three X after OBSERVADO are the start of the padding behind the observation, so this
    // text checks both the memo and its filling.
    for (const char *shown : {"PRODUTO DA TELA", "4711", "CLIENTE DA TELA", "OBSERVADOXXX"})
        EXPECT_TRUE(cert.contains(QLatin1String(shown))) << shown;

    const QString after = sql(QStringLiteral("SELECT ID_LOTE_ENTRADA, TIPO_DOCUMENTO, NUMERO_DOCUMENTO FROM "
                                             "VEXOR_PCP.LOTE_ENTRADA ORDER BY 1")) +
                          sql(QStringLiteral("SELECT CHAVE, NUMERO FROM VEXOR.CLAUSULA_IN ORDER BY 1, 2"));
    EXPECT_EQ(after, before);
}

// Each refused case must give exit code 2, name the reason on the error output and leave no
// out.txt, so the refusal has to come before any output is written.
TEST_F(AllPrintExports, StandAloneExportsRefuseOrdersAndTheOtherScreensNames)
{
    struct Case {
        QStringList args;
        // Null runs the case without a --screen option.
        const char *screen;
        const char *message;
    };
    const Case cases[] = {
        {{QStringLiteral("--orders"), QStringLiteral("7001")}, nullptr, "--orders, --number and --kind do not apply"},
        {{QStringLiteral("--number"), QStringLiteral("5")}, nullptr, "--orders, --number and --kind do not apply"},
        {{QStringLiteral("--kind"), QStringLiteral("1")}, nullptr, "--orders, --number and --kind do not apply"},
        {{}, "[screen]\nEdit2 = A\nedit_consignatario = B\n", "line 3: the stand-alone screen has no edit edit_consignatario"},
        {{}, "[screen]\nEdit2 = A\n\n[Q_Relatorio]\nDESCRICAO\nX\n", "line 4: the stand-alone screen has no query Q_Relatorio"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        QStringList args = c.args;
        if (c.screen) {
            // The last two cases write the same file, so the text of the earlier one must be
            // dropped.
            QFile f(file(QStringLiteral("bad.screen")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.screen);
            f.close();
            args << QStringLiteral("--screen") << file(QStringLiteral("bad.screen"));
        }
        const HostRun r = print("ex_impressao_guia_transito_avulso_olvencia", args);
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
        // Holds only while no case before this one has printed: a single accepted print would
        // leave the file behind for all later cases.
        EXPECT_FALSE(QFile::exists(file(QStringLiteral("out.txt"))));
    }
    // The tarnwick and olvencia guides read Q_Relatorio from the database.
    QFile f(file(QStringLiteral("rel.screen")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The query heading is the third line of this text, the place both refusals below must name.
    f.write("[screen]\norders = 7040\n[Q_Relatorio]\nSEQUENCIAL_PEDIDO:N\n7040\n");
    f.close();
    for (const char *e : {"ex_impressao_guia_transito_tarnwick", "ex_impressao_guia_transito_olvenciabeef"}) {
        SCOPED_TRACE(e);
        const HostRun r = print(e, {QStringLiteral("--screen"), file(QStringLiteral("rel.screen"))});
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String("line 3:"))) << r.err.toStdString();
    }
}

} // namespace
