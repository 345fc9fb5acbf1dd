/*
 * Turns integers, colours, font sizes and floats into the text used in generated output, and reads
 * integers and separated fields back out of text. The Append functions do the formatting at the
 * end of the caller's string, and the functions that return a string run them on an empty one.
 * Floats take an exact integer route first and go through printf formatting when that route
 * declines, which it does before it has written anything. Nothing is kept between calls; the
 * tables are constant.
 */
#include "ValueFormat.h"

#include <climits>
#include <cmath>
#include <cstdint>

void AppendInt(CString& text, int value) {
    // The longest result, "-2147483648", has 11 characters. No terminator is stored, as Append is
    // given the length.
    char16_t digits[12];
    int n = 0;
    // In unsigned arithmetic, so that the most negative value has its digits.
    unsigned magnitude =
        value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    // The body runs at least once, so 0 gives "0". Digits come out lowest first and are reversed
    // below.
    do {
        digits[n++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0)
        digits[n++] = u'-';
    char16_t out[12];
    for (int i = 0; i < n; ++i)
        out[i] = digits[n - 1 - i];
    text.Append(out, n);
}

CString IntToString(int value) {
    CString s;
    AppendInt(s, value);
    return s;
}

CString FontSizeToPixels(int points) {
    struct Range {
        int upTo;
        const char16_t* text;
    };
    // The first row whose limit is not below the size wins, so the rows must stay in ascending
    // order. Size 17 has no row of its own and takes that of 18, "24"; sizes below 6, negative
    // ones included, give "8", and sizes above 96 fall through to "12".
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

void AppendColorHex(CString& text, COLORREF color) {
    static const char16_t kHex[] = u"0123456789ABCDEF";
    char16_t out[7] = {u'#'};
    for (int i = 0; i < 3; ++i) {
        // A COLORREF holds red in its lowest byte, so going upwards gives the red, green, blue
        // order of CSS: 0x0080FF becomes "#FF8000". The top byte is ignored.
        unsigned byte = (static_cast<unsigned>(color) >> (8 * i)) & 0xFF;
        out[1 + 2 * i] = kHex[byte >> 4];
        out[2 + 2 * i] = kHex[byte & 0xF];
    }
    text.Append(out, 7);
}

CString ColorToHex(COLORREF color) {
    CString s;
    AppendColorHex(s, color);
    return s;
}

// Fields count from 0: index 1 of "a;b;c" is "b". A field that does not exist gives an empty text,
// just like one that is empty.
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

namespace {
// printf's "%.*f" of a float, then its fraction without trailing zeros.
CString FormattedFloat(float value, int decimals) {
    CString format = CString(u"%.") + IntToString(decimals) + u"f";
    CString formatted;
    formatted.Format(format, static_cast<double>(value));
    // The number is split before trimming, so that the zeros of a whole part such as "100" are
    // kept. A text without a point, such as that of an infinity, comes back as the whole part.
    CString whole = GetSubString(formatted, 0, u'.');
    CString fraction = GetSubString(formatted, 1, u'.');
    fraction.TrimRight(u".0");
    if (fraction.IsEmpty())
        return whole;
    return whole + u"." + fraction;
}

// The same text from the float's exact binary value in integers: the value
// is m * 2^shift with m below 2^24. Returns false where that does not fit in
// 64 bits, for values that are not finite, and for exact ties, which are
// left to printf's own rounding.
bool AppendExactFloat(CString& text, float value, int decimals) {
    // With at most 9 decimals the scale stays below 2^30, which the 64-bit bounds below depend on.
    if (decimals < 0 || decimals > 9 || !std::isfinite(value))
        return false;
    std::uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    int exponent;
    float mantissa = std::frexp(std::fabs(value), &exponent);
    // frexp gives a fraction from 0.5 up to 1, or 0 for zero. A float has 24 significant bits, so
    // multiplying by 2^24 leaves an integer and loses nothing.
    std::uint64_t m = static_cast<std::uint64_t>(std::ldexp(mantissa, 24));
    int shift = exponent - 24;
    std::uint64_t scaled; // the value times 10^decimals, rounded
    if (shift >= 0) {
        // The product is below 2^54, so a shift of up to 9 stays below 2^63.
        if (shift > 9)
            return false;
        scaled = (m * scale) << shift;
    } else {
        int k = -shift;
        std::uint64_t product = m * scale; // below 2^54
        // Half a unit is at least 2^59 here, more than the product can reach. The branch also
        // keeps the shifts below under 64, beyond which they are undefined.
        if (k >= 60) {
            scaled = 0; // below half a unit of the last decimal
        } else {
            // The bits about to be shifted out decide the rounding. 4.8 with two decimals has k =
            // 21 and product 1006633000: the quotient is 480 and the rest 40, far below half, so
            // the result is "4.8".
            std::uint64_t rest = product & ((std::uint64_t(1) << k) - 1);
            std::uint64_t half = std::uint64_t(1) << (k - 1);
            scaled = product >> k;
            if (rest == half)
                return false;
            if (rest > half)
                ++scaled;
        }
    }
    std::uint64_t whole = scaled / scale, fraction = scaled % scale;
    // The sign bit is tested rather than value < 0, so negative zero gives "-0" as printf does. No
    // return of false may follow this first write, or the caller would append a second number
    // after it.
    if (std::signbit(value))
        text += u'-';
    char16_t digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char16_t>(u'0' + whole % 10);
        whole /= 10;
    } while (whole);
    while (n)
        text += digits[--n];
    // The fraction's digits, trailing zeros left off.
    int width = decimals;
    // Width counts the digits still to write, so zeros after the point survive: 1.05 with two
    // decimals leaves fraction 5 at width 2, written as "05".
    while (width > 0 && fraction % 10 == 0) {
        fraction /= 10;
        --width;
    }
    if (width == 0)
        return true;
    text += u'.';
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = static_cast<char16_t>(u'0' + fraction % 10);
        fraction /= 10;
    }
    text.Append(digits, width);
    return true;
}
} // namespace

void AppendFloat(CString& text, float value, int decimals) {
    // A false result must leave text untouched, because the fallback appends the complete number.
    if (!AppendExactFloat(text, value, decimals))
        text += FormattedFloat(value, decimals);
}

CString FloatToString(float value, int decimals) {
    CString text;
    AppendFloat(text, value, decimals);
    return text;
}

bool HasCssUnit(const CString& text) {
    // The unit may stand anywhere in the text, and "rem" is found through its "em".
    return text.Find(u"%") >= 0 || text.Find(u"em") >= 0 || text.Find(u"pt") >= 0 ||
           text.Find(u"px") >= 0;
}

int LeadingInt(const CString& text) {
    int i = 0, n = text.GetLength();
    while (i < n && (text[i] == u' ' || (text[i] >= 0x09 && text[i] <= 0x0D)))
        ++i;
    bool negative = false;
    // One sign is consumed, so "+-5" stops at the minus and gives 0.
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    long long v = 0;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        v = v * 10 + (text[i] - u'0');
        // The cap is one above INT_MAX so that -2147483648 can still be reached. Further digits
        // are read but keep hitting the cap.
        if (v > static_cast<long long>(INT_MAX) + 1)
            v = static_cast<long long>(INT_MAX) + 1; // saturate instead of overflowing
    }
    if (negative)
        v = -v;
    // Needed for positive values alone: "99999999999" gives 2147483647, while its negative already
    // ends at -2147483648.
    if (v > INT_MAX)
        v = INT_MAX;
    return static_cast<int>(v);
}
