/*
 * Runs modal dialogs and carries their messages to the object. DoModal finds or takes the template
 * and starts the system's dialog loop inside CreateBound, passing the object's address as the
 * creation parameter; DialogProc gets it back in WM_INITDIALOG and hands over to HandleInitDialog,
 * which calls OnInitDialog. Commands come in through OnCommand, and OnOK and OnCancel close the
 * dialog through EndDialog, whose value DoModal returns.
 */
#include "CDialog.h"

#include "CThreadHook.h"
#include "CloseKey.h"
#include "ExtensionModule.h"

#include <commctrl.h>

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nIDTemplate(templateId), m_lpDialogTemplate(nullptr), m_pParentWnd(parent) {}

CDialog::CDialog(const DLGTEMPLATE* dialogTemplate, CWnd* parent)
    : m_nIDTemplate(0), m_lpDialogTemplate(dialogTemplate), m_pParentWnd(parent) {}

void CDialog::InitCommonControls() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
}

namespace {
// Sees each message of a modal dialog's loop before the dialog manager.
LRESULT CALLBACK ModalKeyHook(int code, WPARAM wParam, LPARAM lParam) {
    // TRUE keeps the dialog manager from processing an Alt+F4 that CloseOnAltF4 has already
    // handled.
    if (code == MSGF_DIALOGBOX && lParam && CloseOnAltF4(*reinterpret_cast<const MSG*>(lParam)))
        return TRUE;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}
} // namespace

INT_PTR CDialog::DoModal() {
    // One object serves one window at a time, so a run while a window is attached gives -1.
    if (m_hWnd)
        return -1;
    InitCommonControls();
    const DLGTEMPLATE* dialogTemplate = m_lpDialogTemplate;
    HINSTANCE module = AfxGetResourceHandle();
    if (!dialogTemplate) {
        LPCWSTR name = MAKEINTRESOURCEW(m_nIDTemplate);
        module = AfxFindResourceHandle(name, MAKEINTRESOURCEW(5) /* RT_DIALOG */);
        HRSRC resource = module ? ::FindResourceW(module, name, MAKEINTRESOURCEW(5)) : nullptr;
        HGLOBAL loaded = resource ? ::LoadResource(module, resource) : nullptr;
        dialogTemplate = loaded ? static_cast<const DLGTEMPLATE*>(::LockResource(loaded)) : nullptr;
        if (!dialogTemplate)
            return -1;
    }
    HWND owner = GetSafeOwner(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr);
    INT_PTR result = -1;
    // Bound from the dialog's first message: WM_SETFONT and the
    // WM_MEASUREITEM of owner-drawn controls come before WM_INITDIALOG.
    CThreadHook keys(WH_MSGFILTER, &ModalKeyHook);
    CreateBound(false, [&] {
        result = ::DialogBoxIndirectParamW(module, dialogTemplate, owner, &CDialog::DialogProc,
                                           reinterpret_cast<LPARAM>(this));
    });
    return result;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    // Every other message reaches the object through its binding first and
    // comes here only as the system's default processing.
    if (message != WM_INITDIALOG)
        return FALSE;
    return reinterpret_cast<CDialog*>(lParam)->HandleInitDialog(dialog);
}

INT_PTR CDialog::HandleInitDialog(HWND dialog) {
    // A dialog that cannot be bound is ended by its own handle, since m_hWnd does not refer to it.
    if (m_hWnd != dialog && !SubclassWindow(dialog)) {
        ::EndDialog(dialog, -1);
        return FALSE;
    }
    // An exception must not travel through the system's window code, so it ends the dialog here
    // with -1.
    try {
        return OnInitDialog();
    } catch (...) {
        EndDialog(-1);
        return FALSE;
    }
}

void CDialog::EndDialog(INT_PTR result) {
    ::EndDialog(m_hWnd, result);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM) {
    // The dialog manager sends Enter and Escape as IDOK and IDCANCEL with a high word of 0, which
    // equals BN_CLICKED, so keys and buttons both pass; an accelerator's 1 does not.
    if (HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        OnCancel();
        return TRUE;
    default:
        return FALSE;
    }
}
