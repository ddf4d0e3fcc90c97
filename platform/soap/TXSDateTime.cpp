/*
 * Turns dateTime text into a value with a fixed UTC offset and back, and notifies the release
 * observer on destruction.
 */
#include "platform/soap/TXSDateTime.h"

#include "platform/db/Error.h"
#include "platform/soap/ReleaseObserver.h"

#include <QTimeZone>

namespace vexor::soap {

// A local time becomes a fixed-offset one, so xsText writes the offset; Qt's ISO format gives none
// for a plain local time.
TXSDateTime::TXSDateTime(const QDateTime &value)
    : m_value(value.toOffsetFromUtc(value.offsetFromUtc()))
{
}

TXSDateTime TXSDateTime::fromXSText(const QString &text)
{
    const QDateTime v = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!v.isValid())
        throw db::Error(QStringLiteral("'%1' is not a dateTime value").arg(text));
    return TXSDateTime(v);
}

TXSDateTime::~TXSDateTime()
{
    notifyRelease(Released::DateTime, this);
}

QString TXSDateTime::xsText() const
{
    return m_value.toString(m_value.time().msec() ? Qt::ISODateWithMs : Qt::ISODate);
}

} // namespace vexor::soap
