// corvale-host preview: the pictures it writes, read back through the
// imaging component, and its answers to bad input.
#include "ProcessRunner.h"
#include "TestProjects.h"
#include "host/PictureWriter.h"
#include "tests/common/OwnedExtension.h"
#include "tests/common/PictureFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <wincodec.h>

namespace {
constexpr std::uint32_t kCanvas = 0xFFFFFF;
constexpr std::uint32_t kGreen = 0x4CAF50;
constexpr std::uint32_t kWhite = 0xFFFFFF;

using Picture = PictureFile;

Picture ReadPicture(const CString& path, const GUID& container) {
    return ReadPictureFile(path.GetWide(), &container);
}

Picture ReadPng(const CString& path) {
    return ReadPicture(path, GUID_ContainerFormatPng);
}

// A round button with a blue border of 2 pixels and a yellow icon.
void SetRoundButton(CVelmoraExtension& e) {
    e.m_style.m_buttonBorderRadius = 500;
    e.m_style.m_buttonBorderWidth = 2;
    e.m_style.m_buttonBorderColor = RGB(0x20, 0x40, 0x80);
    e.m_style.m_iconColor = RGB(0xFF, 0xEE, 0x00);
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
    SetRoundButton(*e);
    e->m_style.m_iconSize = 30;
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
    const Case failures[] = {
        {{u"preview", cut, png}, ": damaged project: ends early at byte 100\n"},
        {{u"preview", folder.File(u"missing.cvlh"), png},
         ": cannot open the file: it does not exist\n"},
        {{u"preview", empty, png}, ": the object's rectangle is empty\n"},
        {{u"preview", huge, png}, ": the picture would be larger than 8192 pixels\n"},
        {{u"preview", project, folder.File(u"no\\such\\folder.png")},
         ": cannot write the file: it does not exist\n"},
    };
    for (const Case& c : failures) {
        ProcessResult r = RunHost(c.args);
        EXPECT_EQ(r.exitCode, 1u) << r.err;
        EXPECT_TRUE(FailedWithOneLine(r, c.error));
    }
    // Usage errors: status 2, the word named, the usage hinted at.
    const Case usageErrors[] = {
        {{u"preview", project, png, u"--scale", u"0"},
         "corvale-host: 0: not a scale from 1 to 32\n"},
        {{u"preview", project, png, u"--scale", u"33"},
         "corvale-host: 33: not a scale from 1 to 32\n"},
        {{u"preview", project, png, u"--scale", u"2x"},
         "corvale-host: 2x: not a scale from 1 to 32\n"},
        {{u"preview", project, png, u"--scale"},
         "corvale-host: option '--scale' needs a value (N)\n"},
        {{u"preview", project}, "corvale-host: missing PICTURE\n"},
        {{u"preview", project, png + u".txt"},
         "corvale-host: " + (png + u".txt").ToUtf8() +
             ": not a picture file name (.png, .bmp, .jpg, .jpeg, .tif, .tiff or .gif)\n"},
    };
    for (const Case& c : usageErrors) {
        ProcessResult r = RunHost(c.args);
        EXPECT_EQ(r.exitCode, 2u) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.error + "Try 'corvale-host preview --help' for its usage.\n");
    }
    EXPECT_EQ(ReadFileBytes(project), good);
    EXPECT_EQ(ReadFileBytes(cut), cutBytes);
    EXPECT_EQ(ReadFileBytes(png), oldPicture);
    EXPECT_EQ(ReadFileBytes(png + u".tmp").size(), 0u);
}

