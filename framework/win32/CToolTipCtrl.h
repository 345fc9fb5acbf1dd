// A tooltip control: tools are rectangles of a window, each with its text.
// Created as a pop-up owned by that window, it goes when the window goes.
// The window relays its mouse messages to it (RelayEvent).
#pragma once

#include "CWnd.h"

#include <commctrl.h>

class CToolTipCtrl : public CWnd {
public:
    CToolTipCtrl() = default;
    BOOL Create(HWND owner);
    // The text is copied by the control.
    BOOL AddTool(HWND window, const CString& text, const RECT& rect, UINT_PTR id);
    int GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }
    // The text of the tool with this id of the window; empty when none.
    CString GetToolText(HWND window, UINT_PTR id) const;
    // Hands a mouse message of a tool's window to the control.
    void RelayEvent(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};
