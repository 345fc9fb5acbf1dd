#include "CMenuBarItem.h"

#include "../framework/CArchive.h"

#include <utility>
#include <vector>

IMPLEMENT_SERIAL(CMenuBarItem, CObject, 1)

// Smallest item a block can hold: five texts of one length byte and an empty count.
static constexpr ULONGLONG kMinItemBytes = 5 * 1 + 2;

CMenuBarItem::CMenuBarItem(const CMenuBarItem& other) : CObject(other) {
    *this = other;
}

CMenuBarItem& CMenuBarItem::operator=(const CMenuBarItem& other) {
    if (this == &other)
        return *this;
    CopyItemTexts(other, *this);
    m_children.Copy(other.m_children);
    return *this;
}

void CMenuBarItem::Serialize(CArchive& ar) {
    int itemsLeft = kMaxItems;
    if (ar.IsStoring())
        Store(ar, itemsLeft);
    else
        Load(ar, itemsLeft);
}

namespace {
// Counts one item against the block's bound.
void TakeOneItem(CArchive& ar, int& itemsLeft) {
    if (itemsLeft <= 0)
        ar.Fail(CArchiveException::badData);
    --itemsLeft;
}
} // namespace

// Each item is one level of the tree. The same bound as stored menu trees: a
// block from another program that nests deeper is bad data rather than a
// stack overflow, and a tree deeper than that is never written.
void CMenuBarItem::Store(CArchive& ar, int& itemsLeft) const {
    TakeOneItem(ar, itemsLeft);
    CArchive::Nesting level(ar);
    ar << m_text << m_url << m_target << m_icon << m_textCopy;
    StoreList(ar, m_children, itemsLeft);
}

void CMenuBarItem::Load(CArchive& ar, int& itemsLeft) {
    TakeOneItem(ar, itemsLeft);
    CArchive::Nesting level(ar);
    ar >> m_text >> m_url >> m_target >> m_icon >> m_textCopy;
    LoadList(ar, m_children, itemsLeft);
}

void CMenuBarItem::StoreList(CArchive& ar, const CMenuBarItemArray& items, int& itemsLeft) {
    ar.WriteCount(static_cast<ULONGLONG>(items.GetSize()));
    for (int i = 0; i < items.GetSize(); ++i)
        items[i].Store(ar, itemsLeft);
}

void CMenuBarItem::LoadList(CArchive& ar, CMenuBarItemArray& items, int& itemsLeft) {
    // The count is checked against the bytes left before anything is
    // allocated; the items grow with what was actually read.
    ULONGLONG count = ar.ReadCount(kMinItemBytes);
    if (count > 0x7FFFFFFF)
        ar.Fail(CArchiveException::badData); // more than an array can index
    std::vector<CMenuBarItem> read;
    for (ULONGLONG i = 0; i < count; ++i) {
        read.emplace_back();
        read.back().Load(ar, itemsLeft);
    }
    items.SetSize(static_cast<int>(read.size()));
    for (size_t i = 0; i < read.size(); ++i)
        items[static_cast<int>(i)] = std::move(read[i]);
}
