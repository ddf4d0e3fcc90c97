// vexor-host notify and proforma-report end to end, on a demo database made
// by `vexor-host init-db`.
#include "../common/HostRun.h"
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using vexor::test::HostRun;
using vexor::test::host;

// Passing "-" as the output file makes pdftotext write to stdout, which is read back here. If the
// tool can't start, the result is an empty string, so the contains() checks of the callers fail
// instead of passing by accident.
QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class NotifyCommands : public vexor::test::DemoDbTest {
protected:
    // Returns the full path, so a call can stand directly inside a host argument list. The QFile
    // closes as it goes out of scope, which flushes the text before the host run opens it. UTF-8
    // keeps accented text intact.
    QString write(const char *name, const QString &text) const
    {
        QFile f(file(name));
        f.open(QIODevice::WriteOnly);
        f.write(text.toUtf8());
        return f.fileName();
    }
    // Reads the database through a host run of its own, so a test sees what the earlier runs left
    // in the file, not state held in memory. The result is a header line followed by tab-separated
    // rows, each ended by a newline, and the expected strings must match that exactly.
    QString sql(const QString &statement) const
    {
        return host({QStringLiteral("sql"), QStringLiteral("--db"), db(), statement}).out;
    }
};

} // namespace

TEST_F(NotifyCommands, NotifyShowsTheComposerAndWritesTheOutbox)
{
    const QString anexo = write("extrato.txt", QStringLiteral("saldo em aberto"));
    // The lines run in order: the fields are filled first, and the Yes is queued before the click
    // whose confirmation uses it up.
    const QString script = write("envia.txt", QStringLiteral("set edtAssunto Extrato do mes\n"
                                                             "set meMensagens Segue: <LISTA_ANEXO>\n"
                                                             "answer Yes\n"
                                                             "click btnEnviar\n"));
    const HostRun r = host({QStringLiteral("notify"), QStringLiteral("--db"), db(), QStringLiteral("--process"),
                            QStringLiteral("1"), QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--table"),
                            QStringLiteral("VEXOR_FIN.CLIENTE"), QStringLiteral("--entities"), QStringLiteral("9081,9082"),
                            QStringLiteral("--attach"), anexo, QStringLiteral("--script"), script});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Warning: Notificações Geradas com Sucesso!"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("outbox: 2 rows written")));
    // One outbox row is written per entity, with the entity id in CHAVE: 9081,9082 gives two rows.
    // ENVIADO stays 0, since the command only queues the messages. Ordering by id makes the text
    // comparison stable.
    EXPECT_EQ(sql(QStringLiteral("SELECT CHAVE, ASSUNTO, ENVIADO FROM VEXOR.NOTIFICACAO ORDER BY ID_NOTIFICACAO")),
              QStringLiteral("CHAVE\tASSUNTO\tENVIADO\n9081\tExtrato do mes\t0\n9082\tExtrato do mes\t0\n"));
    // The <LISTA_ANEXO> mark is replaced by the attachment's bare file name, without its folder.
    EXPECT_TRUE(sql(QStringLiteral("SELECT MENSAGEM FROM VEXOR.NOTIFICACAO")).contains(QStringLiteral("Segue: extrato.txt")));
    // Attachments are stored per message: one file times two entities gives 2 rows.
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM VEXOR.NOTIFICACAO_ANEXO")), QStringLiteral("COUNT(*)\n2\n"));

    // A process that isn't a number is refused with exit code 2, which keeps bad arguments apart
    // from a failed write, which exits with 1.
    const HostRun bad = host({QStringLiteral("notify"), QStringLiteral("--db"), db(), QStringLiteral("--process"),
                              QStringLiteral("x"), QStringLiteral("--company"), QStringLiteral("1")});
    EXPECT_EQ(bad.exitCode, 2);
}

