/*
 * Copies a window, or the piece of screen it covers, into a flat array of 32-bit pixels and passes
 * such arrays to the PNG writer. Capture does the GDI work for both single-window functions;
 * CaptureWindows calls CaptureWindow for each handle and pastes the results into one picture. Both
 * window-saving functions end in SavePng. A picture without pixels stands for failure, and
 * EncodePng and SavePng test for it before they hand the data on.
 */
#include "WindowCapture.h"

#include "host/PictureWriter.h"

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

// Copies the window's rectangle from the window's own device context (after
// it repainted) or, fromScreen, from the screen as it shows now.
Picture Capture(HWND window, bool fromScreen) {
    Picture picture;
    RECT r{};
    // Past this check width and height are at least 1, as CreateDIBSection needs.
    if (!::GetWindowRect(window, &r) || r.right <= r.left || r.bottom <= r.top)
        return picture;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    // With 32 bits a pixel the rows have no padding, so the bits can be read below as one run of
    // width * height values.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) {
        {
            // The guard's scope closes before DeleteObject below, because GDI does not delete a
            // bitmap that is still selected into a device context.
            SelectGuard selected(dc, bitmap);
            ::PatBlt(dc, 0, 0, width, height, WHITENESS);
            DWORD_PTR ignored = 0;
            // RDW_UPDATENOW has the painting done before the call returns. The WM_NULL round trips
            // run in both modes; each gives up after two seconds if the window does not answer.
            if (!fromScreen)
                ::RedrawWindow(window, nullptr, nullptr,
                               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN |
                                   RDW_UPDATENOW);
            ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored);
            ::Sleep(100);
            ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored);
            HWND source = fromScreen ? nullptr : window;
            // A window device context starts at the corner of the frame, the screen's at the
            // desktop origin. A window at (100, 50) is therefore read from (0, 0) in the first and
            // from (100, 50) in the second.
            HDC sourceDc = fromScreen ? ::GetDC(nullptr) : ::GetWindowDC(window);
            BOOL copied = ::BitBlt(dc, 0, 0, width, height, sourceDc, fromScreen ? r.left : 0,
                                   fromScreen ? r.top : 0, SRCCOPY);
            ::ReleaseDC(source, sourceDc);
            // GDI may batch its calls, so it is flushed before the bitmap's memory is read
            // directly. The top byte is then cleared to keep the 0x00RRGGBB form: 0xFF102030
            // becomes 0x00102030.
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
    std::vector<std::uint8_t> png;
    CString error;
    if (picture.pixels.empty() ||
        !PictureWriter::EncodePng(picture.width, picture.height, picture.pixels.data(), png, error))
        png.clear();
    return png;
}

Picture CaptureWindows(const std::vector<HWND>& windows) {
    // UnionRect ignores empty rectangles, so this zero start does not pull the origin into the
    // result. Windows at (100,100)-(200,200) and (150,200)-(250,300) give (100,100)-(250,300), a
    // picture of 150 by 200.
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
        // Each part is placed by its offset from the union's corner; the second window of the
        // example starts at column 50, row 100. Where windows overlap, the later one in the list
        // wins. A failed capture has height 0 and leaves its area white.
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
    // An unset and an empty variable count alike as no folder. With the folder /tmp/out and the
    // name a, the path below becomes Z:/tmp/out/a.png; a folder that does not start with a slash
    // gets no drive prefix.
    if (!folder || !*folder)
        return std::string();
    if (picture.pixels.empty())
        return std::string();
    // CTest gives a Unix path; Wine's drive Z: is the Unix root.
    std::string path = std::string(folder[0] == '/' ? "Z:" : "") + folder + "/" + name + ".png";
    CString error;
    if (!PictureWriter::Write(CString::FromUtf8(path), picture.width, picture.height,
                          picture.pixels.data(), error))
        return std::string();
    return path;
}
} // namespace gui
