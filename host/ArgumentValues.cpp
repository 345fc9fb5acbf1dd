/*
 * Turns option and argument text into rectangles, colours and number lists, and tests element
 * identifiers. The list readers cut their text with Split and pass the parts to
 * HostContext::ParseInt. The three parsers return false at the first wrong part and write their
 * output only after the whole text has been accepted, so a refusal leaves the caller's value as it
 * was.
 */
#include "ArgumentValues.h"

#include "HostCommand.h"

namespace {
// The parts of text between separators, empty parts included.
std::vector<CString> Split(const CString& text, char16_t separator) {
    std::vector<CString> parts;
    int start = 0;
    for (;;) {
        const int at = text.Find(separator, start);
        if (at < 0) {
            // What follows the last separator is a part too: n separators give n + 1 parts, and
            // "1,2," ends with an empty one.
            parts.push_back(text.Mid(start));
            return parts;
        }
        parts.push_back(text.Mid(start, at - start));
        start = at + 1;
    }
}
} // namespace

namespace ArgumentValues {
bool ParseRect(const CString& text, RECT& rect) {
    const std::vector<CString> parts = Split(text, u',');
    int v[4];
    if (parts.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i)
        if (!HostContext::ParseInt(parts[i], v[i]))
            return false;
    // An empty rectangle is one; a turned-over one is not.
    if (v[2] < v[0] || v[3] < v[1])
        return false;
    rect = RECT{v[0], v[1], v[2], v[3]};
    return true;
}

bool ParseColor(const CString& text, COLORREF& color) {
    if (text.GetLength() != 7 || text[0] != u'#')
        return false;
    unsigned value = 0;
    for (int i = 1; i < 7; ++i) {
        const char16_t c = text[i];
        const int digit = c >= u'0' && c <= u'9'   ? c - u'0'
                          : c >= u'A' && c <= u'F' ? c - u'A' + 10
                          : c >= u'a' && c <= u'f' ? c - u'a' + 10
                                                   : -1;
        if (digit < 0)
            return false;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    // A COLORREF keeps red in its lowest byte, so the order turns round: "#4CAF50" reads as
    // 0x4CAF50 and becomes 0x0050AF4C.
    color = RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    return true;
}

bool ParseBreakpoints(const CString& text, std::vector<int>& numbers) {
    CString list(text);
    // With one separator left, a single Split serves mixed lists such as "1;2,3".
    list.Replace(u",", u";");
    std::vector<int> found;
    for (const CString& part : Split(list, u';')) {
        int n;
        if (!HostContext::ParseInt(part, n))
            return false;
        found.push_back(n);
    }
    numbers = found;
    return true;
}

bool IsElementId(const CString& text) {
    return !text.IsEmpty() && text.FindOneOf(u" \t\r\n\"'<>&") < 0;
}
} // namespace ArgumentValues
