// The design-view preview drawn into a 32-bit DIB section and read back pixel
// by pixel; the minimum size against the font's measured height; no GDI
// object left behind after many calls; the same through the library's table.
#include "GdiObjectCount.h"
#include "core/CVelmoraExtension.h"
#include "framework/win32/CDibSection.h"
#include "framework/win32/CGdiObject.h"
#include "framework/win32/CMemoryDC.h"
#include "framework/win32/CScreenDC.h"
#include "framework/win32/CSelectGuard.h"
#include "host/PictureWriter.h"
#include "host/PluginLibrary.h"
#include "host/Slots.h"
#include "preview/CPreviewGeometry.h"
#include "tests/common/OwnedExtension.h"

#include "ProcessRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <sstream>
#include <vector>

namespace {
constexpr std::uint32_t kBackground = 0xFF00FF; // never a colour of the button
constexpr std::uint32_t kGreen = 0x4CAF50;      // the default button colours
constexpr std::uint32_t kWhite = 0xFFFFFF;      // the default icon colour
constexpr std::uint32_t kBlue = 0x1030C0;

// Pixels as 0x00RRGGBB, row after row.
struct Image {
    Image(int w, int h, std::uint32_t color) : width(w), height(h), pixels(size_t(w) * h, color) {}
    std::uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
    // Fills [left, right) x [top, bottom), clipped to the image.
    void Fill(int left, int top, int right, int bottom, std::uint32_t color) {
        for (int y = top < 0 ? 0 : top; y < bottom && y < height; ++y)
            for (int x = left < 0 ? 0 : left; x < right && x < width; ++x)
                pixels[size_t(y) * width + x] = color;
    }
    // The three bars: the first at (left, top), w by t, then 2t apart.
    void Bars(int left, int top, int w, int t, std::uint32_t color) {
        for (int i = 0; i < 3; ++i)
            Fill(left, top + 2 * t * i, left + w, top + 2 * t * i + t, color);
    }

    int width;
    int height;
    std::vector<std::uint32_t> pixels;
};

// Saves the picture in the build's artifacts folder for a person to look at.
void SaveArtifact(const Image& image, const char* name) {
    const char* folder = std::getenv("CORVALE_ARTIFACTS");
    if (!folder)
        return;
    CString error;
    // CTest gives a Unix path; Wine's drive Z: is the Unix root.
    std::string file = std::string(folder[0] == '/' ? "Z:" : "") + folder + "/preview-" + name;
    CString path = CString::FromUtf8(file + ".png");
    EXPECT_TRUE(PictureWriter::Write(path, image.width, image.height, image.pixels.data(), error))
        << error.ToUtf8();
}

// Draws through the callback into a fresh DIB section filled with the
// background, and reads the pixels back.
template <class DrawFn> Image Render(int width, int height, DrawFn draw) {
    CDibSection dib(width, height);
    EXPECT_TRUE(dib);
    dib.Fill(kBackground);
    CMemoryDC dc;
    {
        CSelectGuard select(dc, dib.Get());
        draw(dc.Get());
        ::GdiFlush();
    }
    Image image(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels[size_t(y) * width + x] = dib.Pixel(x, y);
    return image;
}

Image Draw(CVelmoraExtension& e, RECT rect, int width, int height) {
    return Render(width, height, [&](HDC dc) { e.Draw(dc, &rect); });
}

// Exact comparison; on a difference, names the first few pixels.
::testing::AssertionResult SameImage(const Image& actual, const Image& expected) {
    int differences = 0;
    std::ostringstream where;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            if (actual.At(x, y) != expected.At(x, y) && ++differences <= 8)
                where << " (" << x << "," << y << ") is " << std::hex << actual.At(x, y) << " not "
                      << expected.At(x, y) << std::dec;
        }
    }
    if (!differences)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differences << " pixels differ:" << where.str();
}

struct DrawCase {
    const char* name;
    RECT rect;
    int border;
    int iconSize;
    // Expected: the button's area (filled), the first bar and its thickness.
    RECT button;
    POINT bar;
    int thickness;
};

