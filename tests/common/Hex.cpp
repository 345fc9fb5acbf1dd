/*
 * Turns hex text into bytes and bytes into spaced upper-case pairs. Whitespace may stand anywhere,
 * even inside a pair, while an odd number of digits throws std::invalid_argument.
 */
#include "Hex.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>

std::vector<std::uint8_t> FromHex(const std::string& text) {
    std::vector<std::uint8_t> out;
    int nibble = -1;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)))
            continue;
        int v = std::isdigit(static_cast<unsigned char>(c))
                    ? c - '0'
                    : (std::toupper(static_cast<unsigned char>(c)) - 'A' + 10);
        if (v < 0 || v > 15)
            throw std::invalid_argument("not hex: " + text);
        // The first digit of a pair waits in nibble, where -1 means none: "4F" keeps 4, then
        // pushes 4 * 16 + 15 = 79.
        if (nibble < 0) {
            nibble = v;
        } else {
            out.push_back(static_cast<std::uint8_t>(nibble * 16 + v));
            nibble = -1;
        }
    }
    if (nibble >= 0)
        throw std::invalid_argument("odd hex digits: " + text);
    return out;
}

std::string ToHex(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    char buf[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(buf, sizeof buf, "%02X", bytes[i]);
        if (i)
            out += ' ';
        out += buf;
    }
    return out;
}
