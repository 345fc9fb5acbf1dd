// The properties sheet under faults: no menu item left behind whatever the
// user does, damaged and huge site structures, exceptions inside the
// pages, a page template that is missing.
#include "AllocationCount.h"
#include "DialogDriver.h"
#include "SheetDriver.h"
#include "framework/win32/CPropertySheet.h"
#include "resources/resource.h"
#include "tests/common/OwnedExtension.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace gui;

namespace {
// Moves, indents, outdents and deletes, then the closer.
void EditEverything(const Sheet& sheet) {
    // Each path is looked up in the tree as the steps before it left it, so changing their order
    // would pick other items.
    MenuTreeReader tree = sheet.Tree();
    tree.Select(tree.At({1}));
    sheet.Press(IDC_MENU_INDENT);
    tree.Select(tree.At({0, 0}));
    sheet.Press(IDC_MENU_OUTDENT);
    sheet.Press(IDC_MENU_MOVE_DOWN);
    sheet.Press(IDC_MENU_MOVE_UP);
    tree.Select(tree.At({0}));
    sheet.Press(IDC_MENU_MOVE_DOWN);
    tree.Select(tree.At({2}));
    sheet.Press(IDC_MENU_DELETE);
}
} // namespace

// Each road opens the sheet on the same menu, closes it in its own way and compares the number of
// live allocations before and after. A menu item that a tree item failed to free shows up as a
// difference.
TEST(SheetFaults, TreeItemsFreeTheirMenuItemsOnEveryRoad) {
    Extension e(new CVelmoraExtension);
    SetSampleMenu(*e);
    RunSheet(*e, [](const Sheet& sheet) { sheet.Ok(); }); // first use: the layer's tables
    struct Road {
        const char* name;
        std::function<void(const Sheet&)> script;
    };
    const Road roads[] = {
        {"cancel after edits",
         [](const Sheet& sheet) {
             EditEverything(sheet);
             Click(sheet.hwnd, IDCANCEL);
             EXPECT_TRUE(WaitUntilGone(sheet.hwnd));
         }},
        {"OK after edits",
         [](const Sheet& sheet) {
             EditEverything(sheet);
             sheet.Ok();
         }},
        {"close box",
         [](const Sheet& sheet) {
             ::SendMessageW(sheet.hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
             EXPECT_TRUE(WaitUntilGone(sheet.hwnd));
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // The menu itself holds allocations, so both counts are taken with the sample menu freshly
        // set. Otherwise what OK stored would look like a leak, or hide one.
        SetSampleMenu(*e);
        const long before = LiveAllocations();
        RunSheet(*e, road.script);
        SetSampleMenu(*e); // the same menu again, whatever OK wrote
        EXPECT_EQ(LiveAllocations(), before);
    }
}

TEST(SheetFaults, DamagedOrHugeSiteStructuresStillOpenTheSheet) {
    // No folder is closed until the second loop, so each lies inside the one before and the
    // structure is 20000 levels deep. Code that walks it by recursion would need as many stack
    // frames.
    CString huge = u"<site>";
    for (int i = 0; i < 20000; ++i)
        huge += u"<folder name=\"f\"><page name=\"p\" url=\"./p.html\"/>";
    for (int i = 0; i < 20000; ++i)
        huge += u"</folder>";
    huge += u"</site>";
    // In turn: text that ends inside an attribute, an end tag before any start tag followed by
    // stray marks, a lone surrogate, and the deep structure.
    const CString sites[] = {
        u"<site><page name=\"unterminated",
        u"</site><<>>&&",
        u"\xFFFF\xD800 not xml",
        huge,
    };
    for (const CString& site : sites) {
        // A new object for each structure, so that one case cannot affect the next.
        Extension e(new CVelmoraExtension);
        e->SetSiteStructure(site.GetString());
        RunSheet(*e, [&](const Sheet& sheet) {
            HWND dialog = sheet.OpenItemDialog(IDC_MENU_ADD);
            ASSERT_NE(dialog, nullptr) << "the item dialog opens on the site structure";
            // Cancelled, so that no item is added and the same count is expected for all four
            // structures.
            Click(dialog, IDCANCEL);
            EXPECT_TRUE(WaitUntilGone(dialog));
            sheet.Ok();
        });
        EXPECT_EQ(e->GetURLCount(), 5);
    }
}

namespace {
// A page whose handlers throw, on the General page's template.
class ThrowingPage : public CPropertyPage {
public:
    enum Where { kInit, kSetActive, kApply };
    explicit ThrowingPage(Where where) : CPropertyPage(IDD_GENERAL_PAGE), m_where(where) {}
    BOOL OnInitDialog() override {
        // The base class has set the page up before the throw, whereas the other two handlers
        // throw before they reach their base.
        CPropertyPage::OnInitDialog();
        if (m_where == kInit)
            throw std::runtime_error("init");
        return TRUE;
    }
    BOOL OnSetActive() override {
        if (m_where == kSetActive)
            throw std::runtime_error("set active");
        return CPropertyPage::OnSetActive();
    }
    BOOL OnApply() override {
        if (m_where == kApply)
            throw std::runtime_error("apply");
        return CPropertyPage::OnApply();
    }

private:
    Where m_where;
};
} // namespace

TEST(SheetFaults, AnExceptionInAPageNeverLeavesTheWindowProcedure) {
    for (auto where : {ThrowingPage::kInit, ThrowingPage::kSetActive, ThrowingPage::kApply}) {
        SCOPED_TRACE(static_cast<int>(where));
        // The sheet is given a pointer to the page, so the page is declared first and outlives it.
        ThrowingPage page(where);
        CPropertySheet sheet(u"Throwing");
        sheet.AddPage(&page);
        const INT_PTR result = RunModal([&] { return sheet.DoModal(); },
                                        [&](HWND window) {
                                            Click(window, IDOK);
                                            // The result of the wait is not checked here; the
                                            // value DoModal returns is what the test judges.
                                            WaitUntilGone(window, 2000);
                                        });
        // OK that threw is no OK; the sheet closes either way.
        EXPECT_EQ(result, where == ThrowingPage::kApply ? IDCANCEL : IDOK);
    }
}

TEST(SheetFaults, AMissingPageTemplateShowsNoSheet) {
    // The test holds only while no dialog template in the resources has this id.
    CPropertyPage missing(12345);
    CPropertySheet sheet(u"Missing");
    sheet.AddPage(&missing);
    // DoModal is called directly, without RunModal, because it should return at once. If a sheet
    // did open, no script would be there to close it and the test would hang.
    EXPECT_EQ(sheet.DoModal(), -1);
    CPropertySheet empty(u"Empty");
    EXPECT_EQ(empty.DoModal(), -1);
}

TEST(SheetFaults, AMoveThatRunsOutOfMemoryLeavesTheTreeAsItWasOrMovedWhole) {
    Extension e(new CVelmoraExtension);
    auto setMenu = [&] {
        SetMenu(*e, {MakeItem("A", {MakeItem("A1", {MakeItem("A11")}), MakeItem("A2")}),
                     MakeItem("B")});
    };
    setMenu();
    // First use, of the layer's tables and what a move and a caught
    // exception set up once.
    RunSheet(*e, [](const Sheet& sheet) {
        MenuTreeReader tree = sheet.Tree();
        tree.Select(tree.At({0}));
        // The first Move Down meets the failing allocation, so the path of a caught exception has
        // run once. The two presses after it move A down and back up.
        FailAllocation(sheet.uiThread, 1);
        sheet.Press(IDC_MENU_MOVE_DOWN);
        sheet.Press(IDC_MENU_MOVE_DOWN);
        sheet.Press(IDC_MENU_MOVE_UP);
        sheet.Ok();
    });
    setMenu();
    const long before = LiveAllocations();
    int failed = 0;
    RunSheet(*e, [&](const Sheet& sheet) {
        MenuTreeReader tree = sheet.Tree();
        // Every allocation of Move Down in turn fails, until one runs through.
        for (long nth = 1; nth < 1000; ++nth) {
            // A is selected again in each round, since a failed move or the move back may have
            // left the selection elsewhere.
            tree.Select(tree.At({0}));
            const bool hit = PressFailingAllocation(sheet, IDC_MENU_MOVE_DOWN, nth);
            const std::string now = ShapeOf(tree.Outline(tree.Root()));
            // No failure came, so the move needed fewer than nth allocations and ran to its end.
            // The loop stops with A below B, the order that OK then saves and the checks below
            // expect.
            if (!hit) {
                EXPECT_EQ(now, "B A(A1(A11) A2)") << "allocation " << nth;
                break;
            }
            ++failed;
            // A failure may leave one of two shapes: the old one, or the finished move, which is
            // undone here. A half-done move, with an item lost or doubled, fails the assertion
            // below.
            if (now == "B A(A1(A11) A2)") { // failed after the move: back for the next
                tree.Select(tree.At({1}));
                sheet.Press(IDC_MENU_MOVE_UP);
            }
            ASSERT_EQ(ShapeOf(tree.Outline(tree.Root())), "A(A1(A11) A2) B")
                << "allocation " << nth;
        }
        sheet.Ok();
    });
    // Guards against a test that passes because no fault ever struck. The four items are A, A1,
    // A11 and A2.
    EXPECT_GT(failed, 4) << "the copy of four items allocates for each";
    // The items keep their texts through every failed move.
    ASSERT_EQ(e->m_items.GetSize(), 2);
    // A was moved below B, so it is now at index 1, and A11 is the first child of its first child.
    EXPECT_EQ(e->m_items[1].m_text, u"A");
    EXPECT_EQ(e->m_items[1].m_url, u"A.html");
    ASSERT_EQ(e->m_items[1].m_children.GetSize(), 2);
    EXPECT_EQ(e->m_items[1].m_children[0].m_children[0].m_icon, u"icon-A11");
    setMenu();
    EXPECT_EQ(LiveAllocations(), before) << "no copy of an item is left behind";
}
