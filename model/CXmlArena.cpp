/*
 * Hands out memory by advancing m_next through the newest regular block until m_end, and asks
 * NewBlock for another when the request does not fit. Single pieces are never freed: Release walks
 * the block list and ends the life of everything at once, without running destructors.
 */
#include "CXmlArena.h"

#include <cstring>
#include <new>

namespace {
constexpr size_t RoundUp(size_t bytes, size_t align) {
    return (bytes + align - 1) / align * align;
}
} // namespace

void* CXmlArena::Allocate(size_t bytes, size_t align) {
    if (m_next) {
        // Bytes up to the next multiple of align: an address 6 past a multiple of 8 gives (8 - 6)
        // % 8 = 2, an aligned one 0.
        const size_t skip = (align - reinterpret_cast<size_t>(m_next) % align) % align;
        if (static_cast<size_t>(m_end - m_next) >= skip + bytes) {
            void* p = m_next + skip;
            m_next += skip + bytes;
            return p;
        }
    }
    return NewBlock(bytes);
}

void* CXmlArena::NewBlock(size_t bytes) {
    // Rounded up so that the first byte after the header is aligned for any request.
    const size_t header = RoundUp(sizeof(Block), kAlign);
    if (bytes > kLastBlock / 2) {
        // A long value gets a block of its own, linked behind the newest one
        // so that the newest block's free room stays in use.
        auto* block = static_cast<Block*>(::operator new(header + bytes));
        m_footprint += header + bytes;
        if (m_blocks) {
            block->next = m_blocks->next;
            m_blocks->next = block;
        } else {
            block->next = nullptr;
            m_blocks = block;
        }
        return reinterpret_cast<char*>(block) + header;
    }
    m_blockSize =
        m_blockSize == 0 ? kFirstBlock : (m_blockSize < kLastBlock ? 2 * m_blockSize : kLastBlock);
    // A request of 1500 bytes skips the first size, 1024, and takes 2048. Requests here are at
    // most half of kLastBlock, so doubling stops there at the latest.
    while (m_blockSize - header < bytes)
        m_blockSize *= 2;
    auto* block = static_cast<Block*>(::operator new(m_blockSize));
    m_footprint += m_blockSize;
    block->next = m_blocks;
    m_blocks = block;
    m_next = reinterpret_cast<char*>(block) + header + bytes;
    m_end = reinterpret_cast<char*>(block) + m_blockSize;
    return reinterpret_cast<char*>(block) + header;
}

char16_t* CXmlArena::CopyText(const char16_t* text, size_t length) {
    auto* copy =
        static_cast<char16_t*>(Allocate((length + 1) * sizeof(char16_t), alignof(char16_t)));
    if (length)
        std::memcpy(copy, text, length * sizeof(char16_t));
    copy[length] = 0;
    return copy;
}

void CXmlArena::Release() {
    while (m_blocks) {
        Block* next = m_blocks->next;
        ::operator delete(m_blocks);
        m_blocks = next;
    }
    m_next = m_end = nullptr;
    m_blockSize = 0;
    m_footprint = 0;
}