const DrawCase kDrawCases[] = {
    {"defaults-40x40", {0, 0, 40, 40}, 0, 24, {0, 0, 40, 40}, {8, 8}, 4},
    {"defaults-60x40", {0, 0, 60, 40}, 0, 24, {0, 0, 60, 40}, {18, 8}, 4},
    {"border-3", {0, 0, 40, 40}, 3, 24, {0, 0, 40, 40}, {8, 8}, 4},
    // 20 x 20 at (10, 10) with a 30-pixel icon: (20 - 30) / 2 = -5, the bars
    // start 5 pixels left of and above the button and reach past it.
    {"smaller-than-the-icon", {10, 10, 30, 30}, 0, 30, {10, 10, 30, 30}, {5, 5}, 6},
    {"away-from-the-origin", {7, 5, 47, 45}, 0, 24, {7, 5, 47, 45}, {15, 13}, 4},
};

TEST(Preview, ButtonFillOutlineAndBars) {
    for (const DrawCase& c : kDrawCases) {
        Extension e(new CVelmoraExtension);
        e->m_style.m_buttonBorderWidth = c.border;
        e->m_style.m_iconSize = c.iconSize;
        if (c.border)
            e->m_style.m_buttonBorderColor = RGB(0x10, 0x30, 0xC0);
        Image actual = Draw(*e, c.rect, 70, 50);
        SaveArtifact(actual, c.name);

        Image expected(70, 50, kBackground);
        const RECT& b = c.button;
        expected.Fill(b.left, b.top, b.right, b.bottom, c.border ? kBlue : kGreen);
        // The outline lies inside the rectangle.
        expected.Fill(b.left + c.border, b.top + c.border, b.right - c.border, b.bottom - c.border,
                      kGreen);
        expected.Bars(c.bar.x, c.bar.y, c.iconSize, c.thickness, kWhite);
        if (c.border) {
            // A wide pen joins its lines with round joins: the outermost
            // corner pixel may stay unpainted.
            for (POINT p : {POINT{b.left, b.top}, POINT{b.right - 1, b.top},
                            POINT{b.left, b.bottom - 1}, POINT{b.right - 1, b.bottom - 1}}) {
                std::uint32_t& pixel = actual.pixels[size_t(p.y) * actual.width + p.x];
                EXPECT_TRUE(pixel == kBlue || pixel == kBackground) << c.name;
                pixel = kBlue;
            }
        }
        EXPECT_TRUE(SameImage(actual, expected)) << c.name;
    }
}

TEST(Preview, ColoursComeFromTheSettings) {
    Extension e(new CVelmoraExtension);
    e->m_style.m_buttonBackColor = RGB(0x12, 0x34, 0x56);
    e->m_style.m_buttonBorderColor = RGB(0xAB, 0xCD, 0xEF); // not used: the width is 0
    e->m_style.m_iconColor = RGB(0xFE, 0xDC, 0xBA);
    Image actual = Draw(*e, RECT{0, 0, 40, 40}, 40, 40);
    Image expected(40, 40, 0x123456);
    expected.Bars(8, 8, 24, 4, 0xFEDCBA);
    EXPECT_TRUE(SameImage(actual, expected));
}

// The same button drawn by GDI as an ellipse that fills the rectangle.
Image EllipseButton(RECT rect, int width, int height) {
    return Render(width, height, [&](HDC dc) {
        CGdiObject<HPEN> pen(::CreatePen(PS_INSIDEFRAME, 0, RGB(0x4C, 0xAF, 0x50)));
        CGdiObject<HBRUSH> brush(::CreateSolidBrush(RGB(0x4C, 0xAF, 0x50)));
        CSelectGuard selectPen(dc, pen.Get());
        CSelectGuard selectBrush(dc, brush.Get());
        ::Ellipse(dc, rect.left, rect.top, rect.right, rect.bottom);
    });
}

