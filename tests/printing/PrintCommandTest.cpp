// `vexor-host print` end to end: a fresh demo database made by `vexor-host
// init-db`, the module loaded by the host process, the document written as
// text and PDF, and the lots of the printed orders stamped and committed.
#include "hostdb/HostDatabase.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct HostRun {
    int exitCode = -1;
    QString out, err;
};

HostRun host(const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VEXOR_HOST_BINARY), args);
    if (!p.waitForFinished(120000))
        p.kill();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QString readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class PrintCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const HostRun init = host({QStringLiteral("init-db"), QStringLiteral("--db"), db()});
        ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
    }
    QString db() const { return dir.filePath(QStringLiteral("db")); }
    QString file(const char *name) const { return dir.filePath(QLatin1String(name)); }

    // TIPO_DOCUMENTO|NUMERO_DOCUMENTO of the lots, by id, read after the host process ended.
    QStringList lots(const QList<int> &ids) const
    {
        auto database = vexor::hostdb::HostDatabase::openFolder(db());
        vexor::db::Connection &c = database.open();
        QStringList out;
        {
            vexor::db::Query q;
            q.setConnection(&c);
            q.SQL.Add(QStringLiteral("SELECT ID_LOTE_ENTRADA, NVL(TIPO_DOCUMENTO, '-'), NVL(NUMERO_DOCUMENTO, 0) "
                                     "FROM VEXOR_PCP.LOTE_ENTRADA ORDER BY ID_LOTE_ENTRADA"));
            q.Open();
            for (; !q.Eof(); q.Next())
                if (ids.contains(q.Fields[0]->AsInteger()))
                    out << q.Fields[1]->AsString() + QLatin1Char('|') + q.Fields[2]->AsString();
        }
        vexor::db::Session::instance().close(c);
        return out;
    }

    QTemporaryDir dir;
};

TEST_F(PrintCommand, PrintsTheGuideAndCommitsTheStamps)
{
    const HostRun r = host({QStringLiteral("print"), QStringLiteral("ex_impressao_guia_transito_pelmora"),
                        QStringLiteral("--db"), db(), QStringLiteral("--orders"), QStringLiteral("7001,7002"),
                        QStringLiteral("--number"), QStringLiteral("4321"), QStringLiteral("--kind"), QStringLiteral("1"),
                        QStringLiteral("--txt"), file("guia.txt"), QStringLiteral("--pdf"), file("guia.pdf")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String("1 page(s), document 4321, orders 7001 7002"))) << r.out.toStdString();
    EXPECT_FALSE(r.err.contains(QLatin1String("Erro #09"))) << r.err.toStdString();

    const QString text = readAll(file("guia.txt"));
    for (const char *expected : {"CARNE BOVINA RESFRIADA - PICANHA", "CARNE BOVINA CONGELADA - ALCATRA", "15231,15232",
                                 "ROD: MSA1B23 / MSC4D56", "CARGA INSPECIONADA NO EMBARQUE PELO SIF 1234."})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
    EXPECT_TRUE(readAll(file("guia.pdf")).startsWith(QLatin1String("%PDF")));

    // Lots of the printed items with the company's SIF; 9006 is another
    // establishment's, 9007 belongs to an order not printed.
    EXPECT_EQ(lots({9001, 9002, 9003, 9004, 9005, 9006, 9007}),
              QStringList({"C|4321", "C|4321", "C|4321", "C|4321", "C|4321", "-|0", "-|0"}));
}

TEST_F(PrintCommand, NothingToPrintAbortsAndWritesNothing)
{
    for (const char *exportName : {"ex_impressao_guia_transito_pelmora", "ex_impressao_guia_transito_dunmoric",
                                   "ex_impressao_certificado_sanitario_wistaro"}) {
        SCOPED_TRACE(exportName);
        const HostRun r = host({QStringLiteral("print"), QLatin1String(exportName),
                            QStringLiteral("--db"), db(), QStringLiteral("--orders"), QStringLiteral("7003"),
                            QStringLiteral("--txt"), file("nada.txt"), QStringLiteral("--pdf"), file("nada.pdf")});
        EXPECT_EQ(r.exitCode, 3) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("Não há produtos para imprimir!"))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(file("nada.txt")));
        EXPECT_FALSE(QFile::exists(file("nada.pdf")));
    }
}

