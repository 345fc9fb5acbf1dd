/*
 * Checks the containers: a growing array, a text-to-text map and a list of pointers. Array and
 * list keep their order through inserts and removals, and the array grows in steps that keep
 * appending cheap. Map and list are walked with a POSITION that each call moves on and that
 * becomes null at the end. Each test fills its own container.
 */
#include "framework/CArray.h"
#include "framework/CMapStringToString.h"
#include "framework/CObList.h"
#include "framework/CStringArray.h"

#include <gtest/gtest.h>

#include <map>

TEST(CArray, GrowthIsGeometric) {
    // Capacity after growing past it: max(requested, capacity + max(size/2, 4)).
    CArray<int> a;
    std::vector<int> capacities;
    for (int i = 0; i < 200000; ++i) {
        int before = a.GetCapacity();
        int size = a.GetSize();
        // Growth happens when size equals capacity: 0 to 4, 4 to 8, 8 to 12 by the minimum step of
        // 4, then 12 to 18 by half the size.
        a.Add(i);
        if (a.GetCapacity() != before) {
            int grow = std::max(4, size / 2);
            EXPECT_EQ(a.GetCapacity(), std::max(size + 1, before + grow)) << "at size " << size;
            capacities.push_back(a.GetCapacity());
        }
    }
    EXPECT_EQ(capacities[0], 4);
    EXPECT_EQ(capacities[1], 8);
    EXPECT_EQ(capacities[2], 12);
    EXPECT_EQ(capacities[3], 18);
    // Each growth adds half: 200,000 appends reallocate only a few dozen times.
    EXPECT_LT(capacities.size(), 30u);
    // Capacity is at most about 300,000 here, so adding half the size would still fall short of
    // the request.
    a.SetSize(500000);
    EXPECT_EQ(a.GetCapacity(), 500000); // a large request is taken as it is
    for (int i = 0; i < 200000; ++i)
        ASSERT_EQ(a[i], i);
    // Elements added by SetSize are zero, not leftover memory.
    EXPECT_EQ(a[499999], 0);
}

TEST(CArray, InsertRemoveAndCopyKeepOrder) {
    CStringArray a;
    for (const char16_t* s : {u"b", u"d"})
        a.Add(s);
    a.InsertAt(0, CString(u"a"));
    a.InsertAt(2, CString(u"c"));
    // The index lies past the four elements, so the text goes to the end and no gap is filled in.
    a.InsertAt(10, CString(u"e"));
    // Making room shifts the elements, so the value has to be taken before the one it refers to
    // moves.
    a.InsertAt(1, a[0]); // an element of the array itself
    ASSERT_EQ(a.GetSize(), 6);
    const char16_t* expected[] = {u"a", u"a", u"b", u"c", u"d", u"e"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(a[i], CString(expected[i]));
    a.RemoveAt(0, 2);
    EXPECT_EQ(a[0], CString(u"b"));
    EXPECT_EQ(a.GetSize(), 4);
    CStringArray b;
    b.Add(u"x");
    // Copy replaces what was there: the "x" is gone and the size is 4, not 5.
    b.Copy(a);
    EXPECT_EQ(b.GetSize(), 4);
    EXPECT_EQ(b[3], CString(u"e"));
    b.SetSize(1);
    EXPECT_EQ(b.GetSize(), 1);
}

TEST(CMapStringToString, SetLookupReplaceRemoveAndWalk) {
    CMapStringToString m;
    m.SetAt(u"-1", u"10");
    m.SetAt(u"768", u"14");
    m.SetAt(u"-1", u"12"); // replaces, keeps one entry
    CString v;
    EXPECT_EQ(m.GetCount(), 2);
    ASSERT_TRUE(m.Lookup(u"-1", v));
    EXPECT_EQ(v, CString(u"12"));
    EXPECT_FALSE(m.Lookup(u"1", v));
    EXPECT_TRUE(m.RemoveKey(u"-1"));
    EXPECT_FALSE(m.RemoveKey(u"-1"));
    for (int i = 0; i < 100; ++i)
        m[CString::FromUtf8(std::to_string(i))] = u"v";
    // Keys 90 to 99 and "768" remain, the 11 entries counted below.
    for (int i = 0; i < 90; ++i)
        m.RemoveKey(CString::FromUtf8(std::to_string(i)));
    std::map<std::string, std::string> seen;
    // The walk promises no order, so the pairs are collected in a map and looked up by key.
    for (POSITION pos = m.GetStartPosition(); pos;) {
        CString key, value;
        m.GetNextAssoc(pos, key, value);
        seen[key.ToUtf8()] = value.ToUtf8();
    }
    EXPECT_EQ(seen.size(), 11u);
    EXPECT_EQ(seen["768"], "14");
    EXPECT_EQ(seen["95"], "v");
    m.RemoveAll();
    EXPECT_EQ(m.GetStartPosition(), nullptr);
}

TEST(CObList, WalksBothWaysAndRemoves) {
    // Made-up addresses: the list may only store and return these pointers, since following or
    // deleting one would crash.
    CObject* items[3] = {reinterpret_cast<CObject*>(0x10), reinterpret_cast<CObject*>(0x20),
                         reinterpret_cast<CObject*>(0x30)};
    CObList list;
    list.AddTail(items[1]);
    list.AddHead(items[0]);
    // This position is used again after the middle element is removed, so removing one node must
    // leave the others' positions valid.
    POSITION last = list.AddTail(items[2]);
    EXPECT_EQ(list.GetCount(), 3);
    POSITION pos = list.GetHeadPosition();
    for (CObject* expected : items)
        EXPECT_EQ(list.GetNext(pos), expected);
    EXPECT_EQ(pos, nullptr);
    list.RemoveAt(list.FindIndex(1));
    pos = list.GetTailPosition();
    EXPECT_EQ(list.GetPrev(pos), items[2]);
    // With the middle node gone, the step back from the tail must lead straight to the head.
    EXPECT_EQ(list.GetPrev(pos), items[0]);
    EXPECT_EQ(pos, nullptr);
    list.RemoveAt(last);
    // With one element left, head and tail must both be that element.
    EXPECT_EQ(list.GetHead(), items[0]);
    EXPECT_EQ(list.GetTail(), items[0]);
}
