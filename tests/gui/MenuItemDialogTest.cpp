// The menu item dialog, run for real and driven by messages: the controls
// each kind of stored link opens with, what the user's changes make of the
// link and the target, the Select Page and file dialogs it opens, and the
// four results after OK.
#include "DialogDriver.h"
#include "GuiObjectCount.h"
#include "IconFont.h"
#include "WindowCapture.h"
#include "dialogs/CMenuItemDialog.h"
#include "framework/win32/CRegKey.h"
#include "framework/win32/CWinApp.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <dlgs.h>

#include <string>
#include <vector>

using namespace gui;

namespace {
// The site the tests share. Bookmarks are given out of alphabetical order (top before archive,
// intro before contact), so the sorted bookmark list differs from the document order. Home is the
// current page, which is where a link without a page, such as "#intro", finds its bookmarks.
const char16_t* kSite =
    u"<site><folder name=\"Products\"><page name=\"Item\" url=\"./products/item.html\">"
    u"<bookmark name=\"specs\"/></page></folder>"
    u"<page name=\"News\" url=\"./news.html\"><bookmark name=\"top\"/>"
    u"<bookmark name=\"archive\"/></page>"
    u"<page name=\"Home\" url=\"./index.html\" current_page=\"true\"><bookmark name=\"intro\"/>"
    u"<bookmark name=\"contact\"/></page></site>";

// Asks the running application object for the key path, so an application object has to exist
// before the history helpers are called.
CString HistoryKey() {
    return AfxGetApp()->GetSectionKeyPath(u"URL_History");
}

// Removes the key with everything below it. The result is ignored because a key that does not
// exist is just as good a starting point.
void ClearHistory() {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, HistoryKey().GetWide());
}

// Reads one value straight from the registry, past the dialog's own loading code. The two
// bracketed results keep a key that cannot be opened apart from a value that is not there, so a
// failed comparison shows which it was.
CString HistoryValue(int position) {
    CRegKey key;
    // Create opens the key or makes it, so asking for a value after ClearHistory leaves an empty
    // key behind and answers "<missing>", not "<no key>".
    if (key.Create(HKEY_CURRENT_USER, HistoryKey()) != ERROR_SUCCESS)
        return u"<no key>";
    wchar_t value[512] = {};
    // One character less than the buffer is offered, because registry strings may be stored
    // without a terminator; the last zero then ends the text. Up to 511 characters fit, and a
    // longer value makes the query fail and reads as "<missing>".
    DWORD bytes = sizeof value - sizeof(wchar_t);
    CString name;
    name.Format(u"URL_History%d", position);
    if (::RegQueryValueExW(key, name.GetWide(), nullptr, nullptr, reinterpret_cast<BYTE*>(value),
                           &bytes) != ERROR_SUCCESS)
        return u"<missing>";
    return CString::FromWide(value);
}

