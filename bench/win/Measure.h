// Timing for the benchmark programs under Wine (Google Benchmark has no
// Windows build here): each case runs once to warm up, then N times; the
// median and the fastest run are printed. A program that times a modal
// window has WhenOpen act in that window's loop.
#pragma once

#include <windows.h>

#include <commctrl.h>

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

namespace detail {
// A thread timer's callback carries no context: the one pending WhenOpen.
inline LARGE_INTEGER* g_opened = nullptr;
inline std::function<bool(HWND)> g_act;

inline BOOL CALLBACK Offer(HWND window, LPARAM) {
    return g_act(window) ? FALSE : TRUE;
}

inline void CALLBACK Fired(HWND, UINT, UINT_PTR timer, DWORD) {
    ::QueryPerformanceCounter(g_opened);
    ::KillTimer(nullptr, timer);
    ::EnumThreadWindows(::GetCurrentThreadId(), &Offer, 0);
}
} // namespace detail

// Acts in the modal loop that the thread enters next, once its window
// exists: a thread timer set now, whose message a modal loop dispatches only
// then, stores the time in *opened and offers act the thread's windows until
// it takes one (returns true).
inline void WhenOpen(LARGE_INTEGER* opened, std::function<bool(HWND window)> act) {
    detail::g_opened = opened;
    detail::g_act = std::move(act);
    ::SetTimer(nullptr, 0, 0, &detail::Fired);
}

// WhenOpen for the properties sheet ("Corvale"): act gets the sheet and its
// current page.
inline void WhenSheetOpens(LARGE_INTEGER* opened, std::function<void(HWND sheet, HWND page)> act) {
    WhenOpen(opened, [act = std::move(act)](HWND window) {
        wchar_t caption[32] = {};
        ::GetWindowTextW(window, caption, 32);
        if (::lstrcmpW(caption, L"Corvale") != 0)
            return false;
        act(window, PropSheet_GetCurrentPageHwnd(window));
        return true;
    });
}
} // namespace bench
