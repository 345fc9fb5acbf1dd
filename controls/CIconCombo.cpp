/*
 * Fills and draws an owner-drawn combo box whose entries show an icon glyph followed by its name.
 * Fill adds a "none" entry and then the table's rows in order, and FitListWidth widens the
 * drop-down to the longest name. The entry number is the only link to the table: entry 0 has no
 * icon and entry n belongs to row n - 1, so the list must keep its insertion order. DrawItem
 * relies on that when it asks GetIconGlyph for the glyph.
 */
#include "CIconCombo.h"

#include "../framework/win32/CAccessibleProxy.h"
#include "../framework/win32/CGdiObject.h"
#include "../framework/win32/CSelectGuard.h"
#include "IconTable.h"

#include <algorithm>
#include <cwchar>
#include <string>

namespace {
// The glyph box covers 2 to 16 from the entry's left edge, which leaves 4 pixels before the text
// at 20.
const int kGlyphLeft = 2;
const int kGlyphSize = 14;
const int kTextLeft = 20;
const int kTextRight = 4; // room after the longest name
const char16_t* const kNoIcon = u"(None)";

// The icon font at 10 points for the device context's resolution.
HFONT CreateIconFont(HDC dc) {
    LOGFONTW font = {};
    // A negative height asks for the character height without internal leading. At 96 dpi, 10
    // points give 10 * 96 / 72, rounded to 13.
    font.lfHeight = -::MulDiv(10, ::GetDeviceCaps(dc, LOGPIXELSY), 72);
    font.lfWeight = FW_NORMAL;
    std::wcscpy(font.lfFaceName, L"FontAwesome");
    return ::CreateFontIndirectW(&font);
}

void DrawLine(HDC dc, const CString& text, RECT box) {
    ::DrawTextW(dc, text.GetWide(), text.GetLength(), &box, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}
} // namespace

CIconCombo::~CIconCombo() = default;

void CIconCombo::Fill() {
    // Redrawing is off while the list is rebuilt, so the entries do not flicker in one by one;
    // Invalidate at the end shows the result.
    SetRedraw(FALSE);
    ResetContent();
    // The storage is given in bytes, so each name counts with its terminating null and the sum is
    // multiplied by the character size.
    size_t characters = 0;
    for (const IconTableRow& row : IconTable::kRows)
        characters += std::char_traits<char16_t>::length(row.name) + 1;
    // One allocation for the whole list rather than one per entry.
    SendMessage(CB_INITSTORAGE, IconTable::kCount + 1,
                static_cast<LPARAM>(characters * sizeof(wchar_t)));
    AddString(kNoIcon);
    for (const IconTableRow& row : IconTable::kRows)
        AddString(row.name);
    FitListWidth();
    SetRedraw(TRUE);
    Invalidate();
}

void CIconCombo::FitListWidth() {
    // The longest name in the control's font, after the glyph, with room
    // for the scroll bar and the list's border; never past the screen.
    HDC dc = ::GetDC(m_hWnd);
    if (!dc)
        return;
    int widest = 0;
    {
        // WM_GETFONT returns null for a control that uses the system's default font. The block
        // ends the selection before the device context is released.
        auto font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
        CSelectGuard select(dc, font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
        const int count = GetCount();
        for (int i = 0; i < count; ++i) {
            const CString text = GetLBText(i);
            SIZE size{};
            if (::GetTextExtentPoint32W(dc, text.GetWide(), text.GetLength(), &size))
                widest = std::max(widest, static_cast<int>(size.cx));
        }
    }
    ::ReleaseDC(m_hWnd, dc);
    const int needed = kTextLeft + widest + kTextRight + ::GetSystemMetrics(SM_CXVSCROLL) +
                       2 * ::GetSystemMetrics(SM_CXBORDER);
    // Sets only the width of the dropped list; the control itself keeps its size.
    SendMessage(CB_SETDROPPEDWIDTH, std::min(needed, ::GetSystemMetrics(SM_CXSCREEN)));
}

void CIconCombo::PreSubclassWindow() {
    // Ignored by a control still being created (CreateEx), which measures
    // its rows through MeasureItem instead.
    SetItemHeight(0, kItemHeight);
    CComboBox::PreSubclassWindow();
}

LRESULT CIconCombo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETOBJECT) {
        if (LRESULT answer = CAccessibleProxy::Answer(m_hWnd, wParam, lParam))
            return answer;
    } else if (message == CAccessibleProxy::DescribeMessage()) {
        auto& query = *reinterpret_cast<AccessibleQuery*>(lParam);
        // Answers only for the control as a whole, and only its name and value: the name is its
        // label, the value the selected entry's text, empty without a selection.
        if (query.child != 0 ||
            (query.kind != AccessibleQuery::kName && query.kind != AccessibleQuery::kValue))
            return FALSE;
        if (query.kind == AccessibleQuery::kName) {
            query.text = CAccessibleProxy::LabelOf(m_hWnd);
        } else {
            const int selected = GetCurSel();
            query.text = selected >= 0 ? GetLBText(selected) : CString();
        }
        return TRUE;
    }
    return CComboBox::WindowProc(message, wParam, lParam);
}

void CIconCombo::MeasureItem(MEASUREITEMSTRUCT* item) {
    item->itemHeight = kItemHeight;
}

void CIconCombo::DrawItem(DRAWITEMSTRUCT* item) {
    HDC dc = item->hDC;
    const RECT& rect = item->rcItem;
    const int index = static_cast<int>(item->itemID); // -1: the empty selection field
    ::SetBkMode(dc, TRANSPARENT);
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    ::FillRect(dc, &rect, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    ::SetTextColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // Nothing to look up for an empty field: it gets its background and focus rectangle only, and
    // GetLBText is not asked for entry -1.
    if (index == -1) {
        ::DrawFocusRect(dc, &rect);
        return;
    }
    const CString text = GetLBText(index);
    if (index != 0) {
        const CString glyph = GetIconGlyph(index - 1);
        // An icon without a glyph still shows its name, at the same indent as the others.
        if (!glyph.IsEmpty()) {
            // The icon font is used inside this block only, so the name below is drawn in the
            // control's own font again. The selection ends before the font is deleted.
            CGdiObject<HFONT> font(CreateIconFont(dc));
            CSelectGuard select(dc, font);
            const RECT glyphBox = {rect.left + kGlyphLeft, rect.top,
                                   rect.left + kGlyphLeft + kGlyphSize, rect.top + kGlyphSize};
            DrawLine(dc, glyph, glyphBox);
        }
    }
    // The name ends where the entry ends, so a long one never paints over
    // the drop-down button.
    RECT textBox = rect;
    textBox.left += kTextLeft;
    DrawLine(dc, text, textBox);
}

// Takes a table row, not an entry number; DrawItem subtracts the 1 for the "none" entry. A row
// that is not found gives an empty string.
CString CIconCombo::GetIconGlyph(int index) {
    const IconTableRow* row = IconTable::Find(index);
    return row ? CString(static_cast<char16_t>(row->codePoint)) : CString();
}
