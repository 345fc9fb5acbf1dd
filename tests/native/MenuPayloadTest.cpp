// The clipboard form of a whole menu: exact bytes, conversions from and to
// menu items, and blocks that are cut, padded, malformed or nested too deep.
#include "model/MenuPayload.h"
#include "framework/CArchive.h"
#include "framework/CMemFile.h"
#include "tests/common/Hex.h"
#include "tests/common/MenuBlocks.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
// Serializes items into a memory file and returns its bytes. The reported offset has to equal the
// number of bytes written, so a test that goes through here also checks the writer's own count.
// These are EXPECTs, so a failed write is reported and whatever was written is still returned.
std::vector<std::uint8_t> Write(const CMenuBarItemArray& items) {
    CMemFile file;
    MenuPayloadResult result = WriteMenuPayload(file, items);
    EXPECT_TRUE(result.Succeeded());
    EXPECT_EQ(result.m_offset, file.Bytes().size());
    return file.Bytes();
}

// Hands back the reader's result unchecked, because many tests feed bytes that must fail and then
// look at m_status and m_offset themselves.
MenuPayloadResult Read(const std::vector<std::uint8_t>& bytes, CMenuBarItemArray& items) {
    CMemFile file(bytes.data(), bytes.size());
    return ReadMenuPayload(file, items);
}

// Texts written out by hand from the archive's Unicode form: marker FF FE FF,
// a length byte, UTF-16LE units.
const char* const kHome = "FF FE FF 04 48 00 6F 00 6D 00 65 00";              // "Home"
// The length byte counts UTF-16 units, not bytes: "./i.h" has length 05 and ten bytes after it.
const char* const kIndex = "FF FE FF 05 2E 00 2F 00 69 00 2E 00 68 00";       // "./i.h"
const char* const kBlank = "FF FE FF 06 5F 00 62 00 6C 00 61 00 6E 00 6B 00"; // "_blank"
const char* const kStar = "FF FE FF 04 73 00 74 00 61 00 72 00";              // "star"
const char* const kHomeCopy = "FF FE FF 02 48 00 43 00";                      // "HC"

// Also serves as the mark put into a list before a read. After a refused read the list must still
// equal a fresh OneItem(), which shows that nothing was partly stored.
CMenuBarItemArray OneItem() {
    CMenuBarItemArray items;
    items.Add(Bar(u"Home", u"./i.h", u"_blank", u"star", u"HC"));
    return items;
}

// Two top-level items, the second with two sub-items; every field distinct.
CMenuBarItemArray SecondWithTwoSubItems() {
    CMenuBarItemArray items;
    items.Add(Bar(u"A", u"B", u"C", u"D", u"E"));
    // The reference is taken after the last Add to items, since a further Add could move the
    // elements and leave it dangling.
    CMenuBarItem& second = items[items.Add(Bar(u"F", u"G", u"H", u"I", u"J"))];
    second.m_children.Add(Bar(u"K", u"L", u"M", u"N", u"O"));
    // The last text leaves ASCII: the two bytes of U+20AC differ and neither is zero, so a swapped
    // byte order or a narrow conversion would show.
    second.m_children.Add(Bar(u"P", u"Q", u"R", u"S", u"\u00E9\u20AC"));
    return items;
}

// Writes each ASCII letter as a text of its own with length 01, so "AB" becomes " FF FE FF 01 41
// 00 FF FE FF 01 42 00". The leading space lets the pieces be joined directly.
std::string Texts(const char* letters) {
    std::string hex;
    char buf[32];
    for (const char* p = letters; *p; ++p) {
        std::snprintf(buf, sizeof buf, " FF FE FF 01 %02X 00", *p);
        hex += buf;
    }
    return hex;
}

