/*
 * Converts menu trees between their two item types and carries the bar form to and from a file.
 * The copies work level by level, keeping the order of siblings and calling themselves for each
 * item's children. Reading and writing share RunArchive, which reports an archive error as a
 * status and an offset instead of letting it reach the caller.
 */
#include "MenuPayload.h"

#include "../framework/CArchive.h"

#include <utility>

namespace {
// Runs one archive operation on the file and turns its error into a result.
template <class Operation>
MenuPayloadResult RunArchive(CFile& file, UINT mode, Operation operation) {
    MenuPayloadResult result;
    try {
        // The archive lives only inside the try block, so it is already destroyed, with its buffer
        // written out, when GetPosition is read below.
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
} // namespace

void CopyChildrenToBarItem(const CMenuItem& source, CMenuBarItem& target) {
    for (int i = 0; i < source.m_children.GetSize(); ++i) {
        const CMenuItem& child = source.m_children[i];
        // The reference stays good during the recursion, which adds to the new item's own children
        // and not to this array.
        CMenuBarItem& bar = target.m_children.AddNew();
        CopyItemTexts(child, bar);
        CopyChildrenToBarItem(child, bar);
    }
}

void CopyChildrenToMenuItem(const CMenuBarItem& source, CMenuItem& target) {
    for (int i = 0; i < source.m_children.GetSize(); ++i) {
        const CMenuBarItem& child = source.m_children[i];
        CMenuItem& item = target.m_children.AddNew(); // expanded from construction
        CopyItemTexts(child, item);
        CopyChildrenToMenuItem(child, item);
    }
}

CMenuBarItemArray BarItemsFromMenu(const CMenuItemArray& items) {
    CMenuBarItemArray bars;
    for (int i = 0; i < items.GetSize(); ++i) {
        CMenuBarItem& bar = bars.AddNew();
        CopyItemTexts(items[i], bar);
        CopyChildrenToBarItem(items[i], bar);
    }
    return bars;
}

CMenuItemArray MenuFromBarItems(const CMenuBarItemArray& bars) {
    CMenuItemArray items;
    for (int i = 0; i < bars.GetSize(); ++i) {
        CMenuItem& item = items.AddNew();
        CopyItemTexts(bars[i], item);
        CopyChildrenToMenuItem(bars[i], item);
    }
    return items;
}

MenuPayloadResult WriteMenuPayload(CFile& file, const CMenuBarItemArray& items) {
    return RunArchive(file, CArchive::store,
                      [&items](CArchive& ar) { CMenuBarItem::StoreList(ar, items); });
}

MenuPayloadResult ReadMenuPayload(CFile& file, CMenuBarItemArray& items) {
    // Loading into a local list leaves the caller's items untouched when the record fails halfway;
    // on success they are replaced, not extended.
    CMenuBarItemArray read;
    MenuPayloadResult result = RunArchive(
        file, CArchive::load, [&read](CArchive& ar) { CMenuBarItem::LoadList(ar, read); });
    if (result.Succeeded())
        items = std::move(read);
    return result;
}
