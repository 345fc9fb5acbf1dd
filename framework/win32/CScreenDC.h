// The device context of the whole screen (a client DC without a window),
// released when the owner goes.
#pragma once

#include "../Platform.h"

class CScreenDC {
public:
    CScreenDC() : m_dc(::GetDC(nullptr)) {}
    CScreenDC(const CScreenDC&) = delete;
    CScreenDC& operator=(const CScreenDC&) = delete;
    ~CScreenDC() {
        if (m_dc)
            ::ReleaseDC(nullptr, m_dc);
    }

    HDC Get() const { return m_dc; }
    operator HDC() const { return m_dc; }

private:
    HDC m_dc;
};
