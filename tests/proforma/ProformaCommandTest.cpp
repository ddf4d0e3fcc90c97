// vexor-host proforma end to end: the module loaded with dlopen, the list
// and its detail driven by the runner's script on a demo database.
#include "../common/HostRun.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using vexor::test::HostRun;
using vexor::test::host;

// Runs the host as a separate process against a database of its own and checks it from outside, by
// exit code, printed text and stored rows. SetUp creates the database, proforma() writes a script
// to a file and runs it, and sql() reads the result back with another host run. Runs within one
// test share the database, so later scripts build on what earlier ones saved.
class ProformaCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const HostRun r = host({QStringLiteral("init-db"), QStringLiteral("--db"), db()});
        // A fatal failure in SetUp makes the framework skip the test body, so no script runs
        // against a database that was not created.
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
    QString db() const { return dir.filePath(QStringLiteral("db")); }
    // The same file is overwritten on each call, so two of these runs must not overlap. The extra
    // arguments go after the script path.
    HostRun proforma(const QString &script, const QStringList &more = {}) const
    {
        const QString path = dir.filePath(QStringLiteral("p.txt"));
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(script.toUtf8());
        // Closed before the host starts, so that the whole script has been flushed to disk when it
        // is read.
        f.close();
        return host(QStringList{QStringLiteral("proforma"), QStringLiteral("--db"), db(), QStringLiteral("--script"), path} + more);
    }
    // Gives back the printed table only: a header line, then one line per row, with tabs between
    // columns. The exit code is dropped, so a failed statement shows up as a mismatch in the
    // comparison.
    QString sql(const QString &statement) const
    {
        return host({QStringLiteral("sql"), QStringLiteral("--db"), db(), statement}).out;
    }
    // Removes the directory when the test object is destroyed, so each test has its own database.
    QTemporaryDir dir;
};

// The example of docs/proformas.md.
TEST_F(ProformaCommand, ScriptRefusesThePrintAndSavesTheDetail)
{
    const QString shot = dir.filePath(QStringLiteral("detalhe.png"));
    // The refused print is only a message: the script carries on and the exit code stays 0. The
    // detail reports Cancel even after B_Grava, so the stored row has to prove the save.
    const HostRun r = proforma(QStringLiteral("tab 1\nlocate 1001\nclick B_Print\nlocate 1000\nclick B_Altera\n"
                                              "set dbeEmbarque MARCH/2026\nshot %1\nclick B_Grava\n").arg(shot));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Information: Só é permitido imprimir uma Proforma que esteja Fechada ou Venda Efetivada!\n"
                                    "modal: TF_ProformaDetalhe \"Detalhe Proforma\" -> Cancel\n"));
    EXPECT_TRUE(QFile::exists(shot));
    EXPECT_EQ(sql(QStringLiteral("SELECT NUMERO_PROFORMA, EMBARQUE FROM VEXOR_VEN.PROFORMA WHERE ID_PROFORMA = 1000")),
              QStringLiteral("NUMERO_PROFORMA\tEMBARQUE\nPEL/35\tMARCH/2026\n"));
}

