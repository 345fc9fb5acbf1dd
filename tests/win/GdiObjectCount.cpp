#include "GdiObjectCount.h"

#include <sstream>
#include <vector>

GdiObjectCount CountGdiObjects() {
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

::testing::AssertionResult CyclesLeaveNoGdiObject(int times, const std::function<void()>& cycle) {
    // Warm-up: batches of five cycles until one leaves the count as it was
    // (caches grow over the first uses and then stay).
    GdiObjectCount before = CountGdiObjects();
    for (int batch = 0; batch < 8; ++batch) {
        for (int i = 0; i < 5; ++i)
            cycle();
        const GdiObjectCount now = CountGdiObjects();
        if (now == before)
            break;
        before = now;
    }
    // A one-time object the system makes later spoils one measurement at
    // most; a leak spoils all three.
    std::ostringstream measured;
    for (int attempt = 0; attempt < 3; ++attempt) {
        before = CountGdiObjects();
        for (int i = 0; i < times; ++i)
            cycle();
        const GdiObjectCount after = CountGdiObjects();
        if (after == before)
            return ::testing::AssertionSuccess();
        measured << " room for " << before.room << " before, " << after.room << " after;";
    }
    return ::testing::AssertionFailure()
           << times << " cycles left objects behind:" << measured.str();
}
