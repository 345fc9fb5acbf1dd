// The pictures of the GUI tests: written by the driver's PNG writer, read
// back through the imaging component pixel for pixel.
#include "WindowCapture.h"

#include "tests/common/PictureFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {
// The pixels of a PNG file as 0x00RRGGBB, top row first; empty when it
// cannot be read.
gui::Picture Decode(const std::string& path) {
    const PictureFile file = ReadPictureFile(std::wstring(path.begin(), path.end()).c_str());
    gui::Picture picture;
    picture.width = static_cast<int>(file.width);
    picture.height = static_cast<int>(file.height);
    picture.pixels = file.pixels;
    return picture;
}

std::vector<std::uint8_t> FileBytes(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF)
            bytes.push_back(static_cast<std::uint8_t>(c));
        std::fclose(f);
    }
    return bytes;
}
} // namespace

TEST(WindowCapture, SavedPictureReadsBackPixelForPixel) {
    if (!std::getenv("CORVALE_ARTIFACTS"))
        GTEST_SKIP() << "no artifacts folder (CORVALE_ARTIFACTS)";
    // Three columns, two rows, every channel of every pixel different.
    gui::Picture picture;
    picture.width = 3;
    picture.height = 2;
    picture.pixels = {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x0F1E2D};
    const std::string path = gui::SavePng(picture, "window-capture-pixels");
    ASSERT_FALSE(path.empty());
    gui::Picture back = Decode(path);
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, picture.pixels);
    // The file holds what EncodePng gives: one writer for both.
    const std::vector<std::uint8_t> png = gui::EncodePng(picture);
    EXPECT_EQ(FileBytes(path), png);
    // 8-bit RGB: bit depth 8, colour type 2 in the header chunk.
    ASSERT_GE(png.size(), 26u);
    const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8), signature);
    EXPECT_EQ(png[24], 8);
    EXPECT_EQ(png[25], 2);
}

TEST(WindowCapture, AnEmptyPictureWritesNothing) {
    gui::Picture empty;
    EXPECT_TRUE(gui::EncodePng(empty).empty());
    EXPECT_TRUE(gui::SavePng(empty, "window-capture-empty").empty());
}
