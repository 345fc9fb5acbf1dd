// Saves that keep a user's file as the user set it up (read-only, private,
// linked), publishing that writes nothing outside OUTDIR whatever links are
// planted in it, paths of any length, and the temporary files of saves that
// were killed. Links and modes are made from the Linux side with ln and
// chmod, as a user's own tools make them (Wine's CreateSymbolicLinkW makes
// nothing).
#include "ProcessRunner.h"
#include "UnixSide.h"
#include "framework/FileSystem.h"
#include "framework/win32/PathForms.h"

#include <gtest/gtest.h>

#include <aclapi.h>
#include <algorithm>

namespace {
// A temporary folder removed from the Linux side, so that no link in it is
// followed out of it.
class LinkFolder {
public:
    // Uses m_folder, which is already built because members are initialized in the order they are
    // declared. Keep m_folder ahead of m_unix.
    LinkFolder() : m_unix(UnixPath(m_folder.Path())) {}
    // A copy would name the same folder, and the first of the two to be destroyed would delete it
    // under the other.
    LinkFolder(const LinkFolder&) = delete;
    LinkFolder& operator=(const LinkFolder&) = delete;
    ~LinkFolder() {
        // This body runs before m_folder is destroyed, so the tree is gone by the time TempFolder
        // cleans up. rm unlinks a symbolic link without entering its target. The check avoids
        // running it when no Unix path was found.
        if (!m_unix.IsEmpty())
            RunUnix(u"/bin/rm", {u"-rf", m_unix});
    }
    const CString& Path() const { return m_folder.Path(); }
    CString File(const char16_t* name) const { return m_folder.File(name); }
    // The name is appended as it is, so parts below the folder must be written with forward
    // slashes here and with backslashes in File.
    CString Unix(const char16_t* name) const { return m_unix + u"/" + name; }

private:
    TempFolder m_folder;
    CString m_unix;
};

// Joins the names into one string, so a failed comparison prints two readable lists.
std::string Names(const std::vector<CString>& names) {
    std::string text;
    for (const CString& name : names)
        text += name.ToUtf8() + " ";
    return text;
}

std::vector<BYTE> Bytes(const char* text) {
    return std::vector<BYTE>(text, text + strlen(text));
}

// test -L looks at the link itself, so a link with a missing target still counts. Any exit code
// but 0, also that of a path that does not exist, gives false.
bool IsLink(const CString& unixPath) {
    return RunUnix(u"/usr/bin/test", {u"-L", unixPath}) == 0;
}

// Whether the file's access list lets every user (the world SID) read it.
bool EveryoneMayRead(const CString& path) {
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR sd = nullptr;
    // dacl points into the block returned through sd, so sd may be freed only after the loop has
    // finished with the entries.
    if (::GetNamedSecurityInfoW(path.GetWide(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                nullptr, &dacl, nullptr, &sd) != ERROR_SUCCESS) {
        // Records a failure of its own, because the true returned with it would look like a normal
        // answer where the caller expects a readable file.
        ADD_FAILURE() << "no security descriptor";
        return true;
    }
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    ::AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone);
    // A missing list and an empty one are opposites: no DACL grants everyone full access, while a
    // DACL with no entries grants nobody any.
    bool may = dacl == nullptr;
    for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
        ACCESS_ALLOWED_ACE* ace = nullptr;
        // The entry type is tested before the SID is read, since other kinds of entry may be laid
        // out differently. One allowing entry for the world SID with any of the three read rights
        // is enough.
        if (::GetAce(dacl, i, reinterpret_cast<void**>(&ace)) &&
            ace->Header.AceType == ACCESS_ALLOWED_ACE_TYPE &&
            ::EqualSid(reinterpret_cast<PSID>(&ace->SidStart), everyone) &&
            (ace->Mask & (FILE_READ_DATA | GENERIC_READ | GENERIC_ALL)))
            may = true;
    }
    ::FreeSid(everyone);
    ::LocalFree(sd);
    return may;
}
} // namespace

