// The child elements of one site-structure element, in document order. The
// list is linked through the children themselves (CXmlNode::m_nextSibling),
// so it costs no storage of its own; the elements belong to the document.
#pragma once

#include "../framework/Position.h"

class CXmlNode;

class CXmlNodeList {
public:
    int GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    POSITION GetHeadPosition() const { return reinterpret_cast<POSITION>(m_head); }
    CXmlNode* GetHead() const { return m_head; }
    CXmlNode* GetTail() const { return m_tail; }
    // The element at pos; pos moves to the next one (null after the last).
    CXmlNode* GetNext(POSITION& pos) const;

private:
    friend class CXmlDocument;
    void AddTail(CXmlNode* node);
    void Clear() {
        m_head = m_tail = nullptr;
        m_count = 0;
    }

    CXmlNode* m_head = nullptr;
    CXmlNode* m_tail = nullptr;
    int m_count = 0;
};
