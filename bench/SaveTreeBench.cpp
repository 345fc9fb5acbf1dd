// SaveTree's walk (SaveMenuTree) over an in-memory tree shaped like the
// General page's: items holding their five texts, nesting in the tree. The
// cost per item should stay flat from 1,000 to 100,000 items (each list is
// sized once for its children); the counter "per_item" shows it.
#include "editor/SaveMenuTree.h"
#include "tests/common/VectorMenuTree.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {
// A flat menu with every tenth item carrying three sub-items.
VectorMenuTree MakeTree(int items) {
    VectorMenuTree tree;
    tree.nodes.reserve(static_cast<size_t>(items) + 1);
    int previous = 0;
    int made = 0;
    while (made < items) {
        previous = tree.Add(0, previous, u"Item");
        ++made;
        if (made % 10 == 0) {
            tree.nodes[static_cast<size_t>(previous)].expanded = true;
            int sub = 0;
            for (int i = 0; i < 3 && made < items; ++i, ++made)
                sub = tree.Add(previous, sub, u"Sub-item");
        }
    }
    return tree;
}

void SaveTree(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    const VectorMenuTree tree = MakeTree(items);
    for (auto _ : state) {
        CMenuItemArray list;
        SaveMenuTree(tree, 0, list);
        benchmark::DoNotOptimize(list.GetSize());
    }
    state.SetItemsProcessed(state.iterations() * items);
    state.counters["per_item"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * items,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(SaveTree)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
