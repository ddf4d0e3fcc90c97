// A 2,000-row load printed as the Ressaly sanitary certificate: through the
// compact band engine, the text printer, the page model and the text
// renderer, beside a baseline that runs only the statements the document
// must run (the load's edibility check and lot stamp once, the setting read
// of the consignee rule per row, the SIF query reopened per footer) and
// writes the same texts straight into a page grid. Both work on the same
// open report query, each inside a transaction rolled back afterwards.
// Prints the ratio engine/baseline after the table (target <= 1.3).
#include "bench/CertificateLoad.h"
#include "printing/families/LotesPorCarga.h"
#include "printing/families/U_ImpressaoCertificadoSanitarioRessaly.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vexor::bench::load;
namespace db = vexor::db;
namespace ui = vexor::ui;

void openScreen(TF_CertificadoInspecao &s, db::Connection &c)
{
    openLoadScreen(s, c, "R.PLACA_VEICULO");
    s.Q_SIF->setConnection(&c);
    s.Q_SIF->SQL.Add(QStringLiteral("SELECT DISTINCT LE.CODIGO_SIF SIF FROM VEXOR_VEN.ITEM_PEDIDO IP, "
                                    "VEXOR_VEN.ITEM_PEDIDO_LOTE IPL, VEXOR_PCP.LOTE_ENTRADA LE "
                                    "WHERE IP.SEQUENCIAL_PEDIDO = 9100 AND IPL.SEQUENCIAL_ITEM_PEDIDO = "
                                    "IP.SEQUENCIAL_ITEM_PEDIDO AND LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE"));
    s.ConsignatarioAnterior = s.Q_Relatorio->FieldByName(QStringLiteral("CONSIGNATARIO"))->AsString();
    s.DestinoAnterior = s.Q_Relatorio->FieldByName(QStringLiteral("DESTINO"))->AsString();
    // The engine's observation comes from DBMemo1 on the order query.
    openOn(c, s.Q_Pedidos, "SELECT SEQUENCIAL_PEDIDO, OBSERVACAO_CERTIFICADO FROM VEXOR_VEN.PEDIDO "
                           "WHERE SEQUENCIAL_PEDIDO = 9100");
}

// --- the baseline -------------------------------------------------------------------------------

QString quantity(const char *format, double v, int width)
{
    return vexor::frame::AlinhaDireita(ui::FormatFloat(QLatin1String(format), v), width);
}

void footer(DirectGrid &g, TF_CertificadoInspecao &form, const QString &consignee, double w, double n)
{
    db::Query &q = *form.Q_Relatorio;
    auto col = [&q](const char *name) { return q.FieldByName(QLatin1String(name))->AsString(); };
    g.put(25, 22, col("NOTAS"));
    g.put(25, 55, QStringLiteral("0"));
    g.put(25, 72, weight(w));
    g.put(25, 92, quantity(",0.000", n, 9));
    g.put(25, 109, QStringLiteral("0 GRAUS"));
    g.put(27, 33, col("PONTO_EMBARQUE"));
    g.put(28, 33, col("MARCA"));
    g.put(29, 33, col("ESTABELECIMENTO_ORIGEM"));
    g.put(30, 33, QStringLiteral("RODOVIARIO - ") + col("PLACA_VEICULO"));
    g.put(31, 33, QStringLiteral("18:30:00"));
    g.put(31, 89, col("NUMERO_LACRE"));
    g.put(27, 89, col("REMETENTE"));
    g.put(28, 89, consignee);
    form.Q_SIF->Close();
    form.Q_SIF->Open();
    g.put(29, 89, col("EMBARCADOR"));
    g.put(30, 89, col("DESTINO"));
    g.put(33, 71, QStringLiteral("02"));
    // The certificate is dated the day it prints.
    const ui::TDateTime today = ui::Date();
    g.put(35, 62, vexor::frame::AlinhaDireita(form.Q_Empresa->FieldByName(QStringLiteral("CIDADE"))->AsString() +
                                                  QLatin1Char(','), 30));
    g.put(35, 94, ui::FormatDateTime(QStringLiteral("DD"), today));
    g.put(35, 107, vexor::frame::NomeMes(static_cast<std::uint8_t>(vexor::frame::DecodificaDataHora(today).Mes)));
    g.put(35, 130, ui::FormatDateTime(QStringLiteral("YY"), today));
}

