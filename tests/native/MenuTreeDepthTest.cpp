// MenuTreeDepth.h: the depth of an item and the height of a subtree in the
// General page's tree, and the bound a change must keep.
#include "editor/MenuTreeDepth.h"
#include "tests/common/VectorMenuTree.h"

#include <gtest/gtest.h>

namespace {
// A chain of count items below parent; returns the deepest.
int Chain(VectorMenuTree& tree, int parent, int count) {
    for (int i = 0; i < count; ++i)
        parent = tree.Add(parent, 0, u"L");
    return parent;
}
} // namespace

TEST(MenuTreeDepth, DepthsAndHeightsOfEveryShape) {
    // A (A1 (A1a (A1a1)), A2), B, C (C1)
    VectorMenuTree tree;
    const int a = tree.Add(0, 0, u"A");
    const int a1 = tree.Add(a, 0, u"A1");
    const int a1a = tree.Add(a1, 0, u"A1a");
    const int a1a1 = tree.Add(a1a, 0, u"A1a1");
    const int a2 = tree.Add(a, a1, u"A2");
    const int b = tree.Add(0, a, u"B");
    const int c = tree.Add(0, b, u"C");
    const int c1 = tree.Add(c, 0, u"C1");
    struct Case {
        const char* name;
        int item;
        int depth;
        int height;
    };
    const Case cases[] = {
        {"A", a, 1, 4},   {"A1", a1, 2, 3}, {"A1a", a1a, 3, 2}, {"A1a1", a1a1, 4, 1},
        {"A2", a2, 2, 1}, {"B", b, 1, 1},   {"C", c, 1, 2},     {"C1", c1, 2, 1},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(MenuTreeDepth(tree, 0, k.item), k.depth) << k.name;
        EXPECT_EQ(MenuSubtreeHeight(tree, k.item), k.height) << k.name;
    }
    EXPECT_EQ(MenuTreeDepth(tree, 0, 0), 0) << "the root";
    EXPECT_EQ(MenuSubtreeHeight(tree, 0), 0) << "no item (here the root's handle)";
    // Depth counts from the root given.
    EXPECT_EQ(MenuTreeDepth(tree, a, a1a1), 3);

    // The deepest branch is found wherever it is: a later sibling deeper
    // than the first, and a deep branch ending before a shallow sibling.
    VectorMenuTree later;
    const int top = later.Add(0, 0, u"T");
    const int first = later.Add(top, 0, u"F");
    const int second = later.Add(top, first, u"S");
    Chain(later, second, 6);
    later.Add(top, second, u"Last");
    EXPECT_EQ(MenuSubtreeHeight(later, top), 8);
    EXPECT_EQ(MenuSubtreeHeight(later, first), 1);
}

TEST(MenuTreeDepth, TheBoundIsTheDeepestStoredLevel) {
    // A subtree fits below an item when its deepest item stays within the
    // levels a stored menu may hold: the root's children are level 1.
    struct Case {
        int parentDepth;
        int height;
        bool fits;
    };
    const int max = CArchive::kMaxNesting;
    const Case cases[] = {
        {0, max, true},     {0, max + 1, false}, {max - 1, 1, true}, {max, 1, false},
        {max - 5, 5, true}, {max - 5, 6, false}, {1, max - 1, true}, {1, max, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuSubtreeFits(c.parentDepth, c.height), c.fits)
            << c.parentDepth << " + " << c.height;
}

TEST(MenuTreeDepth, AChainFarDeeperThanTheBoundCostsItsLengthAndNoStack) {
    VectorMenuTree tree;
    const int depth = 200000;
    const int deepest = Chain(tree, 0, depth);
    const int first = tree.FirstChild(0);
    EXPECT_EQ(MenuTreeDepth(tree, 0, deepest), depth);
    EXPECT_EQ(MenuSubtreeHeight(tree, first), depth);
    EXPECT_EQ(MenuSubtreeHeight(tree, deepest), 1);
    EXPECT_FALSE(MenuSubtreeFits(MenuTreeDepth(tree, 0, first), MenuSubtreeHeight(tree, first)));
}
