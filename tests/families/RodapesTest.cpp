// The footer routines of the certificate-inspection screen, called on a
// screen filled from a screen file inside an open print job.
#include "PrintingTestSupport.h"

#include "platform/db/Error.h"
#include "platform/textprint/PrintJob.h"
#include "platform/textprint/TRDprint.h"
#include "printing/core/TF_CertificadoInspecao.h"

#include <map>

namespace vexor::printingtest {
namespace {

using printing::TF_CertificadoInspecao;
using Routine = void (TF_CertificadoInspecao::*)();

// The name serves as part of the fixture's name and in the trace; the routine is a member pointer,
// so each call can be made on the screen of that moment.
struct Footer {
    const char *name;
    Routine routine;
};
// The order counts: the METODO_C totals test picks the complete footers by their index, 0, 1 and
// 4. A new entry belongs at the end, or those indexes must change with it.
const Footer kFooters[] = {
    {"guia_completo_halvern", &TF_CertificadoInspecao::ImprimeRodapeGuiaCompletoHalvern},
    {"guia_completo_caledrin", &TF_CertificadoInspecao::ImprimeRodapeGuiaCompletoCaledrin},
    {"guia_simples", &TF_CertificadoInspecao::ImprimeRodapeGuiaSimples},
    {"guia_pagina_unica", &TF_CertificadoInspecao::ImprimeRodapeGuiaPaginaUnica},
    {"certificado_completo", &TF_CertificadoInspecao::ImprimeRodapeCertificadoCompleto},
};

// The data for one footer: screen values, one company, the SIF list and a single report row. Tests
// replace only the field they are about.
struct FooterScreen {
    QStringList values = {};
    // Each number ends with its own newline, because the next section header follows directly. An
    // empty string leaves the query with its column and no rows.
    QString sifRows = QStringLiteral("1234\n4567\n8910\n");
    QString observation = QStringLiteral("PRODUTO MANTIDO SOB REFRIGERACAO.");
    QString dataEmissao = QStringLiteral("06/01/2025");
    int imprimeDados = 1;
    // Any other name leaves the query without the column the footers read, which is how a failure
    // in the middle of a footer is brought about.
    QString sifColumn = QStringLiteral("SIF");

    QString text() const
    {
        // The page totals (7 and 70) differ from the footer totals (12 and 345.5) so that a
        // printed number shows which pair it came from.
        QString t = QStringLiteral("[screen]\nedSerie = 1\nedGrau1 = 0\nedGrau2 = GRAUS\nedVias = 2\n"
                                   "KalmetDateTimeEdit3 = 18:30\nedObsGeral = OBS GERAL\nNumeroCertificado = 900\n"
                                   "QuantidadeRodape = 12\nPesoRodape = 345.5\nTotalQuantidade = 7\nTotalPeso = 70\n"
                                   "ConsignatarioAnterior = CLIENTE ANTERIOR\n");
        // Added after the defaults and still inside [screen]. Several tests repeat a key from
        // above, such as edVias or ConsignatarioAnterior, and need the later line to take effect.
        for (const QString &v : values)
            t += v + QLatin1Char('\n');
        t += QStringLiteral("[Q_Empresa]\nCIDADE | NOME_EMPRESA\nCAMPO GRANDE | FRIGORIFICO CALEDRIN S/A\n"
                            "[Q_Verifica_Imprime_Dados]\nIMPRIME_DADOS_CERTIFICADO:N | SOMA_FRETE_NOTA:N\n%1 | 0\n"
                            "[Q_SIF]\n%2\n%3")
                 .arg(imprimeDados)
                 .arg(sifColumn, sifRows);
        t += QStringLiteral(
                 "[Q_Relatorio]\nSEQUENCIAL_PEDIDO:N | NOTAS | PONTO_EMBARQUE | REMETENTE | MARCA | "
                 "ESTABELECIMENTO_ORIGEM | SIF | EMBARCADOR | MEIO_TRANSPORTE | DESTINO | NUMERO_LACRE | HORA_LACRE | "
                 "OBSERVACAO_CERTIFICADO | CIDADE | DATA_EMISSAO:D\n"
                 "7001 | 15231 | PORTO CG | REMETENTE 1 | MARCA 1 |  | 1234 | EMBARCADOR 1 | TRUCK | DESTINO 1 | "
                 "LACRE 1 | 18:30 | %1 | CAMPO GRANDE | %2\n")
                 .arg(observation, dataEmissao);
        return t;
    }
};

class RodapesTest : public PrintingTest {
protected:
    // Switches the mode in the database, and no helper switches it back. Tests that need both
    // modes do their other-mode runs first.
    void metodoC() { exec(QStringLiteral("UPDATE VEXOR.CONFIG_VEXOR SET CALCULO_FATURAMENTO = 'METODO_C'")); }

