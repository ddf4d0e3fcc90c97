#pragma once
// The private part of DataSet: how it keeps its rows, and its state. Shared
// by DataSet.cpp and the DataSet*.cpp files that each hold one concern.
#include "platform/db/DataSet.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/FilterExpression_p.h"

#include <QPointer>

#include <algorithm>
#include <cstring>
#include <deque>
#include <new>
#include <tuple>
#include <memory>
#include <type_traits>
#include <vector>

namespace vexor::db {

// Reads a Variant's payload without the checks of its conversions.
struct CellAccess {
    static qint64 i(const Variant &v) { return v.m_u.i; }
    static double d(const Variant &v) { return v.m_u.d; }
    static bool b(const Variant &v) { return v.m_u.b; }
    // A DateTime whose serial is already in whole milliseconds.
    static Variant date(double serial)
    {
        Variant v;
        v.m_type = VarType::DateTime;
        v.m_u.d = serial;
        return v;
    }
};

// A row's values are one block: an 8-byte slot per field, then a tag byte
// per field. Numbers sit in the slot, dates too as serial numbers; a text
// points to its record in the dataset's text store; bytes point to a Variant
// the dataset keeps. Reading many rows then writes little memory and lets
// the driver reuse its own, and closing frees blocks only.
enum CellTag : quint8 { kEmpty, kNull, kBool, kInt, kInt64, kDouble, kCurrency, kDate, kText, kBoxed };

// The rows' texts, copied into large blocks that QStrings can share: a text
// read as a QString holds a reference to its block instead of a copy of its
// characters, so it stays valid after the dataset closed. A record: the
// block's header, the length, the UTF-16 units and a terminating 0 (a
// QString's data always ends in one).
class TextStore {
public:
    using Block = QTypedArrayData<char16_t>;
    TextStore() = default;
    TextStore(const TextStore &) = delete;
    TextStore &operator=(const TextStore &) = delete;
    ~TextStore() { clear(); }

