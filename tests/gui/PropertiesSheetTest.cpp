// The properties sheet (slot 3) and its General page, run for real and
// driven by messages to the sheet, the page's buttons and its tree.
#include "DialogDriver.h"
#include "GuiObjectCount.h"
#include "SheetDriver.h"
#include "WindowCapture.h"
#include "resources/resource.h"
#include "tests/common/OwnedExtension.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>

using namespace gui;

TEST(PropertiesSheet, HasItsPagesAndTheButtonsOkCancelAndHelp) {
    Extension e(new CVelmoraExtension);
    RunSheet(*e, [&](const Sheet& sheet) {
        EXPECT_EQ(TextOf(sheet.hwnd), u"Corvale");
        HWND tabs = PropSheet_GetTabControl(sheet.hwnd);
        ASSERT_NE(tabs, nullptr);
        const wchar_t* captions[] = {L"General", L"Style"};
        ASSERT_EQ(TabCtrl_GetItemCount(tabs), 2);
        for (int i = 0; i < 2; ++i) {
            wchar_t text[64] = {};
            TCITEMW tab{};
            tab.mask = TCIF_TEXT;
            tab.pszText = text;
            tab.cchTextMax = 64;
            TabCtrl_GetItem(tabs, i, &tab);
            EXPECT_STREQ(text, captions[i]);
        }
        EXPECT_EQ(TabCtrl_GetCurSel(tabs), 0) << "opens on General";
        for (int id : {IDOK, IDCANCEL, IDHELP}) {
            EXPECT_TRUE(::IsWindowVisible(Item(sheet.hwnd, id))) << id;
            EXPECT_TRUE(::IsWindowEnabled(Item(sheet.hwnd, id))) << id;
        }
        HWND apply = Item(sheet.hwnd, 0x3021); // the system's Apply button
        // Either form passes: the control does not exist, or it exists but is hidden.
        EXPECT_TRUE(!apply || !::IsWindowVisible(apply)) << "no Apply button";
        SaveWindowPng(sheet.hwnd, "properties-general");
    });
}

TEST(PropertiesSheet, GeneralPageShowsTheMenuUnderItsRoot) {
    Extension e(new CVelmoraExtension);
    SetSampleMenu(*e);
    RunSheet(*e, [&](const Sheet& sheet) {
        MenuTreeReader tree = sheet.Tree();
        HTREEITEM root = tree.Root();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(TreeView_GetNextSibling(tree.hwnd, root), nullptr) << "one item at the top";
        EXPECT_EQ(tree.Text(root), u"Menu");
        // The root stands for no menu item: its data pointer is null and it has image 0, where A1
        // below has image 1.
        EXPECT_EQ(tree.Image(root), 0);
        EXPECT_EQ(tree.Data(root), nullptr);
        EXPECT_TRUE(tree.Expanded(root));
        EXPECT_EQ(tree.Outline(root), "A+(A1+(A1a) A2) B C(C1)");
        // Every menu item owns its five texts and no children.
        HTREEITEM a1 = tree.At({0, 0});
        const CMenuItem* data = tree.Data(a1);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(tree.Image(a1), 1);
        EXPECT_EQ(data->m_text, u"A1");
        EXPECT_EQ(data->m_url, u"A1.html");
        EXPECT_EQ(data->m_target, u"_blank");
        EXPECT_EQ(data->m_icon, u"icon-A1");
        EXPECT_EQ(data->m_textCopy, u"copy-A1");
        // A1 has A1a below it in the tree, yet its own child array is empty: while the sheet is
        // open, the nesting is held by the tree items.
        EXPECT_TRUE(data->m_children.IsEmpty());

        // The root cannot be collapsed by the user (a double click toggles,
        // the left arrow closes).
        tree.DoubleClick(root);
        EXPECT_TRUE(tree.Expanded(root));
        // The arrow key acts on the selected item, so the root must be selected before the key can
        // try to close it.
        tree.Select(root);
        tree.Key(VK_LEFT);
        EXPECT_TRUE(tree.Expanded(root));
        // Any other item opens and closes freely.
        tree.Select(tree.At({0}));
        // A is still expanded here, so the left arrow closes it. On an item already closed, the
        // same key would move the selection to the parent instead.
        tree.Key(VK_LEFT);
        EXPECT_FALSE(tree.Expanded(tree.At({0})));
        tree.Key(VK_RIGHT);
        EXPECT_TRUE(tree.Expanded(tree.At({0})));
    });
}

