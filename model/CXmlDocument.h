// Small parser for the host's site-structure markup: elements, quoted
// attributes, closing and self-closing tags; comments, declarations and
// processing instructions are skipped and text content is dropped.
#pragma once

#include "CXmlNode.h"

#include <memory>
#include <string>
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
    // The tag's content (its text less the angle brackets and the slashes
    // that make it closing or self-closing) goes to m_content, whose room is
    // kept from tag to tag.
    TagKind Classify(const char16_t* tag, size_t length);
    static void SplitContent(const std::u16string& content, CXmlNode& node);
    void OnTag(const char16_t* tag, size_t length);

    // The elements of one parse live in blocks of nodes that the document
    // frees all at once, rather than one heap block per element.
    CXmlNode* NewNode();
    std::vector<std::unique_ptr<CXmlNode[]>> m_blocks;
    size_t m_blockSize = 0; // nodes in the last block
    size_t m_blockUsed = 0; // of them handed out

    std::u16string m_content;
};
