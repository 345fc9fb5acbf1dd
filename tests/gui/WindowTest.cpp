// The window layer: binding objects to windows, dispatch, reflection of
// child notifications, handle owners, and the object counter the other
// tests rely on.
#include "GuiObjectCount.h"
#include "framework/win32/CComboBox.h"
#include "framework/win32/CIcon.h"
#include "framework/win32/CImageList.h"
#include "framework/win32/CWnd.h"
#include "framework/win32/WindowClass.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace gui;

namespace {
// Messages from WM_APP up are left to applications, so the system does not send this one by
// itself.
const UINT kPing = WM_APP + 1;

const wchar_t* TestClass() {
    return AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
}

// Notes the messages, commands, notifications and hook calls that reach it, so that a test can
// tell whether the parent or the child was given something.
class Recorder : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        messages.push_back(message);
        // Answered without the base class: a sender that gets 42 knows that the message went
        // through this object.
        if (message == kPing)
            return 42;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // TRUE marks the command as handled, so it goes no further than this list.
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        commands.push_back(wParam);
        return TRUE;
    }
    // The 7 becomes the result of WM_NOTIFY, which tells the sender that the parent answered;
    // Reflecting answers 99 instead.
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
        notifications.push_back(reinterpret_cast<const NMHDR*>(lParam)->code);
        *result = 7;
        return TRUE;
    }
    void PreSubclassWindow() override { ++preSubclass; }
    void PostNcDestroy() override { ++postNcDestroy; }
    bool Saw(UINT message) const {
        return std::find(messages.begin(), messages.end(), message) != messages.end();
    }

    std::vector<UINT> messages;
    std::vector<WPARAM> commands;
    std::vector<UINT> notifications;
    int preSubclass = 0;
    int postNcDestroy = 0;
};

// A control that takes its own notifications when told to.
class Reflecting : public CWnd {
public:
    explicit Reflecting(bool take) : m_take(take) {}
    // Each offer is recorded, taken or not. The return value decides whether the parent's own
    // handler still gets the message, and the result is written only when the child takes it.
    BOOL OnChildNotify(UINT message, WPARAM, LPARAM, LRESULT* result) override {
        seen.push_back(message);
        if (m_take)
            *result = 99;
        return m_take;
    }
    std::vector<UINT> seen;

private:
    bool m_take;
};

class CountingCombo : public CComboBox {
public:
    void DrawItem(DRAWITEMSTRUCT* item) override {
        drawn.push_back(static_cast<int>(item->itemID));
        EXPECT_EQ(item->hwndItem, m_hWnd);
    }
    // The height set here is what GetItemHeight must report later; it shows that the request came
    // back to the combo's own object.
    void MeasureItem(MEASUREITEMSTRUCT* item) override {
        measured.push_back(static_cast<int>(item->itemID));
        item->itemHeight = 18;
    }
    std::vector<int> drawn;
    std::vector<int> measured;
};

