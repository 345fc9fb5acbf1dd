// Counts of the process's GDI and USER objects, for tests that open and
// close windows many times and check that nothing stays behind.
//
// GetGuiResources gives them on Windows. Wine does not implement it, so
// there the objects are counted directly: GDI objects by asking the type of
// every handle index, USER objects as this process's windows (enumerated),
// icons and cursors, and menus (probed by handle index).
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace gui {
struct GuiObjectCount {
    long gdi = 0;
    long user = 0;
    bool operator==(const GuiObjectCount& o) const { return gdi == o.gdi && user == o.user; }
    std::string ToString() const;
};

GuiObjectCount CountGuiObjects();

// The cycle check of tests/common/CycleCheck.h on this count.
::testing::AssertionResult CyclesLeaveNothingBehind(int times, const std::function<void()>& cycle);
} // namespace gui
