// Publish-time folders and file copies on the Linux file system (the Windows
// paths' backslashes map to slashes). The search icon is a resource of the
// Windows library only; its writing is tested under Wine.
#include "OutputTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace output_test;

namespace {
// A temporary folder, named as a Windows path with backslashes.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp writes the final name over the X's, so the pattern has to be a writable array
        // and not a string literal.
        char pattern[] = "/tmp/corvale-publish-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        EXPECT_NE(made, nullptr);
        m_native = made ? made : "/tmp";
    }
    ~TempFolder() { std::system(("rm -rf '" + m_native + "'").c_str()); }
    // Each object removes its folder when it ends. A copy would remove it while the other still
    // uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // "\tmp\corvale-publish-XXXXXX\" followed by relative as it is.
    CString Windows(const std::string& relative = "") const {
        // Slashes are replaced in the folder part only, before relative is appended. The test with
        // "x/../../../src.txt" depends on its slashes staying as they are.
        CString path = CString::FromUtf8(m_native + "/");
        path.Replace(u"/", u"\\");
        return path + CString::FromUtf8(relative);
    }
    std::string Native(const std::string& relative) const { return m_native + "/" + relative; }

private:
    std::string m_native;
};

bool IsDirectory(const std::string& path) {
    struct stat st;
    // stat follows links, so a link to a folder counts as a folder here. The test of planted links
    // uses lstat to tell them apart.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A file that cannot be opened gives "(missing)", so absence can be compared and printed like any
// content. Binary mode keeps the bytes unchanged.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "(missing)";
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next line runs. An existing file is truncated.
    std::ofstream(path, std::ios::binary) << text;
}
} // namespace

TEST(PublishFiles, PrepareImagesFolderCreatesTheSubFolder) {
    TempFolder temp;
    Extension e = NewExtension();
    // An entry pairs an extension with a folder, separated by "|". The folder comes back in lower
    // case and with a closing backslash: "Images" becomes "images\".
    SetPublishFolders(*e, {u"png|Images", u"zip|files\\archives"});
    const CString root = temp.Windows("pub\\");

    EXPECT_EQ(e->PrepareImagesFolder(root, u"x.png").ToUtf8(), "images\\");
    EXPECT_TRUE(IsDirectory(temp.Native("pub/images"))) << "the root is made on the way";

    // Only the extension of the name selects the folder; C:\a\b.zip does not have to exist.
    EXPECT_EQ(e->PrepareImagesFolder(root, u"C:\\a\\b.zip").ToUtf8(), "files\\archives\\");
    EXPECT_TRUE(IsDirectory(temp.Native("pub/files/archives"))) << "every level is made";

    // gif has no entry, so the result is empty.
    EXPECT_EQ(e->PrepareImagesFolder(root, u"x.gif").ToUtf8(), "");
    EXPECT_EQ(e->PrepareImagesFolder(root, u"x.png").ToUtf8(), "images\\") << "exists already";
}

