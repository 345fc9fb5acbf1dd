#include "CPropertySheet.h"

#include "CActivationContext.h"
#include "CThreadHook.h"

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
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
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
        shown = ::PropertySheetW(&header);
    }
    g_runningSheet = nullptr;
    m_pCreatingPage = nullptr;
    return shown < 0 ? -1 : m_nModalResult;
}
