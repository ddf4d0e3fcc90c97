// vexor-host filter and screen browse, run as the built binary on a demo
// database: criteria, refusals and exit codes; a customer added, changed,
// filtered, listed to PDF and deleted; the read-only dialog after the
// rights are set with vexor-host sql.
#include "../common/HostRun.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using vexor::test::HostRun;
using vexor::test::runHost;

// Each test gets a fixture of its own, and with it a new temporary directory and a freshly
// initialised database, so codes and row counts start from the demo data. A test drives the
// program only through host(), one process per call. What one run leaves for the next is therefore
// what it stored in the database, and a test can change rights or check rows with sql() between
// two screen runs.
class BrowseCommand : public ::testing::Test {
protected:
    // The ASSERT matters here: a fatal failure in SetUp makes the framework skip the test body, so
    // no test runs against a database that was not created.
    void SetUp() override
    {
        dir = tmp.filePath(QStringLiteral("db"));
        ASSERT_EQ(runHost({QStringLiteral("init-db"), QStringLiteral("--db"), dir}).exitCode, 0);
    }
    // Puts the database option right after the subcommand: {"sql", text} becomes sql --db <dir>
    // text. The list needs at least that one entry, since the first insert goes to position 1. It
    // is taken by value, so the caller's list stays as it was.
    HostRun host(QStringList args)
    {
        args.insert(1, QStringLiteral("--db"));
        args.insert(2, dir);
        return runHost(args);
    }
    // Writes a step file into the temporary directory and returns its path. The QFile is closed by
    // its destructor on return, which flushes the text before the host process reads it. A second
    // call with the same name overwrites the first file.
    QString script(const QString &name, const QString &text)
    {
        const QString path = tmp.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        return path;
    }
    // Returns standard output only and drops the exit code, so a refused statement shows up as
    // text that differs from the expected one. The output is a line of column names and then one
    // line per row, with tabs between the columns.
    QString sql(const QString &statement) { return host({QStringLiteral("sql"), statement}).out; }

    QTemporaryDir tmp;
    QString dir;
};

// Split at its newlines this gives four entries: the SELECT, the WHERE marker, the ORDER BY marker
// and the sort. The filter puts its conditions between the two markers, so their text has to stay
// exact.
const QString kClientes = QStringLiteral(
    "SELECT CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF FROM VEXOR_FIN.CLIENTE\n/* Clausula WHERE */\n"
    "/* Clausula ORDER BY */\nORDER BY \"CODIGO_CLIENTE\"");

TEST_F(BrowseCommand, FilterPrintsTheOutcomeHoweverItEnded)
{
    // A criterion has five parts: connector, field, operator, first value and second value. IGUAL
    // uses the first value only, so its last part is empty, while ENTRE needs both.
    HostRun r = host({QStringLiteral("filter"), QStringLiteral("--ok"), QStringLiteral("--criterion"),
                      QStringLiteral("OU|UF|IGUAL|GO|"), QStringLiteral("--criterion"),
                      QStringLiteral("E|CODIGO_CLIENTE|ENTRE|13|15"), kClientes});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The connector of the first criterion is dropped, so OU leaves no trace, and the E of the
    // second becomes AND. The three new lines take places 2 to 4, which moves the sort from [3] to
    // [6]. Comparing only the end leaves room for whatever is printed earlier.
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("OK: True\n"
                                              "[0] SELECT CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF FROM VEXOR_FIN.CLIENTE\n"
                                              "[1] /* Clausula WHERE */\n"
                                              "[2] WHERE \n"
                                              "[3]   \"UF\" = 'GO'\n"
                                              "[4] AND  \"CODIGO_CLIENTE\" BETWEEN 13 AND 15\n"
                                              "[5] /* Clausula ORDER BY */\n"
                                              "[6] ORDER BY \"CODIGO_CLIENTE\"\n"
                                              "rows: 2\n")))
        << r.out.toStdString();

    // Cancelled (the dialog closed as its close box does): nothing changes.
    r = host({QStringLiteral("filter"), QStringLiteral("--criterion"), QStringLiteral("E|UF|IGUAL|GO|"), kClientes});
    // Cancelling is a normal outcome: without --ok the run still exits with 0 and only the OK line
    // tells the difference.
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains(QStringLiteral("OK: False\n[0] SELECT"))) << r.out.toStdString();
    // The count comes back as "N", a newline and the number, so section 1 is the number itself.
    // Asking the database keeps the size of the demo data out of the test.
    const QString all = sql(QStringLiteral("SELECT COUNT(*) N FROM VEXOR_FIN.CLIENTE")).section(QLatin1Char('\n'), 1, 1);
    // The sort is still entry 3, which shows that no condition line was put in.
    EXPECT_TRUE(r.out.contains(QStringLiteral("[3] ORDER BY \"CODIGO_CLIENTE\"\nrows: ") + all + QLatin1Char('\n')))
        << r.out.toStdString();

    // A bad date: the message, the silent abort (exit 3), the query as it was.
    r = host({QStringLiteral("filter"), QStringLiteral("--ok"), QStringLiteral("--criterion"),
              QStringLiteral("E|DATA_PEDIDO|IGUAL|31/02/2023|"),
              QStringLiteral("SELECT NUMERO_PEDIDO, DATA_PEDIDO FROM VEXOR_VEN.PEDIDO\n/* Clausula WHERE */")});
    // February has no 31st, so the value has the right shape but is no date. The exit code 3 tells
    // this apart from a cancelled dialog, which gives 0.
    EXPECT_EQ(r.exitCode, 3);
    // The doubled backslashes are meant: the output holds the characters \n\r as text in the
    // message, not a line break.
    EXPECT_TRUE(r.out.contains(QStringLiteral("Error: Data Inválida!\\n\\rFormato válido : DD/MM/AAAA\nOK: False\n")))
        << r.out.toStdString();

    // A malformed criterion is refused before anything runs.
    r = host({QStringLiteral("filter"), QStringLiteral("--criterion"), QStringLiteral("E|UF|IGUAL"), kClientes});
    // Three parts instead of five: even an unused second value needs its closing bar, as in
    // "E|UF|IGUAL|GO|". The exit code is 2, not the 3 of a bad value, and the complaint goes to
    // the error stream.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("'E|UF|IGUAL'"))) << r.err.toStdString();
}

