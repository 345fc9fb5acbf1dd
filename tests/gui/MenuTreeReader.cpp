/*
 * Reads a tree view through its own messages and turns what it holds into plain values a test can
 * compare. The reader keeps only the window handle, so results follow the live control, and an
 * item handle must be fetched again once its item is deleted. Outline walks down recursively
 * through Children, Text and Expanded; the free Outline writes the same notation from an item
 * array, so that a tree and a list can be compared as strings.
 */
#include "MenuTreeReader.h"

namespace gui {
std::vector<HTREEITEM> MenuTreeReader::Children(HTREEITEM item) const {
    std::vector<HTREEITEM> all;
    for (HTREEITEM c = TreeView_GetChild(hwnd, item); c; c = TreeView_GetNextSibling(hwnd, c))
        all.push_back(c);
    return all;
}

HTREEITEM MenuTreeReader::At(std::initializer_list<int> path) const {
    HTREEITEM item = Root();
    // An empty path skips the loop and gives the root itself.
    for (int n : path) {
        item = TreeView_GetChild(hwnd, item);
        // n counts the siblings still to skip; a level with n items or fewer ends the walk with
        // null.
        while (item && n-- > 0)
            item = TreeView_GetNextSibling(hwnd, item);
    }
    return item;
}

CString MenuTreeReader::Text(HTREEITEM item) const {
    wchar_t text[512] = {};
    TVITEMW tv{};
    tv.mask = TVIF_TEXT | TVIF_HANDLE;
    tv.hItem = item;
    tv.pszText = text;
    tv.cchTextMax = 512;
    TreeView_GetItem(hwnd, &tv);
    return CString::FromWide(text);
}

int MenuTreeReader::Image(HTREEITEM item) const {
    TVITEMW tv{};
    tv.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
    tv.hItem = item;
    TreeView_GetItem(hwnd, &tv);
    // An item whose picture changes when it is selected gives -1, so one comparison checks both
    // images.
    return tv.iImage == tv.iSelectedImage ? tv.iImage : -1;
}

const CMenuItem* MenuTreeReader::Data(HTREEITEM item) const {
    TVITEMW tv{};
    tv.mask = TVIF_PARAM | TVIF_HANDLE;
    tv.hItem = item;
    TreeView_GetItem(hwnd, &tv);
    return reinterpret_cast<const CMenuItem*>(tv.lParam);
}

bool MenuTreeReader::Expanded(HTREEITEM item) const {
    return (TreeView_GetItemState(hwnd, item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

std::string MenuTreeReader::Outline(HTREEITEM item) const {
    std::string text;
    for (HTREEITEM child : Children(item)) {
        if (!text.empty())
            text += " ";
        text += Text(child).ToUtf8();
        if (Expanded(child))
            text += "+";
        // Children are listed under a collapsed item too: A with the child A1 gives "A(A1)" when
        // closed and "A+(A1)" when open.
        if (TreeView_GetChild(hwnd, child))
            text += "(" + Outline(child) + ")";
    }
    return text;
}

namespace {
LPARAM LabelCentre(HWND tree, HTREEITEM item) {
    RECT r{};
    // TRUE asks for the label alone, in the client coordinates the mouse messages carry. The item
    // must not lie under a collapsed parent, as a hidden item has no rectangle.
    TreeView_GetItemRect(tree, item, &r, TRUE);
    return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}
} // namespace

void MenuTreeReader::DoubleClick(HTREEITEM item) const {
    ::SendMessageW(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, LabelCentre(hwnd, item));
}

void MenuTreeReader::PostDoubleClick(HTREEITEM item) const {
    ::PostMessageW(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, LabelCentre(hwnd, item));
}

std::string Outline(const CMenuItemArray& items) {
    std::string text;
    for (int i = 0; i < items.GetSize(); ++i) {
        if (!text.empty())
            text += " ";
        text += items[i].m_text.ToUtf8();
        if (items[i].m_expanded)
            text += "+";
        if (!items[i].m_children.IsEmpty())
            text += "(" + Outline(items[i].m_children) + ")";
    }
    return text;
}
} // namespace gui