TEST(SaveSafety, PathsOfAnyLengthWorkForEveryCommandThatWrites) {
    // The classic Windows limit is 260 characters with the terminator. At 250 the folder is within
    // it, but corvale-gallery.zip inside it comes to 270. The other lengths put the folder itself
    // beyond the limit.
    for (int length : {250, 300, 400, 1000}) {
        SCOPED_TRACE(length);
        LinkFolder base;
        CString folder = base.Path();
        // The loop puts a backslash before each part, so the one at the end of the path has to go.
        folder.TrimRight(u"\\");
        while (folder.GetLength() < length) {
            // One character is kept back for the backslash and no part exceeds 100. From 60
            // towards 300 the parts are 100, 100 and 37 long, giving 161, 262 and 300. With a
            // single character missing the sum is 0, and the lower bound of 1 keeps the loop
            // moving, ending one past the target.
            const int n = std::max(1, std::min(100, length - folder.GetLength() - 1));
            folder += u"\\" + CString(u'x', n);
            // CreateDirectoryW makes one level at a time and is held to the short limit for plain
            // paths, hence the extended form. The host below is given the plain path and has to
            // cope by itself.
            ASSERT_TRUE(::CreateDirectoryW(PathForms::Extended(folder).GetWide(), nullptr));
        }
        const CString project = folder + u"\\p.cvlh";
        const CString demo = folder + u"\\demo.cvlh";
        EXPECT_EQ(RunHost({u"new", project}).exitCode, 0u);
        EXPECT_EQ(RunHost({u"set-url", project, u"1", u"./long.html"}).exitCode, 0u);
        EXPECT_NE(HostOutput({u"urls", project}).find("1 ./long.html\n"), std::string::npos);
        EXPECT_EQ(RunHost({u"demo", demo}).exitCode, 0u);
        // The printed path must be the one the user typed, not an extended form used inside the
        // program.
        EXPECT_EQ(HostOutput({u"publish", demo, folder + u"\\out"}),
                  (folder + u"\\out\\index.html\n").ToUtf8());
        EXPECT_EQ(RunHost({u"preview", project, folder + u"\\p.png"}).exitCode, 0u);
        // The demo's local files are found where they are, however long the
        // path: no item is reported as leading nowhere.
        const ProcessResult check = RunHost({u"check", demo});
        EXPECT_EQ(check.exitCode, 0u) << check.out;
        EXPECT_TRUE(FileSystem::FileExists(project));
        EXPECT_FALSE(FileSystem::FileExists(folder));
        // Compared in order, so this list is sorted like the result of FilesIn. The three corvale
        // files are the ones demo puts beside its project.
        const std::vector<CString> expected = {u"corvale-gallery.zip",
                                               u"corvale-notes.txt",
                                               u"corvale-price-list.pdf",
                                               u"demo.cvlh",
                                               u"out",
                                               u"p.cvlh",
                                               u"p.png"};
        EXPECT_EQ(FilesIn(folder), expected) << "no temporary file stays";
        const std::vector<CString> published = {u"corvale-gallery.zip", u"corvale-price-list.pdf"};
        EXPECT_EQ(FilesIn(folder + u"\\out\\files"), published);

        // A name longer than a file system takes: refused, nothing written.
        const CString tooLong = folder + u"\\" + CString(u'n', 300) + u".cvlh";
        // The name has 305 characters, more than the 255 that common file systems take for one
        // part, so no form of the path can help. The expected text stops before the reason, which
        // comes after the last colon.
        ProcessResult r = RunHost({u"new", tooLong});
        EXPECT_TRUE(FailedWithOneLine(r, tooLong.ToUtf8() + ": cannot write the file: "));
        EXPECT_EQ(FilesIn(folder), expected);
    }
}