TEST_F(BrowseCommand, APersonAddsChangesFiltersListsAndDeletesCustomers)
{
    const QString pdf = tmp.filePath(QStringLiteral("listagem.pdf"));
    // One script runs on through the browse screen and the dialogs it opens, so the order of the
    // steps is the order in which the windows come and go. The name holds an apostrophe, and the
    // filter value ends in it, so both the insert and the generated condition have to quote it
    // properly. The filter also puts B_Altera on the customer just added.
    const QString steps = script(QStringLiteral("browse.txt"),
                                 QStringLiteral("click B_Novo\n"
                                                "set edRazaoSocial FRIGORIFICO D'OESTE LTDA\n"
                                                "set edCidade CHAPECO\n"
                                                "set edUF SC\n"
                                                "click B_Grava\n"
                                                "key - Ctrl+F\n"
                                                "click nbInsert\n"
                                                "set DBComboBox1 RAZAO_SOCIAL\n"
                                                "set DBComboBox2 INICIADO\n"
                                                "set DBEdit1 FRIGORIFICO D'\n"
                                                "click B_OK\n"
                                                "click B_Altera\n"
                                                "set edFantasia OESTE\n"
                                                "key - Ctrl+S\n"
                                                "key - Ctrl+P\n"
                                                "key - Ctrl+P\n"
                                                "key - Esc\n"));
    HostRun r = host({QStringLiteral("screen"), QStringLiteral("browse"), QStringLiteral("--print-to"), pdf,
                      QStringLiteral("--script"), steps});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    // The added customer gets code 100, and the condition leaves out the demo rows below it.
    // Comparing the whole output also proves that just one row was added and that the later change
    // went to that same row.
    EXPECT_EQ(sql(QStringLiteral("SELECT CODIGO_CLIENTE, NOME_FANTASIA, CIDADE FROM VEXOR_FIN.CLIENTE "
                                 "WHERE CODIGO_CLIENTE >= 100")),
              QStringLiteral("CODIGO_CLIENTE\tNOME_FANTASIA\tCIDADE\n100\tOESTE\tCHAPECO\n"));
    // Fatal on purpose: without the file the text extraction below has nothing to read.
    ASSERT_TRUE(QFile::exists(pdf)) << r.out.toStdString();
    QProcess text;
    // Needs the pdftotext tool on the search path. The "-" sends the text to standard output, and
    // if the tool cannot be started, waitForFinished returns false and the test stops there.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished());
    const QString listed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(listed.contains(QStringLiteral("Listagem Clientes"))) << listed.toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("FRIGORIFICO D'OESTE LTDA")));
    EXPECT_FALSE(listed.contains(QStringLiteral("SUPERMERCADOS BOA COMPRA"))); // filtered out

    // Delete, answering the question.
    r = host({QStringLiteral("screen"), QStringLiteral("browse"), QStringLiteral("--grid"), QStringLiteral("table"),
              QStringLiteral("--script"),
              script(QStringLiteral("delete.txt"), QStringLiteral("key - Ctrl+F\n"
                                                                  "click nbInsert\n"
                                                                  "set DBComboBox1 RAZAO_SOCIAL\n"
                                                                  "set DBEdit1 FRIGORIFICO D'OESTE LTDA\n"
                                                                  "click B_OK\n"
                                                                  "answer Yes\n"
                                                                  "click B_Exclui\n"))});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Confirmation: Deseja excluir registro?"))) << r.out.toStdString();
    // The filter has to hit only the added customer, since the delete acts on the current row.
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) N FROM VEXOR_FIN.CLIENTE WHERE CODIGO_CLIENTE >= 100")),
              QStringLiteral("N\n0\n"));
}

