// The Select Page dialog on the site structure of a typical small site, as a
// designer meets it when a menu item already links to a page in a folder.
// Its picture, select-page-site.png, is the one the manual shows.
#include "DialogDriver.h"
#include "WindowCapture.h"
#include "dialogs/CSelectPageDialog.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <commctrl.h>

using namespace gui;

namespace {
// Chairs is the second page of the first folder, so the dialog has to look below the top level to
// find it. Its url differs from its name, which lets the last check tell that the right node was
// returned.
const char16_t* kSite =
    u"<site>"
    u"<page name=\"Home\" url=\"./index.html\" current_page=\"true\"><bookmark name=\"top\"/>"
    u"</page>"
    u"<page name=\"About us\" url=\"./about-us.html\"/>"
    u"<folder name=\"Products\">"
    u"<page name=\"Lamps\" url=\"./products/lamps.html\"/>"
    u"<page name=\"Chairs\" url=\"./products/chairs.html\"><bookmark name=\"prices\"/></page>"
    u"<page name=\"Tables\" url=\"./products/tables.html\"/>"
    u"</folder>"
    u"<folder name=\"Blog\">"
    u"<page name=\"Spring news\" url=\"./blog/spring-news.html\"/>"
    u"<page name=\"Our workshop\" url=\"./blog/our-workshop.html\"/>"
    u"</folder>"
    u"<page name=\"Contact\" url=\"./contact.html\"/>"
    u"</site>";

// The buffer starts zeroed, so a call that fails gives an empty string rather than stray
// characters. Text beyond 127 characters would be cut.
CString TextOfItem(HWND tree, HTREEITEM item) {
    wchar_t text[128] = {};
    TVITEMW tv{};
    tv.mask = TVIF_TEXT | TVIF_HANDLE;
    tv.hItem = item;
    tv.pszText = text;
    tv.cchTextMax = 128;
    TreeView_GetItem(tree, &tv);
    return CString::FromWide(text);
}
} // namespace

TEST(SelectPageSite, OpensOnTheLinkedPageInsideItsFolder) {
    CXmlDocument doc;
    doc.Parse(kSite);
    CSelectPageDialog dialog;
    dialog.m_document = &doc;
    // The name is in lower case while the page is called "Chairs", so the test also needs the
    // dialog to match names without regard to case.
    dialog.m_pageName = u"chairs";
    INT_PTR result =
        RunModal([&] { return dialog.DoModal(); },
                 [&](HWND window) {
                     HWND tree = Item(window, IDC_SELECT_PAGE_TREE);
                     HTREEITEM selected = TreeView_GetSelection(tree);
                     // A failed assertion leaves only this script; the checks after RunModal still
                     // run.
                     ASSERT_NE(selected, nullptr);
                     EXPECT_EQ(TextOfItem(tree, selected), u"Chairs");
                     HTREEITEM folder = TreeView_GetParent(tree, selected);
                     EXPECT_EQ(TextOfItem(tree, folder), u"Products");
                     EXPECT_TRUE(TreeView_GetItemState(tree, folder, TVIS_EXPANDED) & TVIS_EXPANDED)
                         << "the page's folder opens to show it";
                     EXPECT_TRUE(::IsWindowEnabled(Item(window, IDOK)));
                     // The picture has to be taken before OK is clicked, while the selection is on
                     // show and the window exists.
                     SaveWindowPng(window, "select-page-site");
                     Click(window, IDOK);
                 });
    EXPECT_EQ(result, IDOK);
    // The url is read from the selected node once the dialog has closed, so doc must still be
    // alive here.
    ASSERT_NE(dialog.m_selected, nullptr);
    EXPECT_EQ(CXmlDocument::GetAttribute(dialog.m_selected, u"url"), u"./products/chairs.html");
}
