#pragma once
// The private part of DataSet: its rows (RowStore.h), their order, and its
// state. Shared by DataSet.cpp and the DataSet*.cpp files that each hold one
// concern.
#include "platform/db/DataSet.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/FilterExpression_p.h"
#include "platform/db/RowStore.h"

#include <QPointer>
#include <QString>

#include <algorithm>
#include <compare>
#include <cstddef>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vexor::db {

// Rows in an order. While they stand in the order they were made (a result
// read and not edited: row i at place i) only their count is kept; the
// first insertion, removal or reordering writes the list out.
class RowList {
public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = RowId;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = RowId;
        const_iterator() = default;
        const_iterator(const RowList *list, size_t i) : m_list(list), m_i(i) {}
        RowId operator*() const { return (*m_list)[m_i]; }
        RowId operator[](difference_type n) const { return (*m_list)[size_t(difference_type(m_i) + n)]; }
        const_iterator &operator++() { ++m_i; return *this; }
        const_iterator operator++(int) { const_iterator t = *this; ++m_i; return t; }
        const_iterator &operator--() { --m_i; return *this; }
        const_iterator operator--(int) { const_iterator t = *this; --m_i; return t; }
        const_iterator &operator+=(difference_type n) { m_i = size_t(difference_type(m_i) + n); return *this; }
        const_iterator &operator-=(difference_type n) { m_i = size_t(difference_type(m_i) - n); return *this; }
        friend const_iterator operator+(const_iterator a, difference_type n) { return a += n; }
        friend const_iterator operator+(difference_type n, const_iterator a) { return a += n; }
        friend const_iterator operator-(const_iterator a, difference_type n) { return a -= n; }
        friend difference_type operator-(const_iterator a, const_iterator b)
        {
            return difference_type(a.m_i) - difference_type(b.m_i);
        }
        bool operator==(const const_iterator &o) const { return m_i == o.m_i; }
        auto operator<=>(const const_iterator &o) const { return m_i <=> o.m_i; }
        size_t index() const { return m_i; }

    private:
        const RowList *m_list = nullptr;
        size_t m_i = 0;
    };
    using iterator = const_iterator;

    size_t size() const { return m_listed ? m_ids.size() : m_count; }
    bool empty() const { return size() == 0; }
    RowId operator[](size_t i) const { return m_listed ? m_ids[i] : RowId(i); }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    void push_back(RowId r)
    {
        if (!m_listed && r == m_count) {
            ++m_count;
            return;
        }
        list();
        m_ids.push_back(r);
    }
    void insert(const_iterator pos, RowId r)
    {
        list();
        m_ids.insert(m_ids.begin() + difference(pos), r);
    }
    void erase(const_iterator pos)
    {
        list();
        m_ids.erase(m_ids.begin() + difference(pos));
    }
    RowList &operator=(std::vector<RowId> &&ids)
    {
        m_ids = std::move(ids);
        m_listed = true;
        m_count = 0;
        return *this;
    }
    void clear()
    {
        m_ids.clear();
        m_ids.shrink_to_fit();
        m_listed = false;
        m_count = 0;
    }

private:
    static std::ptrdiff_t difference(const_iterator pos) { return std::ptrdiff_t(pos.index()); }
    void list()
    {
        if (m_listed)
            return;
        m_ids.resize(m_count);
        for (size_t i = 0; i < m_count; ++i)
            m_ids[i] = RowId(i);
        m_listed = true;
        m_count = 0;
    }
    std::vector<RowId> m_ids;
    size_t m_count = 0;
    bool m_listed = false;
};

// What ApplyUpdates last wrote for a row.
struct Applied {
    UpdateKind kind = ukModify;
    std::shared_ptr<TransactionToken> token;   // nullptr: committed at once
    std::vector<Variant> values;
};

// The cached change of a row (rare: most rows are only read).
struct Change {
    std::vector<Variant> orig;          // as read (or last committed)
    qint64 seq = 0;                     // order of the first change
    std::unique_ptr<Applied> applied;
};

