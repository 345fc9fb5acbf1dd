// Map from text to text. Iteration follows insertion order, which keeps stored
// records reproducible; callers must not rely on any order. A small map (the
// attributes of one element, the breakpoints of one object) is searched in
// its entries alone; the hash index is built only once it holds more.
#pragma once

#include "CString.h"
#include "Position.h"

#include <unordered_map>
#include <utility>
#include <vector>

class CMapStringToString {
public:
    int GetCount() const { return static_cast<int>(m_live); }
    int GetSize() const { return GetCount(); }
    bool IsEmpty() const { return m_live == 0; }

    bool Lookup(const CString& key, CString& value) const;
    bool Lookup(const char16_t* key, CString& value) const { return Lookup(CString(key), value); }
    // Taken by value: a caller that hands over its texts (std::move) adds an
    // entry without copying them.
    void SetAt(CString key, CString value);
    CString& operator[](const CString& key);
    bool RemoveKey(const CString& key);
    void RemoveAll();

    POSITION GetStartPosition() const;
    void GetNextAssoc(POSITION& pos, CString& key, CString& value) const;

private:
    struct Hash {
        size_t operator()(const CString& s) const {
            return std::hash<std::u16string_view>()(s.View());
        }
    };
    // Erased entries leave a hole (flag false) so positions stay valid; holes
    // are squeezed out when they outnumber the live entries.
    struct Entry {
        CString key;
        CString value;
        bool live;
    };
    static constexpr size_t kIndexedFrom = 16; // entries, holes included
    static constexpr size_t kNotFound = static_cast<size_t>(-1);
    size_t Find(const CString& key) const;
    CString& Insert(CString&& key);
    void Compact();
    POSITION Skip(size_t from) const;

    std::vector<Entry> m_entries;
    std::unordered_map<CString, size_t, Hash> m_index; // empty while the map is small
    size_t m_live = 0;
};
