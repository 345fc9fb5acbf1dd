// A memory device context compatible with the screen (or with a given
// context), deleted when the owner goes. Objects selected into it must be selected out first
// (CSelectGuard).
#pragma once

#include "../Platform.h"

class CMemoryDC {
public:
    explicit CMemoryDC(HDC compatibleWith = nullptr) : m_dc(::CreateCompatibleDC(compatibleWith)) {}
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
