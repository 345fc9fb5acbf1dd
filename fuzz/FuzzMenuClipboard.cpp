// Reads arbitrary bytes as a menu block put on the clipboard by another
// program. A damaged block may only end with the archive's status and leave
// the list as it was; a block that reads holds no more items than a Paste
// accepts, nested no deeper than a stored menu may be, writes back to bytes
// that read to the same menu, and survives the trip through menu items
// unchanged.
#include "model/MenuPayload.h"
#include "framework/CArchive.h"
#include "framework/CMemFile.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {
[[noreturn]] void Finding(const char* what) {
    std::fprintf(stderr, "FuzzMenuClipboard: %s\n", what);
    std::abort();
}

std::vector<BYTE> Written(const CMenuBarItemArray& items) {
    CMemFile file;
    if (!WriteMenuPayload(file, items).Succeeded())
        Finding("a menu that was read cannot be written");
    return file.Bytes();
}

// The number of items at every level and the number of levels, without
// recursion.
std::pair<long, int> CountAndHeight(const CMenuBarItemArray& items) {
    long count = 0;
    int height = 0;
    std::vector<std::pair<const CMenuBarItemArray*, int>> pending{{&items, 1}};
    while (!pending.empty()) {
        auto [list, level] = pending.back();
        pending.pop_back();
        for (int i = 0; i < list->GetSize(); ++i) {
            ++count;
            if (level > height)
                height = level;
            pending.emplace_back(&(*list)[i].m_children, level + 1);
        }
    }
    return {count, height};
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    CMenuBarItemArray items;
    items.AddNew().m_text = u"kept";
    CMemFile file(data, size);
    MenuPayloadResult result = ReadMenuPayload(file, items);
    if (result.m_offset > size)
        Finding("offset past the end of the block");
    if (!result.Succeeded()) {
        if (items.GetSize() != 1 || items[0].m_text != CString(u"kept"))
            Finding("a failed read changed the list");
        return 0;
    }
    const auto [count, height] = CountAndHeight(items);
    if (count > CMenuBarItem::kMaxItems)
        Finding("a block of more items than the bound was read");
    if (height > CArchive::kMaxNesting)
        Finding("a block nested deeper than the bound was read");

    std::vector<BYTE> written = Written(items);
    CMenuBarItemArray again;
    CMemFile back(written);
    result = ReadMenuPayload(back, again);
    if (!result.Succeeded() || result.m_offset != written.size())
        Finding("a written block does not read to its end");
    if (Written(again) != written)
        Finding("write, read and write again gives other bytes");
    if (Written(BarItemsFromMenu(MenuFromBarItems(again))) != written)
        Finding("the menu changes on its way through menu items");
    return 0;
}
