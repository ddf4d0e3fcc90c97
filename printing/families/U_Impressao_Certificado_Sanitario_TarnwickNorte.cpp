/*
 * Prints the selected orders, with a new page for each change of invoice. The selection is put in
 * the IN list first, then the report is replaced and its rows are walked, so this order of calls
 * matters. Invoices closed inside the loop get only their footer; the memo observation is printed
 * once, after the last row.
 */
#include "printing/families/U_Impressao_Certificado_Sanitario_TarnwickNorte.h"

#include "frame/U_Vexor.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "printing/families/CertificadoClassico.h"

namespace vexor::printing {

namespace {
// With LinhaAtual no sender is set on the page below, unlike the consignee, which is taken from
// the first row.
constexpr ClassicForm kTarnwickNorte{.quantityColumn = 96, .continua = LinhaContinua::UltimoItem,
                                     .remetente = RemetenteRodape::LinhaAtual,
                                     .data = DataRodape::HojeEmCadaRodape};

// Key 0 holds the orders selected in the order grid, one entry each.
void PedidosSelecionados(TF_CertificadoInspecao &F)
{
    db::Query &pedidos = *F.Q_Pedidos;
    // Reading the selected rows moves the query itself, so its position is kept and put back at
    // the end.
    const db::Bookmark onde = pedidos.GetBookmark();
    // Without this, orders from an earlier run would stay in the list.
    frame::LimpaClausulaIn(0);
    for (const db::Bookmark &b : F.DBGrid2->SelectedRows) {
        pedidos.GotoBookmark(b);
        frame::AdicionaClausulaIn(0, db::Variant(pedidos.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat()));
    }
    // An empty query has no row to return to.
    if (!pedidos.IsEmpty())
        pedidos.GotoBookmark(onde);
}
} // namespace

void ImprimeCertificadoSanitarioTarnwickNorte(TF_CertificadoInspecao *&Form)
{
    TF_CertificadoInspecao &F = *Form;
    db::Query &Q = *F.Q_Relatorio;
    ClassicPage page(F, kTarnwickNorte);

    PedidosSelecionados(F);
    SubstituiRelatorio(F, kRelatorioNotas);
    Q.First();
    db::Field *notas = Q.FieldByName(QStringLiteral("NOTAS"));
    page.consignatario = Q.FieldByName(QStringLiteral("CONSIGNATARIO"))->AsString();
    double notaAtual = notas->AsFloat();

    while (!Q.Eof()) {
        if (notas->AsFloat() != notaAtual) {
            // Passes the old number, because the query already stands on the next invoice's row.
            page.printFooter({.closedInvoice = &notaAtual});
            page.newPage();
            notaAtual = notas->AsFloat();
        }
        if (page.full())
            page.pageBreak();
        page.printItem();
        Q.Next();
        F.VerificaDiversos();
    }
    page.printMemoObservation(true);
    page.printFooter();
}

} // namespace vexor::printing
