// Add Pages and the marks of links that lead nowhere, on the General page
// and in the Add Pages dialog: driven by message and by real keys, read
// back from the tree and from the items the sheet saves.
#include "DialogDriver.h"
#include "InputDriver.h"
#include "SheetDriver.h"
#include "TypicalSite.h"
#include "WindowCapture.h"
#include "dialogs/CAddPagesDialog.h"
#include "dialogs/CMenuItemDialog.h"
#include "resources/resource.h"
#include "tests/common/OwnedExtension.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>
#include <iterator>

using namespace gui;

namespace {
// The site most tests here use, in tree order: Home, About us, Products (Lamps, Chairs, Tables),
// Blog (Spring news, Archive (Old news)), Contact. The paths given to At are child indexes in this
// order, so {2, 1} is Chairs and {3, 1, 0} is Old news.
const CString kSite = TypicalSite(
    u"<folder name=\"Archive\"><page name=\"Old news\" url=\"./blog/old-news.html\"/></folder>");

// A tree view keeps the number of an item's state image in bits 12 to 15 of its state, hence the
// shift: 0x2000 is image 2, the checked box.
UINT CheckState(HWND tree, HTREEITEM item) {
    return (TreeView_GetItemState(tree, item, TVIS_STATEIMAGEMASK) & TVIS_STATEIMAGEMASK) >> 12;
}

// Each item's check state in pre-order below the root, as "Name=state"
// with state 0 (none), 1 (clear), 2 (checked) or 3 (mixed).
std::string States(HWND tree) {
    MenuTreeReader reader{tree};
    std::string out;
    std::vector<HTREEITEM> pending{reader.Root()};
    while (!pending.empty()) {
        HTREEITEM item = pending.back();
        pending.pop_back();
        if (item != reader.Root())
            out += (out.empty() ? "" : " ") + reader.Text(item).ToUtf8() + "=" +
                   std::to_string(CheckState(tree, item));
        // The last entry of pending is taken first, so the children go in backwards: for Products,
        // Tables is pushed first and Lamps last, and Lamps comes out next, before Blog.
        std::vector<HTREEITEM> children = reader.Children(item);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return out;
}

// Space on the item, sent as the key message the tree gets.
void SpaceOn(HWND tree, HTREEITEM item) {
    // The key acts on the selected item, so the selection comes first. Both messages are sent, not
    // posted, so the tree has handled them when this returns and the states can be read at once.
    TreeView_SelectItem(tree, item);
    ::SendMessageW(tree, WM_KEYDOWN, VK_SPACE, 0);
}

// Reads through the node pointers the dialog handed out, so the site has to be alive still; the
// tests declare it before the dialog for that reason.
std::vector<CString> Names(const std::vector<CXmlNode*>& pages) {
    std::vector<CString> names;
    for (const CXmlNode* page : pages)
        names.push_back(CXmlDocument::GetAttribute(page, u"name"));
    return names;
}

// Runs Add Pages on the site with the script on a second thread, which gets
// the dialog's window and its tree.
INT_PTR RunAddPages(
    CAddPagesDialog& dialog, CXmlDocument& site,
    const std::function<void(HWND window, HWND tree, const MenuTreeReader& reader)>& script) {
    // The dialog reads its site through this pointer while it runs, so it is set before DoModal.
    // The value returned is DoModal's own, which tells IDOK from IDCANCEL.
    dialog.m_document = &site;
    return RunModal([&] { return dialog.DoModal(); },
                    [&](HWND window) {
                        HWND tree = Item(window, IDC_ADD_PAGES_TREE);
                        script(window, tree, MenuTreeReader{tree});
                    });
}

// The link the menu item dialog composes in Add mode when Select Page
// hands back the page at path (child indexes below "Web Site").
CString ItemDialogLink(CXmlDocument& site, std::initializer_list<int> path) {
    CMenuItemDialog dialog;
    dialog.m_pSiteStructure = &site;
    dialog.m_text = u"Item1";
    RunModal([&] { return dialog.DoModal(); },
             [&](HWND window) {
                 // Select Page is a second modal dialog on top of this one. The command is posted
                 // because a sent one would not return until that dialog had closed, and the
                 // script could never reach it.
                 PostCommand(window, IDC_ITEM_SELECT);
                 HWND select =
                     WaitForWindow(::GetWindowThreadProcessId(window, nullptr), L"#32770", window);
                 ASSERT_NE(select, nullptr);
                 MenuTreeReader tree{Item(select, IDC_SELECT_PAGE_TREE)};
                 tree.Select(tree.At(path));
                 Click(select, IDOK);
                 // The link is composed from what Select Page hands back, so the outer dialog gets
                 // its OK only once the inner one is gone.
                 ASSERT_TRUE(WaitUntilGone(select));
                 Click(window, IDOK);
             });
    return dialog.m_link;
}

// The info tip the page gives for the item, asked as the tree asks.
CString InfoTip(HWND page, HWND tree, HTREEITEM item, const CMenuItem* data) {
    // The page writes its answer into this buffer through pszText. It starts out zeroed, so a page
    // that has nothing to say leaves an empty text, which is what the tests expect for a good
    // link.
    wchar_t text[512] = {};
    NMTVGETINFOTIPW tip{};
    tip.hdr.hwndFrom = tree;
    tip.hdr.idFrom = IDC_MENU_TREE;
    tip.hdr.code = TVN_GETINFOTIPW;
    tip.pszText = text;
    tip.cchTextMax = 512;
    tip.hItem = item;
    // The notification carries the item's data pointer as a tree view would pass it, so the page
    // can find the menu item from lParam as well as from hItem.
    tip.lParam = reinterpret_cast<LPARAM>(data);
    ::SendMessageW(page, WM_NOTIFY, IDC_MENU_TREE, reinterpret_cast<LPARAM>(&tip));
    return CString::FromWide(text);
}

// The text and place of the tip shown among the thread's windows; an empty
// text when none shows.
struct ShownTip {
    HWND window = nullptr;
    CString text;
    // In screen coordinates, so an item's rectangle has to be mapped to the screen before the two
    // are compared.
    RECT place{};
};
ShownTip TipShown(DWORD thread) {
    ShownTip shown;
    shown.window = WaitForWindow(thread, TOOLTIPS_CLASSW, nullptr, 0);
    if (shown.window) {
        shown.text = TextOf(shown.window);
        ::GetWindowRect(shown.window, &shown.place);
    }
    return shown;
}
} // namespace

// Walks one folder through its three states: Space on a clear or mixed folder checks every page
// below it, and Space on a checked one clears them. OK follows along, enabled only while some page
// is checked.
TEST(AddPagesDialog, FoldersCheckTheirPagesAndShowTheMixedState) {
    CXmlDocument site;
    site.Parse(kSite);
    CAddPagesDialog dialog;
    INT_PTR result =
        RunAddPages(dialog, site, [&](HWND window, HWND tree, const MenuTreeReader& reader) {
            EXPECT_EQ(TextOf(window), u"Add Pages");
            EXPECT_EQ(reader.Text(reader.Root()), u"Web Site");
            EXPECT_EQ(CheckState(tree, reader.Root()), 0u) << "the root has no box";
            EXPECT_EQ(States(tree), "Home=1 About us=1 Products=1 Lamps=1 Chairs=1 Tables=1 Blog=1 "
                                    "Spring news=1 Archive=1 Old news=1 Contact=1");
            EXPECT_FALSE(::IsWindowEnabled(Item(window, IDOK))) << "nothing checked";

            HTREEITEM products = reader.At({2});
            SpaceOn(tree, products);
            // Products changes together with its three pages, and nothing outside the folder
            // moves.
            EXPECT_EQ(States(tree), "Home=1 About us=1 Products=2 Lamps=2 Chairs=2 Tables=2 Blog=1 "
                                    "Spring news=1 Archive=1 Old news=1 Contact=1");
            EXPECT_TRUE(::IsWindowEnabled(Item(window, IDOK)));

            SpaceOn(tree, reader.At({2, 1})); // Chairs off
            EXPECT_EQ(CheckState(tree, products), 3u) << "some pages: mixed";
            SpaceOn(tree, products); // mixed: every page on
            EXPECT_EQ(States(tree), "Home=1 About us=1 Products=2 Lamps=2 Chairs=2 Tables=2 Blog=1 "
                                    "Spring news=1 Archive=1 Old news=1 Contact=1");
            SpaceOn(tree, products); // checked: every page off
            EXPECT_FALSE(::IsWindowEnabled(Item(window, IDOK)));

            // A page in a folder in a folder: both folders follow.
            HTREEITEM blog = reader.At({3});
            TreeView_Expand(tree, blog, TVE_EXPAND);
            TreeView_Expand(tree, reader.At({3, 1}), TVE_EXPAND);
            SpaceOn(tree, reader.At({3, 1, 0}));
            // Archive is checked because its only page is. Blog above it is mixed, since Spring
            // news is still clear.
            EXPECT_EQ(States(tree), "Home=1 About us=1 Products=1 Lamps=1 Chairs=1 Tables=1 Blog=3 "
                                    "Spring news=1 Archive=2 Old news=2 Contact=1");
            SpaceOn(tree, reader.At({1})); // About us
            TreeView_Expand(tree, products, TVE_EXPAND);
            SpaceOn(tree, reader.At({2, 2})); // Tables
            SaveWindowPng(window, "add-pages-dialog");
            Click(window, IDOK);
        });
    EXPECT_EQ(result, IDOK);
    // The pages were checked as Old news, About us, Tables, so this list cannot come from the
    // order of the key presses.
    EXPECT_EQ(Names(dialog.m_pages), (std::vector<CString>{u"About us", u"Tables", u"Old news"}))
        << "in site order";
}

TEST(AddPagesDialog, AFolderWithoutPagesStaysClearWhateverTheFoldersAboveIt) {
    // Shop holds a page, an empty folder holding another empty folder, and
    // a folder with a page; Empty has no box to follow, so it is never
    // shown checked.
    CXmlDocument site;
    site.Parse(u"<site><folder name=\"Shop\"><page name=\"Cart\" url=\"./cart.html\"/>"
               u"<folder name=\"Empty\"><folder name=\"Emptier\"/></folder>"
               u"<folder name=\"Sale\"><page name=\"Deals\" url=\"./deals.html\"/></folder>"
               u"</folder></site>");
    CAddPagesDialog dialog;
    INT_PTR result =
        RunAddPages(dialog, site, [&](HWND window, HWND tree, const MenuTreeReader& reader) {
            EXPECT_EQ(States(tree), "Shop=1 Cart=1 Empty=1 Emptier=1 Sale=1 Deals=1");
            HTREEITEM shop = reader.At({0});
            SpaceOn(tree, shop);
            // Shop counts as checked, not mixed, although two folders below it stay clear: only
            // pages decide a folder's state.
            EXPECT_EQ(States(tree), "Shop=2 Cart=2 Empty=1 Emptier=1 Sale=2 Deals=2");
            TreeView_Expand(tree, shop, TVE_EXPAND);
            SpaceOn(tree, reader.At({0, 0})); // Cart off
            // With Cart off, Deals is the one page left on, which makes Shop mixed while Sale,
            // holding that page alone, stays checked.
            EXPECT_EQ(States(tree), "Shop=3 Cart=1 Empty=1 Emptier=1 Sale=2 Deals=2");
            SpaceOn(tree, reader.At({0, 1})); // Empty: nothing to check
            // Nothing changes, neither the empty folder itself nor the mixed state of Shop above
            // it.
            EXPECT_EQ(States(tree), "Shop=3 Cart=1 Empty=1 Emptier=1 Sale=2 Deals=2");
            SpaceOn(tree, shop); // mixed: every page on
            EXPECT_EQ(States(tree), "Shop=2 Cart=2 Empty=1 Emptier=1 Sale=2 Deals=2");
            SpaceOn(tree, shop); // checked: every page off
            EXPECT_EQ(States(tree), "Shop=1 Cart=1 Empty=1 Emptier=1 Sale=1 Deals=1");
            SpaceOn(tree, reader.At({0, 2})); // Sale
            Click(window, IDOK);
        });
    EXPECT_EQ(result, IDOK);
    // Only pages are handed back: Sale was checked, but the list holds its page and not the
    // folder.
    EXPECT_EQ(Names(dialog.m_pages), (std::vector<CString>{u"Deals"}));
}

// The same dialog through the keyboard input queue, which also covers what sent messages skip: the
// focus, and the dialog's own handling of Return as its default button.
TEST(AddPagesDialog, RealKeysMoveToggleAndConfirm) {
    CXmlDocument site;
    site.Parse(kSite);
    CAddPagesDialog dialog;
    INT_PTR result =
        RunAddPages(dialog, site, [&](HWND window, HWND tree, const MenuTreeReader& reader) {
            ::SetForegroundWindow(window);
            ::SendMessageW(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(tree), TRUE);
            // A known starting place, since each VK_DOWN below is counted from the root: one for
            // Home, two more for Products.
            reader.Select(reader.Root());
            Settle(window);
            // Return with nothing checked leaves the dialog open.
            TapKey(VK_RETURN);
            Settle(window);
            EXPECT_TRUE(::IsWindowVisible(window));
            TapKey(VK_DOWN); // Home
            TapKey(VK_SPACE);
            TapKey(VK_DOWN); // About us
            TapKey(VK_DOWN); // Products
            TapKey(VK_SPACE);
            // Real keys are handled later by the dialog's thread, so the test lets the window
            // settle before it reads the selection and the states.
            Settle(window);
            EXPECT_EQ(reader.Selected(), reader.At({2}));
            EXPECT_EQ(States(tree), "Home=2 About us=1 Products=2 Lamps=2 Chairs=2 Tables=2 Blog=1 "
                                    "Spring news=1 Archive=1 Old news=1 Contact=1");
            // Two presses in a row must cancel out, checked to clear to checked, so the pages
            // expected after Return are the ones already seen above.
            TapKey(VK_SPACE); // and off again
            TapKey(VK_SPACE); // and on
            TapKey(VK_RETURN);
            EXPECT_TRUE(WaitUntilGone(window));
        });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Names(dialog.m_pages),
              (std::vector<CString>{u"Home", u"Lamps", u"Chairs", u"Tables"}));
}

