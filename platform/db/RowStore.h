#pragma once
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
#include "platform/db/FieldType.h"
#include "platform/db/TextStore.h"
#include "platform/db/Variant.h"

#include <QString>
#include <QtGlobal>

#include <climits>
#include <cstddef>
#include <cstring>
#include <deque>
#include <limits>
#include <utility>
#include <vector>

namespace vexor::db {

enum CellTag : quint8 { kEmpty, kNull, kBool, kInt, kInt64, kDouble, kCurrency, kDate, kText, kBoxed };

using RowId = quint32;
constexpr RowId kNoRow = ~RowId(0);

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

class RowStore;

// Where a cell sits in its row's record.
struct CellPlace {
    quint32 at = 0;                     // the payload's offset in the record
    bool wide = false;                  // 8 bytes, else 4
};

// A view of a row's cells, naming the row by its number, so that it stays
// good while rows are added and the first chunk moves. Reading gives
// Variants of their own; writing goes through the store.
struct Cells {
    const RowStore *store = nullptr;
    RowId row = kNoRow;
    int size() const;
    Variant operator[](size_t i) const;
    operator std::vector<Variant>() const;
    bool operator==(const std::vector<Variant> &v) const;
    bool operator!=(const std::vector<Variant> &v) const { return !(*this == v); }
};

// The rows: records of one size in chunks, with their texts and boxed
// values. The first chunk starts small and doubles up to the size of the
// others, a few thousand rows, so a one-row lookup takes little and a large
// result few allocations. A record moves only while the first chunk grows,
// that is when a row is added: a record's address is for the work at hand
// alone. Across anything that may add a row (a fetch, a statement on the
// connection, which first reads the open cursors to their end, an event of
// the user's code) a row is named by its number.
class RowStore {
public:
    RowStore() = default;
    RowStore(const RowStore &) = delete;
    RowStore &operator=(const RowStore &) = delete;
    ~RowStore() { clear(); }

    // Frees every row; the next rows have one cell per type.
    void reset(const std::vector<FieldType> &types);
    void clear();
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
    // The row's record, good until the next row is added.
    char *record(RowId id) const
    {
        const auto [chunk, offset] = place(id);
        return m_chunks[chunk] + offset * m_stride;
    }
    Cells cells(RowId id) const { return {this, id}; }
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
    void box(char *record, int i, const Variant &v);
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
    Q_NEVER_INLINE void grow(size_t chunk, size_t offset);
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
inline Variant Cells::operator[](size_t i) const { return store->value(store->record(row), int(i)); }

} // namespace vexor::db