    const char *keep(QStringView text)
    {
        const qsizetype n = text.size();
        const size_t bytes = (kHeader + size_t(n + 1) * 2 + 7) & ~size_t(7);
        if (size_t(m_end - m_next) < bytes)
            grow(bytes);
        char *record = m_next;
        m_next += bytes;
        std::memcpy(record, &m_block, sizeof m_block);
        const qint32 length = qint32(n);
        std::memcpy(record + sizeof m_block, &length, sizeof length);
        char16_t *chars = units(record);
        if (n) // an empty text may have no data at all
            std::memcpy(chars, text.utf16(), size_t(n) * 2);
        chars[n] = 0;
        return record;
    }
    static qint32 length(const char *record)
    {
        qint32 n;
        std::memcpy(&n, record + sizeof(Block *), sizeof n);
        return n;
    }
    static char16_t *units(const char *record) { return reinterpret_cast<char16_t *>(const_cast<char *>(record) + kHeader); }
    static QStringView view(const char *record) { return QStringView(units(record), length(record)); }
    // The text as a QString sharing its block.
    static QString string(const char *record)
    {
        const qint32 n = length(record);
        if (n == 0)
            return QString(QLatin1String(""));
        Block *block;
        std::memcpy(&block, record, sizeof block);
        block->ref();
        return QString(QStringPrivate(block, units(record), n));
    }
    void clear()
    {
        for (Block *b : m_blocks)
            if (!b->deref())   // a QString handed out may still read it
                Block::deallocate(b);
        m_blocks.clear();
        m_block = nullptr;
        m_next = m_end = nullptr;
    }

private:
    static constexpr size_t kHeader = sizeof(Block *) + sizeof(qint32);
    static constexpr qsizetype kBlockUnits = 32 * 1024;
    Q_NEVER_INLINE void grow(size_t bytes)
    {
        const qsizetype units = std::max<qsizetype>(kBlockUnits, qsizetype(bytes / 2 + 4));
        auto [block, data] = Block::allocate(units);
        if (!block)
            throw std::bad_alloc();
        try {
            m_blocks.push_back(block);
        } catch (...) {
            if (!block->deref())
                Block::deallocate(block);
            throw;
        }
        m_block = block;
        m_next = reinterpret_cast<char *>(data);   // aligned for the header's pointer
        m_end = m_next + units * 2;
    }
    std::vector<Block *> m_blocks;
    Block *m_block = nullptr;
    char *m_next = nullptr, *m_end = nullptr;
};

template <typename T>
inline T slotAs(quint64 slot)
{
    T v;
    std::memcpy(&v, &slot, sizeof(T));
    return v;
}
template <typename T>
inline quint64 slotOf(T v)
{
    quint64 slot = 0;
    std::memcpy(&slot, &v, sizeof(T));
    return slot;
}

inline size_t blockSlots(int n) { return size_t(n) + (size_t(n) + 7) / 8; }

inline Variant cellValue(quint64 slot, quint8 tag)
{
    switch (tag) {
    case kNull: return Variant::null();
    case kBool: return Variant(slot != 0);
    case kInt: return Variant(int(slotAs<qint64>(slot)));
    case kInt64: return Variant(slotAs<qint64>(slot));
    case kDouble: return Variant(slotAs<double>(slot));
    case kCurrency: return Variant::currency(slotAs<double>(slot));
    case kDate: return CellAccess::date(slotAs<double>(slot));
    case kText: {
        const QStringView text = TextStore::view(slotAs<const char *>(slot));
        return Variant::borrowedText(text.utf16(), text.size());
    }
    case kBoxed: return *slotAs<const Variant *>(slot);
    default: return Variant();
    }
}

// A view of a row's cells. Reading gives Variants (texts may be borrowed
// from the dataset); writing goes through the dataset (Private::assign,
// RowWriter).
struct Cells {
    quint64 *vals = nullptr;
    int n = 0;
    quint8 *tags() const { return reinterpret_cast<quint8 *>(vals + n); }
    Variant operator[](size_t i) const { return cellValue(vals[i], tags()[i]); }
    operator std::vector<Variant>() const
    {
        std::vector<Variant> out;
        out.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            out.emplace_back(static_cast<const Variant &>((*this)[size_t(i)]));   // a copy owns its text
        return out;
    }
    bool operator==(const std::vector<Variant> &v) const
    {
        if (size_t(n) != v.size())
            return false;
        for (int i = 0; i < n; ++i)
            if (!((*this)[size_t(i)] == v[size_t(i)]))
                return false;
        return true;
    }
    bool operator!=(const std::vector<Variant> &v) const { return !(*this == v); }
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

struct Row {
    quint64 *vals = nullptr;
    qint32 n = 0;
    vexor::db::UpdateStatus status : 8 = usUnmodified;
    quint32 id = 0;                     // 1, 2, ... in the order made since Open
    std::unique_ptr<Change> change;
    double rank = 0;                    // place in the dataset's order

