// A 32-bit top-down device-independent bitmap whose pixels can be read and
// written directly: 0x00RRGGBB per pixel, row after row.
#pragma once

#include "CGdiObject.h"

#include <cstdint>

class CDibSection {
public:
    CDibSection(int width, int height) : m_width(width), m_height(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height; // top-down: row 0 first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_bitmap.Attach(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        m_bits = m_bitmap ? static_cast<std::uint32_t*>(bits) : nullptr;
    }

    explicit operator bool() const { return m_bits != nullptr; }
    HBITMAP Get() const { return m_bitmap.Get(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // 0x00RRGGBB; GDI must have finished drawing (GdiFlush) before reading.
    std::uint32_t* Row(int y) const { return m_bits + static_cast<size_t>(y) * m_width; }
    std::uint32_t Pixel(int x, int y) const { return Row(y)[x]; }
    void Fill(std::uint32_t rgb) {
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                Row(y)[x] = rgb;
    }

private:
    CGdiObject<HBITMAP> m_bitmap;
    std::uint32_t* m_bits = nullptr;
    int m_width;
    int m_height;
};
