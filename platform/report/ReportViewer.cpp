/*
 * Shows one page of a document in a child widget that the scroll area moves around. Navigation,
 * zoom changes and new documents all pass through relayout(), which computes the scale and sizes
 * the widget; the widget's paintEvent() then draws with the same m_scale and PageBorder. m_page
 * counts from 1 and is 0 while there is no page. Status and page events are raised after the state
 * they report has been stored.
 */
#include "platform/report/ReportViewer.h"

#include "platform/db/Error.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportRenderers.h"
#include "platform/ui/Application.h"
#include "platform/ui/DialogService.h"

#include <QPainter>
#include <QPrinter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace vexor::report {

class ReportViewer::PageWidget : public QWidget {
public:
    explicit PageWidget(ReportViewer *viewer) : QWidget(viewer), m_viewer(viewer) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_viewer->BackgroundColor);
        // With no document m_page is 0, the index is -1 and just the background is painted.
        const int index = m_viewer->m_page - 1;
        if (index < 0 || index >= m_viewer->PageCount())
            return;
        const ReportPage &page = m_viewer->m_document.pages[index];
        const double s = m_viewer->m_scale;
        const QRectF paper(m_viewer->PageBorder, m_viewer->PageBorder, page.size.width() * s, page.size.height() * s);
        p.fillRect(paper.translated(3, 3), Qt::darkGray);
        p.fillRect(paper, m_viewer->PageColor);
        p.setPen(Qt::black);
        p.drawRect(paper);
        // Clipping keeps elements that reach past the paper off the border and shadow; the
        // translation puts the page's origin at the paper's corner.
        p.setClipRect(paper);
        p.translate(paper.topLeft());
        m_painter.paint(p, page, s);
    }

private:
    ReportViewer *m_viewer;
    ReportPainter m_painter;
};

ReportViewer::ReportViewer(QWidget *parent) : QScrollArea(parent), m_widget(new PageWidget(this))
{
    BackgroundColor = palette().color(QPalette::Dark);
    PageColor = palette().color(QPalette::Base);
    setWidget(m_widget);
    // relayout() alone decides the widget's size; a resizable widget would be stretched to the
    // viewport instead.
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
    relayout();
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::setReport(Report *report) { m_report = report; }

void ReportViewer::generate()
{
    // The report is held by a QPointer, so one destroyed since setReport() also ends up here.
    if (!m_report)
        throw db::Error(QStringLiteral("The viewer has no report"));
    setStatus(QStringLiteral("Calculando página..."));
    // The layout is finished before the document is replaced, so if it throws, the old pages stay
    // in place.
    setDocument(m_report->layout());
}

void ReportViewer::setDocument(ReportDocument document)
{
    m_document = std::move(document);
    // Resetting to 0 makes GotoPage(1) count as a change, so OnPageChange fires even if page 1 of
    // the old document was showing. An empty document stays at 0 and fires nothing.
    m_page = 0;
    GotoPage(1);
    if (m_document.pages.empty())
        setStatus(QStringLiteral("Relatório sem páginas"));
}

void ReportViewer::GotoPage(int page)
{
    const int count = PageCount();
    // Zero pages are handled apart because std::clamp needs its lower bound not to exceed the
    // upper. With 5 pages, 9 becomes 5 and 0 becomes 1.
    const int target = count == 0 ? 0 : std::clamp(page, 1, count);
    const bool changed = target != m_page;
    m_page = target;
    relayout();
    m_widget->update();
    if (count > 0)
        setStatus(QStringLiteral("Página %1 de %2").arg(m_page).arg(count));
    if (changed && OnPageChange)
        ui::Application::instance().Guard(this, [&] { OnPageChange(this); });
}

void ReportViewer::setZoomSetting(TZoomSetting setting)
{
    m_zoomSetting = setting;
    relayout();
}

void ReportViewer::setZoomPercentage(int percent)
{
    // At least 1 percent, so the scale stays positive.
    m_zoomPercentage = std::max(1, percent);
    m_zoomSetting = zsPercentage;
    relayout();
}

void ReportViewer::relayout()
{
    // An A4 sheet stands in when there is no page, so the sums below still have a size to work
    // with.
    QSizeF paper(210, 297);
    if (m_page > 0 && m_page <= PageCount())
        paper = m_document.pages[m_page - 1].size;
    const double screenPerMm = logicalDpiX() / 25.4;
    const QSize area = viewport()->size();
    // The floor of 10 keeps the scale positive when the viewport is smaller than the two borders.
    const double spaceW = std::max(10.0, double(area.width() - 2 * PageBorder));
    const double spaceH = std::max(10.0, double(area.height() - 2 * PageBorder));
    // With a 690 x 654 viewport, borders of 30 and an A4 page, the space is 630 x 594: page width
    // gives 630 / 210 = 3, whole page the smaller of 3 and 594 / 297 = 2. At 96 dpi, 100 percent
    // gives about 3.78.
    switch (m_zoomSetting) {
    case zsPageWidth:
        m_scale = spaceW / paper.width();
        break;
    case zsWholePage:
        m_scale = std::min(spaceW / paper.width(), spaceH / paper.height());
        break;
    case zsPercentage:
        m_scale = screenPerMm * m_zoomPercentage / 100.0;
        break;
    }
    const QSize size(int(paper.width() * m_scale) + 2 * PageBorder, int(paper.height() * m_scale) + 2 * PageBorder);
    if (m_widget->size() != size)
        m_widget->resize(size);
    m_widget->update();
}

void ReportViewer::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // A percentage zoom does not depend on the viewport, so the other two modes alone need a new
    // scale.
    if (m_zoomSetting != zsPercentage)
        relayout();
}

void ReportViewer::setStatus(const QString &status)
{
    if (status == m_status)
        return;
    m_status = status;
    if (OnStatusChange)
        ui::Application::instance().Guard(this, [&] { OnStatusChange(this); });
}

void ReportViewer::Print()
{
    if (m_document.pages.empty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    // Redirected before the dialog opens, so the dialog already works on the printer that will be
    // used.
    ReportRenderers::prepare(printer);
    printer.setFromTo(1, PageCount());
    if (!ui::Dialogs().PrintDialog(printer, true))
        return;
    QString error;
    if (!ReportRenderers::print(m_document, printer, &error))
        throw db::Error(error);
}

} // namespace vexor::report
