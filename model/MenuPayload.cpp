#include "MenuPayload.h"

#include "../framework/CArchive.h"

#include <utility>

namespace {
// Runs one archive operation on the file and turns its error into a result.
template <class Operation>
MenuPayloadResult RunArchive(CFile& file, UINT mode, Operation operation) {
    MenuPayloadResult result;
    try {
        CArchive ar(&file, mode);
        operation(ar);
    } catch (const CArchiveException& error) {
        result.m_status = error.m_cause;
        result.m_offset = error.m_offset;
        return result;
    }
    result.m_offset = file.GetPosition();
    return result;
}

// Appends a converted copy of every item of from to to, each with its
// subtree. The list is sized once, so a long menu converts in one pass.
template <class FromArray, class ToArray> void AppendConverted(const FromArray& from, ToArray& to) {
    const int first = to.GetSize();
    to.SetSize(first + from.GetSize());
    for (int i = 0; i < from.GetSize(); ++i) {
        CopyItemTexts(from[i], to[first + i]);
        AppendConverted(from[i].m_children, to[first + i].m_children);
    }
}
} // namespace

void CopyChildrenToBarItem(const CMenuItem& source, CMenuBarItem& target) {
    AppendConverted(source.m_children, target.m_children);
}

void CopyChildrenToMenuItem(const CMenuBarItem& source, CMenuItem& target) {
    AppendConverted(source.m_children, target.m_children); // new items are expanded
}

CMenuBarItemArray BarItemsFromMenu(const CMenuItemArray& items) {
    CMenuBarItemArray bars;
    AppendConverted(items, bars);
    return bars;
}

CMenuItemArray MenuFromBarItems(const CMenuBarItemArray& bars) {
    CMenuItemArray items;
    AppendConverted(bars, items);
    return items;
}

MenuPayloadResult WriteMenuPayload(CFile& file, const CMenuBarItemArray& items) {
    return RunArchive(file, CArchive::store, [&items](CArchive& ar) {
        int itemsLeft = CMenuBarItem::kMaxItems;
        CMenuBarItem::StoreList(ar, items, itemsLeft);
    });
}

MenuPayloadResult ReadMenuPayload(CFile& file, CMenuBarItemArray& items) {
    CMenuBarItemArray read;
    MenuPayloadResult result = RunArchive(file, CArchive::load, [&read](CArchive& ar) {
        int itemsLeft = CMenuBarItem::kMaxItems;
        CMenuBarItem::LoadList(ar, read, itemsLeft);
    });
    if (result.Succeeded())
        items = std::move(read);
    return result;
}
