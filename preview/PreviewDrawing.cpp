// Design-view preview: the trigger button in its closed state, and the
// object's minimum size on the canvas.
#include "../core/CVelmoraExtension.h"
#include "../framework/win32/CGdiObject.h"
#include "../framework/win32/CScreenDC.h"
#include "../framework/win32/CSelectGuard.h"
#include "CPreviewGeometry.h"

#include <algorithm>
#include <cwchar>

namespace {
// The framework's FillSolidRect, except that the device context's background
// colour is given back afterwards: the host's own drawing goes on with it.
void FillSolidRect(HDC dc, const RECT& rect, COLORREF color) {
    // Only the part inside the clip box can show: a bar of a huge icon size
    // is not handed to GDI whole.
    // GDI fills an inverted rectangle as its ordered form.
    RECT ordered{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                 std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
    RECT clip, visible;
    if (::GetClipBox(dc, &clip) == ERROR || !::IntersectRect(&visible, &ordered, &clip))
        return;
    COLORREF previous = ::SetBkColor(dc, color);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &visible, nullptr, 0, nullptr);
    if (previous != CLR_INVALID)
        ::SetBkColor(dc, previous);
}
} // namespace

void CVelmoraExtension::Draw(HDC hdc, const RECT* rect) {
    if (!hdc || !rect)
        return;
    const int border = m_style.m_buttonBorderWidth;
    // A width of 0 draws one pixel wide, in the fill colour.
    CGdiObject<HPEN> pen(
        ::CreatePen(PS_INSIDEFRAME, CPreviewGeometry::PenWidth(*rect, border),
                    border ? m_style.m_buttonBorderColor : m_style.m_buttonBackColor));
    CGdiObject<HBRUSH> brush(::CreateSolidBrush(m_style.m_buttonBackColor));
    {
        CSelectGuard selectPen(hdc, pen.Get());
        CSelectGuard selectBrush(hdc, brush.Get());
        // The corner ellipse may be far larger than the rectangle (radius 500
        // is "50%" on the page); RoundRect then draws the ellipse that fills
        // the rectangle.
        ::RoundRect(hdc, rect->left, rect->top, rect->right, rect->bottom,
                    CPreviewGeometry::CornerWidth(*rect, m_style.m_buttonBorderRadius),
                    CPreviewGeometry::CornerHeight(*rect, m_style.m_buttonBorderRadius));
    }

    const int thickness = CPreviewGeometry::BarThickness(m_style.m_iconSize);
    RECT bar = CPreviewGeometry::FirstBar(*rect, border, m_style.m_iconSize);
    for (int i = 0; i < 3; ++i) {
        FillSolidRect(hdc, bar, m_style.m_iconColor);
        bar.top = CPreviewGeometry::Clamp(std::int64_t(bar.top) + 2 * thickness);
        bar.bottom = CPreviewGeometry::Clamp(std::int64_t(bar.bottom) + 2 * thickness);
    }
}

void CVelmoraExtension::GetMinimumSize(int& width, int& height) {
    width = 10;
    height = 10;

    LOGFONTW font{};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    const size_t room = sizeof font.lfFaceName / sizeof font.lfFaceName[0] - 1; // 31
    size_t length = static_cast<size_t>(m_style.m_fontName.GetLength());
    if (length > room)
        length = room;
    std::wmemcpy(font.lfFaceName, m_style.m_fontName.GetWide(), length);
    font.lfFaceName[length] = L'\0';

    CScreenDC screen;
    // The font size in points as a character height in screen pixels.
    font.lfHeight = CPreviewGeometry::Clamp(
        -std::int64_t(::MulDiv(m_style.m_fontSize, ::GetDeviceCaps(screen, LOGPIXELSY), 72)));
    CGdiObject<HFONT> created(::CreateFontIndirectW(&font));
    CSelectGuard select(screen, created.Get());
    SIZE extent{0, 0};
    ::GetTextExtentPoint32W(screen, L"XYxy", 4, &extent);
    height = CPreviewGeometry::Clamp(std::int64_t(extent.cy) + m_style.m_paddingTop +
                                     m_style.m_paddingBottom);
}
