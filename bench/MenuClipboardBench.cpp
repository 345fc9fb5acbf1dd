// Copy and Paste of a whole menu without the clipboard itself: a long flat
// menu turned into its block and back (each list is sized once, so time
// grows with the menu), and the deepest chain the reader accepts.
#include "model/MenuPayload.h"
#include "framework/CArchive.h"
#include "framework/CMemFile.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {
CMenuItemArray FlatMenu(int count) {
    CMenuItemArray menu;
    // Sized before the loop, so the items are filled in place by index and the list does not grow
    // one by one.
    menu.SetSize(count);
    for (int i = 0; i < count; ++i) {
        menu[i].m_text = u"Item";
        menu[i].m_url = u"./page.html";
    }
    return menu;
}

// Builds one item per level: depth 3 gives an item in an item in an item, the innermost without
// children. The pointer to the current level stays good because each list gets a single item, so
// no later append can move the item that holds it.
CMenuItemArray ChainMenu(int depth) {
    CMenuItemArray menu;
    CMenuItemArray* level = &menu;
    for (int i = 0; i < depth; ++i)
        level = &level->AddNew().m_children;
    return menu;
}

std::vector<BYTE> Copied(const CMenuItemArray& menu) {
    CMemFile file;
    WriteMenuPayload(file, BarItemsFromMenu(menu));
    return file.Bytes();
}

// The menu is built by the caller before the loop; the time covers the conversion to bar items,
// the writing and the returned bytes.
void Copy(benchmark::State& state, const CMenuItemArray& menu) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Copied(menu).size());
}

void Paste(benchmark::State& state, const std::vector<BYTE>& block) {
    for (auto _ : state) {
        // A new file and a new bar list each round, so neither a read position nor earlier items
        // carry over.
        CMemFile file(block.data(), block.size());
        CMenuBarItemArray bars;
        ReadMenuPayload(file, bars);
        CMenuItemArray menu = MenuFromBarItems(bars);
        benchmark::DoNotOptimize(menu.GetSize());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(block.size()));
}

void BM_CopyFlatMenu(benchmark::State& state) {
    Copy(state, FlatMenu(static_cast<int>(state.range(0))));
    // Gives the complexity fit its N; without it the oN registered below has nothing to fit
    // against.
    state.SetComplexityN(state.range(0));
}

void BM_PasteFlatMenu(benchmark::State& state) {
    Paste(state, Copied(FlatMenu(static_cast<int>(state.range(0)))));
    state.SetComplexityN(state.range(0));
}

void BM_CopyDeepestChain(benchmark::State& state) {
    Copy(state, ChainMenu(CArchive::kMaxNesting));
}

void BM_PasteDeepestChain(benchmark::State& state) {
    Paste(state, Copied(ChainMenu(CArchive::kMaxNesting)));
}
} // namespace

// The sizes run 1,024, 4,096, 16,384, 65,536 and 262,144.
BENCHMARK(BM_CopyFlatMenu)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity(benchmark::oN);
BENCHMARK(BM_PasteFlatMenu)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity(benchmark::oN);
BENCHMARK(BM_CopyDeepestChain);
BENCHMARK(BM_PasteDeepestChain);
BENCHMARK_MAIN();