TEST(SaveSafety, AReadOnlyProjectIsRefusedAndKeepsItsBytesAndMark) {
    TempFolder folder;
    const CString project = folder.File(u"ro.cvlh");
    ASSERT_EQ(RunHost({u"new", project}).exitCode, 0u);
    const std::vector<BYTE> bytes = ReadFileBytes(project);
    ASSERT_TRUE(::SetFileAttributesW(project.GetWide(), FILE_ATTRIBUTE_READONLY));
    // Each command would change the content if it were let through, so equal bytes afterwards
    // really show a refusal. The vector type is written out because nested braces alone give the
    // loop no type to deduce.
    for (const std::vector<CString>& args :
         {std::vector<CString>{u"set-url", project, u"0", u"./changed.html"},
          std::vector<CString>{u"new", project, u"--rect", u"1,2,3,4"},
          std::vector<CString>{u"demo", project, u"--variant", u"plain"}}) {
        SCOPED_TRACE(args[0].ToUtf8());
        ProcessResult r = RunHost(args);
        EXPECT_TRUE(FailedWithOneLine(r, project.ToUtf8() + ": the file is read-only\n"));
        EXPECT_EQ(ReadFileBytes(project), bytes);
        EXPECT_EQ(::GetFileAttributesW(project.GetWide()) & FILE_ATTRIBUTE_READONLY,
                  static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    }
    const std::vector<CString> expected = {u"ro.cvlh"};
    // demo also writes linked files beside its project. Their absence shows that it was refused
    // before it left any of them.
    EXPECT_EQ(FilesIn(folder.Path()), expected);
    ::SetFileAttributesW(project.GetWide(), FILE_ATTRIBUTE_NORMAL);
}

TEST(SaveSafety, APrivateProjectStaysPrivateAndHiddenAfterASave) {
    LinkFolder folder;
    const CString project = folder.File(u"private.cvlh");
    ASSERT_EQ(RunHost({u"new", project}).exitCode, 0u);
    // Without this the later checks would prove nothing: a file that was never open to everyone
    // would pass them whatever the save did.
    ASSERT_TRUE(EveryoneMayRead(project)) << "a new file is readable by every user";
    ASSERT_EQ(RunUnix(u"/bin/chmod", {u"600", folder.Unix(u"private.cvlh")}), 0u);
    // Confirms that the mode set from the Linux side is visible through the Windows access list,
    // on which the check after the save depends.
    ASSERT_FALSE(EveryoneMayRead(project));
    ASSERT_TRUE(::SetFileAttributesW(project.GetWide(), FILE_ATTRIBUTE_HIDDEN));
    // Not every file system behind the folder can store the hidden mark. It is read back here, and
    // its survival is checked at the end only if it was held in the first place.
    const bool keepsHidden = (::GetFileAttributesW(project.GetWide()) & FILE_ATTRIBUTE_HIDDEN) != 0;

    ASSERT_EQ(RunHost({u"set-url", project, u"0", u"./private.html"}).exitCode, 0u);
    EXPECT_NE(HostOutput({u"urls", project}).find("0 ./private.html\n"), std::string::npos);
    EXPECT_FALSE(EveryoneMayRead(project));
    const std::string mode =
        UnixOutput(u"/usr/bin/stat", {u"-c", u"%a", folder.Unix(u"private.cvlh")});
    // Three digits and a newline, as in "600\n". The length is asserted because the next lines
    // index into the text.
    ASSERT_EQ(mode.size(), 4u) << mode;
    EXPECT_EQ(mode[2], '0') << "no access for other users: " << mode;
    // Works on the character itself: '6' is 0x36 and '7' is 0x37, and both give 6 under the mask,
    // while '4' (0x34) gives 4 and fails.
    EXPECT_EQ(mode[0] & 6, 6) << "the owner reads and writes it: " << mode;
    if (keepsHidden) {
        EXPECT_NE(::GetFileAttributesW(project.GetWide()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    }
}

TEST(SaveSafety, ASymbolicLinkIsKeptAndItsTargetReplaced) {
    LinkFolder folder;
    ASSERT_TRUE(::CreateDirectoryW(folder.File(u"real").GetWide(), nullptr));
    const CString target = folder.File(u"real\\p.cvlh");
    ASSERT_EQ(RunHost({u"new", target}).exitCode, 0u);
    // A relative target is resolved from the folder of the link, not from the current one. That is
    // why the link in the top folder says real/p.cvlh and the one inside real just p.cvlh.
    struct Case {
        const char16_t* link;
        const char16_t* pointsTo;
    } cases[] = {{u"same.cvlh", u"real/p.cvlh"}, {u"real/beside.cvlh", u"p.cvlh"}};
    int item = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.link).ToUtf8());
        ASSERT_EQ(RunUnix(u"/bin/ln", {u"-s", c.pointsTo, folder.Unix(c.link)}), 0u);
        CString link = folder.File(c.link);
        // The same name serves both sides: forward slashes for ln, backslashes for the host.
        link.Replace(u"/", u"\\");
        CString url;
        // Each round sets another item to another address, so the change made through the first
        // link cannot pass for that of the second.
        url.Format(u"./through-link-%d.html", item);
        ASSERT_EQ(RunHost({u"set-url", link, CString(item == 0 ? u"0" : u"1"), url}).exitCode, 0u);
        EXPECT_TRUE(IsLink(folder.Unix(c.link))) << "the link stays a link";
        CString line;
        line.Format(u"%d ", item);
        // Read through the target, not the link. Had the save put a new file in the link's place,
        // the target would still hold the old address.
        EXPECT_NE(HostOutput({u"urls", target}).find((line + url + u"\n").ToUtf8()),
                  std::string::npos)
            << "the target holds the change";
        ++item;
    }
    const std::vector<CString> top = {u"real", u"same.cvlh"};
    EXPECT_EQ(FilesIn(folder.Path()), top);
    const std::vector<CString> inner = {u"beside.cvlh", u"p.cvlh"};
    EXPECT_EQ(FilesIn(folder.File(u"real")), inner) << "no temporary file stays";
}

