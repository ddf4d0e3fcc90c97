#pragma once
// The original's string list: an ordered list of entries, used for a query's
// statement (SQL), an update object's statements and a database alias's
// parameter list ("NAME=value" lines).
//
// An entry added as one text keeps its own line breaks and still counts as one
// entry. Text() joins the entries, each followed by CR LF, as the original
// does; setText() splits on CR LF, LF or CR. OnChange runs after every change
// (the owning query closes itself and re-reads its parameters there).
//
// A plain value type; copying it copies the entries, not OnChange.
#include <QString>
#include <QStringList>

#include <functional>

namespace vexor::db {

class StringList {
public:
    StringList() = default;
    StringList(const StringList &o) : m_items(o.m_items) {}
    StringList &operator=(const StringList &o);
    StringList(std::initializer_list<QString> items) : m_items(items) {}

    int Count() const { return m_items.size(); }
    const QString &operator[](int i) const;          // throws db::Error on a bad index
    const QString &Strings(int i) const { return (*this)[i]; }
    void setStrings(int i, const QString &s);

    int Add(const QString &s);                          // returns the new entry's index
    void Insert(int i, const QString &s);
    void Delete(int i);
    void Clear();
    void AddStrings(const StringList &o);
    void Assign(const StringList &o) { *this = o; }
    // Index of the first entry equal to s, ignoring letter case as the original does; -1 when none.
    int IndexOf(const QString &s) const;

    QString Text() const;
    void setText(const QString &text);

    // "NAME=value" access: the name before the first '=', matched without regard to case.
    QString Names(int i) const;
    QString ValueFromIndex(int i) const;
    QString Values(const QString &name) const;          // "" when absent
    void setValues(const QString &name, const QString &value);  // adds, replaces, or deletes when value is ""
    int IndexOfName(const QString &name) const;

    const QStringList &items() const { return m_items; }
    void setItems(const QStringList &items);

    std::function<void()> OnChange;

private:
    void changed();
    QStringList m_items;
};

} // namespace vexor::db