TEST_F(PrintCommand, PrintsFromAScreenFile)
{
    QFile screen(file("tela.txt"));
    ASSERT_TRUE(screen.open(QIODevice::WriteOnly));
    screen.write("[screen]\n"
                 "edit_consignatario = CONSIGNATARIO DA TELA\n"
                 "edit_data_emissao = 08/01/2025\n"
                 "KalmetDateTimeEdit3 = 07:15\n"
                 "edVias = 3\n"
                 "orders = 7004\n"
                 "[Memo1]\n"
                 "OBSERVACAO DIGITADA NA TELA\n");
    screen.close();
    const HostRun r = host({QStringLiteral("print"), QStringLiteral("ex_impressao_guia_transito_pelmora"),
                        QStringLiteral("--db"), db(), QStringLiteral("--screen"), file("tela.txt"),
                        QStringLiteral("--number"), QStringLiteral("12"), QStringLiteral("--txt"), file("t.txt"),
                        QStringLiteral("--pdf"), file("t.pdf")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString text = readAll(file("t.txt"));
    for (const char *expected : {"FARINHA DE CARNE E OSSOS - USO EM RACAO ANIMAL", "CONSIGNATARIO DA TELA",
                                 "OBSERVACAO DIGITADA NA TELA PRODUTO NAO COMESTIVEL.", "Janeiro", "2025"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
    // The copies come from the host's numeric edit, read by the module (inedible layout: line 48).
    EXPECT_EQ(text.split(QLatin1Char('\n')).value(47).mid(103), QStringLiteral("03"));
    EXPECT_EQ(lots({9007}), QStringList({"G|12"}));
}

TEST_F(PrintCommand, RefusesBadArgumentsAndUnknownExports)
{
    struct Case {
        QStringList args;
        int exitCode;
    };
    const QString out = file("x.txt"), pdf = file("x.pdf");
    const Case cases[] = {
        {{QStringLiteral("print"), QStringLiteral("ex_impressao_guia_transito_pelmora"), QStringLiteral("--orders"),
          QStringLiteral("7001")},
         2},
        {{QStringLiteral("print"), QStringLiteral("ex_impressao_guia_transito_pelmora"), QStringLiteral("--orders"),
          QStringLiteral("x"), QStringLiteral("--txt"), out, QStringLiteral("--pdf"), pdf},
         2},
        {{QStringLiteral("print"), QStringLiteral("ex_nao_existe"), QStringLiteral("--db"), db(),
          QStringLiteral("--orders"), QStringLiteral("7001"), QStringLiteral("--txt"), out, QStringLiteral("--pdf"), pdf},
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const HostRun r = host(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_FALSE(QFile::exists(out));
    }
    EXPECT_EQ(lots({9001}), QStringList({"-|0"}));
}

// Each full-layout export on the demo data: printed without a refused
// position, its orders' lots stamped with its kind and number.
TEST_F(PrintCommand, EveryFullLayoutExportPrintsTheDemoData)
{
    struct Case {
        const char *exportName;
        const char *orders;
        const char *kind;
        int firstLot, lastLot;
        const char *shows;
    };
    const Case cases[] = {
        {"ex_impressao_certificado_sanitario_sadrevo", "7016", "1", 9058, 9059, "IND. COM. ALIM. QUERANTELA LTDA"},
        {"ex_impressao_guia_transito_pelmora_fenwarel", "7013,7014,7015", "0", 9040, 9057, "DIVERSOS"},
        {"ex_ImpressaoGuiaTransitoPelmoraDrevik", "7010,7011,7012", "0", 9020, 9039, "ROD: TOC3X21 / TOD4W32"},
        {"ex_impressao_guia_transito_dunmoric", "7010,7011,7012", "0", 9020, 9039, "CARNE BOVINA CONGELADA - ACEM"},
        {"ex_impressao_certificado_sanitario_wistaro", "7010,7011,7012", "1", 9020, 9039, "FRIGORIFICO WISTARO LTDA"},
        {"ex_impressao_certificado_sanitario_pelmora", "7013,7014,7015", "1", 9040, 9057, "COURO BOVINO SALGADO"},
        {"ex_impressao_certificado_sanitario_pelmora_fenwarel", "7016", "1", 9058, 9059, "FARINHA DE SANGUE"},
        {"ex_impressao_certificado_sanitario_pelmora_brisolde", "7016", "2", 9058, 9059, "COOPERATIVA AGROINDUSTRIAL DOS PROD"},
        {"ex_ImpressaoCertificadoSanitarioPelmoraDrevik", "7010,7011,7012", "2", 9020, 9039, "CARNE BOVINA CONGELADA - CUPIM"},
    };
    int number = 700;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.exportName);
        ++number;
        const HostRun r = host({QStringLiteral("print"), QLatin1String(c.exportName), QStringLiteral("--db"), db(),
                                QStringLiteral("--orders"), QLatin1String(c.orders), QStringLiteral("--kind"),
                                QLatin1String(c.kind), QStringLiteral("--number"), QString::number(number),
                                QStringLiteral("--txt"), file("doc.txt"), QStringLiteral("--pdf"), file("doc.pdf")});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QLatin1String("Erro #09"))) << r.err.toStdString();
        EXPECT_TRUE(readAll(file("doc.txt")).contains(QLatin1String(c.shows))) << c.shows;
        QList<int> ids;
        QStringList stamped;
        for (int id = c.firstLot; id <= c.lastLot; ++id) {
            ids << id;
            stamped << QStringLiteral("%1|%2").arg(QLatin1String(c.kind) == QLatin1String("0") ? "G" : "C").arg(number);
        }
        EXPECT_EQ(lots(ids), stamped);
    }
    // The Brisolde form cuts the customer's long name to 36 characters.
    EXPECT_FALSE(readAll(file("doc.txt")).contains(QLatin1String("COOPERATIVA AGROINDUSTRIAL DOS PRODUTORES")));
}

// The example screen files of host/screens print with the command their
// first line gives.
TEST_F(PrintCommand, ExampleScreenFilesPrint)
{
    const QDir screens(QStringLiteral(VEXOR_SCREENS_DIR));
    const QStringList names = screens.entryList({QStringLiteral("*.screen")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString first = readAll(screens.filePath(name)).section(QLatin1Char('\n'), 0, 0);
        const QStringList words = first.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_GE(words.size(), 4);
        ASSERT_EQ(words.mid(0, 3), (QStringList{QStringLiteral("#"), QStringLiteral("vexor-host"), QStringLiteral("print")}));
        const HostRun r = host({QStringLiteral("print"), words[3], QStringLiteral("--db"), db(), QStringLiteral("--screen"),
                                screens.filePath(name), QStringLiteral("--txt"), file("s.txt"), QStringLiteral("--pdf"),
                                file("s.pdf")});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QLatin1String("Erro #09"))) << r.err.toStdString();
    }
}

// A report query without a column the document reads: the dataset's error
// names it, exit 1, the stamps made before it rolled back, nothing written.
TEST_F(PrintCommand, AMissingColumnFailsAndLeavesNothingBehind)
{
    QFile screen(file("sem-placa.txt"));
    ASSERT_TRUE(screen.open(QIODevice::WriteOnly));
    screen.write("[screen]\n"
                 "orders = 7016\n"
                 "[Q_Relatorio]\n"
                 "SEQUENCIAL_PEDIDO:N | SEQUENCIAL_PRODUTO:N | DESCRICAO | PESO:N | QUANTIDADE:N | NATUREZA_VOLUME"
                 " | CONSIGNATARIO | DESTINO | REMETENTE | EMBARCADOR | NOTAS | PONTO_EMBARQUE | MARCA"
                 " | ESTABELECIMENTO_ORIGEM | SIF:N | PLACAS | NUMERO_LACRE | OBSERVACAO_CERTIFICADO\n"
                 "7016 | 130 | COURO | 4500 | 150 | FARDO | C | D | R | E | 9101 | P | M |  | 7788 |  | L | \n");
    screen.close();
    const HostRun r = host({QStringLiteral("print"), QStringLiteral("ex_impressao_certificado_sanitario_pelmora_fenwarel"),
                            QStringLiteral("--db"), db(), QStringLiteral("--screen"), file("sem-placa.txt"),
                            QStringLiteral("--txt"), file("f.txt"), QStringLiteral("--pdf"), file("f.pdf")});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QLatin1String("PLACA_VEICULO"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(file("f.txt")));
    EXPECT_FALSE(QFile::exists(file("f.pdf")));
    EXPECT_EQ(lots({9058, 9059}), QStringList({"-|0", "-|0"}));
}

} // namespace
