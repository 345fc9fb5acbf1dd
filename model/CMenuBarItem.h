// One entry of a menu on the clipboard: the five texts of a menu item and its
// sub-items, without the expanded flag (pasted items always come up expanded).
#pragma once

#include "../framework/CArray.h"
#include "../framework/CObject.h"
#include "../framework/CString.h"

class CMenuBarItem;
using CMenuBarItemArray = CArray<CMenuBarItem, const CMenuBarItem&>;

class CMenuBarItem : public CObject {
    DECLARE_SERIAL(CMenuBarItem)
public:
    CMenuBarItem() = default;
    CMenuBarItem(const CMenuBarItem& other);
    CMenuBarItem& operator=(const CMenuBarItem& other);
    CMenuBarItem(CMenuBarItem&& other) noexcept = default;
    CMenuBarItem& operator=(CMenuBarItem&& other) noexcept = default;
    ~CMenuBarItem() override = default;

    // The most items a menu on the clipboard holds, counting every level:
    // a longer block is refused before it costs more than that many items'
    // time and memory, and a longer menu is not written.
    static constexpr int kMaxItems = 100000;

    // Stores or loads the five texts and then the sub-items as a list, at
    // most kMaxItems items in all.
    void Serialize(CArchive& ar) override;
    // itemsLeft is what the whole block may still hold; an item past it is
    // bad data where it starts.
    void Store(CArchive& ar, int& itemsLeft) const;
    void Load(CArchive& ar, int& itemsLeft);

    // List form: a count, then each item. Loading replaces the list's items.
    static void StoreList(CArchive& ar, const CMenuBarItemArray& items, int& itemsLeft);
    static void LoadList(CArchive& ar, CMenuBarItemArray& items, int& itemsLeft);

    CString m_text;
    CString m_url;
    CString m_target;
    CString m_icon;
    CString m_textCopy;
    CMenuBarItemArray m_children;
};

// The five texts of a menu entry onto another entry, of either kind
// (CMenuItem or CMenuBarItem); children and flags stay as they are.
template <class From, class To> void CopyItemTexts(const From& from, To& to) {
    to.m_text = from.m_text;
    to.m_url = from.m_url;
    to.m_target = from.m_target;
    to.m_icon = from.m_icon;
    to.m_textCopy = from.m_textCopy;
}
