/*
 * Drives dialogs through window messages, as a test script needs while a modal loop holds the
 * calling thread. RunModal ties it together: the caller's thread runs the dialog, and a second
 * thread finds its window, runs the script and cancels what is left open. Click, SetText and
 * TextOf send their messages and so wait for the window to handle them, while PostCommand returns
 * at once. Waiting for windows is done by polling until a timeout.
 */
#include "DialogDriver.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace gui {
namespace {
struct Search {
    const wchar_t* cls;
    HWND owner;
    HWND found;
};

// Returning FALSE ends the enumeration, so the first visible match is kept. A null owner accepts a
// window with any owner or none.
BOOL CALLBACK Match(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    if (::IsWindowVisible(window) && ::lstrcmpiW(name, search->cls) == 0 &&
        (!search->owner || ::GetWindow(window, GW_OWNER) == search->owner)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}
} // namespace

HWND WaitForWindow(DWORD threadId, const wchar_t* cls, HWND owner, DWORD timeoutMs) {
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    const DWORD start = ::GetTickCount();
    do {
        Search search{cls, owner, nullptr};
        ::EnumThreadWindows(threadId, &Match, reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return search.found;
        ::Sleep(10);
    } while (::GetTickCount() - start < timeoutMs);
    return nullptr;
}

bool WaitUntilGone(HWND window, DWORD timeoutMs) {
    const DWORD start = ::GetTickCount();
    while (::IsWindow(window)) {
        if (::GetTickCount() - start >= timeoutMs)
            return false;
        ::Sleep(10);
    }
    return true;
}

INT_PTR RunModal(const std::function<INT_PTR()>& doModal, const std::function<void(HWND)>& script) {
    const DWORD uiThread = ::GetCurrentThreadId();
    std::thread driver([&] {
        HWND dialog = WaitForWindow(uiThread, L"#32770");
        if (!dialog) {
            ADD_FAILURE() << "the dialog did not show";
            return;
        }
        script(dialog);
        // A failed ASSERT leaves only the script, with the dialog still open. Without this cancel
        // doModal would not return and the join would never be reached.
        if (::IsWindow(dialog)) {
            ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            EXPECT_TRUE(WaitUntilGone(dialog)) << "the dialog would not close";
        }
    });
    INT_PTR result = doModal();
    // The thread uses this call's locals by reference, so it must end before they do.
    driver.join();
    return result;
}

HWND Item(HWND dialog, int id) {
    return ::GetDlgItem(dialog, id);
}

HWND FocusOf(DWORD thread) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    ::GetGUIThreadInfo(thread, &info);
    return info.hwndFocus;
}

HWND FocusOf(HWND window) {
    return FocusOf(::GetWindowThreadProcessId(window, nullptr));
}

void Click(HWND dialog, int id) {
    ::SendMessageW(Item(dialog, id), BM_CLICK, 0, 0);
}

void PostCommand(HWND dialog, int id) {
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(Item(dialog, id)));
}

CString TextOf(HWND window) {
    // The length leaves out the terminating null, hence the extra element.
    int length = static_cast<int>(::SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
    ::SendMessageW(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    return CString::FromWide(buffer.data());
}

void SetText(HWND window, const CString& text) {
    ::SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.GetWide()));
}

RECT RectInParent(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

RECT DialogUnits(HWND dialog, int x, int y, int cx, int cy) {
    // The dialog manager maps a control's position and its size each on its
    // own, so map them the same way.
    RECT r{x, y, cx, cy};
    ::MapDialogRect(dialog, &r);
    // After the mapping, right and bottom hold the size. At 6 pixels per 4 units, x 1 and cx 1
    // each round to 2, giving a right edge of 4, where mapping the edge 2 itself would give 3.
    return RECT{r.left, r.top, r.left + r.right, r.top + r.bottom};
}

std::string Describe(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}
} // namespace gui