// The layout is depth first: an item is five texts and its sub-item count, then those sub-items,
// then its next sibling. A one-letter text takes 6 bytes, so the first three items have 5 * 6 + 2
// = 32 bytes of their own, the last has 34, and the block 2 + 3 * 32 + 34 = 132.
std::string SecondWithTwoSubItemsHex() {
    return "02 00" + Texts("ABCDE") + " 00 00" + Texts("FGHIJ") + " 02 00" + Texts("KLMNO") +
           " 00 00" + Texts("PQRS") + " FF FE FF 02 E9 00 AC 20 00 00";
}

void ExpectSameTree(const CMenuBarItemArray& a, const CMenuBarItemArray& b,
                    const std::string& where = "top") {
    // ASSERT leaves only the current call of this recursion: lists of different size are not
    // indexed past their end, while the caller goes on with the siblings.
    ASSERT_EQ(a.GetSize(), b.GetSize()) << where;
    for (int i = 0; i < a.GetSize(); ++i) {
        // The path names the item in a failure: "top/1/0" is the first sub-item of the second
        // top-level item.
        std::string at = where + "/" + std::to_string(i);
        EXPECT_EQ(a[i].m_text, b[i].m_text) << at;
        EXPECT_EQ(a[i].m_url, b[i].m_url) << at;
        EXPECT_EQ(a[i].m_target, b[i].m_target) << at;
        EXPECT_EQ(a[i].m_icon, b[i].m_icon) << at;
        EXPECT_EQ(a[i].m_textCopy, b[i].m_textCopy) << at;
        ExpectSameTree(a[i].m_children, b[i].m_children, at);
    }
}

// Counts the levels of a chain whose lists hold exactly one item each. The walk ends at the first
// list with none or with several, so an empty list gives 0. Being a loop, it needs no stack for
// deep chains.
int ChainDepth(const CMenuBarItemArray& items) {
    int depth = 0;
    for (const CMenuBarItemArray* level = &items; level->GetSize() == 1;
         level = &(*level)[0].m_children)
        ++depth;
    return depth;
}
} // namespace

TEST(MenuPayload, OneItemWithoutSubItemsIsItsFiveTextsAndAnEmptyCount) {
    std::string expected = std::string("01 00 ") + kHome + " " + kIndex + " " + kBlank + " " +
                           kStar + " " + kHomeCopy + " 00 00";
    // Passing the expectation through FromHex and ToHex gives both sides the same notation, and a
    // mismatch prints as hex.
    EXPECT_EQ(ToHex(Write(OneItem())), ToHex(FromHex(expected)));
}

TEST(MenuPayload, SecondItemWithTwoSubItems) {
    EXPECT_EQ(ToHex(Write(SecondWithTwoSubItems())), ToHex(FromHex(SecondWithTwoSubItemsHex())));
}

TEST(MenuPayload, EmptyMenuIsACountOfZero) {
    // The count is written even when there is nothing to count. An empty menu is therefore two
    // bytes, while a block of no bytes is an error, as kDamagedBlocks has it.
    EXPECT_EQ(ToHex(Write(CMenuBarItemArray())), "00 00");
    CMenuBarItemArray items = OneItem();
    MenuPayloadResult result = Read(FromHex("00 00"), items);
    EXPECT_TRUE(result.Succeeded());
    EXPECT_EQ(result.m_offset, 2u);
    EXPECT_EQ(items.GetSize(), 0) << "a complete read of zero items replaces the list";
}

TEST(MenuPayload, ReadsBackWhatWasWritten) {
    CMenuBarItemArray items;
    MenuPayloadResult result = Read(FromHex(SecondWithTwoSubItemsHex()), items);
    ASSERT_TRUE(result.Succeeded());
    ExpectSameTree(items, SecondWithTwoSubItems());

    // Long texts take the word-sized length form and come back whole.
    CMenuBarItemArray longTexts;
    longTexts.Add(Bar(u"", u"", u"", u"", u""));
    // A length byte of 255 announces the wider form, so 300 units cannot be given in the single
    // byte. If that length were misread, the texts and the sub-item after it would come back
    // wrong.
    longTexts[0].m_url = CString(u'u', 300);
    longTexts[0].m_children.Add(Bar(u"x", u"", u"y", u"", u"z"));
    CMenuBarItemArray back;
    ASSERT_TRUE(Read(Write(longTexts), back).Succeeded());
    ExpectSameTree(back, longTexts);
}

