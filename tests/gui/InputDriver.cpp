/*
 * Plays mouse and keyboard input through SendInput, so it takes the system's normal route to the
 * window under the cursor or with the focus, not to a window named by the caller. Sending returns
 * before the target has handled the input; a test then calls Settle for a window of another
 * thread, or PumpMessages for windows of its own.
 */
#include "InputDriver.h"

#include <commctrl.h>

#include <iterator>

namespace gui {
namespace {
void SendMouse(DWORD flags, LONG dx = 0, LONG dy = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags;
    ::SendInput(1, &input, sizeof input);
}

void SendKey(WORD key, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = flags;
    ::SendInput(1, &input, sizeof input);
}
} // namespace

void MoveMouseTo(POINT screen) {
    // Absolute positions are in 65,536ths of the screen; the half step
    // rounds back to the same pixel.
    const LONG width = ::GetSystemMetrics(SM_CXSCREEN);
    const LONG height = ::GetSystemMetrics(SM_CYSCREEN);
    // On a screen 1920 wide, x = 100 gives 6586368 / 1920 = 3430, which maps back to 100.48, pixel
    // 100. The products fit a 32-bit LONG for coordinates up to 32767.
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, (screen.x * 65536 + 32768) / width,
              (screen.y * 65536 + 32768) / height);
}

void LeftClickAt(POINT screen) {
    ::SetCursorPos(screen.x, screen.y);
    // Press and release go in one SendInput call, so no other input can come between them.
    INPUT input[2]{};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, input, sizeof(INPUT));
}

void LeftClickOn(HWND window) {
    // The centre must not be covered, or the covering window gets the click.
    LeftClickAt(WindowCentre(window));
}

void PressLeftButton() {
    SendMouse(MOUSEEVENTF_LEFTDOWN);
}

void ReleaseLeftButton() {
    SendMouse(MOUSEEVENTF_LEFTUP);
}

void TapKey(WORD virtualKey) {
    SendKey(virtualKey, 0);
    SendKey(virtualKey, KEYEVENTF_KEYUP);
}

void TapChord(std::initializer_list<WORD> virtualKeys) {
    for (WORD key : virtualKeys)
        SendKey(key, 0);
    // Releasing in reverse keeps modifiers down around the key: Ctrl, A goes Ctrl down, A down, A
    // up, Ctrl up.
    for (auto key = std::rbegin(virtualKeys); key != std::rend(virtualKeys); ++key)
        SendKey(*key, KEYEVENTF_KEYUP);
}

void TypeText(const wchar_t* text) {
    for (; *text; ++text) {
        INPUT input[2]{};
        input[0].type = input[1].type = INPUT_KEYBOARD;
        // With KEYEVENTF_UNICODE the scan code carries a UTF-16 unit, so the text does not depend
        // on the keyboard layout.
        input[0].ki.wScan = input[1].ki.wScan = static_cast<WORD>(*text);
        input[0].ki.dwFlags = KEYEVENTF_UNICODE;
        input[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        ::SendInput(2, input, sizeof(INPUT));
    }
}

void Settle(HWND window) {
    // A message sent to the thread is handled when it next looks for
    // messages; the second one only after it dispatched what it took then.
    ::Sleep(10);
    DWORD_PTR ignored = 0;
    for (int i = 0; i < 2; ++i)
        ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
}

void PumpMessages() {
    MSG msg;
    // Returns as soon as the queue is empty, without waiting for more.
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void PumpMessages(int rounds, DWORD pauseMs) {
    for (int i = 0; i < rounds; ++i) {
        PumpMessages();
        ::Sleep(pauseMs);
    }
}

POINT TreeItemCentre(HWND tree, HTREEITEM item) {
    RECT r{};
    // TRUE asks for the label's rectangle alone, not the whole row. The item must be visible in
    // the tree, with its parents expanded.
    TreeView_GetItemRect(tree, item, &r, TRUE);
    POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ::ClientToScreen(tree, &centre);
    return centre;
}

POINT WindowCentre(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}
} // namespace gui
