// The icon list: its entries, its item height, each entry's drawing read
// back pixel by pixel, the open list on the screen, and its handles.
#include "DialogDriver.h"
#include "DialogTemplate.h"
#include "GuiObjectCount.h"
#include "IconFont.h"
#include "WindowCapture.h"
#include "controls/CIconCombo.h"
#include "controls/IconTable.h"
#include "framework/win32/CDataExchange.h"
#include "framework/win32/CDialog.h"
#include "framework/win32/CDibSection.h"
#include "framework/win32/CMemoryDC.h"
#include "framework/win32/CSelectGuard.h"
#include "framework/win32/WindowClass.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>

using namespace gui;

namespace {
const int kComboId = 5065;
const DWORD kIconListStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST |
                             CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;

// 0x00RRGGBB of a DIB pixel for a system colour.
std::uint32_t Rgb(int sysColor) {
    COLORREF c = ::GetSysColor(sysColor);
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// The combo's drop-down list window.
HWND ListOf(HWND combo) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    return ::GetComboBoxInfo(combo, &info) ? info.hwndList : nullptr;
}

// A window of ours with one icon list in it, both bound.
class IconListWindow {
public:
    IconListWindow() {
        RegisterIconFont();
        if (!m_parent.CreateEx(
                0, AfxRegisterWndClass(0, nullptr, ::GetSysColorBrush(COLOR_BTNFACE)), L"Icon list",
                WS_POPUP | WS_CAPTION | WS_VISIBLE, RECT{120, 80, 420, 200}, nullptr, 0))
            return;
        m_combo.CreateEx(0, L"COMBOBOX", L"", kIconListStyle, RECT{12, 12, 212, 312}, m_parent,
                         kComboId);
        m_combo.SendMessage(WM_SETFONT,
                            reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    }
    CWnd& Parent() { return m_parent; }
    CIconCombo& Combo() { return m_combo; }

private:
    CWnd m_parent;
    CIconCombo m_combo; // destroyed first, as a dialog's controls go before it
};

// One entry drawn by the combo into a bitmap of its own, as a list row.
class DrawnEntry {
public:
    static const int kWidth = 180;

    DrawnEntry(CIconCombo& combo, int index, UINT state) : m_bitmap(kWidth, 18) {
        m_bitmap.Fill(0x123456);
        CSelectGuard bitmap(m_dc, m_bitmap.Get());
        CSelectGuard font(m_dc, ::GetStockObject(DEFAULT_GUI_FONT));
        HGDIOBJ before = ::GetCurrentObject(m_dc, OBJ_FONT);
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_COMBOBOX;
        item.CtlID = kComboId;
        item.itemID = static_cast<UINT>(index);
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = state;
        item.hwndItem = combo;
        item.hDC = m_dc;
        item.rcItem = RECT{0, 0, kWidth, 18};
        combo.DrawItem(&item);
        ::GdiFlush();
        m_fontKept = ::GetCurrentObject(m_dc, OBJ_FONT) == before;
    }

    // Pixels of the colour inside [left, right) x [top, bottom).
    int Count(std::uint32_t rgb, int left, int top, int right, int bottom) const {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += m_bitmap.Pixel(x, y) == rgb;
        return n;
    }
    // Pixels nearer to ink than to the background: text, smoothed edges
    // included.
    int CountInk(std::uint32_t ink, std::uint32_t back, int left, int top, int right,
                 int bottom) const {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += Distance(m_bitmap.Pixel(x, y), ink) < Distance(m_bitmap.Pixel(x, y), back);
        return n;
    }
    // Pixels of [left, right) x [top, bottom) that are not the colour.
    int Others(std::uint32_t rgb, int left, int top, int right, int bottom) const {
        return (right - left) * (bottom - top) - Count(rgb, left, top, right, bottom);
    }
    // The glyph box's pixels as a pattern: 1 where they are not background.
    std::vector<bool> GlyphShape(std::uint32_t background) const {
        std::vector<bool> shape;
        for (int y = 0; y < 14; ++y)
            for (int x = 2; x < 16; ++x)
                shape.push_back(m_bitmap.Pixel(x, y) != background);
        return shape;
    }
    bool FontKept() const { return m_fontKept; }

private:
    static int Distance(std::uint32_t a, std::uint32_t b) {
        int d = 0;
        for (int shift = 0; shift < 24; shift += 8)
            d += std::abs(static_cast<int>((a >> shift) & 0xFF) -
                          static_cast<int>((b >> shift) & 0xFF));
        return d;
    }

