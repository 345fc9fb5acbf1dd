// SaveMenuTree: the General page's tree back into the nested item list.
#include "editor/SaveMenuTree.h"
#include "tests/common/VectorMenuTree.h"

#include <gtest/gtest.h>

TEST(SaveMenuTree, KeepsOrderNestingTextsAndExpandedStates) {
    // A+ (A1 (A1a), A2), B, C (C1)
    VectorMenuTree tree;
    const int a = tree.Add(0, 0, u"A", true);
    const int a1 = tree.Add(a, 0, u"A1");
    tree.Add(a1, 0, u"A1a");
    tree.Add(a, a1, u"A2");
    const int b = tree.Add(0, a, u"B");
    const int c = tree.Add(0, b, u"C");
    tree.Add(c, 0, u"C1");

    CMenuItemArray list;
    list.Add(CMenuItem()); // appended after what the list holds
    SaveMenuTree(tree, 0, list);
    ASSERT_EQ(list.GetSize(), 4);
    EXPECT_EQ(list[1].m_text, u"A");
    EXPECT_EQ(list[1].m_url, u"A.html");
    EXPECT_EQ(list[1].m_target, u"_top");
    EXPECT_EQ(list[1].m_icon, u"home");
    EXPECT_EQ(list[1].m_textCopy, u"copy A");
    EXPECT_EQ(list[1].m_expanded, 1);
    ASSERT_EQ(list[1].m_children.GetSize(), 2);
    EXPECT_EQ(list[1].m_children[0].m_text, u"A1");
    EXPECT_EQ(list[1].m_children[0].m_expanded, 0);
    ASSERT_EQ(list[1].m_children[0].m_children.GetSize(), 1);
    EXPECT_EQ(list[1].m_children[0].m_children[0].m_text, u"A1a");
    EXPECT_EQ(list[1].m_children[1].m_text, u"A2");
    EXPECT_EQ(list[2].m_text, u"B");
    EXPECT_TRUE(list[2].m_children.IsEmpty());
    EXPECT_EQ(list[3].m_text, u"C");
    EXPECT_EQ(list[3].m_expanded, 0);
    ASSERT_EQ(list[3].m_children.GetSize(), 1);
    EXPECT_EQ(list[3].m_children[0].m_textCopy, u"copy C1");

    // Below an item only its subtree is saved.
    CMenuItemArray below;
    SaveMenuTree(tree, a1, below);
    ASSERT_EQ(below.GetSize(), 1);
    EXPECT_EQ(below[0].m_text, u"A1a");
}

TEST(SaveMenuTree, AnEmptyTreeGivesAnEmptyList) {
    VectorMenuTree tree;
    CMenuItemArray list;
    SaveMenuTree(tree, 0, list);
    EXPECT_EQ(list.GetSize(), 0);
}

TEST(SaveMenuTree, AChainFarDeeperThanAnyStackWouldAllow) {
    // The walk keeps its own stack: depth reaches no call stack.
    const int depth = 100000;
    VectorMenuTree tree;
    int parent = 0;
    for (int i = 0; i < depth; ++i)
        parent = tree.Add(parent, 0, u"L", i % 2 == 0);
    CMenuItemArray list;
    SaveMenuTree(tree, 0, list);
    const CMenuItemArray* level = &list;
    int seen = 0;
    while (!level->IsEmpty()) {
        ASSERT_EQ(level->GetSize(), 1);
        EXPECT_EQ((*level)[0].m_expanded, seen % 2 == 0 ? 1 : 0);
        level = &(*level)[0].m_children;
        ++seen;
    }
    EXPECT_EQ(seen, depth);
    // Destroying a chain this deep is the item type's business; hand it over
    // level by level so this test measures the walk alone.
    while (!list.IsEmpty()) {
        CMenuItemArray next = std::move(list[0].m_children);
        list = std::move(next);
    }
}
