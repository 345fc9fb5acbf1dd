/*
 * Stores, edits, searches and converts UTF-16 text held in a heap block that each non-empty object
 * owns alone. m_data points at the characters, and their length and capacity sit in the header
 * just before them. Whole-text changes go through Assign and longer appends through AppendGrowing;
 * both copy into a block from NewBlock before Release frees the old one. Edits such as Replace and
 * Insert build their result in a separate string and then hand it to Assign.
 */
#include "CString.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

namespace {
// Counts code units, not characters, up to the null; a null pointer counts as 0.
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
    // Latin-1, Greek and Cyrillic capitals whose small letter lies 32 higher: 0xC4 gives 0xE4.
    // 0xD7 is the multiplication sign and 0x3A2 is unassigned, so both are left out.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F))
        return static_cast<char16_t>(c + 32);
    // This Cyrillic row has its small letters 80 higher: 0x401 gives 0x451.
    if (c >= 0x400 && c <= 0x40F)
        return static_cast<char16_t>(c + 80);
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 &&
        c != 0x17F) {
        // Latin Extended-A alternates upper/lower, with the parity flipping at 0x139..0x148
        // and 0x179..0x17E.
        bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // 0x100 is even and outside the flipped ranges, so it becomes 0x101; 0x139 is odd and
        // inside one, so it becomes 0x13A.
        bool isUpper = oddUpper ? (c & 1) : !(c & 1);
        return isUpper ? static_cast<char16_t>(c + 1) : c;
    }
    return c;
}

char16_t CharToUpper(char16_t c) {
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
    // 0xF7 is the division sign, and final sigma 0x3C2 has no capital 32 lower. 0xDF and 0xFF lie
    // outside the ranges and stay as they are.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) ||
        (c >= 0x430 && c <= 0x44F))
        return static_cast<char16_t>(c - 32);
    if (c >= 0x450 && c <= 0x45F)
        return static_cast<char16_t>(c - 80);
    // The letters left out have no case partner beside them: the capital of 0x131, for one, is the
    // ASCII I.
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 &&
        c != 0x17F) {
        bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        bool isUpper = oddUpper ? (c & 1) : !(c & 1);
        return isUpper ? c : static_cast<char16_t>(c - 1);
    }
    return c;
}

CString::CString(const char16_t* text) {
    Assign(text, Length(text));
}

// Takes exactly length units without looking for a null, so an embedded null is kept. A null
// pointer or a length below 1 leaves the text empty.
CString::CString(const char16_t* text, int length) {
    if (text && length > 0)
        Assign(text, static_cast<size_t>(length));
}

CString::CString(char16_t ch, int repeat) {
    if (repeat > 0) {
        // Gives the object a block of its own first, as m_data still points at the shared empty
        // text, which must not be written.
        Reserve(static_cast<size_t>(repeat));
        for (int i = 0; i < repeat; ++i)
            m_data[i] = ch;
        m_data[repeat] = 0;
        Head()->length = static_cast<uint32_t>(repeat);
    }
}

CString& CString::operator=(const CString& other) {
    if (this != &other)
        Assign(other.m_data, other.Head()->length);
    return *this;
}

CString& CString::operator=(CString&& other) noexcept {
    if (this != &other) {
        Release();
        m_data = other.m_data;
        // The source becomes a proper empty text rather than null, because Head() reads the header
        // in front of m_data.
        other.m_data = EmptyData();
    }
    return *this;
}

// Leaves m_data pointing at freed memory, so the caller must set it at once unless the object is
// being destroyed.
void CString::Release() {
    // Capacity 0 marks the shared empty text, of this module or another
    // (a text may come from the other side of a slot).
    if (m_data != EmptyData() && Head()->capacity != 0)
        ::operator delete(Head());
}

// A block for capacity characters holding [text, text + length) and a null.
char16_t* CString::NewBlock(size_t capacity, const char16_t* text, size_t length) {
    // The limit keeps every length within an int, which GetLength returns. Callers pass a capacity
    // of at least 1, since a block marked 0 would be taken for the shared one and not freed.
    if (capacity > 0x7FFFFFFE)
        throw std::length_error("CString");
    void* block = ::operator new(sizeof(Header) + (capacity + 1) * sizeof(char16_t));
    new (block) Header{static_cast<uint32_t>(length), static_cast<uint32_t>(capacity)};
    auto* data = reinterpret_cast<char16_t*>(reinterpret_cast<char*>(block) + sizeof(Header));
    std::memcpy(data, text, length * sizeof(char16_t));
    data[length] = 0;
    return data;
}

