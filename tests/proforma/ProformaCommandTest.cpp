// vexor-host proforma end to end: the module loaded with dlopen, the list
// and its detail driven by the runner's script on a demo database.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct HostRun {
    int code = -1;
    QString out, err;
};

class ProformaCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const HostRun r = host({QStringLiteral("init-db"), QStringLiteral("--db"), db()});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
    }
    QString db() const { return dir.filePath(QStringLiteral("db")); }
    HostRun host(const QStringList &args) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VEXOR_HOST_BINARY), args);
        p.waitForFinished(60000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }
    HostRun proforma(const QString &script, const QStringList &more = {}) const
    {
        const QString path = dir.filePath(QStringLiteral("p.txt"));
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(script.toUtf8());
        f.close();
        return host(QStringList{QStringLiteral("proforma"), QStringLiteral("--db"), db(), QStringLiteral("--script"), path} + more);
    }
    QString sql(const QString &statement) const
    {
        return host({QStringLiteral("sql"), QStringLiteral("--db"), db(), statement}).out;
    }
    QTemporaryDir dir;
};

// The README's example.
TEST_F(ProformaCommand, ScriptRefusesThePrintAndSavesTheDetail)
{
    const QString shot = dir.filePath(QStringLiteral("detalhe.png"));
    const HostRun r = proforma(QStringLiteral("tab 1\nlocate 1001\nclick B_Print\nlocate 1000\nclick B_Altera\n"
                                              "set dbeEmbarque MARCH/2026\nshot %1\nclick B_Grava\n").arg(shot));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Information: Só é permitido imprimir uma Proforma que esteja Fechada ou Venda Efetivada!\n"
                                    "modal: TF_ProformaDetalhe \"Detalhe Proforma\" -> Cancel\n"));
    EXPECT_TRUE(QFile::exists(shot));
    EXPECT_EQ(sql(QStringLiteral("SELECT NUMERO_PROFORMA, EMBARQUE FROM VEXOR_VEN.PROFORMA WHERE ID_PROFORMA = 1000")),
              QStringLiteral("NUMERO_PROFORMA\tEMBARQUE\nPEL/35\tMARCH/2026\n"));
}

TEST_F(ProformaCommand, BadArgumentsExit2AndAStepThatCannotRunExits4)
{
    for (const QStringList &args : {QStringList{QStringLiteral("--company"), QStringLiteral("x")},
                                    QStringList{QStringLiteral("--server-offset"), QStringLiteral("1h")},
                                    QStringList{QStringLiteral("extra")}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        EXPECT_EQ(proforma(QStringLiteral("tab 0\n"), args).code, 2);
    }
    EXPECT_EQ(proforma(QStringLiteral("wiggle B_Novo\n")).code, 2);
    const HostRun r = proforma(QStringLiteral("locate 1001\n"));
    EXPECT_EQ(r.code, 4);
    EXPECT_TRUE(r.err.contains(QStringLiteral("script line 1 (locate): the list shows no proforma 1001"))) << r.err.toStdString();
    // A read-only detail for a user who may not maintain.
    const HostRun ro = proforma(QStringLiteral("tab 1\nlocate 1000\nclick B_Altera\nclick B_Grava\n"),
                                {QStringLiteral("--user"), QStringLiteral("CONSULTA")});
    EXPECT_EQ(ro.code, 4);
    EXPECT_TRUE(ro.err.contains(QStringLiteral("'B_Grava' is disabled"))) << ro.err.toStdString();
}

TEST_F(ProformaCommand, AModalListRefusesAServerClockFarAway)
{
    const HostRun r = host({QStringLiteral("proforma"), QStringLiteral("--db"), db(), QStringLiteral("--modal"),
                            QStringLiteral("--server-offset"), QStringLiteral("14400")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Warning: Data/hora do servidor é muito diferente do computador local.\n"));
}

} // namespace
