// The General page's own record of where each item of its tree control
// stands: parent, neighbours, children, the menu item it owns and whether it
// is expanded. The page keeps it in step with every insertion and deletion
// the control makes, so that OK and Copy walk the tree in its records, one
// step per item, and not through the control, which may search its items for
// every handle a message names (Wine's does) and make such a walk quadratic.
//
// An expanded state can change without the page's asking (a selection opens
// the items above it, a parent that loses its last child may close, the user
// opens and closes items); each such event only marks the items concerned
// as doubtful, and the walk asks the control for those few before it starts.
// Anything the records cannot follow (a handle they do not hold, an insertion
// they cannot place, memory that runs out while they change) marks them
// broken; they then take no more changes until Clear, and the walk goes
// through the control as before. No call raises an exception.
#pragma once

#include "../model/CMenuItem.h"

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <unordered_map>
#include <unordered_set>

class CTreePlaces {
public:
    using Item = HTREEITEM; // as SaveMenuTree walks it

    CTreePlaces() { Clear(); }

    // Forgets every item: the tree is empty.
    void Clear();
    // The control has inserted item below parent (TVI_ROOT or null for the
    // top) after insertAfter (TVI_FIRST, TVI_LAST or a child of parent).
    void Inserted(HTREEITEM item, HTREEITEM parent, HTREEITEM insertAfter, const CMenuItem* data,
                  bool expanded);
    // The control announces the deletion of item (and with it its subtree).
    void Deleted(HTREEITEM item);
    // The page knows the item's expanded state.
    void SetExpanded(HTREEITEM item, bool expanded);
    // The item's expanded state may have changed.
    void Doubt(HTREEITEM item);
    // So may those of every item above it.
    void DoubtAncestors(HTREEITEM item);
    // Asks read for the expanded state of each doubtful item. Returns
    // whether the records can stand for a tree of count items.
    bool Settle(int count, const std::function<bool(HTREEITEM)>& read);

    // Whether the records stand for a tree of count items, as they are.
    bool Follows(int count) const;
    // The item's image as last inserted or set by the page; -1 when unknown.
    void SetImage(HTREEITEM item, int image);
    int Image(HTREEITEM item) const;

    HTREEITEM FirstChild(HTREEITEM item) const;
    HTREEITEM NextSibling(HTREEITEM item) const;
    const CMenuItem* Data(HTREEITEM item) const;
    bool IsExpanded(HTREEITEM item) const;

private:
    struct Place {
        HTREEITEM parent = nullptr;
        HTREEITEM first = nullptr; // children
        HTREEITEM last = nullptr;
        HTREEITEM prev = nullptr; // siblings
        HTREEITEM next = nullptr;
        const CMenuItem* data = nullptr;
        int image = -1;
        bool expanded = false;
    };
    Place* Find(HTREEITEM item);
    const Place* Find(HTREEITEM item) const;

    // Keyed by handle; TVI_ROOT holds the top-level items.
    std::unordered_map<HTREEITEM, Place> m_places;
    std::unordered_set<HTREEITEM> m_doubtful;
    bool m_broken = false;
};
