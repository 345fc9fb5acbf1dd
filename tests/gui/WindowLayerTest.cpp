// The window layer's groundwork for custom controls: dialogs bound from
// their first message, the library's activation context (Common Controls 6
// in a process without a manifest), window classes, who destroys a window,
// self-owning pop-ups, and the owners of drawing handles and tooltips.
#include "DialogDriver.h"
#include "DialogTemplate.h"
#include "GuiObjectCount.h"
#include "InputDriver.h"
#include "framework/win32/CActivationContext.h"
#include "framework/win32/CClientDC.h"
#include "framework/win32/CDataExchange.h"
#include "framework/win32/CDialog.h"
#include "framework/win32/COffscreenDC.h"
#include "framework/win32/CPaletteGuard.h"
#include "framework/win32/CPopupWnd.h"
#include "framework/win32/CToolTipCtrl.h"
#include "framework/win32/WindowClass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

using namespace gui;

namespace {
const WORD kOwnerDrawnCombo = 301;
const WORD kPushButton = 302;

// The template is built on the first call and kept in a static, so the pointer given to CDialog
// stays good for every dialog of the run.
const DLGTEMPLATE* OwnerDrawnTemplate() {
    static DialogTemplate t = [] {
        DialogTemplate d(L"Bound", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 160, 80);
        // A combo with CBS_OWNERDRAWFIXED asks for its item height while it is being created,
        // which is before WM_INITDIALOG. Only an object bound by then can answer.
        d.Add(L"COMBOBOX", L"", kOwnerDrawnCombo,
              CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL, 7, 7, 100, 60);
        d.Add(L"BUTTON", L"Push", kPushButton, BS_PUSHBUTTON, 7, 30, 50, 14);
        return d;
    }();
    return t.Get();
}

// A dialog that answers the item height of its owner-drawn combo and
// records the order of what it receives.
class MeasuringDialog : public CDialog {
public:
    MeasuringDialog() : CDialog(OwnerDrawnTemplate()) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Recorded before any handling, so the log also holds WM_MEASUREITEM, which returns early
        // below.
        messages.push_back(message);
        if (message == WM_SETFONT)
            font = reinterpret_cast<HFONT>(wParam);
        if (message == WM_MEASUREITEM) {
            auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            // Only the combo's request is answered here; TRUE tells the sender that the height was
            // filled in. The test reads the 23 back from the control.
            if (item->CtlID == kOwnerDrawnCombo) {
                item->itemHeight = 23;
                return TRUE;
            }
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
    // The controls exist and have been measured by now, and they are gone once DoModal returns, so
    // their answers are kept in members for the test to check afterwards.
    BOOL OnInitDialog() override {
        itemHeight = static_cast<int>(
            ::SendDlgItemMessageW(m_hWnd, kOwnerDrawnCombo, CB_GETITEMHEIGHT, 0, 0));
        SIZE ideal{};
        idealSizeAnswered = ::SendDlgItemMessageW(m_hWnd, kPushButton, BCM_GETIDEALSIZE, 0,
                                                  reinterpret_cast<LPARAM>(&ideal)) != 0;
        return CDialog::OnInitDialog();
    }
    // Gives messages.size() for a message that never came. A result below the index of another
    // recorded message therefore proves both that the message arrived and that it arrived earlier.
    size_t IndexOf(UINT message) const {
        return std::find(messages.begin(), messages.end(), message) - messages.begin();
    }

    std::vector<UINT> messages;
    HFONT font = nullptr;
    int itemHeight = 0;
    bool idealSizeAnswered = false;
};

// BCM_GETIDEALSIZE is answered by the buttons of Common Controls 6 only.
bool IsVersion6Button(HWND button) {
    SIZE ideal{};
    return ::SendMessageW(button, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)) != 0;
}
} // namespace