    Cells cur() const { return {vals, n}; }
    Change &ch()
    {
        if (!change)
            change = std::make_unique<Change>();
        return *change;
    }
    qint64 seq() const { return change ? change->seq : 0; }
    Variant oldValue(size_t i) const { return status == usUnmodified || !change ? cur()[i] : change->orig[i]; }
    std::vector<Variant> oldValues() const
    {
        return status == usUnmodified || !change ? std::vector<Variant>(cur()) : change->orig;
    }
    bool appliedStillValid() const
    {
        return change && change->applied && !(change->applied->token && change->applied->token->rolledBack);
    }
    void forgetChange() { change.reset(); }
};

// Rows and their cells come from chunks: reading a large result costs a few
// allocations, not several per row.
template <typename T>
class Pool {
public:
    explicit Pool(size_t chunk) : m_chunk(chunk) {}
    Pool(const Pool &) = delete;
    Pool &operator=(const Pool &) = delete;
    ~Pool() { clear(); }
    T *take(size_t n)
    {
        if (m_used + n <= m_size) [[likely]] {
            T *p = m_current + m_used;
            m_used += n;
            return p;
        }
        return grow(n);
    }
    void clear()
    {
        for (const Chunk &c : m_chunks) {
            std::destroy_n(c.items, c.count);
            release(c.items);
        }
        m_chunks.clear();
        m_current = nullptr;
        m_used = m_size = 0;
    }
    void setChunk(size_t chunk) { m_chunk = chunk; }
    // Returns the last n taken, when nothing was taken since.
    void giveBack(size_t n) { m_used -= n; }

private:
    struct Chunk {
        T *items;
        size_t count;
    };
    static void release(void *p) { ::operator delete(p); }
    Q_NEVER_INLINE T *grow(size_t n)
    {
        const size_t size = std::max(m_chunk, n);
        void *raw = ::operator new(size * sizeof(T));
        T *items = static_cast<T *>(raw);
        // Cells and texts are written before they are read: no zeroing pass.
        if constexpr (std::is_trivially_default_constructible_v<T>) {
            std::uninitialized_default_construct_n(items, size);
        } else {
            try {
                std::uninitialized_value_construct_n(items, size);
            } catch (...) {
                release(raw);
                throw;
            }
        }
        try {
            m_chunks.push_back({items, size});
        } catch (...) {
            std::destroy_n(items, size);
            release(raw);
            throw;
        }
        m_current = items;
        m_size = size;
        m_used = n;
        return m_current;
    }
    std::vector<Chunk> m_chunks;
    T *m_current = nullptr;
    size_t m_chunk;
    size_t m_used = 0, m_size = 0;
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

// Numbers the opens of every dataset of the process: a bookmark carries its
// open's number, so one from an earlier open or another dataset matches no row.
quint32 nextOpenSerial();

// A copy that owns its text, for values that leave the dataset.
inline Variant owned(const Variant &v) { return v; }

struct DataSet::Private {
    DataSet *q;
    DataSetState state = dsInactive;
    bool cached = false;
    Pool<Row> rowPool{512};
    Pool<quint64> cellPool{8192};
    std::deque<Variant> boxes;          // values that do not fit a cell, freed with the rows
    TextStore texts;
    int width = 0;                      // cells per row
    std::vector<Row *> order;           // every row of the dataset, in order
    std::vector<Row *> visible;         // rows the filter lets through (when filtering)
    std::vector<Row *> deleted;         // cached deletions
    int cur = -1;                       // index into view()
    bool eof = true, bof = true;
    bool sourceOpen = false;
    qint64 nextSeq = 1;
    double nextRank = 1;                // ranks of rows read or appended, always growing
    quint32 openSerial = 0;             // this open's number (nextOpenSerial)
    quint32 nextId = 1;                 // id of the next row made
    qint64 fetched = 0;
    // Editing.
    std::vector<Variant> buf;
    Row *editRow = nullptr;
    bool modified = false;
    // Applying.
    Row *applyRow = nullptr;
    const std::vector<Variant> *applyOld = nullptr;
    // Writes one row at once (outside cached updates) through OnUpdateRecord
    // or the source; the row and its old values are the current ones meanwhile.
    void writeNow(DataSet &ds, Row *r, UpdateKind kind, const std::vector<Variant> *old)
    {
        applyRow = r;
        applyOld = old;
        struct Reset {
            Private &p;
            ~Reset() { p.applyRow = nullptr; p.applyOld = nullptr; }
        } reset{*this};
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
    std::vector<Row *> &view() { return filtering() ? visible : order; }
    const std::vector<Row *> &view() const { return filtered && (filter || q->OnFilterRecord) ? visible : order; }
    Bookmark bookmarkOf(const Row *r) const { return Bookmark(qint64(openSerial) << 32 | r->id); }
    Row *current() const
    {
        const auto &v = view();
        return cur >= 0 && cur < int(v.size()) ? v[size_t(cur)] : nullptr;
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

    bool accepts(Row *r)
    {
        if (!filtered)
            return true;
        Row *saved = applyRow;
        const std::vector<Variant> *savedOld = applyOld;
        applyRow = r;
        applyOld = nullptr;
        bool ok = true;
        try {
            if (filter)
                ok = filter->matches([&](const QString &name) { return r->cur()[size_t(q->FieldByName(name)->Index())]; });
            if (ok && q->OnFilterRecord)
                q->OnFilterRecord(*q, ok);
        } catch (...) {
            applyRow = saved;
            applyOld = savedOld;
            throw;
        }
        applyRow = saved;
        applyOld = savedOld;
        return ok;
    }

    Row &newRow()
    {
        Row &r = *rowPool.take(1);
        r.vals = cellPool.take(blockSlots(std::max(width, 1)));
        r.n = width;
        r.id = nextId++;
        return r;
    }
    // The row newRow just made was not needed (texts it took stay until Close).
    void giveBackRow()
    {
        cellPool.giveBack(blockSlots(std::max(width, 1)));
        rowPool.giveBack(1);
        --nextId;
    }

    quint64 keepText(QStringView text) { return slotOf(texts.keep(text)); }

    void setCell(Cells cells, int i, const Variant &v)
    {
        quint64 &slot = cells.vals[i];
        quint8 &tag = cells.tags()[i];
        switch (v.type()) {
        case VarType::Empty: tag = kEmpty; slot = 0; return;
        case VarType::Null: tag = kNull; slot = 0; return;
        case VarType::Boolean: tag = kBool; slot = CellAccess::b(v) ? 1 : 0; return;
        case VarType::Integer: tag = kInt; slot = slotOf(CellAccess::i(v)); return;
        case VarType::Int64: tag = kInt64; slot = slotOf(CellAccess::i(v)); return;
        case VarType::Double: tag = kDouble; slot = slotOf(CellAccess::d(v)); return;
        case VarType::Currency: tag = kCurrency; slot = slotOf(CellAccess::d(v)); return;
        case VarType::DateTime: tag = kDate; slot = slotOf(CellAccess::d(v)); return;
        case VarType::String: tag = kText; slot = keepText(v.textView()); return;
        default:
            boxes.emplace_back(v);
            tag = kBoxed;
            slot = slotOf(static_cast<const Variant *>(&boxes.back()));
            return;
        }
    }
    void assign(Cells cells, const std::vector<Variant> &values)
    {
        for (int i = 0; i < cells.n && size_t(i) < values.size(); ++i)
            setCell(cells, i, values[size_t(i)]);
    }

    // Reads one more row from the source, straight into a new row; false at
    // its end.
    bool fetchOne()
    {
        if (!sourceOpen)
            return false;
        Row &r = newRow();
        RowWriter writer(*this, r.vals, width);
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
        r.rank = nextRank++;
        order.push_back(&r);
        if (filtering() && accepts(&r))
            visible.push_back(&r);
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
        for (Row *r : order)
            if (accepts(r))
                visible.push_back(r);
    }
    void removeFromViews(Row *r)
    {
        auto drop = [r](std::vector<Row *> &v) {
            auto it = std::find(v.begin(), v.end(), r);
            if (it != v.end())
                v.erase(it);
        };
        drop(order);
        drop(visible);
    }
    void resetRows()
    {
        nextRank = 1;
        nextId = 1;
        rowPool.clear();
        cellPool.clear();
        texts.clear();
        boxes.clear();
        order.clear();
        visible.clear();
        deleted.clear();
        cur = -1;
        eof = bof = true;
        editRow = nullptr;
        buf.clear();
        modified = false;
    }
    void markChanged(Row *r, vexor::db::UpdateStatus status)
    {
        if (r->status == usUnmodified) {
            if (status != usInserted)
                r->ch().orig = std::vector<Variant>(r->cur());
            r->status = status;
        } else if (status == usDeleted) {
            r->status = usDeleted;
        }
        if (r->seq() == 0)
            r->ch().seq = nextSeq++;
    }
};

inline void requireActive(const DataSet &ds)
{
    if (!ds.Active())
        throw Error(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

} // namespace vexor::db
