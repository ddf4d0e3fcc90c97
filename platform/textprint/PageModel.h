#pragma once
// The laid-out print job: pages of positioned texts. Built once from a job
// (PageModel::layout); the text grid, PDF and printer renderers only read it.
//
// Placement is in inches from the page's top-left corner: a text at line L,
// column C of a printer with lpi lines and cpi characters per inch starts at
// x = (C - 1) / cpi, its line box at y = (L - 1) / lpi, 1 / lpi high, and runs
// one cell of its own font-set pitch per character.
//
// A page is as large as the forms of the printers that wrote on it
// (TamanhoQteColunas / cpi by TamanhoQteLinhas / lpi, as each was when it
// wrote) and grows to hold any text beyond them, a line past
// TamanhoQteLinhas included. A page that got no text takes the form of the
// printer that started it.
#include "platform/textprint/PrintTypes.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

namespace vexor::textprint {

class PrintJob;

struct PageItem {
    int line = 1;
    int column = 1;
    // As printed: accents folded when the printer removes them, control
    // characters (line breaks, tabs) as blanks, one cell per character.
    QString text;
    FontSet fontSet = font::kPitch10;
    QColor colour = Qt::black;
    PrinterGeometry geometry;
    QString printer;
    QRectF box;             // inches
    double pitch = 10.0;    // characters per inch of the glyphs

    bool bold() const { return fontSet & font::kBold; }
    bool italic() const { return fontSet & font::kItalic; }
    bool underline() const { return fontSet & font::kUnderline; }
    bool strikeOut() const { return fontSet & font::kStrikeOut; }
};

struct Page {
    int number = 1;
    QSizeF size;            // inches
    int lineCount = 0;      // printer lines, grown to the last line written
    std::vector<PageItem> items;    // in writing order
};

struct PageModel {
    QString title;
    std::vector<Page> pages;

    // Lays out every page of the job (open or closed), empty pages included.
    static PageModel layout(const PrintJob &job);
};

// The letters of text without their accents ("ção" -> "cao"); every
// character keeps its place, so columns do not move.
QString foldAccents(const QString &text);

} // namespace vexor::textprint
