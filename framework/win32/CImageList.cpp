/*
 * Creates, takes over and gives away an image list; Create and Attach both destroy the list held
 * before.
 */
#include "CImageList.h"

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
    DeleteImageList();
    m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
    return m_hImageList != nullptr;
}

BOOL CImageList::DeleteImageList() {
    if (!m_hImageList)
        return FALSE;
    ImageList_Destroy(m_hImageList);
    m_hImageList = nullptr;
    return TRUE;
}

void CImageList::Attach(HIMAGELIST list) {
    DeleteImageList();
    m_hImageList = list;
}

// Clearing the member passes ownership to the caller, so the destructor leaves the list alone.
HIMAGELIST CImageList::Detach() {
    HIMAGELIST list = m_hImageList;
    m_hImageList = nullptr;
    return list;
}
