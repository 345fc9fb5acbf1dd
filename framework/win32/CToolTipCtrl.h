// A tooltip control: tools are rectangles of a window, each with its text.
// Created as a pop-up owned by that window, it goes when the window goes.
// The window relays its mouse messages to it (RelayEvent). A tracking tool
// shows where and while its window says, mouse or not (TrackAt, Untrack).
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
    // A tool shown only by TrackAt.
    BOOL AddTrackingTool(HWND window, UINT_PTR id);
    // Shows the tracking tool with the text, its top left corner at the
    // point (screen coordinates), lines no wider than maxWidth pixels.
    void TrackAt(HWND window, UINT_PTR id, const CString& text, POINT screen, int maxWidth);
    void Untrack(HWND window, UINT_PTR id);
    // The text of the tool with this id of the window; empty when none.
    CString GetToolText(HWND window, UINT_PTR id) const;
    // Hands a mouse message of a tool's window to the control.
    void RelayEvent(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};
