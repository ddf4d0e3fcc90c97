/*
 * Lays out a banded report over a dataset as pages of drawing primitives measured in millimetres.
 * A layout run starts a page, walks the rows from first to last, and for each band asks its
 * handler, measures it, breaks the page if needed and then adds its elements as primitives.
 * Element texts are read at the moment of drawing from the current row, the report's page counters
 * and the running totals, so the order of cursor moves, totals and drawing decides what is
 * printed. Texts that need the page count are filled in at the end, when it is known.
 */
#include "platform/report/Report.h"

#include "platform/db/DataSet.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/report/GraphicRegistry.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/SysUtils.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace vexor::report {

// --- text metrics -------------------------------------------------------------------------
namespace {

// Texts are measured at a fixed resolution, so a layout does not depend on
// the screen it was made on.
constexpr double kMetricDpi = 720.0;
// Slack for rounding in the fit tests, so a line or band that fills its space exactly is not
// pushed on.
constexpr double kEpsilon = 1e-6;

QFont fontFor(const TextStyle &s)
{
    QFont f(ui::resolvedFamily(s.family));
    f.setPointSizeF(s.pointSize);
    f.setBold(s.bold);
    f.setItalic(s.italic);
    f.setUnderline(s.underline);
    // Without hinting, glyph widths scale evenly with the size and do not snap to a pixel grid.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Font metrics cached by style, since wrapping and measuring ask for the same few fonts again and
// again.
class Metrics {
public:
    static Metrics &instance()
    {
        static Metrics m;
        return m;
    }
    // The reference points into the vector and holds just until a call with a new style, which may
    // move the entries. Underline is left out of the comparison because it does not change the
    // measured widths.
    const QFontMetricsF &of(const TextStyle &s)
    {
        for (auto &[style, metrics] : m_cache)
            if (style.family == s.family && style.pointSize == s.pointSize && style.bold == s.bold
                && style.italic == s.italic)
                return metrics;
        m_cache.emplace_back(s, QFontMetricsF(fontFor(s), &m_device));
        return m_cache.back().second;
    }

private:
    Metrics() : m_device(1, 1, QImage::Format_ARGB32)
    {
        // Dots per metre: 720 / 0.0254 rounds to 28346. The one-pixel image exists to give the
        // font metrics this resolution.
        const int dpm = int(std::lround(kMetricDpi / 0.0254));
        m_device.setDotsPerMeterX(dpm);
        m_device.setDotsPerMeterY(dpm);
    }
    QImage m_device;
    std::vector<std::pair<TextStyle, QFontMetricsF>> m_cache;
};

double toMmFromMetric(double px) { return px * 25.4 / kMetricDpi; }

} // namespace

double textWidthMm(const QString &text, const TextStyle &style)
{
    return toMmFromMetric(Metrics::instance().of(style).horizontalAdvance(text));
}

double lineHeightMm(const TextStyle &style)
{
    return toMmFromMetric(Metrics::instance().of(style).height());
}

// Breaks at line ends first and then at blanks to fit the width. An empty text still gives one
// empty line. With room for five equal characters, "aa bb cc" becomes "aa bb" and "cc".
QStringList wrapText(const QString &text, const TextStyle &style, double widthMm)
{
    QString t = text;
    // The pair is replaced before the lone carriage return, or each Windows line end would count
    // as two breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList hard = t.split(QLatin1Char('\n'));
    const QFontMetricsF &fm = Metrics::instance().of(style);
    // The width in metric dots: 25.4 mm gives 720.
    const double limit = widthMm * kMetricDpi / 25.4 + kEpsilon;
    QStringList out;
    for (const QString &line : hard) {
        if (line.isEmpty() || fm.horizontalAdvance(line) <= limit) {
            out << line;
            continue;
        }
        // Words with the blanks before them; a line is cut only at a blank.
        QString current;
        int pos = 0;
        while (pos < line.size()) {
            int blanks = pos;
            while (blanks < line.size() && line[blanks] == QLatin1Char(' '))
                ++blanks;
            int end = blanks;
            while (end < line.size() && line[end] != QLatin1Char(' '))
                ++end;
            const QString word = line.mid(blanks, end - blanks);
            if (word.isEmpty())
                break;  // trailing blanks
            const QString candidate = current + line.mid(pos, end - pos);
            // A word is accepted on an empty line even when it is too wide, so it overhangs
            // instead of being cut, and the loop still moves on.
            if (current.isEmpty() || fm.horizontalAdvance(candidate) <= limit) {
                current = candidate;
            } else {
                out << current;
                // The new line starts with the word alone; the blanks at the break are dropped.
                current = word;
            }
            pos = end;
        }
        out << current;
    }
    return out;
}

// --- elements and bands -----------------------------------------------------------------------
ReportElement::ReportElement(ElementKind kind, ReportBand *band) : m_kind(kind), m_band(band)
{
    if (kind == ElementKind::Memo)
        Stretch = true;
}

ReportElement::~ReportElement() = default;

Report *ReportElement::report() const { return m_band ? m_band->report() : nullptr; }

namespace {

// The element's own dataset goes before the report's. A closed dataset, an empty field name or a
// dataset without a current row gives null, which the callers print as nothing.
db::Field *fieldOf(const ReportElement &e)
{
    db::DataSet *ds = e.DataSet ? e.DataSet.data() : (e.report() ? e.report()->dataSet() : nullptr);
    if (!ds || !ds->Active() || e.DataField.isEmpty() || ds->RecNo() == 0)
        return nullptr;
    return ds->FindField(e.DataField);
}

QString formatNumber(double value, const QString &format)
{
    return format.isEmpty() ? ui::FloatToStr(value) : ui::FormatFloat(format, value);
}

QString fieldText(const db::Field &f, const QString &format)
{
    // Null is handled before the format, so a missing number is not printed as a formatted zero.
    if (f.IsNull() || format.isEmpty())
        return f.DisplayText();
    if (db::isNumericType(f.DataType()))
        return ui::FormatFloat(format, f.AsFloat());
    if (db::isDateTimeType(f.DataType()))
        return ui::FormatDateTime(format, f.AsDateTime());
    return f.DisplayText();
}

} // namespace

// The result depends on when it is called: fields follow the dataset's cursor, page numbers follow
// the page being laid out, and calculated values follow the rows accumulated so far.
QString ReportElement::currentText() const
{
    switch (m_kind) {
    case ElementKind::Label:
        return Caption;
    case ElementKind::DBText: {
        const db::Field *f = fieldOf(*this);
        return f ? fieldText(*f, DisplayFormat) : QString();
    }
    case ElementKind::Memo: {
        if (DataField.isEmpty())
            return Caption;
        const db::Field *f = fieldOf(*this);
        return f ? f->AsString() : QString();
    }
    case ElementKind::SysVar: {
        const Report *r = report();
        // An element without a report falls back to the present time and page 1 of 1.
        const QDateTime when = r ? r->PrintDateTime() : ui::SerialToDateTime(ui::Now());
        const int page = r ? r->PageNumber() : 1;
        const int count = r ? r->PageCount() : 1;
        const ui::TFormatSettings &fs = ui::FormatSettings();
        switch (SysVar) {
        case SysVarKind::PageNumber:
            return Caption + QString::number(page);
        case SysVarKind::PageCount:
            return Caption + QString::number(count);
        case SysVarKind::PageNofM:
            return Caption + QStringLiteral("%1 / %2").arg(page).arg(count);
        case SysVarKind::PrintDate:
            return Caption + ui::FormatDateTime(fs.ShortDateFormat, when);
        case SysVarKind::PrintTime:
            return Caption + ui::FormatDateTime(fs.LongTimeFormat, when);
        case SysVarKind::PrintDateTime:
            return Caption + ui::FormatDateTime(fs.ShortDateFormat + QLatin1Char(' ') + fs.LongTimeFormat, when);
        }
        return Caption;
    }
    case ElementKind::Calc: {
        double v = 0;
        switch (Calc) {
        case CalcKind::Sum: v = m_sum; break;
        // Count includes rows whose field is null, while the average divides by the non-null
        // values: 10, null and 20 give a count of 3 and an average of 15.
        case CalcKind::Count: v = double(m_count); break;
        // Without any value yet, maximum, minimum and average print as 0.
        case CalcKind::Max: v = m_valueCount ? m_max : 0; break;
        case CalcKind::Min: v = m_valueCount ? m_min : 0; break;
        case CalcKind::Average: v = m_valueCount ? m_sum / double(m_valueCount) : 0; break;
        }
        return formatNumber(v, DisplayFormat);
    }
    case ElementKind::Image:
    case ElementKind::Shape:
        return {};
    }
    return {};
}

ReportBand::ReportBand(BandKind kind, Report *report) : m_kind(kind), m_report(report) {}
ReportBand::~ReportBand() = default;

// An element that is not in this band is left alone and nothing is removed.
void ReportBand::remove(ReportElement *element)
{
    std::erase_if(m_elements, [element](const auto &e) { return e.get() == element; });
}

// Hidden elements count too; an empty band gives 0.
double ReportBand::rightmostEdge() const
{
    double edge = 0;
    for (const auto &e : m_elements)
        edge = std::max(edge, e->right());
    return edge;
}

// --- report --------------------------------------------------------------------------------
Report::Report(QObject *parent) : QObject(parent) {}
Report::~Report() = default;

// The order of the two paper sides does not matter, because Landscape alone decides: 210 x 297 and
// 297 x 210 both give a 210 mm wide portrait page.
QSizeF Report::pageSizeMm() const
{
    const double w = std::min(PaperSize.width(), PaperSize.height());
    const double h = std::max(PaperSize.width(), PaperSize.height());
    return Landscape ? QSizeF(h, w) : QSizeF(w, h);
}

double Report::bandWidth() const { return fromMm(pageSizeMm().width() - MarginLeft - MarginRight); }

ReportBand *Report::findBand(BandKind kind) const
{
    // Group bands are skipped, so they are reached through their ReportGroup or through bands().
    for (const auto &b : m_bands)
        if (b->kind() == kind && !b->Group)
            return b.get();
    return nullptr;
}

// Creates the band on first request and returns the same one afterwards, so asking for a band adds
// it to the report. Use findBand to look without adding.
ReportBand *Report::band(BandKind kind)
{
    if (ReportBand *b = findBand(kind))
        return b;
    m_bands.push_back(std::make_unique<ReportBand>(kind, this));
    return m_bands.back().get();
}

std::vector<ReportBand *> Report::bands() const
{
    std::vector<ReportBand *> out;
    for (const auto &b : m_bands)
        out.push_back(b.get());
    return out;
}

// The order of the calls is the nesting order: the first group added is the outermost. Both bands
// also join the report's band list, which is how calculated elements placed on them are found.
ReportGroup *Report::addGroup(const QString &breakField)
{
    auto g = std::make_unique<ReportGroup>();
    g->BreakField = breakField;
    m_bands.push_back(std::make_unique<ReportBand>(BandKind::GroupHeader, this));
    g->Header = m_bands.back().get();
    g->Header->Group = g.get();
    m_bands.push_back(std::make_unique<ReportBand>(BandKind::GroupFooter, this));
    g->Footer = m_bands.back().get();
    g->Footer->Group = g.get();
    // Moving the pointer does not move the group itself, so the links its bands hold stay good.
    m_groups.push_back(std::move(g));
    return m_groups.back().get();
}

// --- layout ----------------------------------------------------------------------------------
struct Layouter {
    Report &r;
    ReportDocument doc;
    double mpu;                 // mm per report unit
    QSizeF page;
    double y = 0;               // mm, on the current page
    double bodyLimit = 0;       // mm: where the page footer starts
    bool bodyOnPage = false;
    bool titleDone = false;
    db::DataSet *ds = nullptr;
    struct Deferred { std::size_t page, item; const ReportElement *element; };
    std::vector<Deferred> deferred;     // texts that need the page count

