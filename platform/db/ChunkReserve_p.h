#pragma once
// Memory the datasets freed at Close, kept for the next Open: a walk that
// reads the same amount again then writes to pages already mapped instead of
// faulting in fresh ones after the allocator returned them to the system.
#include <QtGlobal>

#include <cstddef>
#include <mutex>
#include <vector>

namespace vexor::db {

class Q_DECL_EXPORT ChunkReserve {
public:
    // How a kept piece of memory is finally freed; also tells pieces apart
    // that have the same size but came from different allocators.
    using Release = void (*)(void *);

    explicit ChunkReserve(size_t capBytes) : m_cap(capBytes) {}
    ChunkReserve(const ChunkReserve &) = delete;
    ChunkReserve &operator=(const ChunkReserve &) = delete;
    ~ChunkReserve();

    // The process-wide reserve (never destroyed: datasets may close during exit).
    static ChunkReserve &shared();

    // A kept piece of exactly `bytes` freed by `release`, or nullptr.
    void *take(size_t bytes, Release release);
    // Keeps `p` (its first `bytes` unreadable until taken) unless that would pass the cap; false: the caller frees it.
    bool give(void *p, size_t bytes, Release release);

    size_t keptBytes() const;
    size_t cap() const { return m_cap; }
    void drop();   // frees everything kept

private:
    struct Piece {
        void *p;
        size_t bytes;
        Release release;
    };
    mutable std::mutex m_mutex;
    std::vector<Piece> m_pieces;
    size_t m_kept = 0;
    const size_t m_cap;
};

} // namespace vexor::db