    CMemoryDC m_dc;
    CDibSection m_bitmap;
    bool m_fontKept = false;
};
// The icon list in a dialog template, as the menu item dialog has it.
const DLGTEMPLATE* ItemTemplate() {
    static DialogTemplate t = [] {
        DialogTemplate d(L"Menu Item", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 190, 120);
        d.Add(L"STATIC", L"&Icon:", 0xFFFF, SS_LEFT, 12, 33, 49, 12)
            .Add(L"COMBOBOX", L"", kComboId,
                 CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP,
                 62, 33, 100, 175)
            .Add(L"BUTTON", L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 76, 98, 50, 14)
            .Add(L"BUTTON", L"Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 132, 98, 50, 14);
        return d;
    }();
    return t.Get();
}

// Binds the list by data exchange, fills it and keeps the chosen name; when
// asked, answers the list's WM_MEASUREITEM through the control object.
class ItemDialog : public CDialog {
public:
    explicit ItemDialog(bool answerMeasure) : CDialog(ItemTemplate()), m_answer(answerMeasure) {
        RegisterIconFont();
    }

    CIconCombo m_icons;
    CString m_icon = u"home";
    int m_measuredBeforeInit = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_MEASUREITEM && wParam == kComboId && m_answer) {
            m_icons.MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
            m_measuredBeforeInit += !m_initialised;
            return TRUE;
        }
        if (message == WM_INITDIALOG)
            m_initialised = true;
        return CDialog::WindowProc(message, wParam, lParam);
    }
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, kComboId, m_icons);
        if (!pDX->m_bSaveAndValidate) {
            m_icons.Fill();
            m_icons.SelectString(0, m_icon);
        } else {
            m_icon = m_icons.GetCurSel() > 0 ? m_icons.GetLBText(m_icons.GetCurSel()) : CString();
        }
    }

private:
    bool m_answer;
    bool m_initialised = false;
};
} // namespace

