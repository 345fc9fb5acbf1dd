// Decodes any bytes as UTF-8: a markup character or a terminator appears only
// where the input holds that very byte, no lone surrogate comes out, valid
// text encodes back to the same bytes, and decoding what encoding gives is
// the same text.
#include "framework/CString.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
[[noreturn]] void Finding(const char* what) {
    std::fprintf(stderr, "FuzzUtf8: %s\n", what);
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const CString text = CString::FromUtf8(bytes);
    const std::u16string& units = text.Str();

    for (char markup : std::string("<>/=\"'&!?\0", 10)) {
        size_t in = 0, out = 0;
        for (char b : bytes)
            in += b == markup;
        for (char16_t u : units)
            out += u == static_cast<char16_t>(static_cast<unsigned char>(markup));
        if (in != out)
            Finding("a markup character that the bytes did not hold");
    }
    bool replaced = false;
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        replaced = replaced || u == 0xFFFD;
        if (u >= 0xD800 && u < 0xDC00) {
            if (i + 1 >= units.size() || units[i + 1] < 0xDC00 || units[i + 1] >= 0xE000)
                Finding("a lone high surrogate");
            ++i;
        } else if (u >= 0xDC00 && u < 0xE000) {
            Finding("a lone low surrogate");
        }
    }

    const std::string encoded = text.ToUtf8();
    if (!replaced && encoded != bytes)
        Finding("valid text does not encode back to its bytes");
    if (CString::FromUtf8(encoded).Str() != units)
        Finding("decoding the encoded text gives another text");
    return 0;
}
