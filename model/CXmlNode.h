// One element of the site structure: name, attributes and child elements.
// The document makes its elements in its own storage (CXmlArena) and frees
// them together, so an element owns nothing on the heap and costs tens of
// bytes, whatever the markup.
#pragma once

#include "../framework/CObject.h"
#include "CXmlAttributes.h"
#include "CXmlName.h"
#include "CXmlNodeList.h"

class CXmlNode : public CObject {
public:
    CXmlNode() = default;
    CXmlNode(const CXmlNode&) = delete;
    CXmlNode& operator=(const CXmlNode&) = delete;
    ~CXmlNode() override;

    CXmlName m_name;
    CXmlNodeList m_childNodes; // in document order
    CXmlAttributes m_attributes;
    CXmlNode* m_parent = nullptr;
    POSITION m_cursor = nullptr;

private:
    friend class CXmlNodeList;
    CXmlNode* m_nextSibling = nullptr;
};
