/*
 * Controls are laid out again at each size change from a record that InitLayout takes when the
 * dialog opens: the client size and each listed control's rectangle. WindowProc hands WM_SIZE to
 * OnSize, which adds the total change since that record to the recorded edges, so no error builds
 * up over many resizes. Before InitLayout has run, the record is empty and no minimum size is set,
 * so an early size message moves no control.
 */
#include "CResizableDialog.h"

namespace {
const CResizableDialog::LayoutPair kEmptyTable[] = {{-1, 0}};
constexpr UINT kAnyFlag = CResizableDialog::kStretchRight | CResizableDialog::kStretchBottom |
                          CResizableDialog::kMoveRight | CResizableDialog::kMoveDown |
                          CResizableDialog::kRepaint;
} // namespace

const CResizableDialog::LayoutPair* CResizableDialog::GetLayoutTable() const {
    return kEmptyTable;
}

void CResizableDialog::InitLayout(BOOL grip, BOOL minimumSize, DWORD styles) {
    // The style comes before the measuring below, because a new frame can change the client size
    // that later layouts are compared with.
    if ((GetStyle() & styles) != styles)
        ModifyStyle(0, styles, SWP_FRAMECHANGED); // a new frame style needs a new frame

    m_layout.clear();
    RECT client{};
    GetClientRect(&client);
    m_originalSize = SIZE{client.right - client.left, client.bottom - client.top};
    m_minTrackSize = SIZE{-1, -1};
    m_gripCreated = FALSE;

    if (grip && !::GetDlgItem(m_hWnd, kGripId)) {
        // Sized and placed by the control itself in the corner of the rectangle.
        if (m_grip.CreateEx(0, L"SCROLLBAR", nullptr, 0x5400001C, client, m_hWnd, kGripId)) {
            m_gripCreated = TRUE;
            m_layout.push_back(
                LayoutEntry{kGripId, kMoveRight | kMoveDown | kRepaint, m_grip.GetRectInParent()});
        }
    }

    if (minimumSize) {
        RECT outer{};
        GetWindowRect(&outer);
        m_minTrackSize = SIZE{outer.right - outer.left, outer.bottom - outer.top};
    }

    // An id with no control in this dialog is skipped, and a null table counts as an empty one.
    for (const LayoutPair* pair = GetLayoutTable(); pair && pair->id != -1; ++pair) {
        HWND control = ::GetDlgItem(m_hWnd, pair->id);
        if (control)
            m_layout.push_back(LayoutEntry{pair->id, pair->flags, CWnd(control).GetRectInParent()});
    }
}

void CResizableDialog::OnSize(UINT kind, int width, int height) {
    if (m_gripCreated) {
        if (kind == SIZE_MAXIMIZED)
            m_grip.ShowWindow(SW_HIDE);
        else if (kind == SIZE_RESTORED)
            m_grip.ShowWindow(SW_SHOW);
    }
    // A minimized window reports a client size of 0 by 0, which would shift the edges back by the
    // whole starting size.
    if (kind == SIZE_MINIMIZED)
        return;

    // Opened 300 wide and now 340, dx is 40: a control recorded from 10 to 100 ends up from 10 to
    // 140 with kStretchRight, and from 50 to 140 with kMoveRight.
    const int dx = width - m_originalSize.cx;
    const int dy = height - m_originalSize.cy;
    for (const LayoutEntry& entry : m_layout) {
        CWnd control(::GetDlgItem(m_hWnd, entry.id));
        if (!control.m_hWnd)
            continue;
        RECT rect = control.GetRectInParent();
        if (entry.flags & (kStretchRight | kMoveRight)) {
            rect.right = entry.rect.right + dx;
            if (entry.flags & kMoveRight)
                rect.left = entry.rect.left + dx;
        }
        if (entry.flags & (kStretchBottom | kMoveDown)) {
            rect.bottom = entry.rect.bottom + dy;
            if (entry.flags & kMoveDown)
                rect.top = entry.rect.top + dy;
        }
        if (entry.flags & kRepaint)
            control.Invalidate(TRUE);
        if (entry.flags & kAnyFlag)
            control.SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left,
                                 rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RedrawWindow(RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CResizableDialog::OnGetMinMaxInfo(MINMAXINFO* info) {
    // Windows also sends this message while the window is being created, before InitLayout; the -1
    // values then leave the system's minimum as it is.
    if (m_minTrackSize.cx != -1 && m_minTrackSize.cy != -1)
        info->ptMinTrackSize = POINT{m_minTrackSize.cx, m_minTrackSize.cy};
}

LRESULT CResizableDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE: {
        LRESULT result = CDialog::WindowProc(message, wParam, lParam);
        OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return result;
    }
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        return CDialog::WindowProc(message, wParam, lParam);
    default:
        // The background is erased by the system's default, as for any dialog.
        return CDialog::WindowProc(message, wParam, lParam);
    }
}
