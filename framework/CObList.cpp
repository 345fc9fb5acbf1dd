/*
 * Keeps entries in a two-way chain of nodes and hands out each node's address as the POSITION that
 * callers hold. Both adds take their node from NewNode, and RemoveAt puts it back on m_free for a
 * later add to reuse. A POSITION therefore holds good until its entry is removed or RemoveAll
 * runs.
 */
#include "CObList.h"

CObList::CNode* CObList::NewNode(CNode* next, CNode* prev, CObject* data) {
    if (!m_free) {
        CBlock* block = new CBlock;
        block->next = m_blocks;
        m_blocks = block;
        // Each node is pushed in front of the last, so nodes[9] is handed out first and nodes[0]
        // last.
        for (CNode& n : block->nodes) {
            n.next = m_free;
            m_free = &n;
        }
    }
    CNode* n = m_free;
    m_free = n->next;
    *n = CNode{next, prev, data};
    return n;
}

POSITION CObList::AddTail(CObject* object) {
    CNode* n = NewNode(nullptr, m_tail, object);
    if (m_tail)
        m_tail->next = n;
    else
        m_head = n;
    m_tail = n;
    ++m_count;
    return reinterpret_cast<POSITION>(n);
}

POSITION CObList::AddHead(CObject* object) {
    CNode* n = NewNode(m_head, nullptr, object);
    if (m_head)
        m_head->prev = n;
    else
        m_tail = n;
    m_head = n;
    ++m_count;
    return reinterpret_cast<POSITION>(n);
}

// pos moves on before the entry is returned, so a caller may remove that entry and continue; after
// the tail pos is null.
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
    n->next = m_free;
    m_free = n;
    --m_count;
}

void CObList::RemoveAll() {
    while (m_blocks) {
        CBlock* next = m_blocks->next;
        delete m_blocks;
        m_blocks = next;
    }
    m_free = m_head = m_tail = nullptr;
    m_count = 0;
}

// With 3 entries, index 3 walks off the tail and gives null.
POSITION CObList::FindIndex(int index) const {
    if (index < 0)
        return nullptr;
    CNode* n = m_head;
    while (n && index--)
        n = n->next;
    return reinterpret_cast<POSITION>(n);
}
