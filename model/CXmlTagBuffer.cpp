/*
 * Copies the m_length characters in use into a doubled block, then frees the old one.
 */
#include "CXmlTagBuffer.h"

#include <cstring>

void CXmlTagBuffer::Grow() {
    size_t room = m_room * 2;
    std::unique_ptr<char16_t[]> data(new char16_t[room]);
    std::memcpy(data.get(), m_data.get(), m_length * sizeof(char16_t));
    m_data = std::move(data);
    m_room = room;
}
