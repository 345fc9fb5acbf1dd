/*
 * Keeps entries in insertion order in m_entries and finds a key by scanning them while there are
 * fewer than 16, holes included, and through m_index from then on. Insert, RemoveKey and Compact
 * keep the index in step with that limit, so Find can choose by size alone. Removal leaves a hole
 * that Skip passes over, until Compact closes the holes and renumbers the entries.
 */
#include "CMapStringToString.h"

size_t CMapStringToString::Find(const CString& key) const {
    if (m_entries.size() < kIndexedFrom) {
        for (size_t i = 0; i < m_entries.size(); ++i)
            if (m_entries[i].live && m_entries[i].key == key)
                return i;
        return kNotFound;
    }
    auto it = m_index.find(key);
    return it == m_index.end() ? kNotFound : it->second;
}

bool CMapStringToString::Lookup(const CString& key, CString& value) const {
    size_t i = Find(key);
    if (i == kNotFound)
        return false;
    value = m_entries[i].value;
    return true;
}

void CMapStringToString::SetAt(CString key, CString value) {
    size_t i = Find(key);
    if (i != kNotFound)
        m_entries[i].value = std::move(value);
    else
        Insert(std::move(key)) = std::move(value);
}

CString& CMapStringToString::operator[](const CString& key) {
    size_t i = Find(key);
    if (i != kNotFound)
        return m_entries[i].value;
    return Insert(CString(key));
}

// The key must not be present yet, so callers try Find first. The returned reference lasts only
// until a later insertion or compaction moves the entries.
CString& CMapStringToString::Insert(CString&& key) {
    if (m_entries.empty())
        m_entries.reserve(2); // most maps are an element's one or two attributes
    m_entries.push_back(Entry{std::move(key), CString(), true});
    ++m_live;
    // The 16th entry brings all live ones into the index, itself included; later ones add just
    // themselves.
    if (m_entries.size() == kIndexedFrom) {
        for (size_t e = 0; e < m_entries.size(); ++e)
            if (m_entries[e].live)
                m_index.emplace(m_entries[e].key, e);
    } else if (m_entries.size() > kIndexedFrom) {
        m_index.emplace(m_entries.back().key, m_entries.size() - 1);
    }
    return m_entries.back().value;
}

bool CMapStringToString::RemoveKey(const CString& key) {
    size_t i = Find(key);
    if (i == kNotFound)
        return false;
    // The index is searched by the key's text, so this comes before the key is emptied.
    if (m_entries.size() >= kIndexedFrom)
        m_index.erase(m_entries[i].key);
    m_entries[i].live = false;
    m_entries[i].key.Empty();
    m_entries[i].value.Empty();
    --m_live;
    // With 17 entries, dropping to 8 live ones compacts (16 < 17), while 9 do not.
    if (m_entries.size() > 16 && m_live * 2 < m_entries.size())
        Compact();
    return true;
}

void CMapStringToString::RemoveAll() {
    m_entries.clear();
    m_index.clear();
    m_live = 0;
}

void CMapStringToString::Compact() {
    std::vector<Entry> live;
    live.reserve(m_live);
    for (auto& e : m_entries)
        if (e.live)
            live.push_back(std::move(e));
    m_entries.swap(live);
    m_index.clear();
    if (m_entries.size() >= kIndexedFrom)
        for (size_t i = 0; i < m_entries.size(); ++i)
            m_index.emplace(m_entries[i].key, i);
}
POSITION CMapStringToString::Skip(size_t from) const {
    while (from < m_entries.size() && !m_entries[from].live)
        ++from;
    if (from >= m_entries.size())
        return nullptr;
    // Index plus one, so that entry 0 differs from the null that ends an iteration.
    return reinterpret_cast<POSITION>(from + 1);
}

POSITION CMapStringToString::GetStartPosition() const {
    return Skip(0);
}

void CMapStringToString::GetNextAssoc(POSITION& pos, CString& key, CString& value) const {
    size_t i = reinterpret_cast<size_t>(pos) - 1;
    key = m_entries[i].key;
    value = m_entries[i].value;
    pos = Skip(i + 1);
}
