#include "platform/db/ChunkReserve_p.h"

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
    for (const Piece &piece : pieces)
        piece.release(piece.p);
}

} // namespace vexor::db
