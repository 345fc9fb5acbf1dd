#include "CMenuItem.h"

#include "../framework/CArchive.h"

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
    // Items are read in place. The room grows with what was actually read,
    // at most doubling (never ahead of the bytes present: a nested list of a
    // damaged record may announce far more than follows), and reaches the
    // stored count exactly, so that a long list is moved a few times at most.
    for (ULONGLONG i = 0; i < count; ++i) {
        if (items.GetSize() == items.GetCapacity()) {
            ULONGLONG room = 2 * static_cast<ULONGLONG>(items.GetSize());
            if (room < 16)
                room = 16;
            items.GrowTo(static_cast<int>(room < count ? room : count));
        }
        // A failure leaves the items read so far, the last one partly.
        items.AddNew().Serialize(ar);
    }
}