#pragma once
// The demo host's way into the composer and the proforma report (through the
// VexorDemo export; the ERP never calls these):
//
//   notify --process N --company N --table NAME --entities ID,... [--attach FILE]...
//       the composer prepared as a caller does it: one TEntidade per id
//       (with the variable <LISTA_ANEXO>), gerenciarNotificacoes (the
//       attachment panel shown when files are given), adicionarAnexo per
//       file; shown modally. Prints "outbox: N rows written" afterwards.
//   proforma-report --number TEXT [--layout 0|1]
//       the report screen with the number typed and the header layout
//       chosen, shown modally (showing selects the connection's company).
//
// Bad arguments raise db::Error naming them.
#include <QStringList>

namespace vexor::proforma {

void runNotifyDemo(const QStringList &args);
void runProformaReportDemo(const QStringList &args);

} // namespace vexor::proforma
