#include "platform/textprint/PageModel.h"

#include "platform/textprint/PrintJob.h"

#include <algorithm>

namespace vexor::textprint {

namespace {

QChar foldChar(QChar c)
{
    if (c.unicode() < 0x80)
        return c;
    switch (c.unicode()) {
    case 0x00AA: return QLatin1Char('a');   // ª
    case 0x00BA: return QLatin1Char('o');   // º
    default: break;
    }
    if (c.isSurrogate())
        return c;
    const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
    if (decomposed.size() > 1 && decomposed.at(0).unicode() < 0x80) {
        for (qsizetype i = 1; i < decomposed.size(); ++i)
            if (decomposed.at(i).category() != QChar::Mark_NonSpacing)
                return c;
        return decomposed.at(0);
    }
    return c;
}

QString printable(const QString &text, bool removeAccents)
{
    QString out = text;
    for (QChar &c : out) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
        else if (removeAccents)
            c = foldChar(c);
    }
    return out;
}

QSizeF geometrySize(const PrinterGeometry &g)
{
    const double cpi = g.charsPerInch > 0 ? g.charsPerInch : 10.0;
    const double lpi = g.linesPerInch > 0 ? g.linesPerInch : 6.0;
    return {std::max(g.columns, 0) / cpi, std::max(g.lines, 0) / lpi};
}

} // namespace

QString foldAccents(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        c = foldChar(c);
    return out;
}

PageModel PageModel::layout(const PrintJob &job)
{
    PageModel model;
    model.title = job.title();
    const auto &starters = job.pageGeometries();
    model.pages.resize(job.pageCount());
    for (int i = 0; i < job.pageCount(); ++i)
        model.pages[i].number = i + 1;

    // Items come in writing order, so each page keeps its own order.
    for (const PrintItem &source : job.items()) {
        if (source.page < 1 || source.page > int(model.pages.size()))
            continue;
        Page &page = model.pages[source.page - 1];
        PageItem item;
        item.line = source.line;
        item.column = source.column;
        item.text = printable(source.text, source.removeAccents);
        item.fontSet = source.fontSet;
        item.colour = source.colour;
        item.geometry = source.geometry;
        item.printer = source.printer;
        const double cpi = source.geometry.charsPerInch > 0 ? source.geometry.charsPerInch : 10.0;
        const double lpi = source.geometry.linesPerInch > 0 ? source.geometry.linesPerInch : 6.0;
        const double pitch = fontSetPitch(source.fontSet);
        item.pitch = pitch > 0 ? pitch : cpi;
        item.box = QRectF((source.column - 1) / cpi, (source.line - 1) / lpi, item.text.size() / item.pitch, 1.0 / lpi);

        // The page is the union of every writer's form and every text on it.
        const QSizeF form = geometrySize(source.geometry);
        page.size = page.size.expandedTo(form).expandedTo(QSizeF(item.box.right(), item.box.bottom()));
        page.lineCount = std::max({page.lineCount, source.geometry.lines, source.line});
        page.items.push_back(std::move(item));
    }

    // A page that got no text keeps the form of the printer that started it.
    // Pages with text take only their writers' forms, so a geometry written
    // after the host opened the job sizes the first page too.
    for (int i = 0; i < int(model.pages.size()); ++i) {
        Page &page = model.pages[i];
        if (!page.items.empty())
            continue;
        const PrinterGeometry starter = i < int(starters.size()) ? starters[i] : PrinterGeometry{};
        page.size = geometrySize(starter);
        page.lineCount = std::max(starter.lines, 0);
    }
    return model;
}

} // namespace vexor::textprint