TEST(Preview, CornerRounding) {
    // Radius 0: square corners, every corner pixel filled.
    Extension e(new CVelmoraExtension);
    Image square = Draw(*e, RECT{0, 0, 40, 40}, 40, 40);
    for (POINT p : {POINT{0, 0}, POINT{39, 0}, POINT{0, 39}, POINT{39, 39}})
        EXPECT_EQ(square.At(p.x, p.y), kGreen) << p.x << "," << p.y;

    // Radius 500: a corner ellipse of 1000 x 1000 draws the ellipse that
    // fills the rectangle, a circle when it is square.
    e->m_style.m_buttonBorderRadius = 500;
    for (RECT rect : {RECT{0, 0, 40, 40}, RECT{0, 0, 60, 40}}) {
        const int w = rect.right, h = rect.bottom;
        Image round = Draw(*e, rect, 60, 40);
        SaveArtifact(round, w == h ? "radius-500-40x40" : "radius-500-60x40");
        for (POINT p :
             {POINT{0, 0}, POINT{w - 1, 0}, POINT{0, h - 1}, POINT{w - 1, h - 1}, POINT{2, 2}})
            EXPECT_EQ(round.At(p.x, p.y), kBackground) << p.x << "," << p.y;
        for (POINT p : {POINT{w / 2, 0}, POINT{0, h / 2}, POINT{w - 1, h / 2}, POINT{w / 2, h - 1}})
            EXPECT_EQ(round.At(p.x, p.y), kGreen) << p.x << "," << p.y;
        Image expected = EllipseButton(rect, 60, 40);
        expected.Bars((w - 24) / 2, 8, 24, 4, kWhite);
        EXPECT_TRUE(SameImage(round, expected)) << w << " x " << h;
    }

    // Radius 10: rounded corners, straight edges between them.
    e->m_style.m_buttonBorderRadius = 10;
    Image rounded = Draw(*e, RECT{0, 0, 40, 40}, 40, 40);
    for (POINT p : {POINT{0, 0}, POINT{1, 1}, POINT{38, 1}, POINT{1, 38}, POINT{38, 38}})
        EXPECT_EQ(rounded.At(p.x, p.y), kBackground) << p.x << "," << p.y;
    for (POINT p : {POINT{20, 0}, POINT{0, 20}, POINT{39, 20}, POINT{20, 39}, POINT{5, 20}})
        EXPECT_EQ(rounded.At(p.x, p.y), kGreen) << p.x << "," << p.y;
}

int MeasuredTextHeight(const wchar_t* face, int points);

// Stored settings may hold any integer: the extremes, and one flipped bit.
const int kExtremes[] = {INT_MIN, -16777216, 16777216, INT_MAX};

// One setting of a new object set to value, the border colour blue.
template <class Member> Image DrawWith(Member member, int value, RECT rect, int w, int h) {
    Extension e(new CVelmoraExtension);
    e->m_style.m_buttonBorderColor = RGB(0x10, 0x30, 0xC0);
    e->m_style.*member = value;
    return Draw(*e, rect, w, h);
}

TEST(Preview, ExtremeBorderWidthsDrawTheWidestPenTheRectangleShows) {
    // A pen as wide as half the shorter side (20 of 60 x 40) fills the
    // button; a wider one draws the same. 16,777,216 used to keep GDI busy
    // for minutes; a negative width draws as its size.
    const RECT rect{0, 0, 60, 40};
    Image widest = DrawWith(&CStyleSettings::m_buttonBorderWidth, 20, rect, 60, 40);
    SaveArtifact(widest, "border-widest");
    EXPECT_TRUE(
        SameImage(DrawWith(&CStyleSettings::m_buttonBorderWidth, 21, rect, 60, 40), widest));
    EXPECT_TRUE(
        SameImage(DrawWith(&CStyleSettings::m_buttonBorderWidth, -20, rect, 60, 40), widest));
    for (int border : kExtremes) {
        Image actual = DrawWith(&CStyleSettings::m_buttonBorderWidth, border, rect, 60, 40);
        EXPECT_TRUE(SameImage(actual, widest)) << border;
    }
    // The centre and the edges' middles are border colour, the bars white.
    EXPECT_EQ(widest.At(30, 20), kBlue);
    EXPECT_EQ(widest.At(0, 20), kBlue);
    EXPECT_EQ(widest.At(30, 39), kBlue);
    EXPECT_EQ(widest.At(30, 8), kWhite);
}

TEST(Preview, ExtremeCornerRadiiDrawTheEllipseThatFillsTheRectangle) {
    for (RECT rect : {RECT{0, 0, 40, 40}, RECT{0, 0, 60, 40}}) {
        Image ellipse = DrawWith(&CStyleSettings::m_buttonBorderRadius, 500, rect, 60, 40);
        for (int radius : kExtremes) {
            Image actual = DrawWith(&CStyleSettings::m_buttonBorderRadius, radius, rect, 60, 40);
            EXPECT_TRUE(SameImage(actual, ellipse)) << radius << " on " << rect.right;
        }
    }
}

