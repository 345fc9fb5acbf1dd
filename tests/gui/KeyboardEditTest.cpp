// A whole edit by keyboard alone, with real key input and no mouse event:
// on a new object the five starting items are deleted, three are added (a
// page of the site chosen through Select..., an external address, an item
// with an icon), one is moved and one indented; on the Style page the font
// size, the trigger button's colour (through the palette) and the easing
// change; Enter presses OK. The page output then equals that of an object
// given exactly those changes in code. PNGs show the key states.
#include "DialogDriver.h"
#include "IconFont.h"
#include "InputDriver.h"
#include "SheetDriver.h"
#include "WindowCapture.h"
#include "controls/ColorTable.h"
#include "controls/IconTable.h"
#include "resources/resource.h"
#include "tests/common/OwnedExtension.h"

#include <gtest/gtest.h>

using namespace gui;

namespace {
const char16_t* kSite = u"<site>"
                        u"<page name=\"Home\" url=\"./index.html\" current_page=\"true\"/>"
                        u"<page name=\"About us\" url=\"./about-us.html\"/>"
                        u"</site>";

// Keys, then time for the window's thread to handle them.
void Keys(HWND window, std::initializer_list<WORD> chord) {
    TapChord(chord);
    Settle(window);
    Settle(window);
}

// Tab until the control has the focus (at most once round the dialog).
bool TabTo(HWND dialog, HWND control, DWORD thread) {
    for (int i = 0; i < 20 && FocusOf(thread) != control; ++i)
        Keys(dialog, {VK_TAB});
    return FocusOf(thread) == control;
}

// The whole text of the focused field replaced by typing.
void Retype(HWND window, const wchar_t* text) {
    Keys(window, {VK_END});
    Keys(window, {VK_SHIFT, VK_HOME});
    TypeText(text);
    Settle(window);
}
} // namespace