bool Visible(HWND dialog, int id) {
    // Tests the control's own style bit. IsWindowVisible would also ask whether the dialog around
    // it shows, which is not the question here.
    return (::GetWindowLongPtrW(Item(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0;
}

bool Enabled(HWND dialog, int id) {
    // This is the control's own state too: a control still counts as enabled while another modal
    // dialog has disabled its parent.
    return ::IsWindowEnabled(Item(dialog, id)) != FALSE;
}

int Selection(HWND dialog, int id) {
    // The message answers CB_ERR, which is -1, when nothing is selected. The tests compare with -1
    // for links that have no entry in the Link To list.
    return static_cast<int>(::SendMessageW(Item(dialog, id), CB_GETCURSEL, 0, 0));
}

CString Entry(HWND dialog, int id, int index) {
    HWND list = Item(dialog, id);
    int length = static_cast<int>(::SendMessageW(list, CB_GETLBTEXTLEN, index, 0));
    // An index outside the list gives CB_ERR. It has to be caught before the cast below, which
    // would turn -1 into a huge size.
    if (length < 0)
        return u"<none>";
    // The length does not count the terminator that CB_GETLBTEXT writes as well, hence one more
    // element.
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
    // The order of this table is the order of the words in the result, so expected strings such as
    // "page select" or "browse file" must follow it.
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
    // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE a real choice would cause is
    // sent by hand. Both are sent, not posted: the dialog has handled the change when Pick
    // returns. In a sorted list the index is the position after sorting.
    HWND list = Item(dialog, id);
    ::SendMessageW(list, CB_SETCURSEL, index, 0);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
}

// What the dialog holds once it has closed: the value of DoModal and copies of the four members
// the caller reads back.
struct Results {
    INT_PTR result;
    CString text, link, target, icon;
};

// The strings are borrowed, so they must live until RunItemDialog has copied them into the
// dialog's members. Literals and the strings in the case tables do.
struct Input {
    const char16_t* text;
    const char16_t* link;
    const char16_t* target;
    const char16_t* icon;
};

// Runs one dialog from start to end: fills the members, lets the script act on the open window and
// collects the members afterwards. Without addMode the dialog opens for a new item; FALSE opens it
// for editing.
Results RunItemDialog(const Input& in, CXmlDocument* site, const std::function<void(HWND)>& script,
                      BOOL addMode = TRUE) {
    CMenuItemDialog dialog;
    dialog.m_text = in.text;
    dialog.m_link = in.link;
    dialog.m_target = in.target;
    dialog.m_icon = in.icon;
    dialog.m_bAddMode = addMode;
    // The document stays the caller's. The tests pass the address of a local that outlives the
    // dialog, or null for no site.
    dialog.m_pSiteStructure = site;
    // DoModal does not return before the dialog has closed, so the members must be set above and
    // can only be read as results below.
    INT_PTR result = RunModal([&] { return dialog.DoModal(); }, script);
    return Results{result, dialog.m_text, dialog.m_link, dialog.m_target, dialog.m_icon};
}

// Waits for the window to go, which also checks that OK was accepted: with an empty text the
// dialog would stay open and the wait would fail.
void PressOk(HWND dialog) {
    Click(dialog, IDOK);
    EXPECT_TRUE(WaitUntilGone(dialog));
}
} // namespace

// Opens the dialog on each stored link, compares the controls and presses OK without a change.
// What comes back therefore shows what opening and closing alone do to a link and its target.
TEST(MenuItemDialog, EachKindOfStoredLinkOpensWithItsControls) {
    CXmlDocument site;
    site.Parse(kSite);
    // What the page box shows while the link names no page of the site.
    const CString prompt = CLinkForm::kPrompt;
    struct Case {
        const char* picture;
        const char16_t* link;
        const char16_t* target;
        // 0 is an external address, 1 a page, 2 an email address and 3 a file. Smart links have no
        // entry in this list and leave it at -1.
        int linkTo; // the Link To selection
        const char16_t* label;
        const char* shows;
        bool targetEnabled, bookmarkEnabled;
        // 0 is the same window, 1 a new window and 2 another window or frame. An empty target and
        // "_self" give 0, "_blank" gives 1 and other names, such as "_top" or "frame1", give 2.
        // Case is ignored: "_SELF" and "_Blank" are recognised.
        int targetKind;
        bool valueEnabled;
        const char16_t* page;     // page box
        const char16_t* file;     // file box
        int type;                 // Type list selection
        const char16_t* bookmark; // the bookmark entry selected
        const char16_t* stored;   // the link after OK
    };
    // A link counts as a page only if the site has that page: "./news.html#top" opens as a page,
    // while "./gone.html" looks alike and opens as an external address. An empty link opens as a
    // page with nothing chosen.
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
        {"file", u"file:///C:/a.pdf", u"_SELF", 3, u"&Filename:", "browse file", true, false, 0,
         false, u"", u"/C:/a.pdf", 0, u"<none>", u"file:///C:/a.pdf"},
        {"file-upper-case", u"FILE://C:\\a.pdf", u"", 3, u"&Filename:", "browse file", true, false,
         0, false, u"", u"", 0, u"<none>", u"file://"},
        {"smart-link", u"smartlink://next", u"", -1, u"Type:", "type", true, false, 0, false, u"",
         u"", 2, u"<none>", u"smartlink://next"},
        {"smart-link-unknown", u"smartlink://Next", u"_blank", -1, u"Type:", "type", true, false, 1,
         false, u"", u"", 0, u"<none>", u"smartlink://Next"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // OK writes addresses to the history, so without this each case would open with the
        // addresses of the cases before it.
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
            // The box shows the stored target exactly as written, even when the target kind
            // disables it: "_Blank" keeps its capital.
            EXPECT_EQ(TextOf(Item(dialog, IDC_ITEM_VALUE)), c.target);
            // The URL box holds the whole link for every kind, also while it is hidden, which is
            // why other tests read the current link from it.
            EXPECT_EQ(TextOf(Item(dialog, IDC_ITEM_URL)), c.link);
            EXPECT_EQ(TextOf(Item(dialog, IDC_ITEM_PAGE)), c.page);
            EXPECT_EQ(TextOf(Item(dialog, IDC_ITEM_FILE)), c.file);
            EXPECT_EQ(Selection(dialog, IDC_ITEM_TYPE), c.type);
            const int bookmark = Selection(dialog, IDC_ITEM_BOOKMARK);
            EXPECT_EQ(bookmark < 0 ? CString(u"<none>")
                                   : Entry(dialog, IDC_ITEM_BOOKMARK, bookmark),
                      c.bookmark);
            // The list is filled even while it is disabled. With a named page it holds that page's
            // bookmarks, here those of News; otherwise it holds those of the current page, Home.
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

// Compares the live window with the expected template, control by control. The item has no text,
// which lets the last check see OK disabled, and the results of the run are not used.
TEST(MenuItemDialog, TemplateHasItsControlsTextsPositionsAndTabOrder) {
    RunItemDialog({u"", u"http://x", u"", u""}, nullptr, [&](HWND dialog) {
        const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(dialog, GWL_STYLE));
        // Each style is compared with its full value because WS_CAPTION consists of two bits; a
        // test for nonzero would accept a window that has just one of them.
        for (DWORD bit : {DWORD(WS_CAPTION), DWORD(WS_SYSMENU), DWORD(WS_POPUP)})
            EXPECT_EQ(style & bit, bit) << std::hex << bit;
        EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX), 0u);
        EXPECT_TRUE(::GetWindowLongPtrW(dialog, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
        RECT client{};
        ::GetClientRect(dialog, &client);
        // Converted from dialog units to pixels for this very dialog, so the comparison does not
        // depend on the screen's font size.
        RECT size = DialogUnits(dialog, 0, 0, 300, 210);
        EXPECT_EQ(client.right, size.right);
        EXPECT_EQ(client.bottom, size.bottom);
        LOGFONTW font{};
        ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof font,
                     &font);
        EXPECT_STREQ(font.lfFaceName, L"MS Shell Dlg");

        struct Control {
            // -1 is the id shared by labels and group boxes that the code has no need to address.
            // They are told apart by their place in the order alone.
            int id;
            const wchar_t* cls;
            const char16_t* text; // null: not compared (lists, boxes with text)
            // Left, top, width and height, as a dialog template gives them. The last two are not
            // edges: the Select button is {237, 104, 50, 14} and reaches from 237 to 287.
            RECT units;
            DWORD style; // bits that must be set
        };
        const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
        const DWORD box = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
        const DWORD edit = ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER;
        // In template order, which is the tab order.
        const Control controls[] = {
            {-1, L"Static", u"Te&xt:", {12, 16, 49, 12}, 0},
            {IDC_ITEM_TEXT, L"Edit", u"", {62, 16, 225, 12}, edit},
            {-1, L"Static", u"&Link To:", {12, 70, 49, 12}, 0},
            {IDC_ITEM_LINK_TO, L"ComboBox", nullptr, {62, 70, 100, 50}, list},
            {IDC_ITEM_LINK_LABEL, L"Static", u"&URL:", {12, 87, 49, 12}, 0},
            {IDC_ITEM_URL, L"ComboBox", nullptr, {62, 87, 225, 72}, box},
            {IDC_ITEM_PAGE, L"Edit", nullptr, {62, 87, 225, 12}, edit | ES_READONLY},
            {IDC_ITEM_SELECT, L"Button", u"&Select...", {237, 104, 50, 14}, WS_TABSTOP},
            {IDC_ITEM_TARGET_LABEL, L"Static", u"&Target:", {12, 142, 49, 12}, 0},
            {IDC_ITEM_TARGET, L"ComboBox", nullptr, {62, 142, 140, 67}, list},
            {IDC_ITEM_VALUE_LABEL, L"Static", u"&Value:", {210, 142, 22, 12}, 0},
            {IDC_ITEM_VALUE, L"ComboBox", nullptr, {237, 142, 50, 67}, box},
            {IDOK, L"Button", u"OK", {189, 190, 50, 14}, BS_DEFPUSHBUTTON | WS_TABSTOP},
            {IDCANCEL, L"Button", u"Cancel", {244, 190, 50, 14}, WS_TABSTOP},
            {-1, L"Button", u"General", {6, 3, 288, 51}, BS_GROUPBOX},
            {-1, L"Button", u"Target Window or Frame", {6, 128, 288, 54}, BS_GROUPBOX},
            {-1, L"Button", u"Link", {6, 57, 288, 67}, BS_GROUPBOX},
            {IDC_ITEM_BROWSE, L"Button", u"&Browse...", {237, 104, 50, 14}, WS_TABSTOP},
            {IDC_ITEM_FILE, L"Edit", u"", {62, 87, 225, 12}, edit},
            {IDC_ITEM_TYPE, L"ComboBox", nullptr, {62, 87, 225, 30}, list},
            {-1, L"Static", u"Book&mark:", {12, 104, 49, 12}, 0},
            {IDC_ITEM_BOOKMARK, L"ComboBox", nullptr, {62, 104, 100, 75}, list | CBS_SORT},
            {-1, L"Static", u"&Icon:", {12, 33, 49, 12}, 0},
            {IDC_ITEM_ICON,
             L"ComboBox",
             nullptr,
             {62, 33, 100, 175},
             list | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS},
        };
        // The dialog manager creates the controls in template order, and GW_HWNDNEXT follows the
        // same order. Comparing position by position thus checks the tab order as well; a control
        // moved in the template fails here even if it looks the same.
        HWND child = ::GetWindow(dialog, GW_CHILD);
        for (const Control& c : controls) {
            // Has to stop the walk: the calls below need a window, and a template with too few
            // controls runs out of them here.
            ASSERT_NE(child, nullptr) << c.id;
            SCOPED_TRACE(c.id);
            EXPECT_EQ(::GetDlgCtrlID(child), c.id);
            wchar_t cls[64] = {};
            ::GetClassNameW(child, cls, 64);
            EXPECT_STREQ(cls, c.cls);
            if (c.text) {
                EXPECT_EQ(TextOf(child), c.text);
            }
            const DWORD bits = static_cast<DWORD>(::GetWindowLongPtrW(child, GWL_STYLE));
            // The edit control may turn its border into a client edge; the
            // combo box hands its scroll bar to its list.
            const DWORD wanted = c.style & ~DWORD(WS_BORDER | WS_VSCROLL);
            EXPECT_EQ(bits & wanted, wanted) << std::hex << bits;
            if (std::wstring(c.cls) == L"ComboBox") { // its height is the closed box's
                // The check above finds missing bits but not extra ones. Sorting is compared both
                // ways, since a list that sorted by mistake would change what each index means.
                EXPECT_EQ(bits & CBS_SORT, c.style & CBS_SORT);
            }
            RECT expected =
                DialogUnits(dialog, c.units.left, c.units.top, c.units.right, c.units.bottom);
            RECT actual = RectInParent(child);
            EXPECT_EQ(actual.left, expected.left);
            EXPECT_EQ(actual.top, expected.top);
            EXPECT_EQ(actual.right, expected.right);
            if (std::wstring(c.cls) != L"ComboBox") {
                EXPECT_EQ(actual.bottom, expected.bottom);
            }
            child = ::GetWindow(child, GW_HWNDNEXT);
        }
        // The walk must end exactly here; a control added to the template without a row in the
        // table fails this.
        EXPECT_EQ(child, nullptr) << "no other control";

        // The order matters beyond the looks: the other tests pick these lists by index, for
        // example 3 for File.
        EXPECT_EQ(Entries(dialog, IDC_ITEM_LINK_TO),
                  "[External web address][Page in this project][Email address][File]");
        EXPECT_EQ(Entries(dialog, IDC_ITEM_TARGET),
                  "[Open in the same browser window][Open in a new browser window]"
                  "[Open in another window or frame]");
        EXPECT_EQ(Entries(dialog, IDC_ITEM_VALUE), "[_blank][_self][_parent][_top]");
        // The space after "Previous Page" is part of the entry's text and is compared with it.
        EXPECT_EQ(Entries(dialog, IDC_ITEM_TYPE),
                  "[Parent Page][Child Page][Next Page][Previous Page ][Back]"
                  "[Close the current browser window][Print the current page][Reload Page]");
        EXPECT_EQ(Entry(dialog, IDC_ITEM_ICON, 0), u"(None)");
        // The selection fields are as high, and so are the closed boxes.
        EXPECT_EQ(::SendMessageW(Item(dialog, IDC_ITEM_ICON), CB_GETITEMHEIGHT, -1, 0),
                  ::SendMessageW(Item(dialog, IDC_ITEM_LINK_TO), CB_GETITEMHEIGHT, -1, 0));
        // The icon list is owner-drawn and gets its item height separately from the others, so
        // both the selection field and the outer box are compared with a plain list's.
        RECT icon = RectInParent(Item(dialog, IDC_ITEM_ICON));
        RECT linkTo = RectInParent(Item(dialog, IDC_ITEM_LINK_TO));
        EXPECT_EQ(icon.bottom - icon.top, linkTo.bottom - linkTo.top);
        EXPECT_FALSE(Enabled(dialog, IDOK)) << "no text yet";
    });
}

// Switches one open dialog through the kinds and checks after each step what was reset. The steps
// depend on each other, so adding or moving one changes what the following ones should expect.
TEST(MenuItemDialog, KindChangesSetUpEachKind) {
    CXmlDocument site;
    site.Parse(kSite);
    struct Step {
        int kind;
        const char16_t* link; // in the URL box afterwards
        const char16_t* label;
        const char* shows;
        bool targetEnabled, bookmarkEnabled;
        const char16_t* target;
        bool valueEnabled;
        // Switching a kind also moves the focus to the control the user needs next: the URL box,
        // Browse or Select.
        int focus; // the control with the focus (the URL box: its edit field)
        const char* picture;
    };
    // From "./news.html" with target "_top": each step starts where the last ended.
    const Step steps[] = {
        {0, u"./news.html", u"&URL:", "url", true, false, u"_top", true, IDC_ITEM_URL, nullptr},
        {2, u"mailto:", u"T&o:", "url", false, false, u"", false, IDC_ITEM_URL,
         "menu-item-switched-to-email"},
        {0, u"http://", u"&URL:", "url", true, false, u"", false, IDC_ITEM_URL,
         "menu-item-switched-to-external"},
        {3, u"file://", u"&Filename:", "browse file", true, false, u"", false, IDC_ITEM_BROWSE,
         "menu-item-switched-to-file"},
        {1, u"", u"&Page:", "page select", true, true, u"", false, IDC_ITEM_SELECT,
         "menu-item-switched-to-page"},
    };
    // The link opens as a page, so the first step is a real change of kind. It keeps both
    // "./news.html" and "_top"; the later steps replace the link with a bare prefix or nothing,
    // and the step to email empties the target.
    Results r = RunItemDialog({u"News", u"./news.html", u"_top", u""}, &site, [&](HWND dialog) {
        for (const Step& s : steps) {
            SCOPED_TRACE(s.kind);
            Pick(dialog, IDC_ITEM_LINK_TO, s.kind);
            EXPECT_EQ(Selection(dialog, IDC_ITEM_LINK_TO), s.kind);
            EXPECT_EQ(TextOf(Item(dialog, IDC_ITEM_URL)), s.link);
            EXPECT_EQ(TextOf(Item(dialog, IDC_ITEM_LINK_LABEL)), s.label);
            EXPECT_EQ(LinkGroup(dialog), s.shows);
            EXPECT_EQ(Enabled(dialog, IDC_ITEM_TARGET), s.targetEnabled);
            EXPECT_EQ(Enabled(dialog, IDC_ITEM_BOOKMARK), s.bookmarkEnabled);
            EXPECT_EQ(TextOf(Item(dialog, IDC_ITEM_VALUE)), s.target);
            EXPECT_EQ(Enabled(dialog, IDC_ITEM_VALUE), s.valueEnabled);
            EXPECT_EQ(Selection(dialog, IDC_ITEM_BOOKMARK), 0) << "the empty entry";
            // The URL box is a combo box with an edit field inside, and that child gets the focus.
            // Hence the parent of the focused window is accepted too.
            HWND focus = FocusOf(dialog);
            EXPECT_TRUE(focus == Item(dialog, s.focus) ||
                        ::GetParent(focus) == Item(dialog, s.focus))
                << ::GetDlgCtrlID(focus);
            if (s.picture)
                SaveWindowPng(dialog, s.picture);
        }
        EXPECT_EQ(TextOf(Item(dialog, IDC_ITEM_PAGE)), CLinkForm::kPrompt);
        // The page's bookmarks then build the link.
        EXPECT_EQ(Entries(dialog, IDC_ITEM_BOOKMARK), "[][archive][top]");
        // Entry 2 is "top" in the sorted list. The switch to the page kind has emptied the link,
        // so no page name stands before the "#".
        Pick(dialog, IDC_ITEM_BOOKMARK, 2);
        EXPECT_EQ(TextOf(Item(dialog, IDC_ITEM_URL)), u"#top");
        PressOk(dialog);
    });
    EXPECT_EQ(r.result, IDOK);
    EXPECT_EQ(r.link, u"#top");
    EXPECT_EQ(r.target, u"");
}

TEST(MenuItemDialog, BookmarkAndTargetChangesRewriteLinkAndTarget) {
    CXmlDocument site;
    site.Parse(kSite);
    Results r = RunItemDialog({u"News", u"./news.html#top", u"", u""}, &site, [&](HWND dialog) {
        HWND url = Item(dialog, IDC_ITEM_URL);
        HWND value = Item(dialog, IDC_ITEM_VALUE);
        // The new bookmark replaces the one after the "#"; it is not added to it.
        Pick(dialog, IDC_ITEM_BOOKMARK, 1); // "archive"
        EXPECT_EQ(TextOf(url), u"./news.html#archive");
        // The empty entry takes away the "#" along with the name. Picking it a second time must
        // leave the link as it is.
        Pick(dialog, IDC_ITEM_BOOKMARK, 0);
        EXPECT_EQ(TextOf(url), u"./news.html");
        Pick(dialog, IDC_ITEM_BOOKMARK, 0);
        EXPECT_EQ(TextOf(url), u"./news.html");

        struct Step {
            int kind;
            const char16_t* target;
        };
        // The order is deliberate: kind 2 comes after "_self", which shows that the fixed name is
        // cleared and the user starts with an empty box to type in.
        for (Step s : {Step{1, u"_blank"}, Step{0, u"_self"}, Step{2, u""}}) {
            Pick(dialog, IDC_ITEM_TARGET, s.kind);
            EXPECT_EQ(TextOf(value), s.target);
            EXPECT_EQ(Enabled(dialog, IDC_ITEM_VALUE), s.kind == 2);
        }
        // Text typed into the box must reach the target without another choice in the list.
        SetText(value, u"frame1");
        SaveWindowPng(dialog, "menu-item-other-window");
        PressOk(dialog);
    });
    EXPECT_EQ(r.link, u"./news.html");
    EXPECT_EQ(r.target, u"frame1");
}

TEST(MenuItemDialog, SelectOpensTheSelectPageDialogOnThePageName) {
    CXmlDocument site;
    site.Parse(kSite);
    // Runs once with OK and once with Cancel in the inner dialog. The same page is selected both
    // times, so only the button decides whether the link changes.
    for (bool confirm : {true, false}) {
        SCOPED_TRACE(confirm);
        Results r = RunItemDialog({u"News", u"./news.html#top", u"", u""}, &site, [&](HWND dialog) {
            // Posted because the command opens a modal dialog: a sent message would not return
            // until that dialog had closed, and the script could not go on to operate it.
            PostCommand(dialog, IDC_ITEM_SELECT);
            // "#32770" is the window class of standard dialogs, the item dialog included, so the
            // class cannot tell the two apart and the item dialog's handle is passed as well.
            HWND select =
                WaitForWindow(::GetWindowThreadProcessId(dialog, nullptr), L"#32770", dialog);
            // A failed ASSERT in a script leaves the lambda, not the test; the checks after
            // RunItemDialog still run.
            ASSERT_NE(select, nullptr);
            EXPECT_EQ(TextOf(select), u"Select Page");
            EXPECT_FALSE(::IsWindowEnabled(dialog)) << "modal over the item dialog";
            HWND tree = Item(select, IDC_SELECT_PAGE_TREE);
            wchar_t text[64] = {};
            TVITEMW item{};
            item.mask = TVIF_TEXT;
            item.hItem = TreeView_GetSelection(tree);
            item.pszText = text;
            item.cchTextMax = 64;
            // If nothing is selected the call fails and the buffer stays empty, which the
            // comparison below reports.
            TreeView_GetItem(tree, &item);
            EXPECT_STREQ(text, L"News") << "the page name, without case";
            // The folder's page.
            HTREEITEM folder = TreeView_GetChild(tree, TreeView_GetRoot(tree));
            // The root's first child is the folder Products, and its first child is the page Item.
            // Selecting it by code changes nothing in the item dialog yet.
            TreeView_SelectItem(tree, TreeView_GetChild(tree, folder));
            Click(select, confirm ? IDOK : IDCANCEL);
            ASSERT_TRUE(WaitUntilGone(select));
            if (confirm) {
                EXPECT_EQ(TextOf(Item(dialog, IDC_ITEM_PAGE)), u"Item");
                // The old "#top" goes with the old page: the bookmark list now holds those of
                // Item, with the empty entry selected.
                EXPECT_EQ(TextOf(Item(dialog, IDC_ITEM_URL)), u"./products/item.html");
                EXPECT_EQ(Entries(dialog, IDC_ITEM_BOOKMARK), "[][specs]");
                EXPECT_EQ(Selection(dialog, IDC_ITEM_BOOKMARK), 0);
                SaveWindowPng(dialog, "menu-item-page-selected");
            } else {
                // After Cancel even the spelling stays: "news" comes from the link, while a
                // confirmed choice would show the name as the tree has it.
                EXPECT_EQ(TextOf(Item(dialog, IDC_ITEM_PAGE)), u"news");
                EXPECT_EQ(TextOf(Item(dialog, IDC_ITEM_URL)), u"./news.html#top");
            }
            EXPECT_EQ(Selection(dialog, IDC_ITEM_LINK_TO), 1);
            PressOk(dialog);
        });
        EXPECT_EQ(r.link, confirm ? u"./products/item.html" : u"./news.html#top");
    }
}

TEST(MenuItemDialog, WithoutSiteStructureSelectOpensAnEmptyTree) {
    Results r = RunItemDialog({u"A", u"", u"", u""}, nullptr, [&](HWND dialog) {
        // An empty link opens as a page even without a site.
        EXPECT_EQ(Selection(dialog, IDC_ITEM_LINK_TO), 1);
        // Not even the empty entry is there, unlike a page without bookmarks, whose list has one
        // entry.
        EXPECT_EQ(Count(dialog, IDC_ITEM_BOOKMARK), 0);
        PostCommand(dialog, IDC_ITEM_SELECT);
        HWND select = WaitForWindow(::GetWindowThreadProcessId(dialog, nullptr), L"#32770", dialog);
        ASSERT_NE(select, nullptr);
        // The root item alone.
        EXPECT_EQ(TreeView_GetCount(Item(select, IDC_SELECT_PAGE_TREE)), 1u);
        Click(select, IDCANCEL);
        ASSERT_TRUE(WaitUntilGone(select));
        EXPECT_EQ(TextOf(Item(dialog, IDC_ITEM_PAGE)), CLinkForm::kPrompt);
        PressOk(dialog);
    });
    EXPECT_EQ(r.result, IDOK);
    EXPECT_EQ(r.link, u"") << "nothing chosen: an empty link";
}

TEST(MenuItemDialog, BrowseOpensTheFileDialogAndOkComposesTheFileLink) {
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    // GetTempPathW ends the folder with a backslash, so the name can follow directly. The spaces
    // in it show that the link takes the path as it is, without escaping.
    const CString path = CString::FromWide(folder) + u"menu item file.pdf";
    // The file is really created, so the name typed into the file dialog is that of an existing
    // file. CREATE_ALWAYS replaces one left by an interrupted run.
    HANDLE file = ::CreateFileW(path.GetWide(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    // CreateFileW reports failure with this value, not with null.
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ::CloseHandle(file);
    Results r = RunItemDialog({u"File", u"http://x", u"_blank", u""}, nullptr, [&](HWND dialog) {
        Pick(dialog, IDC_ITEM_LINK_TO, 3);
        PostCommand(dialog, IDC_ITEM_BROWSE);
        HWND files = WaitForWindow(::GetWindowThreadProcessId(dialog, nullptr), L"#32770", dialog);
        ASSERT_NE(files, nullptr);
        SaveWindowPng(files, "menu-item-file-dialog");
        // The file name box (a combo box in the explorer-style dialog).
        HWND name = Item(files, cmb13) ? Item(files, cmb13) : Item(files, edt1);
        // Either control may be the one present, depending on the style of the file dialog;
        // without one of them there is nowhere to type the path.
        ASSERT_NE(name, nullptr);
        SetText(name, path);
        // Posted, so that the script waits for the file dialog to close instead of being held
        // inside its OK handling.
        PostCommand(files, IDOK);
        ASSERT_TRUE(WaitUntilGone(files));
        EXPECT_EQ(TextOf(Item(dialog, IDC_ITEM_FILE)), path);
        SaveWindowPng(dialog, "menu-item-file-chosen");
        PressOk(dialog);
    });
    ::DeleteFileW(path.GetWide());
    EXPECT_EQ(r.link, u"file://" + path);
    EXPECT_EQ(r.target, u"") << "a file link starts in the same window";
}

// Checks that the list selection and the stored name are separate: the name changes when the user
// picks an entry, not when the dialog selects one on opening.
TEST(MenuItemDialog, IconListSelectsTheStoredIconByPrefix) {
    RegisterIconFont();
    struct Case {
        const char16_t* stored;
        // Index in the list, where 0 is "(None)". A stored name that matches nothing also selects
        // 0 but survives OK: "no-such-icon" comes back unchanged.
        int selected;
        int pick;             // the entry the user then picks; -1: none
        const char16_t* icon; // after OK
    };
    const Case cases[] = {
        {u"home", 302, -1, u"home"},
        {u"HOM", 302, -1, u"HOM"}, // selected by prefix; the name changes only when picked
        {u"no-such-icon", 0, -1, u"no-such-icon"},
        {u"", 0, 50, u"bars"},
        {u"search", 464, 0, u""},
        {u"youtube-square", 636, 1, u"500px"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.stored).ToUtf8());
        Results r = RunItemDialog({u"Item", u"http://x", u"", c.stored}, nullptr, [&](HWND dialog) {
            // 636 icon names and "(None)" before them, so the last index is 636. A change to the
            // set of icons shifts this count and the indexes in the table.
            EXPECT_EQ(Count(dialog, IDC_ITEM_ICON), 637);
            EXPECT_EQ(Entry(dialog, IDC_ITEM_ICON, 0), u"(None)");
            EXPECT_EQ(Entry(dialog, IDC_ITEM_ICON, 1), u"500px");
            EXPECT_EQ(Entry(dialog, IDC_ITEM_ICON, 636), u"youtube-square");
            EXPECT_EQ(Selection(dialog, IDC_ITEM_ICON), c.selected);
            if (c.selected == 302)
                SaveWindowPng(dialog, "menu-item-icon-home");
            // With -1 no change is sent, so OK must hand back the stored name. Picking entry 0 is
            // a change and empties it.
            if (c.pick >= 0)
                Pick(dialog, IDC_ITEM_ICON, c.pick);
            PressOk(dialog);
        });
        EXPECT_EQ(r.icon, c.icon);
    }
}

TEST(MenuItemDialog, OkNeedsATextAndEditModeChangesTheTitle) {
    Results r = RunItemDialog(
        {u"", u"http://x", u"", u""}, nullptr,
        [&](HWND dialog) {
            // The title comes from the FALSE passed as addMode at the end of this call.
            EXPECT_EQ(TextOf(dialog), u"Edit Menu Item");
            HWND text = Item(dialog, IDC_ITEM_TEXT);
            EXPECT_FALSE(Enabled(dialog, IDOK));
            // Enter with the default button disabled: the dialog manager
            // still sends IDOK.
            ::PostMessageW(text, WM_KEYDOWN, VK_RETURN, 0);
            ::PostMessageW(text, WM_KEYUP, VK_RETURN, 0);
            // The command also arrives without the button, so disabling the button is not enough;
            // the OK handling itself has to refuse an empty text.
            PostCommand(dialog, IDOK);
            // A sent message can overtake posted ones, so one round trip does not prove that the
            // keys and the command were handled. The pause gives them time, and the second round
            // trip waits up to two seconds for the dialog to answer again. There is no event to
            // wait for, as the expected outcome is that nothing happens.
            DWORD_PTR ignored = 0;
            ::SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored);
            ::Sleep(50);
            ::SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored);
            EXPECT_TRUE(::IsWindow(dialog)) << "no item without a text";
            SetText(text, u"A");
            EXPECT_TRUE(Enabled(dialog, IDOK));
            // Emptying the text must disable OK again; the state follows each change, not just the
            // first.
            SetText(text, u"");
            EXPECT_FALSE(Enabled(dialog, IDOK));
            // An accented letter and a surrogate pair, D83D DE00, which is the single character
            // U+1F600. Both must come back unchanged.
            SetText(text, u"Caf\u00E9 \xD83D\xDE00");
            EXPECT_TRUE(Enabled(dialog, IDOK));
            SaveWindowPng(dialog, "menu-item-edit-mode");
            PressOk(dialog);
        },
        FALSE);
    EXPECT_EQ(r.result, IDOK);
    EXPECT_EQ(r.text, u"Caf\u00E9 \xD83D\xDE00");
    EXPECT_EQ(r.link, u"http://x");

    // Cancel hands nothing back.
    CMenuItemDialog dialog;
    // Set and read directly on the dialog object, since the point is what its members hold after
    // Cancel.
    dialog.m_text = u"Kept";
    dialog.m_link = u"mailto:kept";
    INT_PTR result = RunModal([&] { return dialog.DoModal(); },
                              [&](HWND window) {
                                  // Changes the kind first, so that the dialog has an edit to
                                  // discard; the stored link must still be there afterwards.
                                  Pick(window, IDC_ITEM_LINK_TO, 0);
                                  SetText(Item(window, IDC_ITEM_TEXT), u"Changed");
                                  Click(window, IDCANCEL);
                              });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dialog.m_link, u"mailto:kept");
}

