#include "platform/db/DataSet.h"

#include "platform/db/ChunkReserve_p.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/FilterExpression_p.h"

#include <QPointer>

#include <algorithm>
#include <climits>
#include <cstring>
#include <deque>
#include <new>
#include <tuple>
#include <memory>
#include <type_traits>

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

namespace {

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
        for (Block *b : m_blocks) {
            if (b->deref())
                continue;   // a QString handed out still reads it
            // No one else refers to it: keep it for the next texts.
            if (b->constAllocatedCapacity() == kBlockUnits) {
                b->ref();
                if (ChunkReserve::shared().give(b, kReservedBytes, &release))
                    continue;
                b->deref();
            }
            Block::deallocate(b);
        }
        m_blocks.clear();
        m_block = nullptr;
        m_next = m_end = nullptr;
    }

private:
    static constexpr size_t kHeader = sizeof(Block *) + sizeof(qint32);
    static constexpr qsizetype kBlockUnits = 32 * 1024;
    // A standard block's header and units, as far as they go into the reserve.
    static constexpr size_t kReservedBytes =
        ((sizeof(QArrayData) + alignof(Block::AlignmentDummy) - 1) & ~(alignof(Block::AlignmentDummy) - 1)) +
        size_t(kBlockUnits) * 2;
    static void release(void *b) { Block::deallocate(static_cast<Block *>(b)); }
    Q_NEVER_INLINE void grow(size_t bytes)
    {
        const qsizetype units = std::max<qsizetype>(kBlockUnits, qsizetype(bytes / 2 + 4));
        Block *block = nullptr;
        char16_t *data = nullptr;
        if (units == kBlockUnits)
            block = static_cast<Block *>(ChunkReserve::shared().take(kReservedBytes, &release));
        if (block) {
            data = Block::dataStart(block, alignof(Block::AlignmentDummy));
        } else {
            std::tie(block, data) = Block::allocate(units);
            if (!block)
                throw std::bad_alloc();
        }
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
// allocations, not several per row. Chunks freed go to the shared reserve.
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
            if (!ChunkReserve::shared().give(c.items, c.count * sizeof(T), &release))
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
        void *raw = ChunkReserve::shared().take(size * sizeof(T), &release);
        if (!raw)
            raw = ::operator new(size * sizeof(T));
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

// A row's bookmark: its address, unique while the dataset is open.
inline Bookmark bookmarkOf(const Row *r) { return Bookmark(reinterpret_cast<quintptr>(r)); }

// A copy that owns its text, for values that leave the dataset.
inline Variant owned(const Variant &v) { return v; }

} // namespace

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
        return r;
    }
    // The row newRow just made was not needed (texts it took stay until Close).
    void giveBackRow()
    {
        cellPool.giveBack(blockSlots(std::max(width, 1)));
        rowPool.giveBack(1);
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

DataSet::DataSet(QObject *parent) : QObject(parent), d(std::make_unique<Private>())
{
    d->q = this;
}

DataSet::~DataSet()
{
    for (auto &s : d->sources)
        if (s)
            s->setDataSet(nullptr);
}

// ---------------------------------------------------------------- open, close

void DataSet::Open()
{
    if (d->state != dsInactive)
        return;
    if (BeforeOpen)
        BeforeOpen(*this);
    d->resetRows();
    d->fetched = 0;
    std::vector<FieldDef> defs;
    try {
        defs = openSource();
        d->sourceOpen = true;
        // Fields are kept by name across a reopen (see Field.h).
        std::vector<std::unique_ptr<Field>> old;
        old.swap(Fields.m_items);
        for (size_t i = 0; i < defs.size(); ++i) {
            std::unique_ptr<Field> f;
            for (auto &o : old)
                if (o && o->FieldName().compare(defs[i].name, Qt::CaseInsensitive) == 0) {
                    f = std::move(o);
                    break;
                }
            if (f)
                f->redefine(defs[i].type, defs[i].size, int(i));
            else {
                f = std::make_unique<Field>(this, defs[i].name, defs[i].type, defs[i].size, int(i));
                f->Required = defs[i].required;
            }
            Fields.m_items.push_back(std::move(f));
        }
        d->width = Fields.Count();
        // Chunks stay under the allocator's mmap threshold, so reopening reuses warm memory.
        d->cellPool.setChunk(std::max<size_t>(blockSlots(std::max(d->width, 1)) * 16, 8192));
        d->state = dsBrowse;
        if (d->filtered && !d->filterText.trimmed().isEmpty() && !d->filter)
            d->filter = std::make_unique<FilterExpression>(d->filterText, FilterOptions & foCaseInsensitive,
                                                           FilterOptions & foNoPartialCompare);
        d->fetchUntil(1);
    } catch (...) {
        d->state = dsInactive;
        d->resetRows();
        if (d->sourceOpen)
            d->sourceOpen = false;
        closeSource();
        throw;
    }
    d->cur = d->view().empty() ? -1 : 0;
    d->bof = true;
    d->eof = d->view().empty();
    d->notify(DataSource::Event::Layout);
    d->notify(DataSource::Event::Active);
    d->notify(DataSource::Event::State);
    if (AfterOpen)
        AfterOpen(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

void DataSet::Close()
{
    if (d->state == dsInactive)
        return;
    if (BeforeClose)
        BeforeClose(*this);
    if (d->state == dsEdit || d->state == dsInsert) {
        if (d->state == dsInsert && d->editRow)
            d->removeFromViews(d->editRow);
        d->editRow = nullptr;
        d->buf.clear();
    }
    d->sourceOpen = false;
    std::vector<std::vector<Variant>> rows;
    if (wantsRowsOnClose()) {
        rows.reserve(d->order.size());
        for (Row *r : d->order)
            rows.push_back(std::vector<Variant>(r->cur()));
    }
    d->resetRows();
    d->state = dsInactive;
    if (wantsRowsOnClose())
        keepRowsOnClose(std::move(rows));
    closeSource();
    d->notify(DataSource::Event::Active);
    d->notify(DataSource::Event::State);
    if (AfterClose)
        AfterClose(*this);
}

bool DataSet::Active() const { return d->state != dsInactive; }
DataSetState DataSet::State() const { return d->state; }

// ---------------------------------------------------------------- navigation

namespace {
void requireActive(const DataSet &ds)
{
    if (!ds.Active())
        throw Error(QStringLiteral("Cannot perform this operation on a closed dataset"));
}
} // namespace

void DataSet::First()
{
    requireActive(*this);
    CheckBrowseMode();
    int target = d->view().empty() ? -1 : 0;
    if (target != d->cur && BeforeScroll)
        BeforeScroll(*this);
    int distance = target - d->cur;
    bool moved = target != d->cur;
    d->cur = target;
    d->bof = true;
    d->eof = d->view().empty();
    if (moved) {
        d->notify(DataSource::Event::Scrolled, nullptr, distance);
        if (AfterScroll)
            AfterScroll(*this);
    }
}

void DataSet::Next()
{
    if (d->state != dsBrowse)
        CheckBrowseMode();
    d->fetchUntil(size_t(d->cur + 2));
    if (d->cur + 1 >= int(d->view().size())) {
        d->eof = true;
        return;
    }
    if (BeforeScroll)
        BeforeScroll(*this);
    ++d->cur;
    d->bof = d->eof = false;
    if (!d->sources.empty())
        d->notify(DataSource::Event::Scrolled, nullptr, 1);
    if (AfterScroll)
        AfterScroll(*this);
}

void DataSet::Prior()
{
    requireActive(*this);
    CheckBrowseMode();
    if (d->cur <= 0) {
        d->bof = true;
        return;
    }
    if (BeforeScroll)
        BeforeScroll(*this);
    --d->cur;
    d->bof = d->eof = false;
    d->notify(DataSource::Event::Scrolled, nullptr, -1);
    if (AfterScroll)
        AfterScroll(*this);
}

void DataSet::Last()
{
    requireActive(*this);
    CheckBrowseMode();
    d->fetchAll();
    int target = int(d->view().size()) - 1;
    bool moved = target != d->cur;
    if (moved && BeforeScroll)
        BeforeScroll(*this);
    int distance = target - d->cur;
    d->cur = target;
    d->eof = true;
    d->bof = d->view().empty();
    if (moved) {
        d->notify(DataSource::Event::Scrolled, nullptr, distance);
        if (AfterScroll)
            AfterScroll(*this);
    }
}

int DataSet::MoveBy(int distance)
{
    int moved = 0;
    while (distance > 0 && !Eof()) {
        int before = d->cur;
        Next();
        if (d->cur == before)
            break;
        ++moved;
        --distance;
    }
    while (distance < 0 && !Bof()) {
        int before = d->cur;
        Prior();
        if (d->cur == before)
            break;
        --moved;
        ++distance;
    }
    return moved;
}

bool DataSet::Eof() const { return d->state == dsInactive || d->eof; }
bool DataSet::Bof() const { return d->state == dsInactive || d->bof; }
int DataSet::RecNo() const { return d->state == dsInactive ? 0 : d->cur + 1; }

void DataSet::setRecNo(int recNo)
{
    requireActive(*this);
    CheckBrowseMode();
    d->fetchUntil(size_t(std::max(recNo, 1)));
    int target = std::clamp(recNo - 1, 0, int(d->view().size()) - 1);
    if (target < 0 || target == d->cur)
        return;
    if (BeforeScroll)
        BeforeScroll(*this);
    int distance = target - d->cur;
    d->cur = target;
    d->bof = d->eof = false;
    d->notify(DataSource::Event::Scrolled, nullptr, distance);
    if (AfterScroll)
        AfterScroll(*this);
}

int DataSet::RecordCount()
{
    if (d->state == dsInactive)
        return 0;
    d->fetchAll();
    return int(d->view().size());
}

bool DataSet::IsEmpty()
{
    if (d->state == dsInactive)
        return true;
    d->fetchUntil(1);
    return d->view().empty();
}

QStringList DataSet::GetFieldNames() const
{
    QStringList out;
    for (int i = 0; i < Fields.Count(); ++i)
        out << Fields[i]->FieldName();
    return out;
}

// ---------------------------------------------------------------- rows from the source

void DataSet::RowWriter::setNull(int field)
{
    m_cells[field] = 0;
    reinterpret_cast<quint8 *>(m_cells + m_count)[field] = kNull;
}

void DataSet::RowWriter::setInteger(int field, qint64 value)
{
    m_cells[field] = slotOf(value);
    reinterpret_cast<quint8 *>(m_cells + m_count)[field] = value >= INT_MIN && value <= INT_MAX ? kInt : kInt64;
}

void DataSet::RowWriter::setLargeInt(int field, qint64 value)
{
    m_cells[field] = slotOf(value);
    reinterpret_cast<quint8 *>(m_cells + m_count)[field] = kInt64;
}

void DataSet::RowWriter::setFloat(int field, double value)
{
    m_cells[field] = slotOf(value);
    reinterpret_cast<quint8 *>(m_cells + m_count)[field] = kDouble;
}

void DataSet::RowWriter::setText(int field, const QString &value)
{
    m_cells[field] = m_d.keepText(value);
    reinterpret_cast<quint8 *>(m_cells + m_count)[field] = kText;
}

void DataSet::RowWriter::set(int field, const Variant &value) { m_d.setCell(Cells{m_cells, m_count}, field, value); }

// ---------------------------------------------------------------- field values

Variant DataSet::fieldValue(int field) const
{
    const size_t i = size_t(field);
    if (d->applyRow)
        return d->applyRow->cur()[i];
    // A closed dataset has no current record: reading one is the caller's
    // error, never a silent Null.
    if (d->state == dsInactive)
        throw Error(QStringLiteral("%1: Cannot perform this operation on a closed dataset")
                        .arg(objectName().isEmpty() ? QStringLiteral("DataSet") : objectName()));
    if (d->state == dsEdit || d->state == dsInsert)
        return d->buf[i];
    const auto &v = d->view();
    if (d->cur >= 0 && d->cur < int(v.size()))
        return v[size_t(d->cur)]->cur()[i];
    return Variant::null();
}

namespace {
// The current record's cell while browsing, or false.
inline bool browseCell(const DataSet *ds, const std::vector<Row *> &view, int cur, DataSetState state,
                       const Row *applyRow, int field, quint64 &slot, quint8 &tag)
{
    if (applyRow || state != dsBrowse || cur < 0 || cur >= int(view.size()))
        return false;
    const Cells c = view[size_t(cur)]->cur();
    slot = c.vals[field];
    tag = c.tags()[field];
    return true;
}
} // namespace

bool DataSet::quickInt(int field, qint64 &value, bool &isNull) const
{
    quint64 slot;
    quint8 tag;
    if (!browseCell(this, d->view(), d->cur, d->state, d->applyRow, field, slot, tag))
        return false;
    isNull = tag == kNull;
    if (tag == kInt || tag == kInt64)
        value = slotAs<qint64>(slot);
    return isNull || tag == kInt || tag == kInt64;
}

bool DataSet::quickDouble(int field, double &value, bool &isNull) const
{
    quint64 slot;
    quint8 tag;
    if (!browseCell(this, d->view(), d->cur, d->state, d->applyRow, field, slot, tag))
        return false;
    isNull = tag == kNull;
    if (tag == kDouble || tag == kCurrency)
        value = slotAs<double>(slot);
    else if (tag == kInt || tag == kInt64)
        value = double(slotAs<qint64>(slot));
    else
        return isNull;
    return true;
}

bool DataSet::quickText(int field, QString &value, bool &isNull) const
{
    quint64 slot;
    quint8 tag;
    if (!browseCell(this, d->view(), d->cur, d->state, d->applyRow, field, slot, tag))
        return false;
    isNull = tag == kNull;
    if (tag == kText) {
        value = TextStore::string(slotAs<const char *>(slot));
        return true;
    }
    return isNull;
}

Variant DataSet::oldFieldValue(int field) const
{
    const size_t i = size_t(field);
    if (d->applyRow && d->applyOld)
        return (*d->applyOld)[i];
    Row *r = d->applyRow ? d->applyRow : d->current();
    if (!r || (d->state == dsInsert && r == d->editRow) || r->status == usInserted)
        return Variant::null();
    return r->oldValue(i);
}

void DataSet::setFieldValue(int field, const Variant &value)
{
    Field *f = Fields[field];
    if (d->state != dsEdit && d->state != dsInsert)
        throw Error(QStringLiteral("Dataset not in edit or insert mode"));
    if (f->ReadOnly)
        throw Error(QStringLiteral("Field '%1' cannot be modified").arg(f->FieldName()));
    if (f->OnValidate) {
        Variant saved = d->buf[size_t(field)];
        d->buf[size_t(field)] = value;
        try {
            f->OnValidate(*f);
        } catch (...) {
            d->buf[size_t(field)] = saved;
            throw;
        }
    }
    d->buf[size_t(field)] = value;
    d->modified = true;
    if (f->IsBlob())
        f->setModified(true);
    d->notify(DataSource::Event::Record, f);
    if (f->OnChange)
        f->OnChange(*f);
}

Variant DataSet::applyingValue(int field) const { return owned(fieldValue(field)); }
Variant DataSet::applyingOldValue(int field) const { return owned(oldFieldValue(field)); }

// ---------------------------------------------------------------- editing

bool DataSet::CanModify() const
{
    return Active() && (d->cached || canModifyWithoutCache());
}

namespace {
void requireModifiable(const DataSet &ds)
{
    requireActive(ds);
    if (!ds.CanModify())
        throw Error(QStringLiteral("Cannot modify a read-only dataset"));
}
} // namespace

void DataSet::Insert()
{
    requireModifiable(*this);
    CheckBrowseMode();
    if (BeforeInsert)
        BeforeInsert(*this);
    if (BeforeScroll && d->current())
        BeforeScroll(*this);
    Row &r = d->newRow();
    for (int i = 0; i < r.n; ++i)
        d->setCell(r.cur(), i, Variant::null());
    r.status = usInserted;
    auto &v = d->view();
    int pos = d->cur < 0 ? 0 : d->cur;
    Row *before = pos < int(v.size()) ? v[size_t(pos)] : nullptr;
    Row *prev = pos > 0 && pos - 1 < int(v.size()) ? v[size_t(pos - 1)] : nullptr;
    r.rank = before ? (prev ? (prev->rank + before->rank) / 2 : before->rank - 1.0) : d->nextRank++;
    // Place in order and (when filtering) in the visible list.
    auto orderPos = before ? std::find(d->order.begin(), d->order.end(), before) : d->order.end();
    d->order.insert(orderPos, &r);
    if (d->filtering())
        d->visible.insert(d->visible.begin() + pos, &r);
    d->cur = pos;
    d->editRow = &r;
    enterInsertState();
}

void DataSet::enterInsertState()
{
    d->eof = d->bof = false;
    d->buf = d->editRow->cur();
    d->modified = false;
    for (int i = 0; i < Fields.Count(); ++i)
        Fields[i]->setModified(false);
    d->setState(dsInsert);
    d->notify(DataSource::Event::DataSet);
    try {
        if (OnNewRecord)
            OnNewRecord(*this);
    } catch (...) {
        Cancel();
        throw;
    }
    d->modified = false;
    if (AfterInsert)
        AfterInsert(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

void DataSet::Append()
{
    requireModifiable(*this);
    CheckBrowseMode();
    d->fetchAll();
    // Appending is inserting after the last record.
    if (BeforeInsert)
        BeforeInsert(*this);
    if (BeforeScroll && d->current())
        BeforeScroll(*this);
    Row &r = d->newRow();
    for (int i = 0; i < r.n; ++i)
        d->setCell(r.cur(), i, Variant::null());
    r.status = usInserted;
    r.rank = d->nextRank++;
    d->order.push_back(&r);
    if (d->filtering())
        d->visible.push_back(&r);
    d->cur = int(d->view().size()) - 1;
    d->editRow = &r;
    enterInsertState();
}

void DataSet::Edit()
{
    if (d->state == dsEdit || d->state == dsInsert)
        return;
    requireModifiable(*this);
    if (IsEmpty()) {
        Insert();
        return;
    }
    withErrorEvent(*this, OnEditError, [&] {
        if (BeforeEdit)
            BeforeEdit(*this);
        Row *r = d->current();
        if (r == nullptr)
            throw Error(QStringLiteral("No current record"));
        d->editRow = r;
        d->buf = r->cur();
        d->modified = false;
        for (int i = 0; i < Fields.Count(); ++i)
            Fields[i]->setModified(false);
    });
    d->setState(dsEdit);
    if (AfterEdit)
        AfterEdit(*this);
}

void DataSet::UpdateRecord()
{
    if (d->state != dsEdit && d->state != dsInsert)
        throw Error(QStringLiteral("Dataset not in edit or insert mode"));
    d->notify(DataSource::Event::UpdateData);
}

void DataSet::Post()
{
    if (d->state != dsEdit && d->state != dsInsert) {
        requireActive(*this);
        return;
    }
    UpdateRecord();
    if (BeforePost)
        BeforePost(*this);
    withErrorEvent(*this, OnPostError, [&] {
        for (int i = 0; i < Fields.Count(); ++i) {
            Field *f = Fields[i];
            if (f->Required && !f->ReadOnly && (d->buf[size_t(i)].isNull() || d->buf[size_t(i)].isEmpty()))
                throw Error(QStringLiteral("Field '%1' must have a value").arg(f->FieldName()));
        }
        Row *r = d->editRow;
        if (!r)
            throw Error(QStringLiteral("No current record"));
        const bool inserting = d->state == dsInsert;
        const bool changed = inserting || r->cur() != d->buf;
        if (!changed)
            return;
        // Outside cached updates a query writes the row now; on failure the
        // row and the edit stay as they were.
        if (!d->cached && writesOnPost()) {
            std::vector<Variant> savedCur = r->cur();
            std::vector<Variant> old = inserting ? std::vector<Variant>() : r->oldValues();
            d->assign(r->cur(), d->buf);
            try {
                d->writeNow(*this, r, inserting ? ukInsert : ukModify, inserting ? nullptr : &old);
            } catch (...) {
                d->assign(r->cur(), savedCur);
                throw;
            }
            r->status = usUnmodified;
            r->forgetChange();
            return;
        }
        if (!d->cached) {
            d->assign(r->cur(), d->buf);
            r->status = usUnmodified;
            r->forgetChange();
            return;
        }
        if (!inserting)
            d->markChanged(r, usModified);
        else if (r->seq() == 0)
            r->ch().seq = d->nextSeq++;
        d->assign(r->cur(), d->buf);
    });
    d->editRow = nullptr;
    d->buf.clear();
    d->modified = false;
    for (int i = 0; i < Fields.Count(); ++i)
        Fields[i]->setModified(false);
    d->setState(dsBrowse);
    d->notify(DataSource::Event::DataSet);
    if (AfterPost)
        AfterPost(*this);
}

void DataSet::Cancel()
{
    if (d->state != dsEdit && d->state != dsInsert)
        return;
    if (BeforeCancel)
        BeforeCancel(*this);
    if (d->state == dsInsert && d->editRow) {
        d->removeFromViews(d->editRow);
        if (d->cur >= int(d->view().size()))
            d->cur = int(d->view().size()) - 1;
        d->eof = d->view().empty() || d->eof;
    }
    d->editRow = nullptr;
    d->buf.clear();
    d->modified = false;
    for (int i = 0; i < Fields.Count(); ++i)
        Fields[i]->setModified(false);
    d->setState(dsBrowse);
    d->notify(DataSource::Event::DataSet);
    if (AfterCancel)
        AfterCancel(*this);
}

void DataSet::Delete()
{
    requireModifiable(*this);
    if (d->state == dsInsert) {
        Cancel();
        return;
    }
    if (d->state == dsEdit)
        Cancel();
    if (IsEmpty())
        throw Error(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (BeforeDelete)
        BeforeDelete(*this);
    Row *r = d->current();
    withErrorEvent(*this, OnDeleteError, [&] {
        if (!d->cached && writesOnPost()) {
            std::vector<Variant> old = r->oldValues();
            d->writeNow(*this, r, ukDelete, &old);
            d->removeFromViews(r);
            return;
        }
        if (d->cached) {
            // An inserted row that the database never kept simply goes.
            if (r->status == usInserted && !r->appliedStillValid()) {
                d->removeFromViews(r);
                r->status = usUnmodified;
                r->forgetChange();
                return;
            }
            d->markChanged(r, usDeleted);
            d->removeFromViews(r);
            d->deleted.push_back(r);
            return;
        }
        d->removeFromViews(r);
    });
    if (d->cur >= int(d->view().size())) {
        d->fetchUntil(size_t(d->cur + 1));
        if (d->cur >= int(d->view().size()))
            d->cur = int(d->view().size()) - 1;
    }
    d->eof = d->view().empty();
    d->bof = d->cur <= 0;
    d->notify(DataSource::Event::DataSet);
    if (AfterDelete)
        AfterDelete(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

void DataSet::CheckBrowseMode()
{
    requireActive(*this);
    if (d->state == dsEdit || d->state == dsInsert) {
        UpdateRecord();
        if (d->modified)
            Post();
        else
            Cancel();
    }
}

bool DataSet::Modified() const { return d->modified; }

// ---------------------------------------------------------------- cached updates

bool DataSet::CachedUpdates() const { return d->cached; }

void DataSet::setCachedUpdates(bool on)
{
    if (on == d->cached)
        return;
    if (Active())
        throw Error(QStringLiteral("Cannot perform this operation on an open dataset"));
    d->cached = on;
}

bool DataSet::UpdatesPending() const
{
    if (!d->cached)
        return false;
    if (!d->deleted.empty())
        return true;
    for (Row *r : d->order)
        if (r->status != usUnmodified && !(r == d->editRow && d->state == dsInsert && r->seq() == 0))
            return true;
    return false;
}

void DataSet::ApplyUpdates()
{
    requireActive(*this);
    if (!d->cached)
        throw Error(QStringLiteral("Cached updates not enabled"));
    if (d->state == dsEdit || d->state == dsInsert)
        Post();
    std::vector<Row *> pending;
    for (Row *r : d->order)
        if (r->status != usUnmodified)
            pending.push_back(r);
    for (Row *r : d->deleted)
        pending.push_back(r);
    std::sort(pending.begin(), pending.end(), [](Row *a, Row *b) { return a->seq() < b->seq(); });
    for (Row *r : pending) {
        UpdateKind kind;
        const std::vector<Variant> *old = nullptr;
        if (r->appliedStillValid()) {
            if (r->status == usDeleted) {
                if (r->change->applied->kind == ukDelete)
                    continue;
                kind = ukDelete;
            } else {
                if (r->cur() == r->change->applied->values && r->change->applied->kind != ukDelete)
                    continue;
                kind = ukModify;
            }
            old = &r->change->applied->values;
        } else {
            kind = r->status == usInserted ? ukInsert : r->status == usDeleted ? ukDelete : ukModify;
            old = kind == ukInsert ? nullptr : &r->ch().orig;
        }
        bool done = false;
        while (!done) {
            d->applyRow = r;
            d->applyOld = old;
            UpdateAction action = uaFail;
            try {
                if (OnUpdateRecord) {
                    OnUpdateRecord(*this, kind, action);
                    if (action == uaAbort)
                        throw vexor::Abort();
                    if (action == uaFail)
                        throw Error(QStringLiteral("Update failed"));
                    if (action == uaRetry)
                        continue;
                    if (action == uaSkip) {
                        d->applyRow = nullptr;
                        break;
                    }
                } else {
                    applySource(kind);
                }
                done = true;
            } catch (const Error &e) {
                d->applyRow = nullptr;
                d->applyOld = nullptr;
                UpdateAction a = uaFail;
                if (OnUpdateError) {
                    d->applyRow = r;
                    d->applyOld = old;
                    try {
                        OnUpdateError(*this, e, kind, a);
                    } catch (...) {
                        d->applyRow = nullptr;
                        d->applyOld = nullptr;
                        throw;
                    }
                    d->applyRow = nullptr;
                    d->applyOld = nullptr;
                }
                if (a == uaAbort)
                    throw vexor::Abort();
                if (a == uaFail)
                    throw;
                if (a == uaSkip)
                    break;
                if (a == uaApplied)
                    done = true;
                // uaRetry: go round again
            } catch (...) {
                d->applyRow = nullptr;
                d->applyOld = nullptr;
                throw;
            }
        }
        d->applyRow = nullptr;
        d->applyOld = nullptr;
        if (done) {
            std::vector<Variant> written = r->cur();
            auto applied = std::make_unique<Applied>();
            applied->kind = kind;
            applied->token = currentTransactionToken();
            applied->values = std::move(written);
            r->ch().applied = std::move(applied);
        }
    }
}

void DataSet::CommitUpdates()
{
    requireActive(*this);
    for (Row *r : d->order) {
        r->status = usUnmodified;
        r->forgetChange();
    }
    d->deleted.clear();
    d->notify(DataSource::Event::DataSet);
}

void DataSet::CancelUpdates()
{
    requireActive(*this);
    if (d->state == dsEdit || d->state == dsInsert)
        Cancel();
    Row *keep = d->current();
    std::vector<Row *> rows;
    for (Row *r : d->order) {
        if (r->status == usInserted) {
            continue;
        }
        if (r->status == usModified)
            d->assign(r->cur(), r->ch().orig);
        rows.push_back(r);
    }
    for (Row *r : d->deleted) {
        d->assign(r->cur(), r->ch().orig);
        rows.push_back(r);
    }
    for (Row *r : rows) {
        r->status = usUnmodified;
        r->forgetChange();
    }
    d->deleted.clear();
    std::stable_sort(rows.begin(), rows.end(), [](Row *a, Row *b) { return a->rank < b->rank; });
    d->order = std::move(rows);
    d->rebuildVisible();
    auto &v = d->view();
    auto it = std::find(v.begin(), v.end(), keep);
    d->cur = it != v.end() ? int(it - v.begin()) : (v.empty() ? -1 : 0);
    d->eof = v.empty();
    d->bof = d->cur <= 0;
    d->notify(DataSource::Event::DataSet);
}

void DataSet::RevertRecord()
{
    requireActive(*this);
    if (d->state == dsEdit || d->state == dsInsert)
        Cancel();
    Row *r = d->current();
    if (!r || !d->cached)
        return;
    if (r->status == usInserted) {
        d->removeFromViews(r);
        r->status = usUnmodified;
        r->forgetChange();
        if (d->cur >= int(d->view().size()))
            d->cur = int(d->view().size()) - 1;
        d->eof = d->view().empty();
    } else if (r->status == usModified) {
        d->assign(r->cur(), r->ch().orig);
        r->forgetChange();
        r->status = usUnmodified;
    }
    d->notify(DataSource::Event::DataSet);
}

vexor::db::UpdateStatus DataSet::UpdateStatus() const
{
    if (d->state == dsInsert)
        return usInserted;
    Row *r = d->applyRow ? d->applyRow : d->current();
    return r ? r->status : usUnmodified;
}

// ---------------------------------------------------------------- filter, locate

const QString &DataSet::Filter() const { return d->filterText; }

void DataSet::setFilter(const QString &filter)
{
    std::unique_ptr<FilterExpression> parsed;
    if (d->filtered && Active() && !filter.trimmed().isEmpty())
        parsed = std::make_unique<FilterExpression>(filter, FilterOptions & foCaseInsensitive,
                                                    FilterOptions & foNoPartialCompare);
    d->filterText = filter;
    d->filter = std::move(parsed);
    if (d->filtered && Active()) {
        CheckBrowseMode();
        d->rebuildVisible();
        d->fetchUntil(1);
        d->cur = d->view().empty() ? -1 : 0;
        d->bof = true;
        d->eof = d->view().empty();
        d->notify(DataSource::Event::DataSet);
        if (AfterScroll)
            AfterScroll(*this);
    }
}

bool DataSet::Filtered() const { return d->filtered; }

void DataSet::setFiltered(bool on)
{
    if (on == d->filtered)
        return;
    if (Active())
        CheckBrowseMode();
    std::unique_ptr<FilterExpression> parsed;
    if (on && !d->filterText.trimmed().isEmpty())
        parsed = std::make_unique<FilterExpression>(d->filterText, FilterOptions & foCaseInsensitive,
                                                    FilterOptions & foNoPartialCompare);
    Row *keep = Active() ? d->current() : nullptr;
    d->filter = std::move(parsed);
    d->filtered = on;
    if (!Active())
        return;
    d->rebuildVisible();
    d->fetchUntil(1);
    auto &v = d->view();
    auto it = std::find(v.begin(), v.end(), keep);
    d->cur = it != v.end() ? int(it - v.begin()) : (v.empty() ? -1 : 0);
    d->bof = d->cur <= 0;
    d->eof = v.empty();
    d->notify(DataSource::Event::DataSet);
    if (AfterScroll)
        AfterScroll(*this);
}

namespace {

bool keyMatches(const Field *f, const Variant &have, const Variant &want, LocateOptions options)
{
    if (want.isNull() || want.isEmpty())
        return have.isNull() || have.isEmpty();
    if (have.isNull() || have.isEmpty())
        return false;
    if (f->DataType() == ftString || f->DataType() == ftMemo) {
        const QString a = have.toString();
        const QString b = VarToStr(want);
        Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        return (options & loPartialKey) ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
    }
    try {
        return have == f->coerce(want);
    } catch (const Error &) {
        return false;
    }
}

} // namespace

bool DataSet::Locate(const QString &keyFields, const Variant &value, LocateOptions options)
{
    return Locate(keyFields, std::vector<Variant>{value}, options);
}

bool DataSet::Locate(const QString &keyFields, const std::vector<Variant> &values, LocateOptions options)
{
    requireActive(*this);
    CheckBrowseMode();
    const QStringList names = keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (names.size() != int(values.size()))
        throw Error(QStringLiteral("Locate: %1 key fields but %2 values").arg(names.size()).arg(values.size()));
    std::vector<Field *> fields;
    for (const QString &n : names)
        fields.push_back(FieldByName(n.trimmed()));
    for (size_t i = 0;; ++i) {
        d->fetchUntil(i + 1);
        auto &v = d->view();
        if (i >= v.size())
            return false;
        Row *r = v[i];
        bool all = true;
        for (size_t k = 0; k < fields.size() && all; ++k)
            all = keyMatches(fields[k], r->cur()[size_t(fields[k]->Index())], values[k], options);
        if (all) {
            if (int(i) != d->cur) {
                if (BeforeScroll)
                    BeforeScroll(*this);
                int distance = int(i) - d->cur;
                d->cur = int(i);
                d->notify(DataSource::Event::Scrolled, nullptr, distance);
                d->bof = d->eof = false;
                if (AfterScroll)
                    AfterScroll(*this);
            }
            d->bof = d->eof = false;
            return true;
        }
    }
}

Variant DataSet::Lookup(const QString &keyFields, const Variant &value, const QString &resultField)
{
    requireActive(*this);
    Field *key = FieldByName(keyFields.trimmed());
    Field *result = FieldByName(resultField.trimmed());
    for (size_t i = 0;; ++i) {
        d->fetchUntil(i + 1);
        auto &v = d->view();
        if (i >= v.size())
            return Variant::null();
        if (keyMatches(key, v[i]->cur()[size_t(key->Index())], value, 0))
            return owned(v[i]->cur()[size_t(result->Index())]);
    }
}

// ---------------------------------------------------------------- controls, bookmarks

void DataSet::DisableControls() { ++d->disableCount; }

void DataSet::EnableControls()
{
    if (d->disableCount == 0)
        return;
    if (--d->disableCount == 0 && d->pendingRefresh) {
        d->pendingRefresh = false;
        d->notify(DataSource::Event::DataSet);
    }
}

bool DataSet::ControlsDisabled() const { return d->disableCount > 0; }

Bookmark DataSet::GetBookmark() const
{
    Row *r = d->current();
    return r ? bookmarkOf(r) : 0;
}

bool DataSet::BookmarkValid(Bookmark bookmark) const
{
    for (Row *r : d->view())
        if (bookmarkOf(r) == bookmark)
            return true;
    return false;
}

void DataSet::GotoBookmark(Bookmark bookmark)
{
    requireActive(*this);
    CheckBrowseMode();
    auto &v = d->view();
    for (size_t i = 0; i < v.size(); ++i)
        if (bookmarkOf(v[i]) == bookmark) {
            if (int(i) != d->cur) {
                if (BeforeScroll)
                    BeforeScroll(*this);
                int distance = int(i) - d->cur;
                d->cur = int(i);
                d->notify(DataSource::Event::Scrolled, nullptr, distance);
                if (AfterScroll)
                    AfterScroll(*this);
            }
            d->bof = d->eof = false;
            return;
        }
    throw Error(QStringLiteral("Record not found"));
}

// ---------------------------------------------------------------- grid access

int DataSet::fetchedRecordCount() const { return Active() ? int(d->view().size()) : 0; }
bool DataSet::canFetchMore() const { return Active() && d->sourceOpen; }

void DataSet::fetchMore(int count)
{
    if (!Active())
        return;
    d->fetchUntil(d->view().size() + size_t(std::max(count, 0)));
}

Variant DataSet::valueAt(int record, int field) const
{
    const auto &v = d->view();
    if (record < 0 || record >= int(v.size()) || field < 0 || field >= Fields.Count())
        return Variant::null();
    if (record == d->cur && (d->state == dsEdit || d->state == dsInsert))
        return d->buf[size_t(field)];
    return owned(v[size_t(record)]->cur()[size_t(field)]);
}

qint64 DataSet::fetchedRows() const { return d->fetched; }

void DataSet::fetchAllRows()
{
    if (Active())
        d->fetchAll();
}

void DataSet::notifyLayoutChanged() { d->notify(DataSource::Event::Layout); }

void DataSet::closeWithoutEvents()
{
    for (NotifyEvent *e : {&BeforeOpen, &AfterOpen, &BeforeClose, &AfterClose, &BeforeInsert, &AfterInsert,
                           &BeforeEdit, &AfterEdit, &BeforePost, &AfterPost, &BeforeCancel, &AfterCancel,
                           &BeforeDelete, &AfterDelete, &BeforeScroll, &AfterScroll, &OnNewRecord})
        *e = nullptr;
    OnFilterRecord = nullptr;
    Close();
}

void DataSet::applySource(UpdateKind) {}

void DataSet::attachDataSource(DataSource *source)
{
    for (auto &s : d->sources)
        if (s == source)
            return;
    d->sources.erase(std::remove(d->sources.begin(), d->sources.end(), nullptr), d->sources.end());
    d->sources.emplace_back(source);
}

void DataSet::detachDataSource(DataSource *source)
{
    d->sources.erase(std::remove_if(d->sources.begin(), d->sources.end(),
                                    [source](const QPointer<DataSource> &s) { return s == source || !s; }),
                     d->sources.end());
}

} // namespace vexor::db
