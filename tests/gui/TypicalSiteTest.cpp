// The menu item dialog and the Select Page dialog on the site structure of a
// typical small site, as a designer meets them. Their pictures
// (select-page-site.png, item-dialog-*.png) are the ones the manual shows:
// a page, a web address, an e-mail address, a file and a smart link.
#include "TypicalSite.h"
#include "DialogDriver.h"
#include "IconFont.h"
#include "MenuTreeReader.h"
#include "WindowCapture.h"
#include "dialogs/CMenuItemDialog.h"
#include "dialogs/CSelectPageDialog.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <commctrl.h>

using namespace gui;

namespace {
// Each test parses this text into a document of its own, so no test sees what another did to it.
// Blog holds Spring news and Our workshop here.
const CString kSite =
    TypicalSite(u"<page name=\"Our workshop\" url=\"./blog/our-workshop.html\"/>");

// The menu item dialog on the typical site, with the icon font registered so
// that its icon list draws the glyphs.
struct SiteItemDialog {
    // The font is registered and the document parsed before a test can open the dialog. Don't copy
    // this struct: the copy's dialog would still point at the first one's document.
    SiteItemDialog() {
        RegisterIconFont();
        doc.Parse(kSite);
        dialog.m_pSiteStructure = &doc;
    }
    // Declared before the dialog, which keeps its address: members are destroyed in reverse order,
    // so the document outlives the dialog.
    CXmlDocument doc;
    CMenuItemDialog dialog;
};

bool Enabled(HWND dialog, int id) {
    return ::IsWindowEnabled(Item(dialog, id)) != FALSE;
}

// IsWindowVisible also asks for every parent to be visible, so this gives true only while the
// dialog itself is shown. Call it from the function that runs while the dialog is open.
bool Visible(HWND dialog, int id) {
    return ::IsWindowVisible(Item(dialog, id)) != FALSE;
}
} // namespace

TEST(TypicalSite, SelectPageOpensOnTheLinkedPageInsideItsFolder) {
    CXmlDocument doc;
    doc.Parse(kSite);
    CSelectPageDialog dialog;
    dialog.m_document = &doc;
    // The form in which the item dialog's page box shows ./products/chairs.html, not the label in
    // the tree, which is Chairs.
    dialog.m_pageName = u"chairs";
    INT_PTR result = RunModal([&] { return dialog.DoModal(); },
                              [&](HWND window) {
                                  MenuTreeReader tree{Item(window, IDC_SELECT_PAGE_TREE)};
                                  // Positions count from 0 on each level: 2 is Products, after
                                  // Home and About us, and 1 in it is Chairs, after Lamps.
                                  HTREEITEM chairs = tree.At({2, 1});
                                  EXPECT_EQ(tree.Text(chairs), u"Chairs");
                                  EXPECT_EQ(tree.Selected(), chairs);
                                  EXPECT_EQ(tree.Text(tree.At({2})), u"Products");
                                  EXPECT_TRUE(tree.Expanded(tree.At({2})))
                                      << "the page's folder opens to show it";
                                  EXPECT_TRUE(::IsWindowEnabled(Item(window, IDOK)));
                                  SaveWindowPng(window, "select-page-site");
                                  Click(window, IDOK);
                              });
    EXPECT_EQ(result, IDOK);
    // ASSERT rather than EXPECT, because the next line reads an attribute through this pointer.
    ASSERT_NE(dialog.m_selected, nullptr);
    EXPECT_EQ(CXmlDocument::GetAttribute(dialog.m_selected, u"url"), u"./products/chairs.html");
}

