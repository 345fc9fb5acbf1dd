#include "CSelectPageDialog.h"

#include "../framework/win32/CDataExchange.h"
#include "../framework/win32/CWinApp.h"
#include "../resources/resource.h"

#include <deque>

namespace {
enum Image { kImageWebSite = 0, kImagePage = 1, kImageFolder = 2 };

const CResizableDialog::LayoutPair kLayout[] = {
    {IDC_SELECT_PAGE_TREE, CResizableDialog::kStretchRight | CResizableDialog::kStretchBottom},
    {IDOK, CResizableDialog::kMoveRight | CResizableDialog::kMoveDown},
    {IDCANCEL, CResizableDialog::kMoveRight | CResizableDialog::kMoveDown},
    {-1, 0},
};

bool IsFolder(const CXmlNode* element) {
    return element->m_name.CompareNoCase(u"folder") == 0;
}
} // namespace

CSelectPageDialog::CSelectPageDialog(CWnd* parent)
    : CResizableDialog(IDD_SELECT_PAGE, parent), m_dialogIcon(IDI_WEB_SITE) {}

void CSelectPageDialog::DoDataExchange(CDataExchange* pDX) {
    CResizableDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SELECT_PAGE_TREE, m_tree);
}

const CResizableDialog::LayoutPair* CSelectPageDialog::GetLayoutTable() const {
    return kLayout;
}

BOOL CSelectPageDialog::OnInitDialog() {
    CResizableDialog::OnInitDialog();
    InitLayout(TRUE, TRUE, WS_CLIPCHILDREN | WS_THICKFRAME);
    SetIcon(m_dialogIcon, TRUE);
    SetIcon(m_dialogIcon, FALSE);

    m_imageList.Create(16, 16, ILC_COLOR32 | ILC_MASK, 3, 1);
    for (UINT id : {IDI_WEB_SITE, IDI_PAGE, IDI_FOLDER}) {
        CIcon icon(id, 16, 16);
        m_imageList.Add(icon);
    }
    m_tree.SetImageList(m_imageList, TVSIL_NORMAL);

    HTREEITEM root = m_tree.InsertItem(u"Web Site", kImageWebSite, kImageWebSite, TVI_ROOT);
    if (m_document)
        Fill(&m_document->m_root, root);
    m_tree.Expand(root, TVE_EXPAND);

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

void CSelectPageDialog::Fill(CXmlNode* element, HTREEITEM parent) {
    // Level by level: every item is appended as the last child of its
    // parent, so the tree comes out in document order, and a deeply nested
    // site structure needs no deep call stack.
    struct Pending {
        CXmlNode* element;
        HTREEITEM item;
        int level; // of the element's children
    };
    std::deque<Pending> pending{{element, parent, 1}};
    while (!pending.empty()) {
        auto [node, item, level] = pending.front();
        pending.pop_front();
        if (level > kMaxLevels)
            continue;
        for (CXmlNode* child = m_document->GetFirstChild(node); child;
             child = m_document->GetNextChild(node)) {
            child->m_name.MakeLower();
            const bool folder = child->m_name == u"folder";
            if (!folder && child->m_name != u"page")
                continue;
            HTREEITEM added = m_tree.InsertItem(CXmlDocument::GetAttribute(child, u"name"),
                                                folder ? kImageFolder : kImagePage,
                                                folder ? kImageFolder : kImagePage, item);
            m_tree.SetItemData(added, reinterpret_cast<DWORD_PTR>(child));
            pending.push_back({child, added, level + 1});
        }
    }
}

HTREEITEM CSelectPageDialog::Find(const CString& text) const {
    if (text.IsEmpty())
        return nullptr;
    for (HTREEITEM item = m_tree.GetRootItem(); item;) {
        if (m_tree.GetItemText(item).CompareNoCase(text) == 0)
            return item;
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
    CResizableDialog::OnOK();
}

BOOL CSelectPageDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->idFrom != IDC_SELECT_PAGE_TREE)
        return CResizableDialog::OnNotify(wParam, lParam, result);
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
        return CResizableDialog::OnNotify(wParam, lParam, result);
    }
}

void CSelectPageDialog::OnItemExpanded(const NMTREEVIEWW& change) {
    // Only an expansion reported with the expanded flag alone is remembered.
    HTREEITEM item = change.itemNew.hItem;
    if (!item || change.itemNew.state != TVIS_EXPANDED || item == m_tree.GetRootItem())
        return;
    AfxGetApp()->WriteProfileString(u"Settings", u"LastExpanded", m_tree.GetItemText(item));
}

void CSelectPageDialog::OnSelChanged(const NMTREEVIEWW& change) {
    const auto* element = reinterpret_cast<const CXmlNode*>(change.itemNew.lParam);
    if (!(change.itemNew.state & TVIS_SELECTED) || !element)
        return;
    GetDlgItem(IDOK).EnableWindow(!IsFolder(element));
}
