// The Add Pages dialog: the site's folders and pages as a tree under the
// root item "Web Site", as Select Page shows them, with a check box on every
// folder and page. Space or a click on the box toggles an item; a folder
// checks or clears every item below it and shows the mixed state while only
// some of its pages are checked. OK is enabled while a page is checked.
//
// The caller sets m_document (lent, not owned), runs DoModal, and after IDOK
// reads m_pages: the checked page elements in site order (pre-order).
#pragma once

#include "CSiteTreeDialog.h"

#include <vector>

class CAddPagesDialog : public CSiteTreeDialog {
public:
    // Check box states: the item's state image index.
    enum : UINT { kUnchecked = 1, kChecked = 2, kMixed = 3 };

    explicit CAddPagesDialog(CWnd* parent = nullptr);

    std::vector<CXmlNode*> m_pages;
    CImageList m_stateImages;

    // The item's check box state (0 for the root, which has none).
    UINT CheckState(HTREEITEM item) const;
    // As Space or a click does: a checked item becomes clear, a clear or
    // mixed one checked; a folder sets every page below it the same way,
    // and the folders below that hold pages; the folders above follow.
    void Toggle(HTREEITEM item);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    bool IsFolderItem(HTREEITEM item) const;
    void SetCheckState(HTREEITEM item, UINT state);
    // A folder's state from the pages below it: none checked (or none
    // there), all, or some.
    UINT FolderState(HTREEITEM folder) const;
    // The checked pages in pre-order.
    std::vector<CXmlNode*> CheckedPages() const;
    // The items of the subtree below item (not item itself), in pre-order.
    std::vector<HTREEITEM> Below(HTREEITEM item) const;
};
