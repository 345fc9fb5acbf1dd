#include "ValueFormat.h"

#include <climits>

CString IntToString(int value) {
    CString s;
    s.Format(u"%d", value);
    return s;
}

CString FontSizeToPixels(int points) {
    struct Range {
        int upTo;
        const char16_t* text;
    };
    static const Range kRanges[] = {
        {6, u"8"},   {7, u"9.3"}, {8, u"11"},  {9, u"12"},   {10, u"13"}, {11, u"15"}, {12, u"16"},
        {13, u"17"}, {14, u"19"}, {15, u"20"}, {16, u"21"},  {18, u"24"}, {20, u"27"}, {22, u"29"},
        {24, u"32"}, {26, u"35"}, {28, u"37"}, {32, u"43"},  {36, u"48"}, {40, u"53"}, {48, u"64"},
        {56, u"75"}, {64, u"85"}, {72, u"96"}, {80, u"107"}, {96, u"128"}};
    for (const Range& r : kRanges)
        if (points <= r.upTo)
            return CString(r.text);
    return CString(u"12");
}

CString ColorToHex(COLORREF color) {
    CString s;
    s.Format(u"#%02X%02X%02X", static_cast<unsigned>(color & 0xFF),
             static_cast<unsigned>((color >> 8) & 0xFF),
             static_cast<unsigned>((color >> 16) & 0xFF));
    return s;
}

CString GetSubString(const CString& text, int index, char16_t separator) {
    if (index < 0)
        return CString();
    int start = 0;
    for (int field = 0; field < index; ++field) {
        int sep = text.Find(separator, start);
        if (sep < 0)
            return CString();
        start = sep + 1;
    }
    int end = text.Find(separator, start);
    return end < 0 ? text.Mid(start) : text.Mid(start, end - start);
}

CString FloatToString(float value, int decimals) {
    CString format = CString(u"%.") + IntToString(decimals) + u"f";
    CString formatted;
    formatted.Format(format, static_cast<double>(value));
    CString whole = GetSubString(formatted, 0, u'.');
    CString fraction = GetSubString(formatted, 1, u'.');
    fraction.TrimRight(u".0");
    if (fraction.IsEmpty())
        return whole;
    return whole + u"." + fraction;
}

bool HasCssUnit(const CString& text) {
    return text.Find(u"%") >= 0 || text.Find(u"em") >= 0 || text.Find(u"pt") >= 0 ||
           text.Find(u"px") >= 0;
}

int LeadingInt(const CString& text) {
    int i = 0, n = text.GetLength();
    while (i < n && (text[i] == u' ' || (text[i] >= 0x09 && text[i] <= 0x0D)))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    long long v = 0;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        v = v * 10 + (text[i] - u'0');
        if (v > static_cast<long long>(INT_MAX) + 1)
            v = static_cast<long long>(INT_MAX) + 1; // saturate instead of overflowing
    }
    if (negative)
        v = -v;
    if (v > INT_MAX)
        v = INT_MAX;
    return static_cast<int>(v);
}
