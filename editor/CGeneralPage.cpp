#include "CGeneralPage.h"

#include "../dialogs/CMenuItemDialog.h"
#include "../framework/win32/CDataExchange.h"
#include "../framework/win32/CIcon.h"
#include "../resources/resource.h"
#include "HelpFile.h"
#include "MenuTreeDepth.h"
#include "SaveMenuTree.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
enum Image { kImageRoot = 0, kImageItem = 1 };

// The tree control seen through the calls SaveMenuTree and MenuTreeDepth.h
// make.
struct TreeView {
    using Item = HTREEITEM;
    const CTreeCtrl& tree;

    Item FirstChild(Item item) const { return tree.GetChildItem(item); }
    Item NextSibling(Item item) const { return tree.GetNextSiblingItem(item); }
    Item Parent(Item item) const { return tree.GetParentItem(item); }
    const CMenuItem* Data(Item item) const {
        return reinterpret_cast<const CMenuItem*>(tree.GetItemData(item));
    }
    bool IsExpanded(Item item) const {
        return (tree.GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
    }
};

// State bits a re-created item does not take over: it comes up collapsed
// and unselected.
constexpr UINT kDroppedStates =
    TVIS_SELECTED | TVIS_DROPHILITED | TVIS_EXPANDED | TVIS_EXPANDEDONCE | TVIS_EXPANDPARTIAL;
} // namespace

CGeneralPage::CGeneralPage() : CPropertyPage(IDD_GENERAL_PAGE) {}

void CGeneralPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MENU_TREE, m_tree);
}

BOOL CGeneralPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();

    m_imageList.Create(16, 16, ILC_COLORDDB | ILC_MASK, 1, 1);
    for (UINT id : {IDI_MENU_ROOT, IDI_MENU_ITEM, IDI_MENU_ITEM_WARNING}) {
        CIcon icon(id, 16, 16);
        m_imageList.Add(icon);
    }
    m_tree.SetImageList(m_imageList, TVSIL_NORMAL);
    if (m_reasonTip.Create(m_hWnd))
        m_reasonTip.AddTrackingTool(m_tree, kReasonTool);

    BuildTree();
    MarkLinks();
    UpdateButtons();
    UpdatePasteButton();
    UpdateAddPagesButton();
    return TRUE;
}

void CGeneralPage::BuildTree() {
    m_tree.SetRedraw(FALSE); // one repaint for the whole menu
    m_tree.DeleteAllItems(); // frees every item's data
    m_places.Clear();
    TVINSERTSTRUCTW root{};
    root.hParent = TVI_ROOT;
    root.hInsertAfter = TVI_LAST;
    root.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    root.item.pszText = const_cast<LPWSTR>(L"Menu");
    root.item.iImage = kImageRoot;
    root.item.iSelectedImage = kImageRoot;
    m_hRoot = InsertTreeItem(root);
    for (int i = 0; i < m_items.GetSize(); ++i)
        AddItemToTree(m_hRoot, m_items[i]);
    m_tree.Expand(m_hRoot, TVE_EXPAND);
    m_tree.SetRedraw(TRUE);
    m_tree.Invalidate();
}

CMenuItem CGeneralPage::TextsOf(const CMenuItem& item) {
    CMenuItem texts;
    texts.m_text = item.m_text;
    texts.m_url = item.m_url;
    texts.m_target = item.m_target;
    texts.m_icon = item.m_icon;
    texts.m_textCopy = item.m_textCopy;
    return texts;
}

HTREEITEM CGeneralPage::InsertMenuItem(HTREEITEM parent, HTREEITEM insertAfter,
                                       const CMenuItem& item) {
    auto* data = new CMenuItem(TextsOf(item));
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = insertAfter;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE;
    insert.item.pszText = const_cast<LPWSTR>(data->m_text.GetWide());
    insert.item.iImage = kImageItem;
    insert.item.iSelectedImage = kImageItem;
    insert.item.lParam = reinterpret_cast<LPARAM>(data);
    // Expanded from the start rather than by a message per item: some tree
    // controls (Wine's) look every item handle up among all items, which
    // would make building a long menu cost the square of its length.
    insert.item.stateMask = TVIS_EXPANDED;
    if (item.m_expanded && !item.m_children.IsEmpty())
        insert.item.state = TVIS_EXPANDED;
    HTREEITEM added = InsertTreeItem(insert);
    if (!added)
        delete data; // no tree item took it over
    return added;
}

