#pragma once
// The private part of DataSet: how it keeps its rows, and its state. Shared
// by DataSet.cpp and the DataSet*.cpp files that each hold one concern.
#include "platform/db/DataSet.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/FilterExpression_p.h"

#include <QPointer>
#include <QString>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <climits>
#include <limits>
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

// A row is one record of fixed size in the dataset's row store: each cell's
// payload, a tag byte per cell, then the row's update status. A cell of a
// column of 64-bit integers, floats or dates has 8 bytes; any other has 4 (a
// 32-bit integer, a boolean, a text's reference into the text store). A
// value that does not fit its cell (a 64-bit integer in a 32-bit column, a
// float in a text column, bytes, a very long text) is kept among the store's
// boxed values and the cell holds its number. What only edited rows have (the
// values as read, the order of the change, a place between two other rows)
// lives beside the rows, keyed by row. Rows are named by their number in the
// store.
enum CellTag : quint8 { kEmpty, kNull, kBool, kInt, kInt64, kDouble, kCurrency, kDate, kText, kBoxed };

using RowId = quint32;
constexpr RowId kNoRow = ~RowId(0);

// The rows' texts, one record each in blocks: a length byte and the Latin-1
// characters (most texts), or a marker byte, a 4-byte length and the
// characters as UTF-16 (texts beyond Latin-1 or of 255 characters and more).
// A text is named by a 32-bit reference: its block's number and its place in
// the block. Reading one writes it into a QString of the caller's: nothing
// handed out refers to the store, so closing frees it whole.
class TextStore {
public:
    // Longer texts are kept as values of their own (see RowStore).
    static constexpr qsizetype kLongest = 4000;

    TextStore() = default;
    TextStore(const TextStore &) = delete;
    TextStore &operator=(const TextStore &) = delete;
    ~TextStore() { clear(); }

    quint32 keep(QStringView text)
    {
        Q_ASSERT(text.size() <= kLongest);
        const qsizetype n = text.size();
        if (n < kLong) {
            char *record = room(size_t(n) + 1);
            if (narrow(text.utf16(), record + 1, n)) {
                record[0] = char(quint8(n));
                return commit(record, size_t(n) + 1);
            }
        }
        const size_t bytes = 5 + size_t(n) * 2;
        char *record = room(bytes);
        record[0] = char(kLong);
        const quint32 length = quint32(n);
        std::memcpy(record + 1, &length, sizeof length);
        if (n)
            std::memcpy(record + 5, text.utf16(), size_t(n) * 2);
        return commit(record, bytes);
    }
    // Writes the text into `out`, in the memory `out` holds when it holds it
    // alone and it is large enough (QString's own rule), else in new memory.
    void read(quint32 ref, QString &out) const
    {
        const char *record = m_blocks[ref >> kOffsetBits] + (ref & kOffsetMask);
        const quint8 head = quint8(record[0]);
        if (head != kLong) {
            if (out.size() != head || !out.isDetached() || out.isNull())
                out.resize(head);
            widen(record + 1, reinterpret_cast<char16_t *>(out.data()), head);
            return;
        }
        quint32 length;
        std::memcpy(&length, record + 1, sizeof length);
        out.resize(qsizetype(length));
        std::memcpy(out.data(), record + 5, size_t(length) * 2);
    }
    QString string(quint32 ref) const
    {
        QString out;
        read(ref, out);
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
    static constexpr unsigned kOffsetBits = 16;
    static constexpr quint32 kOffsetMask = (quint32(1) << kOffsetBits) - 1;
    static constexpr size_t kFirstBlock = 256, kLargestBlock = size_t(1) << kOffsetBits;
    static constexpr size_t kMostBlocks = size_t(1) << (32 - kOffsetBits);
    static_assert(5 + 2 * kLongest <= kLargestBlock);

    // Copies the units as bytes; false when one is beyond Latin-1.
    static bool narrow(const char16_t *src, char *dst, qsizetype n)
    {
#if defined(__SSE2__)
        // Eight units at a time; the last eight overlap the ones before.
        if (n >= 8) {
            const __m128i high = _mm_set1_epi16(qint16(0xFF00));
            auto eight = [&](qsizetype i) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i));
                _mm_storel_epi64(reinterpret_cast<__m128i *>(dst + i), _mm_packus_epi16(v, v));
                return _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, high), _mm_setzero_si128())) == 0xFFFF;
            };
            bool latin1 = true;
            for (qsizetype i = 0; i + 8 < n; i += 8)
                latin1 = eight(i) && latin1;
            return eight(n - 8) && latin1;
        }
