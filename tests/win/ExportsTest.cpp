// The library as the host sees it: loaded by path, exports by name.
#include "host/PluginLibrary.h"

#include "ProcessRunner.h"

#include <gtest/gtest.h>

TEST(Exports, ToolbarTextAndDescriptionFollowTheCopyRule) {
    struct Case {
        bool description;
        int maxLength;
        const wchar_t* written;
        int result;
    };
    const Case cases[] = {
        {false, 64, L"Corvale", 7},
        {false, 8, L"Corvale", 7},
        {false, 7, L"Corval", 7}, // L equals M: the length, though the text was cut
        {false, 4, L"Cor", 4},
        {false, 1, L"", 1},
        {true, 100, L"Drop-down menu with built-in filter.", 36},
        {true, 10, L"Drop-down", 10},
    };
    for (const Case& c : cases) {
        wchar_t buffer[128];
        wmemset(buffer, L'#', 128);
        auto fn = c.description ? TestLibrary().GetDescription : TestLibrary().GetToolbarText;
        EXPECT_EQ(fn(buffer, c.maxLength), c.result) << c.maxLength;
        EXPECT_STREQ(buffer, c.written);
        EXPECT_EQ(buffer[c.maxLength], L'#') << "wrote past the buffer";
    }
}

TEST(Exports, ToolbarBitmapIs16By16At24Bits) {
    HBITMAP bitmap = TestLibrary().GetToolbarBitmap();
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    ASSERT_TRUE(GetObjectW(bitmap, sizeof info, &info));
    EXPECT_EQ(info.bmWidth, 16);
    EXPECT_EQ(info.bmHeight, 16);
    EXPECT_EQ(info.bmBitsPixel, 24);
    // Grey ground in the corner, dark bars in the button square.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    COLORREF corner = GetPixel(dc, 15, 0);
    COLORREF bar = GetPixel(dc, 3, 2);
    COLORREF field = GetPixel(dc, 13, 10);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    EXPECT_EQ(corner, RGB(192, 192, 192));
    EXPECT_LT(GetRValue(bar), 100);
    EXPECT_EQ(field, RGB(255, 255, 255));
}

TEST(Exports, CreateAndDeleteObjects) {
    PluginObject* object = TestLibrary().CreateExtensionObject();
    ASSERT_NE(object, nullptr);
    TestLibrary().DeleteExtensionObject(object);
    TestLibrary().DeleteExtensionObject(nullptr); // no effect, no crash
}