    explicit Layouter(Report &report) : r(report), mpu(25.4 / report.UnitsPerInch), page(report.pageSizeMm()) {}

    ReportBand *pageHeader() const { return r.findBand(BandKind::PageHeader); }
    ReportBand *pageFooter() const { return r.findBand(BandKind::PageFooter); }

    bool visibleElement(const ReportElement &e) const { return e.Visible; }

    // Visible stretching memos are what can make a band taller than its design height. It wraps
    // the text of the current row, so it must run after the band's BeforePrint and with the cursor
    // on the row to print. A memo 1 mm down with three lines of 4 mm makes a 5 mm band 13 mm high.
    double bandHeight(const ReportBand &b) const
    {
        double h = b.Height * mpu;
        for (const auto &e : b.elements()) {
            if (!e->Visible || e->kind() != ElementKind::Memo || !e->Stretch)
                continue;
            const QStringList lines = wrapText(e->currentText(), e->Font, e->Width * mpu);
            const double needed = e->Top * mpu + std::max(e->Height * mpu, lines.size() * lineHeightMm(e->Font));
            h = std::max(h, needed);
        }
        return h;
    }

    // Needs a started page; on an empty document there is no last page to return.
    ReportPage &current() { return doc.pages.back(); }

    void addText(const QRectF &rect, const QString &text, const ReportElement &e)
    {
        Primitive p;
        p.kind = PrimitiveKind::Text;
        p.rect = rect;
        p.text = text;
        p.style = e.Font;
        // The vertical part of the alignment is dropped, so texts hang from the top of their box.
        p.alignment = (e.Alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
        p.fill = e.Color;
        current().items.push_back(std::move(p));
    }

    void addLine(QPointF a, QPointF b, double width, const QColor &colour)
    {
        Primitive p;
        p.kind = PrimitiveKind::Line;
        // The rectangle carries the two end points as its corners, so a horizontal line has no
        // height.
        p.rect = QRectF(a, b);
        p.penWidth = width;
        p.pen = colour;
        current().items.push_back(std::move(p));
    }

    void drawElement(const ReportElement &e, double bandTop, double bandHeightMm)
    {
        // Aligning to the band replaces the element's own left and width with the full width
        // between the margins; pictures and shapes keep theirs.
        const bool across = e.AlignToBand && e.kind() != ElementKind::Image && e.kind() != ElementKind::Shape;
        const double x = r.MarginLeft + (across ? 0 : e.Left * mpu);
        const double top = bandTop + e.Top * mpu;
        double w = across ? page.width() - r.MarginLeft - r.MarginRight : e.Width * mpu;
        const double h = e.Height * mpu;
        switch (e.kind()) {
        case ElementKind::Label:
        case ElementKind::DBText:
        case ElementKind::SysVar:
        case ElementKind::Calc: {
            const QString text = e.currentText();
            if (e.AutoSize && e.kind() == ElementKind::Label)
                w = textWidthMm(text, e.Font);
            addText(QRectF(x, top, w, std::max(h, lineHeightMm(e.Font))), text, e);
            // Remembers the text just added by its page and item index, so this must directly
            // follow addText. Indexes are used because the vectors may move their contents as they
            // grow.
            if (e.kind() == ElementKind::SysVar
                && (e.SysVar == SysVarKind::PageCount || e.SysVar == SysVarKind::PageNofM))
                deferred.push_back({doc.pages.size() - 1, current().items.size() - 1, &e});
            break;
        }
        case ElementKind::Memo: {
            const QStringList lines = wrapText(e.currentText(), e.Font, w);
            const double lh = lineHeightMm(e.Font);
            // A stretching memo may run to the bottom of the band, which bandHeight has made tall
            // enough; a fixed one ends at its own height.
            const double limit = e.Stretch ? bandTop + bandHeightMm : top + h;
            for (int i = 0; i < lines.size(); ++i) {
                const double ly = top + i * lh;
                // The first line is printed even when it is too tall for the box, so a low memo
                // does not come out blank.
                if (ly + lh > limit + kEpsilon && i > 0)
                    break;
                // A blank line takes up its height but adds no primitive.
                if (!lines[i].isEmpty())
                    addText(QRectF(x, ly, w, lh), lines[i], e);
            }
            break;
        }
        case ElementKind::Image: {
            QImage picture = e.Picture;
            if (!e.DataField.isEmpty()) {
                // With a field set, the fixed picture is dropped, so a null field prints nothing.
                // Bytes in an unregistered format throw and end the layout.
                picture = QImage();
                if (const db::Field *f = fieldOf(e); f && !f->IsNull())
                    picture = GraphicRegistry::load(f->AsBytes());
            }
            if (picture.isNull())
                break;
            Primitive p;
            p.kind = PrimitiveKind::Picture;
            p.rect = QRectF(x, top, w, h);
            p.picture = picture;
            p.stretch = e.StretchPicture;
            current().items.push_back(std::move(p));
            break;
        }
        case ElementKind::Shape: {
            const QRectF box(x, top, w, h);
            switch (e.Shape) {
            case ShapeKind::Rectangle: {
                Primitive p;
                p.kind = PrimitiveKind::Box;
                p.rect = box;
                p.pen = e.PenColor;
                p.penWidth = e.PenWidth;
                p.fill = e.BrushColor;
                current().items.push_back(std::move(p));
                break;
            }
            case ShapeKind::HorLine:
                addLine({box.left(), box.center().y()}, {box.right(), box.center().y()}, e.PenWidth, e.PenColor);
                break;
            case ShapeKind::VertLine:
                addLine({box.center().x(), box.top()}, {box.center().x(), box.bottom()}, e.PenWidth, e.PenColor);
                break;
            case ShapeKind::TopLine:
                addLine(box.topLeft(), box.topRight(), e.PenWidth, e.PenColor);
                break;
            case ShapeKind::BottomLine:
                addLine(box.bottomLeft(), box.bottomRight(), e.PenWidth, e.PenColor);
                break;
            case ShapeKind::LeftLine:
                addLine(box.topLeft(), box.bottomLeft(), e.PenWidth, e.PenColor);
                break;
            case ShapeKind::RightLine:
                addLine(box.topRight(), box.bottomRight(), e.PenWidth, e.PenColor);
                break;
            }
            break;
        }
        }
    }

    // Adds the background first, then the frame lines, then the elements, so a painter that
    // follows the item order does not cover the texts.
    void drawBand(const ReportBand &b, double top, double h)
    {
        const double width = page.width() - r.MarginLeft - r.MarginRight;
        if (b.Color.isValid() && b.Color != Qt::white) {
            Primitive p;
            p.kind = PrimitiveKind::Box;
            p.rect = QRectF(r.MarginLeft, top, width, h);
            p.penWidth = 0;
            p.fill = b.Color;
            current().items.push_back(std::move(p));
        }
        if (b.FrameTop)
            addLine({r.MarginLeft, top}, {r.MarginLeft + width, top}, 0.25, Qt::black);
        if (b.FrameBottom)
            addLine({r.MarginLeft, top + h}, {r.MarginLeft + width, top + h}, 0.25, Qt::black);
        for (const auto &e : b.elements())
            if (e->Visible)
                drawElement(*e, top, h);
    }

    // Runs the band's BeforePrint, which may change the band or refuse it, so it has to be called
    // once for each printing and before the band is measured. A hidden band's handler is not run.
    bool wantsBand(ReportBand *b)
    {
        if (!b || !b->Visible)
            return false;
        bool print = true;
        if (b->BeforePrint)
            b->BeforePrint(*b, print);
        return print;
    }

    // The page is added and its number set before any band is drawn, because drawing goes to the
    // last page and page numbers are read from the report.
    void startPage()
    {
        ReportPage p;
        p.number = int(doc.pages.size()) + 1;
        p.size = page;
        doc.pages.push_back(std::move(p));
        r.m_pageNumber = int(doc.pages.size());
        y = r.MarginTop;
        bodyOnPage = false;
        ReportBand *footer = pageFooter();
        // Room for a visible footer is kept at its design height, whether or not it prints in the
        // end. A 297 mm page with a 10 mm margin and a 15 mm footer leaves a limit of 272 mm.
        bodyLimit = page.height() - r.MarginBottom - (footer && footer->Visible ? footer->Height * mpu : 0);
        ReportBand *header = pageHeader();
        // On page 1 a header that skips the first page does not get its BeforePrint run either.
        if ((r.m_pageNumber > 1 || (header && header->PrintOnFirstPage)) && wantsBand(header)) {
            const double h = bandHeight(*header);
            drawBand(*header, y, h);
            y += h;
        }
        if (!titleDone) {
            // Set before the title is asked for, so a title refused on page 1 does not turn up on
            // page 2.
            titleDone = true;
            ReportBand *title = r.findBand(BandKind::Title);
            if (wantsBand(title)) {
                const double h = bandHeight(*title);
                drawBand(*title, y, h);
                y += h;
                // The title counts as body, so a following band that does not fit may move to page
                // 2. Page and column headers do not count.
                bodyOnPage = true;
            }
        }
        ReportBand *columns = r.findBand(BandKind::ColumnHeader);
        if (wantsBand(columns)) {
            const double h = bandHeight(*columns);
            drawBand(*columns, y, h);
            y += h;
        }
    }

    void endPage(bool last)
    {
        ReportBand *footer = pageFooter();
        if (!footer || (last && !footer->PrintOnLastPage))
            return;
        if (wantsBand(footer)) {
            const double h = bandHeight(*footer);
            // Placed from the bottom by its design height, the same height that bodyLimit keeps
            // free.
            drawBand(*footer, page.height() - r.MarginBottom - footer->Height * mpu, h);
        }
    }

    void newPage()
    {
        // The footer goes first, while the page number is still that of the page being closed.
        endPage(false);
        startPage();
    }

    // A body band: on this page when it fits, else on the next.
    void printBand(ReportBand *b)
    {
        if (!wantsBand(b))
            return;
        double h = bandHeight(*b);
        // On a page without body content the band is printed even if it is too tall, as another
        // new page would not help. With y at 250, a height of 30 and a limit of 272, the band
        // moves on.
        if (bodyOnPage && y + h > bodyLimit + kEpsilon) {
            newPage();
            // Measured again because the handlers of the footer and headers have run in between
            // and the page number has changed. The band's own BeforePrint is not repeated.
            h = bandHeight(*b);
        }
        drawBand(*b, y, h);
        y += h;
        bodyOnPage = true;
    }

    // --- data walk
    std::vector<ReportElement *> calcs;

    // Null resets every calculated element, at the start of a run. Elements without a ResetGroup
    // are not reset again after that, which makes them totals for the whole report.
    void resetCalcs(const ReportGroup *group)
    {
        for (ReportElement *c : calcs)
            if (c->ResetGroup == group || group == nullptr) {
                c->m_sum = c->m_max = c->m_min = 0;
                c->m_count = c->m_valueCount = 0;
            }
    }

    // Runs once for each row, before the detail band is printed, so a running total there includes
    // its own row.
    void accumulate()
    {
        for (ReportElement *c : calcs) {
            ++c->m_count;
            const db::Field *f = fieldOf(*c);
            if (!f || f->IsNull() || c->Calc == CalcKind::Count)
                continue;
            const double v = f->AsFloat();
            c->m_sum += v;
            // The first value sets the maximum instead of being compared with 0; otherwise -5 and
            // -3 would give 0 instead of -3. The minimum works the same way.
            c->m_max = c->m_valueCount ? std::max(c->m_max, v) : v;
            c->m_min = c->m_valueCount ? std::min(c->m_min, v) : v;
            ++c->m_valueCount;
        }
    }

    // Keys are compared as text. A group with no break field, or one the dataset does not have,
    // keeps an empty key and so covers all the rows.
    QString groupKey(const ReportGroup &g) const
    {
        if (g.BreakField.isEmpty())
            return {};
        const db::Field *f = ds->FindField(g.BreakField);
        return f ? f->AsString() : QString();
    }

    // Height of the group starting at the current row (header, its rows, footer).
    double groupHeight(const ReportGroup &g)
    {
        double h = g.Header && g.Header->Visible ? bandHeight(*g.Header) : 0;
        ReportBand *detail = r.findBand(BandKind::Detail);
        const db::Bookmark mark = ds->GetBookmark();
        const QString key = groupKey(g);
        while (!ds->Eof() && groupKey(g) == key) {
            if (detail && detail->Visible)
                h += bandHeight(*detail);
            ds->Next();
        }
        ds->GotoBookmark(mark);
        if (g.Footer && g.Footer->Visible)
            h += bandHeight(*g.Footer);
        return h;
    }

    void printGroupHeader(ReportGroup &g)
    {
        // Totals are cleared here and not at the footer, which still has to print them.
        resetCalcs(&g);
        if (g.KeepTogether && bodyOnPage) {
            const double h = groupHeight(g);
            const double fresh = bodyLimit - r.MarginTop;
            // Moves to a new page just when the group can fit there. With a limit of 272 and a top
            // margin of 10, a fresh page offers 262: at y 200 a group of 100 moves, while one of
            // 300 starts here and is split.
            if (y + h > bodyLimit + kEpsilon && h <= fresh)
                newPage();
        }
        printBand(g.Header);
    }

    void walk()
    {
        ReportBand *detail = r.findBand(BandKind::Detail);
        std::vector<ReportGroup *> groups;
        for (const auto &g : r.groups())
            groups.push_back(g.get());
        ds->First();
        // Without rows, neither group bands nor details are printed.
        if (ds->Eof())
            return;
        for (ReportGroup *g : groups)
            printGroupHeader(*g);
        while (!ds->Eof()) {
            accumulate();
            printBand(detail);
            // Which groups end after this row: the outermost whose key changes.
            std::vector<QString> keys;
            for (ReportGroup *g : groups)
                keys.push_back(groupKey(*g));
            // The keys were taken before this step, so the row just printed can be compared with
            // the next one.
            ds->Next();
            const bool end = ds->Eof();
            // The number of groups means that no key changed. When an outer key changes, the
            // groups inside it end as well, even if their own keys stay the same.
            std::size_t changed = groups.size();
            if (!end)
                for (std::size_t i = 0; i < groups.size(); ++i)
                    if (groupKey(*groups[i]) != keys[i]) {
                        changed = i;
                        break;
                    }
            const std::size_t from = end ? 0 : changed;
            if (from < groups.size()) {
                // Footers show the group's last row.
                if (!end)
                    ds->Prior();
                // Footers run from the innermost group outwards and the headers below from the
                // outermost inwards. With groups 0 and 1, a change in group 0 prints footer 1,
                // footer 0, header 0, header 1.
                for (std::size_t i = groups.size(); i-- > from;)
                    printBand(groups[i]->Footer);
                // Back to the first row of the new groups before their headers are printed and
                // measured.
                if (!end)
                    ds->Next();
                if (!end)
                    for (std::size_t i = from; i < groups.size(); ++i)
                        printGroupHeader(*groups[i]);
            }
        }
    }

    // One instance serves one run, as the document, the totals and the title flag start fresh with
    // it.
    void run()
    {
        doc.title = r.Title;
        for (ReportBand *b : r.bands())
            for (const auto &e : b->elements())
                if (e->kind() == ElementKind::Calc)
                    calcs.push_back(e.get());
        resetCalcs(nullptr);
        ds = r.dataSet();
        startPage();
        if (ds) {
            if (!ds->Active())
                ds->Open();
            ds->DisableControls();
            // The caller's row is remembered, with -1 for none, and restored after the walk. The
            // error path does the same and also re-enables the controls, so a failed layout does
            // not leave them disabled.
            const db::Bookmark mark = ds->RecNo() > 0 ? ds->GetBookmark() : -1;
            try {
                walk();
            } catch (...) {
                if (mark >= 0 && ds->BookmarkValid(mark))
                    ds->GotoBookmark(mark);
                ds->EnableControls();
                throw;
            }
            if (mark >= 0 && ds->BookmarkValid(mark))
                ds->GotoBookmark(mark);
            ds->EnableControls();
        }
        printBand(r.findBand(BandKind::Summary));
        endPage(true);
        // The count has to be stored before the waiting texts are read again. Each one also needs
        // its own page number back, so that page 2 of 5 prints "2 / 5".
        r.m_pageCount = int(doc.pages.size());
        for (const Deferred &d : deferred) {
            r.m_pageNumber = int(d.page) + 1;
            doc.pages[d.page].items[d.item].text = d.element->currentText();
        }
    }
};

// Takes the print time once, so every page shows the same moment, and resets the page counters
// before the report's BeforePrint can read them. If that handler refuses, the document has its
// title but no pages.
ReportDocument Report::layout()
{
    beforeLayout();
    // The module's clock: a day chosen for the run prints as the print date too.
    m_printDateTime = db::hasWallClock(m_fixedDateTime) ? m_fixedDateTime : ui::SerialToDateTime(ui::Now());
    m_pageNumber = 1;
    m_pageCount = 0;
    bool print = true;
    if (BeforePrint)
        BeforePrint(*this, print);
    Layouter l(*this);
    if (print)
        l.run();
    else
        l.doc.title = Title;
    m_pageCount = int(l.doc.pages.size());
    // The report keeps a copy; this must come before the move below, which empties the original.
    m_document = l.doc;
    return std::move(l.doc);
}

// Gives the non-empty texts of a page in reading order, from top to bottom and then left to right.
// A page index out of range gives an empty list.
QStringList ReportDocument::texts(int pageIndex) const
{
    QStringList out;
    if (pageIndex < 0 || pageIndex >= int(pages.size()))
        return out;
    std::vector<const Primitive *> items;
    for (const Primitive &p : pages[pageIndex].items)
        if (p.kind == PrimitiveKind::Text && !p.text.isEmpty())
            items.push_back(&p);
    // Where the text itself starts, its alignment in its box applied.
    const auto start = [](const Primitive *p) {
        // In a 40 mm box a 10 mm text leaves 30 mm spare, so it starts 30 mm in when right-aligned
        // and 15 mm in when centred. A text wider than its box counts as starting at the left
        // edge.
        const double spare = std::max(0.0, p->rect.width() - textWidthMm(p->text, p->style));
        if (p->alignment & Qt::AlignRight)
            return p->rect.left() + spare;
        if (p->alignment & Qt::AlignHCenter)
            return p->rect.left() + spare / 2;
        return p->rect.left();
    };
    std::stable_sort(items.begin(), items.end(), [&](const Primitive *a, const Primitive *b) {
        // Tops that differ by up to 0.5 mm count as one line, so 10.0 and 10.3 are ordered by
        // where their texts start.
        if (std::abs(a->rect.top() - b->rect.top()) > 0.5)
            return a->rect.top() < b->rect.top();
        return start(a) < start(b);
    });
    for (const Primitive *p : items)
        out << p->text;
    return out;
}

} // namespace vexor::report
