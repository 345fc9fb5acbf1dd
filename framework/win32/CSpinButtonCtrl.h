// Up-down control calls. Holds only the window handle.
#pragma once

#include "CWnd.h"

#include <commctrl.h>

// Turns each call into one up-down message to the held window, using the 32-bit forms so that
// values are not cut to 16 bits.
class CSpinButtonCtrl : public CWnd {
public:
    CSpinButtonCtrl() = default;
    explicit CSpinButtonCtrl(HWND hwnd) : CWnd(hwnd) {}

    void SetRange32(int lower, int upper) { SendMessage(UDM_SETRANGE32, lower, upper); }
    void GetRange32(int& lower, int& upper) const {
        // The control writes both limits through these addresses before SendMessage returns.
        SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower),
                    reinterpret_cast<LPARAM>(&upper));
    }
    int GetPos32() const { return static_cast<int>(SendMessage(UDM_GETPOS32)); }
    // Returns the position held before the change.
    int SetPos32(int position) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, position)); }
    HWND GetBuddy() const { return reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY)); }
};
