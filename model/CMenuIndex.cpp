#include "CMenuIndex.h"

#include <utility>

CMenuItem* CMenuIndex::Find(CMenuItemArray& items, int number) {
    Build(items);
    if (number < 0 || static_cast<size_t>(number) >= m_items.size())
        return nullptr;
    return m_items[static_cast<size_t>(number)];
}

int CMenuIndex::Count(CMenuItemArray& items) {
    Build(items);
    return static_cast<int>(m_items.size());
}

void CMenuIndex::Build(CMenuItemArray& items) {
    if (m_tree == &items && m_changes == CMenuItemArray::Changes())
        return;
    m_items.clear();
    // Depth first without recursion: a stack of (list, next index) pairs, so
    // that the deepest stored tree needs no deeper call stack.
    std::vector<std::pair<CMenuItemArray*, int>> stack{{&items, 0}};
    while (!stack.empty()) {
        auto& top = stack.back();
        if (top.second == top.first->GetSize()) {
            stack.pop_back();
            continue;
        }
        CMenuItem& item = (*top.first)[top.second++];
        m_items.push_back(&item);
        if (item.m_children.GetSize() > 0)
            stack.emplace_back(&item.m_children, 0);
    }
    m_tree = &items;
    m_changes = CMenuItemArray::Changes();
}
