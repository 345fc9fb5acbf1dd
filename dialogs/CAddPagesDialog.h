// The Add Pages dialog: the site's folders and pages as a tree under the
// root item "Web Site", as Select Page shows them, with a check box on every
// folder and page. Space or a click on the box toggles an item; a folder
// checks or clears every item below it and shows the mixed state while only
// some of its pages are checked. OK is enabled while a page is checked.
//
// The caller sets m_document (lent, not owned), runs DoModal, and after IDOK
// reads m_pages: the checked page elements in site order (pre-order).
#pragma once

#include "../framework/win32/CIcon.h"
#include "../framework/win32/CImageList.h"
#include "../framework/win32/CTreeCtrl.h"
#include "../model/CXmlDocument.h"
#include "CResizableDialog.h"
#include "CSelectPageDialog.h"

#include <vector>

class CAddPagesDialog : public CResizableDialog {
public:
    // Check box states: the item's state image index.
    enum : UINT { kUnchecked = 1, kChecked = 2, kMixed = 3 };
    // The same bound as Select Page, for the same tree control.
    static constexpr int kMaxLevels = CSelectPageDialog::kMaxLevels;

    explicit CAddPagesDialog(CWnd* parent = nullptr);

    CXmlDocument* m_document = nullptr;
    CTreeCtrl m_tree;
    std::vector<CXmlNode*> m_pages;
    CIcon m_dialogIcon;
    CImageList m_imageList;
    CImageList m_stateImages;

    // The item's check box state (0 for the root, which has none).
    UINT CheckState(HTREEITEM item) const;
    // As Space or a click does: a checked item becomes clear, a clear or
    // mixed one checked; a folder sets every item below it the same way;
    // the folders above follow.
    void Toggle(HTREEITEM item);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    const LayoutPair* GetLayoutTable() const override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void Fill();
    bool IsFolder(HTREEITEM item) const;
    void SetCheckState(HTREEITEM item, UINT state);
    // A folder's state from the pages below it: none checked (or none
    // there), all, or some.
    UINT FolderState(HTREEITEM folder) const;
    // The checked pages in pre-order.
    std::vector<CXmlNode*> CheckedPages() const;
    // The items of the subtree below item (not item itself), in pre-order.
    std::vector<HTREEITEM> Below(HTREEITEM item) const;
};
