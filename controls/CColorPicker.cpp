/*
 * Runs an owner-drawn button that shows a colour beside a drop-down arrow and opens a colour
 * pop-up beneath itself when clicked. Created and subclassed windows both pass through Size, which
 * sets the arrow rectangle that drawing reads later. From click to close, m_popupActive keeps the
 * button drawn pressed and blocks a second pop-up. The pop-up reports back through WindowProc,
 * which stores the final colour and forwards the news to the parent.
 */
#include "CColorPicker.h"

#include "../framework/win32/CAccessibleProxy.h"
#include "ColorTable.h"

#include "../framework/win32/CDataExchange.h"

#include <vsstyle.h>

#include <algorithm>

namespace {
// The top byte is set, which RGB() never does, so this cannot be confused with black (0).
const COLORREF kNoColor = 0xFF000000;

void FillWith(HDC dc, const RECT& r, COLORREF color) {
    CGdiObject<HBRUSH> brush(::CreateSolidBrush(color));
    ::FillRect(dc, &r, brush);
}
} // namespace

CColorPicker::CColorPicker() : m_color(::GetSysColor(COLOR_BTNFACE)) {}

// Only Create sets m_created, so a window taken over by subclassing is not destroyed here.
CColorPicker::~CColorPicker() {
    // A window this object created goes while the object is whole.
    if (m_created)
        DestroyWindow();
}

// Side of the square arrow: with a thumb of 17 and edges of 2, max(17, 10) gives 17.
int CColorPicker::ArrowSize() {
    const int width = std::max(::GetSystemMetrics(SM_CXHTHUMB), 5 * ::GetSystemMetrics(SM_CXEDGE));
    const int height = std::max(::GetSystemMetrics(SM_CYVTHUMB), 5 * ::GetSystemMetrics(SM_CYEDGE));
    return std::max(width, height);
}

BOOL CColorPicker::Create(const RECT& rect, HWND parent, UINT id) {
    m_creating = true;
    BOOL made = CreateEx(0, L"BUTTON", L"",
                         WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_OWNERDRAW, rect,
                         parent, id);
    m_creating = false;
    if (made) {
        m_created = true;
        Size();
    }
    return made;
}

void CColorPicker::PreSubclassWindow() {
    if (m_creating)
        return; // still being created: Create sizes it
    // Button types are numbers in the low style bits, not separate flags, so the old type must be
    // cleared before the new one is set.
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    Size();
}

// Keeps the top-left corner, but the height follows from the arrow alone and the width has a
// minimum. With an arrow of 17 and edges of 2, a control 100 wide becomes 100 by 21, and its arrow
// spans 81 to 98 across and 2 to 19 down.
void CColorPicker::Size() {
    const int arrow = ArrowSize();
    const int cxEdge = ::GetSystemMetrics(SM_CXEDGE);
    const int cyEdge = ::GetSystemMetrics(SM_CYEDGE);
    RECT r = GetRectInParent();
    const int width = std::max<int>(r.right - r.left, 2 * (arrow + cxEdge));
    const int height = arrow + 2 * cyEdge;
    MoveWindow(RECT{r.left, r.top, r.left + width, r.top + height}, TRUE);
    m_arrowRect = {width - arrow - cxEdge, cyEdge, width - cxEdge, height - cyEdge};
}

// Works before the window exists: the colour is kept for the first drawing. The parent is not
// told.
void CColorPicker::SetColor(COLORREF color) {
    m_color = color;
    if (m_hWnd && ::IsWindow(m_hWnd))
        RedrawWindow(RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CColorPicker::DrawArrow(HDC dc, bool pressed, bool disabled) {
    if (m_theme.IsAppThemed()) {
        // The theme stays open for the next drawing; it closes with the picker.
        HWND root = ::GetAncestor(m_hWnd, GA_ROOT);
        if (m_theme.OpenThemeData(root, L"COMBOBOX"))
            m_theme.DrawThemeBackground(dc, CP_DROPDOWNBUTTON, pressed ? CBXS_PRESSED : CBXS_NORMAL,
                                        &m_arrowRect, &m_arrowRect);
        return; // no theme: no arrow this time
    }
    // A copy, because DrawFrameControl takes a pointer to a rectangle it may change.
    RECT arrow = m_arrowRect;
    ::DrawFrameControl(dc, &arrow, DFC_SCROLL,
                       DFCS_SCROLLDOWN | (pressed ? DFCS_PUSHED : 0) |
                           (disabled ? DFCS_INACTIVE : 0));
}

void CColorPicker::DrawItem(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    const bool pressed = (item.itemState & ODS_SELECTED) || m_popupActive;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    DrawArrow(dc, pressed, disabled);

    {
        CGdiObject<HBRUSH> shadow(::CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW)));
        ::FrameRect(dc, &item.rcItem, shadow);
    }

    // For a 100 by 21 item with an arrow of 17, the swatch runs from (3, 3) to (80, 19), just
    // short of the arrow at 81.
    RECT swatch = item.rcItem;
    ::InflateRect(&swatch, -3, -3);
    swatch.right -= m_arrowRect.right - m_arrowRect.left;
    swatch.bottom += 1;
    const bool noColor = disabled || m_color == kNoColor;
    // The top byte is masked off because GDI reads it as a palette flag, not as part of the
    // colour.
    FillWith(dc, swatch, noColor ? ::GetSysColor(COLOR_BTNFACE) : (m_color & 0x00FFFFFF));

    if (item.itemState & ODS_FOCUS) {
        RECT focus = swatch;
        ::InflateRect(&focus, -1, -1);
        ::DrawFocusRect(dc, &focus);
    }
}

