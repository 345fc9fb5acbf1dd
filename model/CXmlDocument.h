// Small parser for the host's site-structure markup: elements, quoted
// attributes, closing and self-closing tags; comments, declarations and
// processing instructions are skipped and text content is dropped.
#pragma once

#include "CXmlArena.h"
#include "CXmlNode.h"
#include "CXmlTagBuffer.h"

#include <string_view>
#include <unordered_map>
#include <vector>

class CXmlDocument {
public:
    CXmlDocument();
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;
    virtual ~CXmlDocument();

    int Parse(const char16_t* text);
    void Reset();
    CXmlNode* GetFirstChild(CXmlNode* element);
    CXmlNode* GetNextChild(CXmlNode* element);
    static CString GetAttribute(const CXmlNode* element, const char16_t* name);

    CXmlNode m_root;
    CXmlNode* m_current;

private:
    enum TagKind { opening, selfClosing, closing, skip };
    // The tag [tag, end) runs from its "<" (or is empty for a ">" between
    // tags) to just before its ">". Its content (less the angle brackets and
    // the slashes that make it closing or self-closing) goes to m_content.
    TagKind Classify(const char16_t* tag, const char16_t* end);
    void SplitContent(CXmlNode& node);
    void SetAttributes(CXmlNode& node);
    void OnTag(const char16_t* tag, const char16_t* end);

    // Every element but the root, and every name and value, lives here.
    CXmlArena m_arena;
    // Kept from tag to tag: the content of the tag being read, and the
    // attributes of its element before they move to the arena.
    CXmlTagBuffer m_content;
    std::vector<CXmlAttributes::Entry> m_pending;
    std::unordered_map<std::u16string_view, size_t> m_pendingIndex; // for many attributes
};
