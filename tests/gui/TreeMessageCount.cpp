/*
 * Puts a counting window procedure in front of a tree control's own and restores the old one on
 * destruction. The count and the old procedure are static because a window procedure is called
 * without an object.
 */
#include "TreeMessageCount.h"

namespace gui {
std::atomic<long> TreeMessageCount::s_count{0};
WNDPROC TreeMessageCount::s_previous = nullptr;

TreeMessageCount::TreeMessageCount(HWND tree) : m_tree(tree) {
    s_count = 0;
    s_previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(tree, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
}

TreeMessageCount::~TreeMessageCount() {
    ::SetWindowLongPtrW(m_tree, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_previous));
}

LRESULT CALLBACK TreeMessageCount::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // TV_FIRST is 0x1100, so messages 0x1100 to 0x11FF are counted.
    if (message >= TV_FIRST && message < TV_FIRST + 0x100)
        ++s_count;
    return ::CallWindowProcW(s_previous, hwnd, message, wParam, lParam);
}
} // namespace gui
