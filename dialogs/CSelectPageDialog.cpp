/*
 * Offers the tree that the base class fills and lets only a page be confirmed. It opens at the
 * page named by m_pageName or, when none is given, at the item whose text OnItemExpanded last
 * stored in the profile. OnSelChanged keeps the OK button in step with the selected element, while
 * OnOK checks again because a double click calls it directly. A refused OnOK may already have
 * changed m_selected, so that value counts only after IDOK.
 */
#include "CSelectPageDialog.h"

#include "../framework/win32/CWinApp.h"
#include "../resources/resource.h"

CSelectPageDialog::CSelectPageDialog(CWnd* parent)
    : CSiteTreeDialog(IDD_SELECT_PAGE, IDC_SELECT_PAGE_TREE, parent) {}

BOOL CSelectPageDialog::OnInitDialog() {
    CSiteTreeDialog::OnInitDialog();
    FillTree(0, true);

    // A given name that is not in the tree selects nothing; the stored item is not tried in its
    // place.
    if (!m_pageName.IsEmpty() && m_pageName != kPrompt) {
        if (HTREEITEM page = Find(m_pageName)) {
            m_tree.SelectItem(page); // opens its parents and scrolls it into view
            // Sideways too, for a page nested deeper than the tree is wide.
            m_tree.EnsureVisible(page);
        }
    } else {
        CString last = AfxGetApp()->GetProfileString(u"Settings", u"LastExpanded");
        if (HTREEITEM item = Find(last)) {
            m_tree.EnsureVisible(item);
            m_tree.Expand(item, TVE_EXPAND);
        }
    }
    return TRUE;
}

HTREEITEM CSelectPageDialog::Find(const CString& text) const {
    if (text.IsEmpty())
        return nullptr;
    for (HTREEITEM item = m_tree.GetRootItem(); item;) {
        if (m_tree.GetItemText(item).CompareNoCase(text) == 0)
            return item;
        // Goes to the first child, else to the next sibling of the item or of its nearest ancestor
        // that has one. With A holding a1 and followed by B, a1 leads up to A and on to B.
        // Climbing past the root makes item null, which ends both loops.
        HTREEITEM next = m_tree.GetChildItem(item);
        while (!next && item) {
            next = m_tree.GetNextSiblingItem(item);
            if (!next)
                item = m_tree.GetParentItem(item);
        }
        item = next;
    }
    return nullptr;
}

void CSelectPageDialog::OnOK() {
    HTREEITEM item = m_tree.GetSelectedItem();
    if (!item || item == m_tree.GetRootItem())
        return;
    m_selected = reinterpret_cast<CXmlNode*>(m_tree.GetItemData(item));
    if (!m_selected || IsFolder(m_selected))
        return;
    CSiteTreeDialog::OnOK();
}

BOOL CSelectPageDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->idFrom != IDC_SELECT_PAGE_TREE)
        return CSiteTreeDialog::OnNotify(wParam, lParam, result);
    switch (header->code) {
    case NM_DBLCLK:
        OnOK();
        *result = 0; // the tree still opens or closes the item as usual
        return TRUE;
    case TVN_ITEMEXPANDEDW:
        OnItemExpanded(*reinterpret_cast<const NMTREEVIEWW*>(lParam));
        *result = 0;
        return TRUE;
    case TVN_SELCHANGEDW:
        OnSelChanged(*reinterpret_cast<const NMTREEVIEWW*>(lParam));
        *result = 0;
        return TRUE;
    default:
        return CSiteTreeDialog::OnNotify(wParam, lParam, result);
    }
}

void CSelectPageDialog::OnItemExpanded(const NMTREEVIEWW& change) {
    // Only an expansion reported with the expanded flag alone is remembered.
    HTREEITEM item = change.itemNew.hItem;
    if (!item || change.itemNew.state != TVIS_EXPANDED || item == m_tree.GetRootItem())
        return;
    // The text alone is kept, so with two folders of the same name Find later returns the first.
    AfxGetApp()->WriteProfileString(u"Settings", u"LastExpanded", m_tree.GetItemText(item));
}

void CSelectPageDialog::OnSelChanged(const NMTREEVIEWW& change) {
    const auto* element = reinterpret_cast<const CXmlNode*>(change.itemNew.lParam);
    if (!(change.itemNew.state & TVIS_SELECTED) || !element)
        return;
    GetDlgItem(IDOK).EnableWindow(!IsFolder(element));
}
