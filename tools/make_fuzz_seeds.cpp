// Writes the fuzz targets' seed corpora and dictionaries into a fuzz folder:
//   make_fuzz_seeds FUZZ_FOLDER
// FuzzProjectRecord gets records stored by real objects (defaults, a nested
// tree with every kind of value, older versions, a chain of nested items);
// FuzzSiteStructure gets site structures in UTF-16LE, the host's form and the
// parser's odd cases; FuzzMenuClipboard gets the blocks that Copy writes for
// real menus, as the clipboard holds them (rounded up to the allocation step);
// FuzzPreviewGeometry rectangles and settings (seven 32-bit integers),
// FuzzPublishPaths publish folders and links (UTF-8 lines, the link after an
// empty line), FuzzUtf8 well-formed and damaged UTF-8.
#include "core/CVelmoraExtension.h"
#include "model/MenuPayload.h"
#include "framework/CArchive.h"
#include "framework/CMemFile.h"
#include "tests/common/OwnedExtension.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {
bool WriteFile(const std::string& path, const std::vector<BYTE>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "make_fuzz_seeds: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

std::vector<BYTE> Utf16Le(const std::u16string& text) {
    std::vector<BYTE> bytes;
    for (char16_t c : text) {
        bytes.push_back(static_cast<BYTE>(c));
        bytes.push_back(static_cast<BYTE>(c >> 8));
    }
    return bytes;
}

// Dictionary entry in libFuzzer's form, every byte escaped.
std::string DictEntry(const std::vector<BYTE>& bytes) {
    std::string out = "\"";
    char buf[8];
    for (BYTE b : bytes) {
        std::snprintf(buf, sizeof buf, "\\x%02X", b);
        out += buf;
    }
    return out + "\"\n";
}

// The items of a new object with links, targets, icons, texts beyond ASCII
// and nested items.
void VaryItems(CMenuItemArray& items) {
    items[0].m_url = u"./index.html";
    items[0].m_target = u"_blank";
    items[0].m_icon = u"home";
    items[1].m_textCopy = items[1].m_text;
    items[1].m_expanded = 0;
    CMenuItem& nested = items[1].m_children.AddNew();
    nested.m_text = u"Caf\u00E9 \u20AC";
    nested.m_url = u"file://C:\\docs\\price list.pdf";
    nested.m_children.AddNew().m_text = u"Deeper";
    items[1].m_children.AddNew().m_url = u"mailto:info@example.com";
}

// A menu of one item in each of depth nested levels.
CMenuItemArray Chain(int depth) {
    CMenuItemArray chain;
    CMenuItemArray* level = &chain;
    for (int i = 0; i < depth; ++i) {
        CMenuItem& item = level->AddNew();
        item.m_text = u"level";
        level = &item.m_children;
    }
    return chain;
}

std::vector<std::pair<std::string, std::vector<BYTE>>> ProjectRecords() {
    std::vector<std::pair<std::string, std::vector<BYTE>>> seeds;
    Extension e(new CVelmoraExtension);
    seeds.emplace_back("new-object", StoredRecord(*e));

    // Every kind of value away from its default.
    VaryItems(e->m_items);
    e->m_style.m_fontName = u"Segoe UI";
    e->m_style.m_fontSize = 14;
    e->m_style.m_placeholder = CString(u'.', 300); // a text with a word-sized length
    e->m_style.m_minWidth = u"50%";
    e->m_style.m_buttonBorderWidth = 3;
    e->m_style.m_buttonBorderRadius = 500;
    e->m_style.m_closeOnClick = 1;
    e->m_breakpointData.SetAt(u"0", u"12");
    e->m_breakpointData.SetAt(u"3", u"16");
    std::vector<BYTE> full = StoredRecord(*e);
    seeds.emplace_back("nested-tree", full);

    // Older versions end before the map (100) or before the close flag (101).
    std::vector<BYTE> v101 = full;
    v101[0] = 101;
    v101.resize(v101.size() - 4);
    seeds.emplace_back("version-101", v101);
    Extension plain(new CVelmoraExtension);
    std::vector<BYTE> v100 = StoredRecord(*plain);
    v100[0] = 100;
    v100.resize(v100.size() - 4 - 2 - 16); // close flag, map count, one pair
    seeds.emplace_back("version-100", v100);

    Extension chain(new CVelmoraExtension);
    chain->m_items = Chain(12);
    seeds.emplace_back("chain-12", StoredRecord(*chain));
    return seeds;
}

// The block Copy puts on the clipboard for that menu: the payload in memory
// that grows in 4096-byte steps.
std::vector<BYTE> CopiedBlock(const CMenuItemArray& menu) {
    CMemFile file;
    WriteMenuPayload(file, BarItemsFromMenu(menu));
    std::vector<BYTE> block = file.Bytes();
    block.resize((block.size() + 4095) / 4096 * 4096);
    return block;
}

std::vector<std::pair<std::string, std::vector<BYTE>>> MenuBlocks() {
    std::vector<std::pair<std::string, std::vector<BYTE>>> seeds;
    Extension e(new CVelmoraExtension);
    seeds.emplace_back("new-object", CopiedBlock(e->m_items));
    VaryItems(e->m_items);
    e->m_items[2].m_url = CString(u'x', 300); // a text with a word-sized length
    seeds.emplace_back("nested-tree", CopiedBlock(e->m_items));
    seeds.emplace_back("empty-menu", CopiedBlock(CMenuItemArray()));
    seeds.emplace_back("chain-12", CopiedBlock(Chain(12)));
    return seeds;
}

std::vector<std::pair<std::string, std::u16string>> SiteStructures() {
    return {
        {"site", u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<site>\r\n"
                 u"  <folder name=\"Products\">\r\n"
                 u"    <page name=\"Item\" url=\"./products/item.html\"/>\r\n"
                 u"  </folder>\r\n"
                 u"  <page name=\"Home\" url=\"./index.html\" current_page=\"TRUE\">\r\n"
                 u"    <bookmark name=\"top\"/>\r\n    <bookmark name=\"contact\"/>\r\n"
                 u"  </page>\r\n</site>\r\n"},
        {"comments", u"<!-- generated --><site><!-- a > b --><page name=\"a&amp;b\"/></site>"},
        {"siblings-after-root", u"<a/><b/><c x=\"1\" x=\"2\"/>"},
        {"quotes", u"<page name='x' url=\"a>b\" title=\"unclosed>text"},
        {"closing", u"<a><b></a></a></x><c/><//><//>"},
        {"white-space", u"<page\tname=\"tab\"   url = \" spaced \"  checked  />"},
        {"non-ascii", u"<page name=\"Caf\u00E9 \u20AC \U0001F600\" url=\"./caf\u00E9.html\"/>"},
        // Each lone ">" an element: the dearest markup per character.
        {"lone-closers", u"<site>" + std::u16string(3000, u'>') + u"<page name=\"a\"/>"},
    };
}
using Seeds = std::vector<std::pair<std::string, std::vector<BYTE>>>;

std::vector<BYTE> Bytes(const std::string& text) {
    return std::vector<BYTE>(text.begin(), text.end());
}

std::vector<BYTE> Integers(std::vector<std::int32_t> values) {
    std::vector<BYTE> bytes;
    for (std::int32_t v : values)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<BYTE>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return bytes;
}

Seeds PreviewGeometries() {
    // left, top, right, bottom, border width, corner radius, icon size
    return {
        {"defaults", Integers({0, 0, 40, 40, 0, 0, 24})},
        {"border-3", Integers({0, 0, 40, 40, 3, 10, 24})},
        {"wide", Integers({0, 0, 60, 40, 16777216, 500, 30})},
        {"negative", Integers({10, 10, 30, 30, -16777216, INT32_MIN, INT32_MIN})},
        {"extremes",
         Integers({INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX})},
        {"inverted", Integers({60, 40, 0, 0, 21, -5, 25})},
    };
}

Seeds PublishPaths() {
    const std::string folders = "png|images\njpg|images\npdf|files\nzip|files\ntxt|docs\n";
    return {
        {"pdf", Bytes(folders + "\nfile://C:\\docs\\report.pdf")},
        {"nested", Bytes("pdf|files/sub\n\nfile://C:\\a\\b\\c.pdf")},
        {"climbing-folder", Bytes("txt|..\\..\\x\npng|C:\\z\n\nfile://C:\\a\\notes.txt")},
        {"climbing-name", Bytes(folders + "\nfile://C:\\a\\x/../../y.pdf")},
        {"web-address", Bytes(folders + "\nhttps://example.com/?u=file://C:\\secret.txt")},
        {"share", Bytes("pdf|\\\\server\\share\n\nfile://\\\\server\\share\\r.pdf")},
        {"page", Bytes(folders + "\n./page.html")},
        {"no-folders", Bytes("\nfile://C:\\x\\a.zip#part")},
    };
}

Seeds Utf8Texts() {
    return {
        {"ascii", Bytes("<site><page name=\"Home\" url=\"./index.html\"/></site>")},
        {"accents", Bytes("<page name=\"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"/>")},
        {"out-of-range", Bytes("<a\xF4\x90\x80\x80><b\xF4\x90\x80\xBC>")},
        {"overlong", Bytes("\xC0\xAF\xE0\x80\xAF\xF0\x80\x80\xAF\xC1\xBC")},
        {"surrogates", Bytes("\xED\xA0\xBD\xED\xB8\x80\xED\x9F\xBF")},
        {"cut", Bytes("\xE2\x82<\xF0\x9F\x98>\xC3")},
        {"bom", Bytes("\xEF\xBB\xBF<x/>")},
    };
}

// The corpus folder of a target with its seeds, and its dictionary.
bool WriteTarget(const std::string& fuzz, const std::string& name, const Seeds& seeds,
                 const std::vector<std::vector<BYTE>>& tokens) {
    const std::string folder = fuzz + "/corpus/" + name + "/";
    mkdir(folder.c_str(), 0777);
    bool ok = true;
    for (const auto& seed : seeds)
        ok = WriteFile(folder + seed.first, seed.second) && ok;
    std::string dict;
    for (const std::vector<BYTE>& token : tokens)
        dict += DictEntry(token);
    return WriteFile(fuzz + "/" + name + ".dict", Bytes(dict)) && ok;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds FUZZ_FOLDER\n");
        return 2;
    }
    std::string fuzz = argv[1];
    std::string records = fuzz + "/corpus/FuzzProjectRecord/";
    std::string sites = fuzz + "/corpus/FuzzSiteStructure/";
    std::string menus = fuzz + "/corpus/FuzzMenuClipboard/";
    mkdir((fuzz + "/corpus").c_str(), 0777);
    mkdir(records.c_str(), 0777);
    mkdir(sites.c_str(), 0777);
    mkdir(menus.c_str(), 0777);
    bool ok = true;
    for (const auto& seed : ProjectRecords())
        ok = WriteFile(records + seed.first, seed.second) && ok;
    for (const auto& seed : SiteStructures())
        ok = WriteFile(sites + seed.first, Utf16Le(seed.second)) && ok;
    for (const auto& seed : MenuBlocks())
        ok = WriteFile(menus + seed.first, seed.second) && ok;

    std::string dict;
    for (const char16_t* token :
         {u"<",    u">",        u"/>",      u"</",     u"<!--",
          u"-->",  u"<?",       u"?>",      u"=",      u"\"",
          u"'",    u" ",        u"\t",      u"site",   u"folder",
          u"page", u"bookmark", u"name=\"", u"url=\"", u"current_page=\"true\""})
        dict += DictEntry(Utf16Le(token));
    ok = WriteFile(fuzz + "/FuzzSiteStructure.dict", std::vector<BYTE>(dict.begin(), dict.end())) &&
         ok;

    dict.clear();
    for (const std::vector<BYTE>& token : std::vector<std::vector<BYTE>>{
             {0x66, 0, 0, 0},                      // version 102
             {0xFF, 0xFE, 0xFF},                   // Unicode text marker
             {0xFF, 0xFF},                         // long count
             {0xFF, 0xFF, 0xFF, 0xFF},             // longer count
             {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF}, // long text length
             {0xFF, 0xFE, 0xFF, 0x00},             // empty text
             {0x01, 0x00, 0x00, 0x00},             // true
         })
        dict += DictEntry(token);
    ok = WriteFile(fuzz + "/FuzzProjectRecord.dict", std::vector<BYTE>(dict.begin(), dict.end())) &&
         ok;

    dict.clear();
    for (const std::vector<BYTE>& token : std::vector<std::vector<BYTE>>{
             {0xFF, 0xFE, 0xFF},                   // Unicode text marker
             {0xFF, 0xFE, 0xFF, 0x00},             // empty text
             {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF}, // long text length
             {0x01, 0x00},                         // a list of one item
             {0x00, 0x00},                         // an empty list
             {0xFF, 0xFF},                         // long count
             {0xFF, 0xFF, 0xFF, 0xFF},             // longer count
         })
        dict += DictEntry(token);
    ok = WriteFile(fuzz + "/FuzzMenuClipboard.dict", std::vector<BYTE>(dict.begin(), dict.end())) &&
         ok;

    std::vector<std::vector<BYTE>> tokens;
    for (std::int32_t v :
         {0, 1, -1, 2, 500, 1000, 16777216, -16777216, INT32_MAX, INT32_MIN, 1073741824})
        tokens.push_back(Integers({v}));
    ok = WriteTarget(fuzz, "FuzzPreviewGeometry", PreviewGeometries(), tokens) && ok;
    tokens.clear();
    for (const char* token :
         {"file://", "|", "\\", "/", "..", ".", ":", "C:", "\\\\", "images", "files", "png|",
          "pdf|", "x.png", "\n", ". .", "con", "https://", " "})
        tokens.push_back(Bytes(token));
    ok = WriteTarget(fuzz, "FuzzPublishPaths", PublishPaths(), tokens) && ok;
    tokens.clear();
    for (const char* token :
         {"\xC0", "\xC1", "\xC2\x80", "\xE0\xA0", "\xED\xA0", "\xED\x9F", "\xF0\x90", "\xF4\x8F",
          "\xF4\x90", "\xF5", "\x80", "\xBF", "\xEF\xBF\xBD", "\xEF\xBB\xBF", "<", "/", ">"})
        tokens.push_back(Bytes(token));
    ok = WriteTarget(fuzz, "FuzzUtf8", Utf8Texts(), tokens) && ok;
    return ok ? 0 : 1;
}
