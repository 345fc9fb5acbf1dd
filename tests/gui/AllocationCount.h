// Live allocations of this test program made through operator new, for
// tests that check that a window run leaves none behind (the General page's
// tree items own their menu items until the tree deletes them).
#pragma once

namespace gui {
long LiveAllocations();
} // namespace gui