TEST(SaveSafety, AProjectWithASecondHardLinkIsRefusedAndTheNamesStayOneFile) {
    LinkFolder folder;
    const CString project = folder.File(u"p.cvlh");
    ASSERT_EQ(RunHost({u"new", project}).exitCode, 0u);
    // Without -s, ln gives the same file a second name. Neither is the original, so the loop
    // expects the refusal through both, each time with the name that was used.
    ASSERT_EQ(RunUnix(u"/bin/ln", {folder.Unix(u"p.cvlh"), folder.Unix(u"second.cvlh")}), 0u);
    const std::vector<BYTE> bytes = ReadFileBytes(project);
    for (const char16_t* name : {u"p.cvlh", u"second.cvlh"}) {
        ProcessResult r = RunHost({u"set-url", folder.File(name), u"0", u"./x.html"});
        EXPECT_TRUE(FailedWithOneLine(r, folder.File(name).ToUtf8() +
                                             ": the file has 2 hard links: replacing it would "
                                             "leave the other names with the old content\n"));
    }
    EXPECT_EQ(ReadFileBytes(project), bytes);
    // %h is the number of hard links. A save that swapped in a new file under p.cvlh would have
    // left second.cvlh alone with a count of 1.
    EXPECT_EQ(UnixOutput(u"/usr/bin/stat", {u"-c", u"%h", folder.Unix(u"second.cvlh")}), "2\n");
}

