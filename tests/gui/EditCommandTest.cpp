// corvale-host edit as a person uses it: the library's sheet over the
// driver's window, its Help button opening the manual beside the library
// with the program the system associates with PDF files, and the project
// saved only when the object changed.
#include "DialogDriver.h"
#include "HostProcess.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <vector>

using namespace gui;

namespace {
// ".pdf" opened by the recording stand-in for a viewer, for the life of
// the object; without it, no program is associated.
class PdfViewer {
public:
    PdfViewer() {
        // The quotes keep a path with spaces together, both the program's own and the document's
        // that replaces %1.
        const CString command = u"\"" + TestProgramFolder() + u"corvale_record_open.exe\" \"%1\"";
        // The extension's default value names a class, and that class's shell\open\command key
        // holds the command line, so both keys are needed before a PDF file opens.
        Set(L".pdf", L"CorvaleTestPdf");
        Set(L"CorvaleTestPdf\\shell\\open\\command", command.GetWide());
    }
    PdfViewer(const PdfViewer&) = delete;
    PdfViewer& operator=(const PdfViewer&) = delete;
    ~PdfViewer() {
        ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L"CorvaleTestPdf");
        ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L".pdf");
    }
    static CString RecordPath() { return TestProgramFolder() + u"opened.txt"; }
    // What the viewer was last asked to open; waits for it up to timeoutMs.
    static std::string WaitForRecord(DWORD timeoutMs = 15000) {
        // The unsigned difference of two tick counts stays right even when the counter wraps to
        // zero between them.
        const DWORD start = ::GetTickCount();
        std::string text;
        // An empty read counts as no record yet and is tried again every 50 ms. On timeout the
        // empty string is returned, so the caller's comparison fails instead of the test hanging.
        while ((text = ReadFileBytes(RecordPath())).empty() && ::GetTickCount() - start < timeoutMs)
            ::Sleep(50);
        return text;
    }

