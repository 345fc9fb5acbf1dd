// The "url" and "name" values of every element of one site structure, for
// telling many links of a menu at once whether the site holds their page:
// one walk of the site, then each question in constant time, where asking
// the site itself walks it for every link (CLinkForm::FindElement). Values
// match as CString::CompareNoCase compares them.
#pragma once

#include "../framework/CString.h"

#include <string>
#include <unordered_set>

class CXmlDocument;

class CSiteLinkIndex {
public:
    explicit CSiteLinkIndex(const CXmlDocument* site);

    // Whether some element has the value as its "url" (or "name").
    bool HasUrl(const CString& value) const { return Has(m_urls, value); }
    bool HasName(const CString& value) const { return Has(m_names, value); }

private:
    // The text as CompareNoCase sees it: folded, up to its first U+0000.
    static std::u16string Folded(const CString& text);
    static bool Has(const std::unordered_set<std::u16string>& values, const CString& value);

    std::unordered_set<std::u16string> m_urls;
    std::unordered_set<std::u16string> m_names;
};
