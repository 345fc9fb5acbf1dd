#include "CAddPagesDialog.h"

#include "../resources/resource.h"

#include <unordered_set>

CAddPagesDialog::CAddPagesDialog(CWnd* parent)
    : CSiteTreeDialog(IDD_ADD_PAGES, IDC_ADD_PAGES_TREE, parent) {}

BOOL CAddPagesDialog::OnInitDialog() {
    CSiteTreeDialog::OnInitDialog();
    // State image 0 means no box; the list's first picture is never drawn.
    m_stateImages.Create(16, 16, ILC_COLOR32 | ILC_MASK, 4, 1);
    for (UINT id : {IDI_CHECK_OFF, IDI_CHECK_OFF, IDI_CHECK_ON, IDI_CHECK_MIXED}) {
        CIcon icon(id, 16, 16);
        m_stateImages.Add(icon);
    }
    m_tree.SetImageList(m_stateImages, TVSIL_STATE);

    FillTree(kUnchecked, false);
    GetDlgItem(IDOK).EnableWindow(FALSE);
    return TRUE;
}

UINT CAddPagesDialog::CheckState(HTREEITEM item) const {
    return (m_tree.GetItemState(item, TVIS_STATEIMAGEMASK) & TVIS_STATEIMAGEMASK) >> 12;
}

void CAddPagesDialog::SetCheckState(HTREEITEM item, UINT state) {
    m_tree.SetItemState(item, INDEXTOSTATEIMAGEMASK(state), TVIS_STATEIMAGEMASK);
}

bool CAddPagesDialog::IsFolderItem(HTREEITEM item) const {
    return IsFolder(reinterpret_cast<const CXmlNode*>(m_tree.GetItemData(item)));
}

std::vector<HTREEITEM> CAddPagesDialog::Below(HTREEITEM item) const {
    std::vector<HTREEITEM> items;
    HTREEITEM next = m_tree.GetChildItem(item);
    while (next) {
        items.push_back(next);
        if (HTREEITEM child = m_tree.GetChildItem(next)) {
            next = child;
            continue;
        }
        // Up until a sibling follows, but never above the subtree's top.
        HTREEITEM up = next;
        next = nullptr;
        while (up && up != item && !next) {
            next = m_tree.GetNextSiblingItem(up);
            up = m_tree.GetParentItem(up);
        }
    }
    return items;
}

UINT CAddPagesDialog::FolderState(HTREEITEM folder) const {
    int pages = 0;
    int checked = 0;
    for (HTREEITEM item : Below(folder)) {
        if (IsFolderItem(item))
            continue;
        ++pages;
        if (CheckState(item) == kChecked)
            ++checked;
    }
    if (checked == 0)
        return kUnchecked;
    return checked == pages ? kChecked : kMixed;
}

void CAddPagesDialog::Toggle(HTREEITEM item) {
    if (!item || CheckState(item) == 0)
        return; // the root has no box
    // Checked becomes clear; clear and mixed become checked.
    const UINT state = CheckState(item) == kChecked ? kUnchecked : kChecked;
    SetCheckState(item, state);
    if (IsFolderItem(item)) {
        // Every page below takes the state, and so does every folder that
        // holds a page at any depth; a folder without pages stays clear, as
        // it does when toggled itself. From the bottom up, each item tells
        // its parent, so that one pass settles every folder.
        const std::vector<HTREEITEM> below = Below(item);
        std::unordered_set<HTREEITEM> withPages;
        for (auto at = below.rbegin(); at != below.rend(); ++at) {
            const bool folder = IsFolderItem(*at);
            if (folder && !withPages.count(*at)) {
                SetCheckState(*at, kUnchecked);
                continue;
            }
            SetCheckState(*at, state);
            withPages.insert(m_tree.GetParentItem(*at));
        }
        if (!withPages.count(item))
            SetCheckState(item, kUnchecked);
    }
    for (HTREEITEM up = m_tree.GetParentItem(item); up; up = m_tree.GetParentItem(up))
        if (IsFolderItem(up))
            SetCheckState(up, FolderState(up));
    GetDlgItem(IDOK).EnableWindow(!CheckedPages().empty());
}

std::vector<CXmlNode*> CAddPagesDialog::CheckedPages() const {
    std::vector<CXmlNode*> pages;
    for (HTREEITEM item : Below(m_tree.GetRootItem()))
        if (!IsFolderItem(item) && CheckState(item) == kChecked)
            pages.push_back(reinterpret_cast<CXmlNode*>(m_tree.GetItemData(item)));
    return pages;
}

void CAddPagesDialog::OnOK() {
    std::vector<CXmlNode*> pages = CheckedPages();
    if (pages.empty())
        return; // nothing to add: the dialog stays open
    m_pages = std::move(pages);
    CSiteTreeDialog::OnOK();
}

BOOL CAddPagesDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->idFrom != IDC_ADD_PAGES_TREE)
        return CSiteTreeDialog::OnNotify(wParam, lParam, result);
    switch (header->code) {
    case TVN_KEYDOWN:
        if (reinterpret_cast<const NMTVKEYDOWN*>(lParam)->wVKey == VK_SPACE) {
            Toggle(m_tree.GetSelectedItem());
            *result = 1; // no incremental search for the blank
            return TRUE;
        }
        break;
    case NM_CLICK: {
        // A click on an item's box toggles it.
        const DWORD at = ::GetMessagePos();
        POINT point{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
        ::ScreenToClient(m_tree.m_hWnd, &point);
        UINT flags = 0;
        HTREEITEM item = m_tree.HitTest(point, &flags);
        if (item && (flags & TVHT_ONITEMSTATEICON))
            Toggle(item);
        *result = 0;
        return TRUE;
    }
    default:
        break;
    }
    return CSiteTreeDialog::OnNotify(wParam, lParam, result);
}
