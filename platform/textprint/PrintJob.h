#pragma once
// The print job (report) that the host opens on the text printers of one
// screen. It holds an open flag, a page counter and the printed items in the
// order they were written; every printer attached to it writes onto its
// current page, and a new page started through any of them is the next page
// of this one job.
//
// Ownership: the host owns the job (a member of its screen, or a value) and
// the printers; printers refer to it without owning it. Destroying a job
// detaches its printers (they then report "not open"); destroying a printer
// detaches it from its job.
//
// Lifecycle: open() starts a new report (page 1, no items) and close() ends
// it; the items stay after close() so the host can lay them out and render
// them (PageModel::layout) until the next open().
#include "platform/textprint/PrintTypes.h"

#include <QColor>
#include <QString>
#include <vector>

namespace vexor::textprint {

class TRDprint;

// One text as a printer wrote it: position in the writer's grid, the
// effective font set, the resolved colour and the writer's geometry.
struct PrintItem {
    int page = 1;
    int line = 1;
    int column = 1;
    QString text;
    FontSet fontSet = font::kPitch10;
    QColor colour = Qt::black;
    PrinterGeometry geometry;
    bool removeAccents = false;
    QString printer;                // name of the writing printer
};

class PrintJob {
public:
    PrintJob();
    ~PrintJob();
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    // Starts a new report: drops the items of the last one, page counter 1.
    // Page 1 takes the geometry of the first attached printer as it is now
    // (or the default geometry when none is attached).
    void open();
    // Ends the report; later writes are refused as "not open".
    void close();
    bool isOpen() const { return m_open; }

    // Page counter: the number of the current page (0 before the first open).
    int currentPage() const { return m_page; }
    int pageCount() const { return m_page; }

    // Items of the report, in writing order.
    const std::vector<PrintItem> &items() const { return m_items; }
    // Geometry of the printer that started each page (index 0 = page 1):
    // the page size of a page that received no text.
    const std::vector<PrinterGeometry> &pageGeometries() const { return m_pageGeometry; }

    // Optional document title for renderers (PDF metadata).
    void setTitle(const QString &title) { m_title = title; }
    const QString &title() const { return m_title; }

    // Printers attached to this job, in attach order.
    const std::vector<TRDprint *> &printers() const { return m_printers; }

    // For printers: add an item to the current page / start the next page.
    // Both assume an open job (the printer checks and reports).
    void addItem(PrintItem item);
    int startPage(const PrinterGeometry &starter);

private:
    friend class TRDprint;
    void attach(TRDprint *printer);
    void detach(TRDprint *printer);

    bool m_open = false;
    int m_page = 0;
    QString m_title;
    std::vector<PrintItem> m_items;
    std::vector<PrinterGeometry> m_pageGeometry;
    std::vector<TRDprint *> m_printers;
};

} // namespace vexor::textprint
