// Tree view control calls. Holds only the window handle: items, texts and
// states are always read back from the control.
#pragma once

#include "CWnd.h"

#include <commctrl.h>

class CTreeCtrl : public CWnd {
public:
    CTreeCtrl() = default;
    explicit CTreeCtrl(HWND hwnd) : CWnd(hwnd) {}

    HTREEITEM InsertItem(const TVINSERTSTRUCTW& insert);
    // Text and image (used selected and unselected alike), as the last child
    // of parent (TVI_ROOT: top level) unless after says otherwise.
    HTREEITEM InsertItem(const CString& text, int image, int selectedImage,
                         HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
    BOOL DeleteItem(HTREEITEM item) { return Send(TVM_DELETEITEM, 0, item) != 0; }
    BOOL DeleteAllItems() { return Send(TVM_DELETEITEM, 0, TVI_ROOT) != 0; }

    HTREEITEM GetNextItem(HTREEITEM item, UINT code) const {
        return reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, code, item));
    }
    HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
    HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUS); }
    HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
    HTREEITEM GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
    BOOL ItemHasChildren(HTREEITEM item) const { return GetChildItem(item) != nullptr; }
    UINT GetCount() const { return static_cast<UINT>(SendMessage(TVM_GETCOUNT)); }

    BOOL SelectItem(HTREEITEM item) { return Send(TVM_SELECTITEM, TVGN_CARET, item) != 0; }
    BOOL Expand(HTREEITEM item, UINT code) { return Send(TVM_EXPAND, code, item) != 0; }
    BOOL EnsureVisible(HTREEITEM item) { return Send(TVM_ENSUREVISIBLE, 0, item) != 0; }

    BOOL GetItem(TVITEMW* item) const {
        return SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(item)) != 0;
    }
    BOOL SetItem(const TVITEMW& item) {
        return SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item)) != 0;
    }
    CString GetItemText(HTREEITEM item) const;
    BOOL SetItemText(HTREEITEM item, const CString& text);
    DWORD_PTR GetItemData(HTREEITEM item) const;
    BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
    UINT GetItemState(HTREEITEM item, UINT mask) const {
        // The item travels in wParam here, the mask in lParam.
        return static_cast<UINT>(
            SendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), mask));
    }
    BOOL SetItemState(HTREEITEM item, UINT state, UINT mask);
    BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
    // The item's rectangle in client coordinates (text only or whole row).
    BOOL GetItemRect(HTREEITEM item, RECT* rect, BOOL textOnly) const;
    HTREEITEM HitTest(POINT point, UINT* flags = nullptr) const;

    // Moves the drop highlight (TVGN_DROPHILITE), the item a drag would drop
    // on, from the item that has it to another (null: none). Wine's tree
    // ignores the request when the item is the selected one (none included),
    // so the two items' states are set as well.
    void MoveDropHighlight(HTREEITEM from, HTREEITEM to);
    // A new image list (the caller's) of one picture of the item for
    // dragging: its image and its text in the tree's font; null when it
    // cannot be made.
    HIMAGELIST CreateDragImage(HTREEITEM item) const;

    HIMAGELIST SetImageList(HIMAGELIST list, int kind) {
        return reinterpret_cast<HIMAGELIST>(SendMessage(TVM_SETIMAGELIST, static_cast<WPARAM>(kind),
                                                        reinterpret_cast<LPARAM>(list)));
    }
    HIMAGELIST GetImageList(int kind) const {
        return reinterpret_cast<HIMAGELIST>(
            SendMessage(TVM_GETIMAGELIST, static_cast<WPARAM>(kind)));
    }

private:
    LRESULT Send(UINT message, WPARAM wParam, HTREEITEM item) const {
        return SendMessage(message, wParam, reinterpret_cast<LPARAM>(item));
    }
};
