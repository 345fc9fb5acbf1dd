// Copy and Paste of whole menus on the General page, through the real
// system clipboard: from the sheet of one object into the sheet of another,
// the Paste button's state, and blocks that would damage a menu.
#include "AllocationCount.h"
#include "ClipboardDriver.h"
#include "DialogDriver.h"
#include "SheetDriver.h"
#include "WindowCapture.h"
#include "editor/MenuClipboard.h"
#include "framework/CArchive.h"
#include "resources/resource.h"
#include "tests/common/Hex.h"
#include "tests/common/MenuBlocks.h"
#include "tests/common/OwnedExtension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace gui;

namespace {
// Every item of the list and below has the texts MakeItem gives its text.
void ExpectMadeTexts(const CMenuItemArray& items) {
    for (int i = 0; i < items.GetSize(); ++i) {
        const CMenuItem& item = items[i];
        const std::string at = item.m_text.ToUtf8();
        EXPECT_EQ(item.m_url, item.m_text + u".html") << at;
        EXPECT_EQ(item.m_target, u"_blank") << at;
        EXPECT_EQ(item.m_icon, u"icon-" + item.m_text) << at;
        EXPECT_EQ(item.m_textCopy, u"copy-" + item.m_text) << at;
        ExpectMadeTexts(item.m_children);
    }
}

const char* const kSampleTree = "A+(A1+(A1a) A2) B C(C1)";
} // namespace

TEST(GeneralPageClipboard, CopyInOneSheetPastesIntoTheSheetOfAnotherObject) {
    Extension first(new CVelmoraExtension);
    SetSampleMenu(*first);
    const std::vector<BYTE> firstRecord = StoredRecord(*first);
    PutText(L"no menu yet");
    RunSheet(*first, [&](const Sheet& sheet) {
        EXPECT_FALSE(sheet.Enabled(IDC_MENU_PASTE)) << "no menu on the clipboard";
        // The tree as it stands: B indented below A, a sub-item selected.
        MenuTreeReader tree = sheet.Tree();
        tree.Select(tree.At({1}));
        sheet.Press(IDC_MENU_INDENT);
        tree.Select(tree.At({0, 0, 0}));
        sheet.Press(IDC_MENU_COPY);
        EXPECT_TRUE(sheet.Enabled(IDC_MENU_PASTE)) << "Copy enables Paste";
        EXPECT_EQ(tree.Outline(tree.Root()), "A+(A1+(A1a) A2 B) C(C1)") << "Copy changes nothing";
        Click(sheet.hwnd, IDCANCEL);
    });
    EXPECT_EQ(StoredRecord(*first), firstRecord);

    Extension second(new CVelmoraExtension);
    RunSheet(*second, [&](const Sheet& sheet) {
        EXPECT_TRUE(sheet.Enabled(IDC_MENU_PASTE)) << "a menu on the clipboard when it opens";
        MenuTreeReader tree = sheet.Tree();
        EXPECT_EQ(tree.Outline(tree.Root()), "Home Blog Contact Work About");
        tree.Select(tree.At({3}));
        sheet.Press(IDC_MENU_PASTE);
        // The whole menu replaced, every item with sub-items expanded.
        EXPECT_EQ(tree.Outline(tree.Root()), "A+(A1+(A1a) A2 B) C+(C1)");
        EXPECT_EQ(tree.Selected(), nullptr);
        for (int id : {IDC_MENU_MOVE_UP, IDC_MENU_MOVE_DOWN, IDC_MENU_OUTDENT, IDC_MENU_INDENT})
            EXPECT_FALSE(sheet.Enabled(id)) << "nothing selected: " << id;
        SaveWindowPng(sheet.hwnd, "general-page-pasted");
        EXPECT_EQ(tree.Text(tree.Root()), u"Menu");
        EXPECT_EQ(tree.Image(tree.At({0, 2})), 1);
        const CMenuItem* b = tree.Data(tree.At({0, 2}));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->m_url, u"B.html");
        EXPECT_EQ(b->m_textCopy, u"copy-B");
        sheet.Ok();
    });
    EXPECT_EQ(Saved(*second), "A+(A1+(A1a) A2 B) C+(C1)");
    ExpectMadeTexts(second->m_items);
    EXPECT_EQ(second->GetURLCount(), 7);
}