// Runs `op`; routes a db::Error through an error event that may retry or abort.
template <typename Op>
void withErrorEvent(DataSet &ds, const DataSet::ErrorEvent &event, Op op)
{
    for (;;) {
        try {
            op();
            return;
        } catch (const Error &e) {
            if (!event)
                throw;
            DataAction action = daFail;
            event(ds, e, action);
            if (action == daAbort)
                throw vexor::Abort();
            if (action == daFail)
                throw;
        }
    }
}

// Numbers the opens of every dataset of the process (31 bits): a bookmark carries its
// open's number, so one from an earlier open or another dataset matches no row.
quint32 nextOpenSerial();


struct DataSet::Private {
    DataSet *q;
    DataSetState state = dsInactive;
    bool cached = false;
    RowStore rows;
    int width = 0;                      // cells per row
    RowList order;                      // every row of the dataset, in order
    RowList visible;                    // rows the filter lets through (when filtering)
    std::vector<RowId> deleted;         // cached deletions
    std::unordered_map<RowId, Change> changes;   // rows changed under cached updates
    std::unordered_map<RowId, double> ranks;     // inserted rows' places; others: their number
    int cur = -1;                       // index into view()
    bool eof = true, bof = true;
    bool sourceOpen = false;
    qint64 nextSeq = 1;
    quint32 openSerial = 0;             // this open's number (nextOpenSerial)
    qint64 fetched = 0;
    // Editing.
    std::vector<Variant> buf;
    RowId editRow = kNoRow;
    bool modified = false;
    // Applying.
    RowId applyRow = kNoRow;
    const std::vector<Variant> *applyOld = nullptr;
    // While it lives, the fields read row r with `old` as their old values
    // (a row being written, or filtered); then again what they read before.
    class Applying {
    public:
        Applying(Private &p, RowId r, const std::vector<Variant> *old) : m_p(p), m_row(p.applyRow), m_old(p.applyOld)
        {
            p.applyRow = r;
            p.applyOld = old;
        }
        ~Applying()
        {
            m_p.applyRow = m_row;
            m_p.applyOld = m_old;
        }
        Applying(const Applying &) = delete;
        Applying &operator=(const Applying &) = delete;

    private:
        Private &m_p;
        RowId m_row;
        const std::vector<Variant> *m_old;
    };
    // Writes one row at once (outside cached updates) through OnUpdateRecord
    // or the source; the row and its old values are the current ones meanwhile.
    void writeNow(DataSet &ds, RowId r, UpdateKind kind, const std::vector<Variant> *old)
    {
        const Applying applying(*this, r, old);
        UpdateAction action = uaFail;
        if (!ds.OnUpdateRecord) {
            ds.applySource(kind);
            return;
        }
        ds.OnUpdateRecord(ds, kind, action);
        if (action == uaAbort)
            throw vexor::Abort();
        if (action == uaFail)
            throw Error(QStringLiteral("Update failed"));
    }
    // Filter.
    QString filterText;
    bool filtered = false;
    std::unique_ptr<FilterExpression> filter;
    // Controls.
    std::vector<QPointer<DataSource>> sources;
    int disableCount = 0;
    bool pendingRefresh = false;

    bool filtering() const { return filtered && (filter || q->OnFilterRecord); }
    RowList &view() { return filtering() ? visible : order; }
    const RowList &view() const { return filtered && (filter || q->OnFilterRecord) ? visible : order; }
    Bookmark bookmarkOf(RowId r) const { return Bookmark(qint64(openSerial) << 32 | r); }
    RowId current() const
    {
        const auto &v = view();
        return cur >= 0 && cur < int(v.size()) ? v[size_t(cur)] : kNoRow;
    }

    // The current record while browsing, with the tag of its cell `field`
    // and whether that is Null; nullptr otherwise.
    const char *browseCell(int field, quint8 &tag, bool &isNull) const
    {
        if (applyRow != kNoRow || state != dsBrowse)
            return nullptr;
        const RowList &v = view();
        if (cur < 0 || size_t(cur) >= v.size())
            return nullptr;
        const char *record = rows.record(v[size_t(cur)]);
        tag = rows.tag(record, field);
        isNull = tag == kNull;
        return record;
    }

