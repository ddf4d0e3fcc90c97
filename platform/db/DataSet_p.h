#pragma once
// The private part of DataSet: how it keeps its rows, and its state. Shared
// by DataSet.cpp and the DataSet*.cpp files that each hold one concern.
#include "platform/db/DataSet.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/FilterExpression_p.h"

#include <QPointer>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <new>
#include <tuple>
#include <memory>
#include <stdexcept>
#include <compare>
#include <cstddef>
#include <iterator>
#include <unordered_map>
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

// A row is one record of fixed size in the dataset's row store: an 8-byte
// slot per field, a tag byte per field, then the row's update status.
// Numbers sit in the slot, dates too as serial numbers; a text points to its
// record in the dataset's text store; bytes point to a Variant the dataset
// keeps. What only edited rows have (the values as read, the order of the
// change, a place between two other rows) lives beside the rows, keyed by
// row. Rows are named by their number in the store.
enum CellTag : quint8 { kEmpty, kNull, kBool, kInt, kInt64, kDouble, kCurrency, kDate, kText, kBoxed };

using RowId = quint32;
constexpr RowId kNoRow = ~RowId(0);

// The rows' texts, one record each in blocks: a length byte and the Latin-1
// characters (most texts), or a marker byte, a 4-byte length and kind, and
// the characters as UTF-16 (texts beyond Latin-1 or of 255 characters and
// more). Reading one makes a QString of its own: nothing handed out refers
// to the store, so closing frees it whole.
class TextStore {
public:
    TextStore() = default;
    TextStore(const TextStore &) = delete;
    TextStore &operator=(const TextStore &) = delete;
    ~TextStore() { clear(); }

    const char *keep(QStringView text)
    {
        const qsizetype n = text.size();
        if (n < kLong) {
            char *record = room(size_t(n) + 1);
            if (narrow(text.utf16(), record + 1, n)) {
                record[0] = char(quint8(n));
                m_next += size_t(n) + 1;
                return record;
            }
        }
        const size_t bytes = 5 + size_t(n) * 2;
        char *record = room(bytes);
        record[0] = char(kLong);
        const quint32 lengthAndKind = quint32(n) << 1 | 1;
        std::memcpy(record + 1, &lengthAndKind, sizeof lengthAndKind);
        if (n)
            std::memcpy(record + 5, text.utf16(), size_t(n) * 2);
        m_next += bytes;
        return record;
    }
    static QString string(const char *record)
    {
        const quint8 head = quint8(record[0]);
        if (head != kLong)
            return head ? QString::fromLatin1(record + 1, head) : QString(QLatin1String(""));
        quint32 lengthAndKind;
        std::memcpy(&lengthAndKind, record + 1, sizeof lengthAndKind);
        const qsizetype n = qsizetype(lengthAndKind >> 1);
        QString out(n, Qt::Uninitialized);
        std::memcpy(out.data(), record + 5, size_t(n) * 2);
        return out;
    }
    void clear()
    {
        for (char *b : m_blocks)
            ::operator delete(b);
        m_blocks.clear();
        m_next = m_end = nullptr;
        m_blockBytes = kFirstBlock;
    }

private:
    static constexpr quint8 kLong = 0xFF;
    // Copies the units as bytes; false when one is beyond Latin-1.
    static bool narrow(const char16_t *src, char *dst, qsizetype n)
    {
        qsizetype i = 0;
#if defined(__SSE2__)
        const __m128i high = _mm_set1_epi16(qint16(0xFF00));
        for (; i + 8 <= n; i += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, high), _mm_setzero_si128())) != 0xFFFF)
                return false;
            _mm_storel_epi64(reinterpret_cast<__m128i *>(dst + i), _mm_packus_epi16(v, v));
        }
#endif
        char16_t wide = 0;
        for (; i < n; ++i) {
            wide |= src[i];
            dst[i] = char(src[i]);
        }
        return wide < 0x100;
    }
    static constexpr size_t kFirstBlock = 256, kLargestBlock = 64 * 1024;
    char *room(size_t bytes)
    {
        if (size_t(m_end - m_next) < bytes) [[unlikely]]
            grow(bytes);
        return m_next;
    }
    // Blocks grow with the texts kept, so a small result takes little and a
    // large one few blocks.
    Q_NEVER_INLINE void grow(size_t bytes)
    {
        const size_t size = std::max(m_blockBytes, bytes);
        m_blocks.reserve(m_blocks.size() + 1);
        char *block = static_cast<char *>(::operator new(size));
        m_blocks.push_back(block);
        m_next = block;
        m_end = block + size;
        m_blockBytes = std::min(m_blockBytes * 2, kLargestBlock);
    }
    std::vector<char *> m_blocks;
    char *m_next = nullptr, *m_end = nullptr;
    size_t m_blockBytes = kFirstBlock;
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
    case kText: return Variant(TextStore::string(slotAs<const char *>(slot)));
    case kBoxed: return *slotAs<const Variant *>(slot);
    default: return Variant();
    }
}