TEST(GeneralPageClipboard, PasteFollowsTheClipboardWhenThePageOpensAndAfterCopy) {
    Extension e(new CVelmoraExtension);
    SetSampleMenu(*e);
    PutText(L"text");
    RunSheet(*e, [&](const Sheet& sheet) {
        EXPECT_FALSE(sheet.Enabled(IDC_MENU_PASTE));
        sheet.Press(IDC_MENU_COPY);
        EXPECT_TRUE(sheet.Enabled(IDC_MENU_PASTE));
        // Another program replaces the clipboard: the button is not told,
        // and a Paste then finds nothing to paste.
        PutText(L"other text");
        EXPECT_TRUE(sheet.Enabled(IDC_MENU_PASTE));
        sheet.Press(IDC_MENU_PASTE);
        MenuTreeReader tree = sheet.Tree();
        EXPECT_EQ(tree.Outline(tree.Root()), kSampleTree);
        sheet.Press(IDC_MENU_COPY);
        Click(sheet.hwnd, IDCANCEL);
    });
    RunSheet(*e, [&](const Sheet& sheet) {
        EXPECT_TRUE(sheet.Enabled(IDC_MENU_PASTE));
        PutText(L"text again");
        EXPECT_TRUE(sheet.Enabled(IDC_MENU_PASTE)) << "only opening and Copy ask";
    });
}

TEST(GeneralPageClipboard, AnEmptyMenuIsCopiedAsNoItemsAndPastesNothing) {
    Extension empty(new CVelmoraExtension);
    empty->m_items.RemoveAll();
    RunSheet(*empty, [&](const Sheet& sheet) { sheet.Press(IDC_MENU_COPY); });
    std::vector<std::uint8_t> block = BlockOnClipboard(g_cfMenuData);
    ASSERT_EQ(block.size(), 4096u);
    EXPECT_EQ(ToHex({block.begin(), block.begin() + 4}), "00 00 00 00");

    Extension e(new CVelmoraExtension);
    SetSampleMenu(*e);
    RunSheet(*e, [&](const Sheet& sheet) {
        EXPECT_TRUE(sheet.Enabled(IDC_MENU_PASTE));
        sheet.Press(IDC_MENU_PASTE);
        MenuTreeReader tree = sheet.Tree();
        EXPECT_EQ(tree.Outline(tree.Root()), kSampleTree);
        sheet.Ok();
    });
    EXPECT_EQ(Saved(*e), kSampleTree);
}

TEST(GeneralPageClipboard, ADamagedBlockLeavesTheMenuExactlyAsItWas) {
    // Blocks another program could leave: the menu is touched only after a
    // complete read, and the failure stays inside the page.
    std::vector<std::uint8_t> cut = ChainBlock(3);
    cut.pop_back();
    const std::vector<std::uint8_t> blocks[] = {
        cut,
        ChainBlock(CArchive::kMaxNesting + 1),
        FromHex("FF FF FF FF FF 7F 00 00"),    // a count the block cannot hold
        FromHex("01 00 FF FE FF FF 00 10 41"), // a text longer than the block
        FromHex("01"),
    };
    Extension e(new CVelmoraExtension);
    RunSheetToPasteOnB(*e, [&](const Sheet& sheet, const MenuTreeReader& tree) {
        for (const std::vector<std::uint8_t>& block : blocks) {
            SCOPED_TRACE(ToHex({block.begin(), block.begin() + std::min<long>(8, block.size())}));
            PutBlock(g_cfMenuData, block);
            sheet.Press(IDC_MENU_PASTE);
            ASSERT_TRUE(::IsWindow(sheet.hwnd)) << "the sheet stays open";
            EXPECT_EQ(tree.Outline(tree.Root()), kSampleTree);
            EXPECT_EQ(tree.Text(tree.Selected()), u"B");
            ASSERT_TRUE(sheet.Enabled(IDC_MENU_PASTE));
        }
        sheet.Ok();
    });
    EXPECT_EQ(Saved(*e), kSampleTree);
    ExpectMadeTexts(e->m_items);
}

