// The menu item dialog, run for real and driven by messages: the controls
// each kind of stored link opens with, what the user's changes make of the
// link and the target, the Select Page and file dialogs it opens, and the
// four results after OK.
#include "DialogDriver.h"
#include "GuiObjectCount.h"
#include "WindowCapture.h"
#include "dialogs/CMenuItemDialog.h"
#include "framework/win32/CRegKey.h"
#include "framework/win32/CWinApp.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <vector>

using namespace gui;

namespace {
const char16_t* kSite =
    u"<site><folder name=\"Products\"><page name=\"Item\" url=\"./products/item.html\">"
    u"<bookmark name=\"specs\"/></page></folder>"
    u"<page name=\"News\" url=\"./news.html\"><bookmark name=\"top\"/>"
    u"<bookmark name=\"archive\"/></page>"
    u"<page name=\"Home\" url=\"./index.html\" current_page=\"true\"><bookmark name=\"intro\"/>"
    u"<bookmark name=\"contact\"/></page></site>";

CString HistoryKey() {
    return AfxGetApp()->GetSectionKeyPath(u"URL_History");
}

void ClearHistory() {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, HistoryKey().GetWide());
}

CString HistoryValue(int position) {
    CRegKey key;
    if (key.Create(HKEY_CURRENT_USER, HistoryKey()) != ERROR_SUCCESS)
        return u"<no key>";
    wchar_t value[512] = {};
    DWORD bytes = sizeof value - sizeof(wchar_t);
    CString name;
    name.Format(u"URL_History%d", position);
    if (::RegQueryValueExW(key, name.GetWide(), nullptr, nullptr, reinterpret_cast<BYTE*>(value),
                           &bytes) != ERROR_SUCCESS)
        return u"<missing>";
    return CString::FromWide(value);
}

