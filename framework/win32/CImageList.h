// An image list, destroyed with its owner. Controls given the list only
// borrow it: the owner must outlive them or take it back first.
#pragma once

#include "../Platform.h"

#include <commctrl.h>

class CImageList {
public:
    CImageList() = default;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;
    ~CImageList() { DeleteImageList(); }

    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    // Copies the icon; the caller keeps its own.
    int Add(HICON icon) { return ImageList_AddIcon(m_hImageList, icon); }
    int Add(HBITMAP image, HBITMAP mask) { return ImageList_Add(m_hImageList, image, mask); }
    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    BOOL Draw(HDC dc, int image, POINT at, UINT style) const {
        return ImageList_Draw(m_hImageList, image, dc, at.x, at.y, style);
    }
    BOOL DeleteImageList();
    // Takes over a list (destroying the one held) or gives it away.
    void Attach(HIMAGELIST list);
    HIMAGELIST Detach();

    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }

private:
    HIMAGELIST m_hImageList = nullptr;
};
