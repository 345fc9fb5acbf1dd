// The attributes of one site-structure element, in the order they were first
// written: an array in the document's storage (CXmlArena), set once by the
// parser. Names compare with case.
#pragma once

#include "../framework/CString.h"
#include "../framework/Position.h"

#include <cstdint>

class CXmlAttributes {
public:
    struct Entry {
        const char16_t* name; // null-terminated, in the document's storage
        const char16_t* value;
        uint32_t nameLength;
        uint32_t valueLength;
    };

    int GetCount() const { return m_array ? static_cast<int>(m_array->count) : 0; }
    bool IsEmpty() const { return GetCount() == 0; }
    bool Lookup(const char16_t* key, CString& value) const;
    POSITION GetStartPosition() const;
    void GetNextAssoc(POSITION& pos, CString& key, CString& value) const;

private:
    friend class CXmlDocument;
    // The count, followed in the same block by that many entries.
    struct Array {
        size_t count;
        const Entry* Entries() const { return reinterpret_cast<const Entry*>(this + 1); }
    };
    const Array* m_array = nullptr;
};
