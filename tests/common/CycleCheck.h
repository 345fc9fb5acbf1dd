// Whether runs of a cycle (open and close a dialog, draw a thousand times)
// leave a count of the process's objects as it was, for the leak tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

// Runs cycle in batches of five until a batch leaves the count as it was (at
// most 40 runs), since a first use makes objects the process keeps (window
// classes, fonts, the system's caches), whatever test runs first. Then
// counts around `times` more cycles, up to three times: Wine also makes a
// one-time object at some moment (a second or two into the process's first
// dialogs), which spoils one measurement at most, while a cycle that leaves
// one object behind spoils every one.
template <class Count>
::testing::AssertionResult CyclesLeaveCountAsItWas(int times, const std::function<void()>& cycle,
                                                   Count (*count)(),
                                                   std::string (*describe)(const Count&)) {
    Count before = count();
    for (int batch = 0; batch < 8; ++batch) {
        for (int i = 0; i < 5; ++i)
            cycle();
        const Count now = count();
        if (now == before)
            break;
        before = now;
    }
    std::string measured;
    for (int attempt = 0; attempt < 3; ++attempt) {
        before = count();
        for (int i = 0; i < times; ++i)
            cycle();
        const Count after = count();
        if (after == before)
            return ::testing::AssertionSuccess();
        measured += " before " + describe(before) + ", after " + describe(after) + ";";
    }
    return ::testing::AssertionFailure() << times << " cycles left objects behind:" << measured;
}
