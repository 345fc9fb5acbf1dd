// Stored records of a new object whose menu is one chain of nested items,
// written byte by byte so that they can be deeper than the object would
// store itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Bytes of one stored item without its nested list: five empty Unicode texts
// and the expanded flag.
constexpr size_t kChainItemBytes = 5 * 4 + 4;
// Bytes before the first item of a record: the version and the item count.
constexpr size_t kChainHeadBytes = 4 + 2;

// A version-102 record whose item list holds one item, which holds one item,
// and so on, depth items in all; the settings after the list are those of a
// new object.
std::vector<std::uint8_t> DeepRecord(int depth);

// Offset in DeepRecord's bytes at which the item of the given level (1 for
// the top-level item) starts.
constexpr size_t ChainItemOffset(int level) {
    return kChainHeadBytes + static_cast<size_t>(level - 1) * (kChainItemBytes + 2);
}
