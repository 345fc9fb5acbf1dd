// Appending to a CArray one element at a time, 10,000 to 1,000,000 times,
// beside std::vector doing the same with the same elements.
//
// Target: constant cost per element at every size.
#include "model/CMenuItem.h"
#include "framework/CArray.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {
// The rate counter multiplies the count by the iterations and divides by the elapsed time; kInvert
// turns that into seconds per element. With 10,000 elements and 50 microseconds an iteration,
// per_item shows 5 ns, so the sizes can be compared directly.
void PerItem(benchmark::State& state) {
    state.counters["per_item"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void BM_CArrayAddInt(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Built inside the timed loop, so each iteration starts empty and pays for growth and for
        // freeing the array as well as for the appends.
        CArray<int, int> a;
        for (int i = 0; i < n; ++i)
            a.Add(i);
        benchmark::DoNotOptimize(a.GetData());
    }
    PerItem(state);
}

void BM_VectorPushBackIntBaseline(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // No reserve here: the vector's reallocations belong to what is compared.
        std::vector<int> v;
        for (int i = 0; i < n; ++i)
            v.push_back(i);
        benchmark::DoNotOptimize(v.data());
    }
    PerItem(state);
}

void BM_CArrayAddNewMenuItem(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CMenuItemArray a;
        // The index is written through the reference AddNew returns, within the same statement, so
        // no reference is held across a later append.
        for (int i = 0; i < n; ++i)
            a.AddNew().m_expanded = i;
        benchmark::DoNotOptimize(a.GetData());
    }
    PerItem(state);
}
void BM_VectorEmplaceBackMenuItemBaseline(benchmark::State& state) {
    // Items of some 200 bytes: at a million the cost is the memory's own.
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<CMenuItem> v;
        // emplace_back returns a reference that the next reallocation would invalidate; it is used
        // up before the next round.
        for (int i = 0; i < n; ++i)
            v.emplace_back().m_expanded = i;
        benchmark::DoNotOptimize(v.data());
    }
    PerItem(state);
}
} // namespace

BENCHMARK(BM_CArrayAddInt)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VectorPushBackIntBaseline)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CArrayAddNewMenuItem)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VectorEmplaceBackMenuItemBaseline)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
