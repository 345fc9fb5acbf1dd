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

// The cycle check of tests/common/CycleCheck.h on this count.
::testing::AssertionResult CyclesLeaveNoGdiObject(int times, const std::function<void()>& cycle);
