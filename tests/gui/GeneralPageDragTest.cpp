// Drag and drop in the General page's tree with real mouse input: every
// kind of drop, the cursor and highlight on the way, the root that cannot be
// dragged, and drags ended by Escape or by another window taking the mouse.
#include "DialogDriver.h"
#include "GuiObjectCount.h"
#include "InputDriver.h"
#include "SheetDriver.h"
#include "WindowCapture.h"
#include "resources/resource.h"
#include "tests/common/OwnedExtension.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace gui;

namespace {
// The outline notation: brackets hold an item's sub-items and a plus marks an item that is
// expanded. A and A1 start open, while C starts collapsed with C1 hidden in it.
const char* const kSampleTree = "A+(A1+(A1a) A2) B C(C1)";

// The sheet runs on a thread of its own, and GetCapture would report only the calling thread's
// capture. Asking for the GUI state of the thread that owns the window gives the sheet's capture.
// A failed call leaves the zeroed struct, so it reads as no capture.
HWND CaptureOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndCapture;
}

// GetCursorInfo reports the cursor on the screen whichever thread set it, which is needed because
// the page sets it on the sheet's thread.
HCURSOR ShownCursor() {
    CURSORINFO info{};
    info.cbSize = sizeof info;
    ::GetCursorInfo(&info);
    return info.hCursor;
}

// Where a drag ends.
enum class Place { Item, Root, EmptyTree, OutsideTree };

// The item is a path of child indexes from the root, so {0, 0, 0} is A1a in the sample. An
// initializer_list does not own its numbers: keep a Drop in the table that initialises it rather
// than copying it somewhere that lives longer.
struct Drop {
    Place place;
    std::initializer_list<int> item; // for Place::Item
};

// The result is in screen coordinates, as mouse input needs. It holds only while the tree's layout
// stays as it is, so take it before a drop moves or expands items.
POINT PointOf(const Sheet& sheet, const Drop& drop) {
    MenuTreeReader tree = sheet.Tree();
    switch (drop.place) {
    case Place::Item:
        return TreeItemCentre(tree.hwnd, tree.At(drop.item));
    case Place::Root:
        return TreeItemCentre(tree.hwnd, tree.Root());
    case Place::EmptyTree: {
        RECT r{};
        ::GetClientRect(tree.hwnd, &r);
        POINT p{r.right / 2, r.bottom - 20}; // well below the last item
        ::ClientToScreen(tree.hwnd, &p);
        return p;
    }
    case Place::OutsideTree:
        return WindowCentre(Item(sheet.Page(), IDC_MENU_ADD));
    }
    return POINT{};
}

