// The system clipboard as another program sees it: blocks put there and
// read back directly, without the library's code.
#pragma once

#include <windows.h>

#include <cstdint>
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

// Empties the clipboard and puts the bytes there under format.
void PutBlock(UINT format, const std::vector<std::uint8_t>& bytes);
void PutText(const wchar_t* text);
// The whole clipboard block of format; empty when there is none.
std::vector<std::uint8_t> BlockOnClipboard(UINT format);

// A menu block of one item in each of depth nested levels, all texts empty.
std::vector<std::uint8_t> ChainBlock(int depth);
// Where the item of that level (1: the top-level item) starts in ChainBlock.
constexpr std::uint64_t ChainLevelOffset(int level) {
    return static_cast<std::uint64_t>(level - 1) * (2 + 5 * 4) + 2;
}
} // namespace gui
