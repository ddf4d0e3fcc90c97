#pragma once
// The edibility check and the lot stamping of the documents printed per
// load: the load is the orders under key 0 of VEXOR.CLAUSULA_IN. (The
// full-layout documents have routines of the same names, per order and
// item, in printing/core/LotesPorItem.h; the two stay apart.)
//
// Both run ad-hoc statements on "Data_Base", the host's connection: they
// join the host's transaction and never commit. Each runs at most once per
// print. A document's program-number comment ("/*PRG#8641*/") goes right
// after the statement's first keyword (edibility) or after the SELECT of the
// stamping block's cursor; it changes nothing in the result.
#include <QString>
#include <QStringList>

namespace vexor::printing {

class TF_CertificadoInspecao;

namespace carga {

// The program-number comments the documents put into these statements.
inline constexpr const char *kMarcadorRessaly = "/*PRG#8641*/";
inline constexpr const char *kMarcadorZelbrant = "/*PRG#8936*/";
inline constexpr const char *kMarcadorPlovar = "/*PRG#8992*/";
inline constexpr const char *kMarcadorGuiaRessaly = "/*PRG#8637*/";
inline constexpr const char *kMarcadorLotes = "/*PRG# 6111*/";

// The statements' lines as they are sent (joined with line breaks); an
// empty marker leaves the keyword alone.
QStringList ComestivelSQL(const QString &Marcador);
QStringList MarcaLotesSQL(const QString &Marcador = {});

// COMESTIVEL of the first row of the load's edibility statement: 1 edible,
// 0 inedible (also a product without the flag). The statement has no ORDER
// BY, so a load mixing both returns either value. Runs before the document
// reads the screen. When the load has no invoiced product, shows the error
// "Não há produtos para imprimir!" (OK) and raises the silent abort
// (vexor::Abort): nothing printed, nothing stamped.
int ConsultaComestivel(const QString &Marcador);

// Stamps every lot of the load's order items whose CODIGO_SIF is the text of
// the SIF of the order's company with the document kind ("G" when
// KalmetRadioGroup1 is on item 0, "C" otherwise; bound as a string) and
// NumeroCertificado (bound as an integer). Does nothing while Q_Relatorio is
// empty. Earlier stamps are overwritten; lots of other establishments are
// left as they are. Database errors go to the caller.
void MarcaLotesDocumento(TF_CertificadoInspecao &Form, const QString &Marcador = {});

} // namespace carga
} // namespace vexor::printing