TEST_F(NotifyCommands, ProformaReportPrintsToTheGivenPdf)
{
    const QString pdf = file("proforma.pdf");
    // The report screen prints only when its button is clicked, so the script has to press
    // B_Imprime for the PDF to exist.
    const HostRun r = host({QStringLiteral("proforma-report"), QStringLiteral("--db"), db(), QStringLiteral("--number"),
                            QStringLiteral("PEL/80"), QStringLiteral("--layout"), QStringLiteral("1"),
                            QStringLiteral("--print-to"), pdf, QStringLiteral("--script"),
                            write("imprime.txt", QStringLiteral("click B_Imprime\n"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("SALES CONFIRMATION")));
    EXPECT_TRUE(text.contains(QStringLiteral("TOTAL INVOICE")));
    EXPECT_TRUE(text.contains(QStringLiteral("DAMMAM PRIME MEATS CO")));
}

TEST_F(NotifyCommands, TheListPrintsItsCurrentProformaToTheGivenPdf)
{
    // The list's print opens the report screen on proforma 1003; "&Imprime" writes the PDF.
    const QString pdf = file("lista.pdf");
    // Order matters in this script: locate makes 1003 the current row, B_Print opens the report
    // for that row, and B_Imprime belongs to the report screen, so it can be clicked only once
    // that is open. PEL/37 in the PDF shows that the located row was carried over.
    const HostRun r = host({QStringLiteral("proforma"), QStringLiteral("--db"), db(), QStringLiteral("--print-to"), pdf,
                            QStringLiteral("--script"),
                            write("lista.txt", QStringLiteral("locate 1003\nclick B_Print\nclick B_Imprime\n"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("modal: TF_RProforma \"Relatório Proforma\"")));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("PEL/37")));
    EXPECT_TRUE(text.contains(QStringLiteral("TOTAL INVOICE")));
}

TEST_F(NotifyCommands, SendsAtOnceAllReachTheOutboxAndAWriteThatFailsExitsOne)
{
    // Kept as one list because it is used for the twelve parallel sends and again for the failing
    // one; the script file is written once and shared by all of them.
    const QStringList send{QStringLiteral("notify"), QStringLiteral("--db"), db(), QStringLiteral("--process"),
                           QStringLiteral("1"), QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--table"),
                           QStringLiteral("VEXOR_FIN.CLIENTE"), QStringLiteral("--entities"), QStringLiteral("9081,9082"),
                           QStringLiteral("--script"),
                           write("envia.txt", QStringLiteral("set edtAssunto Extrato\nset meMensagens Segue\n"
                                                             "answer Yes\nclick btnEnviar\n"))};
    // Twelve runs share one database file, so they compete for its write lock and for the id
    // sequence. Each must still succeed.
    for (const HostRun &r : vexor::test::hostsAtOnce(std::vector<QStringList>(12, send))) {
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("Notificações Geradas com Sucesso!"))) << r.out.toStdString();
        // The other sends write the table meanwhile; each counts only its own two rows.
        EXPECT_TRUE(r.out.contains(QStringLiteral("outbox: 2 rows written\n"))) << r.out.toStdString();
    }
    // 12 sends of 2 rows make 24. An equal distinct count shows that no id was handed out twice,
    // and the total that no send lost a row.
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) N, COUNT(DISTINCT ID_NOTIFICACAO) D FROM VEXOR.NOTIFICACAO")),
              QStringLiteral("N\tD\n24\t24\n"));

    // The sequence set back under the ids written: each row of the next send fails.
    sql(QStringLiteral("DROP SEQUENCE VEXOR.SQ_NOTIFICACAO"));
    sql(QStringLiteral("CREATE SEQUENCE VEXOR.SQ_NOTIFICACAO START WITH 1"));
    // The arguments are the same as before, so the restarted sequence is the only cause of the
    // failure.
    const HostRun failed = host(send);
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.out.contains(QStringLiteral("outbox: 0 rows written"))) << failed.out.toStdString();
    EXPECT_FALSE(failed.out.contains(QStringLiteral("Sucesso"))) << failed.out.toStdString();
    // The database's own constraint message must reach stderr, while the row count stays on
    // stdout.
    EXPECT_TRUE(failed.err.contains(QStringLiteral("the outbox was not fully written: UNIQUE constraint failed: "
                                                   "NOTIFICACAO.ID_NOTIFICACAO")))
        << failed.err.toStdString();
    // Still the 24 earlier rows: the failed send left nothing behind.
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) N FROM VEXOR.NOTIFICACAO")), QStringLiteral("N\n24\n"));
}
