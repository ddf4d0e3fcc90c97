/*
 * Prints one guide per invoice from the rows of Q_Relatorio, through a guia::Pagina that tracks
 * the current line and the rows used on the page. Key 0 is refilled from the grid selection before
 * the statement is replaced and read. A change of invoice or a full page prints a footer and
 * starts a new page; the observation and the last footer follow the final row.
 */
#include "printing/families/U_Impressao_Guia_Transito_Olvencia.h"

#include "frame/Rotinas.h"
#include "frame/U_Vexor.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/textprint/TRDprint.h"
#include "printing/families/CertificadoClassico.h"
#include "printing/families/GuiaPedido.h"

namespace vexor::printing {

namespace {

constexpr int kFatia = 126;
// Start positions run 1, 127, 253, 379 and 505; the next, 631, fails the test, so at most 630
// characters of observation are printed.
constexpr int kUltimaFatia = 631;   // slices start below this position (five of them)

// Key 0 holds the orders selected in the order grid, one entry each.
void PedidosSelecionados(TF_CertificadoInspecao &F)
{
    db::Query &pedidos = *F.Q_Pedidos;
    // GotoBookmark moves the form's own query, so the row it stood on is kept and restored once
    // the selection is read.
    const db::Bookmark onde = pedidos.GetBookmark();
    frame::LimpaClausulaIn(0);
    for (const db::Bookmark &b : F.DBGrid2->SelectedRows) {
        pedidos.GotoBookmark(b);
        frame::AdicionaClausulaIn(0, db::Variant(pedidos.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat()));
    }
    if (!pedidos.IsEmpty())
        pedidos.GotoBookmark(onde);
}

} // namespace

void ImprimeGuiaTransitoOlvencia(TF_CertificadoInspecao *&Form)
{
    TF_CertificadoInspecao &F = *Form;
    db::Query &Q = *F.Q_Relatorio;
    guia::Pagina p(F, 12, 15);

    PedidosSelecionados(F);
    SubstituiRelatorio(F, kRelatorioNotas);
    int fatia = 1;
    Q.First();
    p.consignatario = p.coluna("CONSIGNATARIO");
    if (!guia::RemetenteSoltavera(p)) {
        p.remetente = p.coluna("REMETENTE");
        p.embarcador = p.coluna("EMBARCADOR");
    }
    db::Field *notas = Q.FieldByName(QStringLiteral("NOTAS"));
    // Seeded from the first row, so that row does not count as a change of invoice and no footer
    // prints before it.
    p.notaAnterior = notas->AsFloat();

    while (!Q.Eof()) {
        if (notas->AsFloat() != p.notaAnterior) {
            p.rodape(guia::kRodapeNotaOlvencia);
            p.novaPagina();
            // Updated only after the footer, so it still holds the closed invoice's number while
            // that prints, although Q already stands on the next invoice.
            p.notaAnterior = notas->AsFloat();
        }
        if (p.cheia()) {
            p.rodape(guia::kRodapeLongoOlvencia);
            p.novaPagina();
        }
        p.item(guia::kColunasTarnwick);
        Q.Next();
        F.VerificaDiversos();
    }

    if (!F.Memo1->Lines().isEmpty() || p.linhasUsadas() < 15) {
        if (p.cheia()) {
            p.rodape(guia::kRodapeLongoOlvencia);
            p.novaPagina();
        }
        if (p.linhasUsadas() >= 1) {
            p.rd.ImpF(p.linha, 5, frame::Replicate(QLatin1Char('*'), 74), textprint::font::kPitch10,
                      textprint::kColorNone);
            ++p.linha;
        }
    }

    // A memo with text keeps it trimmed with the filler, cut to ten display
    // lines; a deletion that removes nothing ends the cut.
    if (!F.Memo1->Text().isEmpty()) {
        F.Memo1->setText(F.Memo1->Text().trimmed() + frame::ReplicateStr(QStringLiteral(" X"), 2016));
        for (qsizetype n = F.Memo1->Lines().size(); n > 10; ) {
            F.Memo1->DeleteLine(static_cast<int>(n - 1));
            const qsizetype agora = F.Memo1->Lines().size();
            if (agora >= n)
                break;
            n = agora;
        }
    }

    const qsizetype linhas = F.Memo1->Lines().size();
    const QString texto = F.Memo1->Text();
    // One row per display line, but the text comes in slices of 126 characters, not from the
    // display lines: with ten lines, rows six to ten print no slice and still use up a line.
    for (qsizetype i = 0; i < linhas; ++i) {
        if (p.cheia()) {
            p.rodape(guia::kRodapeLongoOlvencia);
            p.novaPagina();
        }
        if (i == 0 || p.linha == p.primeiraLinha)
            p.rd.ImpF(p.linha, 5, QStringLiteral("OBS:"), textprint::font::kPitch17, textprint::kColorNone);
        if (fatia < kUltimaFatia)
            p.rd.ImpF(p.linha, 9, TF_CertificadoInspecao::RemoveQuebraLinha(texto.mid(fatia - 1, kFatia).trimmed()),
                      textprint::font::kPitch10, textprint::kColorNone);
        fatia += kFatia;
        ++p.linha;
    }
    p.rodape(guia::kRodapeLongoOlvencia);
}

} // namespace vexor::printing
