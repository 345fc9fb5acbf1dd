// The General page never builds a menu that could not be stored and read
// back: on the deepest menu a record holds, every change that would nest an
// item deeper is refused and leaves the tree as it was, and a clipboard
// block of more items than a Paste accepts leaves the menu alone.
#include "ClipboardDriver.h"
#include "DialogDriver.h"
#include "InputDriver.h"
#include "SheetDriver.h"
#include "WindowCapture.h"
#include "editor/MenuClipboard.h"
#include "framework/CArchive.h"
#include "framework/CMemFile.h"
#include "resources/resource.h"
#include "tests/common/MenuBlocks.h"
#include "tests/common/OwnedExtension.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

using namespace gui;

namespace {
// "A", then the chain L1 (L2 (... L<depth>)).
CMenuBarItemArray ItemBeforeAChain(int depth) {
    CMenuBarItemArray menu;
    menu.Add(Bar(u"A", u"a.html", u"", u"", u"A"));
    CMenuBarItemArray* level = &menu;
    for (int i = 1; i <= depth; ++i) {
        CMenuBarItem& item = level->AddNew();
        item.m_text.Format(u"L%d", i);
        item.m_textCopy = item.m_text;
        level = &item.m_children;
    }
    return menu;
}

int Depth(const MenuTreeReader& tree, HTREEITEM item) {
    int depth = 0;
    for (; item && item != tree.Root(); item = TreeView_GetParent(tree.hwnd, item))
        ++depth;
    return depth;
}

// The object's record, which must store without a failure, loaded into a
// new object: the outline of what a reload finds.
std::string Reloaded(CVelmoraExtension& e) {
    CMemFile stored;
    {
        CArchive ar(&stored, CArchive::store);
        e.Serialize(ar);
        EXPECT_EQ(ar.GetStoreFailure(), CArchiveException::none);
    }
    Extension again(new CVelmoraExtension);
    CMemFile file(stored.Bytes().data(), stored.Bytes().size());
    CArchive ar(&file, CArchive::load);
    again->Serialize(ar);
    return Saved(*again);
}
} // namespace

