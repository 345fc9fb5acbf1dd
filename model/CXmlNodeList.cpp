/*
 * Walks and extends the chain of siblings. A POSITION is the node's own address, so GetNext needs
 * a non-null one, and AddTail relinks the node it is given.
 */
#include "CXmlNodeList.h"

#include "CXmlNode.h"

CXmlNode* CXmlNodeList::GetNext(POSITION& pos) const {
    auto* node = reinterpret_cast<CXmlNode*>(pos);
    pos = reinterpret_cast<POSITION>(node->m_nextSibling);
    return node;
}

void CXmlNodeList::AddTail(CXmlNode* node) {
    node->m_nextSibling = nullptr;
    if (m_tail)
        m_tail->m_nextSibling = node;
    else
        m_head = node;
    m_tail = node;
    ++m_count;
}
