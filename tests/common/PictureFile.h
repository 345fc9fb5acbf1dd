// Picture files read back through the imaging component, so that a test
// compares what was written pixel for pixel. Windows only: the native build
// compiles this pair to nothing.
#pragma once

#ifdef _WIN32
#include <windows.h>

#include <cstdint>
#include <vector>

struct PictureFile {
    UINT width = 0;
    UINT height = 0;
    std::vector<std::uint32_t> pixels; // 0x00RRGGBB, top row first
    std::uint32_t At(UINT x, UINT y) const { return pixels[size_t(y) * width + x]; }
};

// Decodes the picture at path; an empty picture when it cannot be read or,
// with a container format given, holds another format.
PictureFile ReadPictureFile(const wchar_t* path, const GUID* container = nullptr);
#endif
