// Turns a tree of menu items (the General page's tree control, or any tree
// with the same four calls) back into the nested item list.
//
// Tree provides: a handle type Item that is false for none; Item
// FirstChild(Item); Item NextSibling(Item); const CMenuItem* Data(Item), the
// item's texts (null: empty texts); bool IsExpanded(Item).
//
// Each child of parent becomes one element appended to list, in order,
// with the item's texts, m_expanded 1 when the item is shown expanded, and
// its own children as m_children, at every depth. The walk keeps its own
// stack, so the depth of the tree does not reach the call stack, and each
// list is sized once for its children, so the cost grows linearly with the
// number of items.
#pragma once

#include "../model/CMenuItem.h"

#include <vector>

template <class Tree>
void SaveMenuTree(const Tree& tree, typename Tree::Item parent, CMenuItemArray& list) {
    using Item = typename Tree::Item;
    struct Level {
        Item next;            // the next child to save
        CMenuItemArray* list; // where the children go
        int index;            // the element the next child fills
    };
    std::vector<Level> levels;
    auto open = [&](Item of, CMenuItemArray& into) {
        int count = 0;
        for (Item child = tree.FirstChild(of); child; child = tree.NextSibling(child))
            ++count;
        const int first = into.GetSize();
        into.SetSize(first + count);
        levels.push_back(Level{tree.FirstChild(of), &into, first});
    };
    open(parent, list);
    while (!levels.empty()) {
        Level& level = levels.back();
        if (!level.next || level.index >= level.list->GetSize()) {
            levels.pop_back();
            continue;
        }
        const Item item = level.next;
        level.next = tree.NextSibling(item);
        CMenuItem& saved = level.list->ElementAt(level.index++);
        if (const CMenuItem* data = tree.Data(item))
            saved = *data;
        saved.m_expanded = tree.IsExpanded(item) ? 1 : 0;
        open(item, saved.m_children); // the list is sized already: saved stays put
    }
}
