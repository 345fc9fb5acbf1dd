/*
 * Ties CWnd objects to windows by putting one shared window procedure in place of the window's own
 * and finding the object by handle for each message. Bind enters the window in the table and swaps
 * the procedure; from then on a message runs through StandardWindowProc, the object's WindowProc,
 * possibly a child's object, and in the end the previous procedure. Windows made through
 * CreateBound are bound inside a CBT hook, before they receive anything. A binding ends in
 * UnsubclassWindow or at WM_NCDESTROY, whichever comes first, and both clear the table entry
 * together with m_hWnd.
 */
#include "CWnd.h"

#include "CActivationContext.h"
#include "CDataExchange.h"
#include "CThreadHook.h"
#include "WindowClass.h"

#include <unordered_map>
#include <vector>

namespace {
struct Binding {
    CWnd* object;
    WNDPROC previous; // the procedure the window had before it was bound
    bool owned;       // created by the object, destroyed with it
};

// Bound windows. Windows live on the user-interface thread, and so do the
// calls into this table.
std::unordered_map<HWND, Binding>& Bindings() {
    static std::unordered_map<HWND, Binding> table;
    return table;
}

// The pointer survives other insertions, since unordered_map does not move its elements, but not
// the erasing of its own entry. Code that has run a message handler therefore looks the window up
// again.
Binding* FindBinding(HWND hwnd) {
    auto it = Bindings().find(hwnd);
    return it == Bindings().end() ? nullptr : &it->second;
}

// The object that CreateBound is creating, picked up by the creation hook.
struct Creation {
    CWnd* object = nullptr;
    bool owned = false;
};
// Null except while CreateBound runs; points to a local variable of the innermost CreateBound.
Creation* g_creation = nullptr;

} // namespace

CWnd::~CWnd() {
    Binding* binding = m_hWnd ? FindBinding(m_hWnd) : nullptr;
    // A mere view may hold the handle of a window that is bound to another object; it must leave
    // that binding and the window alone.
    if (!binding || binding->object != this)
        return;
    // Read before unbinding, because UnsubclassWindow erases the entry that binding points to.
    bool owned = binding->owned;
    // The derived parts are gone: the window's last messages go to its
    // previous procedure, not to this object.
    HWND hwnd = UnsubclassWindow();
    if (owned && hwnd && ::IsWindow(hwnd))
        ::DestroyWindow(hwnd);
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
    Binding* binding = hwnd ? FindBinding(hwnd) : nullptr;
    return binding ? binding->object : nullptr;
}

HWND CWnd::GetSafeOwner(HWND parent) {
    if (parent)
        return ::GetAncestor(parent, GA_ROOT); // a child window cannot own a pop-up
    HWND active = ::GetActiveWindow();
    if (!active)
        return nullptr;
    // Gives the active window itself when it has no pop-up, so a dialog opened over another dialog
    // is owned by that one.
    return ::GetLastActivePopup(::GetAncestor(active, GA_ROOTOWNER));
}

BOOL CWnd::Bind(HWND hwnd, bool owned) {
    if (!hwnd || m_hWnd || FindBinding(hwnd))
        return FALSE;
    // The entry must exist before the procedure is swapped: StandardWindowProc treats a window
    // without one as unbound. Until the swap returns, previous is null and DefWindowProc falls
    // back to the system's default procedure.
    Bindings()[hwnd] = Binding{this, nullptr, owned};
    m_hWnd = hwnd;
    PreSubclassWindow();
    auto previous = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
        hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::StandardWindowProc)));
    // Taking the entry and the handle back leaves the object free for another attempt.
    // PreSubclassWindow has already run by then, so an override cannot take its call as proof of
    // success.
    if (!previous) { // a window of another process, or gone
        Bindings().erase(hwnd);
        m_hWnd = nullptr;
        return FALSE;
    }
    Bindings()[hwnd].previous = previous;
    return TRUE;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
    return Bind(hwnd, false);
}

// A missing control gives a null handle, which Bind refuses, so the result is FALSE.
BOOL CWnd::SubclassDlgItem(int id, HWND parent) {
    return SubclassWindow(::GetDlgItem(parent, id));
}

HWND CWnd::UnsubclassWindow() {
    HWND hwnd = m_hWnd;
    Binding* binding = hwnd ? FindBinding(hwnd) : nullptr;
    if (!binding || binding->object != this)
        return nullptr;
    auto current = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
    // Only put the old procedure back when nobody has subclassed on top of us.
    if (current == &CWnd::StandardWindowProc)
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(binding->previous));
    Bindings().erase(hwnd);
    m_hWnd = nullptr;
    return hwnd;
}

