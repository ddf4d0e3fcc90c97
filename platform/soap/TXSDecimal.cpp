/*
 * Reduces a decimal, given as text or as scaled integer units, to one canonical string. Both
 * converting constructors split their input into sign, integer digits and fraction digits and hand
 * these to canonical, so equal numbers end up with equal text and operator== can compare strings.
 * No floating point is involved, so no digit is rounded away.
 */
#include "platform/soap/TXSDecimal.h"

#include "platform/db/Error.h"
#include "platform/soap/ReleaseObserver.h"

namespace vexor::soap {

namespace {

// Canonical form of sign, integer digits and fraction digits.
QString canonical(bool negative, QString intPart, QString fracPart)
{
    // Stops at the last digit, so "000" becomes "0" and not an empty string.
    while (intPart.size() > 1 && intPart.front() == u'0')
        intPart.remove(0, 1);
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    while (!fracPart.isEmpty() && fracPart.back() == u'0')
        fracPart.chop(1);
    // "-0.00" arrives here as "0" and an empty fraction, and so loses its sign.
    const bool zero = intPart == u"0" && fracPart.isEmpty();
    QString s = (negative && !zero) ? QStringLiteral("-") : QString();
    s += intPart;
    if (!fracPart.isEmpty())
        s += u'.' + fracPart;
    return s;
}

bool allDigits(const QString &s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

TXSDecimal::TXSDecimal() : m_text(QStringLiteral("0")) {}

TXSDecimal::TXSDecimal(const QString &text)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.front() == u'-';
        t.remove(0, 1);
    }
    const qsizetype dot = t.indexOf(u'.');
    const QString intPart = dot < 0 ? t : t.left(dot);
    const QString fracPart = dot < 0 ? QString() : t.mid(dot + 1);
    // One side of the point may be empty: "5." and ".5" pass, "." and "-" do not. A second sign or
    // point fails as a non-digit.
    if ((intPart.isEmpty() && fracPart.isEmpty()) || !allDigits(intPart) || !allDigits(fracPart))
        throw db::Error(QStringLiteral("'%1' is not a decimal value").arg(text));
    m_text = canonical(negative, intPart, fracPart);
}

TXSDecimal::TXSDecimal(qint64 units, int scale)
{
    const bool negative = units < 0;
    // Through the unsigned magnitude, so that the smallest qint64 survives.
    const quint64 magnitude = negative ? 0 - quint64(units) : quint64(units);
    QString digits = QString::number(magnitude);
    if (scale <= 0) {
        // A negative scale appends zeros: (5, -2) gives "500".
        m_text = canonical(negative, digits + QString(-scale, u'0'), {});
        return;
    }
    // Pads until one integer digit is left of the point: (5, 2) becomes "005", split into "0" and
    // "05", hence "0.05".
    if (digits.size() <= scale)
        digits = QString(scale - digits.size() + 1, u'0') + digits;
    m_text = canonical(negative, digits.left(digits.size() - scale), digits.right(scale));
}

TXSDecimal::~TXSDecimal()
{
    notifyRelease(Released::Decimal, this);
}

} // namespace vexor::soap