TEST(MenuItemDialog, OkAddsTheAddressToTheUrlHistory) {
    ClearHistory();
    {
        CRegKey key;
        ASSERT_EQ(key.Create(HKEY_CURRENT_USER, HistoryKey()), ERROR_SUCCESS);
        // A damaged first value (too long to load) ends the history there.
        ASSERT_EQ(key.SetStringValue(u"URL_History0", CString(u'x', 300)), ERROR_SUCCESS);
        // A good value behind the damaged one. It must not be loaded now but becomes reachable
        // once the first has been replaced.
        ASSERT_EQ(key.SetStringValue(u"URL_History1", u"http://second/"), ERROR_SUCCESS);
    }
    Results first =
        RunItemDialog({u"A", u"http://example.org/", u"", u""}, nullptr, [&](HWND dialog) {
            // Loading stopped at position 0, so the good value at position 1 is not shown either.
            EXPECT_EQ(Count(dialog, IDC_ITEM_URL), 0);
            PressOk(dialog);
        });
    EXPECT_EQ(first.link, u"http://example.org/");
    // Each stored address ends with a bar. The new one takes position 0, over the damaged value,
    // because the loaded list was empty.
    EXPECT_EQ(HistoryValue(0), u"http://example.org/|");
    EXPECT_EQ(HistoryValue(1), u"http://second/") << "values past the list are left";
    // Page links and the bare "http://" are not remembered.
    CXmlDocument site;
    site.Parse(kSite);
    // The two runs check nothing themselves; had they stored a link, it would show in the list of
    // the next dialog.
    for (const char16_t* link : {u"./news.html", u"http://"})
        RunItemDialog({u"A", link, u"", u""}, &site, [&](HWND dialog) { PressOk(dialog); });
    Results again = RunItemDialog({u"B", u"mailto:a@b", u"", u""}, nullptr, [&](HWND dialog) {
        EXPECT_EQ(Entries(dialog, IDC_ITEM_URL), "[http://example.org/][http://second/]");
        PressOk(dialog);
    });
    // With two addresses loaded the third goes to position 2. Email links are remembered as well
    // as web addresses.
    EXPECT_EQ(HistoryValue(2), u"mailto:a@b|");
    EXPECT_EQ(HistoryValue(3), u"<missing>");
}

