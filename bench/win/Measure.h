// Timing for the benchmark programs under Wine (Google Benchmark has no
// Windows build here): each case runs once to warm up, then N times; the
// median and the fastest run are printed.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {
inline double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

inline void Measure(const char* name, int runs, const std::function<void()>& run) {
    run(); // warm caches (font files, list storage)
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        LARGE_INTEGER start, end;
        ::QueryPerformanceCounter(&start);
        run();
        ::QueryPerformanceCounter(&end);
        times.push_back(Milliseconds(start, end));
    }
    std::sort(times.begin(), times.end());
    std::printf("%-44s median %8.3f ms   fastest %8.3f ms   (%d runs)\n", name,
                times[times.size() / 2], times.front(), runs);
}
} // namespace bench
