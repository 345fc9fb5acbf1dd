// Reads the General page's tree back from a test's driving thread: texts,
// images, expanded states and the menu item each tree item owns.
#pragma once

#include "model/CMenuItem.h"

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace gui {
struct MenuTreeReader {
    HWND hwnd;

    HTREEITEM Root() const { return TreeView_GetRoot(hwnd); }
    std::vector<HTREEITEM> Children(HTREEITEM item) const;
    // The n-th child of item; the path {1, 0} is the first child of the
    // second child of the root.
    HTREEITEM At(std::initializer_list<int> path) const;
    CString Text(HTREEITEM item) const;
    int Image(HTREEITEM item) const;
    const CMenuItem* Data(HTREEITEM item) const;
    bool Expanded(HTREEITEM item) const;
    HTREEITEM Selected() const { return TreeView_GetSelection(hwnd); }
    void Select(HTREEITEM item) const { TreeView_SelectItem(hwnd, item); }
    // "Text(child child(grandchild)) ..." of the items below item, with a
    // "+" after each expanded one.
    std::string Outline(HTREEITEM item) const;
    // A key pressed in the tree.
    void Key(UINT key) const { ::SendMessageW(hwnd, WM_KEYDOWN, key, 0); }
    // A user's double click on the item's label.
    void DoubleClick(HTREEITEM item) const;
    // The same, posted, for a double click that opens a modal window.
    void PostDoubleClick(HTREEITEM item) const;
};

// The same outline form for an item list.
std::string Outline(const CMenuItemArray& items);
} // namespace gui
