// The driver's causes of failure in words.
#include "../../host/HostFiles.h"

#include <gtest/gtest.h>
#include <windows.h>

// Seven codes give five phrases: a missing file and a missing folder read alike, and so do the two
// disk-full codes.
TEST(HostFiles, ErrorTextNamesTheCauseInWords) {
    const struct {
        DWORD code;
        const char16_t* text;
    } cases[] = {
        {ERROR_FILE_NOT_FOUND, u"it does not exist"},
        {ERROR_PATH_NOT_FOUND, u"it does not exist"},
        {ERROR_ACCESS_DENIED, u"access is denied"},
        {ERROR_SHARING_VIOLATION, u"another program is using it"},
        {ERROR_DISK_FULL, u"there is not enough space on the disk"},
        {ERROR_HANDLE_DISK_FULL, u"there is not enough space on the disk"},
        {ERROR_FILENAME_EXCED_RANGE, u"the path is too long"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HostFiles::ErrorText(c.code), CString(c.text)) << c.code;
}

TEST(HostFiles, OtherErrorsTakeTheSystemsWordsAsPartOfASentence) {
    // The system's text for this code is a capitalised sentence that ends in a period and a line
    // break. The checks below require all three to be gone, so the text can follow "cannot ...: ".
    const CString text = HostFiles::ErrorText(ERROR_INVALID_FUNCTION);
    ASSERT_FALSE(text.IsEmpty());
    EXPECT_NE(text[0], u'I') << text.ToUtf8();
    EXPECT_NE(text.Right(1), u".");
    EXPECT_NE(text.Right(1), u"\n");
    // 0x2FFFFFFF is 805306367 in decimal. With no system text to take, the number itself becomes
    // the message.
    EXPECT_EQ(HostFiles::ErrorText(0x2FFFFFFF), u"system error 805306367");
}

TEST(HostFiles, LastErrorIsTakenAsTheCallLeftIt) {
    ::SetLastError(ERROR_FILE_NOT_FOUND);
    // No other system call may come between SetLastError and this line, since it could replace the
    // thread's error code.
    EXPECT_EQ(HostFiles::LastError(u"open the file"), u"cannot open the file: it does not exist");
    EXPECT_EQ(HostFiles::CannotBecause(u"write the file", ERROR_DISK_FULL),
              u"cannot write the file: there is not enough space on the disk");
}

TEST(HostFiles, ResultCodesOfTheImagingComponentGiveTheSystemErrorTheyCarry) {
    // HRESULT_FROM_WIN32 of a system error is that error in words.
    EXPECT_EQ(HostFiles::ErrorText(0x80070003ul), u"it does not exist");
    // 0x8007 in the upper half marks a failure from Win32; the lower half, 5, is
    // ERROR_ACCESS_DENIED. In the same way 0x20 below is ERROR_SHARING_VIOLATION.
    EXPECT_EQ(HostFiles::ErrorText(0x80070005ul), u"access is denied");
    EXPECT_EQ(HostFiles::CannotBecause(u"create the file", 0x80070020ul),
              u"cannot create the file: another program is using it");
    // A code no message knows keeps its hexadecimal form.
    EXPECT_EQ(HostFiles::ErrorText(0xA0010001ul), u"error 0xA0010001");
}
