// The Select Page dialog: the site's folders and pages as a tree under the
// root item "Web Site"; the user picks a page and confirms it.
//
// The caller sets m_document (lent, not owned) and m_pageName, runs
// DoModal, and after IDOK reads m_selected, an element of the document.
// The dialog lower-cases the element names of the document it shows.
#pragma once

#include "CSiteTreeDialog.h"

class CSelectPageDialog : public CSiteTreeDialog {
public:
    // The page box's text while no page is chosen; never searched for.
    static constexpr const char16_t* kPrompt = u"Click 'Select' to choose a page";

    explicit CSelectPageDialog(CWnd* parent = nullptr);

    CString m_pageName;
    CXmlNode* m_selected = nullptr;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // The first item in pre-order whose text equals text without regard to
    // case; null for an empty text.
    HTREEITEM Find(const CString& text) const;
    void OnItemExpanded(const NMTREEVIEWW& change);
    void OnSelChanged(const NMTREEVIEWW& change);
};
