/*
 * Draws one laid-out page by walking its primitives in stored order, so later ones cover earlier
 * ones, with each rectangle first scaled from millimetres to device units. Fonts made for texts
 * are kept by style from one paint call to the next. They fit a single resolution, so a call with
 * another dotsPerMm empties the cache before anything is drawn.
 */
#include "platform/report/ReportPainter.h"

#include "platform/report/ReportDocument.h"
#include "platform/ui/Fonts.h"

#include <QFont>
#include <QPainter>
#include <QPen>

#include <vector>

namespace vexor::report {

struct ReportPainter::Private {
    // Fonts by style, sized in device units of the painter in use.
    std::vector<std::pair<TextStyle, QFont>> fonts;
    double dotsPerMm = 0;

    // The reference points into the vector and holds only until a later call adds a font; paint
    // hands it to setFont at once.
    const QFont &font(const TextStyle &s)
    {
        for (auto &[style, f] : fonts)
            if (style == s)
                return f;
        // The size is rounded to whole pixels: 10 pt at 10 dots per mm is 35.28, so 35. The floor
        // of 1 matters because Qt rejects a pixel size of zero or less.
        QFont f(ui::resolvedFamily(s.family));
        // Points to device units: 1 pt = 25.4 / 72 mm.
        f.setPixelSize(std::max(1, int(s.pointSize * 25.4 / 72.0 * dotsPerMm + 0.5)));
        f.setBold(s.bold);
        f.setItalic(s.italic);
        f.setUnderline(s.underline);
        f.setHintingPreference(QFont::PreferNoHinting);
        fonts.emplace_back(s, f);
        return fonts.back().second;
    }
};

ReportPainter::ReportPainter() : d(std::make_unique<Private>()) {}
ReportPainter::~ReportPainter() = default;

void ReportPainter::paint(QPainter &painter, const ReportPage &page, double dotsPerMm)
{
    if (dotsPerMm != d->dotsPerMm) {
        d->fonts.clear();
        d->dotsPerMm = dotsPerMm;
    }
    const auto scaled = [dotsPerMm](const QRectF &r) {
        return QRectF(r.left() * dotsPerMm, r.top() * dotsPerMm, r.width() * dotsPerMm, r.height() * dotsPerMm);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const Primitive &p : page.items) {
        const QRectF rect = scaled(p.rect);
        switch (p.kind) {
        case PrimitiveKind::Text:
            if (p.fill.isValid())
                painter.fillRect(rect, p.fill);
            painter.setFont(d->font(p.style));
            painter.setPen(p.style.colour);
            painter.drawText(rect, int(p.alignment), p.text);
            break;
        case PrimitiveKind::Line: {
            QPen pen(p.pen);
            // Thin pens keep at least one device unit: 0.25 mm at 3 dots per mm would be 0.75.
            pen.setWidthF(std::max(1.0, p.penWidth * dotsPerMm));
            painter.setPen(pen);
            painter.drawLine(rect.topLeft(), rect.bottomRight());
            break;
        }
        case PrimitiveKind::Box:
            if (p.fill.isValid())
                painter.fillRect(rect, p.fill);
            if (p.penWidth > 0) {
                QPen pen(p.pen);
                pen.setWidthF(std::max(1.0, p.penWidth * dotsPerMm));
                painter.setPen(pen);
                // The fill is already painted, so the outline must not bring a brush of its own.
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(rect);
            }
            break;
        case PrimitiveKind::Picture:
            if (p.stretch)
                painter.drawImage(rect, p.picture);
            else
                painter.drawImage(rect.topLeft(), p.picture);
            break;
        }
    }
    painter.restore();
}

} // namespace vexor::report
