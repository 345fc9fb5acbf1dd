// The General page by keyboard alone: a move whose button disables itself
// (the moved item reached the end of its row) leaves the focus on the tree,
// so Tab, Enter and Escape still work; a button that stays enabled keeps
// the focus. Real key input.
#include "DialogDriver.h"
#include "InputDriver.h"
#include "SheetDriver.h"
#include "WindowCapture.h"
#include "resources/resource.h"
#include "tests/common/OwnedExtension.h"

#include <gtest/gtest.h>

using namespace gui;

namespace {
// The focus onto a control of the page, as Tab would put it there.
void FocusOn(const Sheet& sheet, int id) {
    ::SendMessageW(sheet.Page(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(sheet.Page(), id)),
                   TRUE);
    Settle(sheet.Page());
}

// Space on the focused button, as a person presses it.
void PressSpace(const Sheet& sheet) {
    TapKey(VK_SPACE);
    Settle(sheet.Page());
    Settle(sheet.Page());
}
} // namespace

TEST(KeyboardFocus, AButtonThatDisablesItselfHandsTheFocusToTheTree) {
    struct Case {
        const char* name;
        std::initializer_list<int> select;
        int button;
        const char* outline;  // the tree afterwards
        const char* selected; // the moved item, selected
        bool keepsFocus;      // the button is still enabled
    };
    const Case cases[] = {
        {"Move Up on the second item",
         {1},
         IDC_MENU_MOVE_UP,
         "B A+(A1+(A1a) A2) C(C1)",
         "B",
         false},
        {"Move Up on the third item", {2}, IDC_MENU_MOVE_UP, "A+(A1+(A1a) A2) C(C1) B", "C", true},
        {"Move Down on the last but one",
         {1},
         IDC_MENU_MOVE_DOWN,
         "A+(A1+(A1a) A2) C(C1) B",
         "B",
         false},
        {"Move Down on the first", {0}, IDC_MENU_MOVE_DOWN, "B A(A1(A1a) A2) C(C1)", "A", true},
        {">> onto an item with sub-items",
         {1},
         IDC_MENU_INDENT,
         "A+(A1+(A1a) A2 B) C(C1)",
         "B",
         true},
        {">> onto an item without", {2}, IDC_MENU_INDENT, "A+(A1+(A1a) A2) B+(C(C1))", "C", false},
        {"<< on a sub-item", {0, 1}, IDC_MENU_OUTDENT, "A+(A1+(A1a)) A2 B C(C1)", "A2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Extension e(new CVelmoraExtension);
        SetSampleMenu(*e);
        RunSheet(*e, [&](const Sheet& sheet) {
            MenuTreeReader tree = sheet.Tree();
            tree.Select(tree.At(c.select));
            FocusOn(sheet, c.button);
            ASSERT_EQ(FocusOf(sheet.uiThread), Item(sheet.Page(), c.button));
            PressSpace(sheet);
            EXPECT_EQ(tree.Outline(tree.Root()), c.outline);
            EXPECT_EQ(tree.Text(tree.Selected()), CString::FromUtf8(c.selected));
            EXPECT_EQ(sheet.Enabled(c.button), c.keepsFocus);
            EXPECT_EQ(FocusOf(sheet.uiThread),
                      c.keepsFocus ? Item(sheet.Page(), c.button) : tree.hwnd);
            if (!c.keepsFocus && c.button == IDC_MENU_MOVE_UP)
                SaveWindowPng(sheet.hwnd, "keyboard-focus-after-move-up");
            // Escape still reaches the sheet, which closes.
            TapKey(VK_ESCAPE);
            EXPECT_TRUE(WaitUntilGone(sheet.hwnd)) << "Escape did not close the sheet";
        });
    }
}

TEST(KeyboardFocus, TabAndEnterWorkAfterTheFocusMoved) {
    Extension e(new CVelmoraExtension);
    SetSampleMenu(*e);
    RunSheet(*e, [&](const Sheet& sheet) {
        MenuTreeReader tree = sheet.Tree();
        tree.Select(tree.At({1}));
        FocusOn(sheet, IDC_MENU_MOVE_UP);
        PressSpace(sheet);
        ASSERT_EQ(FocusOf(sheet.uiThread), tree.hwnd);
        // Down in the tree, then Enter: the sheet's OK, which saves.
        TapKey(VK_DOWN);
        Settle(sheet.Page());
        EXPECT_EQ(tree.Text(tree.Selected()), u"A");
        TapKey(VK_RETURN);
        EXPECT_TRUE(WaitUntilGone(sheet.hwnd)) << "Enter did not press OK";
    });
    EXPECT_EQ(Saved(*e), "B A+(A1+(A1a) A2) C(C1)");
}
