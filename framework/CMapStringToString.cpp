#include "CMapStringToString.h"

bool CMapStringToString::Lookup(const CString& key, CString& value) const {
    auto it = m_index.find(key);
    if (it == m_index.end())
        return false;
    value = m_entries[it->second].value;
    return true;
}

void CMapStringToString::SetAt(const CString& key, const CString& value) {
    (*this)[key] = value;
}

CString& CMapStringToString::operator[](const CString& key) {
    auto it = m_index.find(key);
    if (it != m_index.end())
        return m_entries[it->second].value;
    m_index.emplace(key, m_entries.size());
    m_entries.push_back(Entry{key, CString(), true});
    return m_entries.back().value;
}

bool CMapStringToString::RemoveKey(const CString& key) {
    auto it = m_index.find(key);
    if (it == m_index.end())
        return false;
    m_entries[it->second].live = false;
    m_entries[it->second].key.Empty();
    m_entries[it->second].value.Empty();
    m_index.erase(it);
    if (m_entries.size() > 16 && m_index.size() * 2 < m_entries.size())
        Compact();
    return true;
}

void CMapStringToString::RemoveAll() {
    m_entries.clear();
    m_index.clear();
}

void CMapStringToString::Compact() {
    std::vector<Entry> live;
    live.reserve(m_index.size());
    for (auto& e : m_entries)
        if (e.live)
            live.push_back(std::move(e));
    m_entries.swap(live);
    m_index.clear();
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_index.emplace(m_entries[i].key, i);
}

POSITION CMapStringToString::Skip(size_t from) const {
    while (from < m_entries.size() && !m_entries[from].live)
        ++from;
    if (from >= m_entries.size())
        return nullptr;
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
