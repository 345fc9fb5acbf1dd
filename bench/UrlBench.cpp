// Link enumeration as a host does it: GetURLCount, then GetURL for every
// number in turn, on menus of 1,000 to 100,000 items with nested items;
// and one GetURL of the first and of the last item.
//
// Target: the cost per item stays the same at every size (within 1.2 x of
// that at 1,000), and the last item costs what the first does.
#include "core/CVelmoraExtension.h"
#include "tests/common/OwnedExtension.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {
// Top-level items, each third with two nested items, the first of them
// with one of its own: four items in every such branch.
Extension MenuOf(int count) {
    Extension e(new CVelmoraExtension);
    e->m_items.RemoveAll();
    int made = 0;
    while (made < count) {
        CMenuItem& top = e->m_items.AddNew();
        top.m_url = u"./page.html";
        ++made;
        if (made % 3 == 0 && made + 3 <= count) {
            CMenuItem& first = top.m_children.AddNew();
            first.m_children.AddNew().m_url = u"./deep.html";
            top.m_children.AddNew().m_url = u"./second.html";
            made += 3;
        }
    }
    return e;
}

CVelmoraExtension& Menu(int count) {
    static std::map<int, Extension> menus;
    Extension& e = menus[count];
    if (!e)
        e = MenuOf(count);
    return *e;
}

void BM_EveryGetURL(benchmark::State& state) {
    CVelmoraExtension& e = Menu(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int count = e.GetURLCount();
        size_t chars = 0;
        for (int i = 0; i < count; ++i)
            chars += static_cast<size_t>(e.GetURL(i).GetLength());
        benchmark::DoNotOptimize(chars);
    }
    state.counters["per_item"] = benchmark::Counter(static_cast<double>(e.GetURLCount()),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void BM_GetURLOfOneItem(benchmark::State& state) {
    CVelmoraExtension& e = Menu(100000);
    const int number = state.range(0) == 0 ? 0 : e.GetURLCount() - 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(e.GetURL(number).GetLength());
}
} // namespace

BENCHMARK(BM_EveryGetURL)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// 0: the first item, 1: the last.
BENCHMARK(BM_GetURLOfOneItem)->Arg(0)->Arg(1);

BENCHMARK_MAIN();
