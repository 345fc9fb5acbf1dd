// Cost per menu item of the page texts: GetHtml, GetCSS and
// GetDocumentReadyScript for menus of 10, 1,000 and 100,000 items, each beside
// a baseline that does the same work by the plainest means and must give the
// same text: for the markup, std::u16string reserved once with the same link
// decisions made by standard string operations; for the script, the same
// lines and values appended to one reserved std::u16string; for the style
// sheet, its own lines appended to one std::u16string.
//
// Targets: at 100,000 items the cost per item stays within 1.5 times that at
// 1,000; GetHtml within 1.5 times its baseline at each size, GetCSS within 3
// times and GetDocumentReadyScript within 2 times theirs. Compare within one
// run, with repetitions interleaved.
#include "core/CVelmoraExtension.h"
#include "output/DocumentReadyScript.h"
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
    std::vector<std::u16string> texts, urls, targets, icons; // for the baselines

    explicit Menu(int count) : object(new CVelmoraExtension) {
        CVelmoraExtension& e = *object;
        e.Move(0, 0, 40, 40);
        CStringArray folders;
        folders.Add(u"pdf|files");
        folders.Add(u"png|images");
        e.SetPublishFolders(folders);
        // Every condition of the script on: an animation and close on click.
        e.m_style.m_animation = 1;
        e.m_style.m_duration = 450;
        e.m_style.m_easing = 32;
        e.m_style.m_closeOnClick = 1;
        e.m_items.RemoveAll();
        for (int i = 0; i < count; ++i) {
            CMenuItem& item = e.m_items.AddNew();
            std::string n = std::to_string(i);
            item.m_text = CString(U16("Menu entry " + n));
            std::string link;
            if (i % 20 == 19)
                link = "http://";
            else if (i % 10 == 9)
                link = "file://C:\\Users\\me\\Documents\\report" + n + ".pdf";
            else
                link = "./section/page" + n + ".html";
            item.m_url = CString(U16(link));
            if (i % 3 == 0 && link != "http://")
                item.m_target = u"_blank";
            if (i % 4 == 0)
                item.m_icon = u"home";
            if (i % 5 == 0)
                item.m_children.AddNew().m_text = u"nested";
            urls.push_back(U16(link));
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

// The baseline of GetHtml: the same markup, with the same link decisions,
// built by the plainest means: std::u16string, sized once up front from the
// item texts, each link judged and rewritten with standard string
// operations. It must equal GetHtml's text (checked once per run).
bool NoCaseEquals(const std::u16string& a, const char16_t* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (CharToLower(a[i]) != CharToLower(b[i]))
            return false;
    return i == a.size() && !b[i];
}

// A name Windows reads as a file in this folder: no separator, drive,
// stream, wildcard or control character, not a device, not only dots and
// spaces.
bool IsPlainName(const std::u16string& name) {
    if (name.empty() || name.find_first_of(u"\\/:*?\"<>|") != std::u16string::npos)
        return false;
    bool onlyDots = true;
    for (char16_t c : name) {
        if (c < 0x20)
            return false;
        if (c != u'.' && c != u' ')
            onlyDots = false;
    }
    if (onlyDots)
        return false;
    std::u16string base = name.substr(0, name.find(u'.'));
    while (!base.empty() && base.back() == u' ')
        base.pop_back();
    for (const char16_t* device : {u"CON", u"PRN", u"AUX", u"NUL", u"CONIN$", u"CONOUT$"})
        if (NoCaseEquals(base, device))
            return false;
    return !(base.size() == 4 && base[3] >= u'1' && base[3] <= u'9' &&
             (NoCaseEquals(base.substr(0, 3), u"COM") || NoCaseEquals(base.substr(0, 3), u"LPT")));
}

// Every part of a relative path a plain name; only the last may be empty.
bool StaysInFolder(const std::u16string& path) {
    size_t start = 0;
    for (;;) {
        size_t end = path.find_first_of(u"\\/", start);
        std::u16string part = path.substr(start, end == std::u16string::npos ? end : end - start);
        if (!IsPlainName(part) && !(end == std::u16string::npos && part.empty() && start > 0))
            return false;
        if (end == std::u16string::npos)
            return true;
        start = end + 1;
    }
}

std::u16string Lower(std::u16string s) {
    for (char16_t& c : s)
        c = CharToLower(c);
    return s;
}

// "ext|folder" entries, already lower-cased.
using Folders = std::vector<std::pair<std::u16string, std::u16string>>;

std::u16string SubFolder(const Folders& folders, const std::u16string& path) {
    size_t slash = path.find_last_of(u"\\/");
    size_t dot = path.rfind(u'.');
    if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash))
        return std::u16string();
    const std::u16string extension = Lower(path.substr(dot + 1));
    std::u16string result;
    for (const auto& folder : folders)
        if (folder.first == extension)
            result = StaysInFolder(folder.second) ? folder.second : std::u16string();
    return result;
}

void AppendLink(std::u16string& html, const Folders& folders, const std::u16string& link) {
    size_t backslash;
    if (link.compare(0, 7, u"file://") != 0 ||
        (backslash = link.rfind(u'\\')) == std::u16string::npos) {
        html += link;
        return;
    }
    const std::u16string name = link.substr(backslash + 1);
    if (!name.empty() && !StaysInFolder(name)) {
        html += link;
        return;
    }
    html += u"./";
    const std::u16string folder = SubFolder(folders, link);
    if (!folder.empty()) {
        html += folder;
        html += u"/";
    }
    html += name;
}

