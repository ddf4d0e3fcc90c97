/*
 * Prints the rows Q_Relatorio already holds, twelve to a page, then the memo as justified lines
 * and a last footer. The observation is read from the memo after it has been padded and cut, so
 * its display lines decide how many rows print. A full page is turned just before the next row is
 * printed, not after its own last row.
 */
#include "printing/families/U_Impressao_Guia_Transito_TarnwickNorte.h"

#include "frame/Rotinas.h"
#include "platform/db/Query.h"
#include "platform/textprint/TRDprint.h"
#include "printing/families/GuiaPedido.h"

namespace vexor::printing {

namespace {

constexpr textprint::FontSet kData = textprint::font::kPitch10;   // 0x10
// The item loop closes a full page only if another item follows: with 13 items the first page gets
// column 24, while with exactly 12 it is closed after the loop with 30.
constexpr int kOrigemNoLaco = 24;    // origin column on pages the item loop closes
constexpr int kOrigemDepois = 30;    // on the others

} // namespace

void ImprimeGuiaTransitoTarnwickNorte(TF_CertificadoInspecao *&Form)
{
    TF_CertificadoInspecao &F = *Form;
    db::Query &Q = *F.Q_Relatorio;
    guia::Pagina p(F, 11, 12);

    Q.First();
    p.consignatario = p.coluna("CONSIGNATARIO");
    while (!Q.Eof()) {
        if (p.cheia()) {
            p.rodape(guia::kRodapeCurtoNorte, kOrigemNoLaco);
            p.novaPagina();
        }
        p.item(guia::kColunasNorte);
        Q.Next();
        F.VerificaDiversos();
    }

    if (!F.Memo1->Lines().isEmpty() || p.linhasUsadas() < 12) {
        if (p.cheia()) {
            p.rodape(guia::kRodapeCurtoNorte, kOrigemDepois);
            p.novaPagina();
        }
        // On a page just started there is no row above for the asterisks to close off.
        if (p.linhasUsadas() >= 1) {
            p.rd.ImpF(p.linha, 9, frame::Replicate(QLatin1Char('*'), 74), kData, textprint::kColorNone);
            ++p.linha;
        }
    }

    // The memo keeps its trimmed text and the filler, cut to eight display
    // lines; a deletion that removes nothing ends the cut.
    F.Memo1->setText(F.Memo1->Text().trimmed() + frame::ReplicateStr(QStringLiteral(" X"), 584));
    for (qsizetype n = F.Memo1->Lines().size(); n > 8; ) {
        F.Memo1->DeleteLine(static_cast<int>(n - 1));
        const qsizetype agora = F.Memo1->Lines().size();
        if (agora >= n)
            break;
        n = agora;
    }

    // Read after the cut. An empty memo has been given the filler too, so filler rows print even
    // without an observation.
    const QStringList linhas = F.Memo1->Lines();
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (p.cheia()) {
            p.rodape(guia::kRodapeCurtoNorte, kOrigemDepois);
            p.novaPagina();
        }
        if (i == 0 || p.linha == p.primeiraLinha)
            p.rd.ImpF(p.linha, 9, QStringLiteral("OBS:"), kData, textprint::kColorNone);
        p.rd.ImpF(p.linha, 9, QLatin1Char(' ') + frame::Justifica(linhas.at(i), 74), kData, textprint::kColorNone);
        ++p.linha;
    }
    p.rodape(guia::kRodapeCurtoNorte, kOrigemDepois);
}

} // namespace vexor::printing