TEST(GeneralPageBounds, OnTheDeepestMenuEveryChangeThatNestsDeeperIsRefused) {
    const int max = CArchive::kMaxNesting;
    Extension e(new CVelmoraExtension);
    e->SetSiteStructure(u"<site><page name=\"Home\" url=\"./index.html\"/></site>");
    PutBlock(g_cfMenuData, PayloadOf(ItemBeforeAChain(max)));
    std::string beforeOk;
    RunSheet(*e, [&](const Sheet& sheet) {
        sheet.Press(IDC_MENU_PASTE);
        MenuTreeReader tree = sheet.Tree();
        ASSERT_EQ(TreeView_GetCount(tree.hwnd), 1u + 1 + max);
        const std::string pasted = tree.Outline(tree.Root());
        const HTREEITEM a = tree.At({0});
        const HTREEITEM top = tree.At({1});
        HTREEITEM deepest = top;
        while (HTREEITEM child = TreeView_GetChild(tree.hwnd, deepest))
            deepest = child;
        ASSERT_EQ(Depth(tree, deepest), max);
        ASSERT_EQ(tree.Text(deepest), CString::FromUtf8(("L" + std::to_string(max)).c_str()));

        // Refused before the command's dialog would ask for anything.
        auto ExpectNoDialogFor = [&](int command, const char* which) {
            PostCommand(sheet.Page(), command);
            HWND dialog = WaitForWindow(sheet.uiThread, L"#32770", sheet.hwnd, 1500);
            EXPECT_EQ(dialog, nullptr) << which << " opened";
            if (dialog)
                Click(dialog, IDCANCEL);
        };
        struct Refusal {
            const char* name;
            HTREEITEM selected;
            std::function<void()> act;
        };
        const Refusal refusals[] = {
            {">> on the chain, below the item before it", top,
             [&] { sheet.Press(IDC_MENU_INDENT); }},
            {"the chain dropped onto the item before it", top,
             [&] {
                 DragWithTheMouse(sheet, TreeItemCentre(tree.hwnd, top),
                                  TreeItemCentre(tree.hwnd, a));
             }},
            {"Add below the deepest item", deepest,
             [&] { ExpectNoDialogFor(IDC_MENU_ADD, "the item dialog"); }},
            {"Add Pages below the deepest item", deepest,
             [&] {
                 EXPECT_TRUE(sheet.Enabled(IDC_MENU_ADD_PAGES));
                 ExpectNoDialogFor(IDC_MENU_ADD_PAGES, "the Add Pages dialog");
             }},
            {"Paste of a deeper menu with the deepest item selected", deepest,
             [&] {
                 PutBlock(g_cfMenuData, ChainBlock(max + 1));
                 sheet.Press(IDC_MENU_PASTE);
             }},
        };
        for (const Refusal& r : refusals) {
            SCOPED_TRACE(r.name);
            tree.Select(r.selected);
            r.act();
            ASSERT_TRUE(::IsWindow(sheet.hwnd)) << "the sheet stays open";
            EXPECT_EQ(TreeView_GetCount(tree.hwnd), 1u + 1 + max);
            EXPECT_TRUE(tree.Outline(tree.Root()) == pasted) << "the tree changed";
            EXPECT_EQ(Depth(tree, deepest), max) << "the same items, not copies";
        }
        // The top of the chain in view, its ">>" enabled and refused.
        tree.Select(top);
        ::SendMessageW(tree.hwnd, WM_HSCROLL, SB_LEFT, 0);
        TreeView_EnsureVisible(tree.hwnd, tree.Root());
        EXPECT_TRUE(sheet.Enabled(IDC_MENU_INDENT));
        SaveWindowPng(sheet.hwnd, "general-page-deepest-menu");

        // Up to the bound changes go through: a sibling of the deepest item,
        // added below the item above it...
        tree.Select(TreeView_GetParent(tree.hwnd, deepest));
        HWND dialog = sheet.OpenItemDialog(IDC_MENU_ADD);
        ASSERT_NE(dialog, nullptr);
        Click(dialog, IDOK);
        ASSERT_TRUE(WaitUntilGone(dialog));
        const HTREEITEM added = TreeView_GetNextSibling(tree.hwnd, deepest);
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(tree.Text(added), u"Item1");
        EXPECT_EQ(Depth(tree, added), max);
        // ...which cannot go below the deepest item in turn.
        const std::string withAdded = tree.Outline(tree.Root());
        tree.Select(added);
        EXPECT_TRUE(sheet.Enabled(IDC_MENU_INDENT)) << "it has an item before it";
        sheet.Press(IDC_MENU_INDENT);
        EXPECT_TRUE(tree.Outline(tree.Root()) == withAdded) << "the tree changed";
        EXPECT_EQ(tree.Selected(), added);
        // "<<" takes it up a level, where ">>" brings it back.
        sheet.Press(IDC_MENU_OUTDENT);
        ASSERT_EQ(Depth(tree, tree.Selected()), max - 1);
        sheet.Press(IDC_MENU_INDENT);
        ASSERT_EQ(Depth(tree, tree.Selected()), max);
        beforeOk = tree.Outline(tree.Root());
        sheet.Ok();
    });
    ASSERT_FALSE(beforeOk.empty());
    EXPECT_TRUE(Saved(*e) == beforeOk) << "OK saved another tree";
    EXPECT_EQ(e->GetURLCount(), 1 + max + 1);
    EXPECT_TRUE(Reloaded(*e) == beforeOk) << "the record reloads to another tree";
}

TEST(GeneralPageBounds, ABlockOfMoreItemsThanPasteAcceptsLeavesTheMenu) {
    const int max = CMenuBarItem::kMaxItems;
    const char* const kSample = "A+(A1+(A1a) A2) B C(C1)";
    Extension e(new CVelmoraExtension);
    RunSheetToPasteOnB(*e, [&](const Sheet& sheet, const MenuTreeReader& tree) {
        // Items of every level count: a flat list and a nested one, each
        // one item past the bound.
        for (const auto& [topLevel, subItems] : {std::pair{max + 1, 0}, std::pair{1, max}}) {
            SCOPED_TRACE(topLevel);
            PutBlock(g_cfMenuData, WideBlock(topLevel, subItems));
            sheet.Press(IDC_MENU_PASTE);
            ASSERT_TRUE(::IsWindow(sheet.hwnd)) << "the sheet stays open";
            EXPECT_EQ(tree.Outline(tree.Root()), kSample);
            EXPECT_EQ(tree.Text(tree.Selected()), u"B");
        }
        SaveWindowPng(sheet.hwnd, "general-page-block-too-large");
        // At the bound the block pastes.
        PutBlock(g_cfMenuData, WideBlock(max / 10, 9));
        sheet.Press(IDC_MENU_PASTE);
        EXPECT_EQ(TreeView_GetCount(tree.hwnd), 1u + max);
        Click(sheet.hwnd, IDCANCEL);
        EXPECT_TRUE(WaitUntilGone(sheet.hwnd, 60000));
    });
    EXPECT_EQ(Saved(*e), "A+(A1+(A1a+) A2+) B+ C(C1+)") << "cancelled: the record as it was";
}