private:
    static void Set(const wchar_t* key, const wchar_t* value) {
        // The null value name writes the key's default value. The size is in bytes and includes
        // the terminator, as REG_SZ requires: a value of 14 characters is written as 30 bytes. A
        // failed assertion leaves only this function, so the constructor still goes on to the next
        // key.
        ASSERT_EQ(::RegSetKeyValueW(HKEY_CLASSES_ROOT, key, nullptr, REG_SZ, value,
                                    static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }
};

// The manual beside the library, made for the test when the build has none.
class Manual {
public:
    Manual() : m_path(TestProgramFolder() + u"Corvale.pdf") {
        if (::GetFileAttributesW(m_path.GetWide()) == INVALID_FILE_ATTRIBUTES) {
            // CREATE_NEW fails if the file has appeared since the check above, so m_made is true
            // only for a file created here. The destructor relies on that to leave a manual from
            // the build in place.
            HANDLE file = ::CreateFileW(m_path.GetWide(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
            m_made = file != INVALID_HANDLE_VALUE;
            if (m_made)
                ::CloseHandle(file);
        }
    }
    Manual(const Manual&) = delete;
    Manual& operator=(const Manual&) = delete;
    ~Manual() {
        if (m_made)
            ::DeleteFileW(m_path.GetWide());
    }
    const CString& Path() const { return m_path; }

private:
    CString m_path;
    bool m_made = false;
};

// A new project in the temporary folder.
CString NewProject(const char16_t* name) {
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    CString path = CString::FromWide(folder) + name;
    // The command runs to its end before the path is returned, so callers can read the file at
    // once. A failure is recorded but does not stop the caller.
    HostProcess host({u"new", path});
    EXPECT_EQ(host.Wait(), 0u) << host.Err();
    return path;
}

// Asks for the page each time, because the answer changes with the selected tab. The menu controls
// belong to the page, while OK, Cancel and Help belong to the sheet.
HWND PageOf(HWND sheet) {
    return reinterpret_cast<HWND>(::SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

// An edit on the General page, then OK: the menu's first item deleted.
void DeleteTheFirstItemAndPressOk(HWND sheet) {
    HWND tree = ::GetDlgItem(PageOf(sheet), IDC_MENU_TREE);
    // The tree lives in the host's process. These messages carry item handles by value and no
    // pointers to structures, so they work across the process boundary. The root is not a menu
    // item itself; its first child is.
    HTREEITEM first = TreeView_GetChild(tree, TreeView_GetRoot(tree));
    // A fatal assertion returns from this helper only, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_NE(first, nullptr);
    TreeView_SelectItem(tree, first);
    Click(PageOf(sheet), IDC_MENU_DELETE);
    Click(sheet, IDOK);
}

// corvale-host edit on the project, that edit, and the driver says it saved.
void EditAndSave(const CString& project) {
    HostProcess host({u"edit", project});
    HWND sheet = host.WaitForWindow(L"#32770");
    ASSERT_NE(sheet, nullptr) << host.Err();
    ASSERT_NO_FATAL_FAILURE(DeleteTheFirstItemAndPressOk(sheet));
    EXPECT_EQ(host.Wait(), 0u) << host.Err();
    EXPECT_EQ(host.Out(), "saved\n");
}
} // namespace

TEST(EditCommand, ASiteFileWithoutASiteStructureIsNamedAndTheSheetOpens) {
    const CString project = NewProject(u"corvale-edit-site.cvl");
    const std::string before = ReadFileBytes(project);
    // The column in the expected message follows from this text: <html> and <body> take columns 1
    // to 12, so the closing tag that does not match the open body starts at column 13.
    TempFile site(u"edit-no-site.xml", "<html><body></html>");
    HostProcess host({u"edit", project, u"--site", site.Path()});
    HWND sheet = host.WaitForWindow(L"#32770");
    ASSERT_NE(sheet, nullptr) << host.Err();
    EXPECT_EQ(TextOf(sheet), u"Corvale");
    ::PostMessageW(sheet, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_EQ(host.Wait(), 0u) << host.Err();
    EXPECT_EQ(host.Out(), "unchanged\n");
    EXPECT_EQ(host.Err(), "corvale-host: " + site.Path().ToUtf8() +
                              ": holds no site structure; reading stopped at line 1, column 13: "
                              "'</html>' closes no open element of that name\n");
    EXPECT_EQ(ReadFileBytes(project), before);
    ::DeleteFileW(project.GetWide());
}

TEST(EditCommand, HelpOnEitherPageOpensTheManualAndTheSheetStaysOpen) {
    Manual manual;
    PdfViewer viewer;
    const CString project = NewProject(u"corvale-edit-help.cvl");
    const std::string before = ReadFileBytes(project);
    HostProcess host({u"edit", project});
    HWND sheet = host.WaitForWindow(L"#32770");
    ASSERT_NE(sheet, nullptr) << host.Err();
    EXPECT_EQ(TextOf(sheet), u"Corvale");
    // Owned by the window the driver passed, which the modal sheet disables.
    HWND owner = ::GetWindow(sheet, GW_OWNER);
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(TextOf(owner), u"corvale-host");
    EXPECT_FALSE(::IsWindowEnabled(owner));
    for (int page = 0; page < 2; ++page) {
        // The record is deleted before each click, otherwise the second page would pass on what
        // the first one left behind.
        SCOPED_TRACE(page);
        ::DeleteFileW(PdfViewer::RecordPath().GetWide());
        ::SendMessageW(sheet, PSM_SETCURSEL, page, 0);
        Click(sheet, IDHELP);
        // The viewer is a process of its own and may write its record after the click has
        // returned, hence the wait.
        EXPECT_EQ(PdfViewer::WaitForRecord(), manual.Path().ToUtf8());
        EXPECT_TRUE(::IsWindowVisible(sheet)) << "the sheet stays open";
    }
    ::PostMessageW(sheet, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_EQ(host.Wait(), 0u) << host.Err();
    EXPECT_EQ(host.Out(), "unchanged\n");
    EXPECT_EQ(ReadFileBytes(project), before);
    ::DeleteFileW(PdfViewer::RecordPath().GetWide());
    ::DeleteFileW(project.GetWide());
}

TEST(EditCommand, HelpWithoutAViewerChangesNothing) {
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L".pdf");
    ::DeleteFileW(PdfViewer::RecordPath().GetWide());
    const CString project = NewProject(u"corvale-edit-noviewer.cvl");
    HostProcess host({u"edit", project});
    HWND sheet = host.WaitForWindow(L"#32770");
    ASSERT_NE(sheet, nullptr) << host.Err();
    Click(sheet, IDHELP);
    ::Sleep(300);
    EXPECT_TRUE(::IsWindowVisible(sheet));
    // No message of the library's own: the only top-level dialog is the sheet.
    EXPECT_EQ(host.WaitForWindow(L"#32770", 100), sheet);
    ::PostMessageW(sheet, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_EQ(host.Wait(), 0u) << host.Err();
    EXPECT_EQ(host.Out(), "unchanged\n");
    ::DeleteFileW(project.GetWide());
}

TEST(EditCommand, OkAfterAnEditSavesTheProject) {
    const CString project = NewProject(u"corvale-edit-ok.cvl");
    const std::string before = ReadFileBytes(project);
    ASSERT_NO_FATAL_FAILURE(EditAndSave(project));
    EXPECT_NE(ReadFileBytes(project), before);
    // A separate process lists the items, so the check covers what is in the file and not what the
    // editor held in memory.
    HostProcess urls({u"urls", project});
    EXPECT_EQ(urls.Wait(), 0u);
    // A new project has five items with empty addresses. With the first deleted, the other four
    // are numbered again from 0.
    EXPECT_EQ(urls.Out(), "0 \n1 \n2 \n3 \n") << "four items left";
    ::DeleteFileW(project.GetWide());
}

TEST(EditCommand, AProjectSavedByAnotherProgramMeanwhileStaysAndTheEditGoesBeside) {
    const CString project = NewProject(u"corvale-edit-meanwhile.cvl");
    // Drops the four characters of ".cvl", so that the suffix can go before the extension.
    const CString stem = project.Left(project.GetLength() - 4);
    // A file of the first name beside it is the user's: it stays.
    const CString taken = stem + u" (edited).cvl";
    HANDLE file = ::CreateFileW(taken.GetWide(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ::WriteFile(file, "the user's own", 14, &written, nullptr);
    ::CloseHandle(file);
    HostProcess host({u"edit", project});
    HWND sheet = host.WaitForWindow(L"#32770");
    ASSERT_NE(sheet, nullptr) << host.Err();
    {
        // This must run while the sheet is open: the host has already loaded the project, and the
        // file then changes underneath it.
        HostProcess other({u"set-url", project, u"2", u"./saved-meanwhile.html"});
        ASSERT_EQ(other.Wait(), 0u) << other.Err();
    }
    const std::string theirs = ReadFileBytes(project);
    ASSERT_NO_FATAL_FAILURE(DeleteTheFirstItemAndPressOk(sheet));

    // The exit code is 1 and "saved" is not printed, although the edit was kept, because it did
    // not go into the project that was named.
    EXPECT_EQ(host.Wait(), 1u);
    EXPECT_EQ(host.Out(), "");
    // The first name is taken by the file made above, so the number 2 is tried next.
    const CString beside = stem + u" (edited 2).cvl";
    EXPECT_EQ(host.Err(), "corvale-host: " + project.ToUtf8() +
                              ": another program saved the file while it was open here; it is "
                              "left as saved there, and this project is saved as " +
                              beside.ToUtf8() + "\n");
    EXPECT_EQ(ReadFileBytes(project), theirs);
    EXPECT_EQ(ReadFileBytes(taken), "the user's own");
    HostProcess urls({u"urls", project});
    EXPECT_EQ(urls.Wait(), 0u);
    // All five items are here, with the address set on item 2: neither the deletion nor anything
    // else from the sheet reached this file.
    EXPECT_EQ(urls.Out(), "0 \n1 \n2 ./saved-meanwhile.html\n3 \n4 \n") << "the other program's";
    HostProcess edited({u"urls", beside});
    EXPECT_EQ(edited.Wait(), 0u);
    EXPECT_EQ(edited.Out(), "0 \n1 \n2 \n3 \n") << "the sheet's: four items left";
    ::DeleteFileW(beside.GetWide());
    ::DeleteFileW(taken.GetWide());
    ::DeleteFileW(project.GetWide());
}

TEST(EditCommand, OkSavesAProjectInAFolderOfFourHundredCharacters) {
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    CString folder = CString::FromWide(temp) + u"corvale-edit-long";
    std::vector<CString> made;
    for (;;) {
        ASSERT_TRUE(::CreateDirectoryW((u"\\\\?\\" + folder).GetWide(), nullptr) ||
                    ::GetLastError() == ERROR_ALREADY_EXISTS);
        made.push_back(folder);
        if (folder.GetLength() >= 400)
            break;
        // Each name is at most 100 characters, within the limit for one path component. From a
        // length of 60 the path grows to 161, 262 and 363, then by a backslash and 37 characters
        // to 401. The break above keeps the count from reaching zero.
        folder += u"\\" + CString(u'l', std::min(100, 400 - folder.GetLength()));
    }
    const CString project = folder + u"\\p.cvl";
    {
        HostProcess created({u"new", project});
        ASSERT_EQ(created.Wait(), 0u) << created.Err();
    }
    ASSERT_NO_FATAL_FAILURE(EditAndSave(project));
    HostProcess urls({u"urls", project});
    EXPECT_EQ(urls.Wait(), 0u) << urls.Err();
    EXPECT_EQ(urls.Out(), "0 \n1 \n2 \n3 \n") << "four items left";
    EXPECT_TRUE(::DeleteFileW((u"\\\\?\\" + project).GetWide())) << "the only file there";
    // Innermost first, since RemoveDirectoryW removes only empty folders. It would therefore also
    // fail if the save had left another file beside the project.
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        EXPECT_TRUE(::RemoveDirectoryW((u"\\\\?\\" + *it).GetWide()));
}
