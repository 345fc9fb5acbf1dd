#include "CString.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {
size_t Length(const char16_t* text) {
    size_t n = 0;
    if (text)
        while (text[n])
            ++n;
    return n;
}
} // namespace

char16_t CharToLower(char16_t c) {
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F))
        return static_cast<char16_t>(c + 32);
    if (c >= 0x400 && c <= 0x40F)
        return static_cast<char16_t>(c + 80);
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 &&
        c != 0x17F) {
        // Latin Extended-A alternates upper/lower, with the parity flipping at 0x139..0x148
        // and 0x179..0x17E.
        bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        bool isUpper = oddUpper ? (c & 1) : !(c & 1);
        return isUpper ? static_cast<char16_t>(c + 1) : c;
    }
    return c;
}

char16_t CharToUpper(char16_t c) {
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) ||
        (c >= 0x430 && c <= 0x44F))
        return static_cast<char16_t>(c - 32);
    if (c >= 0x450 && c <= 0x45F)
        return static_cast<char16_t>(c - 80);
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 &&
        c != 0x17F) {
        bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        bool isUpper = oddUpper ? (c & 1) : !(c & 1);
        return isUpper ? c : static_cast<char16_t>(c - 1);
    }
    return c;
}

CString::CString(const char16_t* text) : m_text(text ? text : u"") {}

CString::CString(const char16_t* text, int length) {
    if (text && length > 0)
        m_text.assign(text, static_cast<size_t>(length));
}

CString::CString(char16_t ch, int repeat) {
    if (repeat > 0)
        m_text.assign(static_cast<size_t>(repeat), ch);
}

namespace {
void AppendCodePoint(std::u16string& out, char32_t cp) {
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
        out += static_cast<char16_t>(cp);
    }
}
} // namespace

CString CString::FromUtf8(const std::string& s) {
    // Strict: only the well-formed sequences of the Unicode standard are
    // decoded. Each maximal part of an ill-formed one (an overlong form, a
    // surrogate, a value past U+10FFFF, a stray or missing continuation
    // byte) becomes one U+FFFD, so bytes never turn into a character they
    // do not hold, such as "<", "/" or a terminator.
    std::u16string out;
    out.reserve(s.size());
    const size_t size = s.size();
    for (size_t i = 0; i < size;) {
        const unsigned char lead = static_cast<unsigned char>(s[i]);
        if (lead < 0x80) {
            out += static_cast<char16_t>(lead);
            ++i;
            continue;
        }
        size_t length = 0;
        char32_t cp = 0;
        // The range of the second byte; the later ones are 80 to BF.
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0Fu;
            low = lead == 0xE0 ? 0xA0 : 0x80;  // not overlong
            high = lead == 0xED ? 0x9F : 0xBF; // not a surrogate
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07u;
            low = lead == 0xF0 ? 0x90 : 0x80;  // not overlong
            high = lead == 0xF4 ? 0x8F : 0xBF; // not past U+10FFFF
        }
        size_t taken = 1;
        while (taken < length && i + taken < size) {
            const unsigned char next = static_cast<unsigned char>(s[i + taken]);
            if (next < low || next > high)
                break;
            cp = (cp << 6) | (next & 0x3Fu);
            low = 0x80;
            high = 0xBF;
            ++taken;
        }
        i += taken;
        AppendCodePoint(out, length && taken == length ? cp : 0xFFFD);
    }
    return CString(std::move(out));
}

