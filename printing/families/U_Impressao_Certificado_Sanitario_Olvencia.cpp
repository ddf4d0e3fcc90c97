/*
 * Prints the rows of Q_Relatorio invoice by invoice, on pages kept by ClassicPage. The report is
 * replaced first, then the parties and the date are set on the page once, and the rows are walked
 * in order. Rows of one invoice must be adjacent, because only a change of NOTAS from the row
 * before closes it. The observation block is printed inside the loop and moves page.linha itself,
 * the line position that the closing asterisks also use.
 */
#include "printing/families/U_Impressao_Certificado_Sanitario_Olvencia.h"

#include "frame/Rotinas.h"
#include "frame/U_Vexor.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/textprint/TRDprint.h"
#include "platform/ui/SysUtils.h"
#include "printing/families/CertificadoClassico.h"

namespace vexor::printing {

namespace {

constexpr ClassicForm kOlvencia{.quantityColumn = 97, .continua = LinhaContinua::Linha23,
                                .remetente = RemetenteRodape::Fixo, .data = DataRodape::Fixa};
constexpr int kLargura = 126;

// Spaces alone count as not typed, so the caller falls back to the query's value.
bool preenchido(const TEdit *edit) { return !ui::Trim(edit->Text()).isEmpty(); }

// The memo and the order observation of the row Q_Relatorio stands on.
QString observacaoDaLinha(TF_CertificadoInspecao &F)
{
    return ui::Trim(F.Memo1->Text() + QLatin1Char(' ')
                    + F.Q_Relatorio->FieldByName(QStringLiteral("OBSERVACAO_CERTIFICADO"))->AsString());
}

// The observation block's text: a row of asterisks, "Obs:" and the observation.
QString textoObservacao(TF_CertificadoInspecao &F)
{
    return frame::Replicate(QLatin1Char('*'), kLargura) + QStringLiteral("Obs:") + observacaoDaLinha(F);
}

} // namespace

void ImprimeCertificadoSanitarioOlvencia(TF_CertificadoInspecao *&Form)
{
    TF_CertificadoInspecao &F = *Form;
    db::Query &Q = *F.Q_Relatorio;
    ClassicPage page(F, kOlvencia);

    // Comes before any field is read, because the observation, the parties and the items all come
    // from Q_Relatorio.
    SubstituiRelatorio(F, kRelatorioNotasOlvencia);
    QString observacao = textoObservacao(F);
    // Rounds up to whole rows, counting the asterisks and "Obs:" too: an observation of 100
    // characters makes 230 in all, and (230 + 125) / 126 gives 2 rows. Zero switches the block
    // off.
    const int linhasObservacao =
        observacaoDaLinha(F).isEmpty() ? 0 : static_cast<int>((observacao.size() + kLargura - 1) / kLargura);

    Q.First();
    page.consignatario = preenchido(F.edit_consignatario) ? F.edit_consignatario->Text()
                                                          : Q.FieldByName(QStringLiteral("CONSIGNATARIO"))->AsString();
    // For this sender both names are fixed, and whatever was typed for sender and shipper is
    // ignored.
    if (Q.FieldByName(QStringLiteral("REMETENTE"))->AsString() == QLatin1String(kRemetenteSoltavera)) {
        page.remetente = RazaoSocialEmpresa3();
        page.embarcador = QString::fromUtf8(kEmbarcadorSoltavera);
    } else {
        page.remetente = preenchido(F.edit_remetente) ? F.edit_remetente->Text()
                                                      : Q.FieldByName(QStringLiteral("REMETENTE"))->AsString();
        page.embarcador = preenchido(F.edit_embarcador) ? F.edit_embarcador->Text()
                                                        : Q.FieldByName(QStringLiteral("EMBARCADOR"))->AsString();
    }
    const ui::TDateTime digitada = F.edit_data_emissao->Date();
    // A date of zero or less counts as not typed and gives way to the server's clock.
    page.dataDocumento = digitada > 0 ? digitada : ui::DateTimeToSerial(frame::DataHoraServidor());

    db::Field *notas = Q.FieldByName(QStringLiteral("NOTAS"));
    db::Field *itensDaNota = Q.FieldByName(QStringLiteral("QTDE_ITEM_NOTA"));
    double notaAtual = notas->AsFloat();
    int itens = 0;

    while (!Q.Eof()) {
        if (notas->AsFloat() != notaAtual) {
            // The query already stands on the next invoice here, so the footer is told which one
            // it closes; notaAtual may change only afterwards.
            page.printFooter({.closedInvoice = &notaAtual});
            page.newPage();
            notaAtual = notas->AsFloat();
            itens = 0;
        }
        // Tested before printing, so a page that fills up with the last row is not followed by an
        // empty one.
        if (page.full())
            page.pageBreak();
        page.printItem();
        // Runs on across page breaks, as it is compared with the item count of the whole invoice.
        ++itens;
        if (linhasObservacao > 0
            && (page.rowsUsed() == ClassicPage::kRows - linhasObservacao || itensDaNota->AsInteger() == itens)) {
            // The block never breaks the page: a text longer than the room
            // left runs on below the item area.
            while (observacao.size() > 1 || page.rowsUsed() < ClassicPage::kRows) {
                // Pads a short last row with X; once the text is used up, whole rows of X fill the
                // item area to its end.
                if (observacao.size() < kLargura)
                    observacao += frame::Replicate(QLatin1Char('X'), kLargura - static_cast<int>(observacao.size()));
                F.RDprint1->ImpF(page.linha, 9, F.RemoveQuebraLinha(ui::Trim(observacao.left(kLargura))),
                                 textprint::font::kPitch17, textprint::kColorNone);
                observacao.remove(0, kLargura);
                // The loop ends only because rowsUsed() grows with this line.
                ++page.linha;
            }
            // The loop has consumed the text, so it is built again for the next block.
            observacao = textoObservacao(F);
        }
        Q.Next();
        F.VerificaDiversos();
    }

    // Without an observation, asterisks close the item area, provided a row is free and something
    // was printed on this page.
    if (observacaoDaLinha(F).isEmpty() && page.rowsUsed() < ClassicPage::kRows && page.linha != ClassicPage::kFirstLine)
        F.RDprint2->ImpF(page.linha, 9, frame::Replicate(QLatin1Char('*'), kLargura), textprint::font::kPitch17,
                         textprint::kColorNone);
    // The loop closes an invoice only when another follows, so the last one gets its footer here.
    page.printFooter();
}

} // namespace vexor::printing
