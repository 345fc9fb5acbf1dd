// UTF-16 text value type with the operations the plug-in uses.
#pragma once

#include "Platform.h"

#include <string>

class CString {
public:
    CString() = default;
    CString(const char16_t* text);
    CString(const char16_t* text, int length);
    CString(char16_t ch, int repeat = 1);
    CString(std::u16string text) : m_text(std::move(text)) {}

    // ASCII or UTF-8 bytes: for literals in tests and tools, and host arguments.
    static CString FromUtf8(const std::string& utf8);
    std::string ToUtf8() const;

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    const char16_t* GetString() const { return m_text.c_str(); }
    operator const char16_t*() const { return m_text.c_str(); }
#ifdef _WIN32
    const wchar_t* GetWide() const {
        return reinterpret_cast<const wchar_t*>(m_text.c_str());
    }
    static CString FromWide(const wchar_t* text) {
        return CString(reinterpret_cast<const char16_t*>(text));
    }
#endif
    const std::u16string& Str() const {
        return m_text;
    }

    char16_t GetAt(int index) const {
        return m_text[static_cast<size_t>(index)];
    }
    char16_t operator[](int index) const {
        return GetAt(index);
    }
    void SetAt(int index, char16_t ch) {
        m_text[static_cast<size_t>(index)] = ch;
    }

    CString& operator=(const char16_t* text);
    CString& operator+=(const CString& other) {
        m_text += other.m_text;
        return *this;
    }
    CString& operator+=(const char16_t* text);
    CString& operator+=(char16_t ch) {
        m_text += ch;
        return *this;
    }
    void Append(const char16_t* text, int length) {
        m_text.append(text, static_cast<size_t>(length));
    }
    void Preallocate(int length) {
        m_text.reserve(static_cast<size_t>(length));
    }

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
        return a.m_text == b.m_text;
    }
    friend bool operator!=(const CString& a, const CString& b) {
        return a.m_text != b.m_text;
    }
    friend bool operator<(const CString& a, const CString& b) {
        return a.m_text < b.m_text;
    }
    friend bool operator==(const CString& a, const char16_t* b) {
        return a.Compare(b) == 0;
    }
    friend bool operator!=(const CString& a, const char16_t* b) {
        return a.Compare(b) != 0;
    }
    friend CString operator+(const CString& a, const CString& b) {
        CString r(a);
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
    std::u16string m_text;
};

// Simple case folding used by MakeLower/MakeUpper/CompareNoCase: ASCII,
// Latin-1, Latin Extended-A pairs, Greek and Cyrillic.
char16_t CharToLower(char16_t ch);
char16_t CharToUpper(char16_t ch);