TEST(PropertiesSheet, MoveButtonsFollowTheSelection) {
    Extension e(new CVelmoraExtension);
    SetSampleMenu(*e);
    RunSheet(*e, [&](const Sheet& sheet) {
        MenuTreeReader tree = sheet.Tree();
        struct Case {
            // The numbers behind each list live as long as the cases array, so a Case copied out
            // of this scope would be left with a dangling path.
            std::initializer_list<int> path;
            bool up, down, outdent, indent;
        };
        // Up needs a sibling before the item and down one after it. Outdent needs a parent other
        // than the root, and indent needs a previous sibling to become the new parent, so up and
        // indent agree in every row. A2 follows A1 and is the last under A: up, outdent and indent
        // are on, down is off.
        const Case cases[] = {
            {{}, false, false, false, false},       // the root
            {{0}, false, true, false, false},       // A: first top-level item
            {{1}, true, true, false, true},         // B: between A and C
            {{2}, true, false, false, true},        // C: last
            {{0, 0}, false, true, true, false},     // A1: first sub-item
            {{0, 1}, true, false, true, true},      // A2: last sub-item
            {{0, 0, 0}, false, false, true, false}, // A1a: only child
        };
        for (const Case& c : cases) {
            // The tree sends its selection-changed notification before this call returns, so the
            // button states can be read right after it.
            tree.Select(tree.At(c.path));
            const std::string at = tree.Text(tree.At(c.path)).ToUtf8();
            EXPECT_EQ(sheet.Enabled(IDC_MENU_MOVE_UP), c.up) << at;
            EXPECT_EQ(sheet.Enabled(IDC_MENU_MOVE_DOWN), c.down) << at;
            EXPECT_EQ(sheet.Enabled(IDC_MENU_OUTDENT), c.outdent) << at;
            EXPECT_EQ(sheet.Enabled(IDC_MENU_INDENT), c.indent) << at;
            // These four do not depend on the selection and stay enabled on the root as well,
            // where a press of Delete is expected to change nothing.
            for (int id : {IDC_MENU_ADD, IDC_MENU_EDIT, IDC_MENU_DELETE, IDC_MENU_COPY})
                EXPECT_TRUE(sheet.Enabled(id)) << at << " " << id;
        }
    });
}