    // --- a row's parts
    Cells cells(RowId r) const { return rows.cells(r); }
    vexor::db::UpdateStatus status(RowId r) const { return vexor::db::UpdateStatus(rows.statusByte(r)); }
    void setStatus(RowId r, vexor::db::UpdateStatus s) { rows.statusByte(r) = quint8(s); }
    Change *changeOf(RowId r)
    {
        auto it = changes.find(r);
        return it == changes.end() ? nullptr : &it->second;
    }
    const Change *changeOf(RowId r) const
    {
        auto it = changes.find(r);
        return it == changes.end() ? nullptr : &it->second;
    }
    Change &ch(RowId r) { return changes[r]; }
    void forgetChange(RowId r) { changes.erase(r); }
    qint64 seq(RowId r) const
    {
        const Change *c = changeOf(r);
        return c ? c->seq : 0;
    }
    double rank(RowId r) const
    {
        auto it = ranks.find(r);
        return it == ranks.end() ? double(r) : it->second;
    }
    Variant oldValue(RowId r, size_t i) const
    {
        const Change *c = status(r) == usUnmodified ? nullptr : changeOf(r);
        return c ? c->orig[i] : cells(r)[i];
    }
    std::vector<Variant> oldValues(RowId r) const
    {
        const Change *c = status(r) == usUnmodified ? nullptr : changeOf(r);
        return c ? c->orig : std::vector<Variant>(cells(r));
    }
    bool appliedStillValid(RowId r) const
    {
        const Change *c = changeOf(r);
        return c && c->applied && !(c->applied->token && c->applied->token->rolledBack);
    }

    // Moves the cursor to view position `target` as every move does:
    // BeforeScroll, the move with Bof and Eof as given, the controls told how
    // far, AfterScroll. Staying where it is only sets Bof and Eof.
    void scrollTo(int target, bool atBof, bool atEof)
    {
        if (target == cur) {
            bof = atBof;
            eof = atEof;
            return;
        }
        if (q->BeforeScroll)
            q->BeforeScroll(*q);
        const int distance = target - cur;
        cur = target;
        bof = atBof;
        eof = atEof;
        notify(DataSource::Event::Scrolled, nullptr, distance);
        if (q->AfterScroll)
            q->AfterScroll(*q);
    }
    void notify(DataSource::Event e, Field *f = nullptr, int distance = 0)
    {
        if (sources.empty())
            return;
        if (disableCount > 0) {
            if (e != DataSource::Event::UpdateData)
                pendingRefresh = true;
            else
                for (auto &s : sources) if (s) s->notify(e, f, distance);
            return;
        }
        auto copy = sources;
        for (auto &s : copy)
            if (s)
                s->notify(e, f, distance);
    }
    void setState(DataSetState s)
    {
        if (state == s)
            return;
        state = s;
        notify(DataSource::Event::State);
    }
    // Post and Cancel end the same way: the edit buffer goes, the fields are
    // clean again and the controls show the row in browse mode.
    void leaveEditing();

    bool accepts(RowId r)
    {
        if (!filtered)
            return true;
        const Applying applying(*this, r, nullptr);
        bool ok = true;
        if (filter)
            ok = filter->matches([&](const QString &name) { return cells(r)[size_t(q->FieldByName(name)->Index())]; });
        if (ok && q->OnFilterRecord)
            q->OnFilterRecord(*q, ok);
        return ok;
    }

    RowId newRow() { return rows.add(); }
    // The row newRow just made was not needed (texts it took stay until Close).
    void giveBackRow() { rows.dropLast(); }

    void setCell(RowId r, int i, const Variant &v) { rows.set(rows.record(r), i, v); }
    void assign(RowId r, const std::vector<Variant> &values)
    {
        // Writing cells adds no row: the record stays where it is meanwhile.
        char *record = rows.record(r);
        for (int i = 0; i < rows.width() && size_t(i) < values.size(); ++i)
            rows.set(record, i, values[size_t(i)]);
    }

