// corvale-host edit-item as a person uses it: the menu item dialog opens on
// the library's template with the fields given, a person changes them, and
// the command prints the four results.
#include "DialogDriver.h"
#include "HostProcess.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

using namespace gui;

namespace {
// The text starts with a UTF-8 byte order mark and spells the accented letter as the bytes C3 A9.
// A hex escape takes in every hex digit after it, so a letter from a to f must not directly follow
// one.
const std::string kSite =
    "\xEF\xBB\xBF<site><page name=\"News\" url=\"./news.html\"><bookmark name=\"top\"/>"
    "<bookmark name=\"archive\"/></page>"
    "<page name=\"Caf\xC3\xA9\" url=\"./caf\xC3\xA9.html\" current_page=\"true\"/></site>";

// The index comes back as the message's result, so this works on a dialog in another process; -1
// means that nothing is selected.
int Selection(HWND dialog, int id) {
    return static_cast<int>(::SendMessageW(Item(dialog, id), CB_GETCURSEL, 0, 0));
}
} // namespace

TEST(EditItemCommand, PrintsTheFourResultsAfterOk) {
    TempFile site(u"site.xml", kSite);
    HostProcess host({u"edit-item", u"--site", site.Path(), u"--text", u"Caf\u00E9", u"--link",
                      u"./news.html#top", u"--target", u"_Blank", u"--icon", u"home", u"--edit"});
    ASSERT_TRUE(host.Started());
    HWND dialog = host.WaitForWindow(L"#32770");
    ASSERT_NE(dialog, nullptr) << host.Err();
    EXPECT_EQ(TextOf(dialog), u"Edit Menu Item");
    EXPECT_EQ(Selection(dialog, IDC_ITEM_LINK_TO), 1);
    // The list shows "news" in lower case, not the "News" of the page's name attribute.
    EXPECT_EQ(TextOf(Item(dialog, IDC_ITEM_PAGE)), u"news");
    EXPECT_EQ(Selection(dialog, IDC_ITEM_TARGET), 1);
    EXPECT_EQ(Selection(dialog, IDC_ITEM_ICON), 302);
    // The user picks the other bookmark, then OK.
    HWND bookmarks = Item(dialog, IDC_ITEM_BOOKMARK);
    ::SendMessageW(bookmarks, CB_SETCURSEL, 1, 0); // sorted: "", "archive", "top"
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_ITEM_BOOKMARK, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(bookmarks));
    // CB_SETCURSEL does not notify the parent, which is why CBN_SELCHANGE was sent by hand before
    // this click.
    Click(dialog, IDOK);
    EXPECT_EQ(host.Wait(), 0u) << host.Err();
    // Only the bookmark differs from what was passed in, and the text given as UTF-16 is printed
    // as UTF-8.
    EXPECT_EQ(host.Out(), "text: Caf\xC3\xA9\nlink: ./news.html#archive\ntarget: _Blank\n"
                          "icon: home\n");
    EXPECT_EQ(host.Err(), "");
}

TEST(EditItemCommand, AddModeWithoutSiteAndCancelPrintsNothing) {
    HostProcess host({u"edit-item"});
    HWND dialog = host.WaitForWindow(L"#32770");
    ASSERT_NE(dialog, nullptr) << host.Err();
    EXPECT_EQ(TextOf(dialog), u"Add Menu Item");
    EXPECT_EQ(Selection(dialog, IDC_ITEM_LINK_TO), 1) << "an empty link: a page to choose";
    // OK stays disabled while the link is empty and no page has been chosen.
    EXPECT_FALSE(::IsWindowEnabled(Item(dialog, IDOK)));
    Click(dialog, IDCANCEL);
    // Cancel is told apart from OK by the exit code, as neither stream carries a message.
    EXPECT_EQ(host.Wait(), 1u);
    EXPECT_EQ(host.Out(), "");
    EXPECT_EQ(host.Err(), "");
}

TEST(EditItemCommand, BadArgumentsAreReported) {
    const std::string usage =
        "corvale-host: edit-item: usage: edit-item [--site SITE.xml] [--text T] [--link L] "
        "[--target X] [--icon NAME] [--edit]\n";
    struct Case {
        std::vector<CString> args;
        std::string error;
    };
    // In order: a stray argument, an option whose file is missing, and an option that comes last
    // without its value. Only the first prints the usage line; the others name the file or the
    // option at fault.
    const Case cases[] = {
        {{u"edit-item", u"extra"}, usage},
        {{u"edit-item", u"--site", u"C:\\nowhere\\site.xml"},
         "corvale-host: C:\\nowhere\\site.xml: cannot open the file: it does not exist\n"},
        {{u"edit-item", u"--link"}, "corvale-host: --link: needs a value\n"},
    };
    for (const Case& c : cases) {
        HostProcess host(c.args);
        // Any code but zero will do here; the message is what tells the cases apart.
        EXPECT_NE(host.Wait(), 0u);
        EXPECT_EQ(host.Out(), "");
        EXPECT_EQ(host.Err(), c.error);
    }
}
