// A memory device context compatible with the screen, deleted when the owner
// goes. Objects selected into it must be selected out first (CSelectGuard).
#pragma once

#include "../Platform.h"

class CMemoryDC {
public:
    CMemoryDC() : m_dc(::CreateCompatibleDC(nullptr)) {}
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;
    ~CMemoryDC() {
        if (m_dc)
            ::DeleteDC(m_dc);
    }

    HDC Get() const { return m_dc; }
    operator HDC() const { return m_dc; }

private:
    HDC m_dc;
};
