/*
 * Measures GDI usage by creating pens until the process can hold no more, counting and deleting
 * them, and passes this measurement with its text form to the shared cycle check.
 */
#include "GdiObjectCount.h"

#include "tests/common/CycleCheck.h"

#include <vector>

GdiObjectCount CountGdiObjects() {
    // The reported count is read first, before the pens below could add to it.
    GdiObjectCount count{::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS), 0};
    std::vector<HPEN> pens;
    pens.reserve(70000);
    // Far above Windows' per-process quota (10,000 by default) and Wine's
    // table (about 65,000 entries).
    while (pens.size() < 200000) {
        HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
        if (!pen)
            break;
        pens.push_back(pen);
    }
    count.room = static_cast<int>(pens.size());
    for (HPEN pen : pens)
        ::DeleteObject(pen);
    return count;
}

namespace {
std::string Describe(const GdiObjectCount& count) {
    return "room for " + std::to_string(count.room) + " objects";
}
} // namespace

::testing::AssertionResult CyclesLeaveNoGdiObject(int times, const std::function<void()>& cycle) {
    return CyclesLeaveCountAsItWas(times, cycle, &CountGdiObjects, &Describe);
}
