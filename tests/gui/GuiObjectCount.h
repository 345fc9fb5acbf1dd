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

// Runs cycle in batches of five until a batch leaves the count as it was
// (at most 40 runs), since a first use makes objects the process keeps
// (window classes, fonts, the system's caches), whatever test runs first.
// Then counts around `times` more cycles, up to three times, for objects the
// system makes once at some moment; a cycle that leaves one object behind
// fails every time.
::testing::AssertionResult CyclesLeaveNothingBehind(int times, const std::function<void()>& cycle);
} // namespace gui
