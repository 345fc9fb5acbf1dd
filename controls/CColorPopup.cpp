/*
 * Turns mouse, keyboard and window messages into colour reports to the parent window. Open builds
 * the window, sizes it and starts tracking; from then on PopupWindowProc sends moves and arrow
 * keys through PlaceAt or PlaceAfterKey to ChangeHot, which redraws the places concerned and
 * reports a colour. A button release, Enter, Space, Escape, WM_CLOSE and deactivation all meet in
 * End, which may run the colour dialog before it reports and destroys the window. m_hot, m_chosen
 * and m_result carry the state between these steps. The object goes with its window, so callers of
 * End must not touch a member afterwards.
 */
#include "CColorPopup.h"

#include "../framework/win32/CAccessibleProxy.h"
#include "../framework/win32/CActivationContext.h"
#include "../framework/win32/CClientDC.h"
#include "../framework/win32/COffscreenDC.h"
#include "../framework/win32/CPaintDC.h"
#include "../framework/win32/CPaletteGuard.h"
#include "../framework/win32/CSelectGuard.h"
#include "../framework/win32/WindowClass.h"
#include "ColorTable.h"

#include <commdlg.h>

#include <cstddef>
#include <vector>

namespace {
const int kCount = ColorTable::kCount;

// The colour dialog's sixteen custom colours, kept for the session as the
// framework's colour dialog keeps them.
COLORREF g_customColors[16] = {};

// Frame and fill helpers; each brush or pen lives for one call.
void Fill(HDC dc, const RECT& r, COLORREF color) {
    CGdiObject<HBRUSH> brush(::CreateSolidBrush(color));
    ::FillRect(dc, &r, brush);
}

void Frame(HDC dc, const RECT& r, COLORREF color) {
    CGdiObject<HBRUSH> brush(::CreateSolidBrush(color));
    ::FrameRect(dc, &r, brush);
}

// A line is a filled rectangle one pixel high, so no pen is needed; the pixel at x + length is not
// painted.
void HorizontalLine(HDC dc, int x, int y, int length, COLORREF color) {
    RECT line{x, y, x + length, y + 1};
    Fill(dc, line, color);
}

RECT Deflated(RECT r, int by) {
    ::InflateRect(&r, -by, -by);
    return r;
}
} // namespace

CColorPopup::CColorPopup(COLORREF color, HWND parent, const CString& caption)
    : m_margin(::GetSystemMetrics(SM_CXEDGE)), m_cellSize(18), m_caption(caption), m_initial(color),
      m_result(color), m_hParent(parent) {
    // The swatch is the cell less m_margin + 1 on each side and must stay at least 5 pixels wide.
    // With a margin of 2 it is 18 - 6 = 12; with a margin of 6 it would be 4, so the cell grows to
    // 19 and the swatch is 5.
    if (m_cellSize - (2 * m_margin + 2) < 5)
        m_cellSize = 2 * m_margin + 7;

    // The message font, asked for with the structure size every version of
    // the system accepts (without the padded border width).
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    // On failure m_font stays empty, and both Size and DrawButton fall back to DEFAULT_GUI_FONT.
    // They have to agree, since the button is measured in one and drawn in the other.
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
        m_font.Attach(::CreateFontIndirectW(&metrics.lfMessageFont));

    // LOGPALETTE already contains one entry, hence kCount - 1 further ones.
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + (kCount - 1) * sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = kCount;
    for (int i = 0; i < kCount; ++i) {
        COLORREF c = ColorTable::At(i).color;
        logical->palPalEntry[i] = {GetRValue(c), GetGValue(c), GetBValue(c), 0};
    }
    m_palette.Attach(::CreatePalette(logical));
}

// The order matters: the 100 by 100 window is provisional, but it must exist before Size can
// measure text in its device context and before the tooltips can attach to it. Tracking starts
// last, when the layout and the chosen place are settled.
CColorPopup* CColorPopup::Open(POINT at, COLORREF color, HWND parent, const CString& caption) {
    auto* popup = new CColorPopup(color, parent, caption);
    LPCWSTR cls = AfxRegisterWndClass(CS_SAVEBITS | CS_CLASSDC | CS_HREDRAW | CS_VREDRAW, nullptr,
                                      ::GetSysColorBrush(COLOR_WINDOW), nullptr);
    if (!cls || !popup->CreatePopup(cls, RECT{at.x, at.y, at.x + 100, at.y + 100}, parent)) {
        delete popup; // never shown: not its own yet
        return nullptr;
    }
    popup->Size(at);
    popup->CreateToolTips();
    popup->m_chosen = ChosenIndexOf(color);
    popup->StartTracking();
    return popup;
}

