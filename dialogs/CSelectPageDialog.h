// The Select Page dialog: the site's folders and pages as a tree under the
// root item "Web Site"; the user picks a page and confirms it.
//
// The caller sets m_document (lent, not owned) and m_pageName, runs
// DoModal, and after IDOK reads m_selected, an element of the document.
// The dialog lower-cases the element names of the document it shows.
#pragma once

#include "../model/CXmlDocument.h"
#include "../framework/win32/CIcon.h"
#include "../framework/win32/CImageList.h"
#include "../framework/win32/CTreeCtrl.h"
#include "CResizableDialog.h"

class CSelectPageDialog : public CResizableDialog {
public:
    // The page box's text while no page is chosen; never searched for.
    static constexpr const char16_t* kPrompt = u"Click 'Select' to choose a page";
    // Levels of folders and pages shown below "Web Site", as many as a
    // stored menu holds. The tree control destroys its items by recursion
    // (about 20,000 levels overflowed the stack of Wine's) and deletes an
    // item in time that grows with the count, so deeper elements are left
    // out.
    static constexpr int kMaxLevels = 1000;

    explicit CSelectPageDialog(CWnd* parent = nullptr);

    CXmlDocument* m_document = nullptr;
    CTreeCtrl m_tree;
    CString m_pageName;
    CXmlNode* m_selected = nullptr;
    CIcon m_dialogIcon;
    CImageList m_imageList;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    const LayoutPair* GetLayoutTable() const override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // Items for the folders and pages among the element's children, with
    // their own children below them, down to kMaxLevels levels.
    void Fill(CXmlNode* element, HTREEITEM parent);
    // The first item in pre-order whose text equals text without regard to
    // case; null for an empty text.
    HTREEITEM Find(const CString& text) const;
    void OnItemExpanded(const NMTREEVIEWW& change);
    void OnSelChanged(const NMTREEVIEWW& change);
};