TEST(TypicalSite, EditingAPageLinkShowsThePageItsBookmarkAndTheIcon) {
    SiteItemDialog site;
    CMenuItemDialog& dialog = site.dialog;
    // The tests that add an item leave this member alone and get the title Add Menu Item, so a new
    // dialog starts in add mode and editing has to be asked for.
    dialog.m_bAddMode = FALSE;
    dialog.m_text = u"Chairs";
    // The dialog shows this link in two parts, chairs in the page box and prices in the bookmark
    // box, and OK has to join them to the same text again.
    dialog.m_link = u"./products/chairs.html#prices";
    dialog.m_target = u"_self";
    dialog.m_icon = u"shopping-cart";
    // The first function opens the dialog and the second runs while it is open. Controls are
    // therefore checked inside, and the dialog's members after the return, when OK has written
    // them.
    INT_PTR result = RunModal(
        [&] { return dialog.DoModal(); },
        [&](HWND window) {
            EXPECT_EQ(TextOf(window), u"Edit Menu Item");
            EXPECT_EQ(TextOf(Item(window, IDC_ITEM_TEXT)), u"Chairs");
            EXPECT_EQ(TextOf(Item(window, IDC_ITEM_ICON)), u"shopping-cart");
            EXPECT_EQ(TextOf(Item(window, IDC_ITEM_LINK_TO)), u"Page in this project");
            // The page and URL boxes take turns: the kind of link decides which one is visible.
            EXPECT_TRUE(Visible(window, IDC_ITEM_PAGE));
            EXPECT_FALSE(Visible(window, IDC_ITEM_URL));
            EXPECT_EQ(TextOf(Item(window, IDC_ITEM_PAGE)), u"chairs");
            // A page of the project can have bookmarks to choose from; for the web address and the
            // e-mail address below, the same box is disabled.
            EXPECT_TRUE(Enabled(window, IDC_ITEM_BOOKMARK));
            EXPECT_EQ(TextOf(Item(window, IDC_ITEM_BOOKMARK)), u"prices");
            EXPECT_EQ(TextOf(Item(window, IDC_ITEM_TARGET)), u"Open in the same browser window");
            EXPECT_FALSE(Enabled(window, IDC_ITEM_VALUE));
            EXPECT_TRUE(Enabled(window, IDOK));
            SaveWindowPng(window, "item-dialog-page");
            Click(window, IDOK);
        });
    EXPECT_EQ(result, IDOK);
    // Nothing was changed before OK, so each member must come back exactly as it went in, although
    // the controls show some of them in another form, such as a phrase for _self.
    EXPECT_EQ(dialog.m_text, u"Chairs");
    EXPECT_EQ(dialog.m_link, u"./products/chairs.html#prices");
    EXPECT_EQ(dialog.m_target, u"_self");
    EXPECT_EQ(dialog.m_icon, u"shopping-cart");
}

TEST(TypicalSite, AddingAWebAddressThatOpensInANewWindow) {
    SiteItemDialog site;
    CMenuItemDialog& dialog = site.dialog;
    dialog.m_text = u"Blog";
    // No page of the site has this address, so it appears whole in the URL box.
    dialog.m_link = u"https://example.com/blog";
    dialog.m_target = u"_blank";
    dialog.m_icon = u"rss";
    INT_PTR result = RunModal(
        [&] { return dialog.DoModal(); },
        [&](HWND window) {
            EXPECT_EQ(TextOf(window), u"Add Menu Item");
            EXPECT_EQ(TextOf(Item(window, IDC_ITEM_LINK_TO)), u"External web address");
            EXPECT_TRUE(Visible(window, IDC_ITEM_URL));
            EXPECT_EQ(TextOf(Item(window, IDC_ITEM_URL)), u"https://example.com/blog");
            EXPECT_FALSE(Enabled(window, IDC_ITEM_BOOKMARK));
            EXPECT_EQ(TextOf(Item(window, IDC_ITEM_TARGET)), u"Open in a new browser window");
            EXPECT_EQ(TextOf(Item(window, IDC_ITEM_ICON)), u"rss");
            SaveWindowPng(window, "item-dialog-external");
            Click(window, IDOK);
        });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_link, u"https://example.com/blog");
    EXPECT_EQ(dialog.m_target, u"_blank");
    EXPECT_EQ(dialog.m_icon, u"rss");
}

TEST(TypicalSite, TheIconListOpensOnTheItemsIcon) {
    SiteItemDialog site;
    CMenuItemDialog& dialog = site.dialog;
    dialog.m_text = u"Home";
    dialog.m_icon = u"home";
    // The second function closes the drop-down list but never presses OK, so the result is not
    // looked at and nothing from the list may reach m_icon.
    RunModal([&] { return dialog.DoModal(); },
             [&](HWND window) {
                 HWND icons = Item(window, IDC_ITEM_ICON);
                 // The count follows the icon set: adding or removing an icon changes this number.
                 EXPECT_EQ(::SendMessageW(icons, CB_GETCOUNT, 0, 0), 637) << "(None) and 636 icons";
                 ::SendMessageW(icons, CB_SHOWDROPDOWN, TRUE, 0);
                 COMBOBOXINFO info{};
                 // GetComboBoxInfo fails unless the size is filled in first.
                 info.cbSize = sizeof info;
                 ASSERT_TRUE(::GetComboBoxInfo(icons, &info));
                 EXPECT_TRUE(::IsWindowVisible(info.hwndList));
                 EXPECT_EQ(TextOf(icons), u"home");
                 ::UpdateWindow(info.hwndList);
                 // The drop-down list is a window of its own, so a picture of the dialog alone
                 // would lack it. The update just before makes it paint at once instead of waiting
                 // for its next paint message.
                 SavePng(CaptureWindows({window, info.hwndList}), "item-dialog-icon-list");
                 ::SendMessageW(icons, CB_SHOWDROPDOWN, FALSE, 0);
             });
    EXPECT_EQ(dialog.m_icon, u"home") << "Cancel keeps the icon";
}