TEST(WindowLayer, ADialogIsBoundFromItsFirstMessage) {
    MeasuringDialog dialog;
    INT_PTR result =
        RunModal([&] { return dialog.DoModal(); }, [](HWND dialog) { Click(dialog, IDCANCEL); });
    EXPECT_EQ(result, IDCANCEL);
    // This index must be checked against the size first: if WM_INITDIALOG were missing, the two
    // order checks below would compare with the end of the log and prove little.
    size_t init = dialog.IndexOf(WM_INITDIALOG);
    ASSERT_LT(init, dialog.messages.size());
    EXPECT_LT(dialog.IndexOf(WM_SETFONT), init);
    EXPECT_LT(dialog.IndexOf(WM_MEASUREITEM), init);
    EXPECT_NE(dialog.font, nullptr);
    EXPECT_EQ(dialog.itemHeight, 23) << "the object's answer sized the combo's items";
    // The object must have let go of its window by the time DoModal returns.
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST(WindowLayer, TheLibrarysDialogsGetVersion6ControlsInAProcessWithoutManifest) {
    ASSERT_TRUE(CActivationContext::Library()) << "the manifest resource is missing";
    // This test program has no manifest of its own: a button it creates
    // itself is the system's classic one...
    HWND plain = ::CreateWindowExW(0, L"BUTTON", L"plain", WS_POPUP, 0, 0, 80, 24, nullptr, nullptr,
                                   nullptr, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(IsVersion6Button(plain));
    ::DestroyWindow(plain);
    // ...while the library's dialog gets the themed controls,
    MeasuringDialog dialog;
    RunModal([&] { return dialog.DoModal(); }, [](HWND dialog) { Click(dialog, IDCANCEL); });
    EXPECT_TRUE(dialog.idealSizeAnswered);
    // and so does a window it creates.
    CWnd button;
    ASSERT_TRUE(button.CreateEx(0, L"BUTTON", L"made", WS_POPUP, RECT{0, 0, 80, 24}, nullptr, 0));
    EXPECT_TRUE(IsVersion6Button(button));
}

TEST(WindowLayer, TheFrameworksMessageBoxGetsVersion6ControlsToo) {
    bool version6 = false;
    const DWORD uiThread = ::GetCurrentThreadId();
    // AfxMessageBox blocks this thread until the box is answered, so a second thread has to find
    // the box, question its button and press OK.
    std::thread driver([&] {
        // The class name #32770 is the system's dialog class, which message boxes use too.
        HWND box = WaitForWindow(uiThread, L"#32770");
        ASSERT_NE(box, nullptr);
        version6 = IsVersion6Button(::GetDlgItem(box, IDOK));
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(AfxMessageBox(u"Themed?", MB_OK), IDOK);
    // The join comes before version6 is read, so the driver's write to it is finished and visible
    // here.
    driver.join();
    EXPECT_TRUE(version6);
}

TEST(WindowLayer, WindowClassesAreRegisteredOncePerSetOfStyles) {
    // A window class takes a system colour as its index plus one, cast to a brush; no brush object
    // is made that would need freeing.
    HBRUSH window = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    LPCWSTR first = AfxRegisterWndClass(CS_SAVEBITS | CS_CLASSDC, nullptr, window);
    ASSERT_NE(first, nullptr);
    // The same styles, cursor and brush must return the very same name pointer, not merely an
    // equal text.
    EXPECT_EQ(AfxRegisterWndClass(CS_SAVEBITS | CS_CLASSDC, nullptr, window), first);
    LPCWSTR other = AfxRegisterWndClass(CS_SAVEBITS, nullptr, window);
    ASSERT_NE(other, nullptr);
    // Compared as strings, since two different pointers could still hold the same class name.
    EXPECT_NE(std::wstring(other), std::wstring(first));

    WNDCLASSW info{};
    // The class is looked up under the library's module and must carry exactly the styles, brush
    // and null cursor that were passed in.
    ASSERT_TRUE(::GetClassInfoW(AfxGetCodeModule(), first, &info));
    EXPECT_EQ(info.style, UINT(CS_SAVEBITS | CS_CLASSDC));
    EXPECT_EQ(info.hbrBackground, window);
    EXPECT_EQ(info.hCursor, nullptr);
    CWnd made;
    EXPECT_TRUE(made.CreateEx(0, first, L"", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
}

namespace {
// Records into a log that outlives it.
class Logged : public CWnd {
public:
    explicit Logged(std::vector<UINT>& log) : m_log(log) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        m_log.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    std::vector<UINT>& m_log;
};

// Follows the rule: destroys the window it created in its own destructor.
class DestroysItsOwn : public Logged {
public:
    using Logged::Logged;
    // While this body runs the object still has its derived type, so the messages sent by
    // DestroyWindow reach Logged::WindowProc. In the base destructor the override would no longer
    // be in force.
    ~DestroysItsOwn() override { DestroyWindow(); }
};

bool Has(const std::vector<UINT>& log, UINT message) {
    return std::find(log.begin(), log.end(), message) != log.end();
}
} // namespace

TEST(WindowLayer, AClassThatCreatedItsWindowSeesItsDestructionAndTheBaseNeverDispatches) {
    const RECT frame{0, 0, 50, 50};
    std::vector<UINT> log;
    HWND hwnd = nullptr;
    {
        DestroysItsOwn window(log);
        ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, frame, nullptr, 0));
        hwnd = window.m_hWnd;
        // Drops the messages of creation, so that what the log holds after the block comes from
        // the destruction alone.
        log.clear();
    }
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_TRUE(Has(log, WM_DESTROY));
    EXPECT_TRUE(Has(log, WM_NCDESTROY));

    // Left to the base destructor, the window still goes, but no message of
    // its destruction reaches the half-destroyed object.
    {
        // Logged has no destructor body of its own, so here the window is left for CWnd's
        // destructor to destroy.
        Logged window(log);
        ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, frame, nullptr, 0));
        hwnd = window.m_hWnd;
        log.clear();
    }
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_TRUE(log.empty()) << log.size();
}

namespace {
// Lives outside the popup because the popup deletes itself; the test can still read here what
// happened to it.
struct PopupLog {
    int deactivated = 0;
    bool deleted = false;
    std::vector<UINT> keys;
};

// Ends (destroys itself) when another application becomes active.
class TestPopup : public CPopupWnd {
public:
    explicit TestPopup(PopupLog& log) : m_log(log) {}
    // Tracking starts only once the window exists. On failure the object has no window to end it
    // and remains the caller's to delete.
    BOOL Open(HWND owner) {
        if (!CreatePopup(AfxRegisterWndClass(CS_SAVEBITS, nullptr,
                                             reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)),
                         RECT{200, 200, 300, 260}, owner))
            return FALSE;
        StartTracking();
        return TRUE;
    }

protected:
    // Being protected, it rules out popups on the stack and a delete through TestPopup; the object
    // is meant to end itself when its window goes.
    ~TestPopup() override { m_log.deleted = true; }
    // The order matters: the count is taken while m_log can still be reached, tracking stops while
    // the window exists, and DestroyWindow comes last because it leads to the object's deletion.
    // Nothing may use a member after it.
    void OnAppDeactivated() override {
        ++m_log.deactivated;
        StopTracking();
        DestroyWindow();
    }
    LRESULT PopupWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_KEYDOWN)
            m_log.keys.push_back(static_cast<UINT>(wParam));
        // The key is only noted, not consumed; the base class still gets every message.
        return CPopupWnd::PopupWindowProc(message, wParam, lParam);
    }

private:
    PopupLog& m_log;
};
} // namespace