int CColorPopup::ChosenIndexOf(COLORREF color) {
    int index = ColorTable::Find(color);
    return index >= 0 ? index : kButton;
}

// Lays out the grid, then the button below it, and moves the window onto the screen. With a margin
// of 2, cells of 18 and text 13 high, the grid takes 256 by 184, buttonHeight is 23, the button
// spans 184 to 209 and the window is 213 high. A caption wider than the grid widens the window,
// not the cells.
void CColorPopup::Size(POINT at) {
    SIZE text{};
    {
        // The inner block gives back the font and then the device context before the window is
        // moved.
        CClientDC dc(m_hWnd);
        CSelectGuard font(dc, m_font ? static_cast<HGDIOBJ>(m_font.Get())
                                     : ::GetStockObject(DEFAULT_GUI_FONT));
        ::GetTextExtentPoint32W(dc, m_caption.GetWide(), m_caption.GetLength(), &text);
    }
    const int captionWidth = text.cx + 2 * m_margin;
    const int buttonHeight = text.cy + 4 * m_margin + 2;

    RECT r{at.x, at.y, at.x + kColumns * m_cellSize + 2 * m_margin,
           at.y + kRows * m_cellSize + 2 * m_margin};
    if (captionWidth > r.right - r.left)
        r.right = r.left + captionWidth;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    // Client coordinates, unlike r, which is in screen coordinates; so the moves below leave it
    // valid.
    m_buttonRect = {m_margin, height, width - m_margin, height + m_margin + buttonHeight};
    r.bottom += 3 * m_margin + buttonHeight;

    // On the primary screen: left by the excess, not past the left edge,
    // and above the picker when it would leave the bottom.
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    // The right edge is corrected before the left, so a window wider than the screen ends up at x
    // = 0 with its right part cut off.
    if (r.right > screenWidth)
        ::OffsetRect(&r, screenWidth - r.right, 0);
    if (r.left < 0)
        ::OffsetRect(&r, -r.left, 0);
    // The top starts at the picker's bottom edge, so going up by both heights puts the bottom on
    // the picker's top edge. For a picker from 700 to 722 and a height of 213, the top moves from
    // 722 to 487 and the bottom to 700. Without a parent the picker's height counts as 0.
    if (r.bottom > screenHeight) {
        RECT picker{};
        if (m_hParent)
            ::GetWindowRect(m_hParent, &picker);
        ::OffsetRect(&r, 0, -((r.bottom - r.top) + (picker.bottom - picker.top)));
    }
    m_windowRect = r;
    MoveWindow(r);
}

// The inverse of PlaceAt, for drawing, tooltips and accessibility alike. With cells of 18 and a
// margin of 2, index 17 is column 3, row 1, so its corner is at (56, 20). An index that is no
// place gives an empty rectangle.
RECT CColorPopup::GetPlaceRect(int index) const {
    if (index == kButton)
        return m_buttonRect;
    if (index < 0 || index >= kCount)
        return RECT{};
    const int left = (index % kColumns) * m_cellSize + m_margin;
    const int top = (index / kColumns) * m_cellSize + m_margin;
    return RECT{left, top, left + m_cellSize, top + m_cellSize};
}

void CColorPopup::CreateToolTips() {
    if (!m_tips.Create(m_hWnd))
        return; // the palette works without its tooltips
    // Tool ids are the cell index plus 1, so that no tool has the id 0. The button gets no
    // tooltip, as it shows its caption.
    for (int i = 0; i < kCount; ++i)
        m_tips.AddTool(m_hWnd, ColorTable::At(i).name, GetPlaceRect(i),
                       static_cast<UINT_PTR>(i) + 1);
}

// Draws everything, whatever part was invalidated. The background comes first because the cells
// and the button leave the margins untouched.
void CColorPopup::Paint() {
    CPaintDC paint(m_hWnd);
    RECT client{};
    GetClientRect(&client);
    COffscreenDC buffer(paint, client);
    HDC dc = buffer ? buffer.Get() : paint.Get(); // without a buffer, straight to the window
    Fill(dc, client, ::GetSysColor(COLOR_WINDOW));
    for (int i = 0; i < kCount; ++i)
        DrawPlace(dc, i);
    DrawPlace(dc, kButton);
    Frame(dc, client, ::GetSysColor(COLOR_BTNSHADOW));
    if (buffer)
        buffer.Flush();
}