    // Reads one more row from the source, straight into a new row; false at
    // its end.
    bool fetchOne()
    {
        if (!sourceOpen)
            return false;
        // The source only writes this row (it runs no code of the user's and
        // reads no other row), so the record stays where it is meanwhile.
        char *record;
        const RowId r = rows.add(&record);
        RowWriter writer(rows, record, width);
        bool got;
        try {
            got = q->fetchSourceRow(writer);
        } catch (...) {
            giveBackRow();
            sourceOpen = false;
            q->sourceExhausted();
            throw;
        }
        if (!got) {
            giveBackRow();
            sourceOpen = false;
            q->sourceExhausted();
            return false;
        }
        ++fetched;
        order.push_back(r);
        if (filtering() && accepts(r))
            visible.push_back(r);
        return true;
    }
    // Makes sure view() holds at least n rows when the source has them.
    void fetchUntil(size_t n)
    {
        while (view().size() < n && fetchOne()) {
        }
    }
    void fetchAll()
    {
        while (fetchOne()) {
        }
    }
    void rebuildVisible()
    {
        visible.clear();
        if (!filtering())
            return;
        for (RowId r : order)
            if (accepts(r))
                visible.push_back(r);
    }
    void removeFromViews(RowId r)
    {
        auto drop = [r](RowList &v) {
            auto it = std::find(v.begin(), v.end(), r);
            if (it != v.end())
                v.erase(it);
        };
        drop(order);
        drop(visible);
    }
    void resetRows()
    {
        rows.clear();
        changes.clear();
        ranks.clear();
        order.clear();
        visible.clear();
        deleted.clear();
        cur = -1;
        eof = bof = true;
        editRow = kNoRow;
        buf.clear();
        modified = false;
    }
    void markChanged(RowId r, vexor::db::UpdateStatus s)
    {
        if (status(r) == usUnmodified) {
            if (s != usInserted)
                ch(r).orig = std::vector<Variant>(cells(r));
            setStatus(r, s);
        } else if (s == usDeleted) {
            setStatus(r, usDeleted);
        }
        if (seq(r) == 0)
            ch(r).seq = nextSeq++;
    }
};

inline DataSet::RowWriter::RowWriter(RowStore &rows, char *record, int count)
    : m_rows(&rows), m_record(record), m_tags(rows.tags(record)), m_places(rows.places()), m_count(count)
{
}
inline void DataSet::RowWriter::setNull(int field) { m_tags[field] = char(kNull); }
inline void DataSet::RowWriter::setInteger(int field, qint64 value)
{
    if (!RowStore::putInteger(m_record, m_tags, m_places[field], field, value))
        m_rows->box(m_record, field, Variant(value));
}
inline void DataSet::RowWriter::setLargeInt(int field, qint64 value) { m_rows->setLargeInt(m_record, field, value); }
inline void DataSet::RowWriter::setFloat(int field, double value)
{
    if (!RowStore::putWide(m_record, m_tags, m_places[field], field, kDouble, value))
        m_rows->box(m_record, field, Variant(value));
}
inline void DataSet::RowWriter::setText(int field, const QString &value) { m_rows->setText(m_record, field, value); }
inline void DataSet::RowWriter::set(int field, const Variant &value) { m_rows->set(m_record, field, value); }

inline bool DataSet::quickInt(int field, qint64 &value, bool &isNull) const
{
    quint8 tag;
    const char *record = d->browseCell(field, tag, isNull);
    if (!record)
        return false;
    if (tag == kInt || tag == kInt64)
        value = d->rows.integer(record, field);
    return isNull || tag == kInt || tag == kInt64;
}

inline bool DataSet::quickDouble(int field, double &value, bool &isNull) const
{
    quint8 tag;
    const char *record = d->browseCell(field, tag, isNull);
    if (!record)
        return false;
    if (tag == kDouble || tag == kCurrency)
        value = d->rows.number(record, field);
    else if (tag == kInt || tag == kInt64)
        value = double(d->rows.integer(record, field));
    else
        return isNull;
    return true;
}

inline bool DataSet::quickText(int field, QString &value, bool &isNull) const
{
    quint8 tag;
    const char *record = d->browseCell(field, tag, isNull);
    if (!record)
        return false;
    if (tag == kText) {
        d->rows.readText(record, field, value);
        return true;
    }
    return isNull;
}

inline void requireActive(const DataSet &ds)
{
    if (!ds.Active())
        throw Error(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

} // namespace vexor::db
