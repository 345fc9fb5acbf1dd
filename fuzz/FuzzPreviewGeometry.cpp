// The preview's geometry for any rectangle and any stored border width,
// corner radius and icon size (seven 32-bit little-endian integers): no
// overflow (UndefinedBehaviorSanitizer stops at one), and the pen and the
// corner ellipse GDI gets stay within what the rectangle can show while a
// value inside those limits passes unchanged.
#include "preview/CPreviewGeometry.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
[[noreturn]] void Finding(const char* what) {
    std::fprintf(stderr, "FuzzPreviewGeometry: %s\n", what);
    std::abort();
}

std::int64_t Abs(std::int64_t v) {
    return v < 0 ? -v : v;
}

// value limited to [-limit, limit] must be value itself when it lies inside,
// and keep its sign otherwise.
void CheckLimited(int value, int limited, std::int64_t limit) {
    if (limit < 1)
        limit = 1;
    if (Abs(limited) > limit)
        Finding("a limited value lies outside its limit");
    if (Abs(value) <= limit ? limited != value : (limited < 0) != (value < 0))
        Finding("a limited value changed without need, or changed its sign");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::int32_t v[7] = {};
    std::memcpy(v, data, size < sizeof v ? size : sizeof v);
    const RECT rect{v[0], v[1], v[2], v[3]};
    const int border = v[4], radius = v[5], icon = v[6];

    const std::int64_t w = Abs(std::int64_t(rect.right) - rect.left);
    const std::int64_t h = Abs(std::int64_t(rect.bottom) - rect.top);
    CheckLimited(border, CPreviewGeometry::PenWidth(rect, border), ((w < h ? w : h) + 1) / 2);
    CheckLimited(CPreviewGeometry::CornerEllipse(radius),
                 CPreviewGeometry::CornerWidth(rect, radius), w);
    CheckLimited(CPreviewGeometry::CornerEllipse(radius),
                 CPreviewGeometry::CornerHeight(rect, radius), h);

    // The bars as Draw places them, 64-bit sums brought back into range.
    const RECT bar = CPreviewGeometry::FirstBar(rect, border, icon);
    const int thickness = CPreviewGeometry::BarThickness(icon);
    // A fifth in single precision: within a millionth of the exact fifth.
    if (Abs(thickness) > Abs(icon) / 5 + Abs(icon) / 1000000 + 1)
        Finding("the bar is thicker than a fifth of the icon");
    for (int i = 1; i < 3; ++i)
        (void)CPreviewGeometry::Clamp(std::int64_t(bar.top) + 2 * std::int64_t(thickness) * i);
    return 0;
}