// Only ever enlarges the block. If NewBlock throws, the old text is still whole, because it is
// released afterwards.
void CString::Reserve(size_t capacity) {
    if (capacity <= Head()->capacity)
        return;
    char16_t* data = NewBlock(capacity, m_data, Head()->length);
    Release();
    m_data = data;
}

void CString::Assign(const char16_t* text, size_t length) {
    if (length == 0) {
        Empty();
        return;
    }
    // With capacity 4, a new length of 2 is stored in place, but a length of 1 gets a smaller
    // block since 4 exceeds 2 * 1. The shared empty block has capacity 0 and so never passes this
    // test.
    if (length <= Head()->capacity && Head()->capacity <= 2 * length) {
        // Room enough and not much more: in place (text may lie in it).
        std::memmove(m_data, text, length * sizeof(char16_t));
        m_data[length] = 0;
        Head()->length = static_cast<uint32_t>(length);
        return;
    }
    // Copied before the old block goes: text may lie in it.
    char16_t* data = NewBlock(length, text, length);
    Release();
    m_data = data;
}

// Called by Append once the room is too small; text is not null and length is above 0.
void CString::AppendGrowing(const char16_t* text, int length) {
    const size_t old = Head()->length;
    const size_t needed = old + static_cast<size_t>(length);
    if (text >= m_data && text <= m_data + old) {
        // Appending part of itself: copy the part before the text moves.
        CString part(text, length);
        AppendGrowing(part.m_data, length);
        return;
    }
    // Growing by half keeps repeated short appends from copying the text each time: at length 10,
    // adding 1 unit reserves 15, while adding 20 reserves the 30 needed.
    Reserve(std::max(needed, old + old / 2));
    std::memcpy(m_data + old, text, static_cast<size_t>(length) * sizeof(char16_t));
    m_data[needed] = 0;
    Head()->length = static_cast<uint32_t>(needed);
}

// The pointer holds good only until the text next changes size. For a length of 0 or less it is
// the shared empty text, which the caller must not write to.
char16_t* CString::GetBufferSetLength(int length) {
    if (length <= 0) {
        Empty();
        return m_data;
    }
    const size_t n = static_cast<size_t>(length);
    // A block of capacity 15 is reused for 10 units but replaced for 7, as 15 exceeds 14.
    if (n > Head()->capacity || Head()->capacity > 2 * n) {
        char16_t* data = NewBlock(n, m_data, 0);
        Release();
        m_data = data;
    }
    m_data[n] = 0;
    Head()->length = static_cast<uint32_t>(n);
    return m_data;
}

// The room serves appends. Assigning a text shorter than half of it moves to a smaller block, and
// Empty gives it up altogether.
void CString::Preallocate(int length) {
    if (length > 0)
        Reserve(static_cast<size_t>(length));
}

namespace {
// Splits a code point above U+FFFF into a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which
// gives 0xD83D and 0xDE00. The caller must pass no value past U+10FFFF.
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
    // Enough for any input, since no sequence yields more units than it has bytes; four bytes give
    // two units.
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
        // C0 and C1 could only begin overlong forms and F5 upward would pass U+10FFFF. Like stray
        // continuation bytes they match no branch, keep length 0 and end up as U+FFFD.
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
        // For E2 82 AC, cp starts as 2, becomes 0x82 and then 0x20AC, with taken reaching 3.
        size_t taken = 1;
        while (taken < length && i + taken < size) {
            const unsigned char next = static_cast<unsigned char>(s[i + taken]);
            if (next < low || next > high)
                break;
            cp = (cp << 6) | (next & 0x3Fu);
            // Only the second byte has a narrowed range, so the full one returns for the rest.
            low = 0x80;
            high = 0xBF;
            ++taken;
        }
        // Steps over the accepted bytes only, so the byte that broke a sequence is read again as a
        // lead: E2 82 41 gives one U+FFFD and then "A".
        i += taken;
        AppendCodePoint(out, length && taken == length ? cp : 0xFFFD);
    }
    return CString(std::move(out));
}

