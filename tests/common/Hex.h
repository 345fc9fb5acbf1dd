// Hex-text helpers for byte-exact tests: "FF FE FF 00" <-> bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

std::vector<std::uint8_t> FromHex(const std::string& text);
std::string ToHex(const std::vector<std::uint8_t>& bytes);
