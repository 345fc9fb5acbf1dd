/*
 * Places the cursor first, because the button events carry no position, then sends press and
 * release in one call so nothing comes between them.
 */
#include "MouseInput.h"

namespace gui {
void LeftClickAt(POINT screen) {
    ::SetCursorPos(screen.x, screen.y);
    INPUT input[2]{};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, input, sizeof(INPUT));
}

void LeftClickOn(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    LeftClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}
} // namespace gui
