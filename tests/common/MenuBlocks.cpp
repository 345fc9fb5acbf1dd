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
    out.insert(out.end(), {0, 0}); // the deepest item's empty list
    return out;
}
