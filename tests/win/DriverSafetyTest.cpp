// The driver on files a person did not mean it to get and on a crash:
// bytes after the record, a file of the temporary's old name, a failed save,
// a file of 2 GB and a library that crashes.
#include "ProcessRunner.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
// Appends bytes to a freshly created project and runs three commands on it. Each must fail with
// one line naming the first extra byte and leave the file exactly as it was.
TEST(DriverSafety, BytesAfterTheRecordAreRefusedWhereTheyStart) {
    TempFolder folder;
    const CString project = folder.File(u"extra.cvlh");
    ASSERT_EQ(RunHost({u"new", project}).exitCode, 0u);
    std::vector<BYTE> bytes = ReadFileBytes(project);
    // Taken before the loop below grows the vector: the valid length is also the offset of the
    // first extra byte, which the expected message names.
    const size_t end = bytes.size();
    // The zero is there so that bytes looking like padding are refused just like text or 0xFF.
    for (BYTE b : {0x00, 0x41, 0xFF})
        bytes.push_back(b);
    WriteFileBytes(project, bytes);

    CString where;
    where.Format(u"bad data at byte %u", static_cast<unsigned>(end));
    for (const std::vector<CString>& args :
         {std::vector<CString>{u"urls", project},
          std::vector<CString>{u"set-url", project, u"0", u"https://example.com/"},
          std::vector<CString>{u"text", project, u"html"}}) {
        ProcessResult r = RunHost(args);
        EXPECT_TRUE(FailedWithOneLine(r, "damaged project: " + where.ToUtf8())) << args[0].ToUtf8();
        EXPECT_EQ(ReadFileBytes(project), bytes) << "left as it was";
    }
}

TEST(DriverSafety, SavingLeavesAFileOfTheOldTemporaryNameAlone) {
    TempFolder folder;
    const CString project = folder.File(u"p.cvlh");
    const std::vector<BYTE> mine = {'m', 'i', 'n', 'e'};
    // Placed before the first save, so both saves below, by new and by set-url, run beside it.
    WriteFileBytes(project + u".tmp", mine);
    ASSERT_EQ(RunHost({u"new", project}).exitCode, 0u);
    ASSERT_EQ(RunHost({u"set-url", project, u"1", u"./two.html"}).exitCode, 0u);
    EXPECT_EQ(ReadFileBytes(project + u".tmp"), mine);
    const std::vector<CString> expected = {u"p.cvlh", u"p.cvlh.tmp"};
    // Comparing the whole listing catches a leftover under any name, not just the .tmp one.
    EXPECT_EQ(FilesIn(folder.Path()), expected) << "no temporary file stays";
    const std::string urls = HostOutput({u"urls", project});
    EXPECT_NE(urls.find("1 ./two.html\n"), std::string::npos) << urls;
}

TEST(DriverSafety, AFailedSaveRemovesItsTemporaryFile) {
    TempFolder folder;
    // A folder where the project should go: the rename over it fails.
    const CString target = folder.File(u"taken.cvlh");
    ASSERT_TRUE(::CreateDirectoryW(target.GetWide(), nullptr));
    ProcessResult r = RunHost({u"new", target});
    EXPECT_TRUE(FailedWithOneLine(r, "cannot write the file"));
    const std::vector<CString> expected = {u"taken.cvlh"};
    // The folder made above is itself the one expected entry, so a leftover temporary would show
    // as a second.
    EXPECT_EQ(FilesIn(folder.Path()), expected);
}

TEST(DriverSafety, AFileOf2GBIsTooLargeToBeAProject) {
    TempFolder folder;
    const CString project = folder.File(u"huge.cvlh");
    {
        // Sparse: the header, then nothing written up to 2 GB.
        HANDLE file = ::CreateFileW(project.GetWide(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        ::WriteFile(file, "CVLH", 4, &written, nullptr);
        LARGE_INTEGER size;
        // 2^31 = 2147483648, the figure in the expected message; the LL suffix is needed because
        // the value does not fit a 32-bit int.
        size.QuadPart = 1LL << 31;
        // SetEndOfFile cuts or extends a file at the current file pointer, so the pointer has to
        // be moved first.
        EXPECT_TRUE(::SetFilePointerEx(file, size, nullptr, FILE_BEGIN));
        EXPECT_TRUE(::SetEndOfFile(file));
        ::CloseHandle(file);
    }
    // The handle must be closed by now: it was opened with share mode 0, which keeps every other
    // open out, the driver's included.
    ProcessResult r = RunHost({u"urls", project});
    EXPECT_TRUE(FailedWithOneLine(
        r, "the file is too large to be a project (2147483648 bytes, 2 GB or more)"));
    ::DeleteFileW(project.GetWide());
}

TEST(DriverSafety, ACrashInTheLibraryIsReportedWithItsOwnStatus) {
    ProcessResult r =
        RunProcess(BesideTestProgram(u"corvale-host.exe"),
                   {u"--library", BesideTestProgram(u"CrashingLibrary.dll"), u"info"});
    EXPECT_EQ(r.exitCode, static_cast<DWORD>(kInternalErrorExit));
    EXPECT_EQ(r.out, "");
    // rfind with position 0 compares only the start of the text, as the address after "0x" can
    // differ from run to run.
    EXPECT_EQ(r.err.rfind("corvale-host: internal error: exception 0xC0000005 at 0x", 0), 0u)
        << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}
} // namespace
