// Every window of the library closes by keyboard as a dialog does, from
// whichever control has the focus: Alt+F4 (also from a drop-down list,
// which swallows system keys on some systems) and Escape cancel the sheet,
// the menu item dialog and the Select Page dialog, and end the colour
// palette as a cancellation; the Add Pages dialog closes as Cancel does.
// Real key input.
#include "DialogDriver.h"
#include "InputDriver.h"
#include "SheetDriver.h"
#include "controls/CColorPopup.h"
#include "dialogs/CSelectPageDialog.h"
#include "framework/win32/WindowClass.h"
#include "model/CXmlDocument.h"
#include "resources/resource.h"
#include "tests/common/OwnedExtension.h"

#include <gtest/gtest.h>

using namespace gui;

namespace {
// Each test tries both closing keys, with a new window for each, and checks that the window goes
// and that nothing was accepted. In the dialog tests FocusOn has to run before Press, because real
// input goes to whatever has the focus. Those tests act from a callback while RunSheet or RunModal
// holds the window open; the saved outline or the dialog's result is read after that call returns.
// The palette test has no such helper: it runs in the test's own thread and learns the ending from
// a message to its owner window.
struct Key {
    const char* name;
    bool altF4;
};
const Key kKeys[] = {{"Alt+F4", true}, {"Escape", false}};

// VK_MENU is the Alt key, held down while F4 is tapped. Neither branch waits for the key to be
// handled, so a caller has to follow with WaitUntilGone or PumpMessages before it checks anything.
void Press(const Key& key) {
    if (key.altF4)
        TapChord({VK_MENU, VK_F4});
    else
        TapKey(VK_ESCAPE);
}

// The focus onto a control of the dialog (or page), as Tab puts it there.
void FocusOn(HWND dialog, int id) {
    ::SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(dialog, id)), TRUE);
    Settle(dialog);
}
} // namespace

TEST(KeyboardClose, TheSheetClosesFromAListATreeAndAField) {
    struct Place {
        const char* name;
        int page;
        int control;
    };
    // The page is the zero-based index given to PSM_SETCURSEL. Any page other than 0 also gets the
    // edit of the duration field below, which exists on page 1.
    const Place places[] = {
        {"the tree", 0, IDC_MENU_TREE},
        {"the font list", 1, IDC_STYLE_FONT},
        {"the easing list", 1, IDC_STYLE_EASING},
        {"a number field", 1, IDC_STYLE_DURATION},
    };
    for (const Key& key : kKeys)
        for (const Place& place : places) {
            SCOPED_TRACE(std::string(key.name) + " on " + place.name);
            Extension e(new CVelmoraExtension);
            SetSampleMenu(*e);
            // Read before the sheet opens, so that a 777 saved by mistake shows as a difference.
            const int before = e->m_style.m_duration;
            RunSheet(*e, [&](const Sheet& sheet) {
                ::SendMessageW(sheet.hwnd, PSM_SETCURSEL, place.page, 0);
                Settle(sheet.hwnd);
                // Page() is asked for after the switch, so that the control is looked up on the
                // page now shown.
                FocusOn(sheet.Page(), place.control);
                if (place.page) // an edit the close throws away
                    SetText(Item(sheet.Page(), IDC_STYLE_DURATION), u"777");
                Press(key);
                EXPECT_TRUE(WaitUntilGone(sheet.hwnd, 3000)) << "the sheet stayed";
            });
            EXPECT_EQ(e->m_style.m_duration, before) << "closed as a cancellation";
            // After OK the same menu saves as A+(A1+(A1a) A2) B C(C1), as the Add Pages test below
            // shows. The plus signs still on A1a, A2, B and C1 therefore tell that the sheet did
            // not write its tree back.
            EXPECT_EQ(Saved(*e), "A+(A1+(A1a+) A2+) B+ C(C1+)");
        }
}

TEST(KeyboardClose, TheItemDialogClosesFromItsListsAndTheSheetStays) {
    for (const Key& key : kKeys)
        for (int control : {IDC_ITEM_ICON, IDC_ITEM_LINK_TO, IDC_ITEM_TEXT}) {
            SCOPED_TRACE(std::string(key.name) + " on control " + std::to_string(control));
            Extension e(new CVelmoraExtension);
            SetSampleMenu(*e);
            RunSheet(*e, [&](const Sheet& sheet) {
                HWND dialog = sheet.OpenItemDialog(IDC_MENU_ADD);
                ASSERT_NE(dialog, nullptr);
                FocusOn(dialog, control);
                Press(key);
                EXPECT_TRUE(WaitUntilGone(dialog, 3000)) << "the item dialog stayed";
                EXPECT_TRUE(::IsWindowVisible(sheet.hwnd)) << "the sheet stays";
                EXPECT_EQ(sheet.Tree().Outline(sheet.Tree().Root()), "A+(A1+(A1a) A2) B C(C1)")
                    << "nothing added";
                // The key ended the item dialog alone, so the callback still has to close the
                // sheet.
                sheet.Ok();
            });
        }
}