TEST(SaveSafety, LinksPlantedInTheOutputFolderLeadNothingOutOfIt) {
    struct Case {
        const char16_t* place; // in OUTDIR
        bool folder;           // a folder link, else a file link
        const char16_t* made;  // a folder made first in OUTDIR
    } cases[] = {
        {u"files/corvale-price-list.pdf", false, u"files"},
        {u"images/searchicon.png", false, u"images"},
        {u"corvale-notes.txt", false, nullptr},
        {u"images", true, nullptr},
        {u"files", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.place).ToUtf8());
        LinkFolder folder;
        const CString project = folder.File(u"showcase.cvlh");
        ASSERT_EQ(RunHost({u"demo", project}).exitCode, 0u);
        ASSERT_TRUE(::CreateDirectoryW(folder.File(u"out").GetWide(), nullptr));
        ASSERT_TRUE(::CreateDirectoryW(folder.File(u"outside").GetWide(), nullptr));
        // A file link needs its parent folder to exist first. For the folder links nothing is
        // made, because the link itself has to take that name.
        if (c.made) {
            ASSERT_TRUE(::CreateDirectoryW((folder.File(u"out\\") + c.made).GetWide(), nullptr));
        }
        const std::vector<BYTE> mine = Bytes("mine, outside the output folder\n");
        WriteFileBytes(folder.File(u"outside\\mine.txt"), mine);
        const CString place = folder.Unix(u"out/") + c.place;
        // The target is an absolute path, so the link leads to outside from whatever depth it is
        // planted at.
        ASSERT_EQ(RunUnix(u"/bin/ln",
                          {u"-s", folder.Unix(c.folder ? u"outside" : u"outside/mine.txt"), place}),
                  0u);

        EXPECT_EQ(HostOutput({u"publish", project, folder.File(u"out")}),
                  (folder.File(u"out\\index.html") + u"\n").ToUtf8());
        EXPECT_EQ(ReadFileBytes(folder.File(u"outside\\mine.txt")), mine);
        const std::vector<CString> outside = {u"mine.txt"};
        // The bytes of mine.txt would not reveal a new file written through a folder link. The
        // listing does.
        EXPECT_EQ(FilesIn(folder.File(u"outside")), outside) << "nothing written outside";
        EXPECT_EQ(IsLink(place), c.folder) << "a file link is replaced, a folder link left";
        CString published = folder.File(u"out\\") + c.place;
        published.Replace(u"/", u"\\");
        if (!c.folder) {
            const std::vector<BYTE> bytes = ReadFileBytes(published);
            CString name(c.place);
            // For "files/corvale-price-list.pdf" the last slash is at 5 and the name starts at 6.
            // Without a slash ReverseFind gives -1, so Mid(0) keeps the whole name.
            name = name.Mid(name.ReverseFind(u'/') + 1);
            // The icon has no source file beside the project to compare with, so its first four
            // bytes are checked against the PNG signature. The other files must equal the ones
            // demo wrote.
            if (name == u"searchicon.png")
                EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "\x89PNG");
            else
                EXPECT_EQ(bytes, ReadFileBytes(folder.File(name.GetString())));
        }
    }
}

TEST(SaveSafety, TheNextSaveRemovesTheTemporaryFilesThatNoProcessHoldsOpen) {
    TempFolder folder;
    const CString project = folder.File(u"p.cvlh");
    ASSERT_EQ(RunHost({u"new", project}).exitCode, 0u);
    // Left by killed saves, in the driver's naming.
    WriteFileBytes(folder.File(u"p.cvlh.~corvale-0badf00d.tmp"), Bytes("killed"));
    // Belongs to a save of another file. It must go as well, so the clean-up covers the folder and
    // not just leftovers of the project being saved.
    WriteFileBytes(folder.File(u"other.png.~corvale-12ab34cd.tmp"), Bytes("killed too"));
    // A save under way in another process holds its file open.
    const CString busy = folder.File(u"q.cvlh.~corvale-00c0ffee.tmp");
    // FILE_SHARE_DELETE is not given, so another process that tries to delete the file gets a
    // sharing violation. The handle stays open until after the check, so the save runs while the
    // file is held.
    HANDLE held = ::CreateFileW(busy.GetWide(), GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The user's own files, whatever they look like.
    for (const char16_t* name : {u"p.cvlh.tmp", u"notes.~corvale-draft.tmp",
                                 u"p.cvlh.~corvale-0badf00d.tmp.bak", u"p.~corvale-0BADF00D.tmp"})
        WriteFileBytes(folder.File(name), Bytes("the user's"));

    ASSERT_EQ(RunHost({u"set-url", project, u"0", u"./clean.html"}).exitCode, 0u);
    // The look-alikes stay because each misses the pattern somewhere: no marker before .tmp,
    // "draft" instead of eight hex digits, .bak after the end, or capitals in the digits. The last
    // entry fits the pattern and stays because it is held open.
    const std::vector<CString> expected = {u"notes.~corvale-draft.tmp",
                                           u"p.cvlh",
                                           u"p.cvlh.tmp",
                                           u"p.cvlh.~corvale-0badf00d.tmp.bak",
                                           u"p.~corvale-0BADF00D.tmp",
                                           u"q.cvlh.~corvale-00c0ffee.tmp"};
    EXPECT_EQ(Names(FilesIn(folder.Path())), Names(expected));
    ::CloseHandle(held);
}
