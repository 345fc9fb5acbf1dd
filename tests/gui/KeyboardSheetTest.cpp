// The properties sheet by real key input: Ctrl+Tab and Ctrl+Page Down go to
// the next page, Ctrl+Shift+Tab and Ctrl+Page Up to the previous one, from
// whichever control has the focus.
#include "DialogDriver.h"
#include "InputDriver.h"
#include "SheetDriver.h"
#include "WindowCapture.h"
#include "resources/resource.h"
#include "tests/common/OwnedExtension.h"

#include <gtest/gtest.h>

#include <vector>

using namespace gui;

namespace {
// Switches pages with real chords and compares the tab control's selected index with the expected
// one. The first test runs its whole table in one sheet; each case sets its own starting page and
// focus, so that it does not rely on the case before. The second puts a word in a number field, so
// that the Style page refuses to be left, then corrects it and tries again. The keys are handled
// after TapChord returns, so each test waits before it reads the page.
int CurrentPage(const Sheet& sheet) {
    return static_cast<int>(
        ::SendMessageW(PropSheet_GetTabControl(sheet.hwnd), TCM_GETCURSEL, 0, 0));
}

} // namespace

TEST(KeyboardSheet, CtrlTabAndCtrlPageKeysSwitchBetweenGeneralAndStyle) {
    struct Case {
        const char* name;
        std::vector<WORD> chord;
        int from, to;
    };
    // VK_NEXT is Page Down and VK_PRIOR is Page Up. With two pages a step past either end wraps to
    // the other one: forward from 1 gives 0, back from 0 gives 1.
    const Case cases[] = {
        {"Ctrl+Tab", {VK_CONTROL, VK_TAB}, 0, 1},
        {"Ctrl+Tab past the last page", {VK_CONTROL, VK_TAB}, 1, 0},
        {"Ctrl+Page Down", {VK_CONTROL, VK_NEXT}, 0, 1},
        {"Ctrl+Page Down past the last page", {VK_CONTROL, VK_NEXT}, 1, 0},
        {"Ctrl+Shift+Tab", {VK_CONTROL, VK_SHIFT, VK_TAB}, 1, 0},
        {"Ctrl+Shift+Tab before the first page", {VK_CONTROL, VK_SHIFT, VK_TAB}, 0, 1},
        {"Ctrl+Page Up", {VK_CONTROL, VK_PRIOR}, 1, 0},
        {"Ctrl+Page Up before the first page", {VK_CONTROL, VK_PRIOR}, 0, 1},
    };
    Extension e(new CVelmoraExtension);
    SetSampleMenu(*e);
    RunSheet(*e, [&](const Sheet& sheet) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            ::SendMessageW(sheet.hwnd, PSM_SETCURSEL, c.from, 0);
            Settle(sheet.hwnd);
            // A chord proves nothing unless the case really starts on its own page.
            ASSERT_EQ(CurrentPage(sheet), c.from);
            // The focus in the page's first control, as a person finds it.
            HWND first = ::GetNextDlgTabItem(sheet.Page(), nullptr, FALSE);
            ::SendMessageW(sheet.Page(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
            Settle(sheet.hwnd);
            // TapChord takes an initializer_list, which cannot be made from a vector, so the
            // length picks the call. The default branch reads three keys: a chord of another
            // length needs a branch of its own.
            switch (c.chord.size()) {
            case 2:
                TapChord({c.chord[0], c.chord[1]});
                break;
            default:
                TapChord({c.chord[0], c.chord[1], c.chord[2]});
                break;
            }
            Settle(sheet.hwnd);
            Settle(sheet.hwnd);
            EXPECT_EQ(CurrentPage(sheet), c.to);
            HWND focus = FocusOf(sheet.uiThread);
            // Page() is asked again and now gives the page switched to. The check fails if the
            // focus stayed on the tab control or on the page just left.
            EXPECT_TRUE(focus && ::IsChild(sheet.Page(), focus)) << "the focus is on the new page";
        }
        // The last case ends on page 1, so the picture shows Style. A new last row that ends on 0
        // would change it.
        SaveWindowPng(sheet.hwnd, "keyboard-sheet-style-by-ctrl-tab");
        TapKey(VK_ESCAPE);
        EXPECT_TRUE(WaitUntilGone(sheet.hwnd));
    });
}

TEST(KeyboardSheet, CtrlTabFromAStylePageThatRefusesItsFieldsStays) {
    Extension e(new CVelmoraExtension);
    RunSheet(*e, [&](const Sheet& sheet) {
        ::SendMessageW(sheet.hwnd, PSM_SETCURSEL, 1, 0);
        Settle(sheet.hwnd);
        HWND padding = Item(sheet.Page(), IDC_STYLE_PADDING_LEFT);
        SetText(padding, u"wide");
        ::SendMessageW(sheet.Page(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(padding), TRUE);
        Settle(sheet.hwnd);
        TapChord({VK_CONTROL, VK_TAB});
        HWND box = WaitForWindow(sheet.uiThread, L"#32770", sheet.hwnd);
        ASSERT_NE(box, nullptr) << "no message";
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        // The message box has to be gone before the focus is checked and the field gets its next
        // chord.
        ASSERT_TRUE(WaitUntilGone(box));
        EXPECT_EQ(CurrentPage(sheet), 1) << "still on Style";
        EXPECT_EQ(FocusOf(sheet.uiThread), padding);
        // A valid number lets the same chord through.
        SetText(padding, u"3");
        TapChord({VK_CONTROL, VK_TAB});
        Settle(sheet.hwnd);
        EXPECT_EQ(CurrentPage(sheet), 0);
        sheet.Ok();
    });
    // OK was pressed on the General page, yet the field of the Style page is saved too.
    EXPECT_EQ(e->m_style.m_paddingLeft, 3);
}
