#pragma once
// The edibility check and the lot stamping of the full-layout documents, per
// order and per printed item. (The documents printed per load have routines
// of the same names in a unit of their own.)
//
// Both run ad-hoc statements on "Data_Base", the host's connection: they
// join the host's transaction and never commit. The statements are sent as
// they stand below; a member may put its program-number comment right after
// a keyword (ProgramMarkers), which changes nothing in their effect.
//
// Edibility query (":SEQUENCIAL_PEDIDO" bound as an integer):
//   SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL
//     FROM VEXOR_MAT.NOTA_SAIDA NOTA, VEXOR_VEN.ITEM_SAIDA_PRODUTO ITEM, VEXOR_VEN.PRODUTO PROD
//    WHERE <joins> AND NOTA.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
// It has no ORDER BY: for an order mixing edible and inedible products the
// first row the database returns decides.
//
// Stamping block: an anonymous block whose cursor picks the lots allocated to
// the order item (order and product) whose CODIGO_SIF is the text of the SIF
// of the order's company, and writes TIPO_DOCUMENTO and NUMERO_DOCUMENTO on
// each; lots of another establishment are left as they are.
#include <QStringList>

namespace vexor::printing {

class TF_CertificadoInspecao;

namespace item {

// Program-number comments a member puts into the statements, each right
// after its keyword ("/*PRG# 8273*/"); null: none.
struct ProgramMarkers {
    const char *edibilitySelect = nullptr;  // after SELECT of the edibility query
    const char *stampSelect = nullptr;      // after SELECT of the stamping block's cursor
    const char *stampUpdate = nullptr;      // after UPDATE of the stamping block
};

// The statements' lines as they are sent (joined with line breaks).
QStringList ComestivelSQL(const ProgramMarkers &markers = {});
QStringList MarcaLotesSQL(const ProgramMarkers &markers = {});

// True for the edible layout: COMESTIVEL of the first row the edibility
// query returns for SEQUENCIAL_PEDIDO of the row Q_Relatorio stands on (a
// Null order reads as 0) equals 1. When the query returns no row, shows the
// error "Não há produtos para imprimir!" (OK button) through the dialog
// service and raises the silent abort (vexor::Abort).
bool ConsultaComestivel(TF_CertificadoInspecao &Form, const ProgramMarkers &markers = {});

// Stamps the lots of the order item of the row Q_Relatorio stands on
// (SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) with the document kind of
// KalmetRadioGroup1 ("G" for item 0, "C" for any other) and
// NumeroCertificado. Database errors go to the caller; nothing is committed.
void MarcaLotesDocumento(TF_CertificadoInspecao &Form, const ProgramMarkers &markers = {});

// "G" for the transit guide (item 0), "C" otherwise.
QString TipoDocumento(const TF_CertificadoInspecao &Form);

} // namespace item
} // namespace vexor::printing
