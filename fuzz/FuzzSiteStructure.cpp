// Parses arbitrary text as a site structure (each two bytes one UTF-16 code
// unit, little-endian) and walks the tree the way the dialogs do, checking
// that the walk, the parent links and the child lists agree, and that the
// site's own addresses lead somewhere, and that the parse keeps within its
// memory bound: at the peak, at most 100 bytes of heap per code unit of the
// text (a site-structure file holds at least one byte per code unit), beyond
// a fixed allowance for the first blocks.
#include "model/CLinkForm.h"
#include "model/CXmlDocument.h"
#include "model/SiteLinks.h"

#include <sanitizer/allocator_interface.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
constexpr size_t kBytesPerUnit = 100;
constexpr size_t kFixedAllowance = 64 * 1024;

// Heap in use and its highest mark, kept by the sanitizer's allocation hooks.
std::atomic<size_t> g_live{0};
std::atomic<size_t> g_peak{0};

void OnMalloc(const volatile void*, size_t size) {
    const size_t live = g_live += size;
    if (live > g_peak)
        g_peak = live;
}

void OnFree(const volatile void* block) {
    g_live -= __sanitizer_get_allocated_size(const_cast<const void*>(block));
}

[[noreturn]] void Finding(const char* what) {
    std::fprintf(stderr, "FuzzSiteStructure: %s\n", what);
    std::abort();
}

// Every element once, depth first, without recursion: the input may nest as
// deep as it is long. Returns the number of elements.
size_t Walk(CXmlDocument& doc) {
    size_t elements = 1;
    std::vector<CXmlNode*> open = {&doc.m_root};
    CXmlNode* next = doc.GetFirstChild(&doc.m_root);
    size_t walked = 0; // children walked of the element on top
    std::vector<size_t> walkedAbove;
    while (!open.empty()) {
        CXmlNode* parent = open.back();
        if (!next) {
            if (walked != static_cast<size_t>(parent->m_childNodes.GetCount()))
                Finding("the walk missed children");
            if (parent->m_cursor)
                Finding("a finished walk keeps a position");
            open.pop_back();
            if (open.empty())
                break;
            walked = walkedAbove.back() + 1;
            walkedAbove.pop_back();
            next = doc.GetNextChild(open.back());
            continue;
        }
        if (next->m_parent != parent)
            Finding("a child does not point to its parent");
        ++elements;
        CXmlDocument::GetAttribute(next, u"name");
        CXmlDocument::GetAttribute(next, u"url");
        if (CXmlDocument::GetAttribute(next, u"current_page").CompareNoCase(u"true") == 0)
            next->m_name.MakeLower();
        open.push_back(next);
        walkedAbove.push_back(walked);
        walked = 0;
        next = doc.GetFirstChild(next);
    }
    return elements;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::u16string text;
    text.reserve(size / 2);
    for (size_t i = 0; i + 1 < size; i += 2)
        text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));

    const size_t before = g_live;
    g_peak = before;
    CXmlDocument doc;
    if (doc.Parse(text.c_str()) != 1)
        Finding("Parse did not return 1");
    if (g_peak - before > kFixedAllowance + kBytesPerUnit * text.size())
        Finding("the parse took more than 100 bytes per code unit");
    if (doc.m_root.m_parent)
        Finding("the root has a parent");
    size_t elements = Walk(doc);
    // Parsing the same text again, into the used document, gives the same tree.
    doc.Parse(text.c_str());
    if (Walk(doc) != elements)
        Finding("a second parse gives another tree");

    // The index answers as the walk of the site, for the first element's
    // values and the same values in other case.
    const CSiteLinkIndex index(&doc);
    if (CXmlNode* first = doc.GetFirstChild(&doc.m_root)) {
        for (const char16_t* attribute : {u"url", u"name"}) {
            CString value = CXmlDocument::GetAttribute(first, attribute);
            for (int round = 0; round < 2; ++round, value.MakeUpper()) {
                const bool walked = CLinkForm::FindElement(&doc, attribute, value) != nullptr;
                const bool indexed =
                    attribute[0] == u'u' ? index.HasUrl(value) : index.HasName(value);
                if (walked != indexed)
                    Finding("the site index and the walk of the site disagree");
            }
        }
    }

    // A page link to an address the site holds leads somewhere.
    SiteLinks::HasPage(&doc, 1000);
    if (CXmlNode* first = doc.GetFirstChild(&doc.m_root)) {
        const CString url = CXmlDocument::GetAttribute(first, u"url");
        if (url.Find(u':') < 0 && url.Find(u'#') < 0 && url.Find(u"./") >= 0 &&
            !SiteLinks::WhyNowhere(url, &doc).IsEmpty())
            Finding("a link to a url of the site leads nowhere");
    }
    return 0;
}