// Made with the plain API, so no CWnd is bound to the window until a test subclasses it. For a
// child window the menu argument carries the control's id.
HWND RawChild(const wchar_t* cls, HWND parent, int id, DWORD style = 0) {
    return ::CreateWindowExW(0, cls, L"", WS_CHILD | WS_VISIBLE | style, 10, 10, 120, 24, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

const RECT kFrame{100, 100, 400, 300};
} // namespace

TEST(Window, CreateExBindsFromTheFirstMessageAndOwnsTheWindow) {
    Recorder window;
    ASSERT_TRUE(window.CreateEx(0, TestClass(), L"test", WS_POPUP, kFrame, nullptr, 0));
    HWND hwnd = window.m_hWnd;
    ASSERT_TRUE(::IsWindow(hwnd));
    ASSERT_FALSE(window.messages.empty());
    // Windows may send WM_GETMINMAXINFO ahead of WM_NCCREATE, so either can come first. Both
    // arrive before CreateWindowEx returns, so the object has to be bound during the creation and
    // not after it.
    EXPECT_TRUE(window.messages[0] == WM_GETMINMAXINFO || window.messages[0] == WM_NCCREATE)
        << window.messages[0];
    EXPECT_TRUE(window.Saw(WM_CREATE));
    EXPECT_EQ(window.preSubclass, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), &window);
    EXPECT_EQ(::SendMessageW(hwnd, kPing, 0, 0), 42);
    // An object that already has a window must refuse a second one; the checks that follow still
    // work on the first.
    EXPECT_FALSE(window.CreateEx(0, TestClass(), L"again", WS_POPUP, kFrame, nullptr, 0));

    EXPECT_TRUE(window.DestroyWindow());
    EXPECT_FALSE(::IsWindow(hwnd));
    // The object stays bound up to WM_NCDESTROY, the last message of a window, and only then is
    // PostNcDestroy called and the handle cleared.
    EXPECT_TRUE(window.Saw(WM_NCDESTROY));
    EXPECT_EQ(window.postNcDestroy, 1);
    EXPECT_EQ(window.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);

    // An owned window goes with its object.
    {
        Recorder scoped;
        ASSERT_TRUE(scoped.CreateEx(0, TestClass(), L"scoped", WS_POPUP, kFrame, nullptr, 0));
        // Kept outside the block, since the object's member is gone when the handle is checked.
        hwnd = scoped.m_hWnd;
    }
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

TEST(Window, SubclassRoutesMessagesAndUnsubclassPutsTheOldProcedureBack) {
    HWND edit = ::CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    // Remembered so that the two ways of letting go, UnsubclassWindow and the object's
    // destruction, can be shown to restore exactly this procedure.
    const LONG_PTR original = ::GetWindowLongPtrW(edit, GWLP_WNDPROC);
    {
        Recorder first;
        Recorder second;
        ASSERT_TRUE(first.SubclassWindow(edit));
        // Two refusals are checked: a second object for a window that is already bound, and a
        // second binding by the object that holds it.
        EXPECT_FALSE(second.SubclassWindow(edit)) << "one object per window";
        EXPECT_FALSE(first.SubclassWindow(edit));
        EXPECT_EQ(CWnd::FromHandlePermanent(edit), &first);

        ::SetWindowTextW(edit, L"typed");
        EXPECT_TRUE(first.Saw(WM_SETTEXT));
        EXPECT_EQ(first.GetWindowText(), u"typed") << "the edit's own procedure still runs";

        EXPECT_EQ(first.UnsubclassWindow(), edit);
        EXPECT_EQ(::GetWindowLongPtrW(edit, GWLP_WNDPROC), original);
        // Emptied first, so that the next text change would show if its message still came through
        // the object.
        first.messages.clear();
        ::SetWindowTextW(edit, L"later");
        EXPECT_TRUE(first.messages.empty());
        EXPECT_EQ(CWnd::FromHandlePermanent(edit), nullptr);

        // Destroying an object bound to a window it did not create leaves the
        // window alive with its own procedure.
        ASSERT_TRUE(second.SubclassWindow(edit));
    }
    EXPECT_TRUE(::IsWindow(edit));
    EXPECT_EQ(::GetWindowLongPtrW(edit, GWLP_WNDPROC), original);
    EXPECT_EQ(CWnd::FromHandlePermanent(edit), nullptr);

    // A bound window destroyed from outside unbinds its object.
    Recorder bound;
    // The edit outlived the object above, so it can be bound once more, this time to be destroyed
    // while bound.
    ASSERT_TRUE(bound.SubclassWindow(edit));
    ::DestroyWindow(edit);
    EXPECT_EQ(bound.postNcDestroy, 1);
    EXPECT_EQ(bound.m_hWnd, nullptr);
}

TEST(Window, AChildsNotificationsGoToItsObjectFirst) {
    Recorder parent;
    ASSERT_TRUE(parent.CreateEx(0, TestClass(), L"parent", WS_POPUP, kFrame, nullptr, 0));
    HWND button = RawChild(L"BUTTON", parent, 501, BS_PUSHBUTTON);
    NMHDR header{button, 501, 12345};
    // Sends a hand-made notification as the button would and returns the answer: 7 if the parent
    // handled it, 99 if the child did.
    auto notify = [&] {
        return ::SendMessageW(parent, WM_NOTIFY, 501, reinterpret_cast<LPARAM>(&header));
    };

    // An unbound child: the parent handles its notifications.
    ::SendMessageW(button, BM_CLICK, 0, 0);
    // BM_CLICK makes the button send WM_COMMAND to its parent, with the id in the low word and
    // BN_CLICKED in the high word.
    ASSERT_EQ(parent.commands.size(), 1u);
    EXPECT_EQ(parent.commands[0], MAKEWPARAM(501, BN_CLICKED));
    EXPECT_EQ(notify(), 7);

    struct Case {
        bool take;         // the child handles its notifications
        size_t parentSees; // commands and notifications that reach the parent, each
        LRESULT notifyResult;
    };
    // In both cases the child is offered one command and one notification. With take set it keeps
    // them, so the parent sees none and the answer is 99; without it the parent gets one of each
    // and answers 7.
    for (Case c : {Case{true, 0, 99}, Case{false, 1, 7}}) {
        SCOPED_TRACE(c.take);
        // The part with the unbound button left a command and a notification in these lists, which
        // would spoil the counts.
        parent.commands.clear();
        parent.notifications.clear();
        Reflecting child(c.take);
        ASSERT_TRUE(child.SubclassWindow(button));
        ::SendMessageW(button, BM_CLICK, 0, 0);
        EXPECT_EQ(notify(), c.notifyResult);
        EXPECT_EQ(std::count(child.seen.begin(), child.seen.end(), UINT(WM_COMMAND)), 1);
        EXPECT_EQ(std::count(child.seen.begin(), child.seen.end(), UINT(WM_NOTIFY)), 1);
        EXPECT_EQ(parent.commands.size(), c.parentSees);
        EXPECT_EQ(parent.notifications.size(), c.parentSees);
        child.UnsubclassWindow();
    }
}

TEST(Window, AnOwnerDrawnComboGetsItsOwnDrawingRequests) {
    Recorder parent;
    ASSERT_TRUE(
        parent.CreateEx(0, TestClass(), L"parent", WS_POPUP | WS_VISIBLE, kFrame, nullptr, 0));
    CountingCombo combo;
    RECT at{10, 10, 160, 200};
    // A combo with fixed item height sends its measuring request to the parent during creation.
    // The parent hands it back to the combo's object, which must therefore be bound before
    // CreateEx returns.
    ASSERT_TRUE(combo.CreateEx(0, L"COMBOBOX", L"",
                               WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
                                   CBS_HASSTRINGS,
                               at, parent, 601));
    // Bound from its first message on, the combo measured its items itself.
    EXPECT_FALSE(combo.measured.empty());
    EXPECT_EQ(combo.GetItemHeight(0), 18);
    combo.AddString(u"first");
    combo.AddString(u"second");
    // A closed drop-down list paints its current item in the selection field, so the last drawing
    // request after the redraw must be for index 1.
    combo.SetCurSel(1);
    combo.RedrawWindow(RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_FALSE(combo.drawn.empty());
    EXPECT_EQ(combo.drawn.back(), 1);
    EXPECT_EQ(combo.GetLBText(1), u"second");
    // The list has two items; an index past its end gives an empty string.
    EXPECT_EQ(combo.GetLBText(5), u"");
}

TEST(Window, TheOwnerOfAModalWindowIsATopLevelWindow) {
    Recorder parent;
    ASSERT_TRUE(parent.CreateEx(0, TestClass(), L"parent", WS_POPUP, kFrame, nullptr, 0));
    HWND child = RawChild(L"BUTTON", parent, 701);
    // For a child control the owner is the top-level window above it; a window that is already
    // top-level is its own answer.
    EXPECT_EQ(CWnd::GetSafeOwner(child), parent.m_hWnd);
    EXPECT_EQ(CWnd::GetSafeOwner(parent), parent.m_hWnd);
}

TEST(Window, IconsAndImageListsAreFreedWithTheirOwners) {
    // An icon that cannot be loaded leaves the object with a null handle, and its destructor has
    // to cope with that.
    CIcon missing(55555);
    EXPECT_EQ(missing.GetSafeHandle(), nullptr);
    auto useSome = [] {
        CIcon icon(IDI_PAGE, 16, 16);
        ASSERT_NE(icon.GetSafeHandle(), nullptr);
        ICONINFO info{};
        // GetIconInfo makes new copies of the colour and mask bitmaps. They belong to the caller,
        // and without the two deletes below they would count as leaks in the cycle check.
        ASSERT_TRUE(::GetIconInfo(icon, &info));
        BITMAP bits{};
        ::GetObjectW(info.hbmColor, sizeof bits, &bits);
        EXPECT_EQ(bits.bmWidth, 16);
        ::DeleteObject(info.hbmColor);
        ::DeleteObject(info.hbmMask);
        CImageList list;
        // Created with room for one image and growing by one, so the second Add also covers an
        // enlarged list. Add returns the index of the new image, first 0 and then 1.
        ASSERT_TRUE(list.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1));
        EXPECT_EQ(list.Add(icon), 0);
        EXPECT_EQ(list.Add(icon), 1);
        EXPECT_EQ(list.GetImageCount(), 2);
    };
    EXPECT_TRUE(CyclesLeaveNothingBehind(50, useSome));
}

// Tests the checker itself, since a check that never fails would prove nothing in the other tests.
// It leaks a GDI object per cycle, then a window per cycle, and last runs a balanced cycle that
// must pass.
TEST(Window, ALeakOfOneObjectPerCycleFailsTheCycleCheck) {
    // The leaked handles are collected so that they can be freed afterwards and do not disturb the
    // counts of later tests.
    std::vector<HBRUSH> brushes;
    std::vector<HWND> windows;
    EXPECT_FALSE(
        CyclesLeaveNothingBehind(3, [&] { brushes.push_back(::CreateSolidBrush(RGB(1, 2, 3))); }));
    EXPECT_FALSE(CyclesLeaveNothingBehind(3, [&] {
        windows.push_back(::CreateWindowExW(0, TestClass(), L"", WS_POPUP, 0, 0, 10, 10, nullptr,
                                            nullptr, nullptr, nullptr));
    }));
    for (HBRUSH b : brushes)
        ::DeleteObject(b);
    for (HWND w : windows)
        ::DestroyWindow(w);
    EXPECT_TRUE(CyclesLeaveNothingBehind(3, [] { ::DeleteObject(::CreateSolidBrush(0)); }));
}

TEST(Window, TheObjectCounterSeesWhatIsMadeAndFreed) {
    GuiObjectCount before = CountGuiObjects();
    HBRUSH brush = ::CreateSolidBrush(RGB(1, 2, 3));
    HMENU menu = ::CreateMenu();
    HWND window = ::CreateWindowExW(0, TestClass(), L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                    AfxGetCodeModule(), nullptr);
    GuiObjectCount during = CountGuiObjects();
    // The brush is the single new GDI object, so that count is exact. The menu and the window are
    // two user objects, but creating a window may bring others with it, hence only a lower bound.
    EXPECT_EQ(during.gdi, before.gdi + 1);
    EXPECT_GE(during.user, before.user + 2);
    ::DeleteObject(brush);
    ::DestroyMenu(menu);
    ::DestroyWindow(window);
    // Compared as text, so that a failure prints the counts of both sides.
    EXPECT_EQ(CountGuiObjects().ToString(), before.ToString());
}
