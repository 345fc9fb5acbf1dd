// Drawing without flicker: a memory device context with a bitmap of the
// target's size selected into it; Flush copies the picture to the target in
// one step. The bitmap is selected out before it and the context are deleted
// (members go in reverse order).
#pragma once

#include "CGdiObject.h"
#include "CMemoryDC.h"
#include "CSelectGuard.h"

class COffscreenDC {
public:
    // A buffer for the rectangle of target (in target's coordinates).
    COffscreenDC(HDC target, const RECT& area)
        : m_target(target), m_area(area), m_dc(target),
          m_bitmap(::CreateCompatibleBitmap(target, Width(), Height())), m_select(m_dc, m_bitmap) {
        // Drawing uses the target's coordinates.
        if (m_dc)
            ::SetWindowOrgEx(m_dc, area.left, area.top, nullptr);
    }

    // False when the context or the bitmap could not be made: draw directly.
    explicit operator bool() const { return m_dc && m_select; }
    HDC Get() const { return m_dc; }
    operator HDC() const { return m_dc; }

    BOOL Flush() const {
        return ::BitBlt(m_target, m_area.left, m_area.top, Width(), Height(), m_dc, m_area.left,
                        m_area.top, SRCCOPY);
    }

private:
    int Width() const { return m_area.right - m_area.left; }
    int Height() const { return m_area.bottom - m_area.top; }

    HDC m_target;
    RECT m_area;
    CMemoryDC m_dc;
    CGdiObject<HBITMAP> m_bitmap;
    CSelectGuard m_select;
};
