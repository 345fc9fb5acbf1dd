// The General page of the properties sheet: the menu as a tree under the
// fixed root item "Menu".
//
// Properties fills m_items (a deep copy of the object's items) and
// m_pSiteStructure (lent) before the sheet runs. The page builds its tree
// from m_items when it opens; from then on the tree holds the user's edits,
// and OK turns it back into m_items. Each tree item but the root owns a
// CMenuItem (the item's five texts; the nesting and the expanded state live
// in the tree) from its insertion until the tree announces its deletion.
// The page keeps its own record of each item's place (m_places), in step
// with every insertion (InsertTreeItem) and every deletion the tree
// announces, so that OK and Copy walk the tree in time proportional to its
// size whatever a message about one item costs the control.
//
// Copy and Paste move the whole menu through the system clipboard
// (MenuClipboard.h; GeneralPageClipboard.cpp). A menu item can be dragged
// with the mouse onto another item, whose last sub-item it becomes
// (GeneralPageDrag.cpp).
//
// The page knows the site (GeneralPageSiteLinks.cpp): Add Pages makes one
// item per page checked in the Add Pages dialog, and each item whose link
// leads nowhere shows a warning image and says why in its info tip; reached
// by keyboard, it says why in a tip beside it.
#pragma once

#include "../framework/win32/CImageList.h"
#include "../framework/win32/CPropertyPage.h"
#include "../framework/win32/CToolTipCtrl.h"
#include "../framework/win32/CTreeCtrl.h"
#include "../model/CMenuItem.h"
#include "CTreePlaces.h"

#include <memory>

class CXmlDocument;

class CGeneralPage : public CPropertyPage {
public:
    CGeneralPage();

    CXmlDocument* m_pSiteStructure = nullptr;
    CTreeCtrl m_tree;
    CMenuItemArray m_items;
    HTREEITEM m_hRoot = nullptr;
    CImageList m_imageList;

    // Drag state: the picture of the dragged item (kept until the next drag
    // or the page goes), whether a drag runs (the page then holds the mouse
    // capture), the dragged item and the item under the cursor.
    std::unique_ptr<CImageList> m_pDragImage;
    BOOL m_bDragging = FALSE;
    HTREEITEM m_hDragItem = nullptr;
    HTREEITEM m_hDropTarget = nullptr;

    // The tip that tells a keyboard user why the selected item is marked,
    // and the item it tells of (null while hidden).
    static constexpr UINT_PTR kReasonTool = 1;
    CToolTipCtrl m_reasonTip;
    HTREEITEM m_hReasonItem = nullptr;

    // Adds the item, its children and theirs as the last child of parent,
    // each expanded or collapsed as its m_expanded says.
    void AddItemToTree(HTREEITEM parent, const CMenuItem& item);
    // Appends the children of the tree item to list, with their own
    // children nested and m_expanded as the tree shows them.
    void SaveTree(HTREEITEM item, CMenuItemArray& list) const;
    // Re-creates the item with its whole subtree (collapsed, unselected)
    // under newParent after insertAfter (TVI_FIRST, TVI_LAST or a child of
    // newParent) and deletes the old one; returns the new item, or null when
    // it refuses (no item or parent, a place inside the item's own subtree,
    // or, with the error sound, a place where the subtree would go deeper
    // than a stored menu may). With dropping, a move to the item's own
    // parent goes first.
    HTREEITEM MoveTreeItem(HTREEITEM item, HTREEITEM newParent, HTREEITEM insertAfter,
                           BOOL dropping);
    // "Item%d" with the first number whose name no item has, ignoring case.
    CString MakeDefaultName() const;
    // Enables the four move buttons for the selection.
    void UpdateButtons();
    // Enables Paste when the clipboard offers a menu; the page asks when it
    // opens and after Copy.
    void UpdatePasteButton();
    // Gives every item the warning image when its link leads nowhere
    // (SiteLinks::WhyNowhere) and the item image otherwise; the page asks
    // when it opens and after Add, Edit, Paste and a drop.
    void MarkLinks();
    // Enables Add Pages when the site structure shows a page.
    void UpdateAddPagesButton();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnMoveUp();
    void OnMoveDown();
    void OnOutdent();
    void OnIndent();
    // The whole tree as it stands onto the clipboard; the page is not changed.
    void OnCopy();
    // The clipboard's menu in place of the whole menu, every item expanded.
    void OnPaste();
    // Items for the pages checked in the Add Pages dialog, last under the
    // selected item (or at the top); the first of them is selected.
    void OnAddPages();
    // The info tip of an item whose link leads nowhere: the reason.
    void OnGetInfoTip(NMTVGETINFOTIPW& tip) const;
    // The reason shown beside the item, which the keyboard selected; for an
    // item whose link leads somewhere, or one out of sight, none. The hover
    // tip tells a mouse user; this tip tells a keyboard user.
    void ShowReason(HTREEITEM item);
    void HideReason();

    void OnBeginDrag(const NMTREEVIEWW& drag);
    // Points in the page's client coordinates.
    void OnMouseMove(POINT point);
    void OnLButtonUp(POINT point);
    // Ends a drag without dropping (Escape, or another window took the
    // mouse capture): the tree stays as it was.
    void CancelDrag();

private:
    // The item's level below the root (the root 0, a top-level item 1), and
    // the levels of its subtree (1 for an item without children): a change
    // keeps every item within CArchive::kMaxNesting levels (MenuTreeDepth.h).
    int DepthOf(HTREEITEM item) const;
    int HeightOf(HTREEITEM item) const;
    // Whether a subtree of height levels fits below an item at parentDepth
    // within the stored depth; a change that does not is refused with the
    // error beep.
    static bool FitsBelow(int parentDepth, int height);
    // Where Add and Add Pages put new items: below the selected item, or at
    // the top with nothing or the root selected. Null, after the error beep,
    // below an item at the deepest level that can be stored.
    HTREEITEM ParentForNewItems();
    // The tree anew from m_items: the root "Menu" and every item below it.
    void BuildTree();
    // Inserts a tree item owning a copy of the item's five texts, expanded
    // when the item is marked so and has children.
    HTREEITEM InsertMenuItem(HTREEITEM parent, HTREEITEM insertAfter, const CMenuItem& item);
    // Every insertion into the tree goes through here, so that m_places
    // learns of it; every deletion reaches m_places through TVN_DELETEITEM.
    HTREEITEM InsertTreeItem(const TVINSERTSTRUCTW& insert);
    static CMenuItem TextsOf(const CMenuItem& item);
    void MoveAndSelect(HTREEITEM item, HTREEITEM newParent, HTREEITEM insertAfter);
    // Takes the drag image off the screen and gives up the capture.
    void EndDragImage();

    // Where each tree item stands, kept by the page (CTreePlaces.h); the
    // walk of SaveTree settles its doubts.
    mutable CTreePlaces m_places;
};
