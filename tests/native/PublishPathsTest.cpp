// The rules for names that become part of a path below the publish folder.
#include "output/PublishPaths.h"

#include <gtest/gtest.h>

namespace {
// One name with the verdicts of both checks, kept side by side because they differ. In this table
// each accepted file name also stays in its folder, but not the reverse: "images\sub" is a valid
// folder path and no file name.
struct NameCase {
    const char16_t* text;
    bool fileName;      // IsFileName
    bool staysInFolder; // StaysInFolder
};

// "a..b" has no separator and is still refused as a file name, while it may be a folder. A
// trailing slash is accepted, a lone or doubled one is not. Device names are matched without case
// and before the extension, so "nul.txt" fails, but only as whole names: "CONSOLE" passes.
const NameCase kNameCases[] = {
    {u"Corvale Sans", true, true},
    {u"report.pdf", true, true},
    {u".hidden", true, true},
    {u"images\\sub", false, true},
    {u"images/sub/", false, true},
    {u"", false, false},
    {u".", false, false},
    {u"..", false, false},
    {u"...", false, false},
    {u". .", false, false},
    {u"a..b", false, true},
    {u"images\\report..final", false, true},
    {u"..\\..\\escaped\\evil", false, false},
    {u"images/../x", false, false},
    {u"\\abs", false, false},
    {u"/abs", false, false},
    {u"\\\\server\\share", false, false},
    {u"C:\\x", false, false},
    {u"C:x", false, false},
    {u"a:stream", false, false},
    {u"a\\\\b", false, false},
    {u"/", false, false},
    {u"CON", false, false},
    {u"nul.txt", false, false},
    {u"Com1", false, false},
    {u"lpt9.ttf", false, false},
    {u"COM0", true, true},
    {u"CONSOLE", true, true},
    {u"a*b", false, false},
    {u"a?b", false, false},
    {u"a\"b", false, false},
    {u"a<b>", false, false},
    {u"a|b", false, false},
    {u"tab\there", false, false},
};

TEST(PublishPaths, FileNamesAndFoldersThatStayBelowTheirFolder) {
    for (const NameCase& c : kNameCases) {
        EXPECT_EQ(PublishPaths::IsFileName(c.text), c.fileName) << CString(c.text).ToUtf8();
        EXPECT_EQ(PublishPaths::StaysInFolder(c.text), c.staysInFolder) << CString(c.text).ToUtf8();
    }
}

// The prefix must match exactly in case and stand at the very start; one leading space is enough
// to make the link not local.
TEST(PublishPaths, ALocalFileLinkBeginsWithFileScheme) {
    const struct {
        const char16_t* link;
        bool local;
        const char* path;
    } cases[] = {
        {u"file://C:\\docs\\a.pdf", true, "C:\\docs\\a.pdf"},
        {u"file://", true, ""},
        {u"https://example.com/?u=file://C:\\secret.txt", false, ""},
        {u" file://C:\\a.pdf", false, ""},
        {u"FILE://C:\\a.pdf", false, ""},
        {u"file:/C:\\a.pdf", false, ""},
        {u"", false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PublishPaths::IsLocalFileLink(c.link), c.local) << CString(c.link).ToUtf8();
        if (c.local) {
            EXPECT_EQ(PublishPaths::LocalPath(c.link).ToUtf8(), c.path);
        }
    }
}
} // namespace
