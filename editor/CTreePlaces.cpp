#include "CTreePlaces.h"

#include <vector>

void CTreePlaces::Clear() {
    m_places.clear();
    m_doubtful.clear();
    m_places[TVI_ROOT] = Place{};
    m_broken = false;
}

CTreePlaces::Place* CTreePlaces::Find(HTREEITEM item) {
    auto it = m_places.find(item);
    return it == m_places.end() ? nullptr : &it->second;
}

const CTreePlaces::Place* CTreePlaces::Find(HTREEITEM item) const {
    auto it = m_places.find(item);
    return it == m_places.end() ? nullptr : &it->second;
}

void CTreePlaces::Inserted(HTREEITEM item, HTREEITEM parent, HTREEITEM insertAfter,
                           const CMenuItem* data, bool expanded) {
    if (m_broken)
        return; // nothing reads them again before Clear
    if (!parent)
        parent = TVI_ROOT;
    Place* up = Find(parent);
    if (!up || !item || item == TVI_ROOT || Find(item)) {
        m_broken = true;
        return;
    }
    HTREEITEM prev = nullptr; // the sibling before the new item
    if (insertAfter == TVI_LAST) {
        prev = up->last;
    } else if (insertAfter != TVI_FIRST) {
        const Place* after = Find(insertAfter);
        if (!after || after->parent != parent) {
            m_broken = true; // TVI_SORT, or a place the records cannot tell
            return;
        }
        prev = insertAfter;
    }
    try {
        // The record first: when memory runs out there, no neighbour names
        // an item the records do not hold. Elements stay where they are
        // when the table grows, so up still points at the parent's.
        Place& place = m_places.emplace(item, Place{}).first->second;
        place.parent = parent;
        place.data = data;
        place.expanded = expanded;
        place.prev = prev;
        place.next = prev ? Find(prev)->next : up->first;
        (place.next ? Find(place.next)->prev : up->last) = item;
        (prev ? Find(prev)->next : up->first) = item;
        // A caller may open the parent next; the insertion itself may too.
        Doubt(parent);
    } catch (...) {
        m_broken = true; // the walks go through the control
    }
}

void CTreePlaces::Deleted(HTREEITEM item) {
    if (m_broken)
        return;
    Place* place = Find(item);
    if (!place || item == TVI_ROOT)
        return;
    try {
        if (Place* up = Find(place->parent)) {
            (place->prev ? Find(place->prev)->next : up->first) = place->next;
            (place->next ? Find(place->next)->prev : up->last) = place->prev;
            // A parent that lost its last child may be shown closed.
            Doubt(place->parent);
        }
        // The subtree goes with the item, whatever order the control
        // announces its members in.
        std::vector<HTREEITEM> gone{item};
        while (!gone.empty()) {
            HTREEITEM next = gone.back();
            gone.pop_back();
            const Place* p = Find(next);
            if (!p)
                continue;
            for (HTREEITEM child = p->first; child; child = Find(child)->next)
                gone.push_back(child);
            m_doubtful.erase(next);
            m_places.erase(next);
        }
    } catch (...) {
        m_broken = true;
    }
}

void CTreePlaces::SetExpanded(HTREEITEM item, bool expanded) {
    if (Place* place = Find(item)) {
        place->expanded = expanded;
        m_doubtful.erase(item);
    }
}

void CTreePlaces::Doubt(HTREEITEM item) {
    if (m_broken || !item || item == TVI_ROOT || !Find(item))
        return;
    try {
        m_doubtful.insert(item);
    } catch (...) {
        m_broken = true; // a state it cannot doubt could be read wrong
    }
}

void CTreePlaces::DoubtAncestors(HTREEITEM item) {
    for (const Place* place = Find(item); place && place->parent != TVI_ROOT;
         place = Find(place->parent))
        Doubt(place->parent);
}

bool CTreePlaces::Settle(int count, const std::function<bool(HTREEITEM)>& read) {
    if (!Follows(count))
        return false;
    for (HTREEITEM item : m_doubtful)
        Find(item)->expanded = read(item);
    m_doubtful.clear();
    return true;
}

bool CTreePlaces::Follows(int count) const {
    return !m_broken && count >= 0 && static_cast<size_t>(count) + 1 == m_places.size();
}

void CTreePlaces::SetImage(HTREEITEM item, int image) {
    if (Place* place = Find(item))
        place->image = image;
}

int CTreePlaces::Image(HTREEITEM item) const {
    const Place* place = Find(item);
    return place ? place->image : -1;
}

HTREEITEM CTreePlaces::FirstChild(HTREEITEM item) const {
    const Place* place = Find(item);
    return place ? place->first : nullptr;
}

HTREEITEM CTreePlaces::NextSibling(HTREEITEM item) const {
    const Place* place = Find(item);
    return place ? place->next : nullptr;
}

const CMenuItem* CTreePlaces::Data(HTREEITEM item) const {
    const Place* place = Find(item);
    return place ? place->data : nullptr;
}

bool CTreePlaces::IsExpanded(HTREEITEM item) const {
    const Place* place = Find(item);
    return place && place->expanded;
}