TEST(TypicalSite, EditingAnEmailLink) {
    SiteItemDialog site;
    CMenuItemDialog& dialog = site.dialog;
    dialog.m_bAddMode = FALSE;
    dialog.m_text = u"Contact";
    dialog.m_link = u"mailto:info@example.com";
    dialog.m_icon = u"envelope";
    INT_PTR result =
        RunModal([&] { return dialog.DoModal(); },
                 [&](HWND window) {
                     EXPECT_EQ(TextOf(window), u"Edit Menu Item");
                     EXPECT_EQ(TextOf(Item(window, IDC_ITEM_LINK_TO)), u"Email address");
                     // The raw window text is compared, so it includes the & that makes O the
                     // access key.
                     EXPECT_EQ(TextOf(Item(window, IDC_ITEM_LINK_LABEL)), u"T&o:");
                     EXPECT_TRUE(Visible(window, IDC_ITEM_URL));
                     EXPECT_EQ(TextOf(Item(window, IDC_ITEM_URL)), u"mailto:info@example.com");
                     EXPECT_FALSE(Enabled(window, IDC_ITEM_TARGET))
                         << "an e-mail link has no target";
                     EXPECT_FALSE(Enabled(window, IDC_ITEM_BOOKMARK));
                     EXPECT_EQ(TextOf(Item(window, IDC_ITEM_ICON)), u"envelope");
                     SaveWindowPng(window, "item-dialog-email");
                     Click(window, IDOK);
                 });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_link, u"mailto:info@example.com");
    // The test never sets a target, and OK must not fill one in from the disabled box.
    EXPECT_EQ(dialog.m_target, u"");
}

TEST(TypicalSite, AddingALinkToAPdfFile) {
    SiteItemDialog site;
    CMenuItemDialog& dialog = site.dialog;
    dialog.m_text = u"Price list";
    dialog.m_link = u"file://C:\\Documents\\price-list.pdf";
    dialog.m_target = u"_blank";
    dialog.m_icon = u"file-pdf-o";
    INT_PTR result = RunModal(
        [&] { return dialog.DoModal(); },
        [&](HWND window) {
            EXPECT_EQ(TextOf(window), u"Add Menu Item");
            EXPECT_EQ(TextOf(Item(window, IDC_ITEM_LINK_TO)), u"File");
            EXPECT_EQ(TextOf(Item(window, IDC_ITEM_LINK_LABEL)), u"&Filename:");
            EXPECT_TRUE(Visible(window, IDC_ITEM_FILE));
            EXPECT_TRUE(Visible(window, IDC_ITEM_BROWSE));
            EXPECT_FALSE(Visible(window, IDC_ITEM_URL));
            EXPECT_EQ(TextOf(Item(window, IDC_ITEM_FILE)), u"C:\\Documents\\price-list.pdf");
            EXPECT_EQ(TextOf(Item(window, IDC_ITEM_TARGET)), u"Open in a new browser window");
            EXPECT_EQ(TextOf(Item(window, IDC_ITEM_ICON)), u"file-pdf-o");
            SaveWindowPng(window, "item-dialog-file");
            Click(window, IDOK);
        });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_link, u"file://C:\\Documents\\price-list.pdf");
    EXPECT_EQ(dialog.m_target, u"_blank");
}

TEST(TypicalSite, EditingASmartLinkToTheNextPage) {
    SiteItemDialog site;
    CMenuItemDialog& dialog = site.dialog;
    dialog.m_bAddMode = FALSE;
    dialog.m_text = u"Next page";
    // This kind of link has no entry in the Link To list, but the dialog still recognises it and
    // shows it as Next Page in the type box.
    dialog.m_link = u"smartlink://next";
    dialog.m_icon = u"arrow-right";
    INT_PTR result = RunModal(
        [&] { return dialog.DoModal(); },
        [&](HWND window) {
            EXPECT_EQ(TextOf(window), u"Edit Menu Item");
            // CB_GETCURSEL gives CB_ERR when no entry is selected.
            EXPECT_EQ(::SendMessageW(Item(window, IDC_ITEM_LINK_TO), CB_GETCURSEL, 0, 0), CB_ERR)
                << "no Link To entry";
            EXPECT_EQ(TextOf(Item(window, IDC_ITEM_LINK_LABEL)), u"Type:");
            EXPECT_TRUE(Visible(window, IDC_ITEM_TYPE));
            EXPECT_EQ(TextOf(Item(window, IDC_ITEM_TYPE)), u"Next Page");
            // m_target was left unset, and the box shows the same phrase as for _self.
            EXPECT_EQ(TextOf(Item(window, IDC_ITEM_TARGET)), u"Open in the same browser window");
            EXPECT_EQ(TextOf(Item(window, IDC_ITEM_ICON)), u"arrow-right");
            SaveWindowPng(window, "item-dialog-smart-link");
            Click(window, IDOK);
        });
    EXPECT_EQ(result, IDOK);
    // The missing Link To selection must not make OK clear or rewrite the link.
    EXPECT_EQ(dialog.m_link, u"smartlink://next") << "kept as it was";
}
