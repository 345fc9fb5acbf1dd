// Whole menus on the real system clipboard: the block Copy leaves there, the
// menu read back, blocks that another program put there (cut short,
// malformed, nested too deep, empty, in another format) and a clipboard that
// another window holds open.
#include "editor/MenuClipboard.h"
#include "ClipboardDriver.h"
#include "framework/CArchive.h"
#include "framework/CMemFile.h"
#include "framework/win32/CSharedFile.h"
#include "tests/common/Hex.h"
#include "tests/common/MenuBlocks.h"

#include <gtest/gtest.h>

using namespace gui;

namespace {
// Two top-level items, the second with two sub-items, every field distinct.
CMenuBarItemArray Menu() {
    CMenuBarItemArray items;
    items.Add(Bar(u"Home", u"./index.html", u"_self", u"home", u"Home copy"));
    // Add returns the index of the new item. The reference stays valid because nothing more is
    // added to items itself, just to the children of this item.
    CMenuBarItem& second = items[items.Add(Bar(u"Shop", u"", u"_top", u"cart", u""))];
    second.m_children.Add(Bar(u"Tools", u"#tools", u"_blank", u"wrench", u"T"));
    second.m_children.Add(Bar(u"Caf\u00E9", u"file://C:\\m.pdf", u"", u"coffee", u"C"));
    return items;
}

// Its values differ from those of Menu(), so a list filled with it before a read shows whether the
// reader replaced it.
CMenuBarItemArray OneItem() {
    CMenuBarItemArray items;
    items.Add(Bar(u"kept", u"k-url", u"k-target", u"k-icon", u"k-copy"));
    return items;
}

// Two lists are compared through their serialised bytes, so sub-items count as well, and a failure
// prints both as hex.
std::string Describe(const CMenuBarItemArray& items) {
    return ToHex(PayloadOf(items));
}
} // namespace

TEST(MenuClipboard, TheFormatIsRegisteredUnderItsName) {
    ASSERT_NE(g_cfMenuData, 0u);
    wchar_t name[64] = {};
    ASSERT_GT(::GetClipboardFormatNameW(g_cfMenuData, name, 64), 0);
    EXPECT_STREQ(name, L"VLM_MENU_DATA");
    // Registering a name again gives the same number, which is how separate processes agree on the
    // format.
    EXPECT_EQ(::RegisterClipboardFormatW(L"VLM_MENU_DATA"), g_cfMenuData);
}

TEST(MenuClipboard, CopyLeavesTheMenuInAZeroFilledBlockOfWholeSteps) {
    OwnerWindow owner;
    MenuPayloadResult result = WriteMenuToClipboard(owner, Menu());
    ASSERT_TRUE(result.Succeeded()) << result.m_status;
    EXPECT_TRUE(IsMenuOnClipboard());
    // Windows makes the window given to OpenClipboard the owner when EmptyClipboard runs, so this
    // shows that the copy used the window passed in.
    EXPECT_EQ(::GetClipboardOwner(), static_cast<HWND>(owner));

    std::vector<std::uint8_t> expected = PayloadOf(Menu());
    std::vector<std::uint8_t> block = BlockOnClipboard(g_cfMenuData);
    // The short menu fits in one step of 4,096 bytes, and the block is a whole step however little
    // of it is used.
    ASSERT_EQ(block.size(), 4096u);
    EXPECT_EQ(ToHex({block.begin(), block.begin() + static_cast<long>(expected.size())}),
              ToHex(expected));
    // Past the payload each byte has to be zero: the whole block goes to the clipboard, so
    // leftover memory would go with it.
    for (size_t i = expected.size(); i < block.size(); ++i)
        ASSERT_EQ(block[i], 0) << "byte " << i;

    CMenuBarItemArray back;
    result = ReadMenuFromClipboard(owner, back);
    ASSERT_TRUE(result.Succeeded());
    EXPECT_EQ(result.m_offset, expected.size()) << "the reader stops after the list";
    EXPECT_EQ(Describe(back), Describe(Menu()));
}

TEST(MenuClipboard, LongMenusGrowTheBlockInSteps) {
    OwnerWindow owner;
    CMenuBarItemArray items = Menu();
    // 6,000 bytes pass one step of 4,096 and fit in two, hence the 8,192 below.
    items[0].m_url = CString(u'u', 3000); // 6,000 bytes of text
    ASSERT_TRUE(WriteMenuToClipboard(owner, items).Succeeded());
    EXPECT_EQ(BlockOnClipboard(g_cfMenuData).size(), 8192u);
    CMenuBarItemArray back;
    ASSERT_TRUE(ReadMenuFromClipboard(owner, back).Succeeded());
    EXPECT_EQ(Describe(back), Describe(items));
}

