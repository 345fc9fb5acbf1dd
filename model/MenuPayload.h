// The clipboard form of a whole menu: menu items turned into CMenuBarItem
// lists and back, and the list written to and read from a block of bytes in
// the archive's count and text encodings (count, then per item the five
// texts and its sub-items' list). Nothing else is written: no class names,
// schema numbers or object references.
#pragma once

#include "../framework/CArchiveException.h"
#include "../framework/CFile.h"
#include "CMenuBarItem.h"
#include "CMenuItem.h"

// Outcome of writing or reading a block: status none when it went through,
// otherwise the archive's cause ("ends early", "bad data") and the offset in
// the block where it stopped.
struct MenuPayloadResult {
    CArchiveException::Cause m_status = CArchiveException::none;
    ULONGLONG m_offset = 0;

    bool Succeeded() const { return m_status == CArchiveException::none; }
};

// Appends a CMenuBarItem for every child of source to target's children,
// recursively; the expanded flags are dropped.
void CopyChildrenToBarItem(const CMenuItem& source, CMenuBarItem& target);
// Appends a CMenuItem (expanded) for every child of source to target's
// children, recursively.
void CopyChildrenToMenuItem(const CMenuBarItem& source, CMenuItem& target);

// Whole lists, top-level items first, each with its subtree.
CMenuBarItemArray BarItemsFromMenu(const CMenuItemArray& items);
CMenuItemArray MenuFromBarItems(const CMenuBarItemArray& items);

// Writes the list at the file's position. A tree nested deeper than the
// archive's bound, or of more than CMenuBarItem::kMaxItems items, is refused
// with bad data; what was written up to there stays in the file.
MenuPayloadResult WriteMenuPayload(CFile& file, const CMenuBarItemArray& items);
// Reads one list from the file's position and stops after it, whatever
// follows (a block may be longer than its content). items is replaced only
// when the whole list was read; after a failure it is as it was. A block
// nested deeper than the archive's bound, or holding more than CMenuBarItem::kMaxItems
// items, is bad data where the item past the bound starts.
MenuPayloadResult ReadMenuPayload(CFile& file, CMenuBarItemArray& items);