HTREEITEM CGeneralPage::InsertTreeItem(const TVINSERTSTRUCTW& insert) {
    HTREEITEM added = m_tree.InsertItem(insert);
    if (added) {
        const bool withState = (insert.item.mask & TVIF_STATE) != 0;
        const bool expanded = withState && (insert.item.stateMask & TVIS_EXPANDED) &&
                              (insert.item.state & TVIS_EXPANDED);
        const auto* data = (insert.item.mask & TVIF_PARAM)
                               ? reinterpret_cast<const CMenuItem*>(insert.item.lParam)
                               : nullptr;
        m_places.Inserted(added, insert.hParent, insert.hInsertAfter, data, expanded);
        if ((insert.item.mask & TVIF_IMAGE) && insert.item.iImage == insert.item.iSelectedImage)
            m_places.SetImage(added, insert.item.iImage);
        if (expanded)
            m_places.Doubt(added); // a leaf cannot be open, whatever it asked
    }
    return added;
}

void CGeneralPage::AddItemToTree(HTREEITEM parent, const CMenuItem& item) {
    // Depth first with a stack of its own: a menu nested a thousand levels
    // deep needs no deep call stack. Each item is inserted open or closed as
    // it is stored, so no item needs a message of its own afterwards.
    struct Pending {
        const CMenuItem* item;
        HTREEITEM treeItem;
        int next; // the child to add next
    };
    HTREEITEM top = InsertMenuItem(parent, TVI_LAST, item);
    if (!top)
        return;
    std::vector<Pending> pending{{&item, top, 0}};
    while (!pending.empty()) {
        Pending& last = pending.back();
        if (last.next < last.item->m_children.GetSize()) {
            const CMenuItem& child = last.item->m_children[last.next++];
            if (HTREEITEM added = InsertMenuItem(last.treeItem, TVI_LAST, child))
                pending.push_back(Pending{&child, added, 0});
            continue;
        }
        if (!last.item->m_children.IsEmpty())
            // Inserted open when asked to (InsertMenuItem); the records take
            // the state without asking the control back.
            m_places.SetExpanded(last.treeItem, last.item->m_expanded != 0 &&
                                                    m_places.FirstChild(last.treeItem) != nullptr);
        pending.pop_back();
    }
}