TEST(AddPagesDialog, AnEmptySiteShowsTheRootAlone) {
    // Two ways to have no page: a text without any site, whose tree has no item below the root,
    // and a site with only an empty folder. Neither Space nor OK may get anywhere in them.
    for (const char16_t* text : {u"", u"<site><folder name=\"Empty\"/></site>"}) {
        CXmlDocument site;
        site.Parse(text);
        CAddPagesDialog dialog;
        INT_PTR result =
            RunAddPages(dialog, site, [&](HWND window, HWND tree, const MenuTreeReader& reader) {
                SpaceOn(tree, reader.Root());
                // For the empty text the root has no child and At gives null, so there is no
                // folder to press Space on.
                if (HTREEITEM folder = reader.At({0}))
                    SpaceOn(tree, folder); // an empty folder stays clear
                EXPECT_EQ(States(tree), CString(text).IsEmpty() ? "" : "Empty=1");
                EXPECT_FALSE(::IsWindowEnabled(Item(window, IDOK)));
                Click(window, IDOK);
                EXPECT_TRUE(::IsWindowVisible(window)) << "OK with no page does not end it";
                // OK was refused, so Cancel is what ends the dialog; without it RunAddPages would
                // not return.
                Click(window, IDCANCEL);
            });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(dialog.m_pages.empty());
    }
}