TEST(MenuPayload, ReaderStopsAfterTheTopLevelList) {
    // The block is rounded up to its allocation step; what follows the list
    // is not read.
    std::vector<std::uint8_t> block = Write(SecondWithTwoSubItems());
    // The length before padding is the offset the reader must report.
    size_t content = block.size();
    // The filler is not zero, so reading on would show: taken as a count, CD CD means 52685 items.
    block.resize(4096, 0xCD);
    CMenuBarItemArray items;
    MenuPayloadResult result = Read(block, items);
    ASSERT_TRUE(result.Succeeded());
    EXPECT_EQ(result.m_offset, content);
    ExpectSameTree(items, SecondWithTwoSubItems());
}

TEST(MenuPayload, EveryCutEndsEarlyAndLeavesTheListAsItWas) {
    std::vector<std::uint8_t> block = FromHex(SecondWithTwoSubItemsHex());
    // Runs from the empty block to one byte short of the whole. The full size is left out because
    // that block reads successfully.
    for (size_t size = 0; size < block.size(); ++size) {
        std::vector<std::uint8_t> cut(block.begin(), block.begin() + static_cast<long>(size));
        CMenuBarItemArray items = OneItem();
        MenuPayloadResult result = Read(cut, items);
        ASSERT_EQ(result.m_status, CArchiveException::endOfFile) << "cut at " << size;
        // A cut can fall inside a value or between two, so only the upper limit is checked here.
        // Exact offsets are the matter of kDamagedBlocks.
        ASSERT_LE(result.m_offset, size) << "cut at " << size;
        ExpectSameTree(items, OneItem());
    }
}

// The offset is the position just after the refused count or length, all its parts included. FF FF
// FF FF FF 7F is a word FFFF, which announces a wider form, and the dword 7FFFFFFF, so 6. In
// "count just past the bytes" two items need at least 2 * (5 + 2) = 14 bytes, five one-byte empty
// texts and a count each, but only 10 follow.
struct DamagedBlock {
    const char* what;
    const char* hex;
    CArchiveException::Cause cause;
    ULONGLONG offset;
};

// Counts and lengths that the bytes left cannot hold are refused where they
// were read, before anything is allocated for them.
const DamagedBlock kDamagedBlocks[] = {
    {"count, word", "FE FF 00 00", CArchiveException::endOfFile, 2},
    {"count, dword", "FF FF FF FF FF 7F", CArchiveException::endOfFile, 6},
    {"count, qword", "FF FF FF FF FF FF FF FF FF FF FF FF FF 7F", CArchiveException::endOfFile, 14},
    {"count just past the bytes", "02 00 00 00 00 00 00 00 00 00 00 00",
     CArchiveException::endOfFile, 2},
    {"text length, dword", "01 00 FF FE FF FF FF FF F0 FF FF FF 00 00 00 00",
     CArchiveException::endOfFile, 12},
    {"text length, qword", "01 00 FF FE FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF 3F 00 00",
     CArchiveException::endOfFile, 20},
    {"sub-item count", "01 00 00 00 00 00 00 FF FF FF FF 00 00", CArchiveException::endOfFile, 13},
    {"empty block", "", CArchiveException::endOfFile, 0},
    {"half a count", "01", CArchiveException::endOfFile, 1},
};

TEST(MenuPayload, DamagedBlocksEndWithTheArchiveErrorAtTheirOffset) {
    for (const DamagedBlock& c : kDamagedBlocks) {
        CMenuBarItemArray items = OneItem();
        MenuPayloadResult result = Read(FromHex(c.hex), items);
        // EXPECT instead of ASSERT lets the remaining rows run after a mismatch; the row's name
        // tells which one failed.
        EXPECT_EQ(result.m_status, c.cause) << c.what;
        EXPECT_EQ(result.m_offset, c.offset) << c.what;
        ExpectSameTree(items, OneItem());
    }
}

