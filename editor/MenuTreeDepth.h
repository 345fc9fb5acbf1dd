// How deep a menu tree (the General page's tree control, or any tree with
// the same three calls) goes, so that the page can refuse a change that
// would nest items deeper than a stored menu may be.
//
// Tree provides: a handle type Item that is false for none; Item
// FirstChild(Item); Item NextSibling(Item); Item Parent(Item).
//
// A stored menu holds at most CArchive::kMaxNesting levels of items: the
// top-level items are level 1. Below the tree's root ("Menu", level 0) a
// subtree of height h fits under an item of depth d when d + h stays within
// that bound. Both walks keep no stack of their own and call nothing
// recursively, so a tree of any depth costs its size in steps.
#pragma once

#include "../framework/CArchive.h"

// The item's level below root: 0 for root itself, 1 for its children.
template <class Tree>
int MenuTreeDepth(const Tree& tree, typename Tree::Item root, typename Tree::Item item) {
    int depth = 0;
    for (; item && item != root; item = tree.Parent(item))
        ++depth;
    return depth;
}

// The levels of the item's subtree, the item's own included: 1 for an item
// without children.
template <class Tree> int MenuSubtreeHeight(const Tree& tree, typename Tree::Item item) {
    using Item = typename Tree::Item;
    if (!item)
        return 0;
    int height = 1;
    int level = 1;
    Item at = item;
    // Pre-order by the links alone: down to the first child, else on to the
    // next sibling of the nearest item below the top that has one.
    for (;;) {
        if (Item child = tree.FirstChild(at)) {
            at = child;
            if (++level > height)
                height = level;
            continue;
        }
        while (at != item && !tree.NextSibling(at)) {
            at = tree.Parent(at);
            --level;
        }
        if (at == item)
            return height;
        at = tree.NextSibling(at);
    }
}

// Whether a subtree of the height may go below parent (of the given depth)
// and still be stored and read back.
inline bool MenuSubtreeFits(int parentDepth, int height) {
    return parentDepth + height <= CArchive::kMaxNesting;
}
