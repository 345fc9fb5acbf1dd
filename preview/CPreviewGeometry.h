// Where the trigger button's three bars go: plain integer arithmetic, kept
// apart from GDI so that it builds and is tested everywhere.
#pragma once

#include "../framework/Platform.h"

#include <cstdint>
#include <limits>

class CPreviewGeometry {
public:
    // Bar thickness: the icon size times 0.2 in single precision, truncated
    // toward zero (24 gives 4, 25 gives 5).
    static int BarThickness(int iconSize) {
        return static_cast<int>(static_cast<float>(iconSize) * 0.2f);
    }

    // The first (top) bar inside the rectangle: a block iconSize wide and
    // high, centred in the rectangle less the border on each side. The bars
    // below it start 2 and 4 thicknesses further down.
    static RECT FirstBar(const RECT& rect, int border, int iconSize) {
        // Stored settings may hold any integer: work in 64 bits so that no
        // value overflows, and bring the result back into the int range.
        const std::int64_t b = border, w = iconSize;
        const std::int64_t width = std::int64_t(rect.right) - rect.left;
        const std::int64_t height = std::int64_t(rect.bottom) - rect.top;
        const std::int64_t left = rect.left + b + (width - w - 2 * b) / 2;
        const std::int64_t top = rect.top + b + (height - w - 2 * b) / 2;
        RECT bar;
        bar.left = Clamp(left);
        bar.top = Clamp(top);
        bar.right = Clamp(left + w);
        bar.bottom = Clamp(top + BarThickness(iconSize));
        return bar;
    }

    // Corner ellipse size for RoundRect: twice the radius.
    static int CornerEllipse(int radius) { return Clamp(2 * std::int64_t(radius)); }

    // GDI's work grows with the pen width and the corner ellipse, and a
    // stored setting may hold any integer (16,777,216 kept Wine busy for
    // minutes). These limits leave the picture as it is: an inside-frame pen
    // as wide as half the rectangle's shorter side already fills it, and
    // RoundRect takes a corner ellipse larger than the rectangle as the
    // rectangle's own size. The sign stays, for GDI to treat as it does.
    static int PenWidth(const RECT& rect, int border) {
        const std::int64_t w = Extent(rect.left, rect.right), h = Extent(rect.top, rect.bottom);
        return Limit(border, ((w < h ? w : h) + 1) / 2);
    }
    static int CornerWidth(const RECT& rect, int radius) {
        return Limit(CornerEllipse(radius), Extent(rect.left, rect.right));
    }
    static int CornerHeight(const RECT& rect, int radius) {
        return Limit(CornerEllipse(radius), Extent(rect.top, rect.bottom));
    }

    // value limited to [-limit, limit], limit at least 1.
    static int Limit(int value, std::int64_t limit) {
        if (limit < 1)
            limit = 1;
        return Clamp(value < -limit ? -limit : value > limit ? limit : value);
    }

    static std::int64_t Extent(std::int64_t from, std::int64_t to) {
        const std::int64_t e = to - from;
        return e < 0 ? -e : e;
    }

    static int Clamp(std::int64_t v) {
        if (v < std::numeric_limits<int>::min())
            return std::numeric_limits<int>::min();
        if (v > std::numeric_limits<int>::max())
            return std::numeric_limits<int>::max();
        return static_cast<int>(v);
    }
};
