/*
 * Keeps a read and write position over a global memory block that stays locked while the file
 * holds it. Write asks Grow for room before it copies, and Grow may move the block, so m_data is
 * fetched again each time. Detach and the destructor both go through Unlock, which forgets the
 * block without freeing it.
 */
#include "CSharedFile.h"

#include <cstring>
#include <new>

// A step of 0 becomes 1, because Grow divides by it.
CSharedFile::CSharedFile(UINT allocFlags, UINT growBytes)
    : m_allocFlags(allocFlags), m_growBytes(growBytes ? growBytes : 1) {}

CSharedFile::CSharedFile(HGLOBAL borrowed) : m_owned(false), m_allocFlags(0), m_growBytes(1) {
    if (!borrowed)
        return;
    m_data = static_cast<BYTE*>(::GlobalLock(borrowed));
    if (!m_data)
        return;
    m_hGlobal = borrowed;
    m_capacity = m_length = ::GlobalSize(borrowed);
}

CSharedFile::~CSharedFile() {
    // Kept aside because Unlock clears m_hGlobal.
    HGLOBAL block = m_hGlobal;
    Unlock();
    if (m_owned && block)
        ::GlobalFree(block);
}

void CSharedFile::Unlock() {
    if (m_data)
        ::GlobalUnlock(m_hGlobal);
    m_data = nullptr;
    m_hGlobal = nullptr;
    m_capacity = m_length = m_pos = 0;
}

UINT CSharedFile::Read(void* buffer, UINT count) {
    // Reading stops at the content's end, not at the capacity; at the end it returns 0.
    size_t left = m_length > m_pos ? m_length - m_pos : 0;
    size_t n = count < left ? count : left;
    if (n)
        std::memcpy(buffer, m_data + m_pos, n);
    m_pos += n;
    return static_cast<UINT>(n);
}

void CSharedFile::Write(const void* buffer, UINT count) {
    if (!count)
        return;
    if (!m_owned)
        throw std::bad_alloc();
    Grow(m_pos + count);
    std::memcpy(m_data + m_pos, buffer, count);
    m_pos += count;
    if (m_pos > m_length)
        m_length = m_pos;
}

void CSharedFile::Grow(size_t needed) {
    if (needed <= m_capacity)
        return;
    // Rounds up to whole steps: 5000 bytes with a step of 4096 give 8192.
    size_t capacity = (needed + m_growBytes - 1) / m_growBytes * m_growBytes;
    HGLOBAL block;
    if (!m_hGlobal) {
        block = ::GlobalAlloc(m_allocFlags, capacity);
    } else {
        // A moveable block is unlocked to be resized; on failure the old
        // block stays valid and is locked again.
        ::GlobalUnlock(m_hGlobal);
        m_data = nullptr;
        block =
            ::GlobalReAlloc(m_hGlobal, capacity, GMEM_MOVEABLE | (m_allocFlags & GMEM_ZEROINIT));
    }
    if (block) {
        m_hGlobal = block;
        m_capacity = capacity;
    }
    if (m_hGlobal)
        m_data = static_cast<BYTE*>(::GlobalLock(m_hGlobal));
    // Thrown only after the old block is locked again, so a failed resize keeps the earlier
    // content and position.
    if (!block || !m_data)
        throw std::bad_alloc();
}

HGLOBAL CSharedFile::Detach() {
    HGLOBAL block = m_hGlobal;
    Unlock();
    return block;
}
