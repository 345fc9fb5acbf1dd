// Loading stored records: a menu with a long flat list of items (read in one
// pass, so time grows with the list) and the deepest accepted chain.
#include "core/CVelmoraExtension.h"
#include "framework/CArchive.h"
#include "framework/CMemFile.h"
#include "tests/common/OwnedExtension.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {
std::vector<BYTE> FlatRecord(int count) {
    CVelmoraExtension* e = new CVelmoraExtension;
    e->m_items.SetSize(count);
    for (int i = 0; i < count; ++i)
        e->m_items[i].m_text = u"Item";
    std::vector<BYTE> bytes = StoredRecord(*e);
    e->DestroyObject(1);
    return bytes;
}

std::vector<BYTE> ChainRecord(int depth) {
    CVelmoraExtension* e = new CVelmoraExtension;
    e->m_items.RemoveAll();
    CMenuItemArray* level = &e->m_items;
    for (int i = 0; i < depth; ++i)
        level = &level->AddNew().m_children;
    std::vector<BYTE> bytes = StoredRecord(*e);
    e->DestroyObject(1);
    return bytes;
}

void Load(benchmark::State& state, const std::vector<BYTE>& record) {
    for (auto _ : state) {
        CVelmoraExtension* e = new CVelmoraExtension;
        CMemFile file(record.data(), record.size());
        CArchive ar(&file, CArchive::load);
        e->Serialize(ar);
        benchmark::DoNotOptimize(e->m_items.GetSize());
        e->DestroyObject(1);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(record.size()));
}

void BM_LoadFlatList(benchmark::State& state) {
    const std::vector<BYTE> record = FlatRecord(static_cast<int>(state.range(0)));
    Load(state, record);
    state.SetComplexityN(state.range(0));
}

void BM_LoadDeepestChain(benchmark::State& state) {
    Load(state, ChainRecord(CArchive::kMaxNesting));
}
} // namespace

BENCHMARK(BM_LoadFlatList)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 18)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_LoadDeepestChain)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