TEST(KeyboardClose, TheSelectPageDialogClosesFromItsTree) {
    CXmlDocument doc;
    doc.Parse(u"<site><page name=\"Home\" url=\"./index.html\"/></site>");
    for (const Key& key : kKeys) {
        SCOPED_TRACE(key.name);
        CSelectPageDialog dialog;
        dialog.m_document = &doc;
        // DoModal does not return until the dialog ends, so the second callback presses the key
        // meanwhile. The result matters as well as the closed window: a dialog ended by OK would
        // be gone too.
        const INT_PTR result = RunModal([&] { return dialog.DoModal(); },
                                        [&](HWND window) {
                                            FocusOn(window, IDC_SELECT_PAGE_TREE);
                                            Press(key);
                                            EXPECT_TRUE(WaitUntilGone(window, 3000));
                                        });
        EXPECT_EQ(result, IDCANCEL);
    }
}

TEST(KeyboardClose, TheAddPagesDialogClosesFromItsTreeAndAddsNothing) {
    for (const Key& key : kKeys) {
        SCOPED_TRACE(key.name);
        Extension e(new CVelmoraExtension);
        SetSampleMenu(*e);
        e->SetSiteStructure(u"<site><page name=\"Home\" url=\"./index.html\"/></site>");
        RunSheet(*e, [&](const Sheet& sheet) {
            PostCommand(sheet.Page(), IDC_MENU_ADD_PAGES);
            HWND dialog = WaitForWindow(sheet.uiThread, L"#32770", sheet.hwnd);
            // A failed ASSERT leaves this callback, not the test function around it.
            ASSERT_NE(dialog, nullptr);
            MenuTreeReader pages{Item(dialog, IDC_ADD_PAGES_TREE)};
            FocusOn(dialog, IDC_ADD_PAGES_TREE);
            // The braces hold a path of indexes from the top level down: {0} is the first node,
            // Home.
            pages.Select(pages.At({0}));
            pages.Key(VK_SPACE); // Home checked: OK would add it
            // OK is enabled, so there is something to add. Without this check the test would also
            // pass if Space had checked nothing.
            ASSERT_TRUE(::IsWindowEnabled(Item(dialog, IDOK)));
            Press(key);
            EXPECT_TRUE(WaitUntilGone(dialog, 3000)) << "the Add Pages dialog stayed";
            EXPECT_TRUE(::IsWindowVisible(sheet.hwnd)) << "the sheet stays";
            EXPECT_EQ(sheet.Tree().Outline(sheet.Tree().Root()), "A+(A1+(A1a) A2) B C(C1)")
                << "nothing added";
            sheet.Ok();
        });
        EXPECT_EQ(Saved(*e), "A+(A1+(A1a) A2) B C(C1)");
    }
}

namespace {
// Stands in for the picker: records how the palette ended.
class Owner : public CWnd {
public:
    Owner() {
        CreateEx(0, AfxRegisterWndClass(0, nullptr, ::GetSysColorBrush(COLOR_BTNFACE)), L"owner",
                 WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, RECT{100, 100, 300, 160}, nullptr,
                 0);
    }
    // Notes which of the two endings came and still passes the message on. A second ending would
    // overwrite the first.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == CPM_ACCEPTED || message == CPM_CANCELLED)
            ending = message;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    UINT ending = 0;
};
} // namespace

TEST(KeyboardClose, ThePaletteEndsAsACancellation) {
    for (const Key& key : kKeys) {
        SCOPED_TRACE(key.name);
        Owner owner;
        // The point (100, 160) is the lower left corner of the owner's rectangle {100, 100, 300,
        // 160}.
        CColorPopup* popup =
            CColorPopup::Open(POINT{100, 160}, RGB(0x4C, 0xAF, 0x50), owner, u"More Colors...");
        ASSERT_NE(popup, nullptr);
        // The handle is copied before the key is pressed; afterwards the test asks IsWindow about
        // it and no longer touches popup.
        HWND window = *popup;
        ::SendMessageW(window, WM_KEYDOWN, VK_RIGHT, 0); // a colour is hot
        // Owner and palette belong to this thread, so their messages wait until the test itself
        // dispatches them.
        PumpMessages(5, 5);
        Press(key);
        PumpMessages(20, 5);
        EXPECT_FALSE(::IsWindow(window)) << "the palette stayed";
        EXPECT_EQ(owner.ending, static_cast<UINT>(CPM_CANCELLED));
    }
}
