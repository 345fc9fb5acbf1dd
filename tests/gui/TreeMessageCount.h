// Counts the tree-view messages (TVM_*) a tree control receives while the
// object lives: the control is subclassed from the test's thread, and the
// window's own thread handles the messages. One count at a time.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <atomic>

namespace gui {
class TreeMessageCount {
public:
    explicit TreeMessageCount(HWND tree);
    ~TreeMessageCount();
    TreeMessageCount(const TreeMessageCount&) = delete;
    TreeMessageCount& operator=(const TreeMessageCount&) = delete;

    long Count() const { return s_count; }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static std::atomic<long> s_count;
    static WNDPROC s_previous;
    HWND m_tree;
};
} // namespace gui
