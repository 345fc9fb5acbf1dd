#include "WindowCapture.h"

#include <cstdio>
#include <cstdlib>

namespace gui {
namespace {
// Selects an object into a device context and puts the previous one back.
class SelectGuard {
public:
    SelectGuard(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(::SelectObject(dc, object)) {}
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;
    ~SelectGuard() { ::SelectObject(m_dc, m_previous); }

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

std::uint32_t Crc32(const std::uint8_t* data, size_t size, std::uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, const char* kind,
           const std::vector<std::uint8_t>& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(kind, kind + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Put32(out, Crc32(body.data(), body.size()));
}
} // namespace

namespace {
// Copies the window's rectangle from the window's own device context (after
// it repainted) or, fromScreen, from the screen as it shows now.
Picture Capture(HWND window, bool fromScreen) {
    Picture picture;
    RECT r{};
    if (!::GetWindowRect(window, &r) || r.right <= r.left || r.bottom <= r.top)
        return picture;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) {
        {
            SelectGuard selected(dc, bitmap);
            ::PatBlt(dc, 0, 0, width, height, WHITENESS);
            DWORD_PTR ignored = 0;
            if (!fromScreen)
                ::RedrawWindow(window, nullptr, nullptr,
                               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN |
                                   RDW_UPDATENOW);
            ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored);
            ::Sleep(100);
            ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored);
            HWND source = fromScreen ? nullptr : window;
            HDC sourceDc = fromScreen ? ::GetDC(nullptr) : ::GetWindowDC(window);
            BOOL copied = ::BitBlt(dc, 0, 0, width, height, sourceDc, fromScreen ? r.left : 0,
                                   fromScreen ? r.top : 0, SRCCOPY);
            ::ReleaseDC(source, sourceDc);
            if (copied) {
                ::GdiFlush();
                const auto* p = static_cast<const std::uint32_t*>(bits);
                picture.width = width;
                picture.height = height;
                picture.pixels.assign(p, p + static_cast<size_t>(width) * height);
                for (std::uint32_t& px : picture.pixels)
                    px &= 0x00FFFFFFu;
            }
        }
    }
    if (bitmap)
        ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return picture;
}

} // namespace

Picture CaptureWindow(HWND window) {
    return Capture(window, false);
}

Picture CaptureScreenArea(HWND window) {
    return Capture(window, true);
}

std::vector<std::uint8_t> EncodePng(const Picture& picture) {
    std::vector<std::uint8_t> raw; // filter byte 0, then RGB per pixel, per row
    raw.reserve(static_cast<size_t>(picture.height) * (1 + 3 * picture.width));
    for (int y = 0; y < picture.height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < picture.width; ++x) {
            std::uint32_t px = picture.pixels[static_cast<size_t>(y) * picture.width + x];
            raw.push_back(static_cast<std::uint8_t>(px >> 16));
            raw.push_back(static_cast<std::uint8_t>(px >> 8));
            raw.push_back(static_cast<std::uint8_t>(px));
        }
    }
    std::vector<std::uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    do {
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(pos),
                 raw.begin() + static_cast<long>(pos + n));
        pos += n;
    } while (pos < raw.size());
    std::uint32_t a = 1, b = 0; // Adler-32 of the raw data
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    Put32(z, (b << 16) | a);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(picture.width));
    Put32(header, static_cast<std::uint32_t>(picture.height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, no interlace
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    return png;
}

Picture CaptureWindows(const std::vector<HWND>& windows) {
    RECT all{};
    for (HWND window : windows) {
        RECT r{};
        if (::GetWindowRect(window, &r))
            ::UnionRect(&all, &all, &r);
    }
    Picture picture;
    if (::IsRectEmpty(&all))
        return picture;
    picture.width = all.right - all.left;
    picture.height = all.bottom - all.top;
    picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, 0xFFFFFFu);
    for (HWND window : windows) {
        RECT r{};
        ::GetWindowRect(window, &r);
        Picture part = CaptureWindow(window);
        for (int y = 0; y < part.height; ++y)
            for (int x = 0; x < part.width; ++x)
                picture.pixels[static_cast<size_t>(r.top - all.top + y) * picture.width +
                               (r.left - all.left + x)] =
                    part.pixels[static_cast<size_t>(y) * part.width + x];
    }
    return picture;
}

std::string SaveWindowPng(HWND window, const std::string& name) {
    return SavePng(CaptureWindow(window), name);
}

std::string SaveScreenPng(HWND window, const std::string& name) {
    return SavePng(CaptureScreenArea(window), name);
}

std::string SavePng(const Picture& picture, const std::string& name) {
    const char* folder = std::getenv("CORVALE_ARTIFACTS");
    if (!folder || !*folder)
        return std::string();
    if (picture.pixels.empty())
        return std::string();
    std::vector<std::uint8_t> png = EncodePng(picture);
    // CTest gives a Unix path; Wine's drive Z: is the Unix root.
    std::string path = std::string(folder[0] == '/' ? "Z:" : "") + folder + "/" + name + ".png";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return std::string();
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    ok = std::fclose(f) == 0 && ok;
    return ok ? path : std::string();
}
} // namespace gui