// Takes the button's notifications to its parent; TRUE means handled here, FALSE leaves the
// message to others.
BOOL CColorPicker::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_DRAWITEM) {
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        *result = TRUE;
        return TRUE;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        OnClicked(); // the parent sees the picker's own messages instead
        *result = 0;
        return TRUE;
    }
    return FALSE;
}

void CColorPicker::OnClicked() {
    if (m_popupActive)
        return;
    m_popupActive = true;
    RedrawWindow(RDW_INVALIDATE | RDW_UPDATENOW); // the arrow shows pressed
    RECT r{};
    GetWindowRect(&r);
    CColorPopup* popup =
        CColorPopup::Open(POINT{r.left, r.bottom}, m_color, m_hWnd, kCustomColorCaption);
    if (!popup) { // nothing opened: nothing to tell
        m_popupActive = false;
        RedrawWindow(RDW_INVALIDATE | RDW_UPDATENOW);
        return;
    }
    m_hPopup = popup->GetSafeHwnd();
    Tell(CPM_OPENED, m_color);
}

// The state and colour are updated before the parent hears anything, so its handlers already find
// the picker closed with its final colour. CPM_CLOSED goes first, then the outcome, accepted or
// cancelled.
void CColorPicker::OnPopupEnded(UINT message, COLORREF color) {
    m_popupActive = false;
    m_hPopup = nullptr;
    SetColor(color);
    Tell(CPM_CLOSED, color);
    Tell(message, color);
}

// Sends synchronously, with the colour in wParam and the control's id in lParam.
void CColorPicker::Tell(UINT message, COLORREF color) const {
    HWND parent = GetParent();
    if (parent)
        ::SendMessageW(parent, message, static_cast<WPARAM>(color),
                       static_cast<LPARAM>(GetDlgCtrlID()));
}

LRESULT CColorPicker::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case CPM_ACCEPTED:
    case CPM_CANCELLED:
        OnPopupEnded(message, static_cast<COLORREF>(wParam));
        return 0;
    // Hovering is only passed on; m_color stays as it was.
    case CPM_HOVERCOLOR:
        Tell(CPM_HOVERCOLOR, static_cast<COLORREF>(wParam));
        return 0;
    case WM_GETOBJECT:
        if (LRESULT answer = CAccessibleProxy::Answer(m_hWnd, wParam, lParam))
            return answer;
        return CButton::WindowProc(message, wParam, lParam);
    default:
        // Here lParam carries the address of the query, which Describe fills in.
        if (message == CAccessibleProxy::DescribeMessage())
            return Describe(*reinterpret_cast<AccessibleQuery*>(lParam));
        return CButton::WindowProc(message, wParam, lParam);
    }
}

// COLORREF holds red in its lowest byte, so 0x0050AF4C gives "#4CAF50, " followed by the table's
// name. A nonzero top byte counts as no colour.
CString CColorPicker::DescribeColor(COLORREF color) {
    if (color & 0xFF000000)
        return u"no colour";
    CString text;
    text.Format(u"#%02X%02X%02X, ", GetRValue(color), GetGValue(color), GetBValue(color));
    return text + ColorTable::NameOf(color);
}

BOOL CColorPicker::Describe(AccessibleQuery& query) const {
    // Child 0 is the control itself; it has no parts to describe.
    if (query.child != 0)
        return FALSE;
    switch (query.kind) {
    case AccessibleQuery::kName: {
        // "Background: #4CAF50, Green": its label and its colour.
        const CString label = CAccessibleProxy::LabelOf(m_hWnd);
        query.text = (label.IsEmpty() ? CString() : label + u": ") + DescribeColor(m_color);
        return TRUE;
    }
    case AccessibleQuery::kValue:
        query.text = DescribeColor(m_color);
        return TRUE;
    default:
        return FALSE;
    }
}

void DDX_ColorPicker(CDataExchange* pDX, int id, COLORREF& value) {
    // The cast gives null unless a CColorPicker is already attached to the control; value then
    // stays untouched.
    auto* picker = dynamic_cast<CColorPicker*>(CWnd::FromHandlePermanent(pDX->PrepareCtrl(id)));
    if (!picker)
        return;
    if (pDX->m_bSaveAndValidate)
        value = picker->GetColor();
    else
        picker->SetColor(value);
}