bool Visible(HWND dialog, int id) {
    return (::GetWindowLongPtrW(Item(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0;
}

bool Enabled(HWND dialog, int id) {
    return ::IsWindowEnabled(Item(dialog, id)) != FALSE;
}

int Selection(HWND dialog, int id) {
    return static_cast<int>(::SendMessageW(Item(dialog, id), CB_GETCURSEL, 0, 0));
}

CString Entry(HWND dialog, int id, int index) {
    HWND list = Item(dialog, id);
    int length = static_cast<int>(::SendMessageW(list, CB_GETLBTEXTLEN, index, 0));
    if (length < 0)
        return u"<none>";
    std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
    ::SendMessageW(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    return CString::FromWide(text.data());
}

int Count(HWND dialog, int id) {
    return static_cast<int>(::SendMessageW(Item(dialog, id), CB_GETCOUNT, 0, 0));
}

// "[a][b]" for the list's entries in the order it shows them.
std::string Entries(HWND dialog, int id) {
    std::string out;
    for (int i = 0, n = Count(dialog, id); i < n; ++i)
        out += "[" + Entry(dialog, id, i).ToUtf8() + "]";
    return out;
}

// The Link group's controls that show, in a fixed order.
std::string LinkGroup(HWND dialog) {
    const std::pair<int, const char*> controls[] = {
        {IDC_ITEM_URL, "url"},       {IDC_ITEM_PAGE, "page"}, {IDC_ITEM_SELECT, "select"},
        {IDC_ITEM_BROWSE, "browse"}, {IDC_ITEM_FILE, "file"}, {IDC_ITEM_TYPE, "type"}};
    std::string out;
    for (const auto& [id, name] : controls)
        if (Visible(dialog, id))
            out += (out.empty() ? "" : " ") + std::string(name);
    return out;
}

// The user picks an entry of a drop-down list.
void Pick(HWND dialog, int id, int index) {
    HWND list = Item(dialog, id);
    ::SendMessageW(list, CB_SETCURSEL, index, 0);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
}

HWND FocusOf(HWND dialog) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(dialog, nullptr), &info);
    return info.hwndFocus;
}

struct Results {
    INT_PTR result;
    CString text, link, target, icon;
};

struct Input {
    const char16_t* text;
    const char16_t* link;
    const char16_t* target;
    const char16_t* icon;
};

Results RunItemDialog(const Input& in, CXmlDocument* site, const std::function<void(HWND)>& script,
                      BOOL addMode = TRUE) {
    CMenuItemDialog dialog;
    dialog.m_text = in.text;
    dialog.m_link = in.link;
    dialog.m_target = in.target;
    dialog.m_icon = in.icon;
    dialog.m_bAddMode = addMode;
    dialog.m_pSiteStructure = site;
    INT_PTR result = RunModal([&] { return dialog.DoModal(); }, script);
    return Results{result, dialog.m_text, dialog.m_link, dialog.m_target, dialog.m_icon};
}

void PressOk(HWND dialog) {
    Click(dialog, IDOK);
    EXPECT_TRUE(WaitUntilGone(dialog));
}
} // namespace

TEST(MenuItemDialog, EachKindOfStoredLinkOpensWithItsControls) {
    CXmlDocument site;
    site.Parse(kSite);
    const CString prompt = CLinkForm::kPrompt;
    struct Case {
        const char* picture;
        const char16_t* link;
        const char16_t* target;
        int linkTo; // the Link To selection
        const char16_t* label;
        const char* shows;
        bool targetEnabled, bookmarkEnabled;
        int targetKind;
        bool valueEnabled;
        const char16_t* page;     // page box
        const char16_t* file;     // file box
        int type;                 // Type list selection
        const char16_t* bookmark; // the bookmark entry selected
        const char16_t* stored;   // the link after OK
    };
    const Case cases[] = {
        {"external", u"http://example.com/a", u"_top", 0, u"&URL:", "url", true, false, 2, true,
         u"", u"", 0, u"<none>", u"http://example.com/a"},
        {"external-drive-letter", u"C:\\docs\\a.pdf", u"", 0, u"&URL:", "url", true, false, 0,
         false, u"", u"", 0, u"<none>", u"C:\\docs\\a.pdf"},
        {"external-page-gone", u"./gone.html", u"_self", 0, u"&URL:", "url", true, false, 0, false,
         prompt, u"", 0, u"<none>", u"./gone.html"},
        {"page-bookmark", u"./news.html#top", u"_Blank", 1, u"&Page:", "page select", true, true, 1,
         false, u"news", u"", 0, u"top", u"./news.html#top"},
        {"page-current-bookmark", u"#intro", u"frame1", 1, u"&Page:", "page select", true, true, 2,
         true, prompt, u"", 0, u"intro", u"#intro"},
        {"page-empty-link", u"", u"", 1, u"&Page:", "page select", true, true, 0, false, prompt,
         u"", 0, u"", u""},
        {"email", u"MAILTO:info@example.org", u"", 2, u"T&o:", "url", false, false, 0, false, u"",
         u"", 0, u"<none>", u"MAILTO:info@example.org"},
        {"file", u"file:///C:/a.pdf", u"_SELF", 3, u"Filename:", "browse file", true, false, 0,
         false, u"", u"/C:/a.pdf", 0, u"<none>", u"file:///C:/a.pdf"},
        {"file-upper-case", u"FILE://C:\\a.pdf", u"", 3, u"Filename:", "browse file", true, false,
         0, false, u"", u"", 0, u"<none>", u"file://"},
        {"smart-link", u"smartlink://next", u"", -1, u"Type:", "type", true, false, 0, false, u"",
         u"", 2, u"<none>", u"smartlink://next"},
        {"smart-link-unknown", u"smartlink://Next", u"_blank", -1, u"Type:", "type", true, false, 1,
         false, u"", u"", 0, u"<none>", u"smartlink://Next"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        ClearHistory();
        Results r = RunItemDialog({u"Item text", c.link, c.target, u""}, &site, [&](HWND dialog) {
            EXPECT_EQ(TextOf(dialog), u"Add Menu Item");
            EXPECT_EQ(Selection(dialog, IDC_ITEM_LINK_TO), c.linkTo);
            EXPECT_EQ(TextOf(Item(dialog, IDC_ITEM_LINK_LABEL)), c.label);
            EXPECT_EQ(LinkGroup(dialog), c.shows);
            EXPECT_EQ(Enabled(dialog, IDC_ITEM_TARGET), c.targetEnabled);
            EXPECT_EQ(Enabled(dialog, IDC_ITEM_BOOKMARK), c.bookmarkEnabled);
            EXPECT_EQ(Selection(dialog, IDC_ITEM_TARGET), c.targetKind);
            EXPECT_EQ(Enabled(dialog, IDC_ITEM_VALUE), c.valueEnabled);
            EXPECT_EQ(TextOf(Item(dialog, IDC_ITEM_VALUE)), c.target);
            EXPECT_EQ(TextOf(Item(dialog, IDC_ITEM_URL)), c.link);
            EXPECT_EQ(TextOf(Item(dialog, IDC_ITEM_PAGE)), c.page);
            EXPECT_EQ(TextOf(Item(dialog, IDC_ITEM_FILE)), c.file);
            EXPECT_EQ(Selection(dialog, IDC_ITEM_TYPE), c.type);
            const int bookmark = Selection(dialog, IDC_ITEM_BOOKMARK);
            EXPECT_EQ(bookmark < 0 ? CString(u"<none>")
                                   : Entry(dialog, IDC_ITEM_BOOKMARK, bookmark),
                      c.bookmark);
            EXPECT_EQ(Entries(dialog, IDC_ITEM_BOOKMARK), c.linkTo == 1 && prompt != c.page
                                                              ? "[][archive][top]"
                                                              : "[][contact][intro]");
            EXPECT_TRUE(Enabled(dialog, IDOK));
            SaveWindowPng(dialog, std::string("menu-item-") + c.picture);
            PressOk(dialog);
        });
        EXPECT_EQ(r.result, IDOK);
        EXPECT_EQ(r.text, u"Item text");
        EXPECT_EQ(r.link, c.stored);
        EXPECT_EQ(r.target, c.target);
        EXPECT_EQ(r.icon, u"");
    }
}