TEST(MenuPayload, AnsiTextsOfAnOlderWriterAreRead) {
    // Texts without the Unicode marker: one byte a character, Windows-1252.
    CMenuBarItemArray items;
    // The bytes are the count 01 00, the text 02 48 80, four empty texts and an empty sub-item
    // count. 80 is the euro sign in Windows-1252 but a control character in Latin-1, so the choice
    // of code page is tested too.
    ASSERT_TRUE(Read(FromHex("01 00 02 48 80 00 00 00 00 00 00"), items).Succeeded());
    ASSERT_EQ(items.GetSize(), 1);
    EXPECT_EQ(items[0].m_text, CString(u"H\u20AC"));
}

TEST(MenuPayload, NestingBoundOfStoredMenuTrees) {
    CMenuBarItemArray items;
    // Exactly kMaxNesting levels must still read. Together with the refused depths below, this
    // fixes the bound from both sides.
    ASSERT_TRUE(Read(ChainBlock(CArchive::kMaxNesting), items).Succeeded());
    EXPECT_EQ(ChainDepth(items), CArchive::kMaxNesting);

    // One level deeper is bad data, raised where the item past the bound
    // starts; far deeper blocks stop at the same place.
    for (int depth : {CArchive::kMaxNesting + 1, 50000}) {
        CMenuBarItemArray deeper = OneItem();
        MenuPayloadResult result = Read(ChainBlock(depth), deeper);
        EXPECT_EQ(result.m_status, CArchiveException::badData) << depth;
        EXPECT_EQ(result.m_offset, ChainLevelOffset(CArchive::kMaxNesting + 1)) << depth;
        ExpectSameTree(deeper, OneItem());
    }

    // The writer refuses a tree it could not read back.
    CMenuBarItemArray tooDeep;
    CMenuBarItemArray* level = &tooDeep;
    // With <= the loop runs kMaxNesting + 1 times, one level more than may be stored. No list that
    // level has left grows again, so the items it passed through stay where they are.
    for (int i = 0; i <= CArchive::kMaxNesting; ++i)
        level = &level->AddNew().m_children;
    CMemFile file;
    EXPECT_EQ(WriteMenuPayload(file, tooDeep).m_status, CArchiveException::badData);
    // items has exactly kMaxNesting levels and so passes the writer and the reader. Reading into
    // tooDeep also shows that a good read replaces a deeper tree.
    EXPECT_TRUE(Read(Write(items), tooDeep).Succeeded());
    EXPECT_EQ(ChainDepth(tooDeep), CArchive::kMaxNesting);
}

namespace {
// Adds up a list and all levels below it, which is how the size bound counts. An empty list gives
// 0 and ends the recursion.
int ItemCount(const CMenuBarItemArray& items) {
    int count = items.GetSize();
    for (int i = 0; i < items.GetSize(); ++i)
        count += ItemCount(items[i].m_children);
    return count;
}
} // namespace

