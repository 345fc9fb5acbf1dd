// Writes pixels to a picture file through the Windows Imaging Component, in
// the format the file's extension names: PNG, BMP, JPEG, TIFF or GIF.
#pragma once

#include "../framework/CString.h"

#include <cstdint>
#include <guiddef.h>
#include <vector>

class PictureWriter {
public:
    // The imaging component's container format for the path's extension
    // (.png, .bmp, .jpg, .jpeg, .tif, .tiff, .gif, in any case); null for
    // any other.
    static const GUID* FormatOf(const CString& path);

    // Writes width x height pixels, 0x00RRGGBB each, row after row from the
    // top: 24-bit colour, or for GIF the picture's own colours when it has
    // at most 256 (else a fixed palette of 252). The file is saved as every
    // file of the driver is (HostFiles::WriteAll), so a failure leaves no
    // half-written picture. False with error set on failure.
    static bool Write(const CString& path, int width, int height, const std::uint32_t* pixels,
                      CString& error);
    // The same pixels as PNG file bytes, in memory. False with error set on
    // failure.
    static bool EncodePng(int width, int height, const std::uint32_t* pixels,
                          std::vector<std::uint8_t>& png, CString& error);
    // The file bytes in the imaging component's container format.
    static bool Encode(const GUID& container, int width, int height, const std::uint32_t* pixels,
                       std::vector<std::uint8_t>& bytes, CString& error);
};