TEST(GeneralPageClipboard, CopyWhileAnotherWindowHoldsTheClipboardChangesNothing) {
    Extension e(new CVelmoraExtension);
    SetSampleMenu(*e);
    PutBlock(g_cfMenuData, ChainBlock(2));
    const std::vector<std::uint8_t> before = BlockOnClipboard(g_cfMenuData);
    RunSheet(*e, [&](const Sheet& sheet) {
        {
            ClipboardHolder busy;
            ASSERT_TRUE(busy.IsHolding());
            sheet.Press(IDC_MENU_COPY);
            sheet.Press(IDC_MENU_PASTE); // the clipboard cannot be opened either
            MenuTreeReader tree = sheet.Tree();
            EXPECT_EQ(tree.Outline(tree.Root()), kSampleTree);
        }
        sheet.Ok();
    });
    EXPECT_EQ(ToHex(BlockOnClipboard(g_cfMenuData)), ToHex(before));
    EXPECT_EQ(Saved(*e), kSampleTree);
}

TEST(GeneralPageClipboard, TheDeepestBlockPastesOnAOneMegabyteStack) {
    // The host runs the sheet on its own thread, whose stack may be the
    // default megabyte: reading, converting and showing the deepest block
    // the reader accepts must fit there.
    Extension e(new CVelmoraExtension);
    PutBlock(g_cfMenuData, ChainBlock(CArchive::kMaxNesting));
    auto run = [&] {
        RunSheet(*e, [&](const Sheet& sheet) {
            sheet.Press(IDC_MENU_PASTE);
            MenuTreeReader tree = sheet.Tree();
            EXPECT_EQ(TreeView_GetCount(tree.hwnd), 1u + CArchive::kMaxNesting);
            sheet.Ok();
        });
    };
    struct Start {
        static DWORD WINAPI Run(void* work) {
            (*static_cast<decltype(run)*>(work))();
            return 0;
        }
    };
    HANDLE thread = ::CreateThread(nullptr, 1 << 20, &Start::Run, &run,
                                   STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(::WaitForSingleObject(thread, 60000), WAIT_OBJECT_0);
    DWORD code = 1;
    ::GetExitCodeThread(thread, &code);
    ::CloseHandle(thread);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(e->GetURLCount(), CArchive::kMaxNesting);
}

TEST(GeneralPageClipboard, APasteThatRunsOutOfMemoryLeavesTheMenuAsItWasOrPastedWhole) {
    Extension e(new CVelmoraExtension);
    // The two menus' blocks, copied by the page itself.
    auto blockOf = [&] {
        std::vector<std::uint8_t> block;
        RunSheet(*e, [&](const Sheet& sheet) {
            sheet.Press(IDC_MENU_COPY);
            block = BlockOnClipboard(g_cfMenuData);
            // First use of what a paste and a caught exception set up once.
            FailAllocation(sheet.uiThread, 1);
            sheet.Press(IDC_MENU_PASTE);
            sheet.Press(IDC_MENU_PASTE);
            Click(sheet.hwnd, IDCANCEL);
        });
        return block;
    };
    SetSampleMenu(*e);
    const std::vector<std::uint8_t> sample = blockOf();
    SetMenu(*e, {MakeItem("X", {MakeItem("X1"), MakeItem("X2")}), MakeItem("Y")});
    const std::vector<std::uint8_t> pasted = blockOf();
    ASSERT_FALSE(sample.empty());
    ASSERT_FALSE(pasted.empty());

    SetSampleMenu(*e);
    const long before = LiveAllocations();
    int failed = 0;
    RunSheet(*e, [&](const Sheet& sheet) {
        MenuTreeReader tree = sheet.Tree();
        // Every allocation of Paste in turn fails, until one runs through.
        for (long nth = 1; nth < 2000; ++nth) {
            PutBlock(g_cfMenuData, pasted);
            const std::string was = tree.Outline(tree.Root());
            const bool hit = PressFailingAllocation(sheet, IDC_MENU_PASTE, nth);
            const std::string now = ShapeOf(tree.Outline(tree.Root()));
            if (!hit) {
                EXPECT_EQ(now, "X(X1 X2) Y");
                break;
            }
            ++failed;
            if (now == "X(X1 X2) Y") { // whole, failing where it did no harm: back
                PutBlock(g_cfMenuData, sample);
                sheet.Press(IDC_MENU_PASTE);
                continue;
            }
            ASSERT_EQ(tree.Outline(tree.Root()), was)
                << "allocation " << nth << ": the old menu, open and closed as it was";
        }
        Click(sheet.hwnd, IDCANCEL);
        ASSERT_TRUE(WaitUntilGone(sheet.hwnd));
    });
    EXPECT_GT(failed, 40) << "reading the block and building the tree allocate for each item";
    SetSampleMenu(*e);
    EXPECT_EQ(LiveAllocations(), before) << "no item is left behind";
}