TEST(Preview, ExtremeIconSizesDrawTheBarsThatReachTheCanvas) {
    for (int size : kExtremes) {
        // The bars as the geometry places them, ordered and cut to the canvas.
        Image expected(60, 40, kGreen);
        const std::int64_t t = CPreviewGeometry::BarThickness(size);
        const RECT bar = CPreviewGeometry::FirstBar(RECT{0, 0, 60, 40}, 0, size);
        for (int i = 0; i < 3; ++i) {
            auto clampToCanvas = [](std::int64_t v) {
                return int(std::clamp<std::int64_t>(v, -1, 61));
            };
            std::int64_t top = CPreviewGeometry::Clamp(bar.top + 2 * t * i);
            std::int64_t bottom = CPreviewGeometry::Clamp(bar.bottom + 2 * t * i);
            expected.Fill(clampToCanvas(std::min<std::int64_t>(bar.left, bar.right)),
                          clampToCanvas(std::min(top, bottom)),
                          clampToCanvas(std::max<std::int64_t>(bar.left, bar.right)),
                          clampToCanvas(std::max(top, bottom)), kWhite);
        }
        Image actual = DrawWith(&CStyleSettings::m_iconSize, size, RECT{0, 0, 60, 40}, 60, 40);
        EXPECT_TRUE(SameImage(actual, expected)) << size;
    }
}

TEST(Preview, ExtremeFontSizesAndPaddingsGiveAMinimumHeightInRange) {
    for (int value : kExtremes) {
        Extension e(new CVelmoraExtension);
        e->m_style.m_fontSize = value;
        int width = 0, height = 0;
        e->GetMinimumSize(width, height);
        EXPECT_EQ(width, 10) << value;
        EXPECT_EQ(height, MeasuredTextHeight(L"Arial", value) + 12 + 12) << value;

        e->m_style.m_fontSize = 10;
        e->m_style.m_paddingTop = value;
        e->m_style.m_paddingBottom = value;
        e->GetMinimumSize(width, height);
        const std::int64_t sum = std::int64_t(MeasuredTextHeight(L"Arial", 10)) + 2LL * value;
        EXPECT_EQ(height, CPreviewGeometry::Clamp(sum)) << value;
    }
}

TEST(Preview, DrawGivesTheDeviceContextBack) {
    CDibSection dib(40, 40);
    CMemoryDC dc;
    CSelectGuard selectBitmap(dc, dib.Get());
    CGdiObject<HPEN> pen(::CreatePen(PS_DOT, 1, RGB(1, 2, 3)));
    CGdiObject<HBRUSH> brush(::CreateSolidBrush(RGB(4, 5, 6)));
    CSelectGuard selectPen(dc, pen.Get());
    CSelectGuard selectBrush(dc, brush.Get());
    ::SetBkColor(dc, RGB(7, 8, 9));

    Extension e(new CVelmoraExtension);
    e->m_style.m_buttonBorderWidth = 2;
    RECT rect{0, 0, 40, 40};
    e->Draw(dc, &rect);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), pen.Get());
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), brush.Get());
    EXPECT_EQ(::GetBkColor(dc), RGB(7, 8, 9));
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_BITMAP), dib.Get());
}

