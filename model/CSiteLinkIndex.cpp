#include "CSiteLinkIndex.h"

#include "CXmlDocument.h"

#include <vector>

CSiteLinkIndex::CSiteLinkIndex(const CXmlDocument* site) {
    if (!site)
        return;
    // Every element below the root, as FindElement visits them; an explicit
    // stack, since site structures may nest as deep as they are long.
    std::vector<const CXmlNode*> pending;
    for (POSITION at = site->m_root.m_childNodes.GetHeadPosition(); at;)
        pending.push_back(site->m_root.m_childNodes.GetNext(at));
    while (!pending.empty()) {
        const CXmlNode* element = pending.back();
        pending.pop_back();
        // Empty ones too: an element without the attribute matches a value
        // that CompareNoCase sees as empty (one that begins with U+0000).
        m_urls.insert(Folded(CXmlDocument::GetAttribute(element, u"url")));
        m_names.insert(Folded(CXmlDocument::GetAttribute(element, u"name")));
        for (POSITION at = element->m_childNodes.GetHeadPosition(); at;)
            pending.push_back(element->m_childNodes.GetNext(at));
    }
}

std::u16string CSiteLinkIndex::Folded(const CString& text) {
    std::u16string folded;
    for (int i = 0; i < text.GetLength() && text[i] != u'\0'; ++i)
        folded.push_back(CharToLower(text[i]));
    return folded;
}

bool CSiteLinkIndex::Has(const std::unordered_set<std::u16string>& values, const CString& value) {
    // An empty value finds nothing, as FindElement finds nothing for it.
    return !value.IsEmpty() && values.count(Folded(value)) != 0;
}
