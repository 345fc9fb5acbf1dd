#include "DeepRecord.h"

#include "core/CVelmoraExtension.h"
#include "framework/CArchive.h"
#include "framework/CMemFile.h"

namespace {
// The record of a new object with an empty item list, less its version and
// its item count: the settings and the breakpoint map.
std::vector<std::uint8_t> SettingsOfANewObject() {
    CVelmoraExtension* e = new CVelmoraExtension;
    e->m_items.RemoveAll();
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        e->Serialize(ar);
    }
    e->DestroyObject(1);
    const std::vector<BYTE>& bytes = file.Bytes();
    return std::vector<std::uint8_t>(bytes.begin() + kChainHeadBytes, bytes.end());
}
} // namespace

std::vector<std::uint8_t> DeepRecord(int depth) {
    std::vector<std::uint8_t> out = {102, 0, 0, 0};
    out.reserve(ChainItemOffset(depth + 1) + 256);
    for (int level = 0; level < depth; ++level) {
        out.push_back(1); // a list of one item
        out.push_back(0);
        for (int text = 0; text < 5; ++text)
            out.insert(out.end(), {0xFF, 0xFE, 0xFF, 0x00});
        out.insert(out.end(), {1, 0, 0, 0}); // expanded
    }
    out.push_back(0); // the deepest item's empty list
    out.push_back(0);
    std::vector<std::uint8_t> settings = SettingsOfANewObject();
    out.insert(out.end(), settings.begin(), settings.end());
    return out;
}