void CGeneralPage::SaveTree(HTREEITEM item, CMenuItemArray& list) const {
    // Through the page's records, one step per item; through the control
    // only when the records cannot stand for the tree.
    const bool recorded =
        m_places.Settle(static_cast<int>(m_tree.GetCount()), [this](HTREEITEM doubtful) {
            return (m_tree.GetItemState(doubtful, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
        });
    if (recorded)
        SaveMenuTree(m_places, item, list);
    else
        SaveMenuTree(TreeView{m_tree}, item, list);
}

bool CGeneralPage::FitsBelow(int parentDepth, int height) {
    if (MenuSubtreeFits(parentDepth, height))
        return true;
    // The menu could not be stored after the change.
    ::MessageBeep(MB_ICONHAND);
    return false;
}

int CGeneralPage::DepthOf(HTREEITEM item) const {
    return MenuTreeDepth(TreeView{m_tree}, m_hRoot, item);
}

int CGeneralPage::HeightOf(HTREEITEM item) const {
    return MenuSubtreeHeight(TreeView{m_tree}, item);
}

HTREEITEM CGeneralPage::MoveTreeItem(HTREEITEM item, HTREEITEM newParent, HTREEITEM insertAfter,
                                     BOOL dropping) {
    if (!item || !newParent)
        return nullptr;
    if (item == newParent)
        return item;
    if (dropping && newParent == m_tree.GetParentItem(item))
        insertAfter = TVI_FIRST;
    for (HTREEITEM above = newParent; above; above = m_tree.GetParentItem(above))
        if (above == item)
            return nullptr; // never into its own subtree
    // Only a move to a deeper level needs the subtree's height.
    const int depth = DepthOf(newParent);
    if (depth >= DepthOf(item) && !FitsBelow(depth, HeightOf(item)))
        return nullptr;

    // One copy of an item: text, images, data and the states it keeps.
    auto copy = [this](HTREEITEM from, HTREEITEM parent, HTREEITEM after) -> HTREEITEM {
        TVITEMW old{};
        old.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE;
        old.hItem = from;
        old.stateMask = 0xFFFF;
        if (!m_tree.GetItem(&old))
            return nullptr;
        const auto* data = reinterpret_cast<const CMenuItem*>(old.lParam);
        std::unique_ptr<CMenuItem> copied(data ? new CMenuItem(*data) : nullptr);
        const CString text = m_tree.GetItemText(from);
        TVINSERTSTRUCTW insert{};
        insert.hParent = parent;
        insert.hInsertAfter = after;
        insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE;
        insert.item.pszText = const_cast<LPWSTR>(text.GetWide());
        insert.item.iImage = old.iImage;
        insert.item.iSelectedImage = old.iSelectedImage;
        insert.item.lParam = reinterpret_cast<LPARAM>(copied.get());
        insert.item.state = old.state & ~kDroppedStates;
        insert.item.stateMask = 0xFFFF & ~kDroppedStates;
        HTREEITEM added = InsertTreeItem(insert);
        if (added)
            copied.release(); // the tree item owns it now
        return added;
    };

    HTREEITEM moved = copy(item, newParent, insertAfter);
    if (!moved)
        return nullptr;
    // The subtree, each item's children appended in order below its copy.
    // A copy that fails part-way, by a refused insertion or by running out
    // of memory, is taken away whole: the tree stays as it was.
    try {
        std::vector<std::pair<HTREEITEM, HTREEITEM>> pending{{item, moved}};
        while (!pending.empty()) {
            auto [from, to] = pending.back();
            pending.pop_back();
            for (HTREEITEM child = m_tree.GetChildItem(from); child;
                 child = m_tree.GetNextSiblingItem(child)) {
                HTREEITEM added = copy(child, to, TVI_LAST);
                if (!added) {
                    m_tree.DeleteItem(moved);
                    return nullptr;
                }
                pending.emplace_back(child, added);
            }
        }
    } catch (...) {
        m_tree.DeleteItem(moved);
        throw;
    }
    m_tree.DeleteItem(item); // frees the old items' data
    return moved;
}

namespace {
// The n of a name that reads "Item<n>" ignoring case, for n from 1 to most;
// 0 for any other name. Digits have no case, so such a name ends in the
// digits of n exactly as "Item%d" writes them.
int DefaultNameNumber(const CString& name, int most) {
    const int length = name.GetLength();
    int first = length;
    while (first > 0 && name[first - 1] >= u'0' && name[first - 1] <= u'9')
        --first;
    if (first == length || name[first] == u'0' || length - first > 9)
        return 0;
    int n = 0;
    for (int i = first; i < length; ++i)
        n = n * 10 + (name[i] - u'0');
    if (n > most)
        return 0;
    CString expected;
    expected.Format(u"Item%d", n);
    return name.CompareNoCase(expected) == 0 ? n : 0;
}
} // namespace

CString CGeneralPage::MakeDefaultName() const {
    // One walk over the names, through the page's records where they follow
    // the tree (an item's data holds the text the tree shows), so that a long
    // menu costs no message per item and name tried. Among count items one of
    // the numbers 1 to count + 1 is free.
    const int count = static_cast<int>(m_tree.GetCount());
    const bool recorded = m_places.Follows(count);
    std::vector<bool> taken(static_cast<size_t>(count) + 2, false);
    std::vector<HTREEITEM> pending{m_hRoot};
    while (!pending.empty()) {
        HTREEITEM item = pending.back();
        pending.pop_back();
        if (item != m_hRoot) {
            const CMenuItem* data = recorded ? m_places.Data(item) : nullptr;
            const int n =
                DefaultNameNumber(data ? data->m_text : m_tree.GetItemText(item), count + 1);
            taken[static_cast<size_t>(n)] = true; // 0 for other names
        }
        for (HTREEITEM child = recorded ? m_places.FirstChild(item) : m_tree.GetChildItem(item);
             child;
             child = recorded ? m_places.NextSibling(child) : m_tree.GetNextSiblingItem(child))
            pending.push_back(child);
    }
    int n = 1;
    while (taken[static_cast<size_t>(n)])
        ++n;
    CString name;
    name.Format(u"Item%d", n);
    return name;
}

namespace {
// Enables or disables a button of the page. A button that is disabled while
// it has the focus would leave no control with the focus (Tab, Enter and
// Escape would then do nothing), so the focus goes to the tree first.
void EnableButton(HWND page, HWND tree, int id, bool enable) {
    HWND button = ::GetDlgItem(page, id);
    if (!button)
        return;
    if (!enable && ::GetFocus() == button)
        ::SendMessageW(page, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(tree), TRUE);
    ::EnableWindow(button, enable);
}
} // namespace

void CGeneralPage::UpdateButtons() {
    HTREEITEM selected = m_tree.GetSelectedItem();
    // Nothing selected (until the tree first selects an item): the commands
    // would do nothing, so their buttons are off.
    const bool item = selected && selected != m_hRoot;
    HTREEITEM parent = item ? m_tree.GetParentItem(selected) : nullptr;
    const bool hasPrevious = item && m_tree.GetPrevSiblingItem(selected);
    EnableButton(m_hWnd, m_tree, IDC_MENU_MOVE_UP, hasPrevious);
    EnableButton(m_hWnd, m_tree, IDC_MENU_MOVE_DOWN, item && m_tree.GetNextSiblingItem(selected));
    EnableButton(m_hWnd, m_tree, IDC_MENU_OUTDENT, item && parent != m_hRoot);
    EnableButton(m_hWnd, m_tree, IDC_MENU_INDENT, hasPrevious);
}

void CGeneralPage::OnOK() {
    m_items.RemoveAll();
    SaveTree(m_hRoot, m_items);
    CPropertyPage::OnOK();
}

namespace {
// What the item dialog gives back; the text copy follows the text.
void TakeTexts(const CMenuItemDialog& dialog, CMenuItem& item) {
    item.m_text = dialog.m_text;
    item.m_textCopy = dialog.m_text;
    item.m_url = dialog.m_link;
    item.m_target = dialog.m_target;
    item.m_icon = dialog.m_icon;
}
} // namespace

HTREEITEM CGeneralPage::ParentForNewItems() {
    HTREEITEM parent = m_tree.GetSelectedItem();
    if (!parent)
        parent = m_hRoot;
    return FitsBelow(DepthOf(parent), 1) ? parent : nullptr;
}

void CGeneralPage::OnAdd() {
    // Refused, when there is no room, before the dialog asks for texts.
    HTREEITEM parent = ParentForNewItems();
    if (!parent)
        return;
    CMenuItemDialog dialog;
    dialog.m_bAddMode = TRUE;
    dialog.m_pSiteStructure = m_pSiteStructure;
    dialog.m_text = MakeDefaultName();
    if (dialog.DoModal() != IDOK)
        return;
    CMenuItem item;
    TakeTexts(dialog, item);
    if (InsertMenuItem(parent, TVI_LAST, item))
        m_tree.Expand(parent, TVE_EXPAND); // the selection stays where it was
    MarkLinks();
}

void CGeneralPage::OnEdit() {
    HTREEITEM selected = m_tree.GetSelectedItem();
    auto* data = selected && selected != m_hRoot
                     ? reinterpret_cast<CMenuItem*>(m_tree.GetItemData(selected))
                     : nullptr;
    if (!data)
        return;
    CMenuItemDialog dialog;
    dialog.m_bAddMode = FALSE;
    dialog.m_pSiteStructure = m_pSiteStructure;
    dialog.m_text = data->m_text;
    dialog.m_link = data->m_url;
    dialog.m_target = data->m_target;
    dialog.m_icon = data->m_icon;
    if (dialog.DoModal() != IDOK)
        return;
    m_tree.SetItemText(selected, dialog.m_text);
    TakeTexts(dialog, *data);
    MarkLinks();
}

void CGeneralPage::OnDelete() {
    HTREEITEM selected = m_tree.GetSelectedItem();
    if (selected && selected != m_hRoot)
        m_tree.DeleteItem(selected); // the whole subtree; each deletion frees its data
}

void CGeneralPage::MoveAndSelect(HTREEITEM item, HTREEITEM newParent, HTREEITEM insertAfter) {
    // The tree selects another item for a moment while the old one goes,
    // which may disable the pressed button and send the focus to the tree;
    // a button that is enabled again afterwards gets the focus back.
    HWND focus = ::GetFocus();
    if (HTREEITEM moved = MoveTreeItem(item, newParent, insertAfter, FALSE))
        m_tree.SelectItem(moved); // the selection change updates the buttons
    if (focus && focus != ::GetFocus() && ::IsWindowEnabled(focus) && ::IsChild(m_hWnd, focus))
        ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(focus), TRUE);
}

void CGeneralPage::OnMoveUp() {
    HTREEITEM selected = m_tree.GetSelectedItem();
    if (!selected || selected == m_hRoot)
        return;
    HTREEITEM before = m_tree.GetPrevSiblingItem(selected);
    HTREEITEM twoBefore = before ? m_tree.GetPrevSiblingItem(before) : nullptr;
    MoveAndSelect(selected, m_tree.GetParentItem(selected), twoBefore ? twoBefore : TVI_FIRST);
}

void CGeneralPage::OnMoveDown() {
    HTREEITEM selected = m_tree.GetSelectedItem();
    if (!selected || selected == m_hRoot)
        return;
    if (HTREEITEM next = m_tree.GetNextSiblingItem(selected))
        MoveAndSelect(selected, m_tree.GetParentItem(next), next);
}

void CGeneralPage::OnOutdent() {
    HTREEITEM selected = m_tree.GetSelectedItem();
    if (!selected || selected == m_hRoot)
        return;
    HTREEITEM parent = m_tree.GetParentItem(selected);
    if (parent && parent != m_hRoot)
        MoveAndSelect(selected, m_tree.GetParentItem(parent), parent);
}

void CGeneralPage::OnIndent() {
    HTREEITEM selected = m_tree.GetSelectedItem();
    if (!selected || selected == m_hRoot)
        return;
    if (HTREEITEM before = m_tree.GetPrevSiblingItem(selected))
        MoveAndSelect(selected, before, TVI_LAST);
}

BOOL CGeneralPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_MENU_ADD:
            OnAdd();
            return TRUE;
        case IDC_MENU_ADD_PAGES:
            OnAddPages();
            return TRUE;
        case IDC_MENU_EDIT:
            OnEdit();
            return TRUE;
        case IDC_MENU_DELETE:
            OnDelete();
            return TRUE;
        case IDC_MENU_MOVE_UP:
            OnMoveUp();
            return TRUE;
        case IDC_MENU_MOVE_DOWN:
            OnMoveDown();
            return TRUE;
        case IDC_MENU_OUTDENT:
            OnOutdent();
            return TRUE;
        case IDC_MENU_INDENT:
            OnIndent();
            return TRUE;
        case IDC_MENU_COPY:
            OnCopy();
            return TRUE;
        case IDC_MENU_PASTE:
            OnPaste();
            return TRUE;
        default:
            break;
        }
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

