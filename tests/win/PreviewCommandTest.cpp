// corvale-host preview: the PNG it writes, read back through the imaging
// component, and its answers to bad input.
#include "ProcessRunner.h"
#include "TestProjects.h"
#include "host/ComApartment.h"
#include "host/ComPointer.h"
#include "tests/common/OwnedExtension.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <wincodec.h>

namespace {
constexpr std::uint32_t kCanvas = 0xFFFFFF;
constexpr std::uint32_t kGreen = 0x4CAF50;
constexpr std::uint32_t kWhite = 0xFFFFFF;

struct Picture {
    UINT width = 0;
    UINT height = 0;
    std::vector<std::uint32_t> pixels; // 0x00RRGGBB, top row first
    std::uint32_t At(UINT x, UINT y) const { return pixels[size_t(y) * width + x]; }
};

// Decodes a PNG file; an empty picture when it cannot be read.
Picture ReadPng(const CString& path) {
    Picture picture;
    ComApartment com;
    ComPointer<IWICImagingFactory> factory;
    ComPointer<IWICBitmapDecoder> decoder;
    ComPointer<IWICBitmapFrameDecode> frame;
    ComPointer<IWICFormatConverter> converter;
    HRESULT hr =
        ::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                           IID_IWICImagingFactory, reinterpret_cast<void**>(factory.Receive()));
    if (SUCCEEDED(hr))
        hr = factory->CreateDecoderFromFilename(path.GetWide(), nullptr, GENERIC_READ,
                                                WICDecodeMetadataCacheOnDemand, decoder.Receive());
    GUID format{};
    if (SUCCEEDED(hr))
        hr = decoder->GetContainerFormat(&format);
    if (SUCCEEDED(hr) && !IsEqualGUID(format, GUID_ContainerFormatPng))
        hr = E_FAIL;
    if (SUCCEEDED(hr))
        hr = decoder->GetFrame(0, frame.Receive());
    if (SUCCEEDED(hr))
        hr = factory->CreateFormatConverter(converter.Receive());
    if (SUCCEEDED(hr))
        hr = converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGR,
                                   WICBitmapDitherTypeNone, nullptr, 0, WICBitmapPaletteTypeCustom);
    UINT width = 0, height = 0;
    if (SUCCEEDED(hr))
        hr = converter->GetSize(&width, &height);
    if (FAILED(hr) || !width || !height)
        return picture;
    std::vector<std::uint32_t> pixels(size_t(width) * height);
    hr = converter->CopyPixels(nullptr, width * 4, width * height * 4,
                               reinterpret_cast<BYTE*>(pixels.data()));
    if (FAILED(hr))
        return picture;
    for (std::uint32_t& p : pixels)
        p &= 0xFFFFFF;
    picture.width = width;
    picture.height = height;
    picture.pixels = std::move(pixels);
    return picture;
}

// Where a test may leave a picture for a person to look at.
CString ArtifactPath(const char* name) {
    const char* folder = std::getenv("CORVALE_ARTIFACTS");
    if (!folder || !*folder)
        return CString();
    return CString::FromUtf8(std::string(folder[0] == '/' ? "Z:" : "") + folder + "/" + name);
}

bool IsBar(UINT x, UINT y, int left, int top, int w, int t) {
    for (int i = 0; i < 3; ++i) {
        const int barTop = top + 2 * t * i;
        if (int(x) >= left && int(x) < left + w && int(y) >= barTop && int(y) < barTop + t)
            return true;
    }
    return false;
}

TEST(PreviewCommand, DrawsTheObjectAtItsRectangle) {
    TempFolder folder;
    CString project = folder.File(u"p.cvlh");
    ASSERT_EQ(RunHost({u"new", project, u"--rect", u"10,20,70,60"}).exitCode, 0u);
    CString png = folder.File(u"p.png");
    ProcessResult r = RunHost({u"preview", project, png});
    ASSERT_EQ(r.exitCode, 0u) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    Picture picture = ReadPng(png);
    ASSERT_EQ(picture.width, 60u);
    ASSERT_EQ(picture.height, 40u);
    // Picture (0, 0) is canvas (10, 20): the button fills the picture and the
    // bars stand at 18 + 10 = 28 across, 8 + 20 = 28 down on the canvas.
    for (UINT y = 0; y < 40; ++y)
        for (UINT x = 0; x < 60; ++x)
            ASSERT_EQ(picture.At(x, y), IsBar(x, y, 18, 8, 24, 4) ? kWhite : kGreen)
                << x << "," << y;
    EXPECT_EQ(ReadFileBytes(png + u".tmp").size(), 0u) << "temporary file left behind";
}

