#pragma once
// A laid-out report: pages of positioned primitives (texts, lines, boxes,
// pictures), in millimetres from the page's top-left corner. The engine
// (Report::layout) fills it once; the viewer, the printer and the PDF
// renderers only read it.
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace vexor::report {

struct TextStyle {
    QString family = QStringLiteral("Arial");
    double pointSize = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor colour = Qt::black;

    bool operator==(const TextStyle &) const = default;
};

enum class PrimitiveKind { Text, Line, Box, Picture };

struct Primitive {
    PrimitiveKind kind = PrimitiveKind::Text;
    QRectF rect;                    // mm; a line runs from its top-left to its bottom-right
    // Text: one line, drawn in rect with the alignment (never wrapped here:
    // the engine already broke memos into lines).
    QString text;
    TextStyle style;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    // Line and Box: the pen (width in mm; 0 = no outline); Box: the fill
    // (invalid = none). Text: a valid fill paints the box behind it.
    QColor pen = Qt::black;
    double penWidth = 0.25;
    QColor fill;
    // Picture: drawn stretched to rect, or at its own size from the corner.
    QImage picture;
    bool stretch = true;
};

struct ReportPage {
    int number = 1;
    QSizeF size;                    // mm, orientation applied
    std::vector<Primitive> items;   // in drawing order
};

struct ReportDocument {
    QString title;
    std::vector<ReportPage> pages;

    // Every text of a page, top to bottom and left to right, one line each
    // (for checks and transcripts).
    QStringList texts(int pageIndex) const;
};

} // namespace vexor::report
