// How many GDI objects the process holds, for leak tests.
//
// Wine answers GetGuiResources with 0 (it is not implemented there), so the
// count is also measured as the room left in the process's GDI handle table:
// pens are created until creation fails and then deleted again. Between two
// measurements that find the same room, no GDI object was left behind.
#pragma once

#include "framework/Platform.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

struct GdiObjectCount {
    DWORD reported; // GetGuiResources(GR_GDIOBJECTS); 0 where not implemented
    int room;       // objects that could still be created

    friend bool operator==(const GdiObjectCount& a, const GdiObjectCount& b) {
        return a.reported == b.reported && a.room == b.room;
    }
    friend void PrintTo(const GdiObjectCount& c, std::ostream* os) {
        *os << "{reported " << c.reported << ", room " << c.room << "}";
    }
};

GdiObjectCount CountGdiObjects();

// Runs cycle in batches of five until a batch leaves the count as it was
// (at most 40 runs), since a first use makes objects the process keeps
// (stock and cached fonts), whatever test runs first. Then counts around
// `times` more cycles, up to three times, for objects the system makes once
// at some moment; a cycle that leaves one object behind fails every time.
::testing::AssertionResult CyclesLeaveNoGdiObject(int times, const std::function<void()>& cycle);
