/*
 * Lays out and allocates the raw records that hold a dataset's rows. reset derives one layout from
 * the column types, grow supplies the chunks that the header's add fills, and box keeps values
 * that do not fit their cell. Cells refer to texts and boxed values by number, so clear frees
 * those together with the records. The Cells methods look up the record by row number on each call
 * and copy the values out.
 */
#include "platform/db/RowStore.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace vexor::db {

namespace {
bool widePayload(FieldType t)
{
    switch (t) {
    case ftString: case ftMemo: case ftSmallint: case ftInteger: case ftBoolean: case ftBlob: case ftGraphic:
        return false;
    default:
        return true;
    }
}
} // namespace

void RowStore::reset(const std::vector<FieldType> &types)
{
    clear();
    m_width = int(types.size());
    m_places.assign(types.size(), CellPlace());
    size_t at = 0;
    bool anyWide = false;
    // Wide cells go first, so they sit on multiples of 8 without padding. Integer, Float, String
    // gives Float at 0, Integer at 8, String at 12, tags from 16 and the status at 19; the 20
    // bytes round up to a stride of 24.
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

void RowStore::clear()
{
    for (char *c : m_chunks)
        ::operator delete(c);
    m_chunks.clear();
    m_firstRows = 0;
    m_count = 0;
    m_texts.clear();
    m_boxes.clear();
}

void RowStore::box(char *record, int i, const Variant &v)
{
    // Tested before the push, so that the new index still fits the 4 bytes of the narrowest cell.
    if (m_boxes.size() > size_t(std::numeric_limits<quint32>::max()))
        throw std::length_error("too many values in one dataset");
    m_boxes.push_back(v);
    store(record, i, quint32(m_boxes.size() - 1));
    setTag(record, i, kBoxed);
}

void RowStore::grow(size_t chunk, size_t offset)
{
    if (m_count == kNoRow)
        throw std::length_error("too many rows");
    if (chunk == 0 && offset > 0) {
        // The first chunk is full: twice its rows, same place.
        const size_t rows = std::min(size_t(m_firstRows) * 2, size_t(kChunkRows));
        char *bigger = static_cast<char *>(::operator new(rows * m_stride));
        // A byte copy is enough, as records hold only plain numbers; pointers into the old chunk
        // end here.
        std::memcpy(bigger, m_chunks[0], m_firstRows * m_stride);
        ::operator delete(m_chunks[0]);
        m_chunks[0] = bigger;
        m_firstRows = RowId(rows);
        return;
    }
    Q_ASSERT(chunk == m_chunks.size() && offset == 0);
    // Room is made first, so push_back cannot fail once the chunk is allocated and leak it.
    m_chunks.reserve(m_chunks.size() + 1);
    const size_t rows = chunk == 0 ? kFirstRows : kChunkRows;
    m_chunks.push_back(static_cast<char *>(::operator new(rows * m_stride)));
    if (chunk == 0)
        m_firstRows = RowId(rows);
}

Cells::operator std::vector<Variant>() const
{
    const char *record = store->record(row);
    std::vector<Variant> out;
    out.reserve(size_t(size()));
    for (int i = 0, n = size(); i < n; ++i)
        out.push_back(store->value(record, i));
    return out;
}

bool Cells::operator==(const std::vector<Variant> &v) const
{
    if (size_t(size()) != v.size())
        return false;
    const char *record = store->record(row);
    for (int i = 0, n = size(); i < n; ++i)
        if (!(store->value(record, i) == v[size_t(i)]))
            return false;
    return true;
}

} // namespace vexor::db
