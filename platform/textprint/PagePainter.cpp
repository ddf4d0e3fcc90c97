/*
 * Draws the positioned texts of a laid-out page through QPainter, and derives the sheet layout a
 * renderer sets for that page. paint() turns each item's box from inches into device units, takes
 * a pixel size from the line height and asks Private::font() for a font with its measurements.
 * Those measurements give the transform that stretches the glyphs across to the cell width and
 * sets them on a centred baseline.
 */
#include "platform/textprint/PagePainter.h"

#include "platform/textprint/PageModel.h"
#include "platform/ui/Fonts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPainter>
#include <QTransform>

#include <cmath>
#include <map>
#include <tuple>

namespace vexor::textprint {

namespace {

// The face of the original text printer's screen and PDF output.
constexpr auto kFamily = "Courier New";
// Share of the line box the glyphs' em takes; the rest keeps lines apart.
constexpr double kEmShare = 0.75;

struct FontKey {
    int pixelSize;
    int style;          // font-set style bits
    double pitch;       // characters per inch
    double dpiX;
    auto tie() const { return std::tie(pixelSize, style, pitch, dpiX); }
    bool operator<(const FontKey &o) const { return tie() < o.tie(); }
};

struct CachedFont {
    QFont font;
    double scaleX = 1.0;    // glyph advance to cell width
    double ascent = 0;
    double height = 0;      // ascent + descent
};

} // namespace

struct PagePainter::Private {
    std::map<FontKey, CachedFont> fonts;

    // The reference points into the map and stays valid while later fonts are added, as std::map
    // does not move its nodes. The device is not part of the key, so cached metrics are those of
    // the device first measured.
    const CachedFont &font(const FontKey &key, QPaintDevice *device)
    {
        auto it = fonts.find(key);
        if (it != fonts.end())
            return it->second;
        CachedFont cached;
        QFont f(PagePainter::fontFamily());
        f.setStyleHint(QFont::TypeWriter, QFont::PreferOutline);
        f.setFixedPitch(true);
        f.setKerning(false);
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setPixelSize(std::max(1, key.pixelSize));
        f.setBold(key.style & font::kBold);
        f.setItalic(key.style & font::kItalic);
        f.setUnderline(key.style & font::kUnderline);
        f.setStrikeOut(key.style & font::kStrikeOut);
        const QFontMetricsF metrics(f, device);
        const double advance = metrics.horizontalAdvance(QLatin1Char('M'));
        cached.font = f;
        // At 1200 dpi and pitch 10 a cell is 120 units wide; an M that advances 90 gives 1.33. A
        // zero advance leaves the glyphs unscaled.
        cached.scaleX = advance > 0 ? (key.dpiX / key.pitch) / advance : 1.0;
        cached.ascent = metrics.ascent();
        cached.height = metrics.ascent() + metrics.descent();
        return fonts.emplace(key, std::move(cached)).first->second;
    }
};

PagePainter::PagePainter() : d(std::make_unique<Private>()) {}
PagePainter::~PagePainter() = default;

QString PagePainter::fontFamily()
{
    return ui::resolvedFamily(QString::fromLatin1(kFamily));
}

QPageLayout PagePainter::pageLayout(const Page &page, QPageSize::SizeMatchPolicy match)
{
    // A page that held nothing measurable still gets a sheet.
    const QSizeF size = page.size.expandedTo(QSizeF(1.0, 1.0));
    const bool landscape = size.width() > size.height();
    // QPageSize holds the upright size and the orientation turns it: a 13.2 x 11 in page becomes
    // 11 x 13.2 in, landscape.
    return QPageLayout(QPageSize(landscape ? size.transposed() : size, QPageSize::Inch, QString(), match),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Inch);
}

void PagePainter::paint(QPainter &painter, const Page &page, double dpiX, double dpiY)
{
    const QTransform base = painter.transform();
    QPaintDevice *device = painter.device();
    for (const PageItem &item : page.items) {
        if (item.text.trimmed().isEmpty())
            continue;
        const double lineHeight = item.box.height() * dpiY;
        const FontKey key{int(std::lround(lineHeight * kEmShare)), item.fontSet & font::kStyleMask, item.pitch, dpiX};
        const CachedFont &f = d->font(key, device);
        const double x = item.box.left() * dpiX;
        // Centres the font's height in the line: with a 200-unit line, ascent 120 and height 160,
        // the baseline lies 140 below the box top.
        const double baseline = item.box.top() * dpiY + (lineHeight - f.height) / 2 + f.ascent;
        painter.setFont(f.font);
        painter.setPen(item.colour);
        // The item's scale and shift apply first, then the caller's transform; starting from base
        // keeps one item's shift out of the next.
        painter.setTransform(QTransform(f.scaleX, 0, 0, 1, x, baseline) * base);
        painter.drawText(QPointF(0, 0), item.text);
    }
    painter.setTransform(base);
}

} // namespace vexor::textprint
