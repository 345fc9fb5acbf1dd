// The trigger button's bar geometry, as plain integer arithmetic.
#include "preview/CPreviewGeometry.h"

#include <gtest/gtest.h>

#include <climits>

namespace {
// border and iconSize are the inputs beside rect. firstBar and thickness are what FirstBar and
// BarThickness must return for them.
struct BarCase {
    const char* what;
    RECT rect;
    int border;
    int iconSize;
    RECT firstBar;
    int thickness;
};

// The left edge is rect.left + B + (W - w - 2B) / 2, the top likewise with the height; the bar is
// w wide and one thickness high. For "odd room truncates" that gives 1 + (41 - 24 - 2) / 2 = 8 and
// 1 + (43 - 24 - 2) / 2 = 9. The border cancels out except for such rounding.
const BarCase kBarCases[] = {
    {"defaults on 40 x 40", {0, 0, 40, 40}, 0, 24, {8, 8, 32, 12}, 4},
    {"60 x 40", {0, 0, 60, 40}, 0, 24, {18, 8, 42, 12}, 4},
    {"border 3", {0, 0, 40, 40}, 3, 24, {8, 8, 32, 12}, 4},
    {"smaller than the icon", {0, 0, 20, 20}, 0, 30, {-5, -5, 25, 1}, 6},
    {"away from the origin", {100, 50, 140, 90}, 0, 24, {108, 58, 132, 62}, 4},
    {"odd room truncates", {0, 0, 41, 43}, 1, 24, {8, 9, 32, 13}, 4},
    // (20 - 31 - 0) / 2 is -5 (toward zero), not -6.
    {"negative odd room truncates toward zero", {0, 0, 20, 20}, 0, 31, {-5, -5, 26, 1}, 6},
    {"icon size 25", {0, 0, 40, 40}, 0, 25, {7, 7, 32, 12}, 5},
    {"icon size 0", {0, 0, 40, 40}, 0, 0, {20, 20, 20, 20}, 0},
    // 2B and W - w - 2B overflow in 32 bits; the result itself is in range.
    {"huge border and icon",
     {0, 0, 40, 40},
     INT_MAX,
     INT_MAX,
     {-1073741803, -1073741803, 1073741844, -644245067},
     429496736},
};

TEST(PreviewGeometry, FirstBarAndThickness) {
    for (const BarCase& c : kBarCases) {
        RECT bar = CPreviewGeometry::FirstBar(c.rect, c.border, c.iconSize);
        EXPECT_EQ(bar.left, c.firstBar.left) << c.what;
        EXPECT_EQ(bar.top, c.firstBar.top) << c.what;
        EXPECT_EQ(bar.right, c.firstBar.right) << c.what;
        EXPECT_EQ(bar.bottom, c.firstBar.bottom) << c.what;
        EXPECT_EQ(CPreviewGeometry::BarThickness(c.iconSize), c.thickness) << c.what;
    }
}

// 24 gives 4.8 and so 4, and -7 gives -1.4 and so -1, toward zero. Single precision shows at large
// sizes: INT_MAX gives 429496736 in kBarCases, where an integer division by 5 would give
// 429496729.
TEST(PreviewGeometry, ThicknessIsASinglePrecisionFifthTruncated) {
    const int cases[][2] = {{24, 4}, {25, 5}, {4, 0}, {5, 1}, {9, 1}, {10, 2}, {-7, -1}, {99, 19}};
    for (const auto& c : cases)
        EXPECT_EQ(CPreviewGeometry::BarThickness(c[0]), c[1]) << c[0];
}

TEST(PreviewGeometry, ResultsOutsideTheIntRangeAreClamped) {
    // left = INT_MAX + (0 - INT_MIN) / 2 lies past INT_MAX.
    RECT rect{INT_MAX, INT_MAX, INT_MAX, INT_MAX};
    // Unclamped, left is 2147483647 + 1073741824 = 3221225471. Clamping it before adding the width
    // would make right -1 instead of 1073741823.
    RECT bar = CPreviewGeometry::FirstBar(rect, 0, INT_MIN);
    EXPECT_EQ(bar.left, INT_MAX);
    EXPECT_EQ(bar.top, INT_MAX);
    EXPECT_EQ(bar.right, 1073741823); // the unclamped left plus INT_MIN
    EXPECT_EQ(bar.bottom, INT_MAX);
    // The ellipse is twice the radius, clamped at both ends of the int range.
    EXPECT_EQ(CPreviewGeometry::CornerEllipse(500), 1000);
    EXPECT_EQ(CPreviewGeometry::CornerEllipse(0), 0);
    EXPECT_EQ(CPreviewGeometry::CornerEllipse(INT_MAX), INT_MAX);
    EXPECT_EQ(CPreviewGeometry::CornerEllipse(INT_MIN), INT_MIN);
}
} // namespace

namespace {
struct LimitCase {
    RECT rect;
    int value;
    int pen;    // PenWidth(rect, value)
    int width;  // CornerWidth(rect, value)
    int height; // CornerHeight(rect, value)
};

// The pen is limited to half the shorter side, the corner's doubled value to its own side, and the
// sign is kept. On 60 x 40 the value 21 gives pen 20, width 42 and height 40. For the 41-pixel
// side the pen limit is (41 + 1) / 2 = 21.
const LimitCase kLimitCases[] = {
    {{0, 0, 60, 40}, 3, 3, 6, 6},
    {{0, 0, 60, 40}, 20, 20, 40, 40},
    {{0, 0, 60, 40}, 21, 20, 42, 40},
    {{0, 0, 60, 40}, 16777216, 20, 60, 40},
    {{0, 0, 60, 40}, -3, -3, -6, -6},
    {{0, 0, 60, 40}, -16777216, -20, -60, -40},
    {{0, 0, 60, 40}, INT_MAX, 20, 60, 40},
    {{0, 0, 60, 40}, INT_MIN, -20, -60, -40},
    {{10, 10, 51, 51}, 500, 21, 41, 41}, // odd side: half rounded up
    {{60, 40, 0, 0}, 500, 20, 60, 40},   // inverted: the sizes count
    {{5, 5, 5, 5}, 500, 1, 1, 1},        // empty: at least one pixel
    {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
};

// Each row puts one value through all three functions, since the same number meets a different
// limit in each.
TEST(PreviewGeometry, PenAndCornerAreLimitedToWhatTheRectangleShows) {
    for (const LimitCase& c : kLimitCases) {
        EXPECT_EQ(CPreviewGeometry::PenWidth(c.rect, c.value), c.pen) << c.value;
        EXPECT_EQ(CPreviewGeometry::CornerWidth(c.rect, c.value), c.width) << c.value;
        EXPECT_EQ(CPreviewGeometry::CornerHeight(c.rect, c.value), c.height) << c.value;
    }
}
} // namespace
