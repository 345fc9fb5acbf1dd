// A pop-up that owns itself and tracks the mouse, such as a drop-down
// palette: created visible (and so active, with the keyboard focus), it
// holds the mouse capture while it tracks, takes the capture back when
// another window took it, hears of the switch to another application, and
// deletes its object after its last message (WM_NCDESTROY). Allocate it
// with new and let it go: it ends by destroying its own window.
#pragma once

#include "CWnd.h"

class CPopupWnd : public CWnd {
public:
    // Creates the pop-up (WS_POPUP | WS_VISIBLE) owned by the top-level
    // window of owner. FALSE when the window could not be created; the
    // object is then still the caller's.
    BOOL CreatePopup(LPCWSTR className, const RECT& rect, HWND owner);

    bool IsTracking() const { return m_tracking; }

protected:
    // Only the pop-up deletes itself.
    ~CPopupWnd() override = default;

    // Takes the mouse capture and keeps it until StopTracking.
    void StartTracking();
    void StopTracking();

    // Every message, before dispatch (a tooltip's relay).
    virtual void PreDispatch(UINT, WPARAM, LPARAM) {}
    // Another application became active.
    virtual void OnAppDeactivated() {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override { delete this; }

private:
    bool m_tracking = false;
};
