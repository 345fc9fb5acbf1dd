#include "CXmlNode.h"

#include <vector>

CXmlNode::~CXmlNode() {
    DeleteChildren();
}

void CXmlNode::DeleteChildren() {
    // Iterative, so that a site structure nested thousands of levels deep
    // cannot exhaust the stack when it is destroyed.
    std::vector<CXmlNode*> pending;
    for (POSITION pos = m_childNodes.GetHeadPosition(); pos;)
        pending.push_back(static_cast<CXmlNode*>(m_childNodes.GetNext(pos)));
    m_childNodes.RemoveAll();
    m_cursor = nullptr;
    while (!pending.empty()) {
        CXmlNode* node = pending.back();
        pending.pop_back();
        for (POSITION pos = node->m_childNodes.GetHeadPosition(); pos;)
            pending.push_back(static_cast<CXmlNode*>(node->m_childNodes.GetNext(pos)));
        node->m_childNodes.RemoveAll();
        if (!node->m_inDocumentStorage)
            delete node;
    }
}
