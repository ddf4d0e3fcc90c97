// A 2,000-row load printed as the Pelmora transit guide: through the
// full-layout engine, the text printer, the page model and the text
// renderer, beside a baseline that runs only what the procedure must run per
// row (the lot-stamping block and the setting read of the consignee rule)
// and writes the same texts straight into a page grid. Both work on the same
// open report query, each inside a transaction rolled back afterwards.
// Prints the ratio engine/baseline after the table (target <= 1.3).
#include "bench/CertificateLoad.h"
#include "printing/core/LotesPorItem.h"
#include "printing/core/U_Impressao_Guia_Transito_Pelmora.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vexor::bench::load;
namespace db = vexor::db;
namespace ui = vexor::ui;

void openScreen(TF_CertificadoInspecao &s, db::Connection &c)
{
    openLoadScreen(s, c, "R.PLACA_VEICULO PLACAS");
    s.edit_data_emissao->setDate(ui::EncodeDate(2025, 1, 6));
}

// --- the baseline -------------------------------------------------------------------------------

QString quantity(double v) { return vexor::frame::AlinhaDireita(ui::FormatFloat(QStringLiteral(",0.00"), v), 10); }

void footer(DirectGrid &g, TF_CertificadoInspecao &form, double w, double n, bool last)
{
    db::Query &q = *form.Q_Relatorio;
    auto col = [&q](const char *name) { return q.FieldByName(QLatin1String(name))->AsString(); };
    g.put(36, 30, col("NOTAS"));
    g.put(36, 60, QStringLiteral("0"));
    g.put(36, 80, weight(w));
    g.put(36, 103, quantity(n));
    g.put(38, 37, col("PONTO_EMBARQUE"));
    g.put(38, 107, col("REMETENTE"));
    g.put(40, 37, col("MARCA"));
    g.put(40, 107, col("CONSIGNATARIO"));
    g.put(42, 49, col("ESTABELECIMENTO_ORIGEM"));
    g.put(42, 107, col("EMBARCADOR"));
    g.put(44, 37, QStringLiteral("ROD: ") + col("PLACAS"));
    g.put(44, 107, col("DESTINO"));
    g.put(47, 49, QStringLiteral("18:30:00"));
    g.put(47, 107, col("NUMERO_LACRE"));
    g.put(49, 104, QStringLiteral("02"));
    // The emission date typed on the screen.
    const ui::TDateTime issued = form.edit_data_emissao->Date();
    g.put(51, 64, vexor::frame::AlinhaDireita(form.Q_Empresa->FieldByName(QStringLiteral("CIDADE"))->AsString(), 30));
    g.put(51, 101, ui::FormatDateTime(QStringLiteral("DD"), issued));
    g.put(51, 115, vexor::frame::NomeMes(static_cast<std::uint8_t>(vexor::frame::DecodificaDataHora(issued).Mes)));
    g.put(51, last ? 148 : 150, ui::FormatDateTime(QStringLiteral("YYYY"), issued));
}

// What the procedure runs per row whatever prints it: the lot stamping and
// the setting read of the consignee rule, walking the rows.
void statements()
{
    Setup &s = setup();
    TF_CertificadoInspecao &form = *s.screen;
    db::Query &q = *form.Q_Relatorio;
    s.connection->StartTransaction();
    for (q.First(); !q.Eof(); q.Next()) {
        vexor::printing::item::MarcaLotesDocumento(form);
        benchmark::DoNotOptimize(vexor::frame::LeConfiguracao(QStringLiteral("calculo_faturamento")));
    }
    s.connection->Rollback();
}

QString baselineText()
{
    Setup &s = setup();
    TF_CertificadoInspecao &form = *s.screen;
    db::Query &q = *form.Q_Relatorio;
    constexpr int P = 17, R = 18, W = 120;
    {
        s.connection->StartTransaction();
        DirectGrid g;
        g.newPage();
        q.First();
        QString obs = q.FieldByName(QStringLiteral("OBSERVACAO_CERTIFICADO"))->AsString().trimmed();
        const int N = int((obs.size() + W - 1) / W);
        int C = 0, D = P;
        double w = 0, n = 0;
        while (!q.Eof()) {
            ++C;
            vexor::printing::item::MarcaLotesDocumento(form);
            if (C + N > R && D - P == R) {
                footer(g, form, w, n, false);
                g.newPage();
                D = P;
                w = n = 0;
            }
            const double peso = q.FieldByName(QStringLiteral("PESO"))->AsFloat();
            const double qtde = q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
            g.put(D, 8, q.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
            g.put(D, 80, weight(peso));
            g.put(D, 103, quantity(qtde));
            g.put(D, 122, q.FieldByName(QStringLiteral("NATUREZA_VOLUME"))->AsString());
            w += peso;
            n += qtde;
            q.Next();
            ++D;
            benchmark::DoNotOptimize(vexor::frame::LeConfiguracao(QStringLiteral("calculo_faturamento")));
            if (C == R - N)
                for (; D - P < R && !obs.isEmpty(); ++D, obs.remove(0, W))
                    g.put(D, 8, obs.left(W).trimmed());
        }
        obs = q.FieldByName(QStringLiteral("OBSERVACAO_CERTIFICADO"))->AsString().trimmed();
        for (; D - P < R; ++D) {
            if (D <= P + R - 1 - N) {
                g.put(D, 8, QString(W, QLatin1Char('x')));
            } else {
                g.put(D, 8, obs.left(W).trimmed());
                obs.remove(0, W);
            }
        }
        footer(g, form, w, n, true);
        QString text = g.text();
        s.connection->Rollback();
        return text;
    }
}

} // namespace

int main(int argc, char **argv)
{
    return vexor::bench::load::runLoadMain(
        argc, argv, nullptr, openScreen, {vexor::printing::ImprimeGuiaTransitoPelmora, baselineText, statements},
        "a 2,000-row Pelmora guide through the full-layout engine vs the bare statements and a page grid");
}
