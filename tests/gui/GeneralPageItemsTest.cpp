// Add and Edit on the General page, through the real menu item dialog that
// they open: found among the sheet's owned windows, its Text box set, its
// OK or Cancel pressed.
#include "DialogDriver.h"
#include "SheetDriver.h"
#include "TreeMessageCount.h"
#include "WindowCapture.h"
#include "resources/resource.h"
#include "tests/common/OwnedExtension.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace gui;

namespace {
// Sets the item dialog's text and ends it with the button; waits until it
// is gone.
void Finish(HWND dialog, const char16_t* text, int button) {
    if (text)
        SetText(Item(dialog, IDC_ITEM_TEXT), text);
    Click(dialog, button);
    EXPECT_TRUE(WaitUntilGone(dialog)) << "the item dialog stayed open";
}
} // namespace

TEST(GeneralPageItems, AddOffersTheFirstFreeDefaultNameAtAnyDepthIgnoringCase) {
    struct Case {
        const char* name;
        std::initializer_list<CMenuItem> menu;
        const char16_t* offered;
    };
    const Case cases[] = {
        {"empty", {}, u"Item1"},
        {"Item1 and a nested item2",
         {MakeItem("Item1"), MakeItem("X", {MakeItem("item2")})},
         u"Item3"},
        {"a gap", {MakeItem("ITEM2")}, u"Item1"},
        {"deep", {MakeItem("A", {MakeItem("B", {MakeItem("item1")})})}, u"Item2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Extension e(new CVelmoraExtension);
        SetMenu(*e, c.menu);
        RunSheet(*e, [&](const Sheet& sheet) {
            HWND dialog = sheet.OpenItemDialog(IDC_MENU_ADD);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(TextOf(Item(dialog, IDC_ITEM_TEXT)), c.offered);
            Finish(dialog, nullptr, IDCANCEL);
        });
    }
}

TEST(GeneralPageItems, AddFindsTheDefaultNameOfALongMenuWithoutAMessagePerItem) {
    // Item1 to Item150 in every spelling of case, one of them nested, and
    // names that only look like default names: Item151 is the first free.
    // Asking the control about every item for every number tried would
    // send tens of thousands of messages (each of which Wine's control pays
    // with a search of its items).
    constexpr int kItems = 150;
    Extension e(new CVelmoraExtension);
    e->m_items.RemoveAll(); // not the new object's own items
    const char* spellings[] = {"Item%d", "ITEM%d", "item%d", "iTeM%d"};
    for (int n = 1; n <= kItems; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, spellings[n % 4], n);
        CMenuItem item = MakeItem(name);
        if (n == 2)
            item.m_children.Add(MakeItem("Item151x"));
        if (n == 3)
            item.m_children.Add(MakeItem("Item0152"));
        if (n != 77)
            e->m_items.Add(item);
        else
            e->m_items[0].m_children.Add(item);
    }
    e->m_items.Add(MakeItem(" Item153"));
    RunSheet(*e, [&](const Sheet& sheet) {
        MenuTreeReader tree = sheet.Tree();
        HWND dialog = nullptr;
        long messages = 0;
        {
            TreeMessageCount counting(tree.hwnd);
            dialog = sheet.OpenItemDialog(IDC_MENU_ADD);
            messages = counting.Count();
        }
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(TextOf(Item(dialog, IDC_ITEM_TEXT)), u"Item151");
        EXPECT_LT(messages, kItems) << "fewer messages than items";
        Finish(dialog, nullptr, IDCANCEL);

        // An edited name counts as the tree shows it: Item1 is free again.
        tree.Select(tree.At({0}));
        Finish(sheet.OpenItemDialog(IDC_MENU_EDIT), u"Renamed", IDOK);
        EXPECT_EQ(tree.Text(tree.At({0})), u"Renamed");
        dialog = sheet.OpenItemDialog(IDC_MENU_ADD);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(TextOf(Item(dialog, IDC_ITEM_TEXT)), u"Item1");
        Finish(dialog, nullptr, IDCANCEL);
    });
}

