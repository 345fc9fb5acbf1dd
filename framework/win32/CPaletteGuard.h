// Selects a logical palette into a device context (as a foreground palette)
// and realises it for the guard's lifetime; selects the previous palette
// back when it goes.
#pragma once

#include "../Platform.h"

class CPaletteGuard {
public:
    CPaletteGuard(HDC dc, HPALETTE palette)
        : m_dc(dc), m_previous(dc && palette ? ::SelectPalette(dc, palette, FALSE) : nullptr) {
        if (m_previous)
            ::RealizePalette(dc);
    }
    CPaletteGuard(const CPaletteGuard&) = delete;
    CPaletteGuard& operator=(const CPaletteGuard&) = delete;
    ~CPaletteGuard() {
        if (m_previous)
            ::SelectPalette(m_dc, m_previous, FALSE);
    }

private:
    HDC m_dc;
    HPALETTE m_previous;
};