// Feeds the dialog empty, incomplete, very large and unusual data. Each case must open, show the
// link in full and return it unchanged after OK.
TEST(MenuItemDialog, BadInputOpensShowsWhatItCanAndStoresExactly) {
    CString many = u"<site>";
    for (int i = 0; i < 3000; ++i) {
        CString page;
        page.Format(u"<page name=\"p%d\" url=\"./p%d.html\"/>", i, i);
        many += page;
    }
    many += u"<page name=\"Marks\" url=\"./marks.html\" current_page=\"true\">";
    for (int i = 0; i < 3000; ++i) {
        CString mark;
        // Padding to four digits makes the sorted order the numeric one: "m2999" is the last
        // entry, where without padding "m1000" would come before "m2".
        mark.Format(u"<bookmark name=\"m%04d\"/>", i);
        many += mark;
    }
    many += u"</page></site>";
    // One more than 65535, the largest 16-bit count, so a length kept in 16 bits would come out as
    // 0.
    const CString huge(u'v', 65536);
    // 19 characters and 100000 more, 100019 in all, written without a break.
    const CString longLink = u"http://example.org/" + CString(u'a', 100000);
    // Control characters including a tab. A \x escape takes in each hex digit that follows, so
    // take care with the letter placed behind one.
    const CString controls = u"http://x/\x01\x1F\x7F\ty";
    // Two surrogate pairs, U+1F600 and U+10FFFF, the last code point there is. Cutting either pair
    // in half would change the link.
    const CString astral = u"http://x/\xD83D\xDE00/\xDBFF\xDFFF";
    struct Case {
        const char* name;
        CString site;
        CString link;
        int linkTo;
        // Includes the empty entry: 3000 bookmarks give 3001, and a page without bookmarks gives
        // 1. With no page to take them from the list stays at 0.
        int bookmarks; // entries of the bookmark list
    };
    // In the first case "#top" opens as an external address, because there is no current page for
    // it to belong to. In the second, the page that has a name but no url, "b", is still found for
    // "./b.html".
    const Case cases[] = {
        {"no-pages", u"<site></site>", u"#top", 0, 0},
        {"nameless-pages", u"<site><page/><page url=\"./a.html\"/><page name=\"b\"/></site>",
         u"./b.html", 1, 1},
        {"thousands", many, u"#m2999", 1, 3001},
        {"huge-attribute",
         u"<site><page name=\"" + huge + u"\" url=\"./" + huge +
             u".html\" current_page=\"true\"><bookmark name=\"" + huge + u"\"/></page></site>",
         u"./" + huge + u".html#" + huge, 1, 2},
        {"long-link", u"", longLink, 0, 0},
        {"control-characters", u"", controls, 0, 0},
        {"outside-the-bmp", u"", astral, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CXmlDocument site;
        site.Parse(c.site);
        Results r = RunItemDialog({u"Item", c.link, u"", u"no-such-icon"}, &site, [&](HWND dialog) {
            EXPECT_EQ(Selection(dialog, IDC_ITEM_LINK_TO), c.linkTo);
            EXPECT_EQ(Count(dialog, IDC_ITEM_BOOKMARK), c.bookmarks);
            EXPECT_EQ(TextOf(Item(dialog, IDC_ITEM_URL)), c.link);
            // The unknown icon shows as "(None)", and the check after OK makes sure that showing
            // it so does not erase the stored name.
            EXPECT_EQ(Selection(dialog, IDC_ITEM_ICON), 0);
            SaveWindowPng(dialog, std::string("menu-item-bad-input-") + c.name);
            PressOk(dialog);
        });
        EXPECT_EQ(r.result, IDOK);
        EXPECT_EQ(r.link, c.link);
        EXPECT_EQ(r.icon, u"no-such-icon");
    }
}

// Opens and closes the dialog many times and compares the process's GUI object counts, to find
// windows, fonts or other handles that a run does not give back.
TEST(MenuItemDialog, OpeningAndClosingLeavesNoObjectsBehind) {
    // Done before counting, so that the font's registration is not part of what is compared.
    RegisterIconFont();
    CXmlDocument site;
    site.Parse(kSite);
    auto openAndClose = [&] {
        RunItemDialog({u"News", u"./news.html#top", u"_top", u"home"}, &site, [&](HWND dialog) {
            // Goes through the file kind and back, so objects made when the kind changes are
            // covered along with those made on opening.
            Pick(dialog, IDC_ITEM_LINK_TO, 3);
            Pick(dialog, IDC_ITEM_LINK_TO, 1);
            PressOk(dialog);
        });
    };
    openAndClose(); // the first run loads what the process keeps (classes, fonts)
    // Counted after the warm-up run and compared for equality after twenty more, so even one
    // object lost in a single run fails. The counts are compared as text to make the message
    // readable.
    GuiObjectCount before = CountGuiObjects();
    for (int i = 0; i < 20; ++i)
        openAndClose();
    EXPECT_EQ(CountGuiObjects().ToString(), before.ToString());
}
