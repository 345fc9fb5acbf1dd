/*
 * Measures, compares and lower-cases the null-terminated text at m_text without copying it.
 */
#include "CXmlName.h"

#include <string_view>

char16_t CXmlName::s_empty[1] = {0};

int CXmlName::GetLength() const {
    return static_cast<int>(std::char_traits<char16_t>::length(m_text));
}

// A null argument compares as empty text.
int CXmlName::Compare(const char16_t* other) const {
    // The order of CString::Compare: code unit by code unit.
    return std::u16string_view(m_text).compare(other ? other : u"");
}

int CXmlName::CompareNoCase(const char16_t* other) const {
    return CompareTextNoCase(m_text, other);
}

CXmlName& CXmlName::MakeLower() {
    // One unit replaces one unit, so the length stays and no storage is needed.
    for (char16_t* c = m_text; *c; ++c)
        *c = CharToLower(*c);
    return *this;
}
