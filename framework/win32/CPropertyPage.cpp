#include "CPropertyPage.h"

#include "CPropertySheet.h"
#include "ExtensionModule.h"

CPropertyPage::CPropertyPage(UINT templateId) : CDialog(templateId), m_psp{} {
    m_psp.dwSize = sizeof m_psp;
    m_psp.dwFlags = PSP_USECALLBACK;
    LPCWSTR name = MAKEINTRESOURCEW(templateId);
    m_psp.hInstance = AfxFindResourceHandle(name, MAKEINTRESOURCEW(5) /* RT_DIALOG */);
    m_psp.pszTemplate = name;
    m_psp.pfnDlgProc = &CPropertyPage::PageDialogProc;
    m_psp.pfnCallback = &CPropertyPage::PageCallback;
    m_psp.lParam = reinterpret_cast<LPARAM>(this);
}

UINT CALLBACK CPropertyPage::PageCallback(HWND, UINT message, PROPSHEETPAGEW* page) {
    // Called just before the system creates the page's window: the sheet's
    // hook binds the next window created to this page.
    if (message == PSPCB_CREATE && page) {
        auto* object = reinterpret_cast<CPropertyPage*>(page->lParam);
        if (object->m_pSheet)
            object->m_pSheet->m_pCreatingPage = object;
    }
    return 1; // create the page
}

INT_PTR CALLBACK CPropertyPage::PageDialogProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    // Every other message reaches the object through its binding first and
    // comes here only as the system's default processing.
    if (message != WM_INITDIALOG || !lParam)
        return FALSE;
    auto* object =
        reinterpret_cast<CPropertyPage*>(reinterpret_cast<const PROPSHEETPAGEW*>(lParam)->lParam);
    return object->InitPage(dialog);
}

INT_PTR CPropertyPage::InitPage(HWND dialog) {
    if (m_pSheet && m_pSheet->m_pCreatingPage == this)
        m_pSheet->m_pCreatingPage = nullptr;
    // Bound since its creation, unless the system created it unannounced.
    if (m_hWnd != dialog && !SubclassWindow(dialog))
        return FALSE;
    try {
        return OnInitDialog();
    } catch (...) {
        return FALSE;
    }
}

BOOL CPropertyPage::OnSetActive() {
    if (m_bFirstSetActive)
        m_bFirstSetActive = false; // OnInitDialog has just shown the fields
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() {
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply() {
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() {
    OnCancel();
}

void CPropertyPage::OnOK() {}

void CPropertyPage::WakeSheet() const {
    // The sheet's modal loop looks at its end only when a message is posted
    // to the thread; OK or Cancel sent by another program (or a test) would
    // otherwise leave it waiting for the next input.
    ::PostMessageW(GetParent(), WM_NULL, 0, 0);
}

void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header || header->hwndFrom != GetParent())
        return CDialog::OnNotify(wParam, lParam, result);
    switch (header->code) {
    case PSN_SETACTIVE:
        *result = OnSetActive() ? 0 : -1;
        return TRUE;
    case PSN_KILLACTIVE:
        *result = OnKillActive() ? FALSE : TRUE; // TRUE keeps this page current
        return TRUE;
    case PSN_APPLY: {
        const bool ok = OnApply() != FALSE;
        *result = ok ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        // The OK button (not Apply) closes the sheet once every page agreed.
        if (m_pSheet && reinterpret_cast<const PSHNOTIFY*>(lParam)->lParam) {
            m_pSheet->m_nModalResult = ok ? IDOK : IDCANCEL;
            WakeSheet();
        }
        return TRUE;
    }
    case PSN_RESET:
        OnReset();
        if (m_pSheet)
            m_pSheet->m_nModalResult = IDCANCEL;
        WakeSheet();
        *result = 0;
        return TRUE;
    default:
        return CDialog::OnNotify(wParam, lParam, result);
    }
}