TEST(MenuClipboard, CopyReplacesWhatTheClipboardHeld) {
    OwnerWindow owner;
    PutText(L"some text");
    ASSERT_TRUE(::IsClipboardFormatAvailable(CF_UNICODETEXT));
    ASSERT_TRUE(WriteMenuToClipboard(owner, OneItem()).Succeeded());
    EXPECT_FALSE(::IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_TRUE(IsMenuOnClipboard());
}

TEST(MenuClipboard, WithoutAMenuOnTheClipboardNothingIsRead) {
    OwnerWindow owner;
    PutText(L"not a menu");
    EXPECT_FALSE(IsMenuOnClipboard());
    CMenuBarItemArray items = OneItem();
    MenuPayloadResult result = ReadMenuFromClipboard(owner, items);
    // A missing format counts as success with the list unchanged, so the status alone does not
    // tell whether a menu was read. IsMenuOnClipboard does.
    EXPECT_TRUE(result.Succeeded());
    EXPECT_EQ(Describe(items), Describe(OneItem()));
}

// One block and what the reader has to report for it. The offset is the number of bytes taken when
// reading stopped, for a failure as for a success.
struct ForeignBlock {
    const char* what;
    std::vector<std::uint8_t> bytes;
    CArchiveException::Cause cause;
    ULONGLONG offset;
    int items; // items read when the block is sound
};

TEST(MenuClipboard, BlocksOfAnotherProgramAreOutsideInput) {
    std::vector<std::uint8_t> sound = PayloadOf(Menu());
    // The list ends with the child count of its last item, two bytes long. Without it the reader
    // gets as far as the end of the block and fails there, at cut.size().
    std::vector<std::uint8_t> cut(sound.begin(), sound.end() - 2); // without the last count
    // A sound list need not fill its block: "zero items" stops at 2 and leaves two bytes unread.
    // The two chains stand on either side of the nesting bound and stop at the same offset, the
    // shorter one as a success with one top-level item.
    const ForeignBlock cases[] = {
        {"cut short", cut, CArchiveException::endOfFile, cut.size(), 0},
        {"a count the block cannot hold", FromHex("FF FF FF FF FF 7F 00 00"),
         CArchiveException::endOfFile, 6, 0},
        {"a text longer than the block", FromHex("01 00 FF FE FF FF 00 10 41 00"),
         CArchiveException::endOfFile, 8, 0},
        {"nested past the bound", ChainBlock(CArchive::kMaxNesting + 1), CArchiveException::badData,
         ChainLevelOffset(CArchive::kMaxNesting + 1), 0},
        {"one byte", FromHex("01"), CArchiveException::endOfFile, 1, 0},
        {"zero items", FromHex("00 00 AB CD"), CArchiveException::none, 2, 0},
        {"sound, with trailing bytes",
         [&sound] {
             // The offset expected for this case is still sound.size(), so the 100 added bytes
             // must not be read as items.
             std::vector<std::uint8_t> b = sound;
             b.insert(b.end(), 100, 0xEE);
             return b;
         }(),
         CArchiveException::none, sound.size(), 2},
        {"nested to the bound", ChainBlock(CArchive::kMaxNesting), CArchiveException::none,
         ChainLevelOffset(CArchive::kMaxNesting + 1), 1},
    };
    OwnerWindow owner;
    for (const ForeignBlock& c : cases) {
        PutBlock(g_cfMenuData, c.bytes);
        ASSERT_TRUE(IsMenuOnClipboard()) << c.what;
        // The list starts with one item, so a success has to replace it, down to none for "zero
        // items", and a failure has to leave it.
        CMenuBarItemArray items = OneItem();
        MenuPayloadResult result;
        // A bad block is reported through the status; no archive exception may reach the caller.
        EXPECT_NO_THROW(result = ReadMenuFromClipboard(owner, items)) << c.what;
        EXPECT_EQ(result.m_status, c.cause) << c.what;
        EXPECT_EQ(result.m_offset, c.offset) << c.what;
        if (c.cause == CArchiveException::none)
            EXPECT_EQ(items.GetSize(), c.items) << c.what;
        else
            EXPECT_EQ(Describe(items), Describe(OneItem())) << c.what << ": list unchanged";
    }
}

TEST(MenuClipboard, AClipboardHeldByAnotherWindowFailsAndChangesNothing) {
    OwnerWindow owner;
    ASSERT_TRUE(WriteMenuToClipboard(owner, OneItem()).Succeeded());
    std::vector<std::uint8_t> before = BlockOnClipboard(g_cfMenuData);

    {
        // The inner scope limits how long the clipboard is held: it has to be free again before
        // BlockOnClipboard reads it below.
        ClipboardHolder busy;
        ASSERT_TRUE(busy.IsHolding());

        MenuPayloadResult written;
        EXPECT_NO_THROW(written = WriteMenuToClipboard(owner, Menu()));
        EXPECT_EQ(written.m_status, CArchiveException::genericException);
        CMenuBarItemArray items = OneItem();
        // The clipboard holds OneItem() too, so without this change a read that went through would
        // look like a list left alone.
        items[0].m_text = u"untouched";
        MenuPayloadResult read = ReadMenuFromClipboard(owner, items);
        EXPECT_EQ(read.m_status, CArchiveException::genericException);
        EXPECT_EQ(items[0].m_text, CString(u"untouched"));
    }
    EXPECT_EQ(ToHex(BlockOnClipboard(g_cfMenuData)), ToHex(before))
        << "the clipboard keeps its menu";
}

TEST(MenuClipboard, ATreePastTheBoundIsNotCopied) {
    OwnerWindow owner;
    ASSERT_TRUE(WriteMenuToClipboard(owner, OneItem()).Succeeded());
    std::vector<std::uint8_t> before = BlockOnClipboard(g_cfMenuData);
    CMenuBarItemArray tooDeep;
    CMenuBarItemArray* level = &tooDeep;
    // The loop runs kMaxNesting + 1 times, one level past the bound. Each array gets a single
    // item, so the pointer into its children stays valid.
    for (int i = 0; i <= CArchive::kMaxNesting; ++i)
        level = &level->AddNew().m_children;
    MenuPayloadResult result = WriteMenuToClipboard(owner, tooDeep);
    EXPECT_EQ(result.m_status, CArchiveException::badData);
    // The old menu is still there, so a tree that cannot be written has to fail before the
    // clipboard is emptied.
    EXPECT_EQ(ToHex(BlockOnClipboard(g_cfMenuData)), ToHex(before));
}

TEST(SharedFile, GrowsInStepsAndHandsItsBlockOver) {
    CSharedFile file;
    EXPECT_EQ(file.Detach(), nullptr) << "nothing written, no block";
    std::vector<std::uint8_t> bytes(5000);
    // The pattern sets the data apart from the zero fill: byte 4,999 is 178, and the next one in
    // the block has to be 0.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
    file.Write(bytes.data(), 3000);
    // The first write fits in 4,096 bytes. This one ends at 5,000, so the block has to grow to
    // 8,192 and keep what it holds.
    file.Write(bytes.data() + 3000, 2000);
    EXPECT_EQ(file.GetLength(), 5000u);
    // Detach hands the block to the test, which has to free it; the file is empty afterwards.
    HGLOBAL block = file.Detach();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_EQ(::GlobalSize(block), 8192u);
    EXPECT_EQ(::GlobalFlags(block) & GMEM_LOCKCOUNT, 0u) << "handed over unlocked";
    {
        CSharedFile reader(block);
        ASSERT_TRUE(reader.IsOpen());
        // The reader knows just the size of the block, so its length is 8,192 and not the 5,000
        // bytes written.
        EXPECT_EQ(reader.GetLength(), 8192u);
        std::vector<std::uint8_t> back(8192);
        // Asking for more than there is gives a short count, not an exception.
        EXPECT_EQ(reader.Read(back.data(), 9000), 8192u);
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), back.begin()));
        EXPECT_EQ(back[5000], 0);
        EXPECT_EQ(back[8191], 0);
        EXPECT_THROW(reader.Write(bytes.data(), 1), std::bad_alloc)
            << "a borrowed block is read only";
    }
    EXPECT_EQ(::GlobalFlags(block) & GMEM_LOCKCOUNT, 0u) << "the reader unlocked it";
    // GlobalFree returns null when it succeeds.
    EXPECT_EQ(::GlobalFree(block), nullptr) << "the reader left the block to its owner";
    // The cast gives the null its handle type. Such a file is not open, and a read from it returns
    // 0.
    CSharedFile none(static_cast<HGLOBAL>(nullptr));
    EXPECT_FALSE(none.IsOpen());
    std::uint8_t b;
    EXPECT_EQ(none.Read(&b, 1), 0u);
}