TEST(PublishFiles, CopyFilesCopiesTheLinkedFilesOfTheWholeTree) {
    TempFolder temp;
    WriteText(temp.Native("top.pdf"), "top level");
    WriteText(temp.Native("nested.zip"), "one level down");
    WriteText(temp.Native("deep.zip"), "two levels down");
    WriteText(temp.Native("other.txt"), "no folder for txt");

    Extension e = NewExtension();
    // No linked file is a png. Its folder is expected all the same, which shows that the listed
    // folders are made without waiting for a file.
    SetPublishFolders(*e, {u"pdf|files", u"zip|Archives", u"png|images"});
    e->m_items[0].m_url = u"file://" + temp.Windows("top.pdf");
    // nested gets its own children before it is added, so the tree receives the branch complete.
    CMenuItem nested = Item(u"nested", u"file://" + temp.Windows("nested.zip"));
    nested.m_children.Add(Item(u"deep", u"file://" + temp.Windows("deep.zip")));
    // No such file is written. The copy of this link has to fail without stopping the others.
    nested.m_children.Add(Item(u"missing", u"file://" + temp.Windows("missing.pdf")));
    e->m_items[1].m_children.Add(nested);
    e->m_items[2].m_url = u"file://" + temp.Windows("other.txt");
    e->m_items[3].m_url = u"page.html";
    // Not a local file: "file://" only inside a web address's parameters.
    WriteText(temp.Native("secret.txt"), "never linked");
    e->m_items[4].m_url = u"https://example.com/?u=file://" + temp.Windows("secret.txt");

    // The result is a success flag and not a count: four files are copied and one is missing, yet
    // it is 1.
    EXPECT_EQ(e->CopyFiles(temp.Windows("pub\\"), u"unused"), 1);
    EXPECT_TRUE(IsDirectory(temp.Native("pub/images")));
    EXPECT_EQ(ReadText(temp.Native("pub/files/top.pdf")), "top level");
    EXPECT_EQ(ReadText(temp.Native("pub/archives/nested.zip")), "one level down");
    EXPECT_EQ(ReadText(temp.Native("pub/archives/deep.zip")), "two levels down");
    // Without a folder for its extension, a file goes directly into the publish folder.
    EXPECT_EQ(ReadText(temp.Native("pub/other.txt")), "no folder for txt");
    EXPECT_EQ(ReadText(temp.Native("pub/files/missing.pdf")), "(missing)");
    EXPECT_EQ(ReadText(temp.Native("pub/secret.txt")), "(missing)");
}

TEST(PublishFiles, PublishFoldersThatClimbOutAreNotUsed) {
    // "txt|..\..\x" once wrote p\x\a.txt beside the publish folder p\q\pub.
    TempFolder temp;
    // mkdir makes one level at a time, so parents come first in the list.
    for (const char* dir : {"p", "p/q"})
        ::mkdir(temp.Native(dir).c_str(), 0777);
    WriteText(temp.Native("a.txt"), "linked");
    WriteText(temp.Native("b.pdf"), "also linked");
    Extension e = NewExtension();
    // Kept in a named variable because the entry list holds only a pointer to its text.
    const CString absolute = u"pdf|" + temp.Windows("abs");
    // From p\q\pub the first entry leads to p\x. The second names a full path outside the publish
    // folder.
    SetPublishFolders(*e, {u"txt|..\\..\\x", absolute.GetString()});
    e->m_items[0].m_url = u"file://" + temp.Windows("a.txt");
    e->m_items[1].m_url = u"file://" + temp.Windows("b.pdf");
    EXPECT_EQ(e->CopyFiles(temp.Windows("p\\q\\pub\\"), u""), 1);
    EXPECT_EQ(ReadText(temp.Native("p/q/pub/a.txt")), "linked") << "in the publish folder itself";
    EXPECT_EQ(ReadText(temp.Native("p/q/pub/b.pdf")), "also linked");
    EXPECT_FALSE(IsDirectory(temp.Native("p/x")));
    EXPECT_FALSE(IsDirectory(temp.Native("abs")));
    // The link written to the page must name the place the copy went to, so it leaves out the
    // refused folder too.
    EXPECT_EQ(e->GetRealURL(e->m_items[0].m_url).ToUtf8(), "./a.txt");
}

TEST(PublishFiles, ACopyReplacesAnOlderFile) {
    TempFolder temp;
    WriteText(temp.Native("a.zip"), "new");
    ::mkdir(temp.Native("pub").c_str(), 0777);
    // The old content is longer than the new, so a copy that did not truncate would leave a tail
    // behind "new".
    WriteText(temp.Native("pub/a.zip"), "old and longer");
    Extension e = NewExtension();
    e->m_items[0].m_url = u"file://" + temp.Windows("a.zip");
    EXPECT_EQ(e->CopyFiles(temp.Windows("pub\\"), u""), 1);
    EXPECT_EQ(ReadText(temp.Native("pub/a.zip")), "new");
}

