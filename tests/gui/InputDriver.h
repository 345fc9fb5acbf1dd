// Real mouse and keyboard input (SendInput), for behaviour that is about
// the input itself: the system routes it to whatever window is under the
// cursor or has the focus or the capture, as it would a user's.
#pragma once

#include <windows.h>

#include <commctrl.h>

namespace gui {
// Moves the cursor to a point in screen coordinates.
void MoveMouseTo(POINT screen);
void PressLeftButton();
void ReleaseLeftButton();
// A key pressed and released.
void TapKey(WORD virtualKey);
// Waits until the window's thread has handled the input sent so far.
void Settle(HWND window);
// The centre of the item's label in screen coordinates.
POINT TreeItemCentre(HWND tree, HTREEITEM item);
// The centre of a window in screen coordinates.
POINT WindowCentre(HWND window);
} // namespace gui
