// The name of one site-structure element. Its characters live in the
// document's storage (CXmlArena), null-terminated; an element without a name
// shares one empty text. Readers compare it and may lower-case it in place.
#pragma once

#include "../framework/CString.h"

#include <string>

class CXmlName {
public:
    bool IsEmpty() const { return *m_text == 0; }
    int GetLength() const;
    const char16_t* GetString() const { return m_text; }
    CString ToString() const { return CString(m_text); }
    std::string ToUtf8() const { return ToString().ToUtf8(); }

    int Compare(const char16_t* other) const;
    int CompareNoCase(const char16_t* other) const;
    // Lower-casing keeps the length, so it is done where the characters are.
    CXmlName& MakeLower();

    friend bool operator==(const CXmlName& a, const char16_t* b) { return a.Compare(b) == 0; }
    friend bool operator!=(const CXmlName& a, const char16_t* b) { return a.Compare(b) != 0; }
    friend bool operator==(const CXmlName& a, const CString& b) { return a.Compare(b) == 0; }
    friend bool operator!=(const CXmlName& a, const CString& b) { return a.Compare(b) != 0; }

private:
    friend class CXmlDocument;
    static char16_t s_empty[1]; // never written: lower-casing stops at the null
    char16_t* m_text = s_empty;
};
