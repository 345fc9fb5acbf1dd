// Small parser for the host's site-structure markup: elements, quoted
// attributes, closing and self-closing tags; comments, declarations and
// processing instructions are skipped and text content is dropped.
#pragma once

#include "CXmlNode.h"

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
    static TagKind Classify(const char16_t* tag, size_t length, CString& content);
    static void SplitContent(const CString& content, CXmlNode& node);
    void OnTag(const char16_t* tag, size_t length);
};
