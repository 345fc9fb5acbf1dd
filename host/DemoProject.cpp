/*
 * Builds a demo's items and styles inside a live extension object and returns the record that
 * object stores, adding nested items by recursion.
 */
#include "DemoProject.h"

#include "../core/CVelmoraExtension.h"
#include "../core/OwnedExtension.h"

namespace {
void AddItems(CMenuItemArray& list, const std::vector<DemoItem>& items, bool textCopies) {
    for (const DemoItem& demo : items) {
        CMenuItem& item = list.AddNew();
        item.m_text = demo.text;
        item.m_url = demo.url;
        item.m_target = demo.target;
        item.m_icon = demo.icon;
        if (textCopies)
            item.m_textCopy = demo.text;
        AddItems(item.m_children, demo.children, textCopies);
    }
}
} // namespace

std::vector<BYTE> DemoProject::Record() const {
    Extension e(new CVelmoraExtension);
    // The object starts with default items, which would otherwise stay ahead of the demo's own.
    e->m_items.RemoveAll();
    AddItems(e->m_items, items, textCopies);
    // As the host and the sheet do: name the layout, confirm its style.
    for (const auto& size : breakpointFontSizes) {
        e->LoadBreakpointData(size.first, 0);
        e->m_style.m_fontSize = size.second;
        e->StoreBreakpointData();
    }
    // Last, so the object is back on the default layout when its record is taken.
    e->LoadBreakpointData(-1, 0);
    e->m_style = style;
    e->StoreBreakpointData();
    return StoredRecord(*e);
}