TEST(PreviewCommand, TheExtensionNamesTheFormat) {
    TempFolder folder;
    CString project = folder.File(u"p.cvlh");
    // A round button with a border: more than two colours, and edges.
    Extension e(new CVelmoraExtension);
    SetRoundButton(*e);
    WriteFileBytes(project, ProjectFileBytes(RECT{0, 0, 30, 24}, StoredRecord(*e)));
    CString png = folder.File(u"p.png");
    ASSERT_EQ(RunHost({u"preview", project, png, u"--scale", u"2"}).exitCode, 0u);
    const Picture expected = ReadPng(png);
    ASSERT_EQ(expected.width, 60u);
    ASSERT_EQ(expected.height, 48u);

    const struct {
        const char16_t* name;
        const GUID* format;
        std::string signature; // the file's first bytes
        bool lossy;            // JPEG: near the picture, not equal to it
    } cases[] = {
        {u"p.bmp", &GUID_ContainerFormatBmp, "BM", false},
        {u"P.BMP", &GUID_ContainerFormatBmp, "BM", false},
        {u"p.jpg", &GUID_ContainerFormatJpeg, "\xFF\xD8\xFF", true},
        {u"p.jpeg", &GUID_ContainerFormatJpeg, "\xFF\xD8\xFF", true},
        {u"p.tif", &GUID_ContainerFormatTiff, std::string("II*\0", 4), false},
        {u"p.tiff", &GUID_ContainerFormatTiff, std::string("II*\0", 4), false},
        {u"p.gif", &GUID_ContainerFormatGif, "GIF89a", false},
        {u"p.Png", &GUID_ContainerFormatPng, "\x89PNG", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.name).ToUtf8());
        const CString path = folder.File(c.name);
        ProcessResult r = RunHost({u"preview", project, path, u"--scale", u"2"});
        ASSERT_EQ(r.exitCode, 0u) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
        const std::vector<BYTE> bytes = ReadFileBytes(path);
        ASSERT_GE(bytes.size(), c.signature.size());
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + c.signature.size()), c.signature);
        const Picture picture = ReadPicture(path, *c.format);
        ASSERT_EQ(picture.width, expected.width);
        ASSERT_EQ(picture.height, expected.height);
        if (!c.lossy) {
            EXPECT_EQ(picture.pixels, expected.pixels);
        } else {
            // On average within a few steps of each channel (a wrong picture,
            // white for green, is a hundred and more away).
            long total = 0;
            for (size_t i = 0; i < picture.pixels.size(); ++i)
                for (int shift : {0, 8, 16})
                    total += std::abs(int((picture.pixels[i] >> shift) & 0xFF) -
                                      int((expected.pixels[i] >> shift) & 0xFF));
            EXPECT_LE(total / long(3 * picture.pixels.size()), 16) << total;
        }
        EXPECT_EQ(ReadFileBytes(path + u".tmp").size(), 0u);
    }
}

TEST(PictureWriter, AGifOfManyColoursTakesTheNearestOfAFixedPalette) {
    // 64 x 64 pixels of 4096 colours: too many for a GIF's own palette.
    TempFolder folder;
    std::vector<std::uint32_t> pixels(64 * 64);
    for (std::uint32_t y = 0; y < 64; ++y)
        for (std::uint32_t x = 0; x < 64; ++x)
            pixels[y * 64 + x] = (x * 4) << 16 | (y * 4) << 8 | ((x + y) * 2);
    const CString path = folder.File(u"many.gif");
    CString error;
    ASSERT_TRUE(PictureWriter::Write(path, 64, 64, pixels.data(), error)) << error.ToUtf8();
    const Picture picture = ReadPicture(path, GUID_ContainerFormatGif);
    ASSERT_EQ(picture.width, 64u);
    ASSERT_EQ(picture.height, 64u);
    // Six levels of red and blue are 51 apart, seven of green 42.5: the
    // nearest is at most half of that away.
    const int halfSteps[3] = {26, 22, 26}; // red, green, blue
    std::vector<std::uint32_t> seen;
    for (size_t i = 0; i < pixels.size(); ++i) {
        for (int channel = 0; channel < 3; ++channel) {
            const int shift = 16 - 8 * channel;
            const int a = (picture.pixels[i] >> shift) & 0xFF;
            const int b = (pixels[i] >> shift) & 0xFF;
            ASSERT_LE(std::abs(a - b), halfSteps[channel]) << i;
        }
        if (std::find(seen.begin(), seen.end(), picture.pixels[i]) == seen.end())
            seen.push_back(picture.pixels[i]);
    }
    EXPECT_GT(seen.size(), 50u);
    EXPECT_LE(seen.size(), 252u);
    // A few colours are kept exactly.
    const std::uint32_t few[4] = {0x102030, 0xFFFFFF, 0x4CAF50, 0x000001};
    std::vector<std::uint32_t> small(16 * 8);
    for (size_t i = 0; i < small.size(); ++i)
        small[i] = few[i % 4];
    const CString exact = folder.File(u"few.gif");
    ASSERT_TRUE(PictureWriter::Write(exact, 16, 8, small.data(), error)) << error.ToUtf8();
    EXPECT_EQ(ReadPicture(exact, GUID_ContainerFormatGif).pixels, small);
    // Nor is a picture written for a name no format belongs to.
    EXPECT_FALSE(PictureWriter::Write(folder.File(u"x.webp"), 16, 8, small.data(), error));
    EXPECT_EQ(ReadFileBytes(folder.File(u"x.webp")).size(), 0u);
}
} // namespace
