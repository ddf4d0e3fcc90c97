#pragma once
// Paints laid-out report pages with QPainter; the viewer, the printer and the
// PDF renderers share it, so every device shows the same page.
#include <memory>

class QPainter;

namespace vexor::report {

struct ReportPage;

class ReportPainter {
public:
    ReportPainter();
    ~ReportPainter();
    ReportPainter(const ReportPainter &) = delete;
    ReportPainter &operator=(const ReportPainter &) = delete;

    // Paints page at the painter's origin (the page's top-left corner), with
    // dotsPerMm device units to the millimetre. Paints no paper.
    void paint(QPainter &painter, const ReportPage &page, double dotsPerMm);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vexor::report