// The items shown with the drop highlight, in tree order.
std::vector<HTREEITEM> DropHighlighted(HWND tree, HTREEITEM item = TVI_ROOT) {
    // Sub-items are searched even below collapsed items, and each item comes before its own
    // sub-items. Returning all matches instead of the first lets a test notice a highlight left on
    // an earlier target.
    std::vector<HTREEITEM> found;
    for (HTREEITEM child = TreeView_GetChild(tree, item); child;
         child = TreeView_GetNextSibling(tree, child)) {
        if (TreeView_GetItemState(tree, child, TVIS_DROPHILITED) & TVIS_DROPHILITED)
            found.push_back(child);
        std::vector<HTREEITEM> below = DropHighlighted(tree, child);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

using Items = std::vector<HTREEITEM>;

// Runs the sheet of a new object holding the sample menu, with B selected.
Extension RunOnTheSample(const std::function<void(const Sheet&, const MenuTreeReader&)>& script) {
    // B is selected first because a drop that moves something selects the moved item. If B is
    // still selected afterwards, nothing was dropped. The object is returned after the sheet has
    // ended, so the caller can check what was saved.
    Extension e(new CVelmoraExtension);
    SetSampleMenu(*e);
    RunSheet(*e, [&](const Sheet& sheet) {
        MenuTreeReader tree = sheet.Tree();
        tree.Select(tree.At({1}));
        script(sheet, tree);
    });
    return e;
}

void ExpectNoDrag(const Sheet& sheet) {
    EXPECT_EQ(CaptureOf(sheet.hwnd), nullptr) << "the mouse is free";
    EXPECT_EQ(DropHighlighted(sheet.Tree().hwnd), Items{}) << "no drop highlight";
}
} // namespace

TEST(GeneralPageDrag, EveryKindOfDropMovesAsTheTableSays) {
    struct Case {
        const char* name;
        std::initializer_list<int> dragged;
        Drop drop;
        const char* tree;     // afterwards
        const char* selected; // afterwards; B was selected before
    };
    // An item dropped onto a new parent becomes its last sub-item, but dropped onto the parent it
    // already has it moves to the front: A2 onto A gives A2 A1, and C onto the root comes before
    // A, while A1 onto the root goes last. A moved subtree ends up collapsed, and the target
    // opens, as C does when it receives A.
    const Case cases[] = {
        {"third top-level item onto the first",
         {2},
         {Place::Item, {0}},
         "A+(A1+(A1a) A2 C(C1)) B",
         "C"},
        {"sub-item onto its own parent",
         {0, 1},
         {Place::Item, {0}},
         "A+(A2 A1+(A1a)) B C(C1)",
         "A2"},
        {"sub-item onto the root", {0, 0}, {Place::Root, {}}, "A+(A2) B C(C1) A1(A1a)", "A1"},
        {"top-level item onto the root", {2}, {Place::Root, {}}, "C(C1) A+(A1+(A1a) A2) B", "C"},
        {"an item and its subtree onto a collapsed item",
         {0},
         {Place::Item, {2}},
         "B C+(C1 A(A1(A1a) A2))",
         "A"},
        {"onto itself", {1}, {Place::Item, {1}}, kSampleTree, "B"},
        {"onto one of its own sub-items", {0}, {Place::Item, {0, 0, 0}}, kSampleTree, "B"},
        {"onto an empty part of the tree", {2}, {Place::EmptyTree, {}}, kSampleTree, "B"},
        {"outside the tree", {2}, {Place::OutsideTree, {}}, kSampleTree, "B"},
        {"the root", {}, {Place::Item, {1}}, kSampleTree, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Extension e = RunOnTheSample([&](const Sheet& sheet, const MenuTreeReader& tree) {
            HTREEITEM dragged = c.dragged.size() ? tree.At(c.dragged) : tree.Root();
            // Taken before the button goes down, while the tree still has its starting layout.
            const POINT to = PointOf(sheet, c.drop);
            const bool root = dragged == tree.Root();
            DragWithTheMouse(sheet, TreeItemCentre(tree.hwnd, dragged), to, [&] {
                // The page holds the mouse while a drag runs; the root starts none.
                EXPECT_EQ(CaptureOf(sheet.hwnd), root ? nullptr : sheet.Page());
                if (root)
                    return;
                // The highlight tells what is under the mouse, not whether a drop there would move
                // anything: B over itself and A over its own A1a are highlighted too, although
                // those drops change nothing.
                HTREEITEM under = c.drop.place == Place::Item   ? tree.At(c.drop.item)
                                  : c.drop.place == Place::Root ? tree.Root()
                                                                : nullptr;
                EXPECT_EQ(DropHighlighted(tree.hwnd), under ? Items{under} : Items{});
                const bool overTree = c.drop.place != Place::OutsideTree;
                // Over the empty part of the tree the arrow stays, though nothing is highlighted.
                // System cursors are shared, so loading one again gives the same handle and the
                // handles can be compared.
                EXPECT_EQ(ShownCursor(), ::LoadCursorW(nullptr, overTree ? IDC_ARROW : IDC_NO));
            });
            ExpectNoDrag(sheet);
            EXPECT_EQ(tree.Outline(tree.Root()), c.tree);
            EXPECT_EQ(tree.Text(tree.Selected()), CString::FromUtf8(c.selected));
            sheet.Ok();
        });
        EXPECT_EQ(Saved(*e), c.tree);
    }
}

TEST(GeneralPageDrag, TheCursorAndTheHighlightFollowTheMouse) {
    Extension e(new CVelmoraExtension);
    SetSampleMenu(*e);
    RunSheet(*e, [&](const Sheet& sheet) {
        MenuTreeReader tree = sheet.Tree();
        HWND page = sheet.Page();
        const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
        const HCURSOR noEntry = ::LoadCursorW(nullptr, IDC_NO);
        DragWithTheMouse(sheet, TreeItemCentre(tree.hwnd, tree.At({1})),
                         TreeItemCentre(tree.hwnd, tree.At({0})), [&] {
                             EXPECT_EQ(DropHighlighted(tree.hwnd), Items{tree.At({0})});
                             EXPECT_EQ(ShownCursor(), arrow);
                             // Right of A's label, still on its row.
                             POINT right = TreeItemCentre(tree.hwnd, tree.At({0}));
                             // The horizontal shift leaves the label but not the row, so this
                             // shows that the whole row counts as the target.
                             right.x += 60;
                             MoveMouseTo(right);
                             Settle(page);
                             EXPECT_EQ(DropHighlighted(tree.hwnd), Items{tree.At({0})});
                             // The picture of B follows the cursor over the
                             // sheet, held at 8, 8.
                             POINT at{}, hotSpot{};
                             // Gives the image list of the drag in progress, or null when there is
                             // none, which is why the same call can show after the drop that the
                             // drag has ended.
                             HIMAGELIST image = ImageList_GetDragImage(&at, &hotSpot);
                             ASSERT_NE(image, nullptr);
                             EXPECT_EQ(ImageList_GetImageCount(image), 1);
                             EXPECT_EQ(hotSpot.x, 8);
                             EXPECT_EQ(hotSpot.y, 8);
                             RECT frame{};
                             ::GetWindowRect(sheet.hwnd, &frame);
                             // The position counts from the corner of the sheet's whole window,
                             // title bar and border included, not from its client area. With the
                             // frame's left edge at 100 and the mouse at 340, x is 240.
                             EXPECT_EQ(at.x, right.x - frame.left);
                             EXPECT_EQ(at.y, right.y - frame.top);
                             int cx = 0, cy = 0;
                             ImageList_GetIconSize(image, &cx, &cy);
                             EXPECT_GT(cx, 16) << "the icon and the text";
                             EXPECT_GE(cy, 16);
                             SaveScreenPng(sheet.hwnd, "general-page-drag");

                             // The page still gets mouse moves over its buttons because it holds
                             // the capture, so it can clear the highlight and change the cursor
                             // here.
                             MoveMouseTo(WindowCentre(Item(page, IDC_MENU_COPY)));
                             Settle(page);
                             EXPECT_EQ(DropHighlighted(tree.hwnd), Items{}) << "outside the tree";
                             EXPECT_EQ(ShownCursor(), noEntry);

                             // The button is released wherever the mouse was last moved, so B
                             // lands in C and not in A, the end point passed to DragWithTheMouse.
                             MoveMouseTo(TreeItemCentre(tree.hwnd, tree.At({2})));
                             Settle(page);
                             EXPECT_EQ(DropHighlighted(tree.hwnd), Items{tree.At({2})});
                             EXPECT_EQ(ShownCursor(), arrow);
                         });
        ExpectNoDrag(sheet);
        POINT at{}, hotSpot{};
        EXPECT_EQ(ImageList_GetDragImage(&at, &hotSpot), nullptr) << "the drag has ended";
        EXPECT_EQ(tree.Outline(tree.Root()), "A+(A1+(A1a) A2) C+(C1 B)");
        EXPECT_EQ(tree.Text(tree.Selected()), u"B");
    });
}

TEST(GeneralPageDrag, EscapeOrALostCaptureEndsTheDragAndLeavesTheTree) {
    struct Case {
        const char* name;
        std::function<void(const Sheet&)> end; // with the left button down
    };
    const Case cases[] = {
        {"Escape",
         [](const Sheet& sheet) {
             // The same key cancels the sheet when no drag is running, so the drag has to use it
             // up.
             TapKey(VK_ESCAPE);
             Settle(sheet.Page());
             EXPECT_TRUE(::IsWindowVisible(sheet.hwnd)) << "the sheet stays";
         }},
        {"another window takes the mouse",
         [](const Sheet& sheet) {
             // A window of this thread, sharing the sheet's input state.
             const DWORD ui = ::GetWindowThreadProcessId(sheet.hwnd, nullptr);
             // SetCapture works within one thread's input state. Joining this thread's input to
             // the sheet's lets a window made here take the mouse from the page. They must stay
             // joined until the capture is released and the window destroyed.
             ASSERT_TRUE(::AttachThreadInput(::GetCurrentThreadId(), ui, TRUE));
             HWND other = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr,
                                            nullptr, nullptr, nullptr);
             ::SetCapture(other);
             // Lets the page deal with the loss while the other window still holds the mouse;
             // releasing first could hide a page that had not reacted.
             Settle(sheet.Page());
             ::ReleaseCapture();
             ::DestroyWindow(other);
             ::AttachThreadInput(::GetCurrentThreadId(), ui, FALSE);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Extension e = RunOnTheSample([&](const Sheet& sheet, const MenuTreeReader& tree) {
            DragWithTheMouse(sheet, TreeItemCentre(tree.hwnd, tree.At({2})),
                             TreeItemCentre(tree.hwnd, tree.At({0})), [&] {
                                 ASSERT_EQ(CaptureOf(sheet.hwnd), sheet.Page());
                                 c.end(sheet);
                                 // Checked with the button still down, so it is the key or the
                                 // lost capture that ended the drag and not the release that
                                 // follows.
                                 ExpectNoDrag(sheet);
                             });
            // The release over A after the drag ended drops nothing.
            ExpectNoDrag(sheet);
            EXPECT_EQ(tree.Outline(tree.Root()), kSampleTree);
            EXPECT_EQ(tree.Text(tree.Selected()), u"B");
            // The next drag works as ever.
            DragWithTheMouse(sheet, TreeItemCentre(tree.hwnd, tree.At({2})),
                             TreeItemCentre(tree.hwnd, tree.At({0})));
            EXPECT_EQ(tree.Outline(tree.Root()), "A+(A1+(A1a) A2 C(C1)) B");
            // Escape with no drag running cancels the sheet.
            TapKey(VK_ESCAPE);
            EXPECT_TRUE(WaitUntilGone(sheet.hwnd));
        });
        // The pluses on items without sub-items are in the stored sample but not in what OK saves,
        // as the other cases' expected text shows. Finding them here proves that the sheet wrote
        // nothing back, although the second drag had changed its tree.
        EXPECT_EQ(Saved(*e), "A+(A1+(A1a+) A2+) B+ C(C1+)") << "cancelled: the record as it was";
    }
}

TEST(GeneralPageDrag, DragsLeaveNoObjectsBehind) {
    Extension e(new CVelmoraExtension);
    auto drags = [&](int count) {
        SetSampleMenu(*e);
        RunSheet(*e, [&](const Sheet& sheet) {
            MenuTreeReader tree = sheet.Tree();
            for (int i = 0; i < count; ++i) // B onto A and back up to the root
                DragWithTheMouse(sheet, TreeItemCentre(tree.hwnd, tree.At({i % 2 ? 0 : 1})),
                                 TreeItemCentre(tree.hwnd, i % 2 ? tree.Root() : tree.At({0})));
            EXPECT_EQ(tree.Text(tree.Selected()), count % 2 ? u"B" : u"A");
        });
    };
    // A first run comes before the count, so that objects created once and then kept are not taken
    // for leaks.
    drags(2);
    const GuiObjectCount before = CountGuiObjects();
    drags(6);
    // The counts must be equal, so even a single object kept by the second sheet or its drags
    // fails the test.
    EXPECT_EQ(CountGuiObjects(), before) << before.ToString() << " before";
}
