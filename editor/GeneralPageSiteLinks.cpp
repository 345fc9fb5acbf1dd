// CGeneralPage: what the page takes from the site structure. Add Pages
// builds items for pages of the site in one step, and the warning image
// with its info tip marks the items whose links lead nowhere.
#include "../dialogs/CAddPagesDialog.h"
#include "../model/SiteLinks.h"
#include "../resources/resource.h"
#include "CGeneralPage.h"

#include <algorithm>
#include <cwchar>
#include <vector>

namespace {
// The tree's item images (OnInitDialog adds them in this order).
constexpr int kImageItem = 1;
constexpr int kImageWarning = 2;
} // namespace

void CGeneralPage::UpdateAddPagesButton() {
    CWnd button = GetDlgItem(IDC_MENU_ADD_PAGES);
    if (button.m_hWnd)
        button.EnableWindow(SiteLinks::HasPage(m_pSiteStructure, CAddPagesDialog::kMaxLevels));
}

void CGeneralPage::MarkLinks() {
    // Pre-order over the whole tree without recursion; the root keeps its
    // own image. The walk goes through the page's records where they follow
    // the tree, so that only an item whose image changes costs a message (a
    // control that searches its items for every handle would make a walk
    // through it quadratic); through the control otherwise.
    const bool recorded = m_places.Follows(static_cast<int>(m_tree.GetCount()));
    auto firstChild = [&](HTREEITEM item) {
        return recorded ? m_places.FirstChild(item) : m_tree.GetChildItem(item);
    };
    auto nextSibling = [&](HTREEITEM item) {
        return recorded ? m_places.NextSibling(item) : m_tree.GetNextSiblingItem(item);
    };
    const CSiteLinkIndex index(m_pSiteStructure); // one walk of the site for all links
    std::vector<HTREEITEM> pending;
    for (HTREEITEM child = firstChild(m_hRoot); child; child = nextSibling(child))
        pending.push_back(child);
    while (!pending.empty()) {
        HTREEITEM item = pending.back();
        pending.pop_back();
        const auto* data = recorded ? m_places.Data(item)
                                    : reinterpret_cast<const CMenuItem*>(m_tree.GetItemData(item));
        const int image =
            data && !SiteLinks::WhyNowhere(data->m_url, m_pSiteStructure, index).IsEmpty()
                ? kImageWarning
                : kImageItem;
        int current = recorded ? m_places.Image(item) : -1;
        if (current < 0) {
            int currentSelected = -1;
            if (!m_tree.GetItemImage(item, current, currentSelected) || currentSelected != current)
                current = -1;
        }
        if (current != image) {
            TVITEMW change{};
            change.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
            change.hItem = item;
            change.iImage = image;
            change.iSelectedImage = image;
            if (m_tree.SetItem(change))
                m_places.SetImage(item, image);
        }
        for (HTREEITEM child = firstChild(item); child; child = nextSibling(child))
            pending.push_back(child);
    }
    if (m_hReasonItem)
        ShowReason(m_hReasonItem); // the reason may have changed or gone
}

void CGeneralPage::ShowReason(HTREEITEM item) {
    const auto* data = item && item != m_hRoot
                           ? reinterpret_cast<const CMenuItem*>(m_tree.GetItemData(item))
                           : nullptr;
    const CString why = data ? SiteLinks::WhyNowhere(data->m_url, m_pSiteStructure) : CString();
    RECT text{};
    RECT client{};
    m_tree.GetClientRect(&client);
    // Only for an item in sight: the tree scrolls the selection into view.
    if (why.IsEmpty() || !m_tree.GetItemRect(item, &text, TRUE) || text.bottom <= client.top ||
        text.top >= client.bottom) {
        HideReason();
        return;
    }
    // Beside the text, so that the items below stay readable.
    POINT beside{text.right + 6, text.top};
    ::ClientToScreen(m_tree, &beside);
    m_reasonTip.TrackAt(m_tree, kReasonTool, why, beside, std::max<int>(client.right, 240));
    m_hReasonItem = item;
}

void CGeneralPage::HideReason() {
    if (!m_hReasonItem)
        return;
    m_hReasonItem = nullptr;
    m_reasonTip.Untrack(m_tree, kReasonTool);
}

void CGeneralPage::OnGetInfoTip(NMTVGETINFOTIPW& tip) const {
    if (!tip.pszText || tip.cchTextMax <= 0)
        return;
    const auto* data = reinterpret_cast<const CMenuItem*>(tip.lParam);
    if (!data || tip.hItem == m_hRoot)
        return;
    const CString why = SiteLinks::WhyNowhere(data->m_url, m_pSiteStructure);
    if (why.IsEmpty())
        return; // the tree shows no tip for an empty text
    // Cut to the room the tree gives, always ended.
    const size_t room = static_cast<size_t>(tip.cchTextMax) - 1;
    const size_t length = std::min(room, static_cast<size_t>(why.GetLength()));
    std::wmemcpy(tip.pszText, why.GetWide(), length);
    tip.pszText[length] = L'\0';
}

void CGeneralPage::OnAddPages() {
    // Refused, when there is no room, before the dialog opens, as Add is.
    HTREEITEM parent = ParentForNewItems();
    if (!parent)
        return;
    CAddPagesDialog dialog;
    dialog.m_document = m_pSiteStructure;
    if (dialog.DoModal() != IDOK)
        return;
    HTREEITEM first = nullptr;
    for (CXmlNode* page : dialog.m_pages) {
        HTREEITEM added =
            InsertMenuItem(parent, TVI_LAST, SiteLinks::ItemForPage(m_pSiteStructure, page));
        if (!first)
            first = added;
    }
    m_tree.Expand(parent, TVE_EXPAND);
    if (first) {
        m_tree.SelectItem(first);
        m_tree.EnsureVisible(first);
    }
    MarkLinks();
}
