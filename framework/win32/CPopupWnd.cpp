#include "CPopupWnd.h"

BOOL CPopupWnd::CreatePopup(LPCWSTR className, const RECT& rect, HWND owner) {
    HWND root = owner ? ::GetAncestor(owner, GA_ROOT) : nullptr; // a child cannot own a pop-up
    return CreateEx(0, className, L"", WS_POPUP | WS_VISIBLE, rect, root, 0);
}

void CPopupWnd::StartTracking() {
    m_tracking = true;
    ::SetCapture(m_hWnd);
}

void CPopupWnd::StopTracking() {
    m_tracking = false;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

LRESULT CPopupWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    PreDispatch(message, wParam, lParam);
    // Capture lost to another window (a tooltip, a click the system took):
    // take it back, unless the pop-up is going or disabled under a modal
    // window of its own.
    if (m_tracking && message != WM_CAPTURECHANGED && message != WM_KILLFOCUS &&
        message != WM_DESTROY && message != WM_NCDESTROY && ::GetCapture() != m_hWnd &&
        ::IsWindowEnabled(m_hWnd))
        ::SetCapture(m_hWnd);
    switch (message) {
    case WM_KILLFOCUS: {
        LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        return result;
    }
    case WM_ACTIVATEAPP: {
        LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        if (!wParam)
            OnAppDeactivated();
        return result;
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}
