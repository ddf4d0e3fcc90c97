/*
 * Runs a statement and shows its rows through the shared listing, the export screen or a tabular
 * report. For a listing, the query feeds a temporary grid, the listing is built from that grid,
 * and the result is previewed or written as PDF. For an export, makeTableReport builds a report
 * whose columns are not fixed: a hook measures the current rows and lays the columns out anew on
 * each run. Query, data source and report are tied by plain pointers, so they are declared in that
 * order and go away in reverse.
 */
#include "frame/demo/ReportDemo.h"

#include "frame/U_Vexor.h"
#include "frame/demo/TF_DemoRelatorio.h"
#include "frame/screens/TF_Listagem5.h"
#include "frame/screens/TF_Print_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/report/ReportRenderers.h"
#include "platform/report/TppReport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Component.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TcxGrid.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace vexor::frame {

using namespace vexor::report;

namespace {

[[noreturn]] void bad(const QString &what) { throw db::Error(QStringLiteral("demo: %1").arg(what)); }

void out(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// Hands back an open query that the caller owns and must keep for as long as a data source points
// to it. If Open throws, the query is freed on the way out.
std::unique_ptr<db::Query> openStatement(const QString &statement)
{
    auto q = std::make_unique<db::Query>();
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->SQL.Add(statement);
    q->Open();
    return q;
}

// Column widths in millimetres for the fields of the tabular report: each as
// wide as its title and its widest value as printed (a number with its sign
// and every digit, a date with its time). When that is more than the band
// holds, the text columns give up width in proportion to what they have
// beyond their titles; numbers and dates keep theirs, so a figure prints
// whole or its column is left off the page.
std::vector<double> columnWidths(db::DataSet &ds, double band)
{
    const TextStyle kTitleStyle{QStringLiteral("Arial"), 8, true};
    const TextStyle kValueStyle{QStringLiteral("Arial"), 8, false};
    const int n = ds.FieldCount();
    std::vector<double> widest(static_cast<size_t>(n), 0.0);
    // The pass reads every row, so its cost grows with the result. The bookmark puts the dataset
    // back on the row it stood on, since the report about to run uses this same dataset.
    if (!ds.IsEmpty()) {
        const db::Bookmark here = ds.GetBookmark();
        for (ds.First(); !ds.Eof(); ds.Next())
            for (int i = 0; i < n; ++i)
                widest[size_t(i)] = std::max(widest[size_t(i)], textWidthMm(ds.Fields[i]->DisplayText(), kValueStyle));
        ds.GotoBookmark(here);
    }

    std::vector<double> widths, least;
    double total = 0, slack = 0;
    for (int i = 0; i < n; ++i) {
        const db::Field &f = *ds.Fields[i];
        // The 2 mm added to title and value keep the text off the column's edge.
        const double title = textWidthMm(f.DisplayName(), kTitleStyle) + 2;
        const double value = widest[size_t(i)] + 2;
        const bool text = f.DataType() == db::ftString || f.DataType() == db::ftMemo;
        double w = std::max(title, value);
        // Dates get at least 34 mm. Numbers get at least 14 and then 3 more, so a narrow one takes
        // 17; the 3 are left blank when the column is placed.
        if (db::isDateTimeType(f.DataType()))
            w = std::max(w, 34.0);   // date and time of day
        else if (!text)
            w = std::max(w, 14.0) + 3;   // a right-aligned number keeps clear of the next column
        widths.push_back(w);
        // The least width a column may be cut to. Text can shrink to its title, but not below 14
        // mm unless it was narrower already: a width of 60 with a title of 18 may fall to 18, a
        // width of 9 stays 9. Other types have no slack.
        least.push_back(text ? std::min(w, std::max(title, 14.0)) : w);
        total += w;
        slack += w - least.back();
    }
    // Take a band of 190 with texts of 120 (least 20) and 80 (least 30) and a number of 30. The
    // total is 230, the slack 150 and the cut 40, so the texts lose 26.7 and 13.3 and the sum is
    // 190. If the excess is larger than the slack, every text falls to its least width and the
    // columns still overrun. The test for slack also prevents a division by zero.
    if (total > band && slack > 0) {
        const double cut = std::min(total - band, slack);
        for (int i = 0; i < n; ++i)
            widths[size_t(i)] -= cut * (widths[size_t(i)] - least[size_t(i)]) / slack;
    }
    return widths;
}

// Names the columns a page could not hold, when there are any.
void sayLeftOff(const QStringList &off, int fit, int count)
{
    if (!off.isEmpty())
        out(QStringLiteral("left off the page: %1 (%2 of %3 columns fit)")
                .arg(off.join(QStringLiteral(", ")))
                .arg(fit)
                .arg(count));
}

} // namespace

// Builds a report with fixed bands and no columns yet; those come from the hook at the end. The
// pipeline and the report belong to owner. The source is only pointed to, so it must outlive any
// run of the report.
TppReport *makeTableReport(QObject *owner, db::DataSource *source, const QString &title)
{
    auto *pipe = new TppDBPipeline(owner);
    pipe->DataSource = source;
    auto *r = new TppReport(owner);
    r->setDataPipeline(pipe);
    r->Title = title;
    r->MarginLeft = r->MarginRight = r->MarginTop = 10;
    r->MarginBottom = 12;
    ReportBand *header = r->band(BandKind::PageHeader);
    // The hook puts the column titles at 22 with a height of 5, so they end at 27; a lower header
    // would cut them.
    header->Height = 30;
    // The size in millimetres follows from 96 units to the inch: 145 * 25.4 / 96 = 38.4 and 47 *
    // 25.4 / 96 = 12.4. The picture itself is filled in on the first run.
    auto *logo = addElement<TppImage>(header, 0, 0, 38.4, 12.4);   // 145 x 47 screen units
    auto *caption = addElement<TppLabel>(header, 40, 3, 150, 7);
    caption->Caption = title;
    caption->Font = TextStyle{QStringLiteral("Arial"), 14, true};
    caption->Alignment = Qt::AlignRight;
    caption->AlignToBand = true;
    auto *rule = addElement<TppLine>(header, 0, 14, 190, 1);
    rule->Shape = ShapeKind::TopLine;
    ReportBand *detail = r->band(BandKind::Detail);
    // Leaves room for the row's text, which starts at 0.5 and is 4 high.
    detail->Height = 5;
    ReportBand *summary = r->band(BandKind::Summary);
    summary->Height = 8;
    auto *totalLabel = addElement<TppLabel>(summary, 0, 2, 40, 5);
    totalLabel->Caption = QStringLiteral("Total de registros:");
    totalLabel->Font.bold = true;
    auto *count = addElement<TppDBCalc>(summary, 40, 2, 30, 5);
    count->Calc = CalcKind::Count;
    count->Font.bold = true;
    ReportBand *footer = r->band(BandKind::PageFooter);
    footer->Height = 8;
    footer->FrameTop = true;
    auto *vexor = addElement<TppLabel>(footer, 0, 2, 80, 5);
    vexor->Caption = QStringLiteral("Vexor - Sistemas Corporativos");
    vexor->Font.pointSize = 8;
    auto *when = addElement<TppSystemVariable>(footer, 110, 2, 50, 5);
    when->SysVar = SysVarKind::PrintDateTime;
    when->Caption = QStringLiteral("Emissão: ");
    when->Font.pointSize = 8;
    auto *page = addElement<TppSystemVariable>(footer, 160, 2, 30, 5);
    page->SysVar = SysVarKind::PageNofM;
    page->Caption = QStringLiteral("Pág. ");
    page->Alignment = Qt::AlignRight;
    page->Font.pointSize = 8;

    // The columns follow the dataset's fields each time the report runs.
    r->BeforePrint = [r, logo, header, detail](Report &, bool &) {
        // Tag marks that the logo was already asked for. It is set before the call, so a company
        // without a logo is not looked up again on later runs.
        if (logo->Tag == 0) {
            logo->Tag = 1;
            if (std::optional<QImage> image = LogotipoEmpresa())
                logo->Picture = *image;
        }
        // Takes away the columns of the previous run, known by names that begin with "col"; a
        // fixed element with such a name would be removed too. Counting down keeps the indexes
        // valid, since a removal shifts only elements already visited, and i-- > 0 stops at zero
        // without wrapping.
        for (ReportBand *b : {header, detail})
            for (std::size_t i = b->elements().size(); i-- > 0;)
                if (b->elements()[i]->Name.startsWith(QLatin1String("col")))
                    b->remove(b->elements()[i].get());
        db::DataSet *ds = r->dataSet();
        // Checked after the old columns are gone, so a closed dataset prints with none and not
        // with those of an earlier run.
        if (!ds || !ds->Active())
            return;
        double left = 0;
        const double band = r->bandWidth();
        const std::vector<double> widths = columnWidths(*ds, band);
        for (int i = 0; i < ds->FieldCount(); ++i) {
            const db::Field *f = ds->Fields[i];
            const double w = widths[size_t(i)];
            // The fitted widths fill the band exactly, give or take the rounding of their sum.
            if (left + w > band + 1e-6) {
                // The first column that does not fit ends the layout, even if a narrower one
                // follows, so the printed columns are always the leading ones in field order. All
                // the rest are named.
                QStringList off;
                for (int j = i; j < ds->FieldCount(); ++j)
                    off << ds->Fields[j]->FieldName();
                sayLeftOff(off, i, ds->FieldCount());
                break;
            }
            // Decides both alignment and gap: a number 17 wide gets 14 of room, a text 60 wide
            // gets 59. Title and value use the same room and alignment, so they line up.
            const bool numeric = db::isNumericType(f->DataType());
            const Qt::Alignment align = numeric ? Qt::AlignRight : Qt::AlignLeft;
            // A number ends short of its column's edge, clear of the next column's text.
            const double room = w - (numeric ? 3 : 1);
            auto *h = addElement<TppLabel>(header, left, 22, room, 5);
            h->Name = QStringLiteral("colh%1").arg(i);
            h->Caption = f->DisplayName();
            h->Font = TextStyle{QStringLiteral("Arial"), 8, true};
            h->Alignment = align;
            auto *t = addElement<TppDBText>(detail, left, 0.5, room, 4);
            t->Name = QStringLiteral("cold%1").arg(i);
            t->DataField = f->FieldName();
            t->Font.pointSize = 8;
            t->Alignment = align;
            // Moves on by the full width, not by room, which is what leaves the gap between
            // columns.
            left += w;
        }
    };
    return r;
}

void runListingDemo(const QStringList &args)
{
    QString grid = QStringLiteral("plain"), title, pdf;
    QList<int> widths;
    QStringList rest;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // Moves the loop's own index on to the value, so the next turn does not read it as an
        // argument. It must be called once per option.
        const auto value = [&] {
            if (i + 1 >= args.size())
                bad(QStringLiteral("option %1 needs a value").arg(a));
            return args[++i];
        };
        if (a == QLatin1String("--grid"))
            grid = value();
        else if (a == QLatin1String("--title"))
            title = value();
        else if (a == QLatin1String("--pdf"))
            pdf = value();
        else if (a == QLatin1String("--widths")) {
            // Empty parts are skipped and hold no place: "80,,120" gives the first column 80 and
            // the second 120.
            for (const QString &w : value().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                bool ok = false;
                const int n = w.trimmed().toInt(&ok);
                if (!ok || n <= 0)
                    bad(QStringLiteral("--widths takes positive numbers, not '%1'").arg(w));
                widths << n;
            }
        } else if (a.startsWith(QLatin1String("--")))
            bad(QStringLiteral("unknown option %1").arg(a));
        else
            rest << a;
    }
    if (rest.size() != 1)
        bad(QStringLiteral("listing takes one statement"));
    if (grid != QLatin1String("plain") && grid != QLatin1String("table") && grid != QLatin1String("banded"))
        bad(QStringLiteral("--grid takes plain, table or banded, not '%1'").arg(grid));