TEST(GeneralPageItems, AddPutsTheItemAtTheTopOrBelowTheSelectedItem) {
    Extension e(new CVelmoraExtension);
    SetSampleMenu(*e);
    RunSheet(*e, [&](const Sheet& sheet) {
        MenuTreeReader tree = sheet.Tree();
        tree.Select(tree.Root());
        HWND dialog = sheet.OpenItemDialog(IDC_MENU_ADD);
        ASSERT_NE(dialog, nullptr);
        SaveWindowPng(dialog, "properties-add-item");
        Finish(dialog, u"Top", IDOK);
        EXPECT_EQ(tree.Outline(tree.Root()), "A+(A1+(A1a) A2) B C(C1) Top");

        // Below a collapsed item: its last sub-item, and it opens.
        HTREEITEM c = tree.At({2});
        tree.Select(c);
        Finish(sheet.OpenItemDialog(IDC_MENU_ADD), u"Under C", IDOK);
        EXPECT_EQ(tree.Outline(tree.Root()), "A+(A1+(A1a) A2) B C+(C1 Under C) Top");
        EXPECT_EQ(tree.Selected(), c) << "the selection stays";
        const CMenuItem* added = tree.Data(tree.At({2, 1}));
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->m_text, u"Under C");
        EXPECT_EQ(added->m_textCopy, u"Under C");
        EXPECT_EQ(tree.Image(tree.At({2, 1})), 1);

        // Cancel adds nothing.
        Finish(sheet.OpenItemDialog(IDC_MENU_ADD), u"Never", IDCANCEL);
        EXPECT_EQ(tree.Outline(tree.Root()), "A+(A1+(A1a) A2) B C+(C1 Under C) Top");
        sheet.Ok();
    });
    EXPECT_EQ(Outline(e->m_items), "A+(A1+(A1a) A2) B C+(C1 Under C) Top");
    EXPECT_EQ(e->m_items[3].m_textCopy, u"Top");
}

TEST(GeneralPageItems, EditShowsTheItemAndOkChangesItsTexts) {
    Extension e(new CVelmoraExtension);
    SetSampleMenu(*e);
    RunSheet(*e, [&](const Sheet& sheet) {
        MenuTreeReader tree = sheet.Tree();
        // Nothing happens for the root.
        tree.Select(tree.Root());
        PostCommand(sheet.Page(), IDC_MENU_EDIT);
        EXPECT_EQ(WaitForWindow(sheet.uiThread, L"#32770", sheet.hwnd, 500), nullptr);

        tree.Select(tree.At({1}));
        HWND dialog = sheet.OpenItemDialog(IDC_MENU_EDIT);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(TextOf(Item(dialog, IDC_ITEM_TEXT)), u"B");
        SaveWindowPng(dialog, "properties-edit-item");
        Finish(dialog, u"Renamed", IDOK);
        EXPECT_EQ(tree.Text(tree.At({1})), u"Renamed");

        // A double click opens it too; Cancel changes nothing.
        tree.PostDoubleClick(tree.At({1}));
        dialog = WaitForWindow(sheet.uiThread, L"#32770", sheet.hwnd);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(TextOf(Item(dialog, IDC_ITEM_TEXT)), u"Renamed");
        Finish(dialog, u"Not this", IDCANCEL);
        EXPECT_EQ(tree.Text(tree.At({1})), u"Renamed");
        sheet.Ok();
    });
    const CMenuItem& b = e->m_items[1];
    EXPECT_EQ(b.m_text, u"Renamed");
    EXPECT_EQ(b.m_textCopy, u"Renamed");
    EXPECT_EQ(b.m_target, u"_blank");
    EXPECT_EQ(b.m_icon, u"icon-B");
    EXPECT_EQ(b.m_url, u"B.html");
}
