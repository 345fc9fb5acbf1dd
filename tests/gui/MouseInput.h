// Real mouse input, as a person's: the cursor moved to a point of the
// screen and a left click there through SendInput, which reaches whatever
// window is under it (or holds the capture), in this process or another.
#pragma once

#include <windows.h>

namespace gui {
void LeftClickAt(POINT screen);
// At the centre of the window.
void LeftClickOn(HWND window);
} // namespace gui
