// Basic types shared by the platform-neutral code and the Win32 code.
// On Windows these come from <windows.h>; the native (Linux) build gets
// minimal stand-ins so that core/ and output/ compile unchanged.
#pragma once

#include <cstddef>
#include <cstdint>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using BOOL = int;
using COLORREF = std::uint32_t;
using ULONGLONG = std::uint64_t;
struct HDC__;
struct HWND__;
struct HBITMAP__;
struct HINSTANCE__;
using HDC = HDC__*;
using HWND = HWND__*;
using HBITMAP = HBITMAP__*;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
struct RECT {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};
#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif
#define RGB(r, g, b)                                                                               \
    ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#endif

// Text crossing the plug-in interface is UTF-16. char16_t is the portable
// 16-bit unit; on Windows it has the layout of wchar_t.
using PCXSTR = const char16_t*;
using PXSTR = char16_t*;
