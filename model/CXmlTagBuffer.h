// The characters of the tag being read by CXmlDocument::Parse. It starts with
// room for 4096 characters and doubles its room whenever a tag outgrows it, so
// a long site structure is read in one pass without a reallocation per
// character; emptying keeps the room for the next tag.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>

class CXmlTagBuffer {
public:
    static constexpr size_t kInitialRoom = 4096;

    CXmlTagBuffer() : m_data(new char16_t[kInitialRoom]), m_room(kInitialRoom) {}
    CXmlTagBuffer(const CXmlTagBuffer&) = delete;
    CXmlTagBuffer& operator=(const CXmlTagBuffer&) = delete;

    void Append(char16_t ch) {
        if (m_length == m_room)
            Grow();
        m_data[m_length++] = ch;
    }
    // A run of characters at once.
    void Append(const char16_t* text, size_t count) {
        while (m_room - m_length < count)
            Grow();
        std::memcpy(m_data.get() + m_length, text, count * sizeof(char16_t));
        m_length += count;
    }
    void Empty() { m_length = 0; }
    // Keeps the first length characters.
    void Cut(size_t length) {
        if (length < m_length)
            m_length = length;
    }
    bool IsEmpty() const { return m_length == 0; }

    const char16_t* Data() const { return m_data.get(); }
    size_t Length() const { return m_length; }
    size_t Room() const { return m_room; }

private:
    void Grow();

    std::unique_ptr<char16_t[]> m_data;
    size_t m_room;
    size_t m_length = 0;
};
