/*
 * Checks numbers given as text and reads whole input files under a size limit. A refused value or
 * file leaves through bad() as a BadValue holding the reason alone. Lists are cut at the commas
 * and each item goes through wholeNumber, so single numbers and lists obey the same rules.
 */
#include "host/Values.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace vexor::host {

namespace {

[[noreturn]] void bad(const QString &why) { throw BadValue(why.toStdString()); }

} // namespace

long long wholeNumber(const QString &t, NumberRange range)
{
    // A lone "-" fails here, as no digit follows the sign; "+5" fails in the loop below.
    const qsizetype digitsFrom = t.startsWith(QLatin1Char('-')) ? 1 : 0;
    bool digits = t.size() > digitsFrom;
    for (qsizetype i = digitsFrom; i < t.size() && digits; ++i)
        digits = t.at(i) >= QLatin1Char('0') && t.at(i) <= QLatin1Char('9');
    if (!digits)
        bad(QStringLiteral("'%1' is not a whole number").arg(t));
    // The text is known to be digits by now, so a failed conversion means overflow and is reported
    // as out of range.
    bool fits = false;
    const long long v = t.toLongLong(&fits);
    if (!fits || v < range.min || v > range.max)
        bad(QStringLiteral("'%1' is out of range (%2 to %3)").arg(t).arg(range.min).arg(range.max));
    return v;
}

std::vector<long long> wholeNumbers(const QString &text, NumberRange range)
{
    std::vector<long long> out;
    if (text.trimmed().isEmpty())
        return out;
    // Blanks beside a comma ("7001, 7002") separate, as in any list.
    const QStringList items = text.split(QLatin1Char(','));
    for (qsizetype i = 0; i < items.size(); ++i) {
        QString t = items[i];
        qsizetype from = 0, to = t.size();
        // Blanks are dropped only on a side that has a comma. In "7001, 7002" the second item
        // becomes "7002", but the blank that opens " 7001,7002" stays and wholeNumber refuses it.
        if (i > 0)
            while (from < to && t.at(from) == QLatin1Char(' '))
                ++from;
        if (i + 1 < items.size())
            while (to > from && t.at(to - 1) == QLatin1Char(' '))
                --to;
        t = t.mid(from, to - from);
        // Catches "1,,2" and a trailing comma as in "1,", whose last item is empty.
        if (t.trimmed().isEmpty())
            bad(QStringLiteral("'%1' has an empty item").arg(text));
        out.push_back(wholeNumber(t, range));
    }
    return out;
}

double decimalNumber(const QString &text)
{
    // Digits with an optional sign and point: no "nan", "inf", exponent or blank,
    // nor a final line break ("$" alone would let one through).
    static const QRegularExpression kDecimal(
        QRegularExpression::anchoredPattern(QStringLiteral("-?[0-9]+(\\.[0-9]+)?")));
    // A point needs digits on both sides: "0.5" passes, ".5" and "5." do not.
    if (!kDecimal.match(text).hasMatch())
        bad(QStringLiteral("'%1' is not a number").arg(text));
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    // The pattern sets no limit on length, so 400 nines match it and yet exceed a double.
    if (!ok || !std::isfinite(v))
        bad(QStringLiteral("'%1' is out of range").arg(text));
    return v;
}

QByteArray readInputFile(const QString &path, bool regularOnly)
{
    const QFileInfo info(path);
    struct stat st;
    // Called for errno, which tells a missing file from a link loop or a refused access. It
    // follows links, so a dangling one counts as no such file.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        if (errno == ELOOP)
            bad(QStringLiteral("%1: too many levels of symbolic links").arg(path));
        if (errno == ENOENT || errno == ENOTDIR)
            bad(QStringLiteral("%1: no such file").arg(path));
        bad(QStringLiteral("cannot read %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    }
    if (info.isDir() || (regularOnly && !info.isFile()))
        bad(QStringLiteral("%1 is not a regular file").arg(path));
    const QString tooLarge = QStringLiteral("%1 is larger than %2 MiB").arg(path).arg(kMaxInputFileBytes / (1024 * 1024));
    // Refuses a large regular file before reading it; a pipe has no size to check and is left to
    // the loop.
    if (info.isFile() && info.size() > kMaxInputFileBytes)
        bad(tooLarge);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        bad(QStringLiteral("cannot read %1: %2").arg(path, f.errorString()));
    // No further than the limit: a pipe, a device or a growing file may not end.
    QByteArray content;
    while (content.size() <= kMaxInputFileBytes) {
        // Asks for up to one byte more than the limit: content of exactly 16 MiB is accepted, and
        // a single byte above it ends the loop and proves the excess.
        const QByteArray chunk = f.read(kMaxInputFileBytes + 1 - content.size());
        if (chunk.isEmpty())
            break;
        content += chunk;
    }
    // An empty chunk can mean the end or a failed read; only the error state tells them apart, so
    // partial content is not returned as whole.
    if (f.error() != QFileDevice::NoError)
        bad(QStringLiteral("cannot read %1: %2").arg(path, f.errorString()));
    if (content.size() > kMaxInputFileBytes)
        bad(tooLarge);
    return content;
}

} // namespace vexor::host
