// Trimming and case of texts.
#include "platform/ui/SysUtils.h"

namespace vexor::ui {

QString Trim(const QString &s)
{
    // Blank means any code up to U+0020, so tabs and line breaks go too, but a no-break space
    // stays. The second loop stops at b, which makes an all-blank text empty.
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 0x20)
        ++b;
    while (e > b && s[e - 1].unicode() <= 0x20)
        --e;
    return s.mid(b, e - b);
}

QString TrimLeft(const QString &s)
{
    qsizetype b = 0;
    while (b < s.size() && s[b].unicode() <= 0x20)
        ++b;
    return s.mid(b);
}

QString TrimRight(const QString &s)
{
    qsizetype e = s.size();
    while (e > 0 && s[e - 1].unicode() <= 0x20)
        --e;
    return s.left(e);
}

QString UpperCase(const QString &s)
{
    // Works on a copy and shifts only a to z; accented and other letters keep their case, as in
    // LowerCase.
    QString out = s;
    for (QChar &c : out)
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(c.unicode() - 32);
    return out;
}

QString LowerCase(const QString &s)
{
    QString out = s;
    for (QChar &c : out)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() + 32);
    return out;
}

} // namespace vexor::ui
