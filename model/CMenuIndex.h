// The items of a menu tree by their number: pre-order, top-level items and
// their nested items depth first, numbered from 0, as GetURL and SetURL count
// them. Built on first use and built again after any item array anywhere has
// changed shape (CArray::Changes), so that a host asking for every number in
// turn costs one walk, not one walk per number, and no change to the tree,
// by whatever code, can leave the index pointing at freed items.
#pragma once

#include "CMenuItem.h"

#include <cstdint>
#include <vector>

class CMenuIndex {
public:
    // The item of that number, or null outside the tree.
    CMenuItem* Find(CMenuItemArray& items, int number);
    // How many items the tree holds at every depth.
    int Count(CMenuItemArray& items);

private:
    void Build(CMenuItemArray& items);

    std::vector<CMenuItem*> m_items;
    CMenuItemArray* m_tree = nullptr;
    std::uint64_t m_changes = 0; // CMenuItemArray::Changes() when built
};
