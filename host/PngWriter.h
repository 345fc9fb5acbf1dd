// Writes pixels to a PNG file through the Windows Imaging Component.
#pragma once

#include "../framework/CString.h"

#include <cstdint>
#include <vector>

class PngWriter {
public:
    // Writes width x height pixels, 0x00RRGGBB each, row after row from the
    // top, as a 24-bit colour PNG. The file is written beside the target and
    // renamed over it, so a failure leaves no half-written picture. False with
    // error set on failure.
    static bool Write(const CString& path, int width, int height, const std::uint32_t* pixels,
                      CString& error);
    // The same PNG file's bytes, in memory. False with error set on failure.
    static bool Encode(int width, int height, const std::uint32_t* pixels,
                       std::vector<std::uint8_t>& png, CString& error);
};
