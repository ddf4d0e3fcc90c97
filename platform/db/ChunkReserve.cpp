#include "platform/db/ChunkReserve_p.h"

#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(p, n) ((void)(p), (void)(n))
#define ASAN_UNPOISON_MEMORY_REGION(p, n) ((void)(p), (void)(n))
#endif

namespace vexor::db {

ChunkReserve::~ChunkReserve() { drop(); }

ChunkReserve &ChunkReserve::shared()
{
    // About one large result's rows, cells and texts.
    static ChunkReserve *const reserve = new ChunkReserve(32u << 20);
    return *reserve;
}

void *ChunkReserve::take(size_t bytes, Release release)
{
    std::lock_guard lock(m_mutex);
    // Most recently given first: its pages are the likeliest to be warm.
    for (size_t i = m_pieces.size(); i-- > 0;) {
        const Piece piece = m_pieces[i];
        if (piece.bytes == bytes && piece.release == release) {
            m_pieces[i] = m_pieces.back();
            m_pieces.pop_back();
            m_kept -= bytes;
            ASAN_UNPOISON_MEMORY_REGION(piece.p, bytes);
            return piece.p;
        }
    }
    return nullptr;
}

bool ChunkReserve::give(void *p, size_t bytes, Release release)
{
    std::lock_guard lock(m_mutex);
    if (bytes > m_cap - m_kept)
        return false;
    m_pieces.push_back({p, bytes, release});
    m_kept += bytes;
    // A kept piece is freed memory to its old owner: AddressSanitizer says so.
    ASAN_POISON_MEMORY_REGION(p, bytes);
    return true;
}

size_t ChunkReserve::keptBytes() const
{
    std::lock_guard lock(m_mutex);
    return m_kept;
}

void ChunkReserve::drop()
{
    std::vector<Piece> pieces;
    {
        std::lock_guard lock(m_mutex);
        pieces.swap(m_pieces);
        m_kept = 0;
    }
    for (const Piece &piece : pieces) {
        ASAN_UNPOISON_MEMORY_REGION(piece.p, piece.bytes);
        piece.release(piece.p);
    }
}

} // namespace vexor::db