TEST(PropertiesSheet, MovesReorderIndentAndOutdentAndOkWritesTheTreeBack) {
    struct Case {
        const char* name;
        std::initializer_list<int> select;
        int button;
        const char* tree;     // the tree after the move
        const char* selected; // the item selected after it
    };
    // Each case starts from "A+(A1+(A1a) A2) B C(C1)". A moved item ends up collapsed together
    // with all below it: A moved down becomes "A(A1(A1a) A2)". Items it passes keep their state,
    // as A1 does when A2 moves above it. Indent makes the item the last child of its previous
    // sibling, and outdent puts it directly after its former parent. A move with nowhere to go
    // leaves both the tree and the selection as they were.
    const Case cases[] = {
        {"up", {1}, IDC_MENU_MOVE_UP, "B A+(A1+(A1a) A2) C(C1)", "B"},
        {"up collapses", {2}, IDC_MENU_MOVE_UP, "A+(A1+(A1a) A2) C(C1) B", "C"},
        {"down", {0}, IDC_MENU_MOVE_DOWN, "B A(A1(A1a) A2) C(C1)", "A"},
        {"down last", {2}, IDC_MENU_MOVE_DOWN, "A+(A1+(A1a) A2) B C(C1)", "C"},
        {"indent", {1}, IDC_MENU_INDENT, "A+(A1+(A1a) A2 B) C(C1)", "B"},
        {"indent first", {0}, IDC_MENU_INDENT, "A+(A1+(A1a) A2) B C(C1)", "A"},
        {"outdent", {0, 0}, IDC_MENU_OUTDENT, "A+(A2) A1(A1a) B C(C1)", "A1"},
        {"outdent top", {1}, IDC_MENU_OUTDENT, "A+(A1+(A1a) A2) B C(C1)", "B"},
        {"up in sub-items", {0, 1}, IDC_MENU_MOVE_UP, "A+(A2 A1+(A1a)) B C(C1)", "A2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new extension for each case keeps one move from being the starting point of the next.
        Extension e(new CVelmoraExtension);
        SetSampleMenu(*e);
        RunSheet(*e, [&](const Sheet& sheet) {
            MenuTreeReader tree = sheet.Tree();
            tree.Select(tree.At(c.select));
            sheet.Press(c.button);
            // The outline covers what is below the root, so the root's own label and "+" are not
            // part of it.
            EXPECT_EQ(tree.Outline(tree.Root()), c.tree);
            EXPECT_EQ(tree.Text(tree.Selected()), CString::FromUtf8(c.selected));
            // The tree has to be checked before OK, which closes the sheet; the saved items are
            // checked once RunSheet is done.
            sheet.Ok();
        });
        // Leaves have no expanded state to show, so they are saved collapsed.
        std::string saved = c.tree;
        EXPECT_EQ(Saved(*e), saved);
    }
}

TEST(PropertiesSheet, AMovedItemKeepsItsTextsAndItsSubtree) {
    Extension e(new CVelmoraExtension);
    SetSampleMenu(*e);
    RunSheet(*e, [&](const Sheet& sheet) {
        MenuTreeReader tree = sheet.Tree();
        tree.Select(tree.At({0}));
        sheet.Press(IDC_MENU_MOVE_DOWN);
        sheet.Ok();
    });
    // The size is asserted, not just expected, because the lines below index into the array.
    ASSERT_EQ(e->m_items.GetSize(), 3);
    // A and B have changed places, so A is now at index 1. The reference points into the
    // extension's array and holds only while that array is left alone.
    const CMenuItem& a = e->m_items[1];
    EXPECT_EQ(a.m_text, u"A");
    EXPECT_EQ(a.m_url, u"A.html");
    EXPECT_EQ(a.m_target, u"_blank");
    EXPECT_EQ(a.m_icon, u"icon-A");
    EXPECT_EQ(a.m_textCopy, u"copy-A");
    // A was expanded when the sheet opened; the move collapsed it, and OK stored that state.
    EXPECT_EQ(a.m_expanded, 0);
    ASSERT_EQ(a.m_children.GetSize(), 2);
    // A1 is A's first child and A1a is A1's, so this text shows that the subtree came along two
    // levels deep.
    EXPECT_EQ(a.m_children[0].m_children[0].m_url, u"A1a.html");
}

TEST(PropertiesSheet, DeleteRemovesTheWholeSubtreeButNeverTheRoot) {
    Extension e(new CVelmoraExtension);
    SetSampleMenu(*e);
    RunSheet(*e, [&](const Sheet& sheet) {
        MenuTreeReader tree = sheet.Tree();
        tree.Select(tree.Root());
        sheet.Press(IDC_MENU_DELETE);
        EXPECT_EQ(tree.Outline(tree.Root()), "A+(A1+(A1a) A2) B C(C1)");
        // The path is resolved only now, and it still leads to A because the press on the root
        // removed nothing.
        tree.Select(tree.At({0}));
        sheet.Press(IDC_MENU_DELETE);
        // A1, A1a and A2 went with A, and C keeps its own child.
        EXPECT_EQ(tree.Outline(tree.Root()), "B C(C1)");
        sheet.Ok();
    });
    EXPECT_EQ(Saved(*e), "B C(C1)");
}

TEST(PropertiesSheet, OkAfterDeletingEverythingLeavesNoItems) {
    Extension e(new CVelmoraExtension);
    RunSheet(*e, [&](const Sheet& sheet) {
        MenuTreeReader tree = sheet.Tree();
        // Each round asks for the first item again, because the handle of the last round died with
        // its item. At gives null when the root has no child left, and that ends the loop.
        while (HTREEITEM first = tree.At({0})) {
            tree.Select(first);
            sheet.Press(IDC_MENU_DELETE);
        }
        sheet.Ok();
    });
    EXPECT_EQ(e->m_items.GetSize(), 0);
    EXPECT_EQ(e->GetURLCount(), 0);
}

TEST(PropertiesSheet, CancelEscapeAndTheCloseBoxLeaveTheRecordAsItWas) {
    // Three ways to leave without OK: the Cancel button, the command that Escape gives a dialog,
    // and the system command of the close box.
    const std::function<void(const Sheet&)> closers[] = {
        [](const Sheet& sheet) { Click(sheet.hwnd, IDCANCEL); },
        [](const Sheet& sheet) {
            ::SendMessageW(sheet.hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0); // Escape
        },
        [](const Sheet& sheet) { ::SendMessageW(sheet.hwnd, WM_SYSCOMMAND, SC_CLOSE, 0); },
    };
    for (const auto& close : closers) {
        Extension e(new CVelmoraExtension);
        SetSampleMenu(*e);
        // Comparing the stored bytes from before and after catches a change in any stored field,
        // not only in the menu.
        const std::vector<BYTE> before = StoredRecord(*e);
        RunSheet(*e, [&](const Sheet& sheet) {
            MenuTreeReader tree = sheet.Tree();
            // Two edits make the tree differ from the record before it is closed: B goes under A,
            // then A1 is deleted along with A1a. Without them, a close that saved could pass
            // unnoticed.
            tree.Select(tree.At({1}));
            sheet.Press(IDC_MENU_INDENT);
            tree.Select(tree.At({0, 0}));
            sheet.Press(IDC_MENU_DELETE);
            close(sheet);
            EXPECT_TRUE(WaitUntilGone(sheet.hwnd));
        });
        EXPECT_EQ(StoredRecord(*e), before);
    }
}

TEST(PropertiesSheet, OkStoresTheFontSizeForTheCurrentBreakpoint) {
    Extension e(new CVelmoraExtension);
    e->LoadBreakpointData(768, 0); // no entry yet: the size stays 10
    // Set after the load, so that 17 differs from the 10 in force until then. Finding 17 under the
    // key 768 then shows that OK stored the current size for the loaded breakpoint.
    e->m_style.m_fontSize = 17;
    RunSheet(*e, [&](const Sheet& sheet) { sheet.Ok(); });
    CString stored;
    ASSERT_TRUE(e->m_breakpointData.Lookup(u"768", stored));
    EXPECT_EQ(stored, u"17");
    EXPECT_EQ(e->m_style.m_fontSize, 17);
}

TEST(PropertiesSheet, ALongAndADeepMenuOpenMoveAndSave) {
    // 1,000 top-level items, the last with a chain 1,000 levels deep.
    Extension e(new CVelmoraExtension);
    // Starts from an empty array so that the index of each item matches the number in its text.
    e->m_items.RemoveAll();
    for (int i = 0; i < 1000; ++i) {
        CMenuItem item;
        item.m_text.Format(u"Item %d", i);
        e->m_items.Add(item);
    }
    // Taken only after the last top-level item is added, so that a growing array cannot move the
    // item away from the pointer.
    CMenuItem* deepest = &e->m_items[999];
    for (int level = 1; level < 1000; ++level) {
        CMenuItem child;
        child.m_text.Format(u"Level %d", level);
        deepest->m_children.Add(child);
        // The next level hangs on the element in the array, not on the local child, which is gone
        // after this pass. Levels 1 to 999 below Item 999 make the chain 1,000 deep.
        deepest = &deepest->m_children[0];
    }
    RunSheet(*e, [&](const Sheet& sheet) {
        MenuTreeReader tree = sheet.Tree();
        // The root, the 1,000 top-level items and the 999 below the last one: 2,000 tree items.
        EXPECT_EQ(TreeView_GetCount(tree.hwnd), 1u + 1000u + 999u);
        tree.Select(tree.At({999}));
        sheet.Press(IDC_MENU_MOVE_UP); // the whole chain moves
        EXPECT_EQ(tree.Text(tree.At({998})), u"Item 999");
        EXPECT_EQ(TreeView_GetCount(tree.hwnd), 1u + 1000u + 999u);
        sheet.Ok();
    });
    ASSERT_EQ(e->m_items.GetSize(), 1000);
    EXPECT_EQ(e->m_items[998].m_text, u"Item 999");
    EXPECT_EQ(e->m_items[999].m_text, u"Item 998");
    // Nested items count as well, but the tree's root is no menu item: 1,000 + 999.
    EXPECT_EQ(e->GetURLCount(), 1999);
    const CMenuItem* walk = &e->m_items[998];
    // Counting starts at 1 for Item 999 itself, so the 999 steps down to its last descendant give
    // 1,000.
    int depth = 1;
    while (!walk->m_children.IsEmpty()) {
        walk = &walk->m_children[0];
        ++depth;
    }
    EXPECT_EQ(depth, 1000);
    EXPECT_EQ(walk->m_text, u"Level 999");
}

TEST(PropertiesSheet, OpeningAndClosingLeavesNoObjectsBehind) {
    Extension e(new CVelmoraExtension);
    SetSampleMenu(*e);
    // Opens the sheet once and closes it by OK or by Cancel.
    auto cycle = [&](bool ok) {
        RunSheet(*e, [&](const Sheet& sheet) {
            if (ok)
                sheet.Ok();
            else
                Click(sheet.hwnd, IDCANCEL);
        });
    };
    // One pass by each way out comes before the first count, so that objects created once and then
    // kept are not taken for a leak.
    cycle(true);
    cycle(false);
    const GuiObjectCount before = CountGuiObjects();
    // Fifty rounds by each way out make a small loss plain: one object left behind per OK would
    // raise the count by 50.
    for (int i = 0; i < 50; ++i)
        cycle(true);
    for (int i = 0; i < 50; ++i)
        cycle(false);
    EXPECT_EQ(CountGuiObjects(), before) << before.ToString() << " before";
    // After 51 closes by OK, the order and the expanded states are still those of the sample menu.
    EXPECT_EQ(Saved(*e), "A+(A1+(A1a) A2) B C(C1)");
}
