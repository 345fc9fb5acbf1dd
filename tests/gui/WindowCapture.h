// Pictures of windows for a person to look at: PNG files in the folder that
// CTest names in CORVALE_ARTIFACTS.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gui {
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0x00RRGGBB, top row first
};

// The window with its frame as it shows, copied from its window device
// context once it has painted. Empty when it cannot be copied.
Picture CaptureWindow(HWND window);
// The window's rectangle as the screen shows it now, with whatever is drawn
// over the desktop there (a drag image), without asking anything to paint.
Picture CaptureScreenArea(HWND window);
// Windows that show together (a dialog and the drop-down list of one of its
// combo boxes), each copied as CaptureWindow copies it and placed as on the
// screen, in one picture of their bounding rectangle; white elsewhere.
Picture CaptureWindows(const std::vector<HWND>& windows);
// PNG bytes, 8-bit RGB, as the driver's writer (host/PictureWriter) encodes
// them through the Windows Imaging Component; empty when it cannot.
std::vector<std::uint8_t> EncodePng(const Picture& picture);
// Saves the window as NAME.png in the artifacts folder, through the driver's
// writer; the file's path, or empty when no folder is set or the file cannot
// be written.
std::string SaveWindowPng(HWND window, const std::string& name);
// Saves CaptureScreenArea the same way.
std::string SaveScreenPng(HWND window, const std::string& name);
// Saves the picture as NAME.png in the artifacts folder, as SaveWindowPng.
std::string SavePng(const Picture& picture, const std::string& name);
} // namespace gui