TEST(MenuPayload, SizeBoundOfClipboardMenus) {
    // Items of every level count. At the bound a block reads; one item more
    // is bad data where that item starts, and the list stays as it was.
    constexpr int kMax = CMenuBarItem::kMaxItems;
    // The 2 is the word that holds the sub-item count of zero.
    constexpr std::uint64_t kItem = kEmptyItemTexts + 2; // an item without sub-items
    // A case stands for topLevel * (1 + subItems) items. refusedAt can use 0 for a block that
    // reads, because the top-level count comes before any item and a refusal therefore lies past
    // offset 0.
    struct Case {
        const char* what;
        int topLevel;
        int subItems;
        std::uint64_t refusedAt; // 0: the block reads
    };
    // refusedAt adds up everything before the first item too many. In "one item over all the rest"
    // the top item itself counts, so only kMax - 1 of its sub-items fit. Before the refused one
    // lie the top-level count, the top item's texts, its sub-item count and those kMax - 1
    // sub-items.
    const Case cases[] = {
        {"flat, at the bound", kMax, 0, 0},
        {"flat, one past", kMax + 1, 0, CountBytes(kMax + 1) + kMax * kItem},
        {"a tenth with nine sub-items each, at the bound", kMax / 10, 9, 0},
        {"one item over all the rest", 1, kMax,
         2 + kEmptyItemTexts + CountBytes(kMax) + (kMax - 1) * kItem},
        {"far past: ten times the bound", 10 * kMax, 0, CountBytes(10 * kMax) + kMax * kItem},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> block = WideBlock(c.topLevel, c.subItems);
        CMenuBarItemArray items = OneItem();
        MenuPayloadResult result = Read(block, items);
        if (!c.refusedAt) {
            ASSERT_TRUE(result.Succeeded());
            EXPECT_EQ(result.m_offset, block.size());
            EXPECT_EQ(ItemCount(items), c.topLevel * (1 + c.subItems));
            // What was read writes back to the same bytes.
            EXPECT_TRUE(Write(items) == block);
            continue;
        }
        EXPECT_EQ(result.m_status, CArchiveException::badData);
        EXPECT_EQ(result.m_offset, c.refusedAt);
        ExpectSameTree(items, OneItem());
    }

    // The writer refuses a menu it could not read back.
    CMenuBarItemArray tooMany;
    // SetSize fills the list with default items, which have empty texts and no sub-items and so
    // take kItem bytes each.
    tooMany.SetSize(kMax + 1);
    CMemFile file;
    MenuPayloadResult written = WriteMenuPayload(file, tooMany);
    EXPECT_EQ(written.m_status, CArchiveException::badData);
    // The same offset at which the reader refuses "flat, one past".
    EXPECT_EQ(written.m_offset, CountBytes(kMax + 1) + kMax * kItem);
    tooMany.SetSize(kMax);
    // The refused write has already advanced the first file, so a fresh one is needed for the size
    // check.
    CMemFile fits;
    EXPECT_TRUE(WriteMenuPayload(fits, tooMany).Succeeded());
    EXPECT_EQ(fits.Bytes().size(), CountBytes(kMax) + kMax * kItem);
}

TEST(MenuBarItem, CopiesAreDeepAndSelfAssignmentKeepsTheItem) {
    CMenuBarItemArray items = SecondWithTwoSubItems();
    CMenuBarItem copy(items[1]);
    // Changes the source after the copy was made. With shared children the copy would now read
    // "changed" too.
    items[1].m_children[0].m_text = u"changed";
    EXPECT_EQ(copy.m_children[0].m_text, CString(u"K"));

    // Assignment resizes the children to the source's count.
    CMenuBarItem target = items[1];
    // The target goes from two children to none here and back to two below, so both shrinking and
    // growing are covered.
    target = items[0];
    EXPECT_EQ(target.m_text, CString(u"A"));
    EXPECT_EQ(target.m_textCopy, CString(u"E"));
    EXPECT_EQ(target.m_children.GetSize(), 0);
    target = items[1];
    ASSERT_EQ(target.m_children.GetSize(), 2);
    EXPECT_EQ(target.m_children[1].m_textCopy, CString(u"\u00E9\u20AC"));

    // An assignment that emptied the target's children before copying would lose the source's as
    // well, since they are the same list.
    CMenuBarItem& same = target;
    target = same;
    EXPECT_EQ(target.m_children.GetSize(), 2);
    EXPECT_EQ(target.m_url, CString(u"G"));
}