std::u16string BaselineHtml(const Menu& menu, const Folders& folders,
                            const std::u16string& placeholder) {
    size_t length = 160 + placeholder.size();
    for (size_t i = 0; i < menu.texts.size(); ++i)
        length += 63 + menu.urls[i].size() + menu.targets[i].size() + menu.icons[i].size() +
                  menu.texts[i].size();
    std::u16string html;
    html.reserve(length);
    html += u"<div id=\"$ID$-button\"><div class=\"menu-icon\"></div></div>\r\n";
    html += u"<div id=\"$ID$-menu\">\r\n";
    html += u"<input type=\"text\" placeholder=\"";
    html += placeholder;
    html += u"\" id=\"$ID$-input\">\r\n";
    for (size_t i = 0; i < menu.texts.size(); ++i) {
        const std::u16string& url = menu.urls[i];
        if (!url.empty() && !NoCaseEquals(url, u"http://")) {
            html += u"<a href=\"";
            AppendLink(html, folders, url);
            html += u"\"";
            if (!menu.targets[i].empty()) {
                html += u" target=\"";
                html += menu.targets[i];
                html += u"\"";
            }
            html += u">";
        } else {
            html += u"<a href=\"#\">";
        }
        if (!menu.icons[i].empty()) {
            html += u"<i class=\"fa fa-";
            html += menu.icons[i];
            html += u" fa-icon\">&nbsp;</i>";
        }
        html += menu.texts[i];
        html += u"</a>\r\n";
    }
    html += u"</div>\r\n";
    return html;
}

void BM_GetHtmlBaseline(benchmark::State& state) {
    Menu& menu = MenuOf(static_cast<int>(state.range(0)));
    const std::u16string placeholder = menu.object->m_style.m_placeholder.Str();
    Folders folders;
    for (const char* entry : {"pdf|files", "png|images"}) {
        std::u16string e = U16(entry);
        size_t bar = e.find(u'|');
        folders.emplace_back(Lower(e.substr(0, bar)), Lower(e.substr(bar + 1)));
    }
    if (BaselineHtml(menu, folders, placeholder) != menu.object->GetHtml(u"").Str())
        state.SkipWithError("the baseline's markup differs from GetHtml's");
    size_t chars = 0;
    for (auto _ : state) {
        std::u16string html = BaselineHtml(menu, folders, placeholder);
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

// The baseline of GetDocumentReadyScript: the same text from the same
// settings in one reserved std::u16string, the duration written by
// std::to_string. It must equal the script (checked once per run).
std::u16string BaselineScript(int animation, int duration, const std::u16string& easing,
                              int closeOnClick) {
    std::u16string js;
    js.reserve(1024);
    js += u"   $(\"#$ID$-button\").click(function()\r\n";
    js += u"   {\r\n";
    js += u"      $(\"#$ID$-menu\").toggle(";
    if (animation == 1) {
        js += U16(std::to_string(duration));
        js += u", '";
        js += easing;
        js += u"'";
    }
    js += u");\r\n";
    js += u"      $(this).find('.menu-icon').toggleClass('open');\r\n";
    js += u"   });\r\n";
    js += u"   $(\"#$ID$-input\").keyup(function()\r\n";
    js += u"   {\r\n";
    js += u"      var input, filter, ul, li, a, i;\r\n";
    js += u"      input = document.getElementById('$ID$-input');\r\n";
    js += u"      filter = input.value.toUpperCase();\r\n";
    js += u"      div = document.getElementById('$ID$-menu');\r\n";
    js += u"      a = div.getElementsByTagName('a');\r\n";
    js += u"      for (i = 0; i < a.length; i++) \r\n";
    js += u"      {\r\n";
    js += u"         if (a[i].innerHTML.toUpperCase().indexOf(filter) > -1) \r\n";
    js += u"         {\r\n";
    js += u"            a[i].style.display = '';\r\n";
    js += u"         }\r\n";
    js += u"         else \r\n";
    js += u"         {\r\n";
    js += u"            a[i].style.display = 'none';\r\n";
    js += u"         }\r\n";
    js += u"      }\r\n";
    js += u"   });\r\n";
    if (closeOnClick != 0) {
        js += u"   $(\"#$ID$-menu a\").click(function(event)\r\n";
        js += u"   {\r\n";
        js += u"      $(\"#$ID$-menu\").hide();\r\n";
        js += u"\t\t   $(\"#$ID$-button\").find('.menu-icon').removeClass('open');\r\n";
        js += u"   });\r\n";
    }
    return js;
}

void BM_GetDocumentReadyScriptBaseline(benchmark::State& state) {
    Menu& menu = MenuOf(static_cast<int>(state.range(0)));
    const CStyleSettings& style = menu.object->m_style;
    const std::u16string easing = EasingName(style.m_easing).Str();
    if (BaselineScript(style.m_animation, style.m_duration, easing, style.m_closeOnClick) !=
        menu.object->GetDocumentReadyScript().Str())
        state.SkipWithError("the baseline's script differs from GetDocumentReadyScript's");
    size_t chars = 0;
    for (auto _ : state) {
        std::u16string js =
            BaselineScript(style.m_animation, style.m_duration, easing, style.m_closeOnClick);
        chars = js.size();
        benchmark::DoNotOptimize(js.data());
    }
    PerItem(state, chars);
}

BENCHMARK(BM_GetHtml)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(BM_GetHtmlBaseline)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(BM_GetCSS)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(BM_GetDocumentReadyScript)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(BM_GetCSSLinesBaseline);
BENCHMARK(BM_GetDocumentReadyScriptBaseline)->Arg(10)->Arg(1000)->Arg(100000);
} // namespace

BENCHMARK_MAIN();
