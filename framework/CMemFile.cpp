/*
 * Serves a byte stream from the block that m_data and m_size describe, either borrowed bytes or
 * m_bytes. Own copies borrowed bytes and points both fields at the vector, so it must run again
 * whenever the vector changes.
 */
#include "CMemFile.h"

#include <cstring>

CMemFile::CMemFile(const void* data, size_t size)
    : m_bytes(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + size) {
    Own();
}

void CMemFile::Own() const {
    if (m_borrowed)
        m_bytes.assign(m_data, m_data + m_size);
    m_borrowed = false;
    m_data = m_bytes.data();
    m_size = m_bytes.size();
}

const std::vector<BYTE>& CMemFile::Bytes() const {
    Own();
    return m_bytes;
}

UINT CMemFile::Read(void* buffer, UINT count) {
    // Cannot wrap, since Seek keeps m_pos within m_size.
    size_t left = m_size - m_pos;
    size_t n = count < left ? count : left;
    if (n)
        std::memcpy(buffer, m_data + m_pos, n);
    m_pos += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* buffer, UINT count) {
    if (!count)
        return;
    Own();
    if (m_pos + count > m_bytes.size())
        m_bytes.resize(m_pos + count);
    std::memcpy(m_bytes.data() + m_pos, buffer, count);
    m_pos += count;
    // The resize may have moved the storage, so m_data is taken anew.
    Own();
}

std::vector<BYTE> CMemFile::Detach() {
    Own();
    std::vector<BYTE> bytes = std::move(m_bytes);
    m_bytes.clear();
    m_pos = 0;
    Own();
    return bytes;
}
