/*
 * Loads its own statement and prints the rows in pages of 15, with the memo as an observation
 * block cut into rows of 126 characters. The block's height is worked out before the loop, so that
 * it can start where it fills a page exactly to the last row. linhaObservacao consumes the text it
 * prints, hence the rebuilding through observacao. After the last item the block fills what is
 * left of the page above the final footer.
 */
#include "printing/families/U_Impressao_Guia_Transito_Tarnwick.h"

#include "frame/Rotinas.h"
#include "platform/db/Query.h"
#include "platform/textprint/TRDprint.h"
#include "printing/families/GuiaPedido.h"

namespace vexor::printing {

namespace {

constexpr int kLargura = 126;

QString observacao(const TF_CertificadoInspecao &F)
{
    // The 126 asterisks fill exactly the first row, so the label and the memo start on the second.
    return frame::ReplicateStr(QStringLiteral("*"), kLargura) + QStringLiteral("Obs:") + F.Memo1->Text().trimmed();
}

// One observation row through RDprint1: the text padded with "X" to 126
// when shorter, its first 126 characters printed and taken off.
void linhaObservacao(guia::Pagina &p, QString &texto)
{
    if (texto.size() < kLargura)
        texto += frame::Replicate(QLatin1Char('X'), kLargura - static_cast<int>(texto.size()));
    p.F.RDprint1->ImpF(p.linha, 5, TF_CertificadoInspecao::RemoveQuebraLinha(texto.left(kLargura).trimmed()),
                       textprint::font::kPitch17, textprint::kColorNone);
    texto.remove(0, kLargura);
    ++p.linha;
}

} // namespace

void ImprimeGuiaTransitoTarnwick(TF_CertificadoInspecao *&Form)
{
    TF_CertificadoInspecao &F = *Form;
    db::Query &Q = *F.Q_Relatorio;
    guia::Pagina p(F, 12, 15);

    const QString memo = F.Memo1->Text().trimmed();
    QString texto = observacao(F);
    // Rounded up: a memo of 200 characters gives 126 + 4 + 200 = 330, and (330 + 125) / 126 = 3
    // rows, the last holding 78 characters and 48 X.
    const int linhasObs = memo.isEmpty() ? 0 : static_cast<int>((texto.size() + kLargura - 1) / kLargura);

    CarregaRelatorioGuia(Q);
    Q.First();
    p.consignatario = F.edit_consignatario->Text().trimmed().isEmpty() ? p.coluna("CONSIGNATARIO")
                                                                        : F.edit_consignatario->Text();
    p.data = F.edit_data_emissao->Date() > 0 ? F.edit_data_emissao->Date() : ui::Date();
    if (!guia::RemetenteSoltavera(p)) {
        p.remetente = F.edit_remetente->Text().trimmed().isEmpty() ? p.coluna("REMETENTE") : F.edit_remetente->Text();
        p.embarcador = F.edit_embarcador->Text().trimmed().isEmpty() ? p.coluna("EMBARCADOR") : F.edit_embarcador->Text();
    }

    while (!Q.Eof()) {
        if (p.cheia()) {
            p.rodape(guia::kRodapeLongoTarnwick);
            p.novaPagina();
        }
        p.item(guia::kColunasTarnwick);
        // The whole observation on the last rows of every page the items fill.
        if (linhasObs > 0 && p.linhasUsadas() == 15 - linhasObs) {
            while (texto.size() > 1)
                linhaObservacao(p, texto);
            // The loop above used the text up; the next page needs it whole again.
            texto = observacao(F);
        }
        Q.Next();
        F.VerificaDiversos();
    }

    if (memo.isEmpty() && p.linhasUsadas() >= 1 && p.linhasUsadas() <= 14) {
        p.rd.ImpF(p.linha, 5, frame::Replicate(QLatin1Char('*'), 74), textprint::font::kPitch10, textprint::kColorNone);
        ++p.linha;
    }
    // Once the text is used up, each further call prints a row of 126 X, so the page is filled to
    // row 15.
    while (memo.size() >= 2 && p.linhasUsadas() < 15)
        linhaObservacao(p, texto);
    p.rodape(guia::kRodapeLongoTarnwick);
}

} // namespace vexor::printing
