// Button control calls. Holds only the window handle.
#pragma once

#include "CWnd.h"

class CButton : public CWnd {
public:
    CButton() = default;
    explicit CButton(HWND hwnd) : CWnd(hwnd) {}

    // BST_PUSHED, BST_FOCUS, BST_CHECKED... as the control reports them.
    UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
    UINT GetButtonStyle() const { return GetStyle() & 0xFF; }
};
