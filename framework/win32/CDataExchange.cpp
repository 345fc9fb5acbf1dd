/*
 * Moves values between dialog fields and controls, in the direction m_bSaveAndValidate gives. Each
 * binding prepares its control first, which records where Fail must put the focus. Fail leaves by
 * an exception, so the bindings after a rejected value do not run, while fields read before it
 * keep their new values.
 */
#include "CDataExchange.h"

#include "CActivationContext.h"
#include "CWinApp.h"

HWND CDataExchange::PrepareCtrl(int id) {
    m_hWndLastControl = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    m_bEditLastControl = false;
    return m_hWndLastControl;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
    HWND control = PrepareCtrl(id);
    // Set after PrepareCtrl, which clears the flag.
    m_bEditLastControl = true;
    return control;
}

void CDataExchange::Fail() {
    // The focus moves only when reading controls, but the exception is thrown in both directions.
    if (m_hWndLastControl && m_bSaveAndValidate) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    throw Failure{};
}

int AfxMessageBox(const CString& text, UINT type, HWND owner) {
    CActivationScope themed(CActivationContext::Library()); // the library's own window
    return ::MessageBoxW(CWnd::GetSafeOwner(owner), text.GetWide(),
                         AfxGetApp()->m_profileName.GetWide(), type);
}

bool ParseDialogInteger(const CString& text, int& value) {
    const char16_t* p = text.GetString();
    auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    while (blank(*p))
        ++p;
    bool negative = false;
    if (*p == u'+' || *p == u'-')
        negative = *p++ == u'-';
    // A digit must follow the sign directly, so "-" and "- 5" are refused.
    if (*p < u'0' || *p > u'9')
        return false;
    long long magnitude = 0;
    for (; *p >= u'0' && *p <= u'9'; ++p) {
        magnitude = magnitude * 10 + (*p - u'0');
        // The limit is one above the largest int, to let the digits of -2147483648 through.
        // Testing after each digit also stops long input before the sum can overflow.
        if (magnitude > 2147483648LL)
            return false;
    }
    while (blank(*p))
        ++p;
    if (*p)
        return false;
    long long result = negative ? -magnitude : magnitude;
    // Refuses 2147483648 without a minus sign.
    if (result > 2147483647LL)
        return false;
    value = static_cast<int>(result);
    return true;
}

void DDX_Text(CDataExchange* pDX, int id, CString& value) {
    HWND control = pDX->PrepareEditCtrl(id);
    CWnd view(control);
    if (pDX->m_bSaveAndValidate)
        value = view.GetWindowText();
    else
        view.SetWindowText(value);
}

void DDX_Text(CDataExchange* pDX, int id, int& value) {
    HWND control = pDX->PrepareEditCtrl(id);
    CWnd view(control);
    if (pDX->m_bSaveAndValidate) {
        int read = 0;
        if (!ParseDialogInteger(view.GetWindowText(), read)) {
            // Shown before Fail, which sets the focus and then throws; the field keeps its old
            // value.
            AfxMessageBox(u"Please enter an integer.", MB_OK | MB_ICONEXCLAMATION,
                          pDX->m_pDlgWnd->m_hWnd);
            pDX->Fail();
        }
        value = read;
    } else {
        CString text;
        text.Format(u"%d", value);
        view.SetWindowText(text);
    }
}

void DDX_Check(CDataExchange* pDX, int id, int& value) {
    HWND control = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageW(control, BM_GETCHECK, 0, 0));
    else
        ::SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& index) {
    HWND control = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(control, CB_GETCURSEL, 0, 0));
    else {
        // An index past the entries shows no selection, as on Windows;
        // Wine's list would keep the old one.
        const LRESULT count = ::SendMessageW(control, CB_GETCOUNT, 0, 0);
        ::SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(index < count ? index : -1), 0);
    }
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
    // Returns without preparing the control, so Fail would still go to the one prepared earlier.
    if (control.m_hWnd)
        return;
    control.SubclassWindow(pDX->PrepareCtrl(id));
}
