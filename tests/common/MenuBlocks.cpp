/*
 * Builds menu items and menu blocks for tests by two routes: PayloadOf runs the real writer into
 * memory, while ChainBlock and WideBlock lay the bytes down by hand. By hand a list is a count
 * followed by its items, and an item is five empty texts followed by its own list.
 */
#include "MenuBlocks.h"

#include "model/MenuPayload.h"
#include "framework/CMemFile.h"

CMenuBarItem Bar(const char16_t* text, const char16_t* url, const char16_t* target,
                 const char16_t* icon, const char16_t* textCopy) {
    CMenuBarItem bar;
    bar.m_text = text;
    bar.m_url = url;
    bar.m_target = target;
    bar.m_icon = icon;
    bar.m_textCopy = textCopy;
    return bar;
}

std::vector<std::uint8_t> PayloadOf(const CMenuBarItemArray& items) {
    CMemFile file;
    if (!WriteMenuPayload(file, items).Succeeded())
        return {};
    return file.Bytes();
}

std::vector<std::uint8_t> ChainBlock(int depth) {
    std::vector<std::uint8_t> out;
    for (int level = 0; level < depth; ++level) {
        out.insert(out.end(), {1, 0}); // a list of one item
        for (int text = 0; text < 5; ++text)
            out.insert(out.end(), {0xFF, 0xFE, 0xFF, 0x00});
    }
    // ChainBlock(1) is 2 + 20 + 2 = 24 bytes, which is ChainLevelOffset(2); depth 0 leaves these
    // two bytes alone.
    out.insert(out.end(), {0, 0}); // the deepest item's empty list
    return out;
}

namespace {
void PutCount(std::vector<std::uint8_t>& out, int count) {
    const auto n = static_cast<std::uint32_t>(count);
    // Low byte first: 65534 gives FE FF, while 65535 would read as the marker and so gives FF FF
    // FF FF 00 00.
    if (n < 0xFFFF) {
        out.insert(out.end(), {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8)});
        return;
    }
    out.insert(out.end(),
               {0xFF, 0xFF, static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)});
}

void PutEmptyTexts(std::vector<std::uint8_t>& out) {
    for (int text = 0; text < 5; ++text)
        out.insert(out.end(), {0xFF, 0xFE, 0xFF, 0x00});
}
} // namespace

std::vector<std::uint8_t> WideBlock(int topLevel, int subItems) {
    std::vector<std::uint8_t> out;
    PutCount(out, topLevel);
    for (int i = 0; i < topLevel; ++i) {
        PutEmptyTexts(out);
        PutCount(out, subItems);
        for (int k = 0; k < subItems; ++k) {
            PutEmptyTexts(out);
            out.insert(out.end(), {0, 0});
        }
    }
    return out;
}