// The hot and the chosen place look the same, so two places can be highlighted at once: the colour
// at opening and the one under the mouse.
void CColorPopup::DrawPlace(HDC dc, int index) {
    ++m_placesDrawn;
    const bool highlighted = index == m_hot || index == m_chosen;
    if (index == kButton)
        DrawButton(dc, highlighted);
    else
        DrawCell(dc, index, highlighted);
}

void CColorPopup::DrawCell(HDC dc, int index, bool highlighted) {
    const bool paletteDevice = (::GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) != 0;
    // The palette has to be selected before the brush below is used, since PALETTERGB picks its
    // colour from the palette of the device context. On other devices no palette is needed, and
    // PALETTERGB acts as a plain RGB value.
    CPaletteGuard palette(dc, paletteDevice ? m_palette.Get() : nullptr);

    const RECT cell = GetPlaceRect(index);
    Fill(dc, cell, highlighted ? kHighlightFill : ::GetSysColor(COLOR_WINDOW));
    if (highlighted)
        Frame(dc, cell, kHighlightFrame);

    const RECT swatch = Deflated(cell, m_margin + 1);
    const COLORREF color = ColorTable::At(index).color;
    CGdiObject<HBRUSH> brush(
        ::CreateSolidBrush(PALETTERGB(GetRValue(color), GetGValue(color), GetBValue(color))));
    CGdiObject<HPEN> pen(::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW)));
    // Declared after the brush and the pen, so these guards end first and put the old objects
    // back; GDI does not delete an object that is still selected.
    CSelectGuard selectBrush(dc, brush);
    CSelectGuard selectPen(dc, pen);
    ::Rectangle(dc, swatch.left, swatch.top, swatch.right, swatch.bottom);
}

