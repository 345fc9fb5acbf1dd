/*
 * Drives a tooltip window by messages, naming each tool by its window and id. After Create,
 * ordinary tools wait for mouse messages passed on by RelayEvent, while a tracking tool appears
 * and goes through TrackAt and Untrack. The same window and id must be given in later calls, or
 * the control does not find the tool.
 */
#include "CToolTipCtrl.h"

#include <commctrl.h>

namespace {
// The zeroed rest means no flags, rectangle or text until the caller sets them.
TOOLINFOW Tool(HWND window, UINT_PTR id) {
    TOOLINFOW info{};
    // The size every version of the control accepts.
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = window;
    info.uId = id;
    return info;
}
} // namespace

BOOL CToolTipCtrl::Create(HWND owner) {
    // The control sizes and places itself.
    if (!CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                  RECT{}, owner, 0))
        return FALSE;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

BOOL CToolTipCtrl::AddTool(HWND window, const CString& text, const RECT& rect, UINT_PTR id) {
    TOOLINFOW info = Tool(window, id);
    // Mouse messages that land on the tip itself go on to the window beneath, so the tip does not
    // block it.
    info.uFlags = TTF_TRANSPARENT;
    info.rect = rect;
    CString copy = text; // the control takes a writable pointer
    info.lpszText = const_cast<LPWSTR>(copy.GetWide());
    return SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)) != 0;
}

BOOL CToolTipCtrl::AddTrackingTool(HWND window, UINT_PTR id) {
    TOOLINFOW info = Tool(window, id);
    // TTF_ABSOLUTE puts the tip exactly at the point given by TTM_TRACKPOSITION instead of beside
    // the tool.
    info.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    info.lpszText = const_cast<LPWSTR>(L"");
    return SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)) != 0;
}

void CToolTipCtrl::TrackAt(HWND window, UINT_PTR id, const CString& text, POINT screen,
                           int maxWidth) {
    if (!m_hWnd)
        return;
    TOOLINFOW info = Tool(window, id);
    CString copy = text; // the control copies it
    info.lpszText = const_cast<LPWSTR>(copy.GetWide());
    // Width, text and position are set before activation, so the tip first appears in its final
    // form. Setting a maximum width also allows text of several lines.
    SendMessage(TTM_SETMAXTIPWIDTH, 0, maxWidth);
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
    SendMessage(TTM_TRACKPOSITION, 0, MAKELPARAM(screen.x, screen.y));
    SendMessage(TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::Untrack(HWND window, UINT_PTR id) {
    if (!m_hWnd)
        return;
    TOOLINFOW info = Tool(window, id);
    SendMessage(TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&info));
}

CString CToolTipCtrl::GetToolText(HWND window, UINT_PTR id) const {
    wchar_t buffer[256] = L""; // TTM_GETTEXTW has no length: 80 is the documented limit
    TOOLINFOW info = Tool(window, id);
    info.lpszText = buffer;
    SendMessage(TTM_GETTEXTW, 0, reinterpret_cast<LPARAM>(&info));
    return CString(reinterpret_cast<const char16_t*>(buffer));
}

// Call it while the message is being handled: the time and position are those of the last message
// the thread fetched.
void CToolTipCtrl::RelayEvent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_hWnd)
        return;
    MSG msg{window, message, wParam, lParam, static_cast<DWORD>(::GetMessageTime()), {}};
    DWORD pos = ::GetMessagePos();
    // The casts keep the sign: 0xFFF6 becomes -10, a point left of the primary monitor, not 65526.
    msg.pt = {static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
    SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}
