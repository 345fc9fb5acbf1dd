// The properties sheet on a typical menu with the default style, as a
// designer meets it: the General page with a nested menu and an item
// selected, an item dragged onto another with the mouse, the Style page,
// and a colour button's palette. Their pictures
// (sheet-*.png) are the ones the manual shows.
#include "DialogDriver.h"
#include "InputDriver.h"
#include "SheetDriver.h"
#include "WindowCapture.h"
#include "controls/CColorPicker.h"
#include "controls/CColorPopup.h"
#include "resources/resource.h"
#include "tests/common/OwnedExtension.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <vector>

using namespace gui;

namespace {
CMenuItem Entry(const char16_t* text, const char16_t* url, const char16_t* icon,
                std::initializer_list<CMenuItem> children = {}) {
    CMenuItem item;
    item.m_text = text;
    item.m_url = url;
    item.m_icon = icon;
    item.m_expanded = 1;
    for (const CMenuItem& child : children)
        item.m_children.Add(child);
    return item;
}

// Home, Products (Lamps, Chairs, Tables), Blog, Contact.
void SetTypicalMenu(CVelmoraExtension& e) {
    e.m_items.RemoveAll();
    for (const CMenuItem& item : {Entry(u"Home", u"./index.html", u"home"),
                                  Entry(u"Products", u"./products.html", u"shopping-cart",
                                        {Entry(u"Lamps", u"./products/lamps.html", u""),
                                         Entry(u"Chairs", u"./products/chairs.html#prices", u""),
                                         Entry(u"Tables", u"./products/tables.html", u"")}),
                                  Entry(u"Blog", u"https://example.com/blog", u"rss"),
                                  Entry(u"Contact", u"mailto:info@example.com", u"envelope")})
        e.m_items.Add(item);
}

} // namespace