void CColorPopup::DrawButton(HDC dc, bool highlighted) {
    // The whole place first: a redraw of the button alone draws into an
    // off-screen bitmap whose margin rows nothing else fills.
    Fill(dc, m_buttonRect, ::GetSysColor(COLOR_WINDOW));
    // The top two margins hold the separator; the highlight and the caption use only what is left
    // below them.
    RECT area = m_buttonRect;
    area.top += 2 * m_margin;

    const int lineLength = (m_buttonRect.right - m_buttonRect.left) - 4 * m_margin;
    const int lineLeft = m_buttonRect.left + 2 * m_margin;
    // A dark line with a light one directly under it gives an etched separator, inset by two
    // margins at each end.
    HorizontalLine(dc, lineLeft, m_buttonRect.top, lineLength, ::GetSysColor(COLOR_BTNSHADOW));
    HorizontalLine(dc, lineLeft, m_buttonRect.top + 1, lineLength,
                   ::GetSysColor(COLOR_BTNHIGHLIGHT));

    ::InflateRect(&area, -1, -1);
    Fill(dc, area, highlighted ? kHighlightFill : ::GetSysColor(COLOR_WINDOW));
    if (highlighted)
        Frame(dc, area, kHighlightFrame);

    CSelectGuard font(dc, m_font ? static_cast<HGDIOBJ>(m_font.Get())
                                 : ::GetStockObject(DEFAULT_GUI_FONT));
    // Keeps the text from painting its own background box over the highlight fill.
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    CString caption = m_caption;
    ::DrawTextW(dc, caption.GetWide(), caption.GetLength(), &area,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SetTextColor(dc, oldColor);
    ::SetBkMode(dc, oldMode);
}

// Draws at once instead of invalidating, so a move of the hot place costs two places rather than
// the whole palette. kNone, the hot place at the start, has nothing to draw.
void CColorPopup::RedrawPlace(int index) {
    if (index == kNone)
        return;
    CClientDC window(m_hWnd);
    COffscreenDC buffer(window, GetPlaceRect(index));
    DrawPlace(buffer ? buffer.Get() : window.Get(), index);
    if (buffer)
        buffer.Flush();
}

void CColorPopup::ChangeHot(int index) {
    const int old = m_hot;
    // Must change before the redraws: DrawPlace compares with m_hot, and the old place would
    // otherwise be drawn highlighted again.
    m_hot = index;
    RedrawPlace(old);
    RedrawPlace(index);
    // The button has no colour of its own, so the initial one is reported while it is hot.
    // m_result keeps the last cell's colour then, but End replaces it with the dialog's colour or
    // the initial one.
    COLORREF reported = m_initial;
    if (index >= 0) {
        reported = ColorTable::At(index).color;
        m_result = reported;
    }
    Report(CPM_HOVERCOLOR, reported);
}

// A point that hits no place returns the current hot place, which PopupWindowProc takes as no
// change. So the highlight stays when the mouse leaves the grid, where captured moves still
// arrive. With cells of 18 and a margin of 2, (60, 25) gives column 58 / 18 = 3 and row 23 / 18 =
// 1, index 17.
int CColorPopup::PlaceAt(POINT p) const {
    if (::PtInRect(&m_buttonRect, p))
        return kButton;
    // Left of or above the grid is outside it (a truncating division
    // would put the strip next to it, the picker's too, in row or column 0).
    if (p.x < m_margin || p.y < m_margin)
        return m_hot;
    const int column = (p.x - m_margin) / m_cellSize;
    const int row = (p.y - m_margin) / m_cellSize;
    if (column >= kColumns || row >= kRows)
        return m_hot;
    const int index = row * kColumns + column;
    return index < kCount ? index : m_hot;
}

// The cells and the button form a ring: leaving the grid at either end leads to the button, and
// from there forward keys go to cell 0 and backward keys to the last cell. With no hot place, any
// arrow goes to the button first, even if a cell is marked as chosen.
int CColorPopup::PlaceAfterKey(UINT key) const {
    const bool forward = key == VK_DOWN || key == VK_RIGHT;
    if (m_hot == kButton)
        return forward ? 0 : kCount - 1;
    if (m_hot == kNone)
        return kButton;
    int next = kButton;
    switch (key) {
    case VK_DOWN:
        next = m_hot + kColumns;
        break;
    case VK_UP:
        next = m_hot >= kColumns ? m_hot - kColumns : kButton;
        break;
    case VK_RIGHT: // past the last column: column 0 of the next row
        next = m_hot + 1;
        break;
    case VK_LEFT: // before column 0: the last column of the row above
        next = m_hot - 1;
        break;
    default:
        break;
    }
    // Catches the steps off the grid: Down from 130 gives 144, Left from 0 gives -1, and both
    // become the button.
    return next >= 0 && next < kCount ? next : kButton;
}

void CColorPopup::OnLButtonUp() {
    // The position is in screen coordinates, as is the window rectangle. The casts to short keep
    // the sign, for monitors left of or above the primary one.
    DWORD pos = ::GetMessagePos();
    POINT p{static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
    RECT window{};
    GetWindowRect(&window);
    // A release anywhere inside accepts, also over a margin, where the last hot place counts. If
    // nothing was ever hot, m_result is still the initial colour.
    End(::PtInRect(&window, p) != FALSE);
}

void CColorPopup::OnKeyDown(UINT key) {
    switch (key) {
    case VK_DOWN:
    case VK_UP:
    case VK_LEFT:
    case VK_RIGHT:
        ChangeHot(PlaceAfterKey(key));
        break;
    case VK_RETURN:
    case VK_SPACE:
        End(true);
        break;
    case VK_ESCAPE:
        m_result = m_initial;
        End(false);
        break;
    default:
        break;
    }
}

// Ends the tracking before anything else, so that the mouse capture is not held while the colour
// dialog runs. Accepting on the button asks the dialog for the colour, and cancelling the dialog
// cancels the palette too.
void CColorPopup::End(bool accept) {
    StopTracking();
    if (accept && m_hot == kButton) {
        // Set for the whole modal call: the dialog runs its own message loop, in which this window
        // can be destroyed. PostNcDestroy sees the flag and leaves the object alive for the code
        // after the dialog.
        m_dialogOpen = true;
        CHOOSECOLORW dialog{};
        dialog.lStructSize = sizeof dialog;
        dialog.hwndOwner = m_hWnd;
        // With CC_RGBINIT the dialog starts at the colour the palette was opened with, not at the
        // last cell passed over.
        dialog.rgbResult = m_initial;
        dialog.lpCustColors = g_customColors;
        dialog.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
        BOOL chosen = FALSE;
        {
            // The system's dialog, opened by the library: its controls themed too.
            CActivationScope themed(CActivationContext::Library());
            chosen = ::ChooseColorW(&dialog);
        }
        m_dialogOpen = false;
        if (m_deleteAfterDialog) { // the window went meanwhile (its owner closed)
            delete this;
            return;
        }
        if (chosen)
            m_result = dialog.rgbResult;
        else
            accept = false;
    }
    // Drops the colour that ChangeHot stored during hovering, so a cancellation carries the
    // initial colour back.
    if (!accept)
        m_result = m_initial;
    // Has to precede DestroyWindow, after which neither m_result nor m_hParent exists.
    Report(accept ? CPM_ACCEPTED : CPM_CANCELLED, m_result);
    // A cancellation while the colour dialog is open leaves the window to
    // the dialog's own ending.
    if (!m_dialogOpen)
        DestroyWindow(); // deletes this object
}

void CColorPopup::Report(UINT message, COLORREF color) const {
    // Sent, not posted: the parent has handled the report before the palette goes on, which keeps
    // the reports in order.
    if (m_hParent)
        ::SendMessageW(m_hParent, message, static_cast<WPARAM>(color), 0);
}

void CColorPopup::OnAppDeactivated() {
    End(false);
}

void CColorPopup::PostNcDestroy() {
    if (m_dialogOpen)
        m_deleteAfterDialog = true; // End, still inside the dialog, deletes it
    else
        delete this;
}

// A tooltip control learns of the mouse only through messages passed on to it, so the mouse range
// is relayed here before the window handles it.
void CColorPopup::PreDispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST)
        m_tips.RelayEvent(m_hWnd, message, wParam, lParam);
}

