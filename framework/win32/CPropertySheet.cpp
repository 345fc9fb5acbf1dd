#include "CPropertySheet.h"

#include "CActivationContext.h"
#include "CThreadHook.h"
#include "CloseKey.h"

namespace {
// The sheet running on this (the user-interface) thread.
CPropertySheet* g_runningSheet = nullptr;
} // namespace

CPropertySheet::CPropertySheet(const CString& caption, CWnd* parent, UINT selectPage)
    : m_psh{}, m_caption(caption), m_pParentWnd(parent) {
    m_psh.dwSize = sizeof m_psh;
    m_psh.dwFlags = PSH_PROPSHEETPAGE;
    m_psh.nStartPage = selectPage;
}

void CPropertySheet::AddPage(CPropertyPage* page) {
    page->m_pSheet = this;
    m_pages.push_back(page);
}

LRESULT CALLBACK CPropertySheet::CreationHook(int code, WPARAM wParam, LPARAM lParam) {
    CPropertySheet* sheet = g_runningSheet;
    if (code == HCBT_CREATEWND && sheet && sheet->m_pCreatingPage) {
        CPropertyPage* page = sheet->m_pCreatingPage;
        sheet->m_pCreatingPage = nullptr; // only the page's window, not its controls
        page->SubclassWindow(reinterpret_cast<HWND>(wParam));
        const auto* create = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
        if (create->lpcs)
            sheet->m_hSheetWnd = create->lpcs->hwndParent; // a page's parent is the sheet
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK CPropertySheet::DialogMessageHook(int code, WPARAM wParam, LPARAM lParam) {
    const CPropertySheet* sheet = g_runningSheet;
    if (code == MSGF_DIALOGBOX && lParam) {
        const MSG& msg = *reinterpret_cast<const MSG*>(lParam);
        if ((sheet && sheet->SwitchPageByKey(msg)) || CloseOnAltF4(msg))
            return TRUE;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

bool CPropertySheet::SwitchPageByKey(const MSG& msg) const {
    HWND sheet = m_hSheetWnd;
    if (msg.message != WM_KEYDOWN || !sheet || (msg.hwnd != sheet && !::IsChild(sheet, msg.hwnd)))
        return false;
    if (!(::GetKeyState(VK_CONTROL) & 0x8000))
        return false;
    int step = 0;
    if (msg.wParam == VK_TAB)
        step = (::GetKeyState(VK_SHIFT) & 0x8000) ? -1 : 1;
    else if (msg.wParam == VK_NEXT)
        step = 1;
    else if (msg.wParam == VK_PRIOR)
        step = -1;
    if (!step)
        return false;
    // A control that wants the key itself (an open drop-down list) keeps it.
    MSG copy = msg;
    if (::SendMessageW(msg.hwnd, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&copy)) &
        DLGC_WANTMESSAGE)
        return false;
    HWND tabs = PropSheet_GetTabControl(sheet);
    const int count = tabs ? TabCtrl_GetItemCount(tabs) : 0;
    if (count < 1)
        return false;
    const int next = (TabCtrl_GetCurSel(tabs) + step + count) % count;
    // As a click on the tab: the page that is left checks its fields first
    // (and keeps the focus on a field it refused).
    PropSheet_SetCurSel(sheet, nullptr, next);
    HWND page = PropSheet_GetCurrentPageHwnd(sheet);
    HWND focus = ::GetFocus();
    if (TabCtrl_GetCurSel(tabs) == next && page && !(focus && ::IsChild(page, focus))) {
        // The focus would stay on the hidden page: the new page's first control.
        if (HWND first = ::GetNextDlgTabItem(page, nullptr, FALSE))
            ::SendMessageW(sheet, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
    }
    return true;
}

INT_PTR CPropertySheet::DoModal() {
    if (m_pages.empty() || g_runningSheet)
        return -1;
    CDialog::InitCommonControls();
    // The system copies the page entries; each still points at its object.
    std::vector<PROPSHEETPAGEW> pages;
    for (CPropertyPage* page : m_pages) {
        // The system's sheet does not come back from a page it cannot create.
        const PROPSHEETPAGEW& entry = page->m_psp;
        if (!(entry.dwFlags & PSP_DLGINDIRECT) &&
            (!entry.hInstance ||
             !::FindResourceW(entry.hInstance, entry.pszTemplate, MAKEINTRESOURCEW(5))))
            return -1;
        page->m_bFirstSetActive = true;
        pages.push_back(page->m_psp);
    }
    PROPSHEETHEADERW header = m_psh;
    header.dwFlags |= PSH_PROPSHEETPAGE;
    header.dwFlags &= ~static_cast<DWORD>(PSH_MODELESS);
    header.hwndParent = CWnd::GetSafeOwner(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr);
    header.pszCaption = m_caption.GetWide();
    header.nPages = static_cast<UINT>(pages.size());
    header.ppsp = pages.data();

    m_nModalResult = IDCANCEL;
    m_pCreatingPage = nullptr;
    g_runningSheet = this;
    INT_PTR shown = -1;
    {
        CActivationScope themed(CActivationContext::Library()); // version 6 controls
        CThreadHook hook(WH_CBT, &CPropertySheet::CreationHook);
        CThreadHook keys(WH_MSGFILTER, &CPropertySheet::DialogMessageHook);
        shown = ::PropertySheetW(&header);
    }
    g_runningSheet = nullptr;
    m_pCreatingPage = nullptr;
    m_hSheetWnd = nullptr;
    return shown < 0 ? -1 : m_nModalResult;
}