// Saving and closing never runs the focused code edit's exit handler again
// against the saved row.
TEST_F(ProformaCommand, SavingFromACodeEditRunsItsExitOnce)
{
    struct Case {
        const char *edit, *value, *column, *stored;
    };
    // What is typed and what is stored can differ: 3514 typed as the destination country leaves 3
    // in the column. A null in the last place skips the database comparison for that edit.
    const Case cases[] = {
        {"dbeIncoterms", "FOB", "DESCRICAO_INCOTERMS", nullptr},
        {"edtMoeda", "3", "CODIGO_MOEDA", "3"},
        {"dbeFormaPagto", "CAD", "DESCRICAO_FORMA_PAGAMENTO", nullptr},
        {"dbePaisDestino", "3514", "PAIS_DESTINO", "3"},
        {"dbePortoOrigem", "11", "PORTO_ORIGEM", "11"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.edit);
        // Nothing comes between the set and B_Grava, so the code edit still has the focus when the
        // save begins.
        const HostRun r = proforma(QStringLiteral("tab 1\nlocate 1000\nclick B_Altera\nset %1 %2\nclick B_Grava\n")
                                       .arg(QString::fromLatin1(c.edit), QString::fromLatin1(c.value)));
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        // Compared in full, because an exit handler that ran again and complained would add a
        // line.
        EXPECT_EQ(r.out, QStringLiteral("modal: TF_ProformaDetalhe \"Detalhe Proforma\" -> Cancel\n"));
        if (c.stored) {
            EXPECT_EQ(sql(QStringLiteral("SELECT %1 FROM VEXOR_VEN.PROFORMA WHERE ID_PROFORMA = 1000").arg(QString::fromLatin1(c.column))),
                      QStringLiteral("%1\n%2\n").arg(QString::fromLatin1(c.column), QString::fromLatin1(c.stored)));
        }
    }
}

// A control on a tab not selected is out of a person's reach: the step is
// refused naming it, and nothing of it is saved.
TEST_F(ProformaCommand, AnEditOnATabNotSelectedIsRefused)
{
    // Read beforehand and not written out, so the check holds whatever consignee the demo row has.
    const QString before = sql(QStringLiteral("SELECT CODIGO_CONSIGNATARIO FROM VEXOR_VEN.PROFORMA WHERE ID_PROFORMA = 1000"));
    const HostRun r = proforma(QStringLiteral("tab 1\nlocate 1000\nclick B_Altera\nset ebtConsignatarioCodigo 506\nclick B_Grava\n"));
    // The set is the fourth line of the script and ends the run, so the B_Grava after it is never
    // reached.
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_TRUE(r.err.contains(QStringLiteral("script line 4 (set): 'ebtConsignatarioCodigo' is hidden"))) << r.err.toStdString();
    EXPECT_EQ(sql(QStringLiteral("SELECT CODIGO_CONSIGNATARIO FROM VEXOR_VEN.PROFORMA WHERE ID_PROFORMA = 1000")), before);
}

// Bound texts and edits show their field's display format unless being edited.
TEST_F(ProformaCommand, TotalsAndItemValuesShowTheirDisplayFormat)
{
    // The No is given before B_Sair because it answers the question that leaving the changed item
    // brings up. With a weight of 1 the line total equals the price, 1 x 1,851.84.
    const HostRun r = proforma(QStringLiteral("tab 1\nlocate 1000\nclick B_Altera\nread txtTotal\nread txtAdiantamento\n"
                                              "click b_alteraProduto\nread DBText1\nread dbePeso\nset dbePeso 1\n"
                                              "set dbeValor 1851.84\nread DBText1\nread dbeValor\nanswer No\nclick B_Sair\nclick B_Sair\n"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Only the beginning is compared, since the lines about the closed dialogs follow the values.
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("text: txtTotal 171,000.00\ntext: txtAdiantamento 51,300.00\n"
                                                "text: DBText1 130,000.00\ntext: dbePeso 25.00\n"
                                                "text: DBText1 1,851.84\ntext: dbeValor 1,851.84\n")))
        << r.out.toStdString();
}

