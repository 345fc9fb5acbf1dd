// Cost per menu item of the page texts: GetHtml, GetCSS and
// GetDocumentReadyScript for menus of 10, 1,000 and 100,000 items, and the
// markup's baseline: a plain std::u16string built by appending the same
// fragments (links already in their published form).
//
// Targets: at 100,000 items the cost per item stays within 1.5 times that
// at 1,000, and GetHtml within 1.5 times the baseline. GetCSS within 3 times
// and GetDocumentReadyScript within 2 times their baselines: appending
// their own output, line by line, to one std::u16string.
#include "core/CVelmoraExtension.h"
#include "tests/common/OwnedExtension.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {
std::u16string U16(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

// A menu as a user builds it: page links, some with a target or an icon,
// every tenth a local file, every twentieth linking nowhere, and a nested
// item under every fifth (the markup does not show nested items).
struct Menu {
    Extension object;
    std::vector<std::u16string> texts, links, targets, icons; // for the baseline

    explicit Menu(int count) : object(new CVelmoraExtension) {
        CVelmoraExtension& e = *object;
        e.Move(0, 0, 40, 40);
        CStringArray folders;
        folders.Add(u"pdf|files");
        folders.Add(u"png|images");
        e.SetPublishFolders(folders);
        e.m_items.RemoveAll();
        for (int i = 0; i < count; ++i) {
            CMenuItem& item = e.m_items.AddNew();
            std::string n = std::to_string(i);
            item.m_text = CString(U16("Menu entry " + n));
            std::string link, published;
            if (i % 20 == 19) {
                link = "http://";
                published = "#";
            } else if (i % 10 == 9) {
                link = "file://C:\\Users\\me\\Documents\\report" + n + ".pdf";
                published = "./files/report" + n + ".pdf";
            } else {
                link = "./section/page" + n + ".html";
                published = link;
            }
            item.m_url = CString(U16(link));
            if (i % 3 == 0 && published != "#")
                item.m_target = u"_blank";
            if (i % 4 == 0)
                item.m_icon = u"home";
            if (i % 5 == 0)
                item.m_children.AddNew().m_text = u"nested";
            links.push_back(U16(published));
        }
        // Copied after the items, so that the items' texts lie in the heap in
        // item order, as loading a project leaves them.
        for (int i = 0; i < count; ++i) {
            texts.push_back(e.m_items[i].m_text.Str());
            targets.push_back(e.m_items[i].m_target.Str());
            icons.push_back(e.m_items[i].m_icon.Str());
        }
    }
};

Menu& MenuOf(int count) {
    static std::unique_ptr<Menu> menus[3];
    int slot = count <= 10 ? 0 : count <= 1000 ? 1 : 2;
    if (!menus[slot])
        menus[slot] = std::make_unique<Menu>(count);
    return *menus[slot];
}

void PerItem(benchmark::State& state, size_t chars) {
    state.counters["per_item"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
    state.counters["chars"] = static_cast<double>(chars);
}

void BM_GetHtml(benchmark::State& state) {
    Menu& menu = MenuOf(static_cast<int>(state.range(0)));
    size_t chars = 0;
    for (auto _ : state) {
        CString html = menu.object->GetHtml(u"");
        chars = static_cast<size_t>(html.GetLength());
        benchmark::DoNotOptimize(html.GetString());
    }
    PerItem(state, chars);
}

void BM_PlainU16StringBaseline(benchmark::State& state) {
    Menu& menu = MenuOf(static_cast<int>(state.range(0)));
    const std::u16string placeholder = menu.object->m_style.m_placeholder.Str();
    size_t chars = 0;
    for (auto _ : state) {
        std::u16string html;
        html += u"<div id=\"$ID$-button\"><div class=\"menu-icon\"></div></div>\r\n";
        html += u"<div id=\"$ID$-menu\">\r\n";
        html += u"<input type=\"text\" placeholder=\"";
        html += placeholder;
        html += u"\" id=\"$ID$-input\">\r\n";
        for (size_t i = 0; i < menu.texts.size(); ++i) {
            html += u"<a href=\"";
            html += menu.links[i];
            html += u"\"";
            if (!menu.targets[i].empty()) {
                html += u" target=\"";
                html += menu.targets[i];
                html += u"\"";
            }
            html += u">";
            if (!menu.icons[i].empty()) {
                html += u"<i class=\"fa fa-";
                html += menu.icons[i];
                html += u" fa-icon\">&nbsp;</i>";
            }
            html += menu.texts[i];
            html += u"</a>\r\n";
        }
        html += u"</div>\r\n";
        chars = html.size();
        benchmark::DoNotOptimize(html.data());
    }
    PerItem(state, chars);
}

void BM_GetCSS(benchmark::State& state) {
    Menu& menu = MenuOf(static_cast<int>(state.range(0)));
    size_t chars = 0;
    for (auto _ : state) {
        CString css = menu.object->GetCSS();
        chars = static_cast<size_t>(css.GetLength());
        benchmark::DoNotOptimize(css.GetString());
    }
    PerItem(state, chars);
}

void BM_GetDocumentReadyScript(benchmark::State& state) {
    Menu& menu = MenuOf(static_cast<int>(state.range(0)));
    size_t chars = 0;
    for (auto _ : state) {
        CString script = menu.object->GetDocumentReadyScript();
        chars = static_cast<size_t>(script.GetLength());
        benchmark::DoNotOptimize(script.GetString());
    }
    PerItem(state, chars);
}

// The lines of a text, each with its line end, as the baselines append them.
std::vector<std::u16string> LinesOf(const CString& text) {
    std::vector<std::u16string> lines;
    const std::u16string& t = text.Str();
    for (size_t start = 0; start < t.size();) {
        size_t end = t.find(u"\r\n", start);
        end = end == std::u16string::npos ? t.size() : end + 2;
        lines.push_back(t.substr(start, end - start));
        start = end;
    }
    return lines;
}

void AppendLines(benchmark::State& state, const std::vector<std::u16string>& lines) {
    size_t chars = 0;
    for (auto _ : state) {
        std::u16string text;
        for (const std::u16string& line : lines)
            text += line;
        chars = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["chars"] = static_cast<double>(chars);
}

void BM_GetCSSLinesBaseline(benchmark::State& state) {
    AppendLines(state, LinesOf(MenuOf(10).object->GetCSS()));
}

void BM_GetDocumentReadyScriptLinesBaseline(benchmark::State& state) {
    AppendLines(state, LinesOf(MenuOf(10).object->GetDocumentReadyScript()));
}

BENCHMARK(BM_GetHtml)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(BM_PlainU16StringBaseline)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(BM_GetCSS)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(BM_GetDocumentReadyScript)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(BM_GetCSSLinesBaseline);
BENCHMARK(BM_GetDocumentReadyScriptLinesBaseline);
} // namespace

BENCHMARK_MAIN();
