// Loading stored records: a menu with a long flat list of items (read in one
// pass, so time grows with the list) and the deepest accepted chain; and a
// record of 100,000 items of five texts each, loaded and stored beside its
// baselines: a memcpy of its bytes, decoding the same bytes into the same
// number of std::u16string, and encoding the same strings into a buffer.
//
// Targets: loading within 2 x of the decoding baseline, storing within 2 x
// of the encoding baseline; the loaded object holding at most 3 bytes of
// heap per byte of its record.
#include "core/CVelmoraExtension.h"
#include "framework/CArchive.h"
#include "framework/CMemFile.h"
#include "tests/common/OwnedExtension.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstring>
#include <string>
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
        CMemFile file(CMemFile::borrow, record.data(), record.size());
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

constexpr int kMenuItems = 100000;

// Items as a user fills them in: text, page link, some targets and icons.
CVelmoraExtension* FilledMenu() {
    static CVelmoraExtension* e = [] {
        CVelmoraExtension* menu = new CVelmoraExtension;
        menu->m_items.SetSize(kMenuItems);
        for (int i = 0; i < kMenuItems; ++i) {
            CMenuItem& item = menu->m_items[i];
            std::string n = std::to_string(i);
            std::string text = "Menu entry " + n, url = "./section/page" + n + ".html";
            item.m_text = CString(std::u16string(text.begin(), text.end()));
            item.m_url = CString(std::u16string(url.begin(), url.end()));
            item.m_target = i % 3 ? u"" : u"_blank";
            item.m_icon = i % 4 ? u"" : u"home";
            item.m_textCopy = item.m_text;
        }
        return menu;
    }();
    return e;
}

const std::vector<BYTE>& FilledRecord() {
    static const std::vector<BYTE> record = StoredRecord(*FilledMenu());
    return record;
}

// Where each text of the record lies: the offset of its characters and
// their count, found by walking the record once (every text there is short).
struct TextSpan {
    size_t offset;
    size_t length;
};
const std::vector<TextSpan>& RecordTexts() {
    static const std::vector<TextSpan> spans = [] {
        const std::vector<BYTE>& r = FilledRecord();
        std::vector<TextSpan> found;
        for (size_t i = 0; i + 4 <= r.size(); ++i) {
            if (r[i] == 0xFF && r[i + 1] == 0xFE && r[i + 2] == 0xFF && r[i + 3] < 0xFF) {
                found.push_back({i + 4, r[i + 3]});
                i += 3 + 2 * static_cast<size_t>(r[i + 3]);
            }
        }
        return found;
    }();
    return spans;
}

void Bytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(FilledRecord().size()));
    state.counters["texts"] = static_cast<double>(RecordTexts().size());
}

void BM_LoadMenuRecord(benchmark::State& state) {
    Load(state, FilledRecord());
    state.counters["texts"] = static_cast<double>(RecordTexts().size());
}

// The heap the object holds once the record is loaded, per byte of the
// record (malloc's own count, so every block and its overhead is in it).
void BM_HeapOfLoadedMenuRecord(benchmark::State& state) {
    const std::vector<BYTE>& record = FilledRecord();
    double perByte = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks + mallinfo2().hblkhd;
        CVelmoraExtension* e = new CVelmoraExtension;
        {
            CMemFile file(CMemFile::borrow, record.data(), record.size());
            CArchive ar(&file, CArchive::load);
            e->Serialize(ar);
        }
        const size_t after = mallinfo2().uordblks + mallinfo2().hblkhd;
        perByte = static_cast<double>(after - before) / static_cast<double>(record.size());
        e->DestroyObject(1);
    }
    state.counters["heap_bytes_per_record_byte"] = perByte;
    state.counters["record_MB"] = static_cast<double>(record.size()) / 1e6;
}

void BM_MemcpyBaseline(benchmark::State& state) {
    const std::vector<BYTE>& record = FilledRecord();
    std::vector<BYTE> copy(record.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), record.data(), record.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    Bytes(state);
}

void BM_DecodeTextsBaseline(benchmark::State& state) {
    const std::vector<BYTE>& record = FilledRecord();
    const std::vector<TextSpan>& spans = RecordTexts();
    for (auto _ : state) {
        std::vector<std::u16string> texts;
        texts.reserve(spans.size());
        for (const TextSpan& s : spans) {
            std::u16string t(s.length, u'\0');
            std::memcpy(&t[0], record.data() + s.offset, 2 * s.length);
            texts.push_back(std::move(t));
        }
        benchmark::DoNotOptimize(texts.data());
    }
    Bytes(state);
}

void BM_StoreMenuRecord(benchmark::State& state) {
    CVelmoraExtension* menu = FilledMenu();
    for (auto _ : state) {
        std::vector<BYTE> bytes = StoredRecord(*menu);
        benchmark::DoNotOptimize(bytes.data());
    }
    Bytes(state);
}

void BM_EncodeTextsBaseline(benchmark::State& state) {
    // The record's texts, as strings in memory before the timing starts.
    const std::vector<BYTE>& record = FilledRecord();
    std::vector<std::u16string> texts;
    for (const TextSpan& s : RecordTexts()) {
        std::u16string t(s.length, u'\0');
        std::memcpy(&t[0], record.data() + s.offset, 2 * s.length);
        texts.push_back(std::move(t));
    }
    for (auto _ : state) {
        std::vector<BYTE> out;
        for (const std::u16string& t : texts) {
            const BYTE head[4] = {0xFF, 0xFE, 0xFF, static_cast<BYTE>(t.size())};
            out.insert(out.end(), head, head + 4);
            const BYTE* chars = reinterpret_cast<const BYTE*>(t.data());
            out.insert(out.end(), chars, chars + 2 * t.size());
        }
        benchmark::DoNotOptimize(out.data());
    }
    Bytes(state);
}
} // namespace

BENCHMARK(BM_LoadFlatList)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 18)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_LoadDeepestChain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadMenuRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeapOfLoadedMenuRecord)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DecodeTextsBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreMenuRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeTextsBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyBaseline)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
