#pragma once
// Paints laid-out pages with QPainter; the PDF and printer renderers share
// it. Texts are drawn in DejaVu Sans Mono, every character in a cell exactly
// 1 / pitch inch wide (the glyphs are scaled across to fit) on a line box
// 1 / lpi high; the font set's style bits select bold, italic, underline and
// strike-out.
//
// One painter object caches its fonts; reuse it for every page of a job.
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

    // The family the texts are drawn in, made known to Qt's font database
    // from fonts-dejavu-core when fontconfig does not list it.
    static QString fontFamily();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vexor::textprint
