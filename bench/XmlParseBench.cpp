// The site-structure parser beside pugixml on the same UTF-16 text, on two
// sites of different shapes, and the parser's peak heap per input byte.
//
// Targets: CXmlDocument::Parse within 1.5 times pugixml's load_buffer on
// both sites, timed in pairs in one process (each side parses into a
// document kept from the round before, so both meet a warm allocator; the
// order within a pair alternates); and at most 100 bytes of heap at the peak
// per byte of the site-structure file, whatever the markup (a run of lone
// ">", each an element, is the dearest there is per byte).
#include "model/CXmlDocument.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {
// Heap in use and its highest mark, through the replaced operator new.
size_t g_live = 0;
size_t g_peak = 0;

std::u16string Utf16(const std::string& utf8) {
    return CString::FromUtf8(utf8).Str();
}

// A site of folders, each with pages and bookmarks, as the host writes it:
// 100 folders x 100 pages x 9 bookmarks, about 100,000 elements, ASCII.
std::string FlatSite() {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<site>\n";
    for (int f = 0; f < 100; ++f) {
        s += "  <folder name=\"Folder " + std::to_string(f) + "\">\n";
        for (int p = 0; p < 100; ++p) {
            std::string name = "page" + std::to_string(f) + "_" + std::to_string(p);
            s += "    <page name=\"" + name + "\" url=\"./folder" + std::to_string(f) + "/" + name +
                 ".html\"" + (f == 0 && p == 0 ? " current_page=\"true\"" : "") + ">\n";
            for (int b = 0; b < 9; ++b)
                s += "      <bookmark name=\"section" + std::to_string(b) + "\"/>\n";
            s += "    </page>\n";
        }
        s += "  </folder>\n";
    }
    return s + "</site>\n";
}

// Another shape: folders five deep (four in each, 1,024 at the bottom, each
// with 20 pages of one bookmark), long names in several scripts, and extra
// attributes on every element (an id, a title, a date); about 42,000
// elements in 4.5 MB.
std::string DeepSite() {
    static const char* const kWords[] = {"Übersicht", "Ärztehaus",  "Café crème",   "Ωμέγα",
                                         "Москва",    "東京の案内", "naïve façade", "Zürich"};
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<site generator=\"x\">\n";
    int id = 0;
    bool current = true; // the first page is the one being edited
    auto word = [&](int i) { return std::string(kWords[i % 8]); };
    std::function<void(int, const std::string&)> folder = [&](int depth, const std::string& path) {
        std::string indent(static_cast<size_t>(2 * depth), ' ');
        for (int f = 0; f < 4; ++f) {
            std::string name = word(depth + f) + " " + std::to_string(f) + " – " + word(f * 3);
            s += indent + "<folder name=\"" + name + "\" id=\"f" + std::to_string(++id) +
                 "\" title=\"" + word(f + 1) + " " + word(depth) + "\">\n";
            std::string sub = path + "/" + std::to_string(f);
            if (depth < 5) {
                folder(depth + 1, sub);
            } else {
                for (int p = 0; p < 20; ++p) {
                    std::string page = word(p) + " " + word(p + depth) + " " + std::to_string(p);
                    const int pageId = ++id;
                    s += indent + "  <page name=\"" + page + "\" url=\"." + sub + "/page" +
                         std::to_string(p) + ".html\" id=\"p" + std::to_string(pageId) +
                         "\" modified=\"2024-05-" + std::to_string(10 + p) + "T12:00:00\"" +
                         (current ? " current_page=\"true\"" : "") + ">\n";
                    current = false;
                    s += indent + "    <bookmark name=\"" + word(p + 2) + " Abschnitt\" id=\"b" +
                         std::to_string(++id) + "\"/>\n";
                    s += indent + "  </page>\n";
                }
            }
            s += indent + "</folder>\n";
        }
    };
    folder(1, "");
    return s + "</site>\n";
}

struct Site {
    std::u16string text;
    int elements;
};

int CountElements(pugi::xml_node node) {
    int n = 0;
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element)
            n += 1 + CountElements(child);
    return n;
}

int CountElements(CXmlDocument& doc, CXmlNode* node) {
    int n = 1;
    for (CXmlNode* child = doc.GetFirstChild(node); child; child = doc.GetNextChild(node))
        n += CountElements(doc, child);
    return n;
}

const Site& SiteOf(int shape) {
    static const Site sites[2] = {{Utf16(FlatSite()), 0}, {Utf16(DeepSite()), 0}};
    return sites[shape];
}

void ParseOurs(CXmlDocument& doc, const std::u16string& text) {
    doc.Parse(text.c_str());
    benchmark::DoNotOptimize(doc.m_root.m_childNodes.GetCount());
}

