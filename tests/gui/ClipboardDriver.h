// The system clipboard as another program sees it: blocks put there and
// read back directly, without the library's code.
#pragma once

#include <windows.h>

#include <cstdint>
#include <thread>
#include <vector>

namespace gui {
// A hidden top-level window, for owning the clipboard.
class OwnerWindow {
public:
    OwnerWindow();
    ~OwnerWindow() { ::DestroyWindow(m_hwnd); }
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;
    operator HWND() const { return m_hwnd; }

private:
    HWND m_hwnd;
};

// Another thread's window has the clipboard open for as long as the object
// lives, as a program busy with it would.
class ClipboardHolder {
public:
    ClipboardHolder(); // returns once the clipboard is open
    ~ClipboardHolder();
    ClipboardHolder(const ClipboardHolder&) = delete;
    ClipboardHolder& operator=(const ClipboardHolder&) = delete;
    bool IsHolding() const { return m_holding; }

private:
    HANDLE m_opened;
    HANDLE m_release;
    bool m_holding = false;
    std::thread m_thread;
};

// Empties the clipboard and puts the bytes there under format.
void PutBlock(UINT format, const std::vector<std::uint8_t>& bytes);
void PutText(const wchar_t* text);
// The whole clipboard block of format; empty when there is none.
std::vector<std::uint8_t> BlockOnClipboard(UINT format);

} // namespace gui
