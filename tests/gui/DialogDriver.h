// Drives a modal dialog as a user would, the way Wine's conformance tests
// do: the dialog runs on the test's thread, and a script on a second thread
// finds its window and sends it messages (which the dialog's thread handles
// inside its modal loop), then reads the state back.
#pragma once

#include "framework/CString.h"

#include <functional>
#include <string>

namespace gui {
// Runs doModal on this thread and script(dialog window) on another once the
// dialog shows. When the script leaves the dialog open it is cancelled.
// Returns what doModal returned.
INT_PTR RunModal(const std::function<INT_PTR()>& doModal, const std::function<void(HWND)>& script);

// The first visible top-level window of the thread (owned by owner when
// given) whose class is cls, waited for up to timeoutMs; null on timeout.
HWND WaitForWindow(DWORD threadId, const wchar_t* cls, HWND owner = nullptr,
                   DWORD timeoutMs = 10000);
// Waits until the window is gone; false on timeout.
bool WaitUntilGone(HWND window, DWORD timeoutMs = 10000);

HWND Item(HWND dialog, int id);
// The window with the keyboard focus in the thread, or in the thread of the
// window.
HWND FocusOf(DWORD thread);
HWND FocusOf(HWND window);
// BM_CLICK on the button; returns when the click has been handled.
void Click(HWND dialog, int id);
// Posts the button's command, for commands that open a modal window.
void PostCommand(HWND dialog, int id);
CString TextOf(HWND window);
void SetText(HWND window, const CString& text);
// The window's rectangle in its parent's client coordinates.
RECT RectInParent(HWND window);
// Dialog units to pixels of the dialog.
RECT DialogUnits(HWND dialog, int x, int y, int cx, int cy);
std::string Describe(const RECT& r);
} // namespace gui
