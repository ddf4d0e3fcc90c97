/*
 * Builds two fixed statements as lists of lines and runs them through short-lived queries: one
 * reads the edibility flag of a load, the other stamps a document's kind and number on the load's
 * lots. The load is not a parameter; both statements find its orders in VEXOR.CLAUSULA_IN under
 * key 0, so those rows must be in place before either call.
 */
#include "printing/families/LotesPorCarga.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/DialogService.h"
#include "printing/core/LotesPorItem.h"
#include "printing/core/TF_CertificadoInspecao.h"

#include <memory>

namespace vexor::printing::carga {

namespace {

QString keyword(const char *word, const QString &marker)
{
    QString k = QLatin1String(word);
    if (!marker.isEmpty())
        k += QLatin1Char(' ') + marker;
    return k;
}

// The caller owns the query, which is neither opened nor executed yet, so parameters can still be
// bound.
std::unique_ptr<db::Query> adHoc(const QStringList &lines)
{
    auto q = std::make_unique<db::Query>();
    q->setDatabaseName(QStringLiteral("Data_Base"));
    for (const QString &l : lines)
        q->SQL.Add(l);
    return q;
}

} // namespace

// DISTINCT folds the products into one row per flag value, so a load of edible products alone
// returns a single row.
QStringList ComestivelSQL(const QString &Marcador)
{
    return {
        keyword("SELECT", Marcador) + QStringLiteral(" DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL "),
        QStringLiteral("  FROM VEXOR_MAT.NOTA_SAIDA         NOTA,"),
        QStringLiteral("       VEXOR_VEN.ITEM_SAIDA_PRODUTO ITEM,"),
        QStringLiteral("       VEXOR_VEN.PRODUTO            PROD"),
        QStringLiteral(" WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("   AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO"),
        QStringLiteral("   AND NOTA.SEQUENCIAL_PEDIDO in (SELECT NUMERO FROM VEXOR.CLAUSULA_IN WHERE CHAVE=0)"),
    };
}

// An anonymous PL/SQL block, so all lots are updated in one execution. The two binds inside the
// loop hold the same values for each lot, and a cursor without rows updates nothing. TO_CHAR makes
// the SIF comparison one of texts.
QStringList MarcaLotesSQL(const QString &Marcador)
{
    return {
        QStringLiteral("BEGIN"),
        QStringLiteral("FOR REG IN (") + keyword("SELECT", Marcador) + QStringLiteral(" LE.ID_LOTE_ENTRADA"),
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
        QStringLiteral("               AND IP.SEQUENCIAL_PEDIDO IN (select numero from vexor.clausula_in where chave = 0))"),
        QStringLiteral(" LOOP"),
        QStringLiteral("   UPDATE VEXOR_PCP.LOTE_ENTRADA"),
        QStringLiteral("      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,"),
        QStringLiteral("          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO"),
        QStringLiteral("    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;"),
        QStringLiteral(" END LOOP;"),
        QStringLiteral("END;"),
    };
}

int ConsultaComestivel(const QString &Marcador)
{
    const auto q = adHoc(ComestivelSQL(Marcador));
    q->Open();
    // No row means no invoice item matched the orders; a product without a flag would still give a
    // row with 0.
    if (q->Eof()) {
        ui::MessageDlg(QStringLiteral("Não há produtos para imprimir!"), ui::mtError, ui::mbOK);
        throw vexor::Abort();
    }
    return q->FieldByName(QStringLiteral("COMESTIVEL"))->AsInteger();
}

void MarcaLotesDocumento(TF_CertificadoInspecao &Form, const QString &Marcador)
{
    if (Form.Q_Relatorio->IsEmpty())
        return;
    const auto q = adHoc(MarcaLotesSQL(Marcador));
    q->ParamByName(QStringLiteral("TIPO_DOCUMENTO"))->setAsString(item::TipoDocumento(Form));
    q->ParamByName(QStringLiteral("NUMERO_DOCUMENTO"))->setAsInteger(Form.NumeroCertificado);
    q->ExecSQL();
}

} // namespace vexor::printing::carga