TEST(TypicalMenu, GeneralPageShowsTheNestedMenuWithAnItemSelected) {
    Extension e(new CVelmoraExtension);
    SetTypicalMenu(*e);
    RunSheet(*e, [&](const Sheet& sheet) {
        MenuTreeReader tree = sheet.Tree();
        EXPECT_EQ(tree.Outline(tree.Root()), "Home Products+(Lamps Chairs Tables) Blog Contact");
        HTREEITEM chairs = tree.At({1, 1});
        ASSERT_EQ(tree.Text(chairs), u"Chairs");
        tree.Select(chairs);
        // The focus in the tree, as after a click on the item.
        ::SendMessageW(sheet.Page(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(tree.hwnd), TRUE);
        EXPECT_EQ(tree.Selected(), chairs);
        // A sub-item between two siblings moves every way.
        for (int id : {IDC_MENU_MOVE_UP, IDC_MENU_MOVE_DOWN, IDC_MENU_OUTDENT, IDC_MENU_INDENT})
            EXPECT_TRUE(sheet.Enabled(id)) << id;
        SaveWindowPng(sheet.hwnd, "sheet-general");
    });
}

TEST(TypicalMenu, DraggingBlogOntoProductsMakesItASubItem) {
    Extension e(new CVelmoraExtension);
    SetTypicalMenu(*e);
    RunSheet(*e, [&](const Sheet& sheet) {
        MenuTreeReader tree = sheet.Tree();
        HTREEITEM blog = tree.At({2});
        HTREEITEM products = tree.At({1});
        ASSERT_EQ(tree.Text(blog), u"Blog");
        ASSERT_EQ(tree.Text(products), u"Products");
        // Right of Products' label, on its row, so that the picture of Blog
        // beside the pointer leaves the label readable.
        POINT to = TreeItemCentre(tree.hwnd, products);
        to.x += 70;
        // The pointer goes back afterwards: a list that later tests open
        // under it would follow it.
        POINT before{};
        ::GetCursorPos(&before);
        DragWithTheMouse(sheet, TreeItemCentre(tree.hwnd, blog), to, [&] {
            EXPECT_TRUE(TreeView_GetItemState(tree.hwnd, products, TVIS_DROPHILITED) &
                        TVIS_DROPHILITED)
                << "the item under the pointer is highlighted";
            POINT at{}, hotSpot{};
            EXPECT_NE(ImageList_GetDragImage(&at, &hotSpot), nullptr) << "Blog follows the pointer";
            SaveScreenPng(sheet.hwnd, "sheet-general-drag");
        });
        MoveMouseTo(before);
        Settle(sheet.Page());
        EXPECT_EQ(tree.Outline(tree.Root()), "Home Products+(Lamps Chairs Tables Blog) Contact");
        EXPECT_EQ(tree.Text(tree.Selected()), u"Blog");
        sheet.Ok();
    });
    EXPECT_EQ(Saved(*e), "Home Products+(Lamps Chairs Tables Blog) Contact");
}

TEST(TypicalMenu, StylePageShowsTheDefaultStyle) {
    Extension e(new CVelmoraExtension);
    // A font this machine has, so that the list shows it.
    e->m_style.m_fontName = u"DejaVu Sans";
    RunSheet(*e, [&](const Sheet& sheet) {
        PropSheet_SetCurSel(sheet.hwnd, nullptr, 1);
        HWND page = sheet.Page();
        const std::pair<int, const char16_t*> shown[] = {
            {IDC_STYLE_FONT, u"DejaVu Sans"},  {IDC_STYLE_SIZE, u"10"},
            {IDC_STYLE_FONT_STYLE, u"normal"}, {IDC_STYLE_PADDING_LEFT, u"16"},
            {IDC_STYLE_PADDING_TOP, u"12"},    {IDC_STYLE_ICON_SIZE, u"24"},
            {IDC_STYLE_MIN_WIDTH, u"250"},     {IDC_STYLE_PLACEHOLDER, u"Search..."},
            {IDC_STYLE_ANIMATION, u"slide"},   {IDC_STYLE_EASING, u"linear"},
            {IDC_STYLE_DURATION, u"200"},
        };
        for (const auto& [id, text] : shown)
            EXPECT_EQ(TextOf(Item(page, id)), text) << id;
        EXPECT_EQ(::SendMessageW(Item(page, IDC_STYLE_DROP_SHADOW), BM_GETCHECK, 0, 0),
                  BST_CHECKED);
        SaveWindowPng(sheet.hwnd, "sheet-style");
    });
}

TEST(TypicalMenu, AColourButtonOpensThePaletteOnItsColour) {
    Extension e(new CVelmoraExtension);
    e->m_style.m_fontName = u"DejaVu Sans";
    RunSheet(*e, [&](const Sheet& sheet) {
        PropSheet_SetCurSel(sheet.hwnd, nullptr, 1);
        HWND page = sheet.Page();
        const auto* picker = dynamic_cast<const CColorPicker*>(
            CWnd::FromHandlePermanent(Item(page, IDC_STYLE_BUTTON_BACK)));
        ASSERT_NE(picker, nullptr);
        Click(page, IDC_STYLE_BUTTON_BACK);
        HWND popupWindow = picker->GetPopupWindow();
        auto* popup = dynamic_cast<CColorPopup*>(CWnd::FromHandlePermanent(popupWindow));
        ASSERT_NE(popup, nullptr) << "the palette opens";
        EXPECT_TRUE(::IsWindowVisible(popupWindow));
        RECT button{}, palette{};
        ::GetWindowRect(Item(page, IDC_STYLE_BUTTON_BACK), &button);
        ::GetWindowRect(popupWindow, &palette);
        EXPECT_EQ(palette.left, button.left) << "below the button's left edge";
        EXPECT_EQ(palette.top, button.bottom);
        // #4CAF50 is no named colour, so More Colors... is marked as chosen;
        // the pointer rests on Sea Green.
        const RECT cell = popup->GetPlaceRect(8);
        ::SendMessageW(popupWindow, WM_MOUSEMOVE, 0, MAKELPARAM(cell.left + 5, cell.top + 5));
        ::UpdateWindow(popupWindow);
        SavePng(CaptureWindows({sheet.hwnd, popupWindow}), "sheet-palette");
        // Escape keeps the colour the button had.
        ::SendMessageW(popupWindow, WM_KEYDOWN, VK_ESCAPE, 0);
        EXPECT_FALSE(::IsWindow(popupWindow));
        EXPECT_EQ(picker->GetColor(), RGB(0x4C, 0xAF, 0x50));
    });
}

TEST(TypicalMenu, TheFontListOpensOnTheMenusFont) {
    Extension e(new CVelmoraExtension);
    e->m_style.m_fontName = u"DejaVu Sans";
    RunSheet(*e, [&](const Sheet& sheet) {
        PropSheet_SetCurSel(sheet.hwnd, nullptr, 1);
        HWND fonts = Item(sheet.Page(), IDC_STYLE_FONT);
        ::SendMessageW(fonts, CB_SHOWDROPDOWN, TRUE, 0);
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        ASSERT_TRUE(::GetComboBoxInfo(fonts, &info));
        EXPECT_TRUE(::IsWindowVisible(info.hwndList));
        EXPECT_EQ(TextOf(fonts), u"DejaVu Sans");
        // Installed text fonts in alphabetical order, no symbol font.
        std::vector<CString> names;
        const int count = static_cast<int>(::SendMessageW(fonts, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            wchar_t name[LF_FACESIZE] = {};
            ::SendMessageW(fonts, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(name));
            names.push_back(CString::FromWide(name));
        }
        EXPECT_GE(count, 5);
        EXPECT_TRUE(
            std::is_sorted(names.begin(), names.end(), [](const CString& a, const CString& b) {
                return a.CompareNoCase(b) < 0;
            }));
        EXPECT_EQ(std::count(names.begin(), names.end(), CString(u"Marlett")), 0)
            << "a symbol font";
        ::UpdateWindow(info.hwndList);
        SavePng(CaptureWindows({sheet.hwnd, info.hwndList}), "sheet-font-list");
        ::SendMessageW(fonts, CB_SHOWDROPDOWN, FALSE, 0);
    });
}
