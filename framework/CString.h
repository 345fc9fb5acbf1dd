// UTF-16 text value type with the operations the plug-in uses.
#pragma once

#include "Platform.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const char16_t* text);
    CString(const char16_t* text, int length);
    CString(char16_t ch, int repeat = 1);
    CString(const std::u16string& text) { Assign(text.data(), text.size()); }
    CString(const CString& other) { Assign(other.m_data, other.Head()->length); }
    CString(CString&& other) noexcept : m_data(other.m_data) { other.m_data = EmptyData(); }
    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept;
    ~CString() { Release(); }

    // ASCII or UTF-8 bytes: for literals in tests and tools, and host arguments.
    static CString FromUtf8(const std::string& utf8);
    std::string ToUtf8() const;

    int GetLength() const { return static_cast<int>(Head()->length); }
    bool IsEmpty() const { return Head()->length == 0; }
    void Empty() {
        Release();
        m_data = EmptyData();
    }
    const char16_t* GetString() const { return m_data; }
    operator const char16_t*() const { return m_data; }
#ifdef _WIN32
    const wchar_t* GetWide() const {
        return reinterpret_cast<const wchar_t*>(m_data);
    }
    static CString FromWide(const wchar_t* text) {
        return CString(reinterpret_cast<const char16_t*>(text));
    }
#endif
    // A copy of the characters as a standard string.
    std::u16string Str() const {
        return std::u16string(m_data, Head()->length);
    }
    std::u16string_view View() const {
        return std::u16string_view(m_data, Head()->length);
    }

    char16_t GetAt(int index) const {
        return m_data[static_cast<size_t>(index)];
    }
    char16_t operator[](int index) const {
        return GetAt(index);
    }
    void SetAt(int index, char16_t ch) {
        m_data[static_cast<size_t>(index)] = ch;
    }

    CString& operator=(const char16_t* text);
    CString& operator+=(const CString& other) {
        Append(other.m_data, other.GetLength());
        return *this;
    }
    CString& operator+=(const char16_t* text);
    CString& operator+=(char16_t ch) {
        Append(&ch, 1);
        return *this;
    }
    // Inline while the room suffices: generated text is appended in many
    // short pieces.
    void Append(const char16_t* text, int length) {
        if (!text || length <= 0)
            return;
        Header* head = Head();
        const size_t needed = head->length + static_cast<size_t>(length);
        if (needed > head->capacity) {
            AppendGrowing(text, length);
            return;
        }
        std::memcpy(m_data + head->length, text, static_cast<size_t>(length) * sizeof(char16_t));
        m_data[needed] = 0;
        head->length = static_cast<uint32_t>(needed);
    }
    // Makes the text length characters long, sized exactly, and returns them
    // for the caller to fill, every one of them (what they hold before is
    // not defined).
    char16_t* GetBufferSetLength(int length);
    // Room for length characters in all, so that appends up to it do not
    // move the text.
    void Preallocate(int length);

    int Compare(const char16_t* other) const;
    int CompareNoCase(const char16_t* other) const;

    // Positions are code-unit indices; -1 means not found.
    int Find(char16_t ch, int start = 0) const;
    int Find(const char16_t* sub, int start = 0) const;
    int ReverseFind(char16_t ch) const;
    int FindOneOf(const char16_t* set) const;

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    CString& MakeLower();
    CString& MakeUpper();
    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    CString& TrimRight(const char16_t* set);
    CString& TrimLeft(const char16_t* set);
    int Replace(const char16_t* oldText, const char16_t* newText);
    int Remove(char16_t ch);
    int Insert(int index, const char16_t* text);
    int Delete(int index, int count = 1);

    // printf-style formatting of numbers; the format must be ASCII and take no
    // string arguments (every format the plug-in uses is a number format).
    void Format(const char16_t* format, ...);

    friend bool operator==(const CString& a, const CString& b) {
        return a.View() == b.View();
    }
    friend bool operator!=(const CString& a, const CString& b) {
        return a.View() != b.View();
    }
    friend bool operator<(const CString& a, const CString& b) {
        return a.View() < b.View();
    }
    friend bool operator==(const CString& a, const char16_t* b) {
        return a.Compare(b) == 0;
    }
    friend bool operator!=(const CString& a, const char16_t* b) {
        return a.Compare(b) != 0;
    }
    friend CString operator+(const CString& a, const CString& b) {
        CString r;
        r.Preallocate(a.GetLength() + b.GetLength());
        r += a;
        r += b;
        return r;
    }
    friend CString operator+(const CString& a, const char16_t* b) {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(const char16_t* a, const CString& b) {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(const CString& a, char16_t b) {
        CString r(a);
        r += b;
        return r;
    }

private:
    // The characters live in one heap block behind this header, with a
    // terminating null after them; every empty text shares one static
    // block, so it costs nothing beyond its pointer. A text is sized
    // exactly when it is made or copied; appends grow the room by half.
    struct Header {
        uint32_t length;
        uint32_t capacity; // characters, the null not counted; 0: the shared empty block
    };
    struct EmptyBlock {
        Header header;
        char16_t text[1];
    };
    // Never written: every change to a text first gives it a block of its own.
    static inline const EmptyBlock s_empty = {{0, 0}, {0}};
    static char16_t* EmptyData() {
        return const_cast<char16_t*>(s_empty.text);
    }
    Header* Head() const {
        return reinterpret_cast<Header*>(reinterpret_cast<char*>(m_data) - sizeof(Header));
    }
    // Replaces the text with [text, text + length), which may lie in it.
    void Assign(const char16_t* text, size_t length);
    // Room for capacity characters, the text kept.
    void Reserve(size_t capacity);
    static char16_t* NewBlock(size_t capacity, const char16_t* text, size_t length);
    void AppendGrowing(const char16_t* text, int length);
    void Release();

    char16_t* m_data = EmptyData();
};

// Simple case folding used by MakeLower/MakeUpper/CompareNoCase: ASCII,
// Latin-1, Latin Extended-A pairs, Greek and Cyrillic.
char16_t CharToLower(char16_t ch);
char16_t CharToUpper(char16_t ch);
// Two null-terminated texts in the order of their lower-cased code units; a
// null text reads as empty. The one comparison of CompareNoCase for texts
// held anywhere.
int CompareTextNoCase(const char16_t* a, const char16_t* b);
