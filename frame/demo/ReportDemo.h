#pragma once
// The report demos of the demo host (VexorDemo; the ERP never calls them):
//
//   listing [--grid plain|table|banded] [--title TEXT] [--widths N,N,...]
//           [--pdf OUT] STATEMENT
//       a grid of that kind over STATEMENT (one column per field, widths in
//       screen units, 100 each unless given), its listing built by
//       TF_Listagem5::CriaRelatorio; prints "orientation: portrait|landscape"
//       and "columns: NAME, NAME, ..." (the fields kept), then previews the
//       listing or writes it to OUT as PDF.
//   export STATEMENT
//       exportar_relatorio of a report screen over a query of STATEMENT and a
//       tabular report of it (the export dialog, modal).
//   report
//       the demo report screen over the demo loads (TF_DemoRelatorio), modal.
//
// Bad arguments raise db::Error naming them.
#include <QStringList>

class QObject;

namespace vexor::db {
class DataSource;
}
namespace vexor::report {
class TppReport;
}

namespace vexor::frame {

void runListingDemo(const QStringList &args);
void runExportDemo(const QStringList &args);
void runReportScreenDemo();

// A tabular report of the source's fields: a page header with the company
// logo, title and column captions, one detail row per record, a count of the
// records, and the printing date and page in the footer. Columns run left to
// right, each as wide as its title and its widest printed value (long texts
// give up width first), while they fit the portrait page; those it cannot
// hold are named on standard output each time it runs, as the listing does
// ("left off the page: NAME, ... (N of M columns fit)").
report::TppReport *makeTableReport(QObject *owner, db::DataSource *source, const QString &title);

} // namespace vexor::frame