// The name's exit handler refuses an empty name: once per leave, never
// because the error screen took the focus or the dialog closed.
TEST_F(BrowseCommand, AnExitHandlerRunsOncePerLeave)
{
    // B_Grava is clicked while the name is still empty, so the save is refused and the error
    // screen opens. SpeedButton1 is clicked there, then a name is given and the second save goes
    // through.
    HostRun r = host({QStringLiteral("screen"), QStringLiteral("browse"), QStringLiteral("--script"),
                      script(QStringLiteral("once.txt"), QStringLiteral("click B_Novo\nclick B_Grava\nclick SpeedButton1\n"
                                                                        "set edRazaoSocial X\nclick B_Grava\n"))});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    // One refused save must open one error screen. A handler that ran again when the focus moved
    // to that screen would raise the count to 2.
    EXPECT_EQ(r.out.count(QStringLiteral("modal: TF_Erro")), 1) << r.out.toStdString();
    EXPECT_LE(r.out.count(QStringLiteral("Informe a razão social do cliente!")), 1) << r.out.toStdString();
    // The refusal must not cost the user the new row: after the correction the same dialog stores
    // it, once.
    EXPECT_EQ(sql(QStringLiteral("SELECT RAZAO_SOCIAL FROM VEXOR_FIN.CLIENTE WHERE CODIGO_CLIENTE >= 100")),
              QStringLiteral("RAZAO_SOCIAL\nX\n"));

    // Without the right to update, a new row closed with Esc is dropped without a word.
    sql(QStringLiteral("UPDATE VEXOR.USUARIO_DIREITO SET NO_UPDATE = 1 WHERE USUARIO = 'DEMO'"));
    // A new process reads the rights set just above. The name is again empty when Esc closes the
    // dialog, so any exit check run on closing would show up in the output.
    r = host({QStringLiteral("screen"), QStringLiteral("browse"), QStringLiteral("--script"),
              script(QStringLiteral("esc.txt"), QStringLiteral("click B_Novo\nkey - Esc\n"))});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("TF_Erro"))) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("Informe a razão social"))) << r.out.toStdString();
    // The one row is the customer X saved in the first half, so the dropped row added nothing.
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) N FROM VEXOR_FIN.CLIENTE WHERE CODIGO_CLIENTE >= 100")),
              QStringLiteral("N\n1\n"));
}

TEST_F(BrowseCommand, RightsSetWithSqlReachTheNextScreen)
{
    // The rights have to be in the database before the screen starts, as they reach it by no other
    // way.
    sql(QStringLiteral("UPDATE VEXOR.USUARIO_DIREITO SET NO_UPDATE = 1, NO_DELETE = 1 WHERE USUARIO = 'DEMO'"));
    // B_Altera still opens the dialog without the update right. The script then tries to change
    // the city and leaves with Esc, and --controls prints the state of the buttons.
    HostRun r = host({QStringLiteral("screen"), QStringLiteral("browse"), QStringLiteral("--grid"),
                      QStringLiteral("banded"), QStringLiteral("--controls"), QStringLiteral("--script"),
                      script(QStringLiteral("ro.txt"), QStringLiteral("click B_Altera\nset edCidade MUDOU\nkey - Esc\n"))});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    // The three lines belong to the dialog and follow its closing line directly. Adding and saving
    // are off but still visible, and B_Sair has to stay enabled or the user could not get out.
    EXPECT_TRUE(r.out.contains(QStringLiteral("modal: TF_DetailGrid5 \"Cliente\" -> Cancel\n"
                                              "control: B_Novo enabled=0 visible=1\n"
                                              "control: B_Grava enabled=0 visible=1\n"
                                              "control: B_Sair enabled=1 visible=1\n")))
        << r.out.toStdString();
    // This line comes from the right to delete, the second of the two that were taken away.
    EXPECT_TRUE(r.out.contains(QStringLiteral("control: B_Exclui enabled=0 visible=1")));
    // Disabled buttons alone would not prove much, so the stored city is checked too: the typed
    // MUDOU must not reach the table.
    EXPECT_EQ(sql(QStringLiteral("SELECT CIDADE FROM VEXOR_FIN.CLIENTE WHERE CODIGO_CLIENTE = 10")),
              QStringLiteral("CIDADE\nSAO PAULO\n"));
}

} // namespace
