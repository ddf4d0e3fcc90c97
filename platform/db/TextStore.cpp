/*
 * Allocates and frees the raw blocks behind the texts; grow() leaves the rest of the current block
 * unused and starts another, so earlier references stay valid.
 */
#include "platform/db/TextStore.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace vexor::db {

void TextStore::clear()
{
    for (char *b : m_blocks)
        ::operator delete(b);
    m_blocks.clear();
    m_next = m_end = nullptr;
    m_blockBytes = kFirstBlock;
}

void TextStore::grow(size_t bytes)
{
    if (m_blocks.size() == kMostBlocks)
        throw std::length_error("too much text in one dataset");
    const size_t size = std::max(m_blockBytes, bytes);
    // Reserving first means push_back cannot throw and leak the new block.
    m_blocks.reserve(m_blocks.size() + 1);
    char *block = static_cast<char *>(::operator new(size));
    m_blocks.push_back(block);
    m_next = block;
    m_end = block + size;
    m_blockBytes = std::min(m_blockBytes * 2, kLargestBlock);
}

} // namespace vexor::db
