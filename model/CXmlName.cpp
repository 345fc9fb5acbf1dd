#include "CXmlName.h"

char16_t CXmlName::s_empty[1] = {0};

int CXmlName::GetLength() const {
    int n = 0;
    while (m_text[n])
        ++n;
    return n;
}

int CXmlName::Compare(const char16_t* other) const {
    // The order of CString::Compare: code unit by code unit.
    const char16_t* a = m_text;
    const char16_t* b = other ? other : u"";
    for (;; ++a, ++b) {
        if (*a != *b)
            return *a < *b ? -1 : 1;
        if (!*a)
            return 0;
    }
}

int CXmlName::CompareNoCase(const char16_t* other) const {
    const char16_t* a = m_text;
    const char16_t* b = other ? other : u"";
    for (;; ++a, ++b) {
        char16_t x = CharToLower(*a), y = CharToLower(*b);
        if (x != y)
            return x < y ? -1 : 1;
        if (!x)
            return 0;
    }
}

CXmlName& CXmlName::MakeLower() {
    for (char16_t* c = m_text; *c; ++c)
        *c = CharToLower(*c);
    return *this;
}
