// vexor-host search, error and screen end to end: the module loaded with
// dlopen, the screens driven by the runner's script, on a demo database.
#include "../common/HostRun.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using vexor::test::HostRun;
using vexor::test::host;

class HostScreens : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        const HostRun r = host({QStringLiteral("init-db"), QStringLiteral("--db"), dbDir()});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete dir;
        dir = nullptr;
    }
    static QString dbDir() { return dir->filePath(QStringLiteral("db")); }
    static HostRun screen(const QString &command, QStringList args, const QString &script = {})
    {
        QStringList all{command, QStringLiteral("--db"), dbDir()};
        if (!script.isEmpty()) {
            const QString path = dir->filePath(QStringLiteral("script.txt"));
            QFile f(path);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(script.toUtf8());
            f.close();
            all << QStringLiteral("--script") << path;
        }
        return host(all + args);
    }
    static QTemporaryDir *dir;
};
QTemporaryDir *HostScreens::dir = nullptr;

const QString kClientes = QStringLiteral("SELECT CODIGO_CLIENTE, RAZAO_SOCIAL FROM VEXOR_FIN.CLIENTE ORDER BY 1");

TEST_F(HostScreens, SearchPicksARowOrFindsOneByItsApostrophe)
{
    HostRun r = screen(QStringLiteral("search"), {QStringLiteral("--field"), QStringLiteral("2"), kClientes},
                   QStringLiteral("pick 3\n"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("modal: TF_PesquisaGlobal5 \"Pesquisa \" -> OK\nresult: 12\n")))
        << r.out.toStdString();

    r = screen(QStringLiteral("search"), {QStringLiteral("--field"), QStringLiteral("2"), QStringLiteral("--show-sql"), kClientes},
               QStringLiteral("set Word_Search d'avila\nkey Word_Search Enter\n"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("result: 41\n"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("[4] WHERE Upper(\"RAZAO_SOCIAL\") LIKE '%D''AVILA%' "))) << r.out.toStdString();

    r = screen(QStringLiteral("search"),
               {QStringLiteral("--dialog"), QStringLiteral("1"), QStringLiteral("--result"), QStringLiteral("2"),
                QStringLiteral("SELECT CODIGO_CLIENTE, RAZAO_SOCIAL FROM VEXOR_FIN.CLIENTE WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch ORDER BY 1")},
               QStringLiteral("set Word_Search estrela\nkey Word_Search Enter\npick 1\n"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("results: 59 | SUPERMERCADOS ESTRELA GUIA LTDA\n"))) << r.out.toStdString();
    // a row the dialog does not have
    r = screen(QStringLiteral("search"), {kClientes}, QStringLiteral("pick 500\n"));
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_TRUE(r.err.contains(QStringLiteral("script line 1 (pick)"))) << r.err.toStdString();
}

TEST_F(HostScreens, Dialog1PrintsEveryColumnOfThePick)
{
    const HostRun r = screen(QStringLiteral("search"),
                         {QStringLiteral("--dialog"), QStringLiteral("1"), QStringLiteral("--result"), QStringLiteral("2"),
                          QStringLiteral("SELECT CODIGO_CLIENTE, RAZAO_SOCIAL FROM VEXOR_FIN.CLIENTE WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch ORDER BY 1")},
                         QStringLiteral("set Word_Search estrela\nkey Word_Search Enter\nkey DBGrid1 Enter\n"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("result: SUPERMERCADOS ESTRELA GUIA LTDA\nresults: 59 | SUPERMERCADOS ESTRELA GUIA LTDA\n")))
        << r.out.toStdString();
}

TEST_F(HostScreens, ErrorShowsTheWordingCopiesAndClearsInconsistencies)
{
    HostRun r = host({QStringLiteral("error"), QStringLiteral("--db"), dbDir(), QStringLiteral("--copy"),
                  QStringLiteral("ORA-00001: unique constraint (VEXOR.PK) violated")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral(
        "clipboard: ****** Mensagem Exibida ******\\r\\nRegistro já cadastrado.\\r\\n\\r\\n\\r\\n****** Mensagem Técnica "
        "******\\r\\nORA-00001: unique constraint (VEXOR.PK) violated\\r\\n\nmodal: TF_Erro \"Mensagem\" -> Cancel\n")))
        << r.out.toStdString();

    r = host({QStringLiteral("error"), QStringLiteral("--db"), dbDir(), QStringLiteral("--pending"), QStringLiteral("3"),
              QStringLiteral("ORA-20100: falha CTB_ONLINE")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("modal: TF_ProcessarContabilizacaoInconsistencia \"Inconsistências Contábeis\" -> Cancel\n"));
    r = host({QStringLiteral("sql"), QStringLiteral("--db"), dbDir(),
              QStringLiteral("SELECT COUNT(*) N FROM VEXOR_FIS.INCONSISTENCIA_CONTABILIZACAO")});
    EXPECT_EQ(r.out, QStringLiteral("N\n0\n"));
}

TEST_F(HostScreens, BaseScreensRunTheirScripts)
{
    HostRun r = screen(QStringLiteral("screen"), {QStringLiteral("filter5")},
                   QStringLiteral("set edNome ACOUGUE NOVO\ntype X\nclick SpeedButton2\n"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("result: OK\nNOME=ACOUGUE NOVO\nCIDADE=X\n"))) << r.out.toStdString();

    r = screen(QStringLiteral("screen"), {QStringLiteral("consult"), QStringLiteral("--show-sql"), QStringLiteral("--controls")},
               QStringLiteral("title RAZAO_SOCIAL\nclick b_detalhe\nkey - Esc\n"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Information: ACOUGUE D'AVILA LTDA\n"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("control: b_grafico enabled=1 visible=0\n")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("[3] ORDER BY \"RAZAO_SOCIAL\"\n"))) << r.out.toStdString();
}

TEST_F(HostScreens, BadArgumentsExit2AndAStepThatCannotRunExits4)
{
    EXPECT_EQ(host({QStringLiteral("search"), QStringLiteral("--db"), dbDir(), QStringLiteral("--dialog"), QStringLiteral("7"), kClientes}).exitCode, 2);
    EXPECT_EQ(host({QStringLiteral("search"), QStringLiteral("--db"), dbDir()}).exitCode, 2);
    EXPECT_EQ(host({QStringLiteral("screen"), QStringLiteral("--db"), dbDir(), QStringLiteral("nenhuma")}).exitCode, 2);
    const HostRun r = screen(QStringLiteral("screen"), {QStringLiteral("single")}, QStringLiteral("# comment\n\nclick Nada\n"));
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_TRUE(r.err.contains(QStringLiteral("script line 3"))) << r.err.toStdString();
    const HostRun unreadable = screen(QStringLiteral("screen"), {QStringLiteral("single")}, QStringLiteral("press B_Sair\n"));
    EXPECT_EQ(unreadable.exitCode, 4);
    EXPECT_TRUE(unreadable.err.contains(QStringLiteral("script line 1: unknown step 'press'"))) << unreadable.err.toStdString();
    // a refused statement reaches the caller before anything shows
    const HostRun refused = host({QStringLiteral("search"), QStringLiteral("--db"), dbDir(), QStringLiteral("SELECT X FROM NADA")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_FALSE(refused.out.contains(QStringLiteral("modal:")));
}

TEST_F(HostScreens, TheRunnerPrintsWhatTheScreensShowAndEndsOnBadInput)
{
    const QString longText = QStringLiteral("Açougue São João 東京 ").repeated(5000); // 100,000 characters
    struct Case {
        QString command;
        QStringList args;
        QString script;
        int exitCode;
        QString out, err;
    };
    const Case cases[] = {
        // a field check raises on close: asked once, the window named
        {QStringLiteral("screen"), {QStringLiteral("browse")}, QStringLiteral("click B_Novo\n"), 4,
         QStringLiteral("Error: Informe a razão social do cliente!\nmodal: TF_Erro \"Mensagem\" -> Cancel\n"
                        "modal: TF_DetailGrid5 \"Cliente\" -> Cancel\n"),
         QStringLiteral("TF_DetailGrid5 \"Cliente\" refuses to close")},
        // the question on close answered as Esc would: asked once
        {QStringLiteral("screen"), {QStringLiteral("browse")}, QStringLiteral("click B_Novo\nset edRazaoSocial X\n"), 4,
         QStringLiteral("Confirmation: Dados alterados. Deseja gravar o registro?\nmodal: TF_DetailGrid5"),
         QStringLiteral("TF_DetailGrid5 \"Cliente\" refuses to close")},
        {QStringLiteral("error"), {QStringLiteral("ORA-00001: unique constraint (VEXOR.PK) violated")}, {}, 0,
         QStringLiteral("Error: Registro já cadastrado.\nmodal: TF_Erro \"Mensagem\" -> Cancel\n"), {}},
        {QStringLiteral("search"), {QStringLiteral("--field"), QStringLiteral("2"), QStringLiteral("--show-sql"), kClientes},
         QStringLiteral("set Word_Search São\nkey Word_Search Enter\n"), 0,
         QStringLiteral("[4] WHERE Upper(\"RAZAO_SOCIAL\") LIKE '%SãO%' \n"), {}},
        {QStringLiteral("screen"), {QStringLiteral("single")},
         QStringLiteral("set Edit1 d'Ávila 😀\nread Edit1\nread B_Sair\nset Memo1 ") + longText + QStringLiteral("\nread Memo1\n"), 0,
         QStringLiteral("text: Edit1 d'Ávila 😀\ntext: B_Sair Sair\ntext: Memo1 ") + longText.trimmed() + QLatin1Char('\n'), {}},
        {QStringLiteral("screen"), {QStringLiteral("single")}, QStringLiteral("read Nada\n"), 4, {},
         QStringLiteral("script line 1 (read): no control 'Nada' on TF_DemoSingle")},
        {QStringLiteral("screen"), {QStringLiteral("single")}, QStringLiteral("set Edit1 a\tb\n"), 4, {},
         QStringLiteral("script line 1 (set): the text holds the control character U+0009")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script.left(60).toStdString());
        const HostRun r = screen(c.command, c.args, c.script);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(c.out)) << r.out.left(2000).toStdString();
        EXPECT_TRUE(r.err.contains(c.err)) << r.err.toStdString();
        EXPECT_LE(r.out.count(QStringLiteral("modal: TF_Erro")), 1); // never asked again
    }
}

// Steps act only where a person could act: a control hidden (a dialog not
// shown, a tab not selected) or disabled is refused, naming it; `read` reads
// any control. A line edit that keeps less than was typed says so.
TEST_F(HostScreens, StepsReachOnlyWhatAPersonCouldReach)
{
    const QString tooLong(40000, QLatin1Char('b'));
    struct Case {
        QString command;
        QStringList args;
        QString script;
        int exitCode;
        QString out, err;
    } const cases[] = {
        {QStringLiteral("screen"), {QStringLiteral("browse")}, QStringLiteral("set edRazaoSocial HACKED\n"), 4, {},
         QStringLiteral("script line 1 (set): 'edRazaoSocial' is hidden")},
        {QStringLiteral("screen"), {QStringLiteral("browse")}, QStringLiteral("read edRazaoSocial\n"), 0,
         QStringLiteral("text: edRazaoSocial "), {}},
        {QStringLiteral("search"), {kClientes}, QStringLiteral("set B_Localiza 1\n"), 4, {},
         QStringLiteral("script line 1 (set): 'B_Localiza' is disabled")},
        {QStringLiteral("screen"), {QStringLiteral("single")}, QStringLiteral("set Edit1 ") + tooLong + QStringLiteral("\nread Edit1\n"),
         0, QStringLiteral("text: Edit1 ") + tooLong.left(32767) + QLatin1Char('\n'),
         QStringLiteral("note: script line 1 (set): 'Edit1' holds at most 32767 characters: 32767 of the 40000 typed were kept")},
        // a grid takes a long text as fast as an edit
        {QStringLiteral("search"), {kClientes}, QStringLiteral("key DBGrid1 Down\ntype ") + QString(300000, QLatin1Char('z')) + QLatin1Char('\n'),
         0, QStringLiteral("modal: TF_PesquisaGlobal5"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script.left(60).toStdString());
        const HostRun r = screen(c.command, c.args, c.script);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(c.out)) << r.out.left(2000).toStdString();
        EXPECT_TRUE(r.err.contains(c.err)) << r.err.left(2000).toStdString();
    }
}

} // namespace
