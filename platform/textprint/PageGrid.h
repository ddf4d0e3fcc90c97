#pragma once
// The text renderer: a page as a grid of character cells, one text line per
// printer line, and a job transcript with a form feed between pages.
//
// Every character takes one cell at its line and column, whatever its pitch
// or the writer's geometry. Where texts meet, a later character overwrites
// an earlier one, but a blank never erases ink already on the line (as on a
// printer). Lines lose their trailing blanks.
#include <QString>
#include <QStringList>

namespace vexor::textprint {

struct Page;
struct PageModel;

struct GridOptions {
    // Drop the empty lines after a page's last text (the form feed ends the
    // page anyway); off: one line for every printer line.
    bool trimTrailingEmptyLines = false;
};

class PageGrid {
public:
    using Options = GridOptions;

    explicit PageGrid(const Page &page);

    // Lines 1..page.lineCount, grown to the last line written.
    const QStringList &lines() const { return m_lines; }
    // Line n (from 1); empty beyond the page.
    QString line(int n) const;
    // Each line followed by "\n".
    QString text(const Options &options = {}) const;

    // Every page of the model, a form feed ("\f") between two pages.
    static QString transcript(const PageModel &model, const Options &options = {});

private:
    QStringList m_lines;
};

} // namespace vexor::textprint
