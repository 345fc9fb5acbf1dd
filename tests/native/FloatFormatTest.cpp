// FloatToString and the Append formatters work without printf; their text
// must be printf's own ("%.*f", then the fraction's trailing zeros and a bare
// point dropped) for every float the style sheet can meet and many more.
#include "output/ValueFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {
std::string Printf(float value, int decimals) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(value));
    std::string s = buf;
    size_t dot = s.find('.');
    if (dot == std::string::npos)
        return s;
    std::string fraction = s.substr(dot + 1);
    while (!fraction.empty() && (fraction.back() == '0' || fraction.back() == '.'))
        fraction.pop_back();
    return fraction.empty() ? s.substr(0, dot) : s.substr(0, dot) + "." + fraction;
}

void ExpectPrintfText(float value, int decimals) {
    ASSERT_EQ(FloatToString(value, decimals).ToUtf8(), Printf(value, decimals))
        << std::hexfloat << value << " with " << decimals << " decimals";
}
} // namespace

TEST(FloatFormat, BarThicknessOfEveryIconSizeNearTheUsualOnes) {
    // The style sheet writes size * 0.2 with 4 decimals, and twice it with 2.
    for (int size = -5000; size <= 5000; ++size) {
        const float thick = static_cast<float>(size) * 0.2f;
        ExpectPrintfText(thick, 4);
        ExpectPrintfText(thick, 2);
        ExpectPrintfText(thick + thick, 2);
    }
    for (int size : {INT_MIN, INT_MIN + 1, -16777217, 16777217, 33554431, INT_MAX}) {
        const float thick = static_cast<float>(size) * 0.2f;
        ExpectPrintfText(thick, 4);
        ExpectPrintfText(thick + thick, 2);
    }
}

TEST(FloatFormat, AnyFloatAtAnyPrecision) {
    std::mt19937 rng(2601);
    for (int i = 0; i < 50000; ++i) {
        std::uint32_t bits = rng();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        // Mostly values of an everyday size; every tenth from anywhere.
        if (i % 10 != 0)
            value = std::ldexp(std::fmod(std::fabs(value), 1.0f) + 0.5f,
                               static_cast<int>(rng() % 60) - 30) *
                    (rng() % 2 ? 1.0f : -1.0f);
        ExpectPrintfText(value, static_cast<int>(rng() % 10));
    }
}

TEST(FloatFormat, TiesZerosAndValuesThatAreNotNumbers) {
    const float inf = std::numeric_limits<float>::infinity();
    const float cases[] = {0.125f,   0.375f,      2.5f,    -2.5f,
                           0.03125f, 1.0f / 1024, 0.0f,    -0.0f,
                           1e-30f,   -1e-30f,     3.4e38f, -3.4e38f,
                           1e-45f,   inf,         -inf,    std::numeric_limits<float>::quiet_NaN(),
                           99.995f,  0.5f,        1.5f,    4.8f};
    for (float value : cases)
        for (int decimals = 0; decimals <= 9; ++decimals)
            ExpectPrintfText(value, decimals);
}

TEST(FloatFormat, AppendersAddToWhatIsThere) {
    CString text(u"a:");
    AppendInt(text, INT_MIN);
    text += u' ';
    AppendInt(text, 0);
    text += u' ';
    AppendColorHex(text, 0xFF0A0B0Cu);
    text += u' ';
    AppendFloat(text, 4.8f, 4);
    EXPECT_EQ(text.ToUtf8(), "a:-2147483648 0 #0C0B0A 4.8");
}