BOOL CGeneralPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->code == PSN_HELP)
        OpenHelpFile(); // then the usual handling
    if (header && header->code == PSN_QUERYCANCEL && m_bDragging) {
        // Escape during a drag ends the drag, not the sheet.
        CancelDrag();
        *result = TRUE;
        return TRUE;
    }
    if (!header || header->idFrom != IDC_MENU_TREE || header->hwndFrom != m_tree.m_hWnd)
        return CPropertyPage::OnNotify(wParam, lParam, result);
    const auto* change = reinterpret_cast<const NMTREEVIEWW*>(lParam);
    switch (header->code) {
    case TVN_DELETEITEMW:
    case TVN_DELETEITEMA: // the same layout where the data sits
        if (change->itemOld.hItem == m_hReasonItem)
            HideReason();
        m_places.Deleted(change->itemOld.hItem);
        delete reinterpret_cast<CMenuItem*>(change->itemOld.lParam);
        *result = 0;
        return TRUE;
    case TVN_ITEMEXPANDINGW:
    case TVN_ITEMEXPANDINGA:
        HideReason(); // the items below move
        m_places.Doubt(change->itemNew.hItem);
        // The root always stays open.
        *result = change->itemNew.hItem == m_hRoot && (change->action & TVE_COLLAPSE) ? 1 : 0;
        return TRUE;
    case TVN_ITEMEXPANDEDW:
    case TVN_ITEMEXPANDEDA:
        m_places.Doubt(change->itemNew.hItem);
        // Some tree controls collapse whatever the answer above was.
        if (change->itemNew.hItem == m_hRoot && (change->action & TVE_COLLAPSE))
            m_tree.Expand(m_hRoot, TVE_EXPAND);
        *result = 0;
        return TRUE;
    case TVN_SELCHANGEDW:
    case TVN_SELCHANGEDA:
        // Selecting an item opens every closed item above it.
        m_places.DoubtAncestors(change->itemNew.hItem);
        UpdateButtons();
        if (change->action == TVC_BYKEYBOARD)
            ShowReason(change->itemNew.hItem);
        else
            HideReason();
        *result = 0;
        return TRUE;
    case TVN_BEGINDRAGW:
    case TVN_BEGINDRAGA:
        HideReason();
        *result = 0;
        OnBeginDrag(*change);
        return TRUE;
    case TVN_GETINFOTIPW:
        OnGetInfoTip(*reinterpret_cast<NMTVGETINFOTIPW*>(lParam));
        *result = 0;
        return TRUE;
    case NM_KILLFOCUS:
    case NM_CLICK:
        HideReason();
        *result = 0;
        return TRUE;
    case NM_DBLCLK:
        OnEdit();
        *result = 0; // the tree still opens or closes the item as usual
        return TRUE;
    default:
        return CPropertyPage::OnNotify(wParam, lParam, result);
    }
}
