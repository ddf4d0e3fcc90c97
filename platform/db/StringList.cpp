/*
 * Keeps an ordered list of entries and announces an edit through changed(), which runs OnChange
 * once the entries already hold their new state. The name and value calls are a view over the same
 * entries: they look for the first '=' at the time of the call, and nothing is cached. setValues
 * ends in Delete, Add or setStrings, so one call notifies at most once. A bad index throws before
 * anything is altered.
 */
#include "platform/db/StringList.h"

#include "platform/db/Error.h"

#include <QRegularExpression>

namespace vexor::db {

StringList &StringList::operator=(const StringList &o)
{
    // Assigning a list to itself leaves it alone and does not notify.
    if (this != &o) {
        m_items = o.m_items;
        changed();
    }
    return *this;
}

const QString &StringList::operator[](int i) const
{
    if (i < 0 || i >= m_items.size())
        throw Error(QStringLiteral("List index out of bounds (%1)").arg(i));
    return m_items[i];
}

void StringList::setStrings(int i, const QString &s)
{
    (void)(*this)[i];
    m_items[i] = s;
    changed();
}

int StringList::Add(const QString &s)
{
    m_items.append(s);
    changed();
    return m_items.size() - 1;
}

void StringList::Insert(int i, const QString &s)
{
    // An index equal to the size is accepted here, unlike in operator[], and appends.
    if (i < 0 || i > m_items.size())
        throw Error(QStringLiteral("List index out of bounds (%1)").arg(i));
    m_items.insert(i, s);
    changed();
}

void StringList::Delete(int i)
{
    (void)(*this)[i];
    m_items.removeAt(i);
    changed();
}

void StringList::Clear()
{
    // Clearing an empty list is no change, so OnChange stays quiet; setItems and setText notify
    // even when the entries come out the same.
    if (m_items.isEmpty())
        return;
    m_items.clear();
    changed();
}

void StringList::AddStrings(const StringList &o)
{
    m_items.append(o.m_items);
    changed();
}

int StringList::IndexOf(const QString &s) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].compare(s, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString StringList::Text() const
{
    QString out;
    for (const QString &s : m_items) {
        out += s;
        out += QLatin1String("\r\n");
    }
    return out;
}

void StringList::setText(const QString &text)
{
    QStringList items;
    if (!text.isEmpty()) {
        // CR LF stands first in the pattern so that the pair counts as one break. "a\r\n\r\n"
        // splits into "a", "", "" and keeps "a", "".
        static const QRegularExpression kBreak(QStringLiteral("\r\n|\n|\r"));
        items = text.split(kBreak);
        if (items.last().isEmpty())   // a final break ends the last line, it starts none
            items.removeLast();
    }
    m_items = items;
    changed();
}

QString StringList::Names(int i) const
{
    const QString &s = (*this)[i];
    int eq = s.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : s.left(eq);
}

QString StringList::ValueFromIndex(int i) const
{
    const QString &s = (*this)[i];
    int eq = s.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : s.mid(eq + 1);
}

int StringList::IndexOfName(const QString &name) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        int eq = m_items[i].indexOf(QLatin1Char('='));
        // An entry without '=' has no name and is passed over, even when its whole text equals the
        // name.
        if (eq >= 0 && QStringView(m_items[i]).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString StringList::Values(const QString &name) const
{
    int i = IndexOfName(name);
    return i < 0 ? QString(QLatin1String("")) : ValueFromIndex(i);
}

void StringList::setValues(const QString &name, const QString &value)
{
    int i = IndexOfName(name);
    // Only the first match is removed, so a later entry of the same name becomes the one Values
    // finds.
    if (value.isEmpty()) {
        if (i >= 0)
            Delete(i);
        return;
    }
    if (i < 0)
        Add(name + QLatin1Char('=') + value);
    else
        setStrings(i, name + QLatin1Char('=') + value);
}

void StringList::setItems(const QStringList &items)
{
    m_items = items;
    changed();
}

void StringList::changed()
{
    if (OnChange)
        OnChange();
}

} // namespace vexor::db
