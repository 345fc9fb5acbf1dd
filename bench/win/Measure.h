// Timing for the benchmark programs under Wine (Google Benchmark has no
// Windows build here): each case runs once to warm up, then N times; the
// median and the fastest run are printed.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace bench {
inline double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

// The number of runs: "--runs N" on the command line, else the default.
inline int Runs(int argc, char** argv, int runs) {
    if (argc == 3 && std::strcmp(argv[1], "--runs") == 0)
        runs = std::max(1, std::atoi(argv[2]));
    return runs;
}

inline void Report(const char* name, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("%-44s median %8.3f ms   fastest %8.3f ms   (%d runs)\n", name,
                times[times.size() / 2], times.front(), static_cast<int>(times.size()));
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
    Report(name, times);
}
} // namespace bench
