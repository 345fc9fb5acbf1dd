#include "CObList.h"

POSITION CObList::AddTail(CObject* object) {
    CNode* n = new CNode{nullptr, m_tail, object};
    if (m_tail)
        m_tail->next = n;
    else
        m_head = n;
    m_tail = n;
    ++m_count;
    return reinterpret_cast<POSITION>(n);
}

POSITION CObList::AddHead(CObject* object) {
    CNode* n = new CNode{m_head, nullptr, object};
    if (m_head)
        m_head->prev = n;
    else
        m_tail = n;
    m_head = n;
    ++m_count;
    return reinterpret_cast<POSITION>(n);
}

CObject*& CObList::GetNext(POSITION& pos) const {
    CNode* n = Node(pos);
    pos = reinterpret_cast<POSITION>(n->next);
    return n->data;
}

CObject*& CObList::GetPrev(POSITION& pos) const {
    CNode* n = Node(pos);
    pos = reinterpret_cast<POSITION>(n->prev);
    return n->data;
}

void CObList::RemoveAt(POSITION pos) {
    CNode* n = Node(pos);
    (n->prev ? n->prev->next : m_head) = n->next;
    (n->next ? n->next->prev : m_tail) = n->prev;
    delete n;
    --m_count;
}

void CObList::RemoveAll() {
    for (CNode* n = m_head; n;) {
        CNode* next = n->next;
        delete n;
        n = next;
    }
    m_head = m_tail = nullptr;
    m_count = 0;
}

POSITION CObList::FindIndex(int index) const {
    if (index < 0)
        return nullptr;
    CNode* n = m_head;
    while (n && index--)
        n = n->next;
    return reinterpret_cast<POSITION>(n);
}
