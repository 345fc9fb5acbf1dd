// CGeneralPage: Copy and Paste of the whole menu through the clipboard.
//
// A failure (a block that is cut short, malformed, nested deeper than a
// stored menu or longer than CMenuBarItem::kMaxItems items; a clipboard
// another program holds; no memory) never reaches the sheet's message loop: the
// handler stops and the user hears the system's error sound. Paste reads and
// converts the whole block before it touches the tree, so the menu stays
// exactly as it was; only running out of memory while the new tree is
// being built could leave part of it.
#include "../resources/resource.h"
#include "CGeneralPage.h"
#include "MenuClipboard.h"

namespace {
void SignalFailure() {
    ::MessageBeep(MB_ICONHAND);
}
} // namespace

void CGeneralPage::UpdatePasteButton() {
    CWnd paste = GetDlgItem(IDC_MENU_PASTE);
    if (!paste.m_hWnd)
        return;
    const BOOL enable = IsMenuOnClipboard();
    if (!enable && ::GetFocus() == paste.m_hWnd) // never leave the focus on a disabled button
        ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_tree.m_hWnd), TRUE);
    paste.EnableWindow(enable);
}

void CGeneralPage::OnCopy() {
    try {
        // The tree as OK would save it, whatever is selected.
        CMenuItemArray menu;
        SaveTree(m_hRoot, menu);
        if (!WriteMenuToClipboard(m_hWnd, BarItemsFromMenu(menu)).Succeeded())
            SignalFailure();
    } catch (...) {
        SignalFailure();
    }
    UpdatePasteButton();
}

void CGeneralPage::OnPaste() {
    try {
        CMenuBarItemArray bars;
        if (!ReadMenuFromClipboard(m_hWnd, bars).Succeeded()) {
            SignalFailure();
            return;
        }
        if (bars.IsEmpty())
            return; // no menu, or an empty one: nothing to paste
        CMenuItemArray pasted = MenuFromBarItems(bars);
        // The menu as it stands, kept until the pasted one stands in the
        // tree: a tree that runs out of memory part-way gets it back.
        CMenuItemArray previous;
        SaveTree(m_hRoot, previous);
        m_items = std::move(pasted);
        try {
            BuildTree();
        } catch (...) {
            m_items = std::move(previous);
            BuildTree(); // first frees what the failed build made
            throw;
        }
        MarkLinks();
        // The selection went with the old items; not every tree says so.
        UpdateButtons();
    } catch (...) {
        m_tree.SetRedraw(TRUE);
        SignalFailure();
    }
}
