#include "CMenuItem.h"

#include "../framework/CArchive.h"

#include <utility>
#include <vector>

IMPLEMENT_SERIAL(CMenuItem, CObject, 1)

// Smallest stored item: five texts of one length byte, the flag and an empty count.
static constexpr ULONGLONG kMinStoredItemBytes = 5 * 1 + 4 + 2;

CMenuItem::CMenuItem(const CMenuItem& other) : CObject(other) {
    *this = other;
}

CMenuItem& CMenuItem::operator=(const CMenuItem& other) {
    if (this == &other)
        return *this;
    m_text = other.m_text;
    m_url = other.m_url;
    m_target = other.m_target;
    m_icon = other.m_icon;
    m_textCopy = other.m_textCopy;
    m_expanded = other.m_expanded;
    m_children.Copy(other.m_children);
    return *this;
}

void CMenuItem::Serialize(CArchive& ar) {
    // Each item is one level of the tree. Loading recurses once per level, so
    // a stored tree deeper than the archive's bound is bad data rather than a
    // stack overflow; storing checks the same bound, so that nothing is
    // written that could not be read back.
    CArchive::Nesting level(ar);
    if (ar.IsStoring()) {
        ar << m_text << m_url << m_target << m_icon << m_textCopy
           << static_cast<std::int32_t>(m_expanded);
    } else {
        std::int32_t expanded;
        ar >> m_text >> m_url >> m_target >> m_icon >> m_textCopy >> expanded;
        m_expanded = expanded;
    }
    SerializeList(ar, m_children);
}

void CMenuItem::SerializeList(CArchive& ar, CMenuItemArray& items) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<ULONGLONG>(items.GetSize()));
        for (int i = 0; i < items.GetSize(); ++i)
            items[i].Serialize(ar);
        return;
    }
    ULONGLONG count = ar.ReadCount(kMinStoredItemBytes);
    items.RemoveAll();
    // Items are read into a vector that grows with what was actually read
    // (never ahead of the bytes present), then moved into the array at its
    // exact size. Appending to the array itself would regrow it by at most
    // 1024 elements at a time, which makes a long list quadratic to load.
    std::vector<CMenuItem> read;
    auto keep = [&items, &read] {
        items.SetSize(static_cast<int>(read.size()));
        for (size_t i = 0; i < read.size(); ++i)
            items[static_cast<int>(i)] = std::move(read[i]);
    };
    try {
        for (ULONGLONG i = 0; i < count; ++i) {
            read.emplace_back();
            read.back().Serialize(ar);
        }
    } catch (...) {
        keep(); // the items read so far, the last one partly
        throw;
    }
    keep();
}