#endif
        char16_t wide = 0;
        for (qsizetype i = 0; i < n; ++i) {
            wide |= src[i];
            dst[i] = char(src[i]);
        }
        return wide < 0x100;
    }
    static void widen(const char *src, char16_t *dst, qsizetype n)
    {
#if defined(__SSE2__)
        if (n >= 8) {
            auto eight = [&](qsizetype i) {
                const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(src + i));
                _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + i), _mm_unpacklo_epi8(v, _mm_setzero_si128()));
            };
            for (qsizetype i = 0; i + 8 < n; i += 8)
                eight(i);
            eight(n - 8);
            return;
        }
#endif
        for (qsizetype i = 0; i < n; ++i)
            dst[i] = char16_t(quint8(src[i]));
    }
    char *room(size_t bytes)
    {
        if (size_t(m_end - m_next) < bytes) [[unlikely]]
            grow(bytes);
        return m_next;
    }
    quint32 commit(char *record, size_t bytes)
    {
        m_next += bytes;
        return quint32(m_blocks.size() - 1) << kOffsetBits | quint32(record - m_blocks.back());
    }
    // Blocks grow with the texts kept, so a small result takes little and a
    // large one few blocks.
    Q_NEVER_INLINE void grow(size_t bytes)
    {
        if (m_blocks.size() == kMostBlocks)
            throw std::length_error("too much text in one dataset");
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

class RowStore;

// Where a cell sits in its row's record.
struct CellPlace {
    quint32 at = 0;                     // the payload's offset in the record
    bool wide = false;                  // 8 bytes, else 4
};

// A view of a row's cells. Reading gives Variants of their own; writing
// goes through the store.
struct Cells {
    char *record = nullptr;
    RowStore *store = nullptr;
    int size() const;
    Variant operator[](size_t i) const;
    operator std::vector<Variant>() const
    {
        std::vector<Variant> out;
        out.reserve(size_t(size()));
        for (int i = 0, n = size(); i < n; ++i)
            out.push_back((*this)[size_t(i)]);
        return out;
    }
    bool operator==(const std::vector<Variant> &v) const
    {
        if (size_t(size()) != v.size())
            return false;
        for (int i = 0, n = size(); i < n; ++i)
            if (!((*this)[size_t(i)] == v[size_t(i)]))
                return false;
        return true;
    }
    bool operator!=(const std::vector<Variant> &v) const { return !(*this == v); }
};

// The rows: records of one size in chunks, with their texts and boxed
// values. The first chunk starts small and doubles up to the size of the
// others, a few thousand rows, so a one-row lookup takes little and a large
// result few allocations. A record moves only while the first chunk grows,
// that is when a row is added.
class RowStore {
public:
    RowStore() = default;
    RowStore(const RowStore &) = delete;
    RowStore &operator=(const RowStore &) = delete;
    ~RowStore() { clear(); }

    // Frees every row; the next rows have one cell per type.
    void reset(const std::vector<FieldType> &types)
    {
        clear();
        m_width = int(types.size());
        m_places.assign(types.size(), CellPlace());
        size_t at = 0;
        bool anyWide = false;
        for (bool wide : {true, false})
            for (size_t i = 0; i < types.size(); ++i)
                if (widePayload(types[i]) == wide) {
                    m_places[i] = {quint32(at), wide};
                    at += wide ? 8 : 4;
                    anyWide = anyWide || wide;
                }
        m_tagsAt = at;
        m_statusAt = at + types.size();
        const size_t align = anyWide ? 8 : 4;
        m_stride = (m_statusAt + 1 + align - 1) & ~(align - 1);
    }
    void clear()
    {
        for (char *c : m_chunks)
            ::operator delete(c);
        m_chunks.clear();
        m_firstRows = 0;
        m_count = 0;
        m_texts.clear();
        m_boxes.clear();
    }
    int width() const { return m_width; }
    RowId count() const { return m_count; }
    // A new row at the end; its cells are written before they are read.
    RowId add() { return add(nullptr); }
    // The same, with the new row's record in `*record`.
    RowId add(char **record)
    {
        const RowId id = m_count;
        const auto [chunk, offset] = place(id);
        if (chunk >= m_chunks.size() || (chunk == 0 && offset >= m_firstRows)) [[unlikely]]
            grow(chunk, offset);
        ++m_count;
        char *at = m_chunks[chunk] + offset * m_stride;
        at[m_statusAt] = 0;
        if (record)
            *record = at;
        return id;
    }
    // Takes back the last row added (texts it took stay until clear).
    void dropLast() { --m_count; }
    char *record(RowId id) const
    {
        const auto [chunk, offset] = place(id);
        return m_chunks[chunk] + offset * m_stride;
    }
    Cells cells(RowId id) const { return {record(id), const_cast<RowStore *>(this)}; }
    quint8 &statusByte(RowId id) const { return reinterpret_cast<quint8 &>(record(id)[m_statusAt]); }

    // --- one cell of a record
    quint8 tag(const char *record, int i) const { return quint8(record[m_tagsAt + size_t(i)]); }
    // A kInt or kInt64 cell's number.
    qint64 integer(const char *record, int i) const
    {
        return m_places[size_t(i)].wide ? load<qint64>(record, i) : qint64(load<qint32>(record, i));
    }
    // A kDouble, kCurrency or kDate cell's number (those sit in wide cells only).
    double number(const char *record, int i) const { return load<double>(record, i); }
    QString text(const char *record, int i) const { return m_texts.string(load<quint32>(record, i)); }
    // A kText cell's text into `out` (TextStore::read).
    void readText(const char *record, int i, QString &out) const { m_texts.read(load<quint32>(record, i), out); }
    Variant value(const char *record, int i) const
    {
        switch (tag(record, i)) {
        case kNull: return Variant::null();
        case kBool: return Variant(load<quint32>(record, i) != 0);
        case kInt: return Variant(int(integer(record, i)));
        case kInt64: return Variant(integer(record, i));
        case kDouble: return Variant(number(record, i));
        case kCurrency: return Variant::currency(number(record, i));
        case kDate: return CellAccess::date(number(record, i));
        case kText: return Variant(text(record, i));
        case kBoxed: return m_boxes[load<quint32>(record, i)];
        default: return Variant();
        }
    }

    // The numbers' cell writes on a record, its tags and a cell's place,
    // false when the number does not fit the cell. The source's writer calls
    // them with the layout held in locals: the store's own members would be
    // read again after every byte written to a record.
    // An Integer when it fits 32 bits, else an Int64.
    static bool putInteger(char *record, char *tags, CellPlace p, int i, qint64 v)
    {
        if (v < INT_MIN || v > INT_MAX)
            return putWide(record, tags, p, i, kInt64, v);
        if (p.wide) {
            std::memcpy(record + p.at, &v, 8);
        } else {
            const qint32 narrow = qint32(v);
            std::memcpy(record + p.at, &narrow, 4);
        }
        tags[i] = char(kInt);
        return true;
    }
    template <typename T>
    static bool putWide(char *record, char *tags, CellPlace p, int i, CellTag t, T v)
    {
        static_assert(sizeof(T) == 8);
        if (!p.wide)
            return false;
        std::memcpy(record + p.at, &v, 8);
        tags[i] = char(t);
        return true;
    }
    char *tags(char *record) const { return record + m_tagsAt; }
    const CellPlace *places() const { return m_places.data(); }

    // A value that does not fit its cell, kept apart; the cell holds its number.
    void box(char *record, int i, const Variant &v)
    {
        if (m_boxes.size() > size_t(std::numeric_limits<quint32>::max()))
            throw std::length_error("too many values in one dataset");
        m_boxes.push_back(v);
        store(record, i, quint32(m_boxes.size() - 1));
        setTag(record, i, kBoxed);
    }
    void setNull(char *record, int i) { setTag(record, i, kNull); }
    void setInteger(char *record, int i, qint64 v)
    {
        if (!putInteger(record, tags(record), m_places[size_t(i)], i, v))
            box(record, i, Variant(v));
    }
    void setLargeInt(char *record, int i, qint64 v)
    {
        if (!putWide(record, tags(record), m_places[size_t(i)], i, kInt64, v))
            box(record, i, Variant(v));
    }
    void setFloat(char *record, int i, double v) { setWide(record, i, kDouble, v); }
    void setText(char *record, int i, const QString &v)
    {
        if (v.size() > TextStore::kLongest) {
            box(record, i, Variant(v));
            return;
        }
        store(record, i, m_texts.keep(v));
        setTag(record, i, kText);
    }
    void set(char *record, int i, const Variant &v)
    {
        switch (v.type()) {
        case VarType::Empty: setTag(record, i, kEmpty); return;
        case VarType::Null: setTag(record, i, kNull); return;
        case VarType::Boolean:
            store(record, i, quint32(CellAccess::b(v) ? 1 : 0));
            setTag(record, i, kBool);
            return;
        case VarType::Integer: setInteger(record, i, CellAccess::i(v)); return;
        case VarType::Int64: setLargeInt(record, i, CellAccess::i(v)); return;
        case VarType::Double: setWide(record, i, kDouble, CellAccess::d(v), &v); return;
        case VarType::Currency: setWide(record, i, kCurrency, CellAccess::d(v), &v); return;
        case VarType::DateTime: setWide(record, i, kDate, CellAccess::d(v), &v); return;
        case VarType::String:
            if (v.textView().size() > TextStore::kLongest) {
                box(record, i, v);
                return;
            }
            store(record, i, m_texts.keep(v.textView()));
            setTag(record, i, kText);
            return;
        default: box(record, i, v); return;
        }
    }

private:
    static bool widePayload(FieldType t)
    {
        switch (t) {
        case ftString: case ftMemo: case ftSmallint: case ftInteger: case ftBoolean: case ftBlob: case ftGraphic:
            return false;
        default:
            return true;
        }
    }
    template <typename T>
    T load(const char *record, int i) const
    {
        T v;
        std::memcpy(&v, record + m_places[size_t(i)].at, sizeof(T));
        return v;
    }
    template <typename T>
    void store(char *record, int i, T v)
    {
        std::memcpy(record + m_places[size_t(i)].at, &v, sizeof(T));
    }
    void setTag(char *record, int i, CellTag t) { record[m_tagsAt + size_t(i)] = char(t); }
    // A number that needs 8 bytes: in a wide cell, else boxed.
    void setWide(char *record, int i, CellTag t, double v, const Variant *as = nullptr)
    {
        if (!putWide(record, tags(record), m_places[size_t(i)], i, t, v))
            box(record, i, as ? *as : Variant(v));
    }

    // Every chunk holds 4,096 rows but the first, which starts with 16 and
    // doubles (moving its rows) until it holds as many.
    static constexpr unsigned kChunkShift = 12;
    static constexpr RowId kChunkRows = RowId(1) << kChunkShift;
    static constexpr RowId kFirstRows = 16;
    static std::pair<size_t, size_t> place(RowId id) { return {id >> kChunkShift, id & (kChunkRows - 1)}; }
    Q_NEVER_INLINE void grow(size_t chunk, size_t offset)
    {
        if (m_count == kNoRow)
            throw std::length_error("too many rows");
        if (chunk == 0 && offset > 0) {
            // The first chunk is full: twice its rows, same place.
            const size_t rows = std::min(size_t(m_firstRows) * 2, size_t(kChunkRows));
            char *bigger = static_cast<char *>(::operator new(rows * m_stride));
            std::memcpy(bigger, m_chunks[0], m_firstRows * m_stride);
            ::operator delete(m_chunks[0]);
            m_chunks[0] = bigger;
            m_firstRows = RowId(rows);
            return;
        }
        Q_ASSERT(chunk == m_chunks.size() && offset == 0);
        m_chunks.reserve(m_chunks.size() + 1);
        const size_t rows = chunk == 0 ? kFirstRows : kChunkRows;
        m_chunks.push_back(static_cast<char *>(::operator new(rows * m_stride)));
        if (chunk == 0)
            m_firstRows = RowId(rows);
    }
    std::vector<char *> m_chunks;
    RowId m_firstRows = 0;              // rows the first chunk has room for
    RowId m_count = 0;
    int m_width = 0;
    std::vector<CellPlace> m_places;
    size_t m_tagsAt = 0, m_statusAt = 0, m_stride = 8;
    TextStore m_texts;
    std::deque<Variant> m_boxes;        // values that do not fit a cell, freed with the rows
};

inline int Cells::size() const { return store->width(); }
inline Variant Cells::operator[](size_t i) const { return store->value(record, int(i)); }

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

    void setCell(Cells cells, int i, const Variant &v) { cells.store->set(cells.record, i, v); }
    void assign(Cells cells, const std::vector<Variant> &values)
    {
        for (int i = 0; i < cells.size() && size_t(i) < values.size(); ++i)
            setCell(cells, i, values[size_t(i)]);
    }

    // Reads one more row from the source, straight into a new row; false at
    // its end.
    bool fetchOne()
    {
        if (!sourceOpen)
            return false;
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
