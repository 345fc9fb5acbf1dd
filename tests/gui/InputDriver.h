// Real mouse and keyboard input (SendInput), for behaviour that is about
// the input itself: the system routes it to whatever window is under the
// cursor or has the focus or the capture, in this process or another, as it
// would a user's.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <initializer_list>

namespace gui {
// Moves the cursor to a point in screen coordinates.
void MoveMouseTo(POINT screen);
// A left click at a point of the screen: the cursor moves there first.
void LeftClickAt(POINT screen);
// A left click at the centre of the window.
void LeftClickOn(HWND window);
void PressLeftButton();
void ReleaseLeftButton();
// A key pressed and released.
void TapKey(WORD virtualKey);
// Keys pressed in order and released in reverse order: a chord such as
// Ctrl+Shift+Tab or Alt+F4.
void TapChord(std::initializer_list<WORD> virtualKeys);
// Types the text as characters (KEYEVENTF_UNICODE), into the focused control.
void TypeText(const wchar_t* text);
// Waits until the window's thread has handled the input sent so far.
void Settle(HWND window);
// Dispatches the messages waiting for this thread.
void PumpMessages();
// Dispatches them the given number of times, pausing between, so that input
// sent to this thread's windows arrives and is handled.
void PumpMessages(int rounds, DWORD pauseMs);
// The centre of the item's label in screen coordinates.
POINT TreeItemCentre(HWND tree, HTREEITEM item);
// The centre of a window in screen coordinates.
POINT WindowCentre(HWND window);
} // namespace gui
