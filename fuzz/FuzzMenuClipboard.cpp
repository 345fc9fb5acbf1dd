// Reads arbitrary bytes as a menu block put on the clipboard by another
// program. A damaged block may only end with the archive's status and leave
// the list as it was; a block that reads writes back to bytes that read to
// the same menu, and survives the trip through menu items unchanged.
#include "model/MenuPayload.h"
#include "framework/CMemFile.h"

#include <cstdio>
#include <cstdlib>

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
