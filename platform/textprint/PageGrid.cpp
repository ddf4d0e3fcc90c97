/*
 * Paints a page's text items into strings, one per printer line, and joins these into plain text.
 * The constructor does all the painting; line and text only read the result, and transcript builds
 * a fresh grid for each page. Items are painted in their stored order, which decides what remains
 * where two overlap.
 */
#include "platform/textprint/PageGrid.h"

#include "platform/textprint/PageModel.h"

#include <algorithm>

namespace vexor::textprint {

PageGrid::PageGrid(const Page &page)
{
    int count = page.lineCount;
    for (const PageItem &item : page.items)
        count = std::max(count, item.line);
    m_lines.resize(count);

    for (const PageItem &item : page.items) {
        // Lines and columns count from 1, so both must be at least 1 here.
        QString &row = m_lines[item.line - 1];
        const qsizetype start = item.column - 1;
        const qsizetype end = start + item.text.size();
        // Three characters at column 5 fill cells 4 to 6, so a shorter row is first padded to 7.
        if (row.size() < end)
            row.append(QString(end - row.size(), QLatin1Char(' ')));
        for (qsizetype i = 0; i < item.text.size(); ++i) {
            const QChar c = item.text.at(i);
            if (c != QLatin1Char(' '))
                row[start + i] = c;
        }
    }
    for (QString &row : m_lines) {
        qsizetype n = row.size();
        while (n > 0 && row.at(n - 1) == QLatin1Char(' '))
            --n;
        row.truncate(n);
    }
}

QString PageGrid::line(int n) const
{
    return n >= 1 && n <= m_lines.size() ? m_lines.at(n - 1) : QString();
}

QString PageGrid::text(const Options &options) const
{
    qsizetype count = m_lines.size();
    // A line of blanks counts as empty here because the constructor has already cut trailing
    // blanks.
    if (options.trimTrailingEmptyLines)
        while (count > 0 && m_lines.at(count - 1).isEmpty())
            --count;
    QString out;
    for (qsizetype i = 0; i < count; ++i) {
        out += m_lines.at(i);
        out += QLatin1Char('\n');
    }
    return out;
}

QString PageGrid::transcript(const PageModel &model, const Options &options)
{
    QString out;
    for (std::size_t i = 0; i < model.pages.size(); ++i) {
        if (i > 0)
            out += QLatin1Char('\f');
        out += PageGrid(model.pages[i]).text(options);
    }
    return out;
}

} // namespace vexor::textprint
