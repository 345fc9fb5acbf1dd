// CGeneralPage: dragging a menu item, with its subtree, onto another item.
//
// From the tree's begin-drag notification until the left button goes up the
// page holds the mouse capture. A picture of the item follows the cursor
// over the sheet (its hot spot 8 pixels right of and below its top-left
// corner), the item under the cursor is the tree's drop highlight, and the
// cursor is the arrow over the tree and the no-entry sign anywhere else. On
// release over the tree the item moves by MoveTreeItem in its dropping mode.
// Escape, and another window taking the capture, end the drag with the tree
// as it was: the page never stays in half a drag.
#include "CGeneralPage.h"

namespace {
constexpr int kHotSpot = 8;

// The window the drag image is drawn over: the sheet, the page's top-level
// window, where the tree's own repainting and the image stay in step (an
// image drawn over the desktop leaves traces of the old highlight under
// Wine). Nothing can be dropped outside the sheet, so the image need not
// show there. Positions on it count from its top-left corner.
HWND DragSurface(HWND page) {
    return ::GetAncestor(page, GA_ROOT);
}

POINT OnDragSurface(HWND page, POINT screen) {
    RECT r{};
    ::GetWindowRect(DragSurface(page), &r);
    return POINT{screen.x - r.left, screen.y - r.top};
}

POINT PointOf(LPARAM lParam) {
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}
} // namespace

LRESULT CGeneralPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEMOVE:
        OnMouseMove(PointOf(lParam));
        break;
    case WM_LBUTTONUP:
        OnLButtonUp(PointOf(lParam));
        break;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != m_hWnd)
            CancelDrag();
        break;
    case WM_DESTROY:
        CancelDrag();
        break;
    default:
        break;
    }
    return CPropertyPage::WindowProc(message, wParam, lParam);
}

void CGeneralPage::OnBeginDrag(const NMTREEVIEWW& drag) {
    if (m_bDragging)
        return;
    m_hDragItem = drag.itemNew.hItem;
    m_pDragImage.reset();
    if (!m_hDragItem || m_hDragItem == m_hRoot)
        return; // the root stays where it is
    HIMAGELIST picture = m_tree.CreateDragImage(m_hDragItem);
    if (!picture)
        return;
    m_pDragImage = std::make_unique<CImageList>();
    m_pDragImage->Attach(picture);
    POINT at = drag.ptDrag;
    ::ClientToScreen(m_tree.m_hWnd, &at);
    ImageList_BeginDrag(*m_pDragImage, 0, kHotSpot, kHotSpot);
    at = OnDragSurface(m_hWnd, at);
    ImageList_DragEnter(DragSurface(m_hWnd), at.x, at.y);
    m_bDragging = TRUE;
    m_hDropTarget = nullptr;
    ::SetCapture(m_hWnd);
}

void CGeneralPage::OnMouseMove(POINT point) {
    if (!m_bDragging)
        return;
    POINT screen = point;
    ::ClientToScreen(m_hWnd, &screen);
    const POINT on = OnDragSurface(m_hWnd, screen);
    ImageList_DragMove(on.x, on.y);
    // The picture is off the screen while the tree repaints its highlight,
    // so that it is not painted over and leaves no trace.
    ImageList_DragShowNolock(FALSE);
    const bool overTree = ::WindowFromPoint(screen) == m_tree.m_hWnd;
    HTREEITEM target = nullptr;
    if (overTree) {
        POINT inTree = screen;
        ::ScreenToClient(m_tree.m_hWnd, &inTree);
        target = m_tree.HitTest(inTree);
    }
    if (target != m_hDropTarget) {
        m_tree.MoveDropHighlight(m_hDropTarget, target);
        m_hDropTarget = target;
        ::UpdateWindow(m_tree.m_hWnd);
    }
    ::SetCursor(::LoadCursorW(nullptr, overTree ? IDC_ARROW : IDC_NO));
    ImageList_DragShowNolock(TRUE);
}

void CGeneralPage::OnLButtonUp(POINT point) {
    if (!m_bDragging)
        return;
    EndDragImage();
    m_tree.MoveDropHighlight(m_hDropTarget, nullptr);
    if (m_hDropTarget == m_hDragItem)
        return;
    POINT screen = point;
    ::ClientToScreen(m_hWnd, &screen);
    if (::WindowFromPoint(screen) != m_tree.m_hWnd)
        return;
    // Refused (no target, or one inside the dragged subtree): nothing changes.
    if (HTREEITEM moved = MoveTreeItem(m_hDragItem, m_hDropTarget, TVI_LAST, TRUE)) {
        m_tree.SelectItem(moved);
        MarkLinks();
    }
}

void CGeneralPage::CancelDrag() {
    if (!m_bDragging)
        return;
    EndDragImage();
    m_tree.MoveDropHighlight(m_hDropTarget, nullptr);
    m_hDropTarget = nullptr;
}

void CGeneralPage::EndDragImage() {
    ImageList_DragLeave(DragSurface(m_hWnd));
    ImageList_EndDrag();
    // Cleared first: giving up the capture below is then no cancel.
    m_bDragging = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}