void ParsePugi(benchmark::State& state, pugi::xml_document& doc, const std::u16string& text) {
    pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size() * sizeof(char16_t),
                                               pugi::parse_default, pugi::encoding_utf16_le);
    if (!r)
        state.SkipWithError(r.description());
    benchmark::DoNotOptimize(doc.first_child());
}

double Seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// One iteration is a pair: both parsers on the same text, the order
// alternating. The counters give each side's median time in milliseconds
// and the median, lowest and highest ratio of the pairs.
void BM_ParseBesidePugixml(benchmark::State& state) {
    const std::u16string& text = SiteOf(static_cast<int>(state.range(0))).text;
    CXmlDocument ours;
    pugi::xml_document pugi;
    ParseOurs(ours, text); // warm both allocators once
    ParsePugi(state, pugi, text);
    std::vector<double> oursTimes, pugiTimes, ratios;
    bool oursFirst = true;
    for (auto _ : state) {
        double a = 0, b = 0;
        for (int side = 0; side < 2; ++side) {
            auto start = std::chrono::steady_clock::now();
            if ((side == 0) == oursFirst) {
                ParseOurs(ours, text);
                a = Seconds(start);
            } else {
                ParsePugi(state, pugi, text);
                b = Seconds(start);
            }
        }
        oursFirst = !oursFirst;
        oursTimes.push_back(a);
        pugiTimes.push_back(b);
        ratios.push_back(a / b);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["ours_ms"] = 1000 * median(oursTimes);
    state.counters["pugixml_ms"] = 1000 * median(pugiTimes);
    state.counters["ratio"] = median(ratios);
    state.counters["ratio_low"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_high"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["elements"] = CountElements(ours, &ours.m_root);
    if (CountElements(ours, &ours.m_root) != 1 + CountElements(pugi.child("site")))
        state.SkipWithError("the parsers found different elements");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(2 * text.size() * sizeof(char16_t)));
}

// Each side alone, for a profile or a closer look.
void BM_CXmlDocumentParse(benchmark::State& state) {
    const std::u16string& text = SiteOf(static_cast<int>(state.range(0))).text;
    CXmlDocument doc;
    for (auto _ : state)
        ParseOurs(doc, text);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size() * sizeof(char16_t)));
}

void BM_PugixmlParseUtf16(benchmark::State& state) {
    const std::u16string& text = SiteOf(static_cast<int>(state.range(0))).text;
    pugi::xml_document doc;
    for (auto _ : state)
        ParsePugi(state, doc, text);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size() * sizeof(char16_t)));
}

// Peak heap, per byte of the UTF-8 file, of what the driver does with a site
// structure: the file's bytes, their UTF-16 form and the parse, for the
// typical site and for "<site>" and a run of lone ">" (range(0) million of
// them).
void HeapPerByte(benchmark::State& state, const std::string& file) {
    double perByte = 0;
    for (auto _ : state) {
        const size_t before = g_live;
        g_peak = before;
        {
            std::string bytes = file;
            CString text = CString::FromUtf8(bytes);
            CXmlDocument doc;
            doc.Parse(text);
            benchmark::DoNotOptimize(doc.m_current);
        }
        perByte = static_cast<double>(g_peak - before) / static_cast<double>(file.size());
    }
    state.counters["peak_bytes_per_input_byte"] = perByte;
    state.counters["input_MB"] = static_cast<double>(file.size()) / 1e6;
}

void BM_HeapPerByteLoneClosers(benchmark::State& state) {
    HeapPerByte(state, "<site>" + std::string(static_cast<size_t>(state.range(0)) * 1000000, '>'));
}

void BM_HeapPerByteSite(benchmark::State& state) {
    HeapPerByte(state, state.range(0) == 0 ? FlatSite() : DeepSite());
}
} // namespace

// The replaced allocation functions: malloc's own size of each block.
void* operator new(std::size_t size) {
    void* block = std::malloc(size ? size : 1);
    if (!block)
        throw std::bad_alloc();
    g_live += malloc_usable_size(block);
    g_peak = std::max(g_peak, g_live);
    return block;
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* block) noexcept {
    if (!block)
        return;
    g_live -= malloc_usable_size(block);
    std::free(block);
}
void operator delete[](void* block) noexcept {
    operator delete(block);
}
void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    operator delete(block);
}

// Argument 0 is the typical site, 1 the deep one with long non-ASCII names.
BENCHMARK(BM_ParseBesidePugixml)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CXmlDocumentParse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlParseUtf16)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeapPerByteSite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HeapPerByteLoneClosers)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