    std::unique_ptr<db::Query> q = openStatement(rest.front());
    db::DataSource source;
    source.setDataSet(q.get());
    // Columns beyond the end of --widths get 100, and surplus widths are ignored.
    const auto widthOf = [&](int i) { return i < widths.size() ? widths[i] : 100; };

    // Lives until the function returns, so that every use of F_Listagem5 below falls within it.
    const ListagemScope listagem;
    if (grid == QLatin1String("plain")) {
        // The grid lasts only to the end of this block, while the query and the source stay for
        // the preview or the PDF.
        ui::TDBGrid g;
        g.setDataSource(&source);
        for (int i = 0; i < q->FieldCount(); ++i) {
            ui::TColumn *c = g.Columns.Add(q->Fields[i]->FieldName());
            c->setWidth(widthOf(i));
        }
        F_Listagem5->CriaRelatorio(&g);
    } else {
        // Both kinds are held as a plain table view, so the columns are filled by the same code.
        std::unique_ptr<ui::TcxGridDBTableView> view(grid == QLatin1String("table")
                                                         ? new ui::TcxGridDBTableView
                                                         : new ui::TcxGridDBBandedTableView);
        view->DataController.setDataSource(&source);
        for (int i = 0; i < q->FieldCount(); ++i) {
            ui::TcxGridDBColumn *c = view->CreateColumn();
            c->Caption = q->Fields[i]->DisplayName();
            c->DataBinding.FieldName = q->Fields[i]->FieldName();
            c->Width = widthOf(i);
        }
        // Called once every column has its caption, field and width, and before the listing reads
        // the view.
        view->LayoutChanged();
        // The overload is chosen by the pointer's type, so a banded view must be cast back to be
        // listed as one. The cast holds because the same grid text decided which view was created.
        if (grid == QLatin1String("table"))
            F_Listagem5->CriaRelatorio(view.get());
        else
            F_Listagem5->CriaRelatorio(static_cast<ui::TcxGridDBBandedTableView *>(view.get()));
    }
    F_Listagem5->QRLabel1->Caption = title.isEmpty() ? QStringLiteral("Listagem ") : title;
    out(QStringLiteral("orientation: %1").arg(F_Listagem5->Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait")));
    const QStringList shown = F_Listagem5->columnFields();
    out(QStringLiteral("columns: %1").arg(shown.join(QStringLiteral(", "))));
    // The listing leaves off the columns the page cannot hold: say which.
    QStringList off;
    // Whatever the listing did not take is found by comparing field names with those it reports,
    // in the query's order.
    for (int i = 0; i < q->FieldCount(); ++i)
        if (!shown.contains(q->Fields[i]->FieldName()))
            off << q->Fields[i]->FieldName();
    sayLeftOff(off, int(shown.size()), q->FieldCount());
    if (pdf.isEmpty()) {
        F_Listagem5->PreviewModal();
        return;
    }
    QString error;
    // A failed write comes back as false with a text, which is raised here so that the "pdf:" line
    // appears only for a written file.
    if (!ReportRenderers::writePdf(F_Listagem5->layout(), pdf, &error))
        throw db::Error(error);
    out(QStringLiteral("pdf: %1 (%2 pages)").arg(pdf).arg(F_Listagem5->PageCount()));
}

void runExportDemo(const QStringList &args)
{
    if (args.size() != 1 || args.front().startsWith(QLatin1String("--")))
        bad(QStringLiteral("export takes one statement"));
    std::unique_ptr<db::Query> q = openStatement(args.front());
    db::DataSource source;
    source.setDataSet(q.get());
    // Owns the pipeline and the report. Declared after the query and the source, it is destroyed
    // before them, so the report never outlives its data.
    QObject owner;
    TppReport *r = makeTableReport(&owner, &source, QStringLiteral("Exportação"));
    TF_Print_Form5 *screen = ui::Create<TF_Print_Form5>();
    // Frees the screen on return and also when the export throws. Being declared last, it acts
    // first, while the report and the query still exist.
    struct Release {
        TF_Print_Form5 *s;
        ~Release() { ui::Free(s); }
    } release{screen};
    screen->exportar_relatorio(q.get(), r, 0);
}

void runReportScreenDemo()
{
    auto *screen = ui::Create<TF_DemoRelatorio>();
    // The same guard as in runExportDemo: the screen is freed whether ShowModal returns or throws.
    struct Release {
        TF_DemoRelatorio *s;
        ~Release() { ui::Free(s); }
    } release{screen};
    screen->ShowModal();
}

} // namespace vexor::frame