TEST(PublishFiles, NamesThatClimbOutOfThePublishFolderAreSkipped) {
    // The link's name part "x/../../../src.txt" (after its last backslash)
    // read from the source folder a\b\c is a\src.txt; put after the publish
    // folder p\q it would be the file src.txt above the publish folder.
    TempFolder temp;
    // x exists below both folders because Linux resolves "x/.." only through an existing folder.
    // Without it the path would fail by itself and the test would prove nothing.
    for (const char* dir : {"a", "a/b", "a/b/c", "a/b/c/x", "p", "p/q", "p/q/x"})
        ::mkdir(temp.Native(dir).c_str(), 0777);
    WriteText(temp.Native("a/src.txt"), "linked file");
    // Lies exactly where the climbing name would land: from p/q, "x/.." is p/q again and the next
    // two steps lead to the temporary folder.
    WriteText(temp.Native("src.txt"), "keep me");
    WriteText(temp.Native("a/b/c/plain.txt"), "plain");
    Extension e = NewExtension();
    e->m_items[0].m_url = u"file://" + temp.Windows("a\\b\\c\\x/../../../src.txt");
    e->m_items[1].m_url = u"file://" + temp.Windows("a\\b\\c\\plain.txt");
    // A skipped name does not count as a failure of the whole run.
    EXPECT_EQ(e->CopyFiles(temp.Windows("p\\q\\"), u""), 1);
    EXPECT_EQ(ReadText(temp.Native("src.txt")), "keep me");
    EXPECT_EQ(ReadText(temp.Native("p/q/plain.txt")), "plain") << "ordinary copies go on";
}

TEST(PublishFiles, LinksPlantedInThePublishFolderLeadNoCopyOutOfIt) {
    // A file link at a copy's place is replaced by the copy; a folder link
    // that leads out of the publish folder gets nothing.
    TempFolder temp;
    // pub/archives is left out, since a link takes that name below.
    for (const char* dir : {"outside", "outside/docs", "pub", "pub/files"})
        ::mkdir(temp.Native(dir).c_str(), 0777);
    WriteText(temp.Native("a.pdf"), "linked pdf");
    WriteText(temp.Native("b.txt"), "linked text");
    WriteText(temp.Native("c.zip"), "linked zip");
    WriteText(temp.Native("outside/a.pdf"), "outside pdf");
    WriteText(temp.Native("outside/b.txt"), "outside text");
    // The links are ASSERTed, because without them the copies would pass with nothing tested. They
    // cover a file in a sub-folder, a file in the publish folder itself and a folder.
    ASSERT_EQ(
        ::symlink(temp.Native("outside/a.pdf").c_str(), temp.Native("pub/files/a.pdf").c_str()), 0);
    ASSERT_EQ(::symlink(temp.Native("outside/b.txt").c_str(), temp.Native("pub/b.txt").c_str()), 0);
    ASSERT_EQ(::symlink(temp.Native("outside/docs").c_str(), temp.Native("pub/archives").c_str()),
              0);
    Extension e = NewExtension();
    SetPublishFolders(*e, {u"pdf|files", u"zip|archives"});
    e->m_items[0].m_url = u"file://" + temp.Windows("a.pdf");
    e->m_items[1].m_url = u"file://" + temp.Windows("b.txt");
    e->m_items[2].m_url = u"file://" + temp.Windows("c.zip");

    // Still 1, although c.zip finds no place to go.
    EXPECT_EQ(e->CopyFiles(temp.Windows("pub\\"), u""), 1);
    // Writing through the link would have changed this file, while pub/files/a.pdf would read the
    // same either way.
    EXPECT_EQ(ReadText(temp.Native("outside/a.pdf")), "outside pdf");
    EXPECT_EQ(ReadText(temp.Native("outside/b.txt")), "outside text");
    EXPECT_EQ(ReadText(temp.Native("outside/docs/c.zip")), "(missing)");
    EXPECT_EQ(ReadText(temp.Native("pub/files/a.pdf")), "linked pdf");
    EXPECT_EQ(ReadText(temp.Native("pub/b.txt")), "linked text");
    struct stat st;
    // lstat looks at the entry itself; stat would follow a link and report a regular file in both
    // cases.
    ASSERT_EQ(::lstat(temp.Native("pub/b.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode)) << "the link became the published file";
    ASSERT_EQ(::lstat(temp.Native("pub/archives").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "a folder link is left as it is";
}
