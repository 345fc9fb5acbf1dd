// A window handle with the calls the dialogs use, and the binding of an
// object to its window.
//
// A CWnd is either a view of a window (constructed from a handle: it only
// makes calls on it and never outlives or owns it) or bound to the window:
// SubclassWindow, SubclassDlgItem and CreateEx route every message of the
// window through one window procedure to the object's virtual WindowProc.
// The object's only data is the handle; what the binding needs (the object
// and the window's previous procedure) is kept in a table by window.
//
// Dispatch in WindowProc: notifications of a child control (WM_COMMAND,
// WM_NOTIFY, owner-draw, colour and scroll messages) are first offered to
// the child's object when the child is bound (OnChildNotify); what the child
// does not handle goes to OnCommand or OnNotify of the parent, and what
// nobody handles to DefWindowProc, the window's previous procedure.
#pragma once

#include "../CString.h"

#include <functional>

class CDataExchange;

class CWnd {
public:
    CWnd() = default;
    explicit CWnd(HWND hwnd) : m_hWnd(hwnd) {}
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    // Unbinds the window first, so that no message reaches a half-destroyed
    // object; then destroys the window when this object created it. A class
    // that must see the WM_DESTROY of a window it created destroys the
    // window in its own destructor (see docs/window-layer.md).
    virtual ~CWnd();

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The object bound to a window, or null.
    static CWnd* FromHandlePermanent(HWND hwnd);
    // The window that should own a new modal window: the top-level window of
    // the parent, or, without a parent, the last active pop-up of this
    // thread's active window. May be null.
    static HWND GetSafeOwner(HWND parent);

    // Binding. Each fails (FALSE) when this object is already bound or the
    // window already has an object.
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(int id, HWND parent);
    HWND UnsubclassWindow();
    // Creates a window bound to this object from its first message on,
    // inside the library's activation context (themed common controls); the
    // object owns it and destroys it at the latest in its destructor.
    BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style,
                  const RECT& rect, HWND parent, UINT id, LPVOID param = nullptr);
    BOOL DestroyWindow();

    // Message handling, overridden by derived windows.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // WM_COMMAND not taken by a child; TRUE when handled.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // WM_NOTIFY not taken by a child; TRUE when handled, with the result.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A notification this control sent to its parent, offered back to it
    // first; TRUE when handled, with the result the parent returns.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Called when the object is bound, before its first message.
    virtual void PreSubclassWindow() {}
    // Called after the last message of the window (WM_NCDESTROY); the
    // object is unbound by then.
    virtual void PostNcDestroy() {}
    // The window's previous procedure (the class's for created windows).
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Data exchange between the window's controls and the object's fields.
    virtual void DoDataExchange(CDataExchange*) {}
    // FALSE when a field could not be read (the user has been told).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageW(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::PostMessageW(m_hWnd, message, wParam, lParam);
    }
    // A view of a child; its handle is null when there is no such child.
    CWnd GetDlgItem(int id) const { return CWnd(::GetDlgItem(m_hWnd, id)); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    HWND GetParent() const { return ::GetParent(m_hWnd); }

    CString GetWindowText() const;
    void GetWindowText(CString& text) const { text = GetWindowText(); }
    void SetWindowText(const CString& text) { ::SetWindowTextW(m_hWnd, text.GetWide()); }

    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    HWND SetFocus() { return ::SetFocus(m_hWnd); }

    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const {
        return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE));
    }
    // Changes the style; with flags, also SetWindowPos(flags) without moving,
    // sizing or changing the z-order (SWP_FRAMECHANGED redraws the frame).
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);

    void GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
    void GetWindowRect(RECT* rect) const { ::GetWindowRect(m_hWnd, rect); }
    // The window's rectangle in the client coordinates of its parent.
    RECT GetRectInParent() const;
    void ScreenToClient(RECT* rect) const;
    BOOL SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
        return ::SetWindowPos(m_hWnd, insertAfter, x, y, cx, cy, flags);
    }
    BOOL MoveWindow(const RECT& rect, BOOL repaint = TRUE) {
        return ::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left,
                            rect.bottom - rect.top, repaint);
    }
    void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
    BOOL RedrawWindow(UINT flags, const RECT* rect = nullptr) {
        return ::RedrawWindow(m_hWnd, rect, nullptr, flags);
    }
    void SetRedraw(BOOL redraw = TRUE) { SendMessage(WM_SETREDRAW, redraw); }
    HICON SetIcon(HICON icon, BOOL bigIcon) {
        return reinterpret_cast<HICON>(SendMessage(WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL,
                                                   reinterpret_cast<LPARAM>(icon)));
    }

    HWND m_hWnd = nullptr;

protected:
    // Runs create() inside the library's activation context with this
    // object bound to the first window created on this thread meanwhile,
    // from that window's first message on. owned: the object destroys the
    // window at the latest in its destructor.
    void CreateBound(bool owned, const std::function<void()>& create);

private:
    static LRESULT CALLBACK StandardWindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                               LPARAM lParam);
    static LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam);
    BOOL Bind(HWND hwnd, bool owned);
    static BOOL ReflectToChild(HWND child, UINT message, WPARAM wParam, LPARAM lParam,
                               LRESULT* result);
};