// The height of "XYxy" in the default GUI font with that face and size, the
// font built as the preview builds it.
int MeasuredTextHeight(const wchar_t* face, int points) {
    LOGFONTW font{};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    std::wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    font.lfFaceName[LF_FACESIZE - 1] = L'\0';
    CScreenDC screen;
    font.lfHeight = -::MulDiv(points, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
    CGdiObject<HFONT> created(::CreateFontIndirectW(&font));
    CSelectGuard select(screen, created.Get());
    SIZE size{};
    EXPECT_TRUE(::GetTextExtentPoint32W(screen, L"XYxy", 4, &size));
    return size.cy;
}

TEST(Preview, MinimumSizeIsTheFontHeightPlusThePaddings) {
    struct Case {
        const wchar_t* face;
        int points;
        int top;
        int bottom;
    };
    const wchar_t* longName = L"A font name of forty characters, cut....";
    const Case cases[] = {
        {L"Arial", 10, 12, 12},       {L"Arial", 24, 0, 0}, {L"Tahoma", 8, 3, 7},
        {L"Courier New", 16, 16, 12}, {longName, 10, 1, 2},
    };
    for (const Case& c : cases) {
        Extension e(new CVelmoraExtension);
        e->m_style.m_fontName = CString::FromWide(c.face);
        e->m_style.m_fontSize = c.points;
        e->m_style.m_paddingTop = c.top;
        e->m_style.m_paddingBottom = c.bottom;
        int width = -1, height = -1;
        e->GetMinimumSize(width, height);
        EXPECT_EQ(width, 10);
        // The face name is cut to 31 characters, as the font description holds.
        std::wstring face(c.face);
        if (face.size() > 31)
            face.resize(31);
        const int text = MeasuredTextHeight(face.c_str(), c.points);
        EXPECT_GT(text, 0);
        EXPECT_EQ(height, text + c.top + c.bottom)
            << CString::FromWide(c.face).ToUtf8() << " " << c.points;
    }
    // The font size counts: 24 points stand higher than 10.
    EXPECT_GT(MeasuredTextHeight(L"Arial", 24), MeasuredTextHeight(L"Arial", 10));
}

TEST(Preview, BackgroundColourIsEmpty) {
    Extension e(new CVelmoraExtension);
    EXPECT_EQ(e->GetBkColor(), CString());
    e->m_style.m_buttonBackColor = RGB(1, 2, 3);
    EXPECT_EQ(e->GetBkColor(), CString());
}

TEST(Preview, GdiObjectCounterSeesOneObject) {
    // The measure itself: one pen more is one object more.
    GdiObjectCount before = CountGdiObjects();
    CGdiObject<HPEN> pen(::CreatePen(PS_SOLID, 1, 0));
    GdiObjectCount during = CountGdiObjects();
    EXPECT_EQ(during.room, before.room - 1);
    pen.Attach(nullptr);
    EXPECT_EQ(CountGdiObjects(), before);

    // A cycle that leaves one pen behind fails the check.
    std::vector<HPEN> leaked;
    EXPECT_FALSE(CyclesLeaveNoGdiObject(3, [&] { leaked.push_back(::CreatePen(PS_SOLID, 1, 0)); }));
    for (HPEN p : leaked)
        ::DeleteObject(p);
}

TEST(Preview, TenThousandCallsLeaveNoGdiObject) {
    Extension square(new CVelmoraExtension);
    Extension round(new CVelmoraExtension);
    round->m_style.m_buttonBorderWidth = 3;
    round->m_style.m_buttonBorderRadius = 500;
    CDibSection dib(60, 40);
    CMemoryDC dc;
    CSelectGuard select(dc, dib.Get());
    RECT rect{0, 0, 60, 40};

    int width = 0, height = 0;
    EXPECT_TRUE(CyclesLeaveNoGdiObject(5000, [&] {
        square->Draw(dc, &rect);
        round->Draw(dc, &rect);
        square->GetMinimumSize(width, height);
        square->GetMinimumSize(width, height);
    }));
    EXPECT_EQ(height, MeasuredTextHeight(L"Arial", 10) + 12 + 12);
}

// The library loaded by path, as the host loads it.

TEST(PreviewSlots, DrawMinimumSizeAndBackgroundThroughTheTable) {
    PluginObjectPtr object(TestLibrary(), TestLibrary().CreateExtensionObject());
    ASSERT_TRUE(object);
    RECT rect{0, 0, 40, 40};
    Image actual = Render(40, 40, [&](HDC dc) {
        CallSlot<void, HDC, const RECT*>(object.get(), kSlotDraw, dc, &rect);
    });
    Image expected(40, 40, kGreen);
    expected.Bars(8, 8, 24, 4, kWhite);
    EXPECT_TRUE(SameImage(actual, expected));

    int width = -1, height = -1;
    CallSlot<void, int&, int&>(object.get(), kSlotGetMinimumSize, width, height);
    EXPECT_EQ(width, 10);
    EXPECT_EQ(height, MeasuredTextHeight(L"Arial", 10) + 12 + 12);
    EXPECT_EQ(CallSlot<CString>(object.get(), kSlotGetBkColor), CString());

    // And no GDI object is left behind by the library either.
    CDibSection dib(40, 40);
    CMemoryDC dc;
    CSelectGuard select(dc, dib.Get());
    EXPECT_TRUE(CyclesLeaveNoGdiObject(10000, [&] {
        CallSlot<void, HDC, const RECT*>(object.get(), kSlotDraw, dc.Get(), &rect);
        CallSlot<void, int&, int&>(object.get(), kSlotGetMinimumSize, width, height);
    }));
}
} // namespace
