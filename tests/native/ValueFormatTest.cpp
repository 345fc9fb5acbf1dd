// The six formatters whose output is part of every generated text.
#include "output/ValueFormat.h"

#include <gtest/gtest.h>

#include <climits>

// INT_MIN is the row to keep: its magnitude does not fit an int, so a formatter that negates the
// value before taking digits would overflow there. The row 1000000 fixes that digits are not
// grouped.
TEST(ValueFormat, IntToStringIsPlainDecimal) {
    const struct {
        int value;
        const char* text;
    } cases[] = {{0, "0"},
                 {-5, "-5"},
                 {7, "7"},
                 {1000000, "1000000"},
                 {INT_MAX, "2147483647"},
                 {INT_MIN, "-2147483648"}};
    for (const auto& c : cases)
        EXPECT_EQ(IntToString(c.value).ToUtf8(), c.text) << c.value;
}

// The table answers in steps, and rows stand at both edges of a step: 29 and 32 points both give
// "43", while 33 starts the step of "48". Everything up to 6 gives "8". Past the last step the
// result falls back instead of growing: 96 gives "128", but 97 and INT_MAX give "12".
TEST(ValueFormat, FontSizeToPixelsFollowsTheSizeTable) {
    // Each offered size, the sizes between two offered ones (they take the
    // next larger text) and both ends of the table.
    const struct {
        int points;
        const char* text;
    } cases[] = {
        {INT_MIN, "8"}, {-3, "8"},   {0, "8"},   {6, "8"},    {7, "9.3"},      {8, "11"},
        {9, "12"},      {10, "13"},  {11, "15"}, {12, "16"},  {13, "17"},      {14, "19"},
        {15, "20"},     {16, "21"},  {17, "24"}, {18, "24"},  {19, "27"},      {20, "27"},
        {21, "29"},     {22, "29"},  {23, "32"}, {24, "32"},  {25, "35"},      {26, "35"},
        {27, "37"},     {28, "37"},  {29, "43"}, {32, "43"},  {33, "48"},      {36, "48"},
        {37, "53"},     {40, "53"},  {41, "64"}, {48, "64"},  {49, "75"},      {56, "75"},
        {57, "85"},     {64, "85"},  {65, "96"}, {72, "96"},  {73, "107"},     {80, "107"},
        {81, "128"},    {96, "128"}, {97, "12"}, {100, "12"}, {INT_MAX, "12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FontSizeToPixels(c.points).ToUtf8(), c.text) << c.points << " points";
}

// A COLORREF keeps red in its lowest byte, so the text reads the bytes in the reverse order of the
// hexadecimal number. 0x12ABCDEF has red EF, green CD and blue AB and gives "#EFCDAB"; the 0x12 on
// top is dropped.
TEST(ValueFormat, ColorToHexWritesRedGreenBlueAndIgnoresTheTopByte) {
    const struct {
        COLORREF color;
        const char* text;
    } cases[] = {
        {RGB(0x4C, 0xAF, 0x50), "#4CAF50"},
        {RGB(255, 255, 255), "#FFFFFF"},
        {0, "#000000"},
        {RGB(1, 2, 3), "#010203"},
        {0xFF50AF4Cu, "#4CAF50"},
        {0x12ABCDEFu, "#EFCDAB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorToHex(c.color).ToUtf8(), c.text) << std::hex << c.color;
}

// Fields count from zero and an empty field keeps its place: in "a||b" field 1 is empty and field
// 2 is "b". An index past the last field also gives an empty string, so a caller cannot tell a
// missing field from an empty one.
TEST(ValueFormat, GetSubStringReadsFields) {
    const struct {
        const char16_t* text;
        int index;
        char16_t separator;
        const char* field;
    } cases[] = {
        {u"14|x", 0, u'|', "14"},  {u"14|x", 1, u'|', "x"},
        {u"14|x", 2, u'|', ""},    {u"14", 0, u'|', "14"},
        {u"14", 1, u'|', ""},      {u"a||b", 0, u'|', "a"},
        {u"a||b", 1, u'|', ""},    {u"a||b", 2, u'|', "b"},
        {u"a||b", 3, u'|', ""},    {u"", 0, u'|', ""},
        {u"|", 0, u'|', ""},       {u"|", 1, u'|', ""},
        {u"4.8000", 0, u'.', "4"}, {u"4.8000", 1, u'.', "8000"},
        {u"a.b|c", 1, u'|', "c"},  {u"png|images|x", 1, u'|', "images"},
    };
    for (const auto& c : cases) {
        // A named string instead of a temporary, so that it can be compared with a fresh copy
        // after the call.
        CString text(c.text);
        EXPECT_EQ(GetSubString(text, c.index, c.separator).ToUtf8(), c.field)
            << CString(c.text).ToUtf8() << " field " << c.index;
        EXPECT_EQ(text, CString(c.text)) << "the text itself is not changed";
    }
}

// The value is rounded to the given decimals first and trimmed afterwards: 4.8 with 0 decimals
// gives "5", and 9.6 with 2 passes from "9.60" to "9.6". Trimming must stop at the point, or "100"
// would lose its own zeros. The sign survives rounding to zero, hence "-0". The float nearest to
// 1.005 lies just below it, so two decimals give "1.00" and then "1".
TEST(ValueFormat, FloatToStringDropsTrailingZerosAndThePoint) {
    const struct {
        float value;
        int decimals;
        const char* text;
    } cases[] = {
        {4.8f, 4, "4.8"},        {24.0f, 4, "24"},   {9.6f, 2, "9.6"}, {0.0f, 2, "0"},
        {0.25f, 4, "0.25"},      {4.8f, 0, "5"},     {24.0f, 0, "24"}, {-0.001f, 2, "-0"},
        {-9.6f, 2, "-9.6"},      {4.6f, 4, "4.6"},   {9.2f, 2, "9.2"}, {5.0f, 4, "5"},
        {10.0f, 2, "10"},        {100.0f, 4, "100"}, {1.005f, 2, "1"}, {4.4f, 0, "4"},
        {-4.6f, 0, "-5"},        {1e-5f, 4, "0"},    {0.1f, 8, "0.1"}, {123456.0f, 2, "123456"},
        {0.30000001f, 4, "0.3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToString(c.value, c.decimals).ToUtf8(), c.text)
            << c.value << " with " << c.decimals << " decimals";
}

// The unit may stand anywhere and needs no number beside it, so "x1em2" and "px" count as having
// one.
TEST(ValueFormat, HasCssUnitIsACaseSensitiveSubstringSearch) {
    const struct {
        const char16_t* text;
        bool unit;
    } cases[] = {
        {u"250", false}, {u"auto", false}, {u"12PX", false}, {u"", false},    {u"50 %", true},
        {u"50%", true},  {u"10em", true},  {u"1rem", true},  {u"12pt", true}, {u"300px", true},
        {u"px", true},   {u"x1em2", true}, {u"EM", false},   {u"p t", false}, {u"%", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasCssUnit(c.text), c.unit) << CString(c.text).ToUtf8();
}

// Zero is also the answer for text without a leading number, so a caller cannot tell "x" from "0".
// One sign is accepted, which makes "--4" zero, and values outside the range of int are clamped to
// INT_MAX or INT_MIN instead of wrapping.
TEST(ValueFormat, LeadingIntReadsTheLeadingDecimalInteger) {
    const struct {
        const char16_t* text;
        int value;
    } cases[] = {
        {u"12", 12},
        {u"  14", 14},
        {u"\t-3x", -3},
        {u"+7", 7},
        {u"", 0},
        {u"x", 0},
        {u"12abc", 12},
        {u"-", 0},
        {u"--4", 0},
        {u"1 2", 1},
        {u"2147483647", INT_MAX},
        {u"-2147483648", INT_MIN},
        {u"99999999999", INT_MAX},
        {u"-99999999999", INT_MIN},
        {u"007", 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeadingInt(c.text), c.value) << CString(c.text).ToUtf8();
}