// A view of a row's cells. Reading gives Variants of their own; writing
// goes through the dataset (Private::assign, RowWriter).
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
            out.push_back((*this)[size_t(i)]);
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

// The rows: records of one size in chunks. The first chunks are small and
// double up to a size that holds a few thousand rows, so a one-row lookup
// takes little and a large result few allocations.
class RowStore {
public:
    RowStore() = default;
    RowStore(const RowStore &) = delete;
    RowStore &operator=(const RowStore &) = delete;
    ~RowStore() { clear(); }

    // Frees every row; the next rows have `width` cells.
    void reset(int width)
    {
        clear();
        m_width = width;
        m_stride = (size_t(width) * 9 + 1 + 7) & ~size_t(7);
    }
    void clear()
    {
        for (char *c : m_chunks)
            ::operator delete(c);
        m_chunks.clear();
        m_count = 0;
    }
    int width() const { return m_width; }
    RowId count() const { return m_count; }
    // A new row at the end; its cells are written before they are read.
    RowId add()
    {
        const RowId id = m_count;
        const auto [chunk, offset] = place(id);
        if (chunk >= m_chunks.size()) [[unlikely]]
            grow(chunk, offset);
        ++m_count;
        statusByte(id) = 0;
        return id;
    }
    // Takes back the last row added.
    void dropLast() { --m_count; }
    char *record(RowId id) const
    {
        const auto [chunk, offset] = place(id);
        return m_chunks[chunk] + offset * m_stride;
    }
    Cells cells(RowId id) const { return {reinterpret_cast<quint64 *>(record(id)), m_width}; }
    quint8 &statusByte(RowId id) const { return reinterpret_cast<quint8 &>(record(id)[size_t(m_width) * 9]); }

private:
    static constexpr unsigned kFirstShift = 4;    // 16 rows in the first chunk
    static constexpr unsigned kLargestShift = 12; // 4,096 rows in the largest
    static constexpr RowId kDoublingEnd = RowId(1) << kLargestShift;
    // Chunk 0 holds rows 0..15, chunk c (up to the largest) rows 2^(c+3) ..
    // 2^(c+4)-1, then every chunk 4,096 rows.
    static std::pair<size_t, size_t> place(RowId id)
    {
        if (id < (RowId(1) << kFirstShift))
            return {0, id};
        if (id < kDoublingEnd) {
            const unsigned c = unsigned(std::bit_width(id >> kFirstShift));
            return {c, id - (RowId(1) << (c + kFirstShift - 1))};
        }
        const RowId past = id - kDoublingEnd;
        return {size_t(kLargestShift - kFirstShift + 1) + (past >> kLargestShift), past & (kDoublingEnd - 1)};
    }
    static size_t rowsIn(size_t chunk)
    {
        if (chunk == 0)
            return size_t(1) << kFirstShift;
        if (chunk <= kLargestShift - kFirstShift)
            return size_t(1) << (chunk + kFirstShift - 1);
        return kDoublingEnd;
    }
    Q_NEVER_INLINE void grow(size_t chunk, size_t offset)
    {
        Q_ASSERT(chunk == m_chunks.size() && offset == 0);
        Q_UNUSED(offset);
        if (m_count == kNoRow)
            throw std::length_error("too many rows");
        m_chunks.reserve(m_chunks.size() + 1);
        m_chunks.push_back(static_cast<char *>(::operator new(rowsIn(chunk) * m_stride)));
    }
    std::vector<char *> m_chunks;
    RowId m_count = 0;
    int m_width = 0;
    size_t m_stride = 8;
};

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
    std::deque<Variant> boxes;          // values that do not fit a cell, freed with the rows
    TextStore texts;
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
        const RowId r = newRow();
        RowWriter writer(*this, cells(r).vals, width);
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
        rows.reset(width);
        texts.clear();
        boxes.clear();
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

inline void requireActive(const DataSet &ds)
{
    if (!ds.Active())
        throw Error(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

} // namespace vexor::db