TEST(PreviewCommand, ScaleMakesEachPixelASquare) {
    TempFolder folder;
    CString project = folder.File(u"p.cvlh");
    // A round button with a border and an icon larger than the rectangle:
    // what falls outside the rectangle is not in the picture.
    Extension e(new CVelmoraExtension);
    e->m_style.m_buttonBorderRadius = 500;
    e->m_style.m_buttonBorderWidth = 2;
    e->m_style.m_buttonBorderColor = RGB(0x20, 0x40, 0x80);
    e->m_style.m_iconSize = 30;
    e->m_style.m_iconColor = RGB(0xFF, 0xEE, 0x00);
    WriteFileBytes(project, ProjectFileBytes(RECT{-5, -5, 15, 15}, StoredRecord(*e)));

    CString one = folder.File(u"one.png");
    ASSERT_EQ(RunHost({u"preview", project, one}).exitCode, 0u);
    CString four = ArtifactPath("preview-command-scale-4.png");
    if (four.IsEmpty())
        four = folder.File(u"four.png");
    ProcessResult r = RunHost({u"preview", u"--scale", u"4", project, four});
    ASSERT_EQ(r.exitCode, 0u) << r.err;

    Picture small = ReadPng(one), large = ReadPng(four);
    ASSERT_EQ(small.width, 20u);
    ASSERT_EQ(small.height, 20u);
    ASSERT_EQ(large.width, 80u);
    ASSERT_EQ(large.height, 80u);
    for (UINT y = 0; y < 80; ++y)
        for (UINT x = 0; x < 80; ++x)
            ASSERT_EQ(large.At(x, y), small.At(x / 4, y / 4)) << x << "," << y;
    // Corners are canvas and the ring's top is the border colour. The bars
    // run from -10 to 20 on the canvas, past both sides of the picture, at
    // rows -5 to 0, 7 to 12 and 19 to 24 of the picture.
    EXPECT_EQ(small.At(0, 3), kCanvas);
    EXPECT_EQ(small.At(19, 16), kCanvas);
    EXPECT_EQ(small.At(10, 1), 0x204080u);
    EXPECT_EQ(small.At(10, 4), kGreen);
    for (UINT x = 0; x < 20; ++x) {
        for (UINT y : {0u, 7u, 12u, 19u})
            EXPECT_EQ(small.At(x, y), 0xFFEE00u) << x << "," << y;
        for (UINT y : {1u, 6u, 13u, 18u})
            EXPECT_NE(small.At(x, y), 0xFFEE00u) << x << "," << y;
    }
}

TEST(PreviewCommand, BadInputIsReportedAndNothingIsWritten) {
    TempFolder folder;
    CString project = folder.File(u"p.cvlh");
    ASSERT_EQ(RunHost({u"new", project}).exitCode, 0u);
    std::vector<BYTE> good = ReadFileBytes(project);
    CString cut = folder.File(u"cut.cvlh");
    std::vector<BYTE> cutBytes(good.begin(), good.begin() + 100);
    WriteFileBytes(cut, cutBytes);
    CString empty = folder.File(u"empty.cvlh");
    ASSERT_EQ(RunHost({u"new", empty, u"--rect", u"10,10,10,30"}).exitCode, 0u);
    CString huge = folder.File(u"huge.cvlh");
    ASSERT_EQ(RunHost({u"new", huge, u"--rect", u"0,0,9000,10"}).exitCode, 0u);
    // An existing picture stays as it was when the command fails.
    CString png = folder.File(u"out.png");
    const std::vector<BYTE> oldPicture = {'o', 'l', 'd'};
    WriteFileBytes(png, oldPicture);

    struct Case {
        std::vector<CString> args;
        std::string error;
    };
    const Case cases[] = {
        {{u"preview", cut, png}, ": damaged project: ends early at byte 100\n"},
        {{u"preview", folder.File(u"missing.cvlh"), png},
         ": cannot open the file: it does not exist\n"},
        {{u"preview", empty, png}, ": the object's rectangle is empty\n"},
        {{u"preview", huge, png}, ": the picture would be larger than 8192 pixels\n"},
        {{u"preview", project, png, u"--scale", u"0"}, "0: not a scale from 1 to 32\n"},
        {{u"preview", project, png, u"--scale", u"33"}, "33: not a scale from 1 to 32\n"},
        {{u"preview", project, png, u"--scale", u"2x"}, "2x: not a scale from 1 to 32\n"},
        {{u"preview", project, png, u"--scale"}, "--scale: needs a value\n"},
        {{u"preview", project}, "preview: usage: preview PROJECT OUT.png [--scale N]\n"},
        {{u"preview", project, folder.File(u"no\\such\\folder.png")},
         ": cannot write the file: it does not exist\n"},
    };
    for (const Case& c : cases) {
        ProcessResult r = RunHost(c.args);
        EXPECT_TRUE(FailedWithOneLine(r, c.error));
    }
    EXPECT_EQ(ReadFileBytes(project), good);
    EXPECT_EQ(ReadFileBytes(cut), cutBytes);
    EXPECT_EQ(ReadFileBytes(png), oldPicture);
    EXPECT_EQ(ReadFileBytes(png + u".tmp").size(), 0u);
}
} // namespace
