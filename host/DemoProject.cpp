#include "DemoProject.h"

#include "../framework/CArchive.h"
#include "../framework/CMemFile.h"

namespace {
void WriteItems(CArchive& ar, const std::vector<DemoItem>& items, bool textCopies) {
    ar.WriteCount(items.size());
    for (const DemoItem& item : items) {
        ar << item.text << item.url << item.target << item.icon
           << (textCopies ? item.text : CString()) << static_cast<std::int32_t>(1);
        WriteItems(ar, item.children, textCopies);
    }
}
} // namespace

std::vector<BYTE> DemoProject::Record() const {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    static_assert(sizeof(int) == sizeof(std::int32_t), "ints are stored as 32 bits");
    ar << 102;
    WriteItems(ar, items, textCopies);
    ar << fontName << fontSize << 0 /* reserved */ << static_cast<std::uint32_t>(textColor)
       << static_cast<std::uint32_t>(textHoverColor) << static_cast<std::uint32_t>(menuBackColor)
       << static_cast<std::uint32_t>(backHoverColor) << static_cast<std::uint32_t>(menuBorderColor)
       << menuBorderWidth << fontStyle << 2 /* reserved */ << paddingLeft << paddingTop
       << paddingRight << paddingBottom << minWidth << animation << duration << easing
       << placeholder << iconSize << buttonBorderRadius << buttonBorderWidth
       << static_cast<std::uint32_t>(iconColor) << static_cast<std::uint32_t>(buttonBorderColor)
       << static_cast<std::uint32_t>(buttonBackColor) << dropShadow;
    ar.WriteCount(breakpointData.size());
    for (const auto& entry : breakpointData)
        ar << entry.first << entry.second;
    ar << closeOnClick;
    return file.Bytes();
}
