#pragma once
// The company's billing date, as the certificates and guides that print it
// ask the database for it: one statement of one line,
//
//   SELECT Vexor_ven.pkg_nota_saida.data_faturamento(<code>) Data_Faturamento   FROM dual
//
// with the company code pasted in as text. Only a whole number is pasted: any
// other code (Null, a fraction, text) is not sent and counts as no row. The
// statement runs on "Data_Base" in a query of its own, freed on every path.
#include "platform/db/Variant.h"
#include "platform/ui/SysUtils.h"

#include <QString>

#include <optional>

namespace vexor::printing {

// The statement for a code written as text (no check).
QString DataFaturamentoSQL(const QString &CodigoEmpresa);

// What the statement gave: nothing when it returned no row, was not run (a
// code that is not a whole number) or failed; else the row's date, 0 when
// the date is Null.
struct DataFaturamentoLida {
    bool linha = false;
    ui::TDateTime data = 0;
};
DataFaturamentoLida ConsultaDataFaturamento(const db::Variant &CodigoEmpresa);

// The billing date, or today's local date when there is none to print (no
// row, a Null date, an error, a code that is not a whole number).
ui::TDateTime DataFaturamentoOuHoje(const db::Variant &CodigoEmpresa);

} // namespace vexor::printing