std::string CString::ToUtf8() const {
    std::string out;
    out.reserve(m_text.size());
    for (size_t i = 0; i < m_text.size(); ++i) {
        char32_t cp = m_text[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < m_text.size() && m_text[i + 1] >= 0xDC00 &&
            m_text[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (m_text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD; // a lone surrogate has no UTF-8 form
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

CString& CString::operator=(const char16_t* text) {
    m_text.assign(text ? text : u"");
    return *this;
}

CString& CString::operator+=(const char16_t* text) {
    if (text)
        m_text.append(text);
    return *this;
}

int CString::Compare(const char16_t* other) const {
    return m_text.compare(other ? other : u"");
}

int CString::CompareNoCase(const char16_t* other) const {
    const char16_t* a = m_text.c_str();
    const char16_t* b = other ? other : u"";
    for (;; ++a, ++b) {
        char16_t x = CharToLower(*a), y = CharToLower(*b);
        if (x != y)
            return x < y ? -1 : 1;
        if (!x)
            return 0;
    }
}

int CString::Find(char16_t ch, int start) const {
    if (start < 0 || static_cast<size_t>(start) > m_text.size())
        return -1;
    size_t pos = m_text.find(ch, static_cast<size_t>(start));
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const char16_t* sub, int start) const {
    if (start < 0 || static_cast<size_t>(start) > m_text.size())
        return -1;
    size_t pos = m_text.find(sub ? sub : u"", static_cast<size_t>(start));
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char16_t ch) const {
    size_t pos = m_text.rfind(ch);
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(const char16_t* set) const {
    size_t pos = m_text.find_first_of(set ? set : u"");
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

CString CString::Left(int count) const {
    if (count <= 0)
        return CString();
    return CString(m_text.substr(0, static_cast<size_t>(count)));
}

CString CString::Right(int count) const {
    if (count <= 0)
        return CString();
    if (static_cast<size_t>(count) >= m_text.size())
        return *this;
    return CString(m_text.substr(m_text.size() - static_cast<size_t>(count)));
}

CString CString::Mid(int first) const {
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const {
    if (first < 0)
        first = 0;
    if (count <= 0 || static_cast<size_t>(first) >= m_text.size())
        return CString();
    return CString(m_text.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString& CString::MakeLower() {
    for (auto& c : m_text)
        c = CharToLower(c);
    return *this;
}

CString& CString::MakeUpper() {
    for (auto& c : m_text)
        c = CharToUpper(c);
    return *this;
}

namespace {
bool IsSpace(char16_t c) {
    return c == u' ' || (c >= 0x09 && c <= 0x0D);
}
bool InSet(char16_t c, const char16_t* set) {
    for (; set && *set; ++set)
        if (*set == c)
            return true;
    return false;
}
} // namespace

CString& CString::Trim() {
    return TrimRight().TrimLeft();
}

CString& CString::TrimLeft() {
    size_t i = 0;
    while (i < m_text.size() && IsSpace(m_text[i]))
        ++i;
    m_text.erase(0, i);
    return *this;
}

CString& CString::TrimRight() {
    size_t n = m_text.size();
    while (n > 0 && IsSpace(m_text[n - 1]))
        --n;
    m_text.resize(n);
    return *this;
}

CString& CString::TrimRight(const char16_t* set) {
    size_t n = m_text.size();
    while (n > 0 && InSet(m_text[n - 1], set))
        --n;
    m_text.resize(n);
    return *this;
}

CString& CString::TrimLeft(const char16_t* set) {
    size_t i = 0;
    while (i < m_text.size() && InSet(m_text[i], set))
        ++i;
    m_text.erase(0, i);
    return *this;
}

int CString::Replace(const char16_t* oldText, const char16_t* newText) {
    size_t oldLen = Length(oldText);
    if (oldLen == 0)
        return 0;
    std::u16string repl(newText ? newText : u"");
    std::u16string out;
    int count = 0;
    size_t pos = 0;
    for (;;) {
        size_t hit = m_text.find(oldText, pos, oldLen);
        if (hit == std::u16string::npos)
            break;
        out.append(m_text, pos, hit - pos);
        out += repl;
        pos = hit + oldLen;
        ++count;
    }
    if (count) {
        out.append(m_text, pos, std::u16string::npos);
        m_text.swap(out);
    }
    return count;
}

int CString::Remove(char16_t ch) {
    size_t before = m_text.size();
    std::u16string out;
    for (char16_t c : m_text)
        if (c != ch)
            out += c;
    m_text.swap(out);
    return static_cast<int>(before - m_text.size());
}

int CString::Insert(int index, const char16_t* text) {
    if (index < 0)
        index = 0;
    if (static_cast<size_t>(index) > m_text.size())
        index = GetLength();
    m_text.insert(static_cast<size_t>(index), text ? text : u"");
    return GetLength();
}

int CString::Delete(int index, int count) {
    if (index < 0)
        index = 0;
    if (count > 0 && static_cast<size_t>(index) < m_text.size())
        m_text.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

void CString::Format(const char16_t* format, ...) {
    std::string narrow;
    for (const char16_t* p = format; p && *p; ++p)
        narrow += static_cast<char>(*p < 0x80 ? *p : '?');
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, narrow.c_str(), copy);
    va_end(copy);
    std::vector<char> buf(n > 0 ? static_cast<size_t>(n) + 1 : 1);
    if (n > 0)
        std::vsnprintf(buf.data(), buf.size(), narrow.c_str(), args);
    va_end(args);
    m_text.clear();
    for (int i = 0; i < n; ++i)
        m_text += static_cast<char16_t>(static_cast<unsigned char>(buf[static_cast<size_t>(i)]));
}