// What the document runs whatever prints it: the edibility check and the
// lot stamp once, the setting read per row, the SIF query reopened per page.
void statements()
{
    Setup &s = setup();
    TF_CertificadoInspecao &form = *s.screen;
    db::Query &q = *form.Q_Relatorio;
    constexpr int R = 10;
    s.connection->StartTransaction();
    benchmark::DoNotOptimize(vexor::printing::carga::ConsultaComestivel(QStringLiteral("/*PRG#8641*/")));
    q.First();
    vexor::printing::carga::MarcaLotesDocumento(form);
    int rows = 0;
    for (; !q.Eof(); q.Next()) {
        if (rows++ % R == 0) {
            form.Q_SIF->Close();
            form.Q_SIF->Open();
        }
        benchmark::DoNotOptimize(vexor::frame::LeConfiguracao(QStringLiteral("calculo_faturamento")));
    }
    s.connection->Rollback();
}

QString baselineText()
{
    Setup &s = setup();
    TF_CertificadoInspecao &form = *s.screen;
    db::Query &q = *form.Q_Relatorio;
    constexpr int P = 15, R = 10, W = 132;
    const QString stars(W, QLatin1Char('*'));
    {
        s.connection->StartTransaction();
        benchmark::DoNotOptimize(vexor::printing::carga::ConsultaComestivel(QStringLiteral("/*PRG#8641*/")));
        DirectGrid g(form.RDprint1->TamanhoQteLinhas);
        g.newPage();
        q.First();
        const QString consignee = q.FieldByName(QStringLiteral("CONSIGNATARIO"))->AsString();
        vexor::printing::carga::MarcaLotesDocumento(form);
        int D = P;
        double w = 0, n = 0;
        while (!q.Eof()) {
            if (D - P == R) {
                footer(g, form, consignee, w, n);
                g.put(25, 124, QStringLiteral("CONTINUA..."));
                g.newPage();
                D = P;
                w = n = 0;
            }
            const double peso = q.FieldByName(QStringLiteral("PESO"))->AsFloat();
            const double qtde = q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
            g.put(D, 4, q.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
            g.put(D, 72, weight(peso));
            g.put(D, 92, quantity(",0.00", qtde, 9));
            g.put(D, 109, q.FieldByName(QStringLiteral("NATUREZA_VOLUME"))->AsString());
            w += peso;
            n += qtde;
            q.Next();
            ++D;
            benchmark::DoNotOptimize(vexor::frame::LeConfiguracao(QStringLiteral("calculo_faturamento")));
        }
        QString obs = QStringLiteral("OBS: ") + q.FieldByName(QStringLiteral("OBSERVACAO_CERTIFICADO"))->AsString();
        while (!obs.isEmpty()) {
            if (D - P == R) {
                footer(g, form, consignee, w, n);
                g.put(25, 124, QStringLiteral("CONTINUA..."));
                g.newPage();
                D = P;
                w = n = 0;
            }
            g.put(D++, 4, obs.left(W) + stars.left(W - int(obs.left(W).size())));
            obs.remove(0, W);
        }
        for (; D - P < R; ++D)
            g.put(D, 4, stars);
        footer(g, form, consignee, w, n);
        QString text = g.text();
        s.connection->Rollback();
        return text;
    }
}

} // namespace

int main(int argc, char **argv)
{
    return vexor::bench::load::runLoadMain(
        argc, argv, "INSERT INTO VEXOR.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 9100)", openScreen,
        {vexor::printing::ImprimeCertificadoSanitarioRessaly, baselineText, statements},
        "a 2,000-row Ressaly certificate through the band engine vs the bare statements and a page grid");
}