TEST(AddPagesDialog, AThousandPagesAreAddedInOrder) {
    CString text = u"<site><folder name=\"All\">";
    for (int i = 0; i < 1000; ++i) {
        CString page;
        page.Format(u"<page name=\"P%d\" url=\"./p%d.html\"/>", i, i);
        text += page;
    }
    text += u"</folder></site>";
    Extension e(new CVelmoraExtension);
    // The menu starts empty, so the added pages are the whole top level and the item at index i
    // must be page i.
    e->m_items.RemoveAll();
    e->SetSiteStructure(text.GetString());
    RunSheet(*e, [&](const Sheet& sheet) {
        HWND dialog = sheet.OpenItemDialog(IDC_MENU_ADD_PAGES);
        ASSERT_NE(dialog, nullptr);
        HWND tree = Item(dialog, IDC_ADD_PAGES_TREE);
        // The thousand pages, their folder and the root: 1000 + 1 + 1.
        EXPECT_EQ(TreeView_GetCount(tree), 1002u);
        MenuTreeReader reader{tree};
        // One press on the folder checks all thousand pages, which then pass through the dialog,
        // the page's tree and the saved items.
        SpaceOn(tree, reader.At({0}));
        Click(dialog, IDOK);
        ASSERT_TRUE(WaitUntilGone(dialog));
        sheet.Ok();
    });
    ASSERT_EQ(e->m_items.GetSize(), 1000);
    EXPECT_EQ(e->m_items[0].m_text, u"P0");
    EXPECT_EQ(e->m_items[999].m_text, u"P999");
    EXPECT_EQ(e->m_items[999].m_url, u"./p999.html");
}