TEST(MenuBarItem, IsASerializableClassOfSchemaOne) {
    // The lookup by name finds the class only if it is registered with the runtime class list.
    const CRuntimeClass* cls = CRuntimeClass::FromName("CMenuBarItem");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->m_wSchema, 1u);
    EXPECT_TRUE(cls->IsDerivedFrom(RUNTIME_CLASS(CObject)));
    CObject* made = cls->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CMenuBarItem)));
    // CreateObject hands over a heap object that the caller must delete; CObject's virtual
    // destructor makes deleting through the base pointer work.
    delete made;
}

namespace {
// Sets the same five texts as Bar plus m_expanded, a state the stored menu has no field for.
CMenuItem Item(const char16_t* text, const char16_t* url, const char16_t* target,
               const char16_t* icon, const char16_t* textCopy, int expanded) {
    CMenuItem item;
    item.m_text = text;
    item.m_url = url;
    item.m_target = target;
    item.m_icon = icon;
    item.m_textCopy = textCopy;
    item.m_expanded = expanded;
    return item;
}
} // namespace

TEST(MenuPayload, MenuItemsBecomeBarItemsAndComeBackExpanded) {
    CMenuItemArray menu;
    menu.Add(Item(u"Home", u"./index.html", u"", u"home", u"", 0));
    CMenuItem& products = menu[menu.Add(Item(u"Products", u"", u"_self", u"", u"Products", 0))];
    CMenuItem& tools = products.m_children[products.m_children.Add(
        Item(u"Tools", u"file://C:\\t.pdf", u"_blank", u"wrench", u"T", 0))];
    // Saw goes in before Paint: adding Paint to products.m_children could move Tools and leave the
    // reference tools dangling. The expected tree below keeps the same order for t.
    tools.m_children.Add(Item(u"Saw", u"#saw", u"_top", u"cut", u"S", 1));
    products.m_children.Add(Item(u"Paint", u"mailto:p@example.com", u"_parent", u"brush", u"P", 0));

    CMenuBarItemArray bars = BarItemsFromMenu(menu);
    CMenuBarItemArray expected;
    expected.Add(Bar(u"Home", u"./index.html", u"", u"home", u""));
    CMenuBarItem& p = expected[expected.Add(Bar(u"Products", u"", u"_self", u"", u"Products"))];
    CMenuBarItem& t = p.m_children[p.m_children.Add(
        Bar(u"Tools", u"file://C:\\t.pdf", u"_blank", u"wrench", u"T"))];
    t.m_children.Add(Bar(u"Saw", u"#saw", u"_top", u"cut", u"S"));
    p.m_children.Add(Bar(u"Paint", u"mailto:p@example.com", u"_parent", u"brush", u"P"));
    ExpectSameTree(bars, expected);

    CMenuItemArray back = MenuFromBarItems(bars);
    // The sizes are ASSERTed because the pointers below index into these lists.
    ASSERT_EQ(back.GetSize(), 2);
    ASSERT_EQ(back[1].m_children.GetSize(), 2);
    ASSERT_EQ(back[1].m_children[0].m_children.GetSize(), 1);
    const CMenuItem* all[] = {&back[0], &back[1], &back[1].m_children[0],
                              &back[1].m_children[0].m_children[0], &back[1].m_children[1]};
    // Only Saw was expanded at first. As the flag is not carried by bar items, each item must come
    // back with 1, whatever it had before.
    for (const CMenuItem* item : all)
        EXPECT_EQ(item->m_expanded, 1) << item->m_text.ToUtf8();
    EXPECT_EQ(back[1].m_children[0].m_url, CString(u"file://C:\\t.pdf"));
    EXPECT_EQ(back[1].m_children[0].m_children[0].m_icon, CString(u"cut"));
    EXPECT_EQ(back[1].m_children[1].m_target, CString(u"_parent"));
    EXPECT_EQ(back[1].m_textCopy, CString(u"Products"));
    // Comparing the bytes covers the texts not checked one by one above. m_expanded is not part of
    // them, so its change does not matter here.
    EXPECT_EQ(ToHex(Write(BarItemsFromMenu(back))), ToHex(Write(bars)));
}
