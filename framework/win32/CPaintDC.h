// BeginPaint for the owner's lifetime, EndPaint when it goes.
#pragma once

#include "../Platform.h"

// Ties both paint calls to one window and one PAINTSTRUCT, which is why the object cannot be
// copied.
class CPaintDC {
public:
    explicit CPaintDC(HWND window) : m_window(window), m_dc(::BeginPaint(window, &m_ps)) {}
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;
    ~CPaintDC() { ::EndPaint(m_window, &m_ps); }

    HDC Get() const { return m_dc; }
    operator HDC() const { return m_dc; }
    const RECT& PaintRect() const { return m_ps.rcPaint; }

private:
    HWND m_window;
    PAINTSTRUCT m_ps{};
    // Declared after m_ps, so BeginPaint fills m_ps once it is already zeroed.
    HDC m_dc;
};
