// corvale-host pick-color as a person uses it: the picker opens in a window
// of its own with its palette open below it; the palette, in the driver's
// process, is driven by messages; the command prints the colour.
#include "HostProcess.h"
#include "InputDriver.h"
#include "WindowCapture.h"

#include <gtest/gtest.h>

using namespace gui;

namespace {
// The palette, once it is sized and holds the capture. The first window of
// the library's classes found is the palette itself when it has an owner,
// else the frame that owns it.
HWND WaitForPalette(const HostProcess& host) {
    HWND window = host.WaitForWindow(L"Corvale:*");
    if (!window)
        return nullptr;
    HWND owner = ::GetWindow(window, GW_OWNER);
    return WaitForOwnedPopup(owner ? owner : window);
}

void Keys(HWND window, std::initializer_list<UINT> keys) {
    for (UINT key : keys)
        ::SendMessageW(window, WM_KEYDOWN, key, 0);
}

std::string ButtonFace() {
    COLORREF c = ::GetSysColor(COLOR_BTNFACE);
    char text[32];
    std::snprintf(text, sizeof text, "color: #%02X%02X%02X\n", GetRValue(c), GetGValue(c),
                  GetBValue(c));
    return text;
}
} // namespace

TEST(PickColorCommand, PrintsTheAcceptedColour) {
    HostProcess host({u"pick-color", u"--color", u"#4169e1"});
    ASSERT_TRUE(host.Started());
    HWND palette = WaitForPalette(host);
    ASSERT_NE(palette, nullptr) << host.Err();
    RECT popup{}, picker{};
    ::GetWindowRect(palette, &popup);
    HWND frame = ::GetWindow(palette, GW_OWNER);
    ::GetWindowRect(::GetWindow(frame, GW_CHILD), &picker);
    EXPECT_EQ(popup.left, picker.left) << "open below the picker";
    EXPECT_EQ(popup.top, picker.bottom);
    SaveWindowPng(palette, "pick-color-palette");
    // Right from no place: the button, then cells 0 and 1 (Midnight Blue).
    Keys(palette, {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RETURN});
    EXPECT_EQ(host.Wait(), 0u);
    EXPECT_EQ(host.Out(), "color: #191970\n");
    EXPECT_EQ(host.Err(), "");
}

TEST(PickColorCommand, ACancelledChoiceKeepsTheColour) {
    struct Case {
        std::vector<CString> args;
        std::string out;
    };
    const Case cases[] = {
        {{u"pick-color", u"--color", u"#4169E1"}, "color: #4169E1\n"},
        {{u"pick-color"}, ButtonFace()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        HostProcess host(c.args);
        ASSERT_TRUE(host.Started());
        HWND palette = WaitForPalette(host);
        ASSERT_NE(palette, nullptr) << host.Err();
        Keys(palette, {VK_DOWN, VK_DOWN, VK_ESCAPE}); // moved onto Black, then cancelled
        EXPECT_EQ(host.Wait(), 1u);
        EXPECT_EQ(host.Out(), c.out);
    }
}

TEST(PickColorCommand, AltF4AndEscapeByRealKeysCancel) {
    for (bool altF4 : {true, false}) {
        SCOPED_TRACE(altF4 ? "Alt+F4" : "Escape");
        HostProcess host({u"pick-color", u"--color", u"#4169E1"});
        ASSERT_TRUE(host.Started());
        HWND palette = WaitForPalette(host);
        ASSERT_NE(palette, nullptr) << host.Err();
        Keys(palette, {VK_DOWN, VK_DOWN}); // onto Black
        if (altF4)
            TapChord({VK_MENU, VK_F4});
        else
            TapKey(VK_ESCAPE);
        EXPECT_EQ(host.Wait(5000), 1u);
        EXPECT_EQ(host.Out(), "color: #4169E1\n");
        EXPECT_EQ(host.Err(), "");
    }
}

TEST(PickColorCommand, RefusesWhatIsNoColour) {
    for (const char16_t* bad : {u"4169E1", u"#4169E", u"#4169E1F", u"#4169G1", u""}) {
        SCOPED_TRACE(CString(bad).ToUtf8());
        HostProcess host({u"pick-color", u"--color", bad});
        ASSERT_TRUE(host.Started());
        EXPECT_EQ(host.Wait(), 2u);
        EXPECT_EQ(host.Out(), "");
        EXPECT_NE(host.Err().find("#RRGGBB"), std::string::npos) << host.Err();
    }
}

TEST(PickColorCommand, ThePickerAndItsColourDialogAreVersion6InAHostWithoutManifest) {
    const ULONG_PTR version6 = ButtonClassAtom(true);
    ASSERT_NE(ButtonClassAtom(false), version6);
    HostProcess host({u"pick-color", u"--color", u"#102030"});
    ASSERT_TRUE(host.Started());
    HWND palette = WaitForPalette(host);
    ASSERT_NE(palette, nullptr) << host.Err();
    HWND picker = ::GetWindow(::GetWindow(palette, GW_OWNER), GW_CHILD);
    EXPECT_EQ(::GetClassLongPtrW(picker, GCW_ATOM), version6) << "the picker";

    // Down from no place: the More Colors... button; Return opens the dialog.
    ::SendMessageW(palette, WM_KEYDOWN, VK_DOWN, 0);
    ::PostMessageW(palette, WM_KEYDOWN, VK_RETURN, 0);
    HWND dialog = host.WaitForWindow(L"#32770");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(::GetWindow(dialog, GW_OWNER), palette);
    EXPECT_EQ(::GetClassLongPtrW(::GetDlgItem(dialog, IDOK), GCW_ATOM), version6)
        << "the colour dialog's OK button";
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(host.Wait(), 1u);
    EXPECT_EQ(host.Out(), "color: #102030\n");
}
