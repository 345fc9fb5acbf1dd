// Throughput of the site-structure parser on a large generated site, beside
// pugixml on the same UTF-16 text (and on its UTF-8 form, pugixml's native
// encoding).
#include "model/CXmlDocument.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <string>

namespace {
// A site of folders, each with pages and bookmarks, as the host writes it:
// 100 folders x 100 pages x 9 bookmarks, about 100,000 elements.
const std::u16string& SiteText() {
    static const std::u16string text = [] {
        std::string s = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<site>\n";
        for (int f = 0; f < 100; ++f) {
            s += "  <folder name=\"Folder " + std::to_string(f) + "\">\n";
            for (int p = 0; p < 100; ++p) {
                std::string name = "page" + std::to_string(f) + "_" + std::to_string(p);
                s += "    <page name=\"" + name + "\" url=\"./folder" + std::to_string(f) + "/" +
                     name + ".html\"" + (f == 0 && p == 0 ? " current_page=\"true\"" : "") + ">\n";
                for (int b = 0; b < 9; ++b)
                    s += "      <bookmark name=\"section" + std::to_string(b) + "\"/>\n";
                s += "    </page>\n";
            }
            s += "  </folder>\n";
        }
        s += "</site>\n";
        return std::u16string(s.begin(), s.end()); // ASCII: one code unit per byte
    }();
    return text;
}

const std::string& SiteTextUtf8() {
    static const std::string text(SiteText().begin(), SiteText().end());
    return text;
}

int CountElements(pugi::xml_node node) {
    int n = 0;
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element)
            n += 1 + CountElements(child);
    return n;
}

void SetCounters(benchmark::State& state, size_t bytes, int elements) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    state.counters["elements"] = elements;
}

void BM_CXmlDocumentParse(benchmark::State& state) {
    const std::u16string& text = SiteText();
    CXmlDocument doc;
    for (auto _ : state) {
        doc.Parse(text.c_str());
        benchmark::DoNotOptimize(doc.m_root.m_childNodes.GetCount());
    }
    int elements = 1;
    for (CXmlNode* f = doc.GetFirstChild(&doc.m_root); f; f = doc.GetNextChild(&doc.m_root)) {
        ++elements;
        for (CXmlNode* p = doc.GetFirstChild(f); p; p = doc.GetNextChild(f))
            elements += 1 + p->m_childNodes.GetCount();
    }
    SetCounters(state, text.size() * sizeof(char16_t), elements);
}

void BM_PugixmlParseUtf16(benchmark::State& state) {
    const std::u16string& text = SiteText();
    pugi::xml_document doc;
    for (auto _ : state) {
        pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size() * sizeof(char16_t),
                                                   pugi::parse_default, pugi::encoding_utf16_le);
        if (!r)
            state.SkipWithError(r.description());
        benchmark::DoNotOptimize(doc.first_child());
    }
    SetCounters(state, text.size() * sizeof(char16_t), 1 + CountElements(doc.child("site")));
}

void BM_PugixmlParseUtf8(benchmark::State& state) {
    const std::string& text = SiteTextUtf8();
    pugi::xml_document doc;
    for (auto _ : state) {
        pugi::xml_parse_result r =
            doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!r)
            state.SkipWithError(r.description());
        benchmark::DoNotOptimize(doc.first_child());
    }
    SetCounters(state, text.size(), 1 + CountElements(doc.child("site")));
}
} // namespace

BENCHMARK(BM_CXmlDocumentParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlParseUtf16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlParseUtf8)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
