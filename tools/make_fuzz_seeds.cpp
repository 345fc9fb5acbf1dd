// Writes the fuzz targets' seed corpora and dictionaries into a fuzz folder:
//   make_fuzz_seeds FUZZ_FOLDER
// FuzzProjectRecord gets records stored by real objects (defaults, a nested
// tree with every kind of value, older versions, a chain of nested items);
// FuzzSiteStructure gets site structures in UTF-16LE, the host's form and the
// parser's odd cases.
#include "core/CVelmoraExtension.h"
#include "framework/CArchive.h"
#include "framework/CMemFile.h"
#include "tests/common/OwnedExtension.h"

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

std::vector<std::pair<std::string, std::vector<BYTE>>> ProjectRecords() {
    std::vector<std::pair<std::string, std::vector<BYTE>>> seeds;
    Extension e(new CVelmoraExtension);
    seeds.emplace_back("new-object", StoredRecord(*e));

    // Every kind of value away from its default.
    e->m_items[0].m_url = u"./index.html";
    e->m_items[0].m_target = u"_blank";
    e->m_items[0].m_icon = u"home";
    e->m_items[1].m_textCopy = e->m_items[1].m_text;
    e->m_items[1].m_expanded = 0;
    CMenuItem& nested = e->m_items[1].m_children.AddNew();
    nested.m_text = u"Caf\u00E9 \u20AC";
    nested.m_url = u"file://C:\\docs\\price list.pdf";
    nested.m_children.AddNew().m_text = u"Deeper";
    e->m_items[1].m_children.AddNew().m_url = u"mailto:info@example.com";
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
    chain->m_items.RemoveAll();
    CMenuItemArray* level = &chain->m_items;
    for (int i = 0; i < 12; ++i) {
        CMenuItem& item = level->AddNew();
        item.m_text = u"level";
        level = &item.m_children;
    }
    seeds.emplace_back("chain-12", StoredRecord(*chain));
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
    };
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
    mkdir((fuzz + "/corpus").c_str(), 0777);
    mkdir(records.c_str(), 0777);
    mkdir(sites.c_str(), 0777);
    bool ok = true;
    for (const auto& seed : ProjectRecords())
        ok = WriteFile(records + seed.first, seed.second) && ok;
    for (const auto& seed : SiteStructures())
        ok = WriteFile(sites + seed.first, Utf16Le(seed.second)) && ok;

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
    return ok ? 0 : 1;
}