LRESULT CColorPopup::PopupWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_MOUSEMOVE: {
        POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        int place = PlaceAt(p);
        // The mouse sends many moves within one cell; only a change of place redraws and reports.
        if (place != m_hot)
            ChangeHot(place);
        break;
    }
    case WM_LBUTTONUP:
        OnLButtonUp();
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        if (wParam == VK_RETURN || wParam == VK_SPACE || wParam == VK_ESCAPE)
            return 0; // the window may be gone
        break;
    case WM_GETOBJECT:
        // An answer of 0 means the request was not taken, and the base class handles it.
        if (LRESULT answer = CAccessibleProxy::Answer(m_hWnd, wParam, lParam))
            return answer;
        break;
    case WM_CLOSE: // Alt+F4: a cancellation, reported as Escape's
        m_result = m_initial;
        End(false);
        return 0;
    case WM_QUERYNEWPALETTE:
        Invalidate(TRUE);
        break;
    case WM_PALETTECHANGED: {
        LRESULT result = CPopupWnd::PopupWindowProc(message, wParam, lParam);
        // The sender's handle is in wParam. A change this window caused itself must not repaint
        // it, or realizing the palette could set off one repaint after another.
        if (reinterpret_cast<HWND>(wParam) != m_hWnd)
            Invalidate(TRUE);
        return result;
    }
    default:
        // This message number is obtained by a call, so it cannot be a case label.
        if (message == CAccessibleProxy::DescribeMessage())
            return Describe(*reinterpret_cast<AccessibleQuery*>(lParam));
        break;
    }
    return CPopupWnd::PopupWindowProc(message, wParam, lParam);
}

BOOL CColorPopup::Describe(AccessibleQuery& query) const {
    // Children 1 .. 140 are the cells in cell order, 141 the button.
    const int count = kCount + 1;
    if (query.kind == AccessibleQuery::kChildCount) {
        query.count = count;
        return TRUE;
    }
    if (query.child < 0 || query.child > count)
        return FALSE;
    // Child 0 is the palette itself and stands for its hot place, which may be kNone or kButton.
    // Child 17 is cell 16; child 141 is the button.
    const int place = query.child == 0       ? m_hot
                      : query.child == count ? kButton
                                             : static_cast<int>(query.child) - 1;
    switch (query.kind) {
    case AccessibleQuery::kName:
        // The palette itself is named after its hot place.
        query.text = place == kButton ? m_caption
                     : place >= 0     ? CString(ColorTable::At(place).name)
                                      : CString(u"Colours");
        return TRUE;
    case AccessibleQuery::kValue:
        // Only cells have a colour value; the button and an unset hot place have none.
        if (place < 0)
            return FALSE;
        query.text.Format(u"#%02X%02X%02X", GetRValue(ColorTable::At(place).color),
                          GetGValue(ColorTable::At(place).color),
                          GetBValue(ColorTable::At(place).color));
        return TRUE;
    case AccessibleQuery::kLocation: {
        if (query.child == 0)
            return FALSE;
        // Converted to screen coordinates as two points, the rectangle's corners.
        query.screen = GetPlaceRect(place);
        ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&query.screen), 2);
        return TRUE;
    }
    default:
        return FALSE;
    }
}