std::string CString::ToUtf8() const {
    const std::u16string_view m_text = View();
    std::string out;
    out.reserve(m_text.size());
    for (size_t i = 0; i < m_text.size(); ++i) {
        char32_t cp = m_text[i];
        // Joins a high surrogate with the low one after it: 0xD83D and 0xDE00 give 0x1F600. The
        // bound on i + 1 makes a high surrogate at the very end count as lone.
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
            // Three bytes carry 4, 6 and 6 bits: 0x20AC becomes E2 82 AC.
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

// A null pointer empties the text. The argument may point into this very text, as Assign allows
// for that.
CString& CString::operator=(const char16_t* text) {
    Assign(text ? text : u"", Length(text));
    return *this;
}

CString& CString::operator+=(const char16_t* text) {
    Append(text, static_cast<int>(Length(text)));
    return *this;
}

// Only the sign of the result has meaning. This side is compared over its full length, the other
// up to its null.
int CString::Compare(const char16_t* other) const {
    return View().compare(other ? other : u"");
}

int CompareTextNoCase(const char16_t* a, const char16_t* b) {
    if (!a)
        a = u"";
    if (!b)
        b = u"";
    for (;; ++a, ++b) {
        char16_t x = CharToLower(*a), y = CharToLower(*b);
        // The end of a text reads as 0 and so sorts first: "ab" against "ABC" gives -1.
        if (x != y)
            return x < y ? -1 : 1;
        if (!x)
            return 0;
    }
}

int CString::CompareNoCase(const char16_t* other) const {
    return CompareTextNoCase(m_data, other);
}

// A start equal to the length is allowed and finds nothing; a start outside the text gives -1
// instead of being clamped.
int CString::Find(char16_t ch, int start) const {
    const std::u16string_view m_text = View();
    if (start < 0 || static_cast<size_t>(start) > m_text.size())
        return -1;
    size_t pos = m_text.find(ch, static_cast<size_t>(start));
    return pos == std::u16string_view::npos ? -1 : static_cast<int>(pos);
}

// An empty or null sub matches at start itself, even when start is the length.
int CString::Find(const char16_t* sub, int start) const {
    const std::u16string_view m_text = View();
    if (start < 0 || static_cast<size_t>(start) > m_text.size())
        return -1;
    size_t pos = m_text.find(sub ? sub : u"", static_cast<size_t>(start));
    return pos == std::u16string_view::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char16_t ch) const {
    const std::u16string_view m_text = View();
    size_t pos = m_text.rfind(ch);
    return pos == std::u16string_view::npos ? -1 : static_cast<int>(pos);
}

// An empty or null set matches nothing and gives -1.
int CString::FindOneOf(const char16_t* set) const {
    const std::u16string_view m_text = View();
    size_t pos = m_text.find_first_of(set ? set : u"");
    return pos == std::u16string_view::npos ? -1 : static_cast<int>(pos);
}

CString CString::Left(int count) const {
    if (count <= 0)
        return CString();
    return CString(m_data, std::min(count, GetLength()));
}

CString CString::Right(int count) const {
    const std::u16string_view m_text = View();
    if (count <= 0)
        return CString();
    if (static_cast<size_t>(count) >= m_text.size())
        return *this;
    // For "abcde" and a count of 2 the copy starts at offset 3.
    return CString(m_data + (m_text.size() - static_cast<size_t>(count)), count);
}

CString CString::Mid(int first) const {
    return Mid(first, GetLength());
}

// A negative first becomes 0 without shortening count: Mid(-2, 3) of "abcdef" is "abc". A count
// running past the end is cut off by substr.
CString CString::Mid(int first, int count) const {
    const std::u16string_view m_text = View();
    if (first < 0)
        first = 0;
    if (count <= 0 || static_cast<size_t>(first) >= m_text.size())
        return CString();
    const std::u16string_view part =
        m_text.substr(static_cast<size_t>(first), static_cast<size_t>(count));
    return CString(part.data(), static_cast<int>(part.size()));
}

// Each unit maps to one unit, so the length stands and the change is made in place. An empty text
// never enters the loop, which keeps the shared block unwritten.
CString& CString::MakeLower() {
    for (int i = 0; i < GetLength(); ++i)
        m_data[i] = CharToLower(m_data[i]);
    return *this;
}

CString& CString::MakeUpper() {
    for (int i = 0; i < GetLength(); ++i)
        m_data[i] = CharToUpper(m_data[i]);
    return *this;
}

namespace {
// Space and the controls from tab to carriage return; a no-break space, 0xA0, does not count.
bool IsSpace(char16_t c) {
    return c == u' ' || (c >= 0x09 && c <= 0x0D);
}
// A null set holds nothing, so trimming with one changes nothing.
bool InSet(char16_t c, const char16_t* set) {
    for (; set && *set; ++set)
        if (*set == c)
            return true;
    return false;
}
} // namespace

// The right end goes first, so that TrimLeft has fewer characters to move.
CString& CString::Trim() {
    return TrimRight().TrimLeft();
}

CString& CString::TrimLeft() {
    const size_t size = Head()->length;
    size_t i = 0;
    while (i < size && IsSpace(m_data[i]))
        ++i;
    // The source lies inside this text, which Assign permits. When every character was blank, size
    // - i is 0 and the text becomes empty.
    if (i)
        Assign(m_data + i, size - i);
    return *this;
}

CString& CString::TrimRight() {
    size_t n = Head()->length;
    while (n > 0 && IsSpace(m_data[n - 1]))
        --n;
    if (n != Head()->length)
        Assign(m_data, n);
    return *this;
}

CString& CString::TrimRight(const char16_t* set) {
    size_t n = Head()->length;
    while (n > 0 && InSet(m_data[n - 1], set))
        --n;
    if (n != Head()->length)
        Assign(m_data, n);
    return *this;
}

CString& CString::TrimLeft(const char16_t* set) {
    const size_t size = Head()->length;
    size_t i = 0;
    while (i < size && InSet(m_data[i], set))
        ++i;
    if (i)
        Assign(m_data + i, size - i);
    return *this;
}

int CString::Replace(const char16_t* oldText, const char16_t* newText) {
    size_t oldLen = Length(oldText);
    // An empty search text would match at each position without moving on, so the loop below would
    // not end.
    if (oldLen == 0)
        return 0;
    const std::u16string_view text = View();
    const std::u16string_view repl(newText ? newText : u"");
    std::u16string out;
    int count = 0;
    size_t pos = 0;
    for (;;) {
        size_t hit = text.find(oldText, pos, oldLen);
        if (hit == std::u16string_view::npos)
            break;
        out.append(text.substr(pos, hit - pos));
        out.append(repl);
        // Goes on behind the match, so inserted text is not searched again and matches do not
        // overlap: replacing "aa" by "b" in "aaa" gives "ba" and a count of 1.
        pos = hit + oldLen;
        ++count;
    }
    if (count) {
        out.append(text.substr(pos));
        // Comes last because text, and perhaps newText, point into the block that Assign may free.
        Assign(out.data(), out.size());
    }
    return count;
}

int CString::Remove(char16_t ch) {
    const size_t before = Head()->length;
    size_t kept = 0;
    for (size_t i = 0; i < before; ++i)
        if (m_data[i] != ch)
            m_data[kept++] = m_data[i];
    // The header still has the old length until Assign stores the new one: removing "-" from
    // "a-b-c" leaves kept at 3 and returns 2.
    if (kept != before)
        Assign(m_data, kept);
    return static_cast<int>(before - kept);
}

// An index outside the text is moved to the nearer end, and a null text inserts nothing. Working
// on a copy lets text point into this object.
int CString::Insert(int index, const char16_t* text) {
    if (index < 0)
        index = 0;
    if (index > GetLength())
        index = GetLength();
    std::u16string out = Str();
    out.insert(static_cast<size_t>(index), text ? text : u"");
    Assign(out.data(), out.size());
    return GetLength();
}

int CString::Delete(int index, int count) {
    if (index < 0)
        index = 0;
    if (count > 0 && index < GetLength()) {
        std::u16string out = Str();
        // erase stops at the end of the text: Delete(1, 10) on "abc" leaves "a" and returns 1.
        out.erase(static_cast<size_t>(index), static_cast<size_t>(count));
        Assign(out.data(), out.size());
    }
    return GetLength();
}

void CString::Format(const char16_t* format, ...) {
    std::string narrow;
    // vsnprintf needs a narrow format, so a unit outside ASCII becomes "?".
    for (const char16_t* p = format; p && *p; ++p)
        narrow += static_cast<char>(*p < 0x80 ? *p : '?');
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring call uses up its argument list, so it gets a copy and args stays fresh for the
    // call that writes.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, narrow.c_str(), copy);
    va_end(copy);
    // The extra byte is for the null that vsnprintf writes. A failed measurement gives a negative
    // n, which skips the second call and leaves the text empty.
    std::vector<char> buf(n > 0 ? static_cast<size_t>(n) + 1 : 1);
    if (n > 0)
        std::vsnprintf(buf.data(), buf.size(), narrow.c_str(), args);
    va_end(args);
    std::u16string out;
    // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended into a
    // unit such as 0xFF80.
    for (int i = 0; i < n; ++i)
        out += static_cast<char16_t>(static_cast<unsigned char>(buf[static_cast<size_t>(i)]));
    Assign(out.data(), out.size());
}
