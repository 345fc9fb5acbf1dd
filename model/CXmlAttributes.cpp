/*
 * Searches and walks an element's attribute array in place, copying names and values out as
 * CString; a POSITION is simply a pointer to the next Entry.
 */
#include "CXmlAttributes.h"

bool CXmlAttributes::Lookup(const char16_t* key, CString& value) const {
    if (!m_array || !key)
        return false;
    for (size_t i = 0; i < m_array->count; ++i) {
        const Entry& e = m_array->Entries()[i];
        uint32_t n = 0;
        while (n < e.nameLength && key[n] == e.name[n])
            ++n;
        // Both must end together: for the name "url", the key "ur" stops at 2 and "urls" still has
        // a character at 3. On a miss, value is left untouched.
        if (n == e.nameLength && key[n] == 0) {
            value = CString(e.value, static_cast<int>(e.valueLength));
            return true;
        }
    }
    return false;
}

POSITION CXmlAttributes::GetStartPosition() const {
    return IsEmpty() ? nullptr : reinterpret_cast<POSITION>(const_cast<Entry*>(m_array->Entries()));
}

void CXmlAttributes::GetNextAssoc(POSITION& pos, CString& key, CString& value) const {
    const auto* e = reinterpret_cast<const Entry*>(pos);
    key = CString(e->name, static_cast<int>(e->nameLength));
    value = CString(e->value, static_cast<int>(e->valueLength));
    ++e;
    pos = e == m_array->Entries() + m_array->count
              ? nullptr
              : reinterpret_cast<POSITION>(const_cast<Entry*>(e));
}