TEST(IconList, TheIconFontIsRegisteredForTheProcessAndHasTheTablesGlyphs) {
    ASSERT_TRUE(RegisterIconFont());
    CMemoryDC dc;
    LOGFONTW lf{};
    lf.lfHeight = -13;
    wcscpy(lf.lfFaceName, L"FontAwesome");
    CGdiObject<HFONT> font(::CreateFontIndirectW(&lf));
    CSelectGuard select(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    ::GetTextFaceW(dc, LF_FACESIZE, face);
    EXPECT_STREQ(face, L"FontAwesome") << "the system put another font in its place";
    // Every row's code point is a glyph of the font.
    std::vector<wchar_t> text;
    for (const IconTableRow& row : IconTable::kRows)
        text.push_back(static_cast<wchar_t>(row.codePoint));
    std::vector<WORD> glyphs(text.size());
    ASSERT_EQ(::GetGlyphIndicesW(dc, text.data(), static_cast<int>(text.size()), glyphs.data(),
                                 GGI_MARK_NONEXISTING_GLYPHS),
              static_cast<DWORD>(text.size()));
    for (size_t i = 0; i < glyphs.size(); ++i)
        EXPECT_NE(glyphs[i], 0xFFFF) << CString(IconTable::kRows[i].name).ToUtf8();
}

TEST(IconList, FillsWithNoneAndTheTableInTableOrderAtEighteenPixels) {
    IconListWindow window;
    CIconCombo& combo = window.Combo();
    ASSERT_NE(combo.m_hWnd, nullptr);
    // Bound from its first message, the combo measured its rows itself.
    EXPECT_EQ(combo.GetItemHeight(0), 18);
    for (UINT item : {0u, static_cast<UINT>(-1)}) {
        MEASUREITEMSTRUCT measure{ODT_COMBOBOX, kComboId, item, 100, 5, 0};
        combo.MeasureItem(&measure);
        EXPECT_EQ(measure.itemHeight, 18u);
        EXPECT_EQ(measure.itemWidth, 100u);
    }

    for (int fill = 0; fill < 2; ++fill) {
        SCOPED_TRACE(fill);
        combo.Fill();
        ASSERT_EQ(combo.GetCount(), 637);
        EXPECT_EQ(combo.GetLBText(0), u"(None)");
        for (int i = 0; i < IconTable::kCount; ++i)
            ASSERT_EQ(combo.GetLBText(i + 1), CString(IconTable::kRows[i].name)) << i;
        // Not sorted: "font-awesome" stays after "forumbee".
        EXPECT_EQ(combo.GetLBText(247), u"forumbee");
        EXPECT_EQ(combo.GetLBText(248), u"font-awesome");
        EXPECT_EQ(combo.GetCurSel(), -1);
        combo.SetCurSel(5);
    }
    EXPECT_EQ(combo.GetItemHeight(0), 18);
    EXPECT_TRUE(::IsWindowVisible(combo)) << "redraw is back on";
}

TEST(IconList, DrawsEachEntryAsItsGlyphAndNameInTheRightColours) {
    IconListWindow window;
    CIconCombo& combo = window.Combo();
    ASSERT_NE(combo.m_hWnd, nullptr);
    combo.Fill();
    combo.AddString(u"not-an-icon"); // entry 637: past the table's end

    struct Case {
        int index;
        UINT state;
        bool glyph;
        bool text;
    };
    const Case cases[] = {
        {0, 0, false, true},                         // "(None)": an empty glyph box
        {0, ODS_SELECTED, false, true},              //
        {1, 0, true, true},                          // 500px
        {1, ODS_SELECTED, true, true},               //
        {302, ODS_SELECTED | ODS_FOCUS, true, true}, // home
        {636, 0, true, true},                        // youtube-square
        {637, 0, false, true},                       // no row of the table: no glyph
        {5000, 0, false, false},                     // no such entry: background only
        {-1, 0, false, false},                       // empty selection field
        {-1, ODS_SELECTED, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "entry " << c.index << " state " << c.state);
        const bool selected = (c.state & ODS_SELECTED) != 0;
        const std::uint32_t back = Rgb(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
        const std::uint32_t ink = Rgb(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
        DrawnEntry drawn(combo, c.index, c.state);
        EXPECT_TRUE(drawn.FontKept());
        EXPECT_EQ(drawn.Count(0x123456, 0, 0, DrawnEntry::kWidth, 18), 0) << "all filled";
        if (c.index == -1) {
            // Background and a dotted focus rectangle on its edge, nothing inside.
            EXPECT_EQ(drawn.Others(back, 1, 1, DrawnEntry::kWidth - 1, 17), 0);
            EXPECT_GT(drawn.Others(back, 0, 0, DrawnEntry::kWidth, 1), 0);
            EXPECT_GT(drawn.Others(back, 0, 17, DrawnEntry::kWidth, 18), 0);
            continue;
        }
        // Left of the glyph box, between glyph and name and below the box:
        // background only.
        EXPECT_EQ(drawn.Others(back, 0, 0, 2, 18), 0);
        EXPECT_EQ(drawn.Others(back, 16, 0, 20, 18), 0);
        EXPECT_EQ(drawn.Others(back, 0, 14, 20, 18), 0);
        // The glyph in the name's colour, in its box.
        const int glyph = drawn.CountInk(ink, back, 2, 0, 16, 14);
        const int name = drawn.CountInk(ink, back, 20, 0, DrawnEntry::kWidth, 18);
        if (c.glyph)
            EXPECT_GT(glyph, 10);
        else
            EXPECT_EQ(drawn.Others(back, 2, 0, 16, 14), 0);
        if (c.text)
            EXPECT_GT(name, 10);
        else
            EXPECT_EQ(drawn.Others(back, 0, 0, DrawnEntry::kWidth, 18), 0);
        EXPECT_EQ(drawn.CountInk(ink, back, 0, 0, DrawnEntry::kWidth, 18), glyph + name);
    }

    // Each entry shows its own glyph, selected or not.
    const std::uint32_t window_ = Rgb(COLOR_WINDOW);
    const std::uint32_t highlight = Rgb(COLOR_HIGHLIGHT);
    EXPECT_NE(DrawnEntry(combo, 1, 0).GlyphShape(window_),
              DrawnEntry(combo, 2, 0).GlyphShape(window_));
    EXPECT_EQ(DrawnEntry(combo, 1, 0).GlyphShape(window_),
              DrawnEntry(combo, 1, ODS_SELECTED).GlyphShape(highlight));
    // facebook and facebook-f share their code point.
    EXPECT_EQ(DrawnEntry(combo, 208, 0).GlyphShape(window_),
              DrawnEntry(combo, 209, 0).GlyphShape(window_));
}

TEST(IconList, TheOpenListShowsGlyphsAndTheSelectionInHighlight) {
    IconListWindow window;
    CIconCombo& combo = window.Combo();
    ASSERT_NE(combo.m_hWnd, nullptr);
    combo.Fill();
    ASSERT_EQ(combo.SetCurSel(302), 302); // home
    combo.ShowDropDown(TRUE);
    ASSERT_TRUE(combo.GetDroppedState());
    HWND listWindow = ListOf(combo);
    ASSERT_TRUE(::IsWindowVisible(listWindow));
    ::UpdateWindow(listWindow);

    // The list's rows are 18 pixels; the selected row is highlighted with
    // its glyph in the highlight text colour.
    Picture list = CaptureWindow(listWindow);
    ASSERT_FALSE(list.pixels.empty());
    RECT row{};
    ASSERT_NE(::SendMessageW(listWindow, LB_GETITEMRECT, 302, reinterpret_cast<LPARAM>(&row)),
              LB_ERR);
    EXPECT_EQ(row.bottom - row.top, 18);
    POINT origin{0, 0};
    ::ClientToScreen(listWindow, &origin);
    RECT frame{};
    ::GetWindowRect(listWindow, &frame);
    const int dx = origin.x - frame.left + row.left;
    const int dy = origin.y - frame.top + row.top;
    auto pixel = [&](int x, int y) { return list.pixels[(dy + y) * list.width + dx + x]; };
    int highlight = 0;
    int glyph = 0;
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 20; ++x) {
            highlight += pixel(x, y) == Rgb(COLOR_HIGHLIGHT);
            glyph += x >= 2 && x < 16 && y < 14 && pixel(x, y) == Rgb(COLOR_HIGHLIGHTTEXT);
        }
    EXPECT_GT(highlight, 200);
    EXPECT_GT(glyph, 6);

    combo.ShowDropDown(FALSE);
    EXPECT_FALSE(combo.GetDroppedState());
}

namespace {
// Opens the dialog on "home", shows the open list (saved as picture when
// named), moves to the next icon and confirms.
void PickInDialog(bool dialogAnswers, const char* picture) {
    ItemDialog dialog(dialogAnswers);
    auto script = [&](HWND window) {
        HWND list = Item(window, kComboId);
        EXPECT_EQ(::SendMessageW(list, CB_GETCOUNT, 0, 0), 637);
        EXPECT_EQ(::SendMessageW(list, CB_GETITEMHEIGHT, 0, 0), 18);
        EXPECT_EQ(TextOf(list), u"home");
        ::SendMessageW(list, CB_SHOWDROPDOWN, TRUE, 0);
        HWND rows = ListOf(list);
        ::UpdateWindow(rows);
        if (picture)
            SavePng(CaptureWindows({window, rows}), picture);
        ::SendMessageW(list, CB_SETCURSEL, 303, 0);
        ::SendMessageW(list, CB_SHOWDROPDOWN, FALSE, 0);
        Click(window, IDOK);
    };
    INT_PTR result = RunModal([&] { return dialog.DoModal(); }, script);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_icon, u"hospital-o");
    // The template's requests (rows and selection field) reached the dialog
    // before WM_INITDIALOG.
    EXPECT_EQ(dialog.m_measuredBeforeInit, dialogAnswers ? 2 : 0);
}
} // namespace

TEST(IconList, InADialogTemplateItsRowsAreEighteenPixels) {
    {
        SCOPED_TRACE("the dialog passes WM_MEASUREITEM to the control object");
        PickInDialog(true, "icon-list-open");
    }
    SCOPED_TRACE("the dialog leaves WM_MEASUREITEM to the system");
    PickInDialog(false, nullptr);
}

// Run in the prefix with the visual style off.
TEST(ClassicIconList, InADialogTemplate) {
    PickInDialog(true, "icon-list-open-classic");
}

TEST(IconList, HandlesStayFlatOverTwoHundredFills) {
    // Opening the list costs a window on the display: every tenth fill.
    auto fillAndShow = [](CIconCombo& combo, int select, bool open = true) {
        combo.Fill();
        combo.SetCurSel(select);
        if (open) {
            combo.ShowDropDown(TRUE);
            ::UpdateWindow(ListOf(combo));
            combo.ShowDropDown(FALSE);
        }
    };
    GuiObjectCount before;
    {
        IconListWindow window;
        ASSERT_NE(window.Combo().m_hWnd, nullptr);
        fillAndShow(window.Combo(), 1);
        before = CountGuiObjects();
        for (int i = 0; i < 200; ++i)
            fillAndShow(window.Combo(), 1 + i * 3, i % 10 == 0);
        EXPECT_EQ(CountGuiObjects().ToString(), before.ToString());
    }
    // Windows made and destroyed with the list in them leave nothing either.
    before = CountGuiObjects();
    for (int i = 0; i < 10; ++i) {
        IconListWindow window;
        fillAndShow(window.Combo(), 636);
    }
    EXPECT_EQ(CountGuiObjects().ToString(), before.ToString());
}

TEST(IconList, TheOpenListIsAsWideAsItsLongestEntryNeeds) {
    IconListWindow window;
    CIconCombo& combo = window.Combo();
    ASSERT_NE(combo.m_hWnd, nullptr);
    combo.Fill();
    const int longest = 10; // american-sign-language-interpreting
    ASSERT_EQ(combo.SelectString(-1, u"american-sign-language-interpreting"), longest);
    HDC dc = ::GetDC(combo);
    HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE text{};
    const wchar_t* name = L"american-sign-language-interpreting";
    ::GetTextExtentPoint32W(dc, name, static_cast<int>(std::wcslen(name)), &text);
    ::SelectObject(dc, old);
    ::ReleaseDC(combo, dc);

    combo.ShowDropDown(TRUE);
    HWND listWindow = ListOf(combo);
    ASSERT_TRUE(::IsWindowVisible(listWindow));
    RECT row{};
    ASSERT_NE(::SendMessageW(listWindow, LB_GETITEMRECT, longest, reinterpret_cast<LPARAM>(&row)),
              LB_ERR);
    // The row holds the glyph's place and the whole name.
    EXPECT_GE(row.right - row.left, 20 + text.cx) << Describe(row);
    RECT comboRect{}, listRect{};
    ::GetWindowRect(combo, &comboRect);
    ::GetWindowRect(listWindow, &listRect);
    EXPECT_GT(listRect.right - listRect.left, comboRect.right - comboRect.left)
        << "wider than the field";
    EXPECT_LE(listRect.right - listRect.left, ::GetSystemMetrics(SM_CXSCREEN));
    ::UpdateWindow(listWindow);
    SavePng(CaptureWindows({window.Parent(), listWindow}), "icon-list-longest-entry");
    combo.ShowDropDown(FALSE);
}
