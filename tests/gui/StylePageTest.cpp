// The Style page of the properties sheet, driven by messages to its
// controls: its template, every row's exchange, the lists, the spins, and
// what OK writes back into the object and so into the published page.
#include "DialogDriver.h"
#include "SheetDriver.h"
#include "WindowCapture.h"
#include "controls/CColorPicker.h"
#include "controls/CColorPopup.h"
#include "controls/ColorTable.h"
#include "framework/win32/CWinApp.h"
#include "output/DocumentReadyScript.h"
#include "resources/resource.h"
#include "tests/common/OwnedExtension.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <commctrl.h>

#include <functional>
#include <vector>

using namespace gui;

namespace {
// Adds helpers but no data to Sheet, so it can be made straight from one. The controls are looked
// up on the current page, so the helpers work only while the Style page is showing.
struct StyleSheet : Sheet {
    HWND Control(int id) const { return Item(Page(), id); }
    int CurrentIndex() const { return PropSheet_HwndToIndex(hwnd, Page()); }
    CString Text(int id) const { return TextOf(Control(id)); }
    void Type(int id, const CString& text) const { SetText(Control(id), text); }
    int Selection(int id) const {
        // Gives -1 when the list has no selection, which the tests for an unlisted size and a
        // missing font rely on.
        return static_cast<int>(::SendMessageW(Control(id), CB_GETCURSEL, 0, 0));
    }
    // As the user picks an entry: the selection, then its notification.
    void Pick(int id, int index) const {
        ::SendMessageW(Control(id), CB_SETCURSEL, index, 0);
        ::SendMessageW(Page(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(Control(id)));
    }
    bool Checked(int id) const {
        return ::SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    std::vector<CString> Entries(int id) const {
        // The entries keep the order of the list, so an index into the result is also the index
        // that Selection returns and Pick takes.
        std::vector<CString> all;
        const int count = static_cast<int>(::SendMessageW(Control(id), CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            wchar_t text[128] = {};
            ::SendMessageW(Control(id), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            all.push_back(CString::FromWide(text));
        }
        return all;
    }
    const CColorPicker* Picker(int id) const {
        // Null if the window has no object attached or the object is not a colour picker; callers
        // assert on that before they use it.
        return dynamic_cast<const CColorPicker*>(CWnd::FromHandlePermanent(Control(id)));
    }
    // As the user chooses: a click opens the palette, the pointer moves
    // over the colour's place, Enter takes it.
    void ChooseColor(int id, int place) const {
        Click(Page(), id);
        const CColorPicker* picker = Picker(id);
        ASSERT_NE(picker, nullptr);
        HWND popupWindow = picker->GetPopupWindow();
        auto* popup = dynamic_cast<CColorPopup*>(CWnd::FromHandlePermanent(popupWindow));
        ASSERT_NE(popup, nullptr) << "the palette opens";
        // The point lies five pixels in from the cell's corner, so that it falls inside the cell
        // and not on its edge.
        const RECT cell = popup->GetPlaceRect(place);
        ::SendMessageW(popupWindow, WM_MOUSEMOVE, 0, MAKELPARAM(cell.left + 5, cell.top + 5));
        ::SendMessageW(popupWindow, WM_KEYDOWN, VK_RETURN, 0);
        // The key was sent, not posted, so it has been handled by now and the palette must already
        // be gone.
        EXPECT_FALSE(::IsWindow(popupWindow));
    }
};

// The colour rows with distinct colours, shown and chosen.
struct ColorRow {
    int id;
    // A pointer to member lets one loop fill, compare or choose all the colours, with the control
    // and its setting paired in a single place.
    COLORREF CStyleSettings::*field;
    COLORREF shown;
    int chosen; // the palette place chosen
};
// Because the shown colours and the chosen places differ from row to row, two rows whose controls
// or fields were swapped would fail the tests.
const ColorRow kColorRows[] = {
    {IDC_STYLE_BUTTON_BACK, &CStyleSettings::m_buttonBackColor, RGB(0x4C, 0xAF, 0x50), 10},
    {IDC_STYLE_ICON_COLOR, &CStyleSettings::m_iconColor, RGB(0xFF, 0xFF, 0xFE), 11},
    {IDC_STYLE_BUTTON_BORDER, &CStyleSettings::m_buttonBorderColor, RGB(0x1E, 0x5A, 0x2F), 12},
    {IDC_STYLE_MENU_BACK, &CStyleSettings::m_menuBackColor, RGB(0xF6, 0xF5, 0xF4), 13},
    {IDC_STYLE_TEXT, &CStyleSettings::m_textColor, RGB(0x20, 0x30, 0x40), 14},
    {IDC_STYLE_BACK_HOVER, &CStyleSettings::m_backHoverColor, RGB(0xDD, 0xDC, 0xDB), 15},
    {IDC_STYLE_TEXT_HOVER, &CStyleSettings::m_textHoverColor, RGB(0xC0, 0x10, 0x20), 16},
    {IDC_STYLE_MENU_BORDER, &CStyleSettings::m_menuBorderColor, RGB(0x30, 0x60, 0xC0), 17},
};

// Slot 3 with the script on the Style page.
void RunStyle(CVelmoraExtension& e, const std::function<void(const StyleSheet&)>& script) {
    RunSheet(e, [&](const Sheet& sheet) {
        // Pages are counted from zero, so this selects the second one. If the change of page
        // fails, the assertion below returns before the script can look for controls on the wrong
        // page.
        PropSheet_SetCurSel(sheet.hwnd, nullptr, 1);
        StyleSheet style{sheet};
        ASSERT_EQ(style.CurrentIndex(), 1);
        script(style);
    });
}

// Distinct values in every field the page shows.
void SetDistinctStyle(CStyleSettings& s) {
    // The numbers appear again as text in kShownNumbers, so a change here must be made there too.
    // The font name and the breakpoint data are left as the object had them.
    s.m_fontSize = 14;
    s.m_fontStyle = 1;
    s.m_paddingLeft = 1;
    s.m_paddingRight = 2;
    s.m_paddingTop = 3;
    s.m_paddingBottom = 4;
    s.m_iconSize = 25;
    s.m_buttonBorderWidth = 5;
    s.m_buttonBorderRadius = 6;
    s.m_menuBorderWidth = 7;
    s.m_duration = 300;
    s.m_minWidth = u"10em";
    s.m_placeholder = u"Find";
    // The two check boxes get opposite values, so that a mix-up between them would show.
    s.m_dropShadow = 1;
    s.m_closeOnClick = 0;
    s.m_animation = 0;
    s.m_easing = 5;
    for (const ColorRow& row : kColorRows)
        s.*row.field = row.shown;
}

// What the edits should show after SetDistinctStyle, such as "300" for a duration of 300. The
// widths and texts differ from row to row, so a value that appears in the wrong edit is noticed.
const std::pair<int, const char16_t*> kShownNumbers[] = {
    {IDC_STYLE_PADDING_LEFT, u"1"},   {IDC_STYLE_PADDING_RIGHT, u"2"},
    {IDC_STYLE_PADDING_TOP, u"3"},    {IDC_STYLE_PADDING_BOTTOM, u"4"},
    {IDC_STYLE_ICON_SIZE, u"25"},     {IDC_STYLE_BUTTON_BORDER_WIDTH, u"5"},
    {IDC_STYLE_BUTTON_RADIUS, u"6"},  {IDC_STYLE_MENU_BORDER_WIDTH, u"7"},
    {IDC_STYLE_DURATION, u"300"},     {IDC_STYLE_MIN_WIDTH, u"10em"},
    {IDC_STYLE_PLACEHOLDER, u"Find"},
};
} // namespace

// Checks the controls in three passes: their order, then each one's class, style and place, then
// the spins. The places are given in dialog units and converted with the page's own font, so the
// test does not depend on the size of that font in pixels.
TEST(StylePage, TemplateHasEveryControlInPlaceAndInTabOrder) {
    Extension e(new CVelmoraExtension);
    RunStyle(*e, [&](const StyleSheet& sheet) {
        struct Row {
            int id;
            const wchar_t* cls;
            int x, y, cx, cy;
            // Zero also serves as the mark of a colour picker further down, so no other kind of
            // button may have zero here.
            DWORD style; // bits that must be set (none: a colour picker)
        };
        const DWORD list = CBS_DROPDOWNLIST;
        const DWORD edit = ES_AUTOHSCROLL | WS_TABSTOP;
        // The order of the rows matters: it is the expected tab order. A control moved in the
        // template has to move here as well.
        const Row rows[] = {
            {IDC_STYLE_FONT, L"ComboBox", 65, 16, 85, 99, list | CBS_SORT},
            {IDC_STYLE_SIZE, L"ComboBox", 245, 16, 40, 99, list},
            {IDC_STYLE_FONT_STYLE, L"ComboBox", 65, 33, 85, 51, list},
            {IDC_STYLE_PADDING_LEFT, L"Edit", 65, 50, 40, 12, edit},
            {IDC_STYLE_PADDING_RIGHT, L"Edit", 245, 50, 40, 12, edit},
            {IDC_STYLE_PADDING_TOP, L"Edit", 65, 67, 40, 12, edit},
            {IDC_STYLE_PADDING_BOTTOM, L"Edit", 245, 67, 40, 12, edit},
            {IDC_STYLE_BUTTON_BACK, L"Button", 65, 103, 85, 14, 0},
            {IDC_STYLE_ICON_COLOR, L"Button", 65, 120, 85, 14, 0},
            {IDC_STYLE_ICON_SIZE, L"Edit", 65, 137, 40, 12, edit},
            {IDC_STYLE_BUTTON_BORDER, L"Button", 245, 103, 85, 14, 0},
            {IDC_STYLE_BUTTON_BORDER_WIDTH, L"Edit", 245, 120, 40, 12, edit},
            {IDC_STYLE_BUTTON_RADIUS, L"Edit", 245, 137, 40, 12, edit},
            {IDC_STYLE_MENU_BACK, L"Button", 65, 172, 85, 14, 0},
            {IDC_STYLE_TEXT, L"Button", 65, 189, 85, 14, 0},
            {IDC_STYLE_BACK_HOVER, L"Button", 245, 172, 85, 14, 0},
            {IDC_STYLE_TEXT_HOVER, L"Button", 245, 189, 85, 14, 0},
            {IDC_STYLE_ANIMATION, L"ComboBox", 65, 274, 85, 50, list},
            {IDC_STYLE_EASING, L"ComboBox", 65, 291, 85, 80, list},
            {IDC_STYLE_DURATION, L"Edit", 245, 274, 40, 12, edit},
            {IDC_STYLE_MIN_WIDTH, L"Edit", 65, 223, 40, 12, edit},
            {IDC_STYLE_PLACEHOLDER, L"Edit", 245, 223, 85, 12, edit},
            {IDC_STYLE_MENU_BORDER, L"Button", 65, 206, 85, 14, 0},
            {IDC_STYLE_MENU_BORDER_WIDTH, L"Edit", 245, 206, 40, 12, edit},
            {IDC_STYLE_DROP_SHADOW, L"Button", 65, 241, 89, 10, BS_AUTOCHECKBOX},
            {IDC_STYLE_CLOSE_ON_CLICK, L"Button", 176, 241, 92, 10, BS_AUTOCHECKBOX},
        };
        // Tab order: the template order of the controls above.
        std::vector<int> order;
        // Child windows come in the order the template created them, which is the order Tab
        // follows. Labels and spins are not in the table and are skipped; a missing control or one
        // out of place makes the two lists differ.
        for (HWND child = ::GetWindow(sheet.Page(), GW_CHILD); child;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            const int id = ::GetDlgCtrlID(child);
            for (const Row& row : rows)
                if (row.id == id)
                    order.push_back(id);
        }
        std::vector<int> expected;
        for (const Row& row : rows)
            expected.push_back(row.id);
        EXPECT_EQ(order, expected);

        // Each spin sits on the edit before it.
        const std::pair<int, int> spins[] = {
            {IDC_STYLE_PADDING_LEFT_SPIN, IDC_STYLE_PADDING_LEFT},
            {IDC_STYLE_PADDING_RIGHT_SPIN, IDC_STYLE_PADDING_RIGHT},
            {IDC_STYLE_PADDING_TOP_SPIN, IDC_STYLE_PADDING_TOP},
            {IDC_STYLE_PADDING_BOTTOM_SPIN, IDC_STYLE_PADDING_BOTTOM},
            {IDC_STYLE_ICON_SIZE_SPIN, IDC_STYLE_ICON_SIZE},
            {IDC_STYLE_BUTTON_BORDER_WIDTH_SPIN, IDC_STYLE_BUTTON_BORDER_WIDTH},
            {IDC_STYLE_BUTTON_RADIUS_SPIN, IDC_STYLE_BUTTON_RADIUS},
            {IDC_STYLE_MENU_BORDER_WIDTH_SPIN, IDC_STYLE_MENU_BORDER_WIDTH},
            {IDC_STYLE_DURATION_SPIN, IDC_STYLE_DURATION},
        };
        for (const Row& row : rows) {
            HWND control = sheet.Control(row.id);
            ASSERT_NE(control, nullptr) << row.id;
            wchar_t cls[32] = {};
            ::GetClassNameW(control, cls, 32);
            EXPECT_STREQ(cls, row.cls) << row.id;
            const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(control, GWL_STYLE));
            // Only the listed bits have to be set; further bits are allowed.
            EXPECT_EQ(style & row.style, row.style) << row.id;
            RECT want = DialogUnits(sheet.Page(), row.x, row.y, row.cx, row.cy);
            RECT got = RectInParent(control);
            // A spin takes the right end of its edit's place; the system lets it
            // overlap the edit's border by up to two pixels.
            for (auto [spin, buddy] : spins)
                if (buddy == row.id) {
                    // A spin attached to the right makes its edit narrower, so the edit alone
                    // would be too small. The union of the two gives back the place that the
                    // template reserved.
                    const RECT spinRect = RectInParent(sheet.Control(spin));
                    ::UnionRect(&got, &got, &spinRect);
                    // With a wanted right edge of 100, a union ending at 98 or 99 counts as 100,
                    // while one ending at 97 still fails.
                    if (got.right < want.right && got.right >= want.right - 2)
                        got.right = want.right;
                }
            // A closed combo box sizes its own height.
            if (std::wstring(row.cls) == L"ComboBox")
                want.bottom = got.bottom;
            // Check boxes are of class Button too, but their style is BS_AUTOCHECKBOX, which is
            // not zero, so they keep the template's height.
            if (std::wstring(row.cls) == L"Button" && row.style == 0) {
                // A colour picker is as high as its arrow and two edges, whatever
                // the template's height comes to in the dialog's font.
                const int arrow = std::max(
                    std::max(::GetSystemMetrics(SM_CXHTHUMB), 5 * ::GetSystemMetrics(SM_CXEDGE)),
                    std::max(::GetSystemMetrics(SM_CYVTHUMB), 5 * ::GetSystemMetrics(SM_CYEDGE)));
                // With thumbs of 16 pixels and edges of 2, the arrow is the larger of 16 and 10,
                // and the height is 16 + 2 * 2 = 20.
                want.bottom = want.top + arrow + 2 * ::GetSystemMetrics(SM_CYEDGE);
            }
            EXPECT_EQ(Describe(got), Describe(want)) << row.id;
            if (std::wstring(row.cls) == L"Edit") {
                // The style would refuse typed letters, signs and spaces, yet the minimum width
                // takes values such as "10em".
                EXPECT_EQ(style & ES_NUMBER, 0u) << row.id << " takes any text";
            }
        }
        for (auto [spin, buddy] : spins) {
            HWND control = sheet.Control(spin);
            ASSERT_NE(control, nullptr) << spin;
            // UDS_AUTOBUDDY attaches a spin to the window just before it in the order of creation,
            // so a control placed between the two in the template would take the edit's place.
            EXPECT_EQ(reinterpret_cast<HWND>(::SendMessageW(control, UDM_GETBUDDY, 0, 0)),
                      sheet.Control(buddy))
                << spin;
            const DWORD want =
                UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
            EXPECT_EQ(static_cast<DWORD>(::GetWindowLongPtrW(control, GWL_STYLE)) & want, want);
        }
        EXPECT_EQ(TextOf(sheet.Control(IDC_STYLE_DROP_SHADOW)), u"Enable &drop shadow");
        EXPECT_EQ(TextOf(sheet.Control(IDC_STYLE_CLOSE_ON_CLICK)), u"Close menu on lin&k click");
    });
}

TEST(StylePage, ListsSpinsAndShownValues) {
    Extension e(new CVelmoraExtension);
    SetDistinctStyle(e->m_style);
    RunStyle(*e, [&](const StyleSheet& sheet) {
        for (auto [id, text] : kShownNumbers)
            EXPECT_EQ(sheet.Text(id), text) << id;
        EXPECT_EQ(sheet.Entries(IDC_STYLE_FONT_STYLE),
                  (std::vector<CString>{u"normal", u"italic", u"bold", u"bold italic"}));
        EXPECT_EQ(sheet.Entries(IDC_STYLE_ANIMATION), (std::vector<CString>{u"none", u"slide"}));
        const std::vector<CString> easings = sheet.Entries(IDC_STYLE_EASING);
        // An assertion, because the loop below indexes all 33 entries.
        ASSERT_EQ(easings.size(), 33u);
        // The script's names, but for index 2, listed as "jswing".
        for (int i = 0; i < 33; ++i)
            EXPECT_EQ(easings[static_cast<size_t>(i)], i == 2 ? CString(u"jswing") : EasingName(i))
                << i;
        EXPECT_EQ(easings[32], u"easeInOutBounce");
        std::vector<CString> sizes;
        for (int size : {6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 20,
                         22, 24, 26, 28, 32, 36, 40, 48, 56, 64, 72, 80, 96}) {
            CString text;
            text.Format(u"%d", size);
            sizes.push_back(text);
        }
        EXPECT_EQ(sheet.Entries(IDC_STYLE_SIZE), sizes);
        // The list starts at 6 and goes up by one as far as 16, so 14 is at index 14 - 6 = 8.
        EXPECT_EQ(sheet.Selection(IDC_STYLE_SIZE), 8) << "14 points";
        // For the font style, the animation and the easing, the stored number is itself the index
        // in the list. The size is stored in points and has to be found in the list.
        EXPECT_EQ(sheet.Selection(IDC_STYLE_FONT_STYLE), 1);
        EXPECT_EQ(sheet.Selection(IDC_STYLE_ANIMATION), 0);
        EXPECT_EQ(sheet.Selection(IDC_STYLE_EASING), 5);
        EXPECT_TRUE(sheet.Checked(IDC_STYLE_DROP_SHADOW));
        EXPECT_FALSE(sheet.Checked(IDC_STYLE_CLOSE_ON_CLICK));
        for (const ColorRow& row : kColorRows) {
            const CColorPicker* picker = sheet.Picker(row.id);
            ASSERT_NE(picker, nullptr) << row.id;
            EXPECT_EQ(picker->GetColor(), row.shown) << row.id;
        }

        struct Range {
            int id, lower, upper;
        };
        const Range ranges[] = {
            {IDC_STYLE_PADDING_LEFT_SPIN, 0, 99},      {IDC_STYLE_PADDING_RIGHT_SPIN, 0, 99},
            {IDC_STYLE_PADDING_TOP_SPIN, 0, 99},       {IDC_STYLE_PADDING_BOTTOM_SPIN, 0, 99},
            {IDC_STYLE_BUTTON_RADIUS_SPIN, 0, 500},    {IDC_STYLE_BUTTON_BORDER_WIDTH_SPIN, 0, 99},
            {IDC_STYLE_MENU_BORDER_WIDTH_SPIN, 0, 99}, {IDC_STYLE_ICON_SIZE_SPIN, 0, 999},
            {IDC_STYLE_DURATION_SPIN, 0, 10000},
        };
        for (const Range& r : ranges) {
            // Starting from -1 means that a message which wrote nothing could not pass for a lower
            // limit of 0.
            int lower = -1, upper = -1;
            ::SendMessageW(sheet.Control(r.id), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower),
                           reinterpret_cast<LPARAM>(&upper));
            EXPECT_EQ(lower, r.lower) << r.id;
            EXPECT_EQ(upper, r.upper) << r.id;
        }
        // The up arrow of the radius stops at the round button's 500.
        sheet.Type(IDC_STYLE_BUTTON_RADIUS, u"499");
        // The first press goes from 499 to 500 and the second must change nothing. The key is sent
        // to the edit, because UDS_ARROWKEYS lets the spin handle the arrow keys of its buddy.
        for (int i = 0; i < 2; ++i)
            ::SendMessageW(sheet.Control(IDC_STYLE_BUTTON_RADIUS), WM_KEYDOWN, VK_UP, 0);
        EXPECT_EQ(sheet.Text(IDC_STYLE_BUTTON_RADIUS), u"500");
        SaveWindowPng(sheet.hwnd, "properties-style");
    });
}

TEST(StylePage, OkWritesEveryRowBackAndThePublishedPageShowsIt) {
    Extension e(new CVelmoraExtension);
    SetDistinctStyle(e->m_style);
    RunStyle(*e, [&](const StyleSheet& sheet) {
        // Several values test the edges: 150 and -4 lie outside the spin's range of 0 to 99, "
        // 450" has a leading space that reading the number must skip, "40% " has a trailing one
        // that must be kept, and the placeholder is empty.
        const std::pair<int, const char16_t*> typed[] = {
            {IDC_STYLE_PADDING_LEFT, u"21"},   {IDC_STYLE_PADDING_RIGHT, u"22"},
            {IDC_STYLE_PADDING_TOP, u"150"},   {IDC_STYLE_PADDING_BOTTOM, u"-4"},
            {IDC_STYLE_ICON_SIZE, u"31"},      {IDC_STYLE_BUTTON_BORDER_WIDTH, u"32"},
            {IDC_STYLE_BUTTON_RADIUS, u"500"}, {IDC_STYLE_MENU_BORDER_WIDTH, u"33"},
            {IDC_STYLE_DURATION, u" 450"},     {IDC_STYLE_MIN_WIDTH, u"40% "},
            {IDC_STYLE_PLACEHOLDER, u""},
        };
        for (auto [id, text] : typed)
            sheet.Type(id, text);
        sheet.Pick(IDC_STYLE_FONT_STYLE, 3); // bold italic
        sheet.Pick(IDC_STYLE_ANIMATION, 1);  // slide
        sheet.Pick(IDC_STYLE_EASING, 32);    // easeInOutBounce
        sheet.Pick(IDC_STYLE_SIZE, 12);      // 20 points
        // A click toggles the box, so the shadow goes from 1 to 0 and closing on a click from 0 to
        // 1.
        Click(sheet.Page(), IDC_STYLE_DROP_SHADOW);
        Click(sheet.Page(), IDC_STYLE_CLOSE_ON_CLICK);
        for (const ColorRow& row : kColorRows)
            sheet.ChooseColor(row.id, row.chosen);
        sheet.Ok();
    });
    const CStyleSettings& s = e->m_style;
    // The palette place is turned into its colour through the same table, so the test needs no
    // second list of colours.
    for (const ColorRow& row : kColorRows)
        EXPECT_EQ(s.*row.field, ColorTable::At(row.chosen).color) << row.id;
    EXPECT_EQ(s.m_paddingLeft, 21);
    EXPECT_EQ(s.m_paddingRight, 22);
    EXPECT_EQ(s.m_paddingTop, 150) << "no range check";
    EXPECT_EQ(s.m_paddingBottom, -4);
    EXPECT_EQ(s.m_iconSize, 31);
    EXPECT_EQ(s.m_buttonBorderWidth, 32);
    EXPECT_EQ(s.m_buttonBorderRadius, 500);
    EXPECT_EQ(s.m_menuBorderWidth, 33);
    EXPECT_EQ(s.m_duration, 450);
    EXPECT_EQ(s.m_minWidth, u"40% ") << "as typed";
    EXPECT_EQ(s.m_placeholder, u"");
    EXPECT_EQ(s.m_fontStyle, 3);
    EXPECT_EQ(s.m_animation, 1);
    EXPECT_EQ(s.m_easing, 32);
    EXPECT_EQ(s.m_fontSize, 20);
    EXPECT_EQ(s.m_dropShadow, 0);
    EXPECT_EQ(s.m_closeOnClick, 1);
    CString stored;
    // The size is stored twice: in the style, and as text in the breakpoint data under "-1". Both
    // must follow the list.
    ASSERT_TRUE(e->m_breakpointData.Lookup(u"-1", stored));
    EXPECT_EQ(stored, u"20");

    // The padding is written as top, right, bottom, left, so the typed 150, 22, -4 and 21 appear
    // in that order. The radius of 500 comes out as 50%, and bold italic as two separate
    // properties.
    const CString css = e->GetCSS();
    for (const char16_t* part :
         {u"   padding: 150px 22px -4px 21px;\r\n", u"   min-width: 40% ;\r\n",
          u"   border-radius: 50%;\r\n", u"   font-weight: bold;\r\n",
          u"   font-style: italic;\r\n", u"   border: 33px solid ",
          u"   transition: all 450ms linear;\r\n"})
        EXPECT_GE(css.Find(part), 0) << CString(part).ToUtf8();
    // The shadow was switched off above, so its property must be missing altogether.
    EXPECT_LT(css.Find(u"box-shadow"), 0);
    // Each colour in the rule that uses it.
    auto hex = [](COLORREF c) {
        CString text;
        // A COLORREF holds red in its lowest byte, so printing it as one number would swap red and
        // blue. Taken apart, RGB(0x4C, 0xAF, 0x50) gives #4CAF50.
        text.Format(u"#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
        return text;
    };
    // Some properties occur for more than one colour, such as background-color for the button and
    // the icon. Only because the chosen colours differ does finding each line show that each
    // setting was written.
    for (const CString& part : {u"   background-color: " + hex(s.m_buttonBackColor) + u";\r\n",
                                u"   background-color: " + hex(s.m_iconColor) + u";\r\n",
                                u"px solid " + hex(s.m_buttonBorderColor) + u";",
                                u"   background: " + hex(s.m_menuBackColor) + u";\r\n",
                                u"   color: " + hex(s.m_textColor) + u";\r\n",
                                u"   background: " + hex(s.m_backHoverColor) + u";\r\n",
                                u"   color: " + hex(s.m_textHoverColor) + u";\r\n",
                                u"   border: 33px solid " + hex(s.m_menuBorderColor) + u";"})
        EXPECT_GE(css.Find(part), 0) << part.ToUtf8();
    // An empty placeholder must still be written as an empty attribute.
    EXPECT_GE(e->GetHtml(u"").Find(u"placeholder=\"\""), 0);
    const CString script = e->GetDocumentReadyScript();
    // The easing is stored as index 32 but reaches the script by name, right after the duration.
    EXPECT_GE(script.Find(u"450, 'easeInOutBounce'"), 0) << script.ToUtf8();
    // 20 points are 20 * 96 / 72 = 26.67 pixels, which rounds to 27.
    EXPECT_GE(e->GetBreakPointCSS(0, 0, -1, 0).Find(u"font-size: 27px;"), 0);
}

TEST(StylePage, ANumberThatCannotBeReadKeepsTheSheetOnStyleAndWritesNothing) {
    Extension e(new CVelmoraExtension);
    SetDistinctStyle(e->m_style);
    // The whole stored record is compared afterwards, so a change to any stored setting would be
    // noticed, not just one to the two edits typed into.
    const std::vector<BYTE> before = StoredRecord(*e);
    RunStyle(*e, [&](const StyleSheet& sheet) {
        // A valid change made next to the bad one. If the page wrote some rows before it found the
        // error, this value would give it away.
        sheet.Type(IDC_STYLE_PADDING_RIGHT, u"99");
        sheet.Type(IDC_STYLE_PADDING_LEFT, u"12a");
        // OK and a change of page alike show the standard message and stay.
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (attempt == 0)
                PostCommand(sheet.hwnd, IDOK);
            else
                ::PostMessageW(sheet.hwnd, PSM_SETCURSEL, 0, 0);
            HWND box = WaitForWindow(sheet.uiThread, L"#32770", sheet.hwnd);
            ASSERT_NE(box, nullptr) << "no message";
            EXPECT_EQ(TextOf(::GetDlgItem(box, 0xFFFF)), u"Please enter an integer.");
            EXPECT_EQ(TextOf(box), AfxGetApp()->m_profileName);
            if (attempt == 0)
                SaveWindowPng(box, "properties-style-not-an-integer");
            ::PostMessageW(box, WM_COMMAND, IDOK, 0);
            // The first box must be gone before the second attempt, or the next wait could find it
            // again and take it for the new one.
            ASSERT_TRUE(WaitUntilGone(box));
            EXPECT_TRUE(::IsWindow(sheet.hwnd));
            EXPECT_EQ(sheet.CurrentIndex(), 1) << "still on Style";
            // The focus goes back to the edit with the bad text, so the user can correct it at
            // once.
            EXPECT_EQ(FocusOf(sheet.uiThread), sheet.Control(IDC_STYLE_PADDING_LEFT));
        }
        // Left by Cancel, since OK would only bring the message up again while "12a" is in the
        // edit.
        Click(sheet.hwnd, IDCANCEL);
        EXPECT_TRUE(WaitUntilGone(sheet.hwnd));
    });
    EXPECT_EQ(StoredRecord(*e), before);
}

TEST(StylePage, ASizeThatIsNotListedShowsNoneAndStays) {
    Extension e(new CVelmoraExtension);
    // 17 falls between the listed 16 and 18. With no entry selected, OK has to leave the stored
    // size alone and not write a value taken from an empty selection.
    e->m_style.m_fontSize = 17;
    RunStyle(*e, [&](const StyleSheet& sheet) {
        EXPECT_EQ(sheet.Selection(IDC_STYLE_SIZE), -1);
        sheet.Ok();
    });
    EXPECT_EQ(e->m_style.m_fontSize, 17);
}

TEST(StylePage, TheFontIsChosenByPrefixAndKeptUntilTheUserPicksOne) {
    // The fall-back is the first entry beginning with "Arial" after the
    // first entry, else the first entry; none when the list has no Arial
    // (the test prefix has Wine's and Debian's free fonts only).
    struct Case {
        const char16_t* stored;
        const char16_t* prefix; // the entry selected begins with it; null: the fall-back
    };
    const Case cases[] = {
        {u"liberation s", u"Liberation Sans"}, // without regard to case
        {u"DejaVu", u"DejaVu"},
        {u"Ari", nullptr},
        {u"No Such Font", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.stored).ToUtf8());
        Extension e(new CVelmoraExtension);
        e->m_style.m_fontName = c.stored;
        RunStyle(*e, [&](const StyleSheet& sheet) {
            const std::vector<CString> fonts = sheet.Entries(IDC_STYLE_FONT);
            ASSERT_FALSE(fonts.empty()) << "the font list fills itself";
            // Stays -1 when nothing matches, the same value that the list reports for no
            // selection, so the two can be compared directly.
            int expected = -1;
            const CString prefix = c.prefix ? CString(c.prefix) : CString(u"Arial");
            for (size_t i = 0; i < fonts.size(); ++i)
                if (fonts[i].Left(prefix.GetLength()).CompareNoCase(prefix.GetString()) == 0) {
                    // With "Arial", "Arial Black" and no stored match, index 0 is noted first and
                    // the search goes on, so index 1 replaces it. With "Arial" alone in first
                    // place, 0 remains.
                    expected = static_cast<int>(i);
                    if (c.prefix || i > 0)
                        break; // the fall-back looks at the first entry last
                }
            if (c.prefix) {
                // Without this, a missing font would make both sides -1 and the case would pass
                // without testing the match.
                ASSERT_GE(expected, 0) << "the prefix has fonts";
            }
            EXPECT_EQ(sheet.Selection(IDC_STYLE_FONT), expected);
            sheet.Ok();
        });
        // The stored text is kept exactly, even "liberation s", which only begins the name of the
        // entry shown. Opening the sheet and pressing OK must not replace it with the full name.
        EXPECT_EQ(e->m_style.m_fontName, c.stored) << "the stored name stays";
    }
    // Picking a font stores its name.
    Extension e(new CVelmoraExtension);
    // Filled by the script and read only after RunStyle has returned.
    CString picked;
    RunStyle(*e, [&](const StyleSheet& sheet) {
        const std::vector<CString> fonts = sheet.Entries(IDC_STYLE_FONT);
        // Entry 1 is picked below, so the list needs at least two fonts.
        ASSERT_GE(fonts.size(), 2u);
        sheet.Pick(IDC_STYLE_FONT, 1);
        picked = fonts[1];
        sheet.Ok();
    });
    EXPECT_EQ(e->m_style.m_fontName, picked);
    EXPECT_GE(e->GetCSS().Find(u"font-family: " + picked + u";"), 0);
}