LRESULT CALLBACK CWnd::CreationHook(int code, WPARAM wParam, LPARAM lParam) {
    // HCBT_CREATEWND comes before the window's first message, with the new handle in wParam. A
    // failed Bind is not reported here; CreateEx notices it by comparing handles.
    if (code == HCBT_CREATEWND && g_creation && g_creation->object) {
        CWnd* object = g_creation->object;
        g_creation->object = nullptr; // only the window asked for, not those it creates
        object->Bind(reinterpret_cast<HWND>(wParam), g_creation->owned);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void CWnd::CreateBound(bool owned, const std::function<void()>& create) {
    Creation creation{this, owned};
    // Creations can nest, for example when a WM_CREATE handler creates another bound window; the
    // outer one gets its pointer back afterwards.
    Creation* outer = g_creation;
    g_creation = &creation;
    {
        CActivationScope themed(CActivationContext::Library());
        CThreadHook hook(WH_CBT, &CWnd::CreationHook);
        // Without the hook the window would come up unbound, so create() is not run and CreateEx
        // returns FALSE with a null handle.
        if (hook)
            create();
    }
    g_creation = outer;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style,
                    const RECT& rect, HWND parent, UINT id, LPVOID param) {
    if (m_hWnd)
        return FALSE;
    HWND hwnd = nullptr;
    CreateBound(true, [&] {
        // A child's id travels in the menu argument.
        HMENU menu =
            (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)) : nullptr;
        // The call takes a size, not corners: left 10 and right 110 give a width of 100.
        hwnd = ::CreateWindowExW(exStyle, className, windowName, style, rect.left, rect.top,
                                 rect.right - rect.left, rect.bottom - rect.top, parent, menu,
                                 AfxGetCodeModule(), param); // where its class is registered
    });
    if (hwnd && m_hWnd != hwnd) { // created but not bound: do not leave it behind
        ::DestroyWindow(hwnd);
        return FALSE;
    }
    return hwnd != nullptr;
}

BOOL CWnd::DestroyWindow() {
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

LRESULT CALLBACK CWnd::StandardWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Binding* binding = FindBinding(hwnd);
    // Happens when someone subclassed on top and UnsubclassWindow had to leave this procedure in
    // the chain: the previous procedure is forgotten by then.
    if (!binding)
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    CWnd* object = binding->object;
    LRESULT result = 0;
    try {
        result = object->WindowProc(message, wParam, lParam);
    } catch (...) {
        // Nothing may unwind through the system's message dispatch.
        result = 0;
    }
    // Also reached after a handler that threw, so the entry does not outlive the window. The fresh
    // lookup matters because the handler may have unbound or deleted the object; only the
    // pointer's value is compared before it is used.
    if (message == WM_NCDESTROY) {
        if ((binding = FindBinding(hwnd)) != nullptr && binding->object == object) {
            ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(binding->previous));
            Bindings().erase(hwnd);
            object->m_hWnd = nullptr;
            // Comes last, with m_hWnd already null and object not used again, so an override may
            // delete the object; the destructor then finds nothing to unbind.
            object->PostNcDestroy();
        }
    }
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    Binding* binding = m_hWnd ? FindBinding(m_hWnd) : nullptr;
    // CallWindowProcW is required because the stored value may be a special handle, not a callable
    // address, when the window's procedure is ANSI.
    if (binding && binding->object == this && binding->previous)
        return ::CallWindowProcW(binding->previous, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::ReflectToChild(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    CWnd* object = FromHandlePermanent(child);
    return object && object->OnChildNotify(message, wParam, lParam, result);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    switch (message) {
    case WM_COMMAND:
        // lParam is zero for menu and accelerator commands, which have no control to ask and go
        // straight to OnCommand.
        if (lParam &&
            ReflectToChild(reinterpret_cast<HWND>(lParam), message, wParam, lParam, &result))
            return result;
        if (OnCommand(wParam, lParam))
            return 0;
        break;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && ReflectToChild(header->hwndFrom, message, wParam, lParam, &result))
            return result;
        if (OnNotify(wParam, lParam, &result))
            return result;
        break;
    }
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // For a menu, hwndItem holds a menu handle, not a window.
        if (item->CtlType != ODT_MENU &&
            ReflectToChild(item->hwndItem, message, wParam, lParam, &result))
            return TRUE;
        break;
    }
    case WM_MEASUREITEM: {
        const auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
        // This structure carries no window handle, so the child is found by its id.
        if (item->CtlType != ODT_MENU &&
            ReflectToChild(::GetDlgItem(m_hWnd, static_cast<int>(item->CtlID)), message, wParam,
                           lParam, &result))
            return TRUE;
        break;
    }
    case WM_COMPAREITEM:
        // The child's result is passed on here, since it is the sort order of the two items.
        if (ReflectToChild(reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam)->hwndItem, message,
                           wParam, lParam, &result))
            return result;
        break;
    case WM_DELETEITEM:
        if (ReflectToChild(reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->hwndItem, message,
                           wParam, lParam, &result))
            return TRUE;
        break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORSCROLLBAR:
    case WM_HSCROLL:
    case WM_VSCROLL:
        // lParam is zero when the window's own scroll bars send the message. For the colour
        // messages the result is the brush to paint with.
        if (lParam &&
            ReflectToChild(reinterpret_cast<HWND>(lParam), message, wParam, lParam, &result))
            return result;
        break;
    default:
        break;
    }
    return DefWindowProc(message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM, LPARAM) {
    return FALSE;
}

BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*) {
    return FALSE;
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) {
    return FALSE;
}

// A Failure ends the exchange at the field that raised it; what was transferred before stays as it
// is. Other exceptions pass through to the caller.
BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    CDataExchange exchange(this, saveAndValidate);
    try {
        DoDataExchange(&exchange);
    } catch (const CDataExchange::Failure&) {
        return FALSE;
    }
    return TRUE;
}

CString CWnd::GetWindowText() const {
    int length = ::GetWindowTextLengthW(m_hWnd);
    if (length <= 0)
        return CString();
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
    // The reported length can be larger than the text, so the count actually copied sets the
    // string's size.
    int copied = ::GetWindowTextW(m_hWnd, buffer.data(), length + 1);
    return CString(reinterpret_cast<const char16_t*>(buffer.data()), copied);
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
    DWORD style = GetStyle();
    // A bit in both masks ends up set: style 5 with remove 1 and add 3 gives 7. When nothing
    // changes, flags are not applied either.
    DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(changed));
    if (flags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

// Both corners are mapped in one call, which lets the system keep left and right in order for a
// mirrored parent. Without a parent the result stays in screen coordinates.
RECT CWnd::GetRectInParent() const {
    RECT rect{};
    ::GetWindowRect(m_hWnd, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void CWnd::ScreenToClient(RECT* rect) const {
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rect), 2);
}
