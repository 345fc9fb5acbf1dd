// corvale-host as a person or another tool uses it.
#include "ProcessRunner.h"
#include "resources/ReleaseVersion.h"

#include <gtest/gtest.h>

namespace {
// Builds the 24 bytes expected at the start of a project: 8 fixed ones, then the four edges as
// 32-bit little-endian values. An edge of 45 becomes 2D 00 00 00; the cast to unsigned keeps the
// shifts well defined for negative edges too.
std::vector<BYTE> Header(int left, int top, int right, int bottom) {
    std::vector<BYTE> bytes = {'C', 'V', 'L', 'H', 1, 0, 0, 0};
    for (int v : {left, top, right, bottom})
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<BYTE>(static_cast<unsigned>(v) >> (8 * i)));
    return bytes;
}
} // namespace

TEST(HostCommands, InfoDescribesThePlugIn) {
    ProcessResult r = RunHost({u"info"});
    EXPECT_EQ(r.exitCode, 0u) << r.err;
    EXPECT_EQ(r.out, "name: Corvale\n"
                     "description: Drop-down menu with built-in filter.\n"
                     "version: 10\n"
                     "toolbar bitmap: 16 x 16, 24 bits per pixel\n"
                     "url count: 5\n"
                     "release: " CORVALE_VERSION_TEXT "\n");
}

TEST(HostCommands, NewWritesTheHeaderAndTheRecord) {
    TempFolder folder;
    CString project = folder.File(u"p.cvlh");
    ProcessResult r = RunHost({u"new", project, u"--rect", u"5,6,45,66"});
    ASSERT_EQ(r.exitCode, 0u) << r.err;
    std::vector<BYTE> bytes = ReadFileBytes(project);
    std::vector<BYTE> header = Header(5, 6, 45, 66);
    // Must stop the test on failure: std::equal reads 24 bytes of the file and the version check
    // reads byte 24, so a shorter file would be read past its end.
    ASSERT_GT(bytes.size(), header.size() + 4);
    EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
    EXPECT_EQ(bytes[24], 102); // the record starts with its version
    EXPECT_EQ(ReadFileBytes(project + u".tmp").size(), 0u) << "temporary file left behind";

    r = RunHost({u"new", folder.File(u"d.cvlh")});
    ASSERT_EQ(r.exitCode, 0u) << r.err;
    std::vector<BYTE> defaults = ReadFileBytes(folder.File(u"d.cvlh"));
    // Without --rect the driver is expected to store a 40 by 40 rectangle at the origin.
    header = Header(0, 0, 40, 40);
    EXPECT_TRUE(std::equal(header.begin(), header.end(), defaults.begin()));
}

TEST(HostCommands, SetUrlThenUrlsWalkTheTree) {
    TempFolder folder;
    CString project = folder.File(u"p.cvlh");
    ASSERT_EQ(RunHost({u"new", project}).exitCode, 0u);
    ProcessResult r = RunHost({u"set-url", project, u"4", u"file://C:\\docs\\r\u00E9port.pdf"});
    ASSERT_EQ(r.exitCode, 0u) << r.err;
    r = RunHost({u"urls", project});
    ASSERT_EQ(r.exitCode, 0u) << r.err;
    // Items without a URL still print their index and a space. The é passed as UTF-16 comes back
    // as the UTF-8 bytes C3 A9.
    EXPECT_EQ(r.out, "0 \n1 \n2 \n3 \n4 file://C:\\docs\\r\xC3\xA9port.pdf\n");
}

TEST(HostCommands, BadInputIsReportedAndNothingIsWrittenOver) {
    TempFolder folder;
    CString project = folder.File(u"p.cvlh");
    ASSERT_EQ(RunHost({u"new", project}).exitCode, 0u);
    // Serves twice: the damaged copies are made from these bytes, and the intact project is
    // compared with them at the end.
    std::vector<BYTE> good = ReadFileBytes(project);

    struct Case {
        std::vector<CString> args;
        std::string error;
    };
    CString missing = folder.File(u"missing.cvlh");
    CString notProject = folder.File(u"text.cvlh");
    WriteFileBytes(notProject, {'h', 'e', 'l', 'l', 'o'});
    CString cut = folder.File(u"cut.cvlh");
    // Keeps the 24-byte header and the first 16 bytes of the record.
    std::vector<BYTE> cutBytes(good.begin(), good.begin() + 40);
    WriteFileBytes(cut, cutBytes);
    CString bad = folder.File(u"bad.cvlh");
    std::vector<BYTE> badBytes = good;
    badBytes[24 + 4] = 0xFF; // item count 0xFFFF, then a dword count beyond the stream
    badBytes[24 + 5] = 0xFF;
    WriteFileBytes(bad, badBytes);

    // Offsets count from the start of the file, not of the record. Byte 30 is 24 of header, 4 of
    // version and 2 of item count; only 10 bytes of the cut file follow it. Byte 34 adds the
    // 4-byte count read after 0xFFFF. In the last case the indexes run from 0 to 4, so 5 is the
    // first one refused.
    const Case cases[] = {
        {{u"urls", missing}, ": cannot open the file: it does not exist\n"},
        {{u"urls", notProject}, ": not a project file\n"},
        {{u"urls", cut}, ": damaged project: ends early at byte 30\n"}, // 5 items cannot fit
        {{u"set-url", cut, u"0", u"x.html"}, ": damaged project: ends early at byte 30\n"},
        {{u"set-url", bad, u"0", u"x.html"}, ": damaged project: ends early at byte 34\n"},
        {{u"set-url", project, u"5", u"x.html"}, ": no item 5 (the menu has 5)\n"},
    };
    for (const Case& c : cases) {
        ProcessResult r = RunHost(c.args);
        EXPECT_TRUE(FailedWithOneLine(r, c.error));
    }
    // Compared after all the cases, so the refused set-url calls have had their chance to change
    // each of the three files.
    EXPECT_EQ(ReadFileBytes(project), good);
    EXPECT_EQ(ReadFileBytes(cut), cutBytes);
    EXPECT_EQ(ReadFileBytes(bad), badBytes);
}

// Covers two failures: a path that does not load, and a file that loads but lacks the exports.
// Only the start of the first message is compared, so further text after it is accepted.
TEST(HostCommands, MissingLibraryIsReported) {
    ProcessResult r = RunHost({u"--library", u"C:\\nowhere\\Corvale.uvlx", u"info"});
    EXPECT_NE(r.exitCode, 0u);
    EXPECT_EQ(r.err.rfind("corvale-host: C:\\nowhere\\Corvale.uvlx: cannot load the library", 0),
              0u)
        << r.err;
    // A library without the exports: the driver itself is a PE file without them.
    r = RunHost({u"--library", BesideTestProgram(u"corvale-host.exe"), u"info"});
    EXPECT_NE(r.exitCode, 0u);
    EXPECT_NE(r.err.find("the library has no export GetToolbarBitmap"), std::string::npos) << r.err;
}
