// Doubly linked list of object pointers. The list does not own the objects;
// owners delete them before RemoveAll. As the original framework's list does,
// it takes its nodes from blocks of ten, which it frees at RemoveAll: a list
// costs one heap block per ten entries, not one per entry.
#pragma once

#include "CObject.h"
#include "Position.h"

class CObList {
public:
    CObList() = default;
    CObList(const CObList&) = delete;
    CObList& operator=(const CObList&) = delete;
    ~CObList() { RemoveAll(); }

    int GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    POSITION AddTail(CObject* object);
    POSITION AddHead(CObject* object);
    POSITION GetHeadPosition() const { return reinterpret_cast<POSITION>(m_head); }
    POSITION GetTailPosition() const { return reinterpret_cast<POSITION>(m_tail); }
    CObject* GetHead() const { return m_head ? m_head->data : nullptr; }
    CObject* GetTail() const { return m_tail ? m_tail->data : nullptr; }
    CObject*& GetNext(POSITION& pos) const;
    CObject*& GetPrev(POSITION& pos) const;
    CObject*& GetAt(POSITION pos) const { return Node(pos)->data; }
    void RemoveAt(POSITION pos);
    void RemoveAll();
    POSITION FindIndex(int index) const;

private:
    struct CNode {
        CNode* next;
        CNode* prev;
        CObject* data;
    };
    static constexpr int kBlockSize = 10;
    struct CBlock {
        CBlock* next;
        CNode nodes[kBlockSize];
    };
    static CNode* Node(POSITION pos) { return reinterpret_cast<CNode*>(pos); }
    CNode* NewNode(CNode* next, CNode* prev, CObject* data);

    CBlock* m_blocks = nullptr;
    CNode* m_free = nullptr; // unused nodes of the blocks, linked by next
    CNode* m_head = nullptr;
    CNode* m_tail = nullptr;
    int m_count = 0;
};
