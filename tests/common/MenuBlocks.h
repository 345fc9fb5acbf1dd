// Menus in their clipboard form for tests: items with five given texts, the
// block a list writes, and blocks nested deeper than any writer would make.
#pragma once

#include "model/CMenuBarItem.h"

#include <cstdint>
#include <vector>

CMenuBarItem Bar(const char16_t* text, const char16_t* url, const char16_t* target,
                 const char16_t* icon, const char16_t* textCopy);

// The block WriteMenuPayload writes for the list; empty when it refuses.
std::vector<std::uint8_t> PayloadOf(const CMenuBarItemArray& items);

// A block of one item in each of depth nested levels, all texts empty,
// written byte by byte so that it can be deeper than the writer allows.
std::vector<std::uint8_t> ChainBlock(int depth);
// Where the item of that level (1: the top-level item) starts in ChainBlock;
// ChainLevelOffset(depth + 1) is the block's length.
constexpr std::uint64_t ChainLevelOffset(int level) {
    return static_cast<std::uint64_t>(level - 1) * (2 + 5 * 4) + 2;
}

// A block of topLevel items, each with subItems sub-items of its own, all
// texts empty, written byte by byte so that it can hold more items than the
// writer allows.
std::vector<std::uint8_t> WideBlock(int topLevel, int subItems);
// Bytes of an item of those blocks without its list: five empty texts.
constexpr std::uint64_t kEmptyItemTexts = 5 * 4;
// Bytes of a count in the archive's form.
constexpr std::uint64_t CountBytes(std::uint64_t count) {
    return count < 0xFFFF ? 2 : 6;
}
