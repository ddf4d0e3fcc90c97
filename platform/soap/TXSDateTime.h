#pragma once
// The XML dateTime value a record member owns: date, time and the offset from
// UTC. A member that holds no TXSDateTime has no value.
#include <QDateTime>
#include <QString>

namespace vexor::soap {

class TXSDateTime {
public:
    // Keeps the value's own offset (a local time keeps the local offset of that moment).
    explicit TXSDateTime(const QDateTime &value);
    // Parses the XML lexical form ("2024-03-01T08:30:00-03:00"); throws db::Error when invalid.
    static TXSDateTime fromXSText(const QString &text);
    ~TXSDateTime();

    TXSDateTime(const TXSDateTime &) = default;
    TXSDateTime &operator=(const TXSDateTime &) = default;

    const QDateTime &value() const { return m_value; }
    int offsetSeconds() const { return m_value.offsetFromUtc(); }
    // "yyyy-MM-ddThh:mm:ss[.zzz]+hh:mm" ("Z" for UTC).
    QString xsText() const;

private:
    QDateTime m_value;
};

} // namespace vexor::soap