TEST(KeyboardEdit, AWholeMenuAndStyleEditWithoutTheMouse) {
    RegisterIconFont(); // the icon list's glyphs in the pictures
    Extension e(new CVelmoraExtension);
    e->SetSiteStructure(kSite);
    ASSERT_EQ(e->m_items.GetSize(), 5) << "a new object's starting items";
    const CStyleSettings start = e->m_style;
    CString iconByKey; // the icon the key 'r' picks
    RunSheet(*e, [&](const Sheet& sheet) {
        const DWORD ui = sheet.uiThread;
        MenuTreeReader tree = sheet.Tree();
        HWND page = sheet.Page();

        // Into the tree, onto the first item, and Alt+D five times.
        ASSERT_TRUE(TabTo(page, tree.hwnd, ui));
        Keys(page, {VK_HOME});
        Keys(page, {VK_DOWN});
        for (int i = 0; i < 5; ++i)
            Keys(page, {VK_MENU, 'D'});
        EXPECT_EQ(tree.Outline(tree.Root()), "");
        EXPECT_EQ(tree.Selected(), tree.Root());

        // 1. A page of the site, through Select...
        Keys(page, {VK_MENU, 'A'});
        HWND item = WaitForWindow(ui, L"#32770", sheet.hwnd);
        ASSERT_NE(item, nullptr);
        Keys(item, {VK_MENU, 'X'});
        Retype(item, L"About");
        Keys(item, {VK_MENU, 'L'});
        Keys(item, {'P'}); // "Page in this project"
        EXPECT_EQ(TextOf(Item(item, IDC_ITEM_LINK_TO)), u"Page in this project");
        Keys(item, {VK_MENU, 'S'});
        HWND select = WaitForWindow(ui, L"#32770", item);
        ASSERT_NE(select, nullptr);
        HWND pages = Item(select, IDC_SELECT_PAGE_TREE);
        ASSERT_TRUE(TabTo(select, pages, ui));
        Keys(select, {VK_HOME}); // Web Site
        Keys(select, {VK_DOWN}); // Home
        Keys(select, {VK_DOWN}); // About us
        SaveWindowPng(select, "keyboard-edit-select-page");
        Keys(select, {VK_RETURN}); // OK
        ASSERT_TRUE(WaitUntilGone(select));
        EXPECT_EQ(TextOf(Item(item, IDC_ITEM_PAGE)).ToUtf8(), "About us");
        SaveWindowPng(item, "keyboard-edit-item-page");
        Keys(item, {VK_MENU, 'X'});
        Keys(item, {VK_RETURN}); // OK, the default button
        ASSERT_TRUE(WaitUntilGone(item));

        // 2. An external address.
        Keys(page, {VK_MENU, 'A'});
        item = WaitForWindow(ui, L"#32770", sheet.hwnd);
        ASSERT_NE(item, nullptr);
        Keys(item, {VK_MENU, 'X'});
        Retype(item, L"Blog");
        Keys(item, {VK_MENU, 'L'});
        Keys(item, {VK_HOME}); // "External web address", the first kind
        EXPECT_EQ(TextOf(Item(item, IDC_ITEM_LINK_TO)), u"External web address");
        Keys(item, {VK_MENU, 'U'});
        Retype(item, L"https://example.com/blog");
        SaveWindowPng(item, "keyboard-edit-item-address");
        Keys(item, {VK_MENU, 'X'});
        Keys(item, {VK_RETURN});
        ASSERT_TRUE(WaitUntilGone(item));

        // 3. An item with an icon: the first whose name begins with r.
        Keys(page, {VK_MENU, 'A'});
        item = WaitForWindow(ui, L"#32770", sheet.hwnd);
        ASSERT_NE(item, nullptr);
        Keys(item, {VK_MENU, 'X'});
        Retype(item, L"News");
        Keys(item, {VK_MENU, 'I'});
        Keys(item, {'R'});
        iconByKey = TextOf(Item(item, IDC_ITEM_ICON));
        EXPECT_EQ(iconByKey.Left(1), u"r");
        SaveWindowPng(item, "keyboard-edit-item-icon");
        Keys(item, {VK_MENU, 'X'});
        Keys(item, {VK_RETURN});
        ASSERT_TRUE(WaitUntilGone(item));
        EXPECT_EQ(tree.Outline(tree.Root()), "About Blog News");

        // News up above Blog (Alt+U), then Blog, now last, indented (>>,
        // which has no letter: Tab from the tree reaches it).
        ASSERT_TRUE(TabTo(page, tree.hwnd, ui));
        Keys(page, {VK_END});
        EXPECT_EQ(tree.Text(tree.Selected()), u"News");
        Keys(page, {VK_MENU, 'U'});
        EXPECT_EQ(tree.Outline(tree.Root()), "About News Blog");
        ASSERT_TRUE(TabTo(page, tree.hwnd, ui));
        Keys(page, {VK_END});
        EXPECT_EQ(tree.Text(tree.Selected()), u"Blog");
        ASSERT_TRUE(TabTo(page, Item(page, IDC_MENU_INDENT), ui));
        Keys(page, {VK_SPACE});
        EXPECT_EQ(tree.Outline(tree.Root()), "About News+(Blog)");
        SaveWindowPng(sheet.hwnd, "keyboard-edit-general");

        // The Style page: the next font size, the trigger button's colour
        // through its palette, the next easing.
        Keys(sheet.hwnd, {VK_CONTROL, VK_TAB});
        HWND style = sheet.Page();
        ASSERT_NE(style, page);
        Keys(style, {VK_MENU, 'Z'});
        Keys(style, {VK_DOWN});
        Keys(style, {VK_MENU, 'G'});
        EXPECT_EQ(FocusOf(ui), Item(style, IDC_STYLE_BUTTON_BACK));
        Keys(style, {VK_SPACE});
        HWND palette = FocusOf(ui);
        ASSERT_NE(palette, Item(style, IDC_STYLE_BUTTON_BACK)) << "the palette has the keys";
        Keys(palette, {VK_DOWN});  // the button
        Keys(palette, {VK_DOWN});  // Black
        Keys(palette, {VK_RIGHT}); // Midnight Blue
        SaveScreenPng(palette, "keyboard-edit-palette");
        Keys(palette, {VK_RETURN});
        EXPECT_FALSE(::IsWindow(palette));
        Keys(style, {VK_MENU, 'E'});
        Keys(style, {VK_DOWN});
        SaveWindowPng(sheet.hwnd, "keyboard-edit-style");
        Keys(style, {VK_RETURN}); // the sheet's OK
        EXPECT_TRUE(WaitUntilGone(sheet.hwnd)) << "Enter did not press OK";
    });

    // The same changes made in code.
    Extension expected(new CVelmoraExtension);
    expected->SetSiteStructure(kSite);
    CMenuItem about, news, blog;
    about.m_text = about.m_textCopy = u"About";
    about.m_url = u"./about-us.html";
    blog.m_text = blog.m_textCopy = u"Blog";
    blog.m_url = u"https://example.com/blog";
    news.m_text = news.m_textCopy = u"News";
    news.m_icon = iconByKey;
    news.m_expanded = 1;
    news.m_children.Add(blog);
    expected->m_items.RemoveAll();
    expected->m_items.Add(about);
    expected->m_items.Add(news);
    expected->m_style = start;
    expected->m_style.m_fontSize = 11;
    expected->m_style.m_buttonBackColor = ColorTable::At(1).color;
    expected->m_style.m_easing = start.m_easing + 1;

    EXPECT_EQ(Saved(*e), "About News+(Blog)");
    EXPECT_EQ(e->m_items[0].m_url, u"./about-us.html");
    EXPECT_EQ(e->m_items[1].m_icon, iconByKey);
    EXPECT_EQ(e->m_items[1].m_children[0].m_url, u"https://example.com/blog");
    EXPECT_EQ(e->m_style.m_buttonBackColor, RGB(0x19, 0x19, 0x70)) << "Midnight Blue";
    EXPECT_EQ(e->GetHtml(u"").ToUtf8(), expected->GetHtml(u"").ToUtf8());
    EXPECT_EQ(e->GetCSS().ToUtf8(), expected->GetCSS().ToUtf8());
    EXPECT_EQ(e->GetDocumentReadyScript().ToUtf8(), expected->GetDocumentReadyScript().ToUtf8());
}
