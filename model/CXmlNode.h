// One element of the site structure: name, attributes and child elements.
#pragma once

#include "../framework/CMapStringToString.h"
#include "../framework/CObList.h"
#include "../framework/CString.h"

class CXmlNode : public CObject {
public:
    CXmlNode() = default;
    CXmlNode(const CXmlNode&) = delete;
    CXmlNode& operator=(const CXmlNode&) = delete;
    ~CXmlNode() override;

    // Destroys every child and its subtree (the nodes a document made in its
    // own storage are emptied here and freed with the document's storage).
    void DeleteChildren();

    CString m_name;
    CObList m_childNodes; // owned CXmlNode objects, in document order
    CMapStringToString m_attributes;
    CXmlNode* m_parent = nullptr;
    POSITION m_cursor = nullptr;

private:
    friend class CXmlDocument;
    bool m_inDocumentStorage = false;
};
