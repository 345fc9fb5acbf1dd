// The version resource of Corvale.uvlx, read back as Windows' file properties
// read it, against the one release version of the source.
#include "ProcessRunner.h"
#include "resources/ReleaseVersion.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Loads the whole version resource into m_block once per test; the queries then look things up in
// that copy.
class VersionResource : public ::testing::Test {
protected:
    void SetUp() override {
        CString path = BesideTestProgram(u"Corvale.uvlx");
        DWORD size = ::GetFileVersionInfoSizeW(path.GetWide(), nullptr);
        // A size of 0 means that the resource could not be read. A fatal failure in SetUp also
        // keeps the test body from running on an empty block.
        ASSERT_NE(size, 0u) << "Corvale.uvlx has no version resource";
        m_block.resize(size);
        ASSERT_TRUE(::GetFileVersionInfoW(path.GetWide(), 0, size, m_block.data()));
    }

    // A text of the U.S. English, Unicode string block; "(missing)" when absent.
    std::string Text(const wchar_t* name) {
        // The block's name is language 0409 followed by code page 04B0, which is 1200 in decimal;
        // the translation test below checks the same pair.
        std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
        void* value = nullptr;
        UINT chars = 0;
        if (!::VerQueryValueW(m_block.data(), query.c_str(), &value, &chars))
            return "(missing)";
        // The value points into m_block and is not freed; the text is copied out up to its
        // terminator.
        return CString::FromWide(static_cast<const wchar_t*>(value)).ToUtf8();
    }

    std::vector<BYTE> m_block;
};
} // namespace

TEST_F(VersionResource, FixedPartCarriesTheReleaseNumbers) {
    void* value = nullptr;
    UINT bytes = 0;
    // The path "\" asks for the fixed part, which is binary and depends on no language.
    ASSERT_TRUE(::VerQueryValueW(m_block.data(), L"\\", &value, &bytes));
    ASSERT_EQ(bytes, sizeof(VS_FIXEDFILEINFO));
    const auto* info = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(info->dwSignature, 0xFEEF04BDu);
    // MAKELONG takes the low word first, so release 1.2.3 would give 0x00010002 here and
    // 0x00030000 for the lower half.
    const DWORD ms = MAKELONG(CORVALE_VERSION_MINOR, CORVALE_VERSION_MAJOR);
    const DWORD ls = MAKELONG(0, CORVALE_VERSION_PATCH);
    EXPECT_EQ(info->dwFileVersionMS, ms);
    EXPECT_EQ(info->dwFileVersionLS, ls);
    EXPECT_EQ(info->dwProductVersionMS, ms);
    EXPECT_EQ(info->dwProductVersionLS, ls);
    EXPECT_EQ(info->dwFileType, static_cast<DWORD>(VFT_DLL));
    // Only flags whose bit is set in the mask are valid, so the others are left out of the
    // comparison.
    EXPECT_EQ(info->dwFileFlags & info->dwFileFlagsMask, 0u) << "a release is no debug build";
}

TEST_F(VersionResource, TextsNameTheProductAndTheRelease) {
    const struct {
        const wchar_t* name;
        const char* expected;
    } cases[] = {
        {L"ProductName", "Corvale"},
        {L"FileDescription", "Drop-down menu with built-in filter."},
        {L"FileVersion", CORVALE_VERSION_TEXT},
        {L"ProductVersion", CORVALE_VERSION_TEXT},
        {L"OriginalFilename", "Corvale.uvlx"},
        {L"InternalName", "Corvale"},
    };
    // An absent text comes back as "(missing)" and fails the comparison without ending the loop.
    for (const auto& c : cases)
        EXPECT_EQ(Text(c.name), c.expected) << CString::FromWide(c.name).ToUtf8();
}

TEST_F(VersionResource, TranslationNamesTheStringBlock) {
    void* value = nullptr;
    UINT bytes = 0;
    ASSERT_TRUE(::VerQueryValueW(m_block.data(), L"\\VarFileInfo\\Translation", &value, &bytes));
    // Four bytes are one pair of 16-bit words, so the resource names a single translation.
    ASSERT_EQ(bytes, 4u);
    const auto* pair = static_cast<const WORD*>(value);
    EXPECT_EQ(pair[0], 0x0409); // U.S. English
    EXPECT_EQ(pair[1], 1200);   // Unicode
}

TEST(VersionText, IsTheThreeNumbersWithDots) {
    // The text that the resource, the manual and the zip name use.
    const std::string numbers = std::to_string(CORVALE_VERSION_MAJOR) + "." +
                                std::to_string(CORVALE_VERSION_MINOR) + "." +
                                std::to_string(CORVALE_VERSION_PATCH);
    // The text is a macro apart from the three numbers, so raising one without the other fails
    // here: 1, 2 and 3 need "1.2.3".
    EXPECT_EQ(std::string(CORVALE_VERSION_TEXT), numbers);
}
