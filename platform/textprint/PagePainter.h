#pragma once
// Paints laid-out pages with QPainter; the PDF and printer renderers share
// it. Texts are drawn in the face that stands for Courier New, every
// character in a cell exactly 1 / pitch inch wide (the glyphs are scaled
// across to fit) on a line box 1 / lpi high; the font set's style bits select bold, italic, underline and
// strike-out.
//
// One painter object caches its fonts; reuse it for every page of a job.
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <memory>

class QPainter;

namespace vexor::textprint {

struct Page;

class PagePainter {
public:
    PagePainter();
    ~PagePainter();
    PagePainter(const PagePainter &) = delete;
    PagePainter &operator=(const PagePainter &) = delete;

    // Paints page at the painter's current origin (the page's top-left
    // corner); dpiX and dpiY are device units per inch.
    void paint(QPainter &painter, const Page &page, double dpiX, double dpiY);

    // The sheet for a page: its size (at least 1 x 1 in), no margins,
    // landscape when wider than long. PDF asks for the exact size; a printer
    // may take the nearest paper it has.
    static QPageLayout pageLayout(const Page &page, QPageSize::SizeMatchPolicy match);

    // The family the texts are drawn in (platform/ui/Fonts.h).
    static QString fontFamily();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vexor::textprint
