// Live allocations of this test program made through operator new, for
// tests that check that a window run leaves none behind (the General page's
// tree items own their menu items until the tree deletes them), and one
// allocation made to fail, for tests of what running out of memory leaves.
#pragma once

#include <windows.h>

namespace gui {
long LiveAllocations();
// The nth allocation through operator new on the thread from now on throws
// std::bad_alloc, once; the others are served. Failed tells whether it has.
void FailAllocation(DWORD thread, long nth);
bool AllocationFailed();
} // namespace gui
