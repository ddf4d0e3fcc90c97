// `vexor-host print` end to end: a fresh demo database made by `vexor-host
// init-db`, the module loaded by the host process, the document written as
// text and PDF, and the lots of the printed orders stamped and committed.
#include "hostdb/HostDatabase.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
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
    const HostRun r = host({QStringLiteral("print"), QStringLiteral("ex_impressao_guia_transito_pelmora"),
                        QStringLiteral("--db"), db(), QStringLiteral("--orders"), QStringLiteral("7003"),
                        QStringLiteral("--txt"), file("nada.txt"), QStringLiteral("--pdf"), file("nada.pdf")});
    EXPECT_EQ(r.exitCode, 3) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Não há produtos para imprimir!"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(file("nada.txt")));
    EXPECT_FALSE(QFile::exists(file("nada.pdf")));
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

} // namespace
