/*
 * Answers for the row Q_Relatorio stands on whether its order prints as edible, and stamps that
 * row's lots with the document kind and number. Both database routines follow one path: a list of
 * SQL lines is built with optional markers, loaded into a fresh query, bound by name from the
 * form, then opened or executed. They never move Q_Relatorio, so the caller must place it on the
 * wanted row first.
 */
#include "printing/core/LotesPorItem.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/DialogService.h"
#include "printing/core/TF_CertificadoInspecao.h"

#include <memory>

namespace vexor::printing::item {

namespace {

// "SELECT" or "SELECT /*PRG# n*/" (likewise UPDATE).
QString keyword(const char *word, const char *marker)
{
    QString k = QLatin1String(word);
    if (marker)
        k += QLatin1Char(' ') + QString::fromUtf8(marker);
    return k;
}

// The caller owns the query, so it is released on return and also when an exception leaves the
// routine.
std::unique_ptr<db::Query> adHoc(const QStringList &lines)
{
    auto q = std::make_unique<db::Query>();
    q->setDatabaseName(QStringLiteral("Data_Base"));
    for (const QString &l : lines)
        q->SQL.Add(l);
    return q;
}

} // namespace

QStringList ComestivelSQL(const ProgramMarkers &markers)
{
    // NVL folds null into 0 before DISTINCT works: products with null, 0 and 1 yield two rows, 0
    // and 1. The alias must stay COMESTIVEL, the name ConsultaComestivel reads.
    return {
        keyword("SELECT", markers.edibilitySelect) + QStringLiteral(" DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL "),
        QStringLiteral("  FROM VEXOR_MAT.NOTA_SAIDA NOTA "),
        QStringLiteral("     , VEXOR_VEN.ITEM_SAIDA_PRODUTO ITEM "),
        QStringLiteral("     , VEXOR_VEN.PRODUTO PROD"),
        QStringLiteral(" WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("   AND ITEM.SEQUENCIAL_PRODUTO    = PROD.SEQUENCIAL_PRODUTO "),
        QStringLiteral("   AND NOTA.SEQUENCIAL_PEDIDO     = :SEQUENCIAL_PEDIDO"),
    };
}

QStringList MarcaLotesSQL(const ProgramMarkers &markers)
{
    // The cursor's closing parenthesis sits at the end of the last condition, so a condition added
    // after it would break the block. When the cursor finds no lot, the loop body is skipped and
    // the block still ends normally, without telling the caller.
    return {
        QStringLiteral("BEGIN"),
        QStringLiteral("FOR REG IN (") + keyword("SELECT", markers.stampSelect) + QStringLiteral(" LE.ID_LOTE_ENTRADA"),
        QStringLiteral("              FROM VEXOR_FIS.EMPRESA E,"),
        QStringLiteral("                   VEXOR_VEN.PEDIDO P,"),
        QStringLiteral("                   VEXOR_VEN.ITEM_PEDIDO IP,"),
        QStringLiteral("                   VEXOR_VEN.ITEM_PEDIDO_LOTE IPL,"),
        QStringLiteral("                   VEXOR_PCP.LOTE_ENTRADA LE"),
        QStringLiteral("             WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"),
        QStringLiteral("               AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"),
        QStringLiteral("               AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO"),
        QStringLiteral("               AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE"),
        QStringLiteral("               AND TO_CHAR(E.SIF) = LE.CODIGO_SIF"),
        QStringLiteral("               AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
        QStringLiteral("               AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)"),
        QStringLiteral(" LOOP"),
        QStringLiteral("   ") + keyword("UPDATE", markers.stampUpdate) + QStringLiteral(" VEXOR_PCP.LOTE_ENTRADA"),
        QStringLiteral("      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,"),
        QStringLiteral("          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO"),
        QStringLiteral("    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;"),
        QStringLiteral(" END LOOP;"),
        QStringLiteral("END;"),
    };
}

QString TipoDocumento(const TF_CertificadoInspecao &Form)
{
    return Form.KalmetRadioGroup1->ItemIndex() == 0 ? QStringLiteral("G") : QStringLiteral("C");
}

bool ConsultaComestivel(TF_CertificadoInspecao &Form, const ProgramMarkers &markers)
{
    const int pedido = Form.Q_Relatorio->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsInteger();
    const auto q = adHoc(ComestivelSQL(markers));
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->setAsInteger(pedido);
    q->Open();
    // Being at the end right after Open means that the order has no invoiced product.
    if (q->Eof()) {
        ui::MessageDlg(QStringLiteral("Não há produtos para imprimir!"), ui::mtError, ui::mbOK);
        throw vexor::Abort();
    }
    // The comparison is exact: 1 gives true, while 0, a null turned into 0, or a value such as 2
    // gives false.
    return q->FieldByName(QStringLiteral("COMESTIVEL"))->AsFloat() == 1.0;
}

void MarcaLotesDocumento(TF_CertificadoInspecao &Form, const ProgramMarkers &markers)
{
    const QString tipo = TipoDocumento(Form);
    const auto q = adHoc(MarcaLotesSQL(markers));
    // The names bound here must match the four placeholders of MarcaLotesSQL: two pick the lots in
    // the cursor, two are written by the update.
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        ->setAsInteger(Form.Q_Relatorio->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsInteger());
    q->ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO"))
        ->setAsInteger(Form.Q_Relatorio->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsInteger());
    q->ParamByName(QStringLiteral("TIPO_DOCUMENTO"))->setAsString(tipo);
    q->ParamByName(QStringLiteral("NUMERO_DOCUMENTO"))->setAsInteger(Form.NumeroCertificado);
    // The block returns no rows, hence ExecSQL instead of Open. Running it again for the same item
    // overwrites the earlier kind and number.
    q->ExecSQL();
}

} // namespace vexor::printing::item
