#pragma once
// The XML decimal value a record member owns: an exact decimal number kept as
// its canonical text (no "+", no leading zeros, no trailing fraction zeros,
// "0" for any zero). A member that holds no TXSDecimal has no value.
#include <QString>
#include <QtGlobal>

namespace vexor::soap {

class TXSDecimal {
public:
    // Zero.
    TXSDecimal();
    // Parses "12.50", "-3", ".5"; throws db::Error on anything else.
    explicit TXSDecimal(const QString &text);
    // units scaled down by 10^scale: (1250, 2) is 12.5.
    TXSDecimal(qint64 units, int scale);
    ~TXSDecimal();

    TXSDecimal(const TXSDecimal &) = default;
    TXSDecimal &operator=(const TXSDecimal &) = default;

    // The XML lexical form.
    const QString &text() const { return m_text; }
    bool operator==(const TXSDecimal &o) const { return m_text == o.m_text; }

private:
    QString m_text;
};

} // namespace vexor::soap
