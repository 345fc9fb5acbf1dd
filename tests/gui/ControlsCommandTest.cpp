// corvale-host controls as a person uses it: the window with the colour
// picker, the font list and the icon list; a colour picked with the mouse in
// the palette, a font and an icon chosen; closing prints the three.
#include "DialogDriver.h"
#include "HostProcess.h"
#include "InputDriver.h"
#include "WindowCapture.h"

#include <gtest/gtest.h>

using namespace gui;

namespace {
enum { kColor = 100, kFonts = 101, kIcons = 102 };
} // namespace

TEST(ControlsCommand, ThePickedColourFontAndIconArePrintedOnClose) {
    HostProcess host({u"controls"});
    ASSERT_TRUE(host.Started());
    HWND window = host.WaitForWindow(L"Corvale:*");
    ASSERT_NE(window, nullptr) << host.Err();
    EXPECT_EQ(TextOf(window), u"Corvale controls");
    HWND fonts = Item(window, kFonts);
    HWND icons = Item(window, kIcons);
    EXPECT_EQ(::SendMessageW(fonts, CB_GETCOUNT, 0, 0), 8);
    EXPECT_EQ(TextOf(fonts), u"Liberation Sans");
    EXPECT_EQ(::SendMessageW(icons, CB_GETCOUNT, 0, 0), 637);
    EXPECT_EQ(TextOf(icons), u"(None)");
    EXPECT_EQ(::SendMessageW(icons, CB_GETITEMHEIGHT, 0, 0), 18);

    ::SendMessageW(fonts, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(L"DejaVu Serif"));
    ::SendMessageW(icons, CB_SETCURSEL, 302, 0); // home
    SavePng(CaptureWindow(window), "controls-command");

    // The palette opens below the picker on a click and takes the colour
    // clicked in its top-left cell, black.
    LeftClickOn(Item(window, kColor));
    HWND palette = WaitForOwnedPopup(window);
    ASSERT_NE(palette, nullptr);
    RECT pickerRect{}, paletteRect{};
    ::GetWindowRect(Item(window, kColor), &pickerRect);
    ::GetWindowRect(palette, &paletteRect);
    EXPECT_EQ(paletteRect.left, pickerRect.left);
    EXPECT_EQ(paletteRect.top, pickerRect.bottom);
    SavePng(CaptureWindows({window, palette}), "controls-command-palette");
    POINT cell{6, 6};
    ::ClientToScreen(palette, &cell);
    LeftClickAt(cell);
    EXPECT_TRUE(WaitUntilGone(palette));

    ::PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(host.Wait(), 0u) << host.Err();
    EXPECT_EQ(host.Out(), "color: #000000\nfont: DejaVu Serif\nicon: home\n");
    EXPECT_EQ(host.Err(), "");
}

TEST(ControlsCommand, ClosingAtOnceKeepsTheStartingChoices) {
    HostProcess host({u"controls"});
    HWND window = host.WaitForWindow(L"Corvale:*");
    ASSERT_NE(window, nullptr) << host.Err();
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(host.Wait(), 0u);
    EXPECT_EQ(host.Out(), "color: #4CAF50\nfont: Liberation Sans\nicon: \n");
}

TEST(ControlsCommand, AMissingPackageFolderOnlyCostsTheGlyphs) {
    HostProcess host({u"controls", u"--assets", u"C:\\no-such-folder"});
    HWND window = host.WaitForWindow(L"Corvale:*");
    ASSERT_NE(window, nullptr) << host.Err();
    EXPECT_EQ(::SendMessageW(Item(window, kIcons), CB_GETCOUNT, 0, 0), 637);
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(host.Wait(), 0u);
    EXPECT_NE(host.Err().find("corvale-host: controls: no icon font"), std::string::npos)
        << host.Err();
    EXPECT_EQ(host.Out(), "color: #4CAF50\nfont: Liberation Sans\nicon: \n");

    HostProcess extra({u"controls", u"surplus"});
    EXPECT_EQ(extra.Wait(), 2u);
    EXPECT_EQ(extra.Err(), "corvale-host: unexpected argument 'surplus'\n"
                           "Try 'corvale-host controls --help' for its usage.\n");
}

TEST(ControlsCommand, AltF4AndEscapeCloseTheWindowFromAnyControl) {
    struct Case {
        const char* name;
        int focus; // the control that has the focus
        bool altF4;
    };
    const Case cases[] = {
        {"Alt+F4 on the picker", kColor, true},
        {"Alt+F4 on the icon list", kIcons, true},
        {"Escape on the picker", kColor, false},
        {"Escape on the font list", kFonts, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostProcess host({u"controls"});
        HWND window = host.WaitForWindow(L"Corvale:*");
        ASSERT_NE(window, nullptr) << host.Err();
        // Real keys go to the foreground window: wait until it is ours.
        for (int i = 0; i < 100 && ::GetForegroundWindow() != window; ++i) {
            ::SetForegroundWindow(window);
            ::Sleep(20);
        }
        ASSERT_EQ(::GetForegroundWindow(), window);
        // Tab from the picker, which has the focus first, to the control.
        for (int tabs = c.focus - kColor; tabs > 0; --tabs)
            TapKey(VK_TAB);
        Settle(window);
        EXPECT_EQ(FocusOf(window), Item(window, c.focus));
        if (c.altF4)
            TapChord({VK_MENU, VK_F4});
        else
            TapKey(VK_ESCAPE);
        EXPECT_TRUE(WaitUntilGone(window, 5000));
        EXPECT_EQ(host.Wait(), 0u) << host.Err();
        EXPECT_EQ(host.Err(), "");
        EXPECT_EQ(host.Out(), "color: #4CAF50\nfont: Liberation Sans\nicon: \n");
    }
}
