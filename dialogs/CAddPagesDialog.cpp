#include "CAddPagesDialog.h"

#include "../framework/win32/CDataExchange.h"
#include "../resources/resource.h"

#include <deque>

namespace {
enum Image { kImageWebSite = 0, kImagePage = 1, kImageFolder = 2 };

const CResizableDialog::LayoutPair kLayout[] = {
    {IDC_ADD_PAGES_TREE, CResizableDialog::kStretchRight | CResizableDialog::kStretchBottom},
    {IDOK, CResizableDialog::kMoveRight | CResizableDialog::kMoveDown},
    {IDCANCEL, CResizableDialog::kMoveRight | CResizableDialog::kMoveDown},
    {-1, 0},
};

bool IsFolderElement(const CXmlNode* element) {
    return element && element->m_name.CompareNoCase(u"folder") == 0;
}
} // namespace

CAddPagesDialog::CAddPagesDialog(CWnd* parent)
    : CResizableDialog(IDD_ADD_PAGES, parent), m_dialogIcon(IDI_WEB_SITE) {}

void CAddPagesDialog::DoDataExchange(CDataExchange* pDX) {
    CResizableDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ADD_PAGES_TREE, m_tree);
}

const CResizableDialog::LayoutPair* CAddPagesDialog::GetLayoutTable() const {
    return kLayout;
}

BOOL CAddPagesDialog::OnInitDialog() {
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
    // State image 0 means no box; the list's first picture is never drawn.
    m_stateImages.Create(16, 16, ILC_COLOR32 | ILC_MASK, 4, 1);
    for (UINT id : {IDI_CHECK_OFF, IDI_CHECK_OFF, IDI_CHECK_ON, IDI_CHECK_MIXED}) {
        CIcon icon(id, 16, 16);
        m_stateImages.Add(icon);
    }
    m_tree.SetImageList(m_stateImages, TVSIL_STATE);

    Fill();
    GetDlgItem(IDOK).EnableWindow(FALSE);
    return TRUE;
}

void CAddPagesDialog::Fill() {
    HTREEITEM root = m_tree.InsertItem(u"Web Site", kImageWebSite, kImageWebSite, TVI_ROOT);
    if (m_document) {
        // Level by level, as Select Page fills its tree: each item goes last
        // under its parent, so the tree keeps the site's order.
        struct Pending {
            CXmlNode* element;
            HTREEITEM item;
            int level; // of the element's children
        };
        std::deque<Pending> pending{{&m_document->m_root, root, 1}};
        while (!pending.empty()) {
            auto [node, item, level] = pending.front();
            pending.pop_front();
            if (level > kMaxLevels)
                continue;
            for (POSITION at = node->m_childNodes.GetHeadPosition(); at;) {
                auto* child = static_cast<CXmlNode*>(node->m_childNodes.GetNext(at));
                const bool folder = IsFolderElement(child);
                if (!folder && child->m_name.CompareNoCase(u"page") != 0)
                    continue;
                TVINSERTSTRUCTW insert{};
                insert.hParent = item;
                insert.hInsertAfter = TVI_LAST;
                insert.item.mask =
                    TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE;
                const CString name = CXmlDocument::GetAttribute(child, u"name");
                insert.item.pszText = const_cast<LPWSTR>(name.GetWide());
                insert.item.iImage = insert.item.iSelectedImage =
                    folder ? kImageFolder : kImagePage;
                insert.item.lParam = reinterpret_cast<LPARAM>(child);
                insert.item.state = INDEXTOSTATEIMAGEMASK(kUnchecked);
                insert.item.stateMask = TVIS_STATEIMAGEMASK;
                if (HTREEITEM added = m_tree.InsertItem(insert))
                    pending.push_back({child, added, level + 1});
            }
        }
    }
    m_tree.Expand(root, TVE_EXPAND);
}

UINT CAddPagesDialog::CheckState(HTREEITEM item) const {
    return (m_tree.GetItemState(item, TVIS_STATEIMAGEMASK) & TVIS_STATEIMAGEMASK) >> 12;
}

void CAddPagesDialog::SetCheckState(HTREEITEM item, UINT state) {
    m_tree.SetItemState(item, INDEXTOSTATEIMAGEMASK(state), TVIS_STATEIMAGEMASK);
}

bool CAddPagesDialog::IsFolder(HTREEITEM item) const {
    return IsFolderElement(reinterpret_cast<const CXmlNode*>(m_tree.GetItemData(item)));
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
        if (IsFolder(item))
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
    if (IsFolder(item)) {
        for (HTREEITEM below : Below(item))
            SetCheckState(below, state);
        SetCheckState(item, FolderState(item)); // a folder without pages stays clear
    }
    for (HTREEITEM up = m_tree.GetParentItem(item); up; up = m_tree.GetParentItem(up))
        if (IsFolder(up))
            SetCheckState(up, FolderState(up));
    GetDlgItem(IDOK).EnableWindow(!CheckedPages().empty());
}

std::vector<CXmlNode*> CAddPagesDialog::CheckedPages() const {
    std::vector<CXmlNode*> pages;
    for (HTREEITEM item : Below(m_tree.GetRootItem()))
        if (!IsFolder(item) && CheckState(item) == kChecked)
            pages.push_back(reinterpret_cast<CXmlNode*>(m_tree.GetItemData(item)));
    return pages;
}

void CAddPagesDialog::OnOK() {
    std::vector<CXmlNode*> pages = CheckedPages();
    if (pages.empty())
        return; // nothing to add: the dialog stays open
    m_pages = std::move(pages);
    CResizableDialog::OnOK();
}

BOOL CAddPagesDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->idFrom != IDC_ADD_PAGES_TREE)
        return CResizableDialog::OnNotify(wParam, lParam, result);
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
    return CResizableDialog::OnNotify(wParam, lParam, result);
}
