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
    CArchive::Nesting level(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<ULONGLONG>(items.GetSize()));
        for (int i = 0; i < items.GetSize(); ++i)
            items[i].Serialize(ar);
        return;
    }
    ULONGLONG count = ar.ReadCount(kMinStoredItemBytes);
    items.RemoveAll();
    // Items are appended as they are read, so memory follows the bytes
    // actually present rather than the stored count.
    for (ULONGLONG i = 0; i < count; ++i)
        items.AddNew().Serialize(ar);
}