TEST_F(ProformaCommand, BadArgumentsExit2AndAStepThatCannotRunExits4)
{
    // A company that is not a number, an offset with a unit and a stray word are each rejected as
    // arguments, which has an exit code apart from that of a failing step.
    for (const QStringList &args : {QStringList{QStringLiteral("--company"), QStringLiteral("x")},
                                    QStringList{QStringLiteral("--server-offset"), QStringLiteral("1h")},
                                    QStringList{QStringLiteral("extra")}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        EXPECT_EQ(proforma(QStringLiteral("tab 0\n"), args).exitCode, 2);
    }
    EXPECT_EQ(proforma(QStringLiteral("wiggle B_Novo\n")).exitCode, 4);
    // No tab is selected first, and 1001 is not on the tab the list opens with; the other scripts
    // select tab 1 before locating it.
    const HostRun r = proforma(QStringLiteral("locate 1001\n"));
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_TRUE(r.err.contains(QStringLiteral("script line 1 (locate): the list shows no proforma 1001"))) << r.err.toStdString();
    // A read-only detail for a user who may not maintain.
    const HostRun ro = proforma(QStringLiteral("tab 1\nlocate 1000\nclick B_Altera\nclick B_Grava\n"),
                                {QStringLiteral("--user"), QStringLiteral("CONSULTA")});
    // The detail does open for this user, so the run gets as far as the disabled save button.
    EXPECT_EQ(ro.exitCode, 4);
    EXPECT_TRUE(ro.err.contains(QStringLiteral("'B_Grava' is disabled"))) << ro.err.toStdString();
}

TEST_F(ProformaCommand, AModalListRefusesAServerClockFarAway)
{
    const HostRun r = host({QStringLiteral("proforma"), QStringLiteral("--db"), db(), QStringLiteral("--modal"),
                            QStringLiteral("--server-offset"), QStringLiteral("14400")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The warning is the whole output: no line reports a modal list, and the refusal still counts
    // as a normal exit.
    EXPECT_EQ(r.out, QStringLiteral("Warning: Data/hora do servidor é muito diferente do computador local.\n"));
}

// The item, regularisation, close, reopen, copy and justification examples
// of docs/proformas.md.
TEST_F(ProformaCommand, ReadmeClosesReopensCopiesAndJustifies)
{
    // The scripts below depend on this order, as they all work on one database and the final query
    // sees their combined effect.
    HostRun r = proforma(QStringLiteral("tab 1\nlocate 1000\nclick B_Altera\nclick b_AdicionaProduto\nset edtProduto 10040\n"
                                        "set dbePeso 2\nset dbeValor 3000\nclick B_Grava\nclick B_Sair\n"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(sql(QStringLiteral("SELECT PESO_LIQUIDO, VALOR, SEQUENCIAL_PRODUTO FROM VEXOR_VEN.PROFORMA_ITEM WHERE ID_PROFORMA = 1000 "
                                 "AND SEQUENCIAL_PRODUTO = 104")),
              QStringLiteral("PESO_LIQUIDO\tVALOR\tSEQUENCIAL_PRODUTO\n2\t3000\t104\n"));
    // The new item adds 2 x 3,000 to the 171,000 already there, and 30 % of 177,000 is 53,100.
    EXPECT_EQ(sql(QStringLiteral("SELECT VALOR_ADIANTAMENTO_PROFORMA FROM VEXOR_VEN.PROFORMA WHERE ID_PROFORMA = 1000")),
              QStringLiteral("VALOR_ADIANTAMENTO_PROFORMA\n53100\n"));
    // B_Sair is clicked twice, first for the regularisation dialog and then for the detail beneath
    // it.
    r = proforma(QStringLiteral("locate 1003\nclick B_Altera\nclick B_Regularizar\nclick B_Regulariza\nclick B_Sair\nclick B_Sair\n"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("Error: Atenção! O Produto(FROZEN BEEF TONGUE) precisa ser regularizado. Por favor verifique.\n")))
        << r.out.toStdString();
    r = proforma(QStringLiteral("tab 1\nlocate 1000\nclick B_Altera\nclick B_Fechar\nclick B_Sair\n"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The same button as in the step before, but 1003 is closed, so here it reopens.
    r = proforma(QStringLiteral("locate 1003\nclick B_Altera\nclick B_Fechar\nclick B_Sair\n"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // 1010 is located again after the copy so that the justification lands on the original and not
    // on the new DRV/8.
    r = proforma(QStringLiteral("locate 1010\nclick B_Pesquisa_Principal\nset Edit1 DRV/8\nclick SpeedButton2\nlocate 1010\n"
                                "click SpeedButton1\nset edtJustificativa CLIENTE DESISTIU DA COMPRA\nclick btnOk\n"),
                 {QStringLiteral("--company"), QStringLiteral("2")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("modal: TF_ProformaCopiar \"Copiar Proforma\" -> OK\n"
                                    "modal: TF_ProformaJustificativa \"Justificativa não Venda\" -> Cancel\n"));
    EXPECT_EQ(sql(QStringLiteral("SELECT ID_PROFORMA, NUMERO_PROFORMA, SITUACAO, SITUACAO_APROVACAO, REGULARIZADO FROM VEXOR_VEN.PROFORMA "
                                 "WHERE ID_PROFORMA IN (1000, 1003, 1010, 1013) ORDER BY ID_PROFORMA")),
              QStringLiteral("ID_PROFORMA\tNUMERO_PROFORMA\tSITUACAO\tSITUACAO_APROVACAO\tREGULARIZADO\n"
                             "1000\tPEL/35\tF\tP\tS\n1003\tPEL/37\tA\tP\tN\n1010\tDRV/7\tC\tA\tN\n1013\tDRV/8\tA\tA\tN\n"));
    // The single row comes from closing 1000; reopening, copying and justifying add none.
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM VEXOR.NOTIFICACAO")), QStringLiteral("COUNT(*)\n1\n"));
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM VEXOR_VEN.PROFORMA WHERE ID_PROFORMA = 1000 AND ANEXO IS NOT NULL "
                                 "AND ANEXO_SALES_CONFIRMATION IS NOT NULL")),
              QStringLiteral("COUNT(*)\n1\n"));
}

} // namespace

TEST_F(ProformaCommand, EightHostsCreatingProformasAtOnceAllSaveWithDistinctNumbers)
{
    // Company 2 numbers "DRV/" from its counter 7, in the save's transaction.
    const QString path = dir.filePath(QStringLiteral("novo.txt"));
    // Written once and shared by all the hosts, which only read it. The proforma() helper would
    // not do here, as it runs one host at a time.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("click B_Novo\nset dbePortoOrigem 10\nset dbeFormaPagto AD30\nset edtMoeda 2\n"
            "set cxDBDateEdit1 15/01/2025\nclick B_Grava\n");
    f.close();
    const QStringList args{QStringLiteral("proforma"), QStringLiteral("--db"), db(), QStringLiteral("--company"),
                           QStringLiteral("2"), QStringLiteral("--script"), path};
    // The hosts run at the same time on one database, so a save that failed through contention
    // would show as an exit code other than 0 or as an extra line of output.
    for (const HostRun &r : vexor::test::hostsAtOnce(std::vector<QStringList>(8, args))) {
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, QStringLiteral("modal: TF_ProformaDetalhe \"Detalhe Proforma\" -> Cancel\n"));
    }
    // Starting from 7, eight saves must yield 8 to 15, each counted once. A number given twice
    // would show a count of 2, and a skipped one would leave its line out.
    QString numbers = QStringLiteral("N\tNUMERO_PROFORMA\n");
    for (int n = 8; n <= 15; ++n)
        numbers += QStringLiteral("1\tDRV/%1\n").arg(n);
    // The id limit keeps out the demo rows. Sorting by length first puts DRV/8 before DRV/10,
    // which plain text order would reverse.
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) N, NUMERO_PROFORMA FROM VEXOR_VEN.PROFORMA WHERE CODIGO_EMPRESA = 2 "
                                 "AND ID_PROFORMA > 1011 GROUP BY NUMERO_PROFORMA "
                                 "ORDER BY LENGTH(NUMERO_PROFORMA), NUMERO_PROFORMA")),
              numbers);
    // 7 plus eight saves is 15, so the counter moved exactly once per saved proforma.
    EXPECT_EQ(sql(QStringLiteral("SELECT ULTIMO_NUMERO_PROFORMA FROM VEXOR_VEN.PARAMETRO_EXPORTACAO WHERE CODIGO_EMPRESA = 2")),
              QStringLiteral("ULTIMO_NUMERO_PROFORMA\n15\n"));
}
