// Alt+F4 closes the top-level window of the control that has the focus.
// The system's default window procedure does that for most controls, but
// some drop-down lists swallow every system key; the modal loops and the
// driver's own loop therefore ask this first.
#pragma once

#include "../Platform.h"

// When msg is Alt+F4, asks the window's top-level window to close (as the
// system menu's Close does) and returns true.
inline bool CloseOnAltF4(const MSG& msg) {
    if (msg.message != WM_SYSKEYDOWN || msg.wParam != VK_F4 || !(HIWORD(msg.lParam) & KF_ALTDOWN))
        return false;
    HWND root = ::GetAncestor(msg.hwnd, GA_ROOT);
    if (!root || (::GetClassLongPtrW(root, GCL_STYLE) & CS_NOCLOSE))
        return false;
    ::PostMessageW(root, WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
}