TEST(GeneralPageAddPages, AddsTheCheckedPagesBelowTheSelectionAsTheItemDialogWould) {
    Extension e(new CVelmoraExtension);
    SetMenu(*e, {MakeItem("A", {MakeItem("A1")}), MakeItem("B")});
    e->SetSiteStructure(kSite);
    RunSheet(*e, [&](const Sheet& sheet) {
        EXPECT_TRUE(sheet.Enabled(IDC_MENU_ADD_PAGES));
        MenuTreeReader tree = sheet.Tree();

        // Cancel adds nothing.
        tree.Select(tree.At({0}));
        HWND dialog = sheet.OpenItemDialog(IDC_MENU_ADD_PAGES);
        ASSERT_NE(dialog, nullptr);
        SpaceOn(Item(dialog, IDC_ADD_PAGES_TREE),
                MenuTreeReader{Item(dialog, IDC_ADD_PAGES_TREE)}.At({0}));
        Click(dialog, IDCANCEL);
        ASSERT_TRUE(WaitUntilGone(dialog));
        // Home was checked when the dialog was cancelled, yet the outline is the one the sheet
        // opened with.
        EXPECT_EQ(tree.Outline(tree.Root()), "A+(A1) B");

        // Below A: Home and the Products folder's pages, in site order.
        dialog = sheet.OpenItemDialog(IDC_MENU_ADD_PAGES);
        ASSERT_NE(dialog, nullptr);
        HWND pages = Item(dialog, IDC_ADD_PAGES_TREE);
        MenuTreeReader pageTree{pages};
        // Products is checked before Home on purpose: the outline below still has Home first,
        // because the site decides the order.
        SpaceOn(pages, pageTree.At({2}));
        SpaceOn(pages, pageTree.At({0}));
        Click(dialog, IDOK);
        ASSERT_TRUE(WaitUntilGone(dialog));
        EXPECT_EQ(tree.Outline(tree.Root()), "A+(A1 Home Lamps Chairs Tables) B");
        // New items go behind the children already there: A1 keeps index 0, so Home arrives at
        // index 1 and takes the selection.
        EXPECT_EQ(tree.Selected(), tree.At({0, 1})) << "the first new item";
        EXPECT_EQ(tree.Image(tree.At({0, 1})), 1);

        // With the root selected: at the top, after B; a name already used
        // is used again.
        tree.Select(tree.Root());
        dialog = sheet.OpenItemDialog(IDC_MENU_ADD_PAGES);
        ASSERT_NE(dialog, nullptr);
        pages = Item(dialog, IDC_ADD_PAGES_TREE);
        SpaceOn(pages, MenuTreeReader{pages}.At({0}));
        SpaceOn(pages, MenuTreeReader{pages}.At({4}));
        Click(dialog, IDOK);
        ASSERT_TRUE(WaitUntilGone(dialog));
        // The second Home does not clash with the one below A: an added page is a new item each
        // time, whatever the menu already holds.
        EXPECT_EQ(tree.Outline(tree.Root()), "A+(A1 Home Lamps Chairs Tables) B Home Contact");
        EXPECT_EQ(tree.Selected(), tree.At({2}));
        ::SendMessageW(sheet.Page(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(tree.hwnd), TRUE);
        SaveWindowPng(sheet.hwnd, "properties-add-pages");
        // OK is what brings the tree back into m_items, which the rest of the test reads.
        sheet.Ok();
    });
    ASSERT_EQ(e->m_items.GetSize(), 4);
    const CMenuItemArray& underA = e->m_items[0].m_children;
    ASSERT_EQ(underA.GetSize(), 5);
    // A parse of the same text for the item dialog, so the links below are composed from the same
    // pages the sheet had.
    CXmlDocument site;
    site.Parse(kSite);
    struct Expected {
        // Refers into the extension's own arrays, so these must not change while the table is in
        // use; nothing after this point touches them.
        const CMenuItem& item;
        const char16_t* text;
        std::initializer_list<int> path; // in the Select Page tree
    } expected[] = {
        {underA[1], u"Home", {0}},      {underA[2], u"Lamps", {2, 0}},
        {underA[3], u"Chairs", {2, 1}}, {underA[4], u"Tables", {2, 2}},
        {e->m_items[2], u"Home", {0}},  {e->m_items[3], u"Contact", {4}},
    };
    for (const Expected& x : expected) {
        SCOPED_TRACE(CString(x.text).ToUtf8());
        EXPECT_EQ(x.item.m_text, x.text);
        EXPECT_EQ(x.item.m_textCopy, x.text);
        EXPECT_EQ(x.item.m_target, u"");
        EXPECT_EQ(x.item.m_icon, u"");
        EXPECT_EQ(x.item.m_children.GetSize(), 0);
        // Select Page in the item dialog is run for real for each row, so both ways of adding a
        // page have to agree on its link.
        EXPECT_EQ(x.item.m_url, ItemDialogLink(site, x.path));
    }
    // A fixed value besides the comparison above, which alone would still pass if both dialogs
    // composed the same wrong link.
    EXPECT_EQ(underA[2].m_url, u"./products/lamps.html");
}

// A folder is not enough to enable Add Pages, as the second case shows. Plain Add does not depend
// on the site and stays enabled in all three.
TEST(GeneralPageAddPages, TheButtonNeedsAPageInTheSite) {
    struct Case {
        const char* name;
        const char16_t* site; // null: none handed over
        bool enabled;
    } cases[] = {
        {"no site structure", nullptr, false},
        {"no pages", u"<site><folder name=\"Empty\"/></site>", false},
        {"a page", u"<site><page name=\"Home\" url=\"./index.html\"/></site>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Extension e(new CVelmoraExtension);
        if (c.site)
            e->SetSiteStructure(c.site);
        RunSheet(*e, [&](const Sheet& sheet) {
            EXPECT_EQ(sheet.Enabled(IDC_MENU_ADD_PAGES), c.enabled);
            EXPECT_TRUE(sheet.Enabled(IDC_MENU_ADD));
            sheet.Ok();
        });
    }
}

TEST(GeneralPageMarks, LinksThatLeadNowhereGetTheWarningImageAndSayWhy) {
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    // GetTempPathW ends its answer with a backslash, so the file name can follow directly. One
    // file is created and the other deleted, so leftovers of an earlier run cannot turn either
    // case around.
    const CString present = CString::FromWide(temp) + u"corvale mark present.pdf";
    const CString missing = CString::FromWide(temp) + u"corvale mark missing.pdf";
    HANDLE file = ::CreateFileW(present.GetWide(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ::CloseHandle(file);
    ::DeleteFileW(missing.GetWide());

    struct Case {
        const char* text;
        CString link;
        int image;
        CString tip;
    } cases[] = {
        {"Page present", u"./products/lamps.html", 1, u""},
        {"Page missing", u"./gone.html", 2, u"No page \"gone\" in this site"},
        {"Page with bookmark", u"./products/chairs.html#prices", 1, u""},
        {"Missing with bookmark", u"./old.html#top", 2, u"No page \"old\" in this site"},
        {"File present", u"file://" + present, 1, u""},
        {"File missing", u"file://" + missing, 2, u"File not found: " + missing},
        {"External", u"http://example.com/gone.html", 1, u""},
        {"Mail", u"mailto:info@example.com", 1, u""},
        {"Empty", u"", 1, u""},
    };
    // Adds one item for each case in the table's order, so the tree item At({i}) belongs to
    // cases[i].
    auto menuOf = [&](CVelmoraExtension& e) {
        e.m_items.RemoveAll();
        for (const Case& c : cases) {
            CMenuItem& item = e.m_items.AddNew();
            item.m_text = CString::FromUtf8(c.text);
            item.m_url = c.link;
        }
    };
    // A page link can only be judged against a site, a file link against the disk. In the second
    // pass "Page missing" therefore turns plain and loses its tip, while "File missing" keeps both
    // mark and tip.
    for (bool withSite : {true, false}) {
        SCOPED_TRACE(withSite ? "with a site" : "without a site");
        Extension e(new CVelmoraExtension);
        menuOf(*e);
        if (withSite)
            e->SetSiteStructure(kSite);
        RunSheet(*e, [&](const Sheet& sheet) {
            MenuTreeReader tree = sheet.Tree();
            EXPECT_EQ(tree.Image(tree.Root()), 0);
            for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
                const Case& c = cases[i];
                SCOPED_TRACE(c.text);
                HTREEITEM item = tree.At({i});
                // Without a site only the file links are told.
                const bool told = withSite || c.link.Left(7) == u"file://";
                EXPECT_EQ(tree.Image(item), told ? c.image : 1);
                // Asked through the notification rather than by hovering, so the result depends
                // neither on the cursor nor on a tooltip's delay.
                EXPECT_EQ(InfoTip(sheet.Page(), tree.hwnd, item, tree.Data(item)),
                          told ? c.tip : CString());
            }
            if (withSite) {
                // The second case, "Page missing", so the picture shows a marked item with the
                // selection on it.
                tree.Select(tree.At({1}));
                ::SendMessageW(sheet.Page(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(tree.hwnd),
                               TRUE);
                SaveWindowPng(sheet.hwnd, "properties-marked-links");
            }
            sheet.Ok();
        });
    }
    ::DeleteFileW(present.GetWide());
}

// Follows one tip through its life: shown when an arrow key reaches a marked item, and gone on a
// good item, on leaving the tree, after a mouse selection and after a delete. The items alternate
// good and marked, so each VK_DOWN switches between the two.
TEST(GeneralPageMarks, TheKeyboardSelectionOfAMarkedItemShowsWhyBesideIt) {
    Extension e(new CVelmoraExtension);
    SetMenu(*e, {MakeItem("Fine"), MakeItem("Gone"), MakeItem("Lamps"), MakeItem("Old")});
    e->m_items[0].m_url = u"http://example.com";
    e->m_items[1].m_url = u"./gone.html";
    e->m_items[2].m_url = u"./products/lamps.html";
    e->m_items[3].m_url = u"./old.html#top";
    e->SetSiteStructure(kSite);
    RunSheet(*e, [&](const Sheet& sheet) {
        MenuTreeReader tree = sheet.Tree();
        // The cursor away from the tree, so that no hover tip shows.
        MoveMouseTo({1, 1});
        tree.Select(tree.At({0}));
        ::SendMessageW(sheet.Page(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(tree.hwnd), TRUE);
        // The tree handles the focus change and the keys on its own thread, so each look at the
        // tip comes after a Settle.
        Settle(sheet.hwnd);
        EXPECT_EQ(TipShown(sheet.uiThread).text, u"");

        TapKey(VK_DOWN);
        Settle(sheet.hwnd);
        ASSERT_EQ(tree.Selected(), tree.At({1}));
        ShownTip tip = TipShown(sheet.uiThread);
        EXPECT_EQ(tip.text, u"No page \"gone\" in this site");
        // Just right of the item's text, on its row: neither the item nor
        // the items below it are covered.
        RECT text{};
        // TRUE asks for the rectangle of the text alone; the full row would reach to the tree's
        // edge and say nothing about where the text ends. It is in the tree's client coordinates,
        // hence the mapping to the screen.
        ASSERT_TRUE(TreeView_GetItemRect(tree.hwnd, tree.At({1}), &text, TRUE));
        ::MapWindowPoints(tree.hwnd, nullptr, reinterpret_cast<POINT*>(&text), 2);
        // The tip may start at the text's right edge or up to 12 pixels beyond it: a text ending
        // at 200 allows 200 to 212.
        EXPECT_GE(tip.place.left, text.right);
        EXPECT_LE(tip.place.left, text.right + 12);
        EXPECT_NEAR(tip.place.top, text.top, 3);
        // The tip is a window of its own, so a picture of the sheet alone would not show it.
        SavePng(CaptureWindows({sheet.hwnd, tip.window}), "properties-mark-reason-by-keyboard");

        TapKey(VK_DOWN); // a page the site holds: no tip
        Settle(sheet.hwnd);
        EXPECT_EQ(tree.Selected(), tree.At({2}));
        EXPECT_EQ(TipShown(sheet.uiThread).text, u"");
        TapKey(VK_DOWN);
        Settle(sheet.hwnd);
        EXPECT_EQ(TipShown(sheet.uiThread).text, u"No page \"old\" in this site");

        // Leaving the tree hides it.
        TapKey(VK_TAB);
        Settle(sheet.hwnd);
        EXPECT_NE(FocusOf(sheet.uiThread), tree.hwnd);
        EXPECT_EQ(TipShown(sheet.uiThread).text, u"");

        // A click selects without it: the hover tip is the mouse's.
        LeftClickAt(TreeItemCentre(tree.hwnd, tree.At({1})));
        Settle(sheet.hwnd);
        EXPECT_EQ(tree.Selected(), tree.At({1}));
        // Clears the cursor off the item just clicked; otherwise the hover tip could show and be
        // taken for the keyboard's.
        MoveMouseTo({1, 1});
        Settle(sheet.hwnd);
        EXPECT_EQ(TipShown(sheet.uiThread).text, u"");

        // Deleting the item it tells of takes it away.
        TapKey(VK_DOWN);
        // The item was already selected by the mouse, without a tip. Going down to Lamps and back
        // up selects it again by keyboard, which brings the tip.
        TapKey(VK_UP);
        Settle(sheet.hwnd);
        EXPECT_EQ(TipShown(sheet.uiThread).text, u"No page \"gone\" in this site");
        sheet.Press(IDC_MENU_DELETE);
        Settle(sheet.hwnd);
        // Checked before the tip, so that an empty tip means the item is really gone and not that
        // the delete failed.
        EXPECT_EQ(tree.Outline(tree.Root()), "Fine Lamps Old");
        EXPECT_EQ(TipShown(sheet.uiThread).text, u"");
        sheet.Ok();
    });
    ASSERT_EQ(e->m_items.GetSize(), 3);
}

// One item is taken through every command that can change or carry a mark: image 1 to 2 by an
// edit, 2 through Add, Copy, Paste and Move Down, and back to 1 by a last edit.
TEST(GeneralPageMarks, MarksFollowAddEditPasteAndTheFileSystem) {
    Extension e(new CVelmoraExtension);
    SetMenu(*e, {MakeItem("A")});
    e->m_items[0].m_url = u"http://example.com";
    e->SetSiteStructure(kSite);
    RunSheet(*e, [&](const Sheet& sheet) {
        MenuTreeReader tree = sheet.Tree();
        HTREEITEM a = tree.At({0});
        EXPECT_EQ(tree.Image(a), 1);
        // Edit to a page the site does not hold.
        tree.Select(a);
        HWND dialog = sheet.OpenItemDialog(IDC_MENU_EDIT);
        ASSERT_NE(dialog, nullptr);
        HWND url = Item(dialog, IDC_ITEM_URL);
        SetText(url, u"./gone.html");
        Click(dialog, IDOK);
        ASSERT_TRUE(WaitUntilGone(dialog));
        // The handle taken before the edit still leads to the item, so the edit changed it in
        // place and only its data and image differ.
        EXPECT_EQ(tree.Data(a)->m_url, u"./gone.html");
        EXPECT_EQ(tree.Image(a), 2);

        // Add: a new item linking to an address, unmarked; the mark stays.
        tree.Select(tree.Root());
        dialog = sheet.OpenItemDialog(IDC_MENU_ADD);
        ASSERT_NE(dialog, nullptr);
        Click(dialog, IDOK);
        ASSERT_TRUE(WaitUntilGone(dialog));
        EXPECT_EQ(tree.Image(tree.At({1})), 1);
        EXPECT_EQ(tree.Image(a), 2);

        // Copy, then Paste brings the same menu back, marked again.
        sheet.Press(IDC_MENU_COPY);
        sheet.Press(IDC_MENU_PASTE);
        EXPECT_EQ(tree.Outline(tree.Root()), "A Item1");
        // The items are looked up by place from here on; the handle taken at the start is not used
        // again once Paste has brought the menu back.
        EXPECT_EQ(tree.Image(tree.At({0})), 2);
        EXPECT_EQ(tree.Image(tree.At({1})), 1);

        // A move takes the mark along; an Edit of the moved item to an
        // address then clears it.
        tree.Select(tree.At({0}));
        sheet.Press(IDC_MENU_MOVE_DOWN);
        EXPECT_EQ(tree.Outline(tree.Root()), "Item1 A");
        EXPECT_EQ(tree.Image(tree.At({0})), 1);
        // Both images are read after the move: the mark has to leave index 0 as well as arrive at
        // index 1.
        EXPECT_EQ(tree.Image(tree.At({1})), 2);
        tree.Select(tree.At({1}));
        dialog = sheet.OpenItemDialog(IDC_MENU_EDIT);
        ASSERT_NE(dialog, nullptr);
        SetText(Item(dialog, IDC_ITEM_URL), u"http://example.com/a.html");
        Click(dialog, IDOK);
        ASSERT_TRUE(WaitUntilGone(dialog));
        EXPECT_EQ(tree.Image(tree.At({1})), 1);
        EXPECT_EQ(tree.Image(tree.At({0})), 1);
        sheet.Ok();
    });
    // The marks are the tree's alone: the links are stored as edited.
    ASSERT_EQ(e->m_items.GetSize(), 2);
    // The order after the move is what was saved, with A now second and holding the address of its
    // last edit.
    EXPECT_EQ(e->m_items[0].m_text, u"Item1");
    EXPECT_EQ(e->m_items[1].m_url, u"http://example.com/a.html");
}
