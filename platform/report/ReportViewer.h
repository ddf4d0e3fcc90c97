#pragma once
// The report viewer: one page of a laid-out report at a time, in a scroll
// area, with page navigation, zoom and a status text (TF_Preview's ppViewer1
// and the engine's own preview window use it).
//
// setReport() attaches a report; generate() lays it out ("printed to the
// screen device"): the status text goes "Calculando página..." and then
// names the page shown; the viewer shows page 1. setDocument() shows a
// document laid out elsewhere.
//
// Pages are numbered from 1; GotoPage() takes the nearest page for a number
// outside the report. Zoom: the page's width, the whole page, or a
// percentage of the paper's size on the screen (100 = real size).
//
// Events (through the application's guard): OnPageChange after the shown
// page changed; OnStatusChange after Status() changed.
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/Events.h"

#include <QColor>
#include <QPointer>
#include <QScrollArea>

namespace vexor::report {

class ReportViewer : public QScrollArea {
    Q_OBJECT
public:
    enum TZoomSetting { zsPageWidth, zsWholePage, zsPercentage };

    explicit ReportViewer(QWidget *parent = nullptr);
    ~ReportViewer() override;

    Report *report() const { return m_report; }
    void setReport(Report *report);
    // Lays the attached report out and shows its first page. Errors go to the caller.
    void generate();
    void setDocument(ReportDocument document);
    const ReportDocument &document() const { return m_document; }

    // --- pages
    int AbsolutePageNo() const { return m_page; }
    int PageCount() const { return int(m_document.pages.size()); }
    void GotoPage(int page);
    void FirstPage() { GotoPage(1); }
    void PriorPage() { GotoPage(m_page - 1); }
    void NextPage() { GotoPage(m_page + 1); }
    void LastPage() { GotoPage(PageCount()); }

    // --- zoom
    TZoomSetting ZoomSetting() const { return m_zoomSetting; }
    void setZoomSetting(TZoomSetting setting);
    int ZoomPercentage() const { return m_zoomPercentage; }
    void setZoomPercentage(int percent);   // also sets zsPercentage
    // Screen pixels per millimetre of paper at the current zoom.
    double scale() const { return m_scale; }

    // Space around the page, in screen units.
    int PageBorder = 30;
    QColor BackgroundColor;
    QColor PageColor;

    QString Status() const { return m_status; }

    // Prints the document on a printer chosen in the print dialog (the
    // dialog service's); a cancelled dialog prints nothing.
    void Print();

    ui::TNotifyEvent OnPageChange;
    ui::TNotifyEvent OnStatusChange;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setStatus(const QString &status);
    void relayout();
    class PageWidget;

    QPointer<Report> m_report;
    ReportDocument m_document;
    PageWidget *m_widget;
    int m_page = 0;
    TZoomSetting m_zoomSetting = zsPageWidth;
    int m_zoomPercentage = 100;
    double m_scale = 1.0;
    QString m_status;
};

} // namespace vexor::report