TEST(WindowLayer, ASelfOwningPopupTracksTheMouseTakesKeysAndDeletesItself) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE,
                               RECT{100, 100, 400, 300}, nullptr, 0));
    PopupLog log;
    // There is no matching delete: after a successful Open the popup frees itself.
    auto* popup = new TestPopup(log);
    ASSERT_TRUE(popup->Open(owner));
    // The handle is copied because popup dangles once the window has been destroyed; the checks at
    // the end use only the handle and the log.
    HWND hwnd = popup->m_hWnd;
    EXPECT_EQ(::GetWindow(hwnd, GW_OWNER), owner.m_hWnd);
    EXPECT_TRUE(::IsWindowVisible(hwnd));
    EXPECT_EQ(::GetCapture(), hwnd);
    EXPECT_EQ(::GetFocus(), hwnd);

    // Keys reach it while it holds the capture.
    TapKey(VK_DOWN);
    PumpMessages();
    // Equality with a list of one also shows that the key press was delivered once and that no
    // other key came with it.
    EXPECT_EQ(log.keys, std::vector<UINT>{VK_DOWN});
    EXPECT_EQ(::GetCapture(), hwnd);

    // Capture taken by another window comes back with the next message.
    ::SetCapture(owner);
    ::SendMessageW(hwnd, WM_NULL, 0, 0);
    EXPECT_EQ(::GetCapture(), hwnd);

    // Activation of this application changes nothing; of another one ends it.
    ::SendMessageW(hwnd, WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_EQ(log.deactivated, 0);
    ::SendMessageW(hwnd, WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_EQ(log.deactivated, 1);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_TRUE(log.deleted) << "deleted after its last message";
    // The handle must be gone from the map of bound objects too, or a lookup would return a
    // deleted object.
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    EXPECT_NE(::GetCapture(), hwnd);
}

TEST(WindowLayer, APopupThatCannotBeCreatedStaysTheCallers) {
    PopupLog log;
    auto* popup = new TestPopup(log);
    // No class of this name is registered, so creating the window fails and the path that deletes
    // the object must not run.
    EXPECT_FALSE(popup->CreatePopup(L"NoSuchClass", RECT{0, 0, 10, 10}, nullptr));
    EXPECT_FALSE(log.deleted);
    EXPECT_EQ(popup->m_hWnd, nullptr);
    // TestPopup's destructor is protected, so the delete goes through the base; the destructor is
    // virtual and still reaches TestPopup's, which sets the flag checked next.
    delete static_cast<CWnd*>(popup);
    EXPECT_TRUE(log.deleted);
}

TEST(WindowLayer, TooltipsAndDrawingOwnersLeaveNothingBehind) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE,
                               RECT{100, 100, 300, 200}, nullptr, 0));
    static const PALETTEENTRY kEntries[2] = {{0x12, 0x34, 0x56, 0}, {0xAB, 0xCD, 0xEF, 0}};
    // One cycle creates a tooltip, a palette, a client device context, an offscreen buffer and a
    // brush, and releases them all through their owners' destructors.
    auto cycle = [&] {
        {
            CToolTipCtrl tips;
            ASSERT_TRUE(tips.Create(owner));
            EXPECT_EQ(::GetWindow(tips, GW_OWNER), owner.m_hWnd);
            EXPECT_TRUE(tips.AddTool(owner, u"Left", RECT{0, 0, 10, 10}, 1));
            EXPECT_TRUE(tips.AddTool(owner, u"Right", RECT{10, 0, 20, 10}, 2));
            EXPECT_EQ(tips.GetToolCount(), 2);
            EXPECT_EQ(tips.GetToolText(owner, 2), u"Right");
            // No tool was added with the id 9, and asking for its text must give an empty string.
            EXPECT_EQ(tips.GetToolText(owner, 9), u"");
        }
        // LOGPALETTE ends in an array of a single entry. The extra member right behind it gives
        // room for the second, to match the entry count of 2 in the header.
        struct {
            LOGPALETTE header;
            PALETTEENTRY more[1];
        } logical{{0x300, 2, {kEntries[0]}}, {kEntries[1]}};
        CGdiObject<HPALETTE> palette(::CreatePalette(&logical.header));
        ASSERT_TRUE(palette);
        CClientDC screen(owner);
        {
            COffscreenDC buffer(screen, RECT{10, 20, 60, 50});
            ASSERT_TRUE(buffer);
            // Locals are destroyed in reverse order: first the brush, then this guard, which puts
            // the old palette back, and then the buffer. The palette itself lives in the outer
            // scope and so is never deleted while selected.
            CPaletteGuard selected(buffer, palette);
            EXPECT_EQ(::GetCurrentObject(buffer, OBJ_PAL), palette.Get());
            CGdiObject<HBRUSH> brush(::CreateSolidBrush(RGB(1, 2, 3)));
            RECT area{10, 20, 60, 50};
            ::FillRect(buffer, &area, brush);
            EXPECT_TRUE(buffer.Flush());
        }
    };
    // The first cycle runs uncounted, because things made once and then kept, such as a registered
    // class, are no leak. After it, one object lost per cycle would show up as a difference of 20.
    cycle();
    GuiObjectCount before = CountGuiObjects();
    for (int i = 0; i < 20; ++i)
        cycle();
    EXPECT_EQ(CountGuiObjects().ToString(), before.ToString());
}
