// CMapStringToString keeps small maps without a hash index and builds one as
// they grow: lookups, replacements, removals and the insertion-order walk
// must be the same on both sides of that line and across it.
#include "framework/CMapStringToString.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {
CString Key(int i) {
    return CString::FromUtf8("key" + std::to_string(i));
}

// The map's walk as (key, value) pairs.
std::vector<std::pair<CString, CString>> Walk(const CMapStringToString& map) {
    std::vector<std::pair<CString, CString>> out;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        CString k, v;
        map.GetNextAssoc(pos, k, v);
        out.emplace_back(k, v);
    }
    return out;
}
} // namespace

TEST(MapSizes, SmallAndIndexedMapsBehaveAlike) {
    for (int size : {0, 1, 3, 15, 16, 17, 40, 200}) {
        CMapStringToString map;
        std::vector<std::pair<CString, CString>> expected; // insertion order
        for (int i = 0; i < size; ++i) {
            map.SetAt(Key(i), Key(i + 1000));
            expected.emplace_back(Key(i), Key(i + 1000));
        }
        // Replacing keeps the place; removing every third leaves holes.
        for (int i = 0; i < size; i += 2) {
            map.SetAt(Key(i), u"again");
            expected[static_cast<size_t>(i)].second = u"again";
        }
        std::vector<std::pair<CString, CString>> kept;
        for (int i = 0; i < size; ++i) {
            if (i % 3 == 1)
                EXPECT_TRUE(map.RemoveKey(Key(i))) << size << " " << i;
            else
                kept.push_back(expected[static_cast<size_t>(i)]);
        }
        EXPECT_FALSE(map.RemoveKey(u"absent"));
        ASSERT_EQ(map.GetCount(), static_cast<int>(kept.size())) << size;
        EXPECT_EQ(Walk(map), kept) << size;
        for (int i = 0; i < size + 2; ++i) {
            CString value;
            bool present = i < size && i % 3 != 1;
            ASSERT_EQ(map.Lookup(Key(i), value), present) << size << " " << i;
            if (present) {
                EXPECT_EQ(value, i % 2 == 0 ? CString(u"again") : Key(i + 1000));
            }
        }
        // Removed keys come back at the end of the walk.
        map.SetAt(Key(1), u"back");
        if (size > 1) {
            EXPECT_EQ(Walk(map).back(), std::make_pair(Key(1), CString(u"back"))) << size;
        }
        map.RemoveAll();
        EXPECT_TRUE(map.IsEmpty());
        EXPECT_EQ(map.GetStartPosition(), nullptr);
    }
}