    // Makes a new screen each time, so changes that a footer made to its fields do not carry over
    // into the next run. A reference taken before the call should not be used after it.
    TF_CertificadoInspecao &screenOf(const FooterScreen &f = {})
    {
        makeScreen(f.text());
        return screen();
    }

    // Runs the footer in an open job; (line, column) -> text of page 1.
    std::map<std::pair<int, int>, QString> run(Routine routine)
    {
        // Both printers get the same width and error handler, so the helper need not know which
        // one a routine writes to. A refused position ends up as a message in refused.
        for (textprint::TRDprint *p : {screen().RDprint1, screen().RDprint2}) {
            p->TamanhoQteColunas = 160;
            p->OnError = [this](textprint::TRDprint &, const QString &m) { refused << m; };
        }
        screen().printJob().open();
        try {
            (screen().*routine)();
        } catch (...) {
            // The job is closed on this path too before the exception goes on, so a failing footer
            // does not leave it open for the next run.
            screen().printJob().close();
            throw;
        }
        screen().printJob().close();
        std::map<std::pair<int, int>, QString> cells;
        // The position is the key, so a later item at the same line and column replaces the
        // earlier one. The text is kept as it was handed to the printer, with its leading blanks.
        for (const textprint::PrintItem &i : screen().printJob().items())
            cells[{i.line, i.column}] = i.text;
        return cells;
    }
};

TEST_F(RodapesTest, EveryFooterInBothModesMatchesItsTranscript)
{
    // The footers print a date, so the day is fixed to keep the transcripts the same on every run.
    setToday(15, 3, 2026);
    // The other mode must come first, since metodoC() is not undone within the test.
    for (const bool c : {false, true}) {
        if (c)
            metodoC();
        for (const Footer &f : kFooters) {
            // Gives one fixture for each footer and mode, for example rodape_guia_simples_outro
            // and rodape_guia_simples_metodo_c.
            const QString name = QStringLiteral("rodape_%1_%2").arg(QLatin1String(f.name), c ? "metodo_c" : "outro");
            SCOPED_TRACE(name.toStdString());
            // A new screen for each footer, because under METODO_C some of them overwrite the
            // footer totals that the next one would print.
            screenOf();
            run(f.routine);
            EXPECT_TRUE(matchesFixture(name, compactTranscript(pages())));
            EXPECT_EQ(screen().DeslocamentoColuna, 0);
        }
    }
}

TEST_F(RodapesTest, TheShiftMovesEveryColumnAndComesBack)
{
    for (const Footer &f : kFooters) {
        SCOPED_TRACE(f.name);
        screenOf();
        const auto plain = run(f.routine);
        screenOf({.values = {QStringLiteral("DeslocamentoColuna = 3")}});
        const auto shifted = run(f.routine);
        EXPECT_EQ(screen().DeslocamentoColuna, 3);
        // Equal sizes and a match for every plain item together prove that the shifted print has
        // no item too many. Without this check an extra one would go unnoticed.
        ASSERT_EQ(plain.size(), shifted.size());
        for (const auto &[pos, text] : plain) {
            const auto it = shifted.find({pos.first, pos.second + 3});
            ASSERT_NE(it, shifted.end()) << pos.first << "," << pos.second;
            EXPECT_EQ(it->second, text);
        }
    }
}

TEST_F(RodapesTest, TheSifListStandsFiveColumnsApartInBothModes)
{
    using Cells = std::map<std::pair<int, int>, QString>;
    // Picks the items of one line that start in columns 45 to 69 and writes them as "column:text".
    // The map is sorted by line and then column, so the list comes out from left to right.
    const auto sifCells = [](const Cells &cells, int line) {
        QStringList out;
        for (const auto &[pos, text] : cells)
            if (pos.first == line && pos.second >= 45 && pos.second < 70)
                out << QStringLiteral("%1:%2").arg(pos.second).arg(text);
        return out;
    };
    const Routine halvern = &TF_CertificadoInspecao::ImprimeRodapeGuiaCompletoHalvern;
    screenOf();
    EXPECT_EQ(sifCells(run(halvern), 26),
              (QStringList{QStringLiteral("45:S.I.F."), QStringLiteral("50: 1234"), QStringLiteral("55: 4567"),
                           QStringLiteral("60: 8910")}));
    // Without rows the label stays, and no number follows it.
    screenOf({.sifRows = QString()});
    EXPECT_EQ(sifCells(run(halvern), 26), QStringList{QStringLiteral("45:S.I.F.")});
    metodoC();
    screenOf();
    const Cells c = run(halvern);
    // The origin at column 39 is outside the window; the list follows it.
    EXPECT_EQ(sifCells(c, 26),
              (QStringList{QStringLiteral("52:,1234"), QStringLiteral("57:,4567"), QStringLiteral("62:,8910")}));
    EXPECT_EQ(c.at({26, 39}), QStringLiteral("MARCA 1 - S.I.F 1234"));
    // In this mode the window holds nothing but the numbers, so an empty list leaves it empty,
    // with no label as in the other mode.
    screenOf({.sifRows = QString()});
    EXPECT_TRUE(sifCells(run(halvern), 26).isEmpty());
}

TEST_F(RodapesTest, UnderMetodoCTheCompleteFootersCopyThePageTotals)
{
    // The expected texts use a point for thousands and a comma for decimals, so both are set here
    // and not left to whatever is in force.
    ui::FormatSettings().ThousandSeparator = QLatin1Char('.');
    ui::FormatSettings().DecimalSeparator = QLatin1Char(',');
    const Routine halvern = &TF_CertificadoInspecao::ImprimeRodapeGuiaCompletoHalvern;
    const QStringList totais = {QStringLiteral("TotalQuantidade = 1234.5"), QStringLiteral("TotalPeso = 10000")};
    screenOf({.values = totais});
    // Must run before metodoC(). It shows that the totals given on the screen, 1234.5 and 10000,
    // are not used in this mode.
    auto c = run(halvern);   // other mode: as the host left them
    EXPECT_EQ(c.at({23, 71}), QStringLiteral("        345,500"));
    EXPECT_EQ(c.at({23, 92}), QStringLiteral("    12,00"));
    EXPECT_EQ(screen().QuantidadeRodape, 12);

    metodoC();
    // The fields on the screen are checked, not only the print: the copy must remain there after
    // the footer has returned.
    for (const Footer &f : {kFooters[0], kFooters[1], kFooters[4]}) {
        SCOPED_TRACE(f.name);
        screenOf({.values = totais});
        c = run(f.routine);
        EXPECT_EQ(screen().QuantidadeRodape, 1234.5);
        EXPECT_EQ(screen().PesoRodape, 10000);
    }
    // Printed again because the loop ended on the certificate, whose cells stand elsewhere. The
    // weight is 15 wide with three decimals, the quantity 9 wide with two.
    screenOf({.values = totais});
    c = run(halvern);
    EXPECT_EQ(c.at({23, 71}), QStringLiteral("     10.000,000"));
    EXPECT_EQ(c.at({23, 92}), QStringLiteral(" 1.234,50"));
    // The simple footer never copies.
    screenOf({.values = totais});
    c = run(&TF_CertificadoInspecao::ImprimeRodapeGuiaSimples);
    EXPECT_EQ(c.at({22, 92}), QStringLiteral("    12,00"));
    EXPECT_EQ(screen().QuantidadeRodape, 12);
}

TEST_F(RodapesTest, TheOrdersObservationTakesTwoRowsOf82UnderMetodoC)
{
    metodoC();
    // 200 characters are more than two rows can take: the first row shows characters 0 to 81 and
    // the second 82 to 163.
    const QString obs = observationText(QLatin1Char('o'), 200);
    screenOf({.observation = obs});
    auto c = run(&TF_CertificadoInspecao::ImprimeRodapeGuiaCompletoHalvern);
    // The expected piece is trimmed because a cut at a fixed width can fall on a blank.
    EXPECT_EQ(c.at({30, 15}), ui::Trim(obs.mid(0, 82)));
    EXPECT_EQ(c.at({31, 15}), ui::Trim(obs.mid(82, 82)));
    screenOf({.observation = obs});
    c = run(&TF_CertificadoInspecao::ImprimeRodapeCertificadoCompleto);
    EXPECT_EQ(c.at({29, 74}), ui::Trim(obs.mid(0, 82)));
    EXPECT_EQ(c.at({30, 74}), ui::Trim(obs.mid(82, 82)));
    // An empty observation must give no item at all on either row, not an item with empty text.
    screenOf({.observation = QString()});
    c = run(&TF_CertificadoInspecao::ImprimeRodapeGuiaCompletoHalvern);
    EXPECT_EQ(c.count({30, 15}) + c.count({31, 15}), 0u);
}

TEST_F(RodapesTest, YearsCopiesConsigneeAndTheCertificatesIssueDate)
{
    setToday(20, 7, 2023);
    // With zero copies this footer still prints "00", while the certificate further down leaves
    // the cell out.
    screenOf({.values = {QStringLiteral("edVias = 0")}});
    auto c = run(&TF_CertificadoInspecao::ImprimeRodapeGuiaSimples);
    EXPECT_EQ(c.at({36, 134}), QStringLiteral("23"));
    EXPECT_EQ(c.at({33, 71}), QStringLiteral("00"));
    // The previous consignee is printed as long as Diversos is off; the next screen turns it on
    // and gets DIVERSOS in both places instead.
    EXPECT_EQ(c.at({26, 95}), QStringLiteral("CLIENTE ANTERIOR"));
    screenOf({.values = {QStringLiteral("edVias = 0"), QStringLiteral("Diversos = 1")}});
    c = run(&TF_CertificadoInspecao::ImprimeRodapeGuiaPaginaUnica);
    EXPECT_EQ(c.at({40, 143}), QStringLiteral("23"));
    EXPECT_EQ(c.at({34, 89}), QStringLiteral("00"));
    EXPECT_EQ(c.at({30, 104}), QStringLiteral("DIVERSOS"));
    EXPECT_EQ(c.at({32, 104}), QStringLiteral("DIVERSOS"));
    screenOf({.values = {QStringLiteral("edVias = 0"), QStringLiteral("ConsignatarioAnterior = ")}});
    c = run(&TF_CertificadoInspecao::ImprimeRodapeGuiaCompletoCaledrin);
    // This footer writes the year with four digits, the two above with two.
    EXPECT_EQ(c.at({34, 125}), QStringLiteral("2023"));
    EXPECT_EQ(c.at({32, 75}), QStringLiteral("00"));
    EXPECT_EQ(c.count({27, 98}), 0u);   // the empty previous consignee

    // The certificate: no copies at 0; its date is the row's invoice date,
    // today when the row has none, the typed date when there is one.
    struct Case {
        const char *name;
        QString dataEmissao;
        QStringList values;
        const char *day, *month, *year;
    };
    // The three days 06, 20 and 11 differ, so each case shows its source. The typed case keeps the
    // invoice date in the row, which proves that the typed one goes first.
    const Case cases[] = {
        {"invoice date", QStringLiteral("06/01/2025"), {}, "06", "Janeiro", "2025"},
        {"no invoice date", QString(), {}, "20", "Julho", "2023"},
        {"typed", QStringLiteral("06/01/2025"), {QStringLiteral("edit_data_emissao = 11/11/2024")}, "11", "Novembro",
         "2024"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // A copy, since the case is constant and edVias has to be added to its own values.
        QStringList values = k.values;
        values << QStringLiteral("edVias = 0");
        screenOf({.values = values, .dataEmissao = k.dataEmissao});
        c = run(&TF_CertificadoInspecao::ImprimeRodapeCertificadoCompleto);
        EXPECT_EQ(c.count({31, 87}), 0u);
        EXPECT_EQ(c.at({34, 94}), QLatin1String(k.day));
        EXPECT_EQ(c.at({34, 106}), QLatin1String(k.month));
        EXPECT_EQ(c.at({34, 135}), QLatin1String(k.year));
    }
}

TEST_F(RodapesTest, AFailingSifQueryReachesTheCallerWithTheShiftRestored)
{
    // A SIF query without its column fails inside the list walk.
    screenOf({.values = {QStringLiteral("DeslocamentoColuna = 2")}, .sifColumn = QStringLiteral("CODIGO")});
    // run() closes the job and passes the error on, so this sees the footer's own exception. The
    // shift must be back at 2 although the routine did not reach its end.
    EXPECT_THROW(run(&TF_CertificadoInspecao::ImprimeRodapeGuiaCompletoHalvern), db::Error);
    EXPECT_EQ(screen().DeslocamentoColuna, 2);
    screenOf({.values = {QStringLiteral("DeslocamentoColuna = 2")}});
    // A second kind of failure: the statement names a table that does not exist, so it fails as a
    // whole and not while a row is read. It is set after screenOf(), which would otherwise replace
    // the screen and this text with it.
    screen().Q_SIF->SQL.setText(QStringLiteral("SELECT SIF FROM VEXOR.NAO_EXISTE"));
    EXPECT_THROW(run(&TF_CertificadoInspecao::ImprimeRodapeCertificadoCompleto), db::Error);
    EXPECT_EQ(screen().DeslocamentoColuna, 2);
}

TEST_F(RodapesTest, APositionPastTheJobsWidthIsReportedNotThrown)
{
    screenOf({.values = {QStringLiteral("DeslocamentoColuna = 30")}});
    // Returns normally: the printer hands the refusal to OnError, which run() has set to collect
    // messages in refused.
    run(&TF_CertificadoInspecao::ImprimeRodapeCertificadoCompleto);   // columns 135 + 30 > 160
    // Has to stop the test when the list is empty, because first() on the next line needs an
    // element.
    ASSERT_FALSE(refused.isEmpty());
    EXPECT_TRUE(refused.first().contains(QStringLiteral("Erro #09"))) << refused.first().toStdString();
}

} // namespace
} // namespace vexor::printingtest
