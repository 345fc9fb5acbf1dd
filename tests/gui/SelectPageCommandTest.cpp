// corvale-host select-page as a person uses it: the dialog opens on the
// library's resources, a person picks a page, the command prints it. The
// dialog is in another process, so the tree is read through item handles
// only.
#include "DialogDriver.h"
#include "HostProcess.h"
#include "framework/win32/CWinApp.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <commctrl.h>

using namespace gui;

namespace {
// Starts with a UTF-8 byte order mark and spells é as two escaped bytes, so the host has to decode
// the file. The three folders come first and the page last, so the folders are children 0 to 2 of
// the tree's root and the page is child 3.
const std::string kSite =
    "\xEF\xBB\xBF<site><folder name=\"Products\"><page name=\"Item\" url=\"./item.html\"/></folder>"
    "<folder name=\"Other\"><page name=\"x\" url=\"./x.html\"/></folder>"
    "<folder name=\"Third\"><page name=\"y\" url=\"./y.html\"/></folder>"
    "<page name=\"Caf\xC3\xA9\" url=\"./caf\xC3\xA9.html\"/></site>";

// Counts from zero among the root's direct children and gives null when there are fewer than n +
// 1. Item handles travel by value in the messages, so this works on a tree in another process.
HTREEITEM TopItem(HWND tree, int n) {
    HTREEITEM item = TreeView_GetChild(tree, TreeView_GetRoot(tree));
    while (item && n-- > 0)
        item = TreeView_GetNextSibling(tree, item);
    return item;
}

// The state comes back as the message result, so no item structure has to be readable in the
// host's address space.
bool Expanded(HWND tree, HTREEITEM item) {
    return (TreeView_GetItemState(tree, item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

// The host's own profile, and the one a process without an identity gets.
const char16_t* kHostSettings = u"Software\\Corvale\\corvale-host\\Settings";

// A failed read of any kind gives "<missing>", including a value of another type or one too long
// for the buffer.
CString LastExpandedIn(const CString& path) {
    wchar_t value[256] = {};
    // The size is in bytes, 512 here, not in characters.
    DWORD bytes = sizeof value;
    if (::RegGetValueW(HKEY_CURRENT_USER, path.GetWide(), L"LastExpanded", RRF_RT_REG_SZ, nullptr,
                       value, &bytes) != ERROR_SUCCESS)
        return u"<missing>";
    return CString::FromWide(value);
}

// Returns nothing because ASSERT_EQ needs a void function. A failed assertion leaves only this
// helper, and the calling test runs on. The stored size includes the terminator: "Other" takes 6
// characters, 12 bytes.
void SetLastExpandedIn(const CString& path, const wchar_t* text) {
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, path.GetWide(), 0, nullptr, 0, KEY_SET_VALUE,
                                nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ::RegSetValueExW(key, L"LastExpanded", 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                     static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
    ::RegCloseKey(key);
}
} // namespace

// The argument has a capital É and the site a small é, so the match must ignore case beyond ASCII.
TEST(SelectPageCommand, PrintsThePageChosen) {
    TempFile site(u"site.xml", kSite);
    HostProcess host({u"select-page", site.Path(), u"--page", u"caf\u00C9"});
    ASSERT_TRUE(host.Started());
    HWND dialog = host.WaitForWindow(L"#32770");
    ASSERT_NE(dialog, nullptr) << host.Err();
    EXPECT_EQ(TextOf(dialog), u"Select Page");
    HWND tree = Item(dialog, IDC_SELECT_PAGE_TREE);
    // The root, three folders with one page each, and the last page: 1 + 6 + 1.
    EXPECT_EQ(TreeView_GetCount(tree), 8u);
    EXPECT_EQ(TreeView_GetSelection(tree), TopItem(tree, 3)) << "the page named, without case";
    Click(dialog, IDOK);
    EXPECT_EQ(host.Wait(), 0u) << host.Err();
    EXPECT_EQ(host.Out(), "name: Caf\xC3\xA9\nurl: ./caf\xC3\xA9.html\n");
    EXPECT_EQ(host.Err(), "");
}

TEST(SelectPageCommand, CancelPrintsNothingAndFails) {
    TempFile site(u"site.xml", kSite);
    HostProcess host({u"select-page", site.Path()});
    HWND dialog = host.WaitForWindow(L"#32770");
    ASSERT_NE(dialog, nullptr) << host.Err();
    Click(dialog, IDCANCEL);
    EXPECT_EQ(host.Wait(), 1u);
    EXPECT_EQ(host.Out(), "");
    EXPECT_EQ(host.Err(), "corvale-host: select-page: cancelled\n");
}

// The two profiles name different folders, so the one that opens shows which profile was read.
// Both must be written before the host starts, because the dialog takes the value as it opens.
TEST(SelectPageCommand, TheHostKeepsLastExpandedInItsOwnProfile) {
    const CString fallback = CWinApp::FromModule(nullptr).GetSectionKeyPath(u"Settings");
    SetLastExpandedIn(kHostSettings, L"Other");
    SetLastExpandedIn(fallback, L"Products");
    TempFile site(u"site.xml", kSite);
    HostProcess host({u"select-page", site.Path()});
    HWND dialog = host.WaitForWindow(L"#32770");
    ASSERT_NE(dialog, nullptr) << host.Err();
    HWND tree = Item(dialog, IDC_SELECT_PAGE_TREE);
    EXPECT_FALSE(Expanded(tree, TopItem(tree, 0)));
    EXPECT_TRUE(Expanded(tree, TopItem(tree, 1))) << "opened from the host's profile";
    // "Third" is in neither profile beforehand, so finding it proves a write. The message returns
    // after the tree has handled it, so the registry can be read at once.
    TreeView_Expand(tree, TopItem(tree, 2), TVE_EXPAND);
    EXPECT_EQ(LastExpandedIn(kHostSettings), u"Third");
    EXPECT_EQ(LastExpandedIn(fallback), u"Products");
    Click(dialog, IDCANCEL);
    EXPECT_EQ(host.Wait(), 1u);
}

TEST(SelectPageCommand, BadArgumentsAreReported) {
    TempFile site(u"site.xml", kSite);
    struct Case {
        std::vector<CString> args;
        std::string error;
    };
    // Where a site path is given with wrong arguments, the file exists, so the error can only come
    // from the arguments. The missing file is reported under its own path, without the command's
    // name.
    const Case cases[] = {
        {{u"select-page"},
         "corvale-host: select-page: usage: select-page SITE.xml [--page NAME]\n"},
        {{u"select-page", site.Path(), u"extra"},
         "corvale-host: select-page: usage: select-page SITE.xml [--page NAME]\n"},
        {{u"select-page", u"C:\\nowhere\\site.xml"},
         "corvale-host: C:\\nowhere\\site.xml: cannot open the file: it does not exist\n"},
        {{u"select-page", site.Path(), u"--page"}, "corvale-host: --page: needs a value\n"},
    };
    for (const Case& c : cases) {
        HostProcess host(c.args);
        EXPECT_NE(host.Wait(), 0u);
        EXPECT_EQ(host.Out(), "");
        EXPECT_EQ(host.Err(), c.error);
    }
}

TEST(SelectPageCommand, TheDialogIsVersion6InAHostWithoutManifest) {
    // corvale-host has no manifest: the library's own brings Common Controls 6.
    const ULONG_PTR version6 = ButtonClassAtom(true);
    // If both lookups gave the same atom, the comparison with the OK button below would prove
    // nothing.
    ASSERT_NE(ButtonClassAtom(false), version6);
    TempFile site(u"theming-site.xml", "<site><page name=\"Home\" url=\"./index.html\"/></site>");
    HostProcess host({u"select-page", site.Path()});
    ASSERT_TRUE(host.Started());
    HWND dialog = host.WaitForWindow(L"#32770");
    ASSERT_NE(dialog, nullptr) << host.Err();
    // The class atom can be queried for a window of another process and tells which version's
    // Button class the control was made from.
    EXPECT_EQ(::GetClassLongPtrW(::GetDlgItem(dialog, IDOK), GCW_ATOM), version6);
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(host.Wait(), 1u);
}
