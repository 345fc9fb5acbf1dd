// The stored record of an object: exact bytes, version gates, round trips
// and damaged streams.
#include "core/CVelmoraExtension.h"
#include "framework/CArchive.h"
#include "framework/CMemFile.h"
#include "tests/common/Hex.h"
#include "tests/common/OwnedExtension.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {
// Reads the record into an object that already has contents, so whatever the record lacks keeps
// its former value; several tests depend on this. Archive exceptions pass through to the caller.
// The file is declared before the archive that points to it and is therefore destroyed after it.
void Load(CVelmoraExtension& e, const std::vector<std::uint8_t>& bytes) {
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    e.Serialize(ar);
}

// Written out by hand from the archive encodings.
const char* const kItemHome = "FF FE FF 04 48 00 6F 00 6D 00 65 00" // "Home"
                              " FF FE FF 00 FF FE FF 00 FF FE FF 00 FF FE FF 00"
                              " 01 00 00 00 00 00"; // expanded 1, no nested items
// Everything that follows the items in the record, in stored order. A string is its marker, a
// count byte and two bytes for each unit, so "Arial" takes 3 + 1 + 10 = 14 bytes. Integers take
// four bytes, low byte first: duration 200 is C8 00 00 00.
const char* const kNewObjectAfterItems =
    " FF FE FF 05 41 00 72 00 69 00 61 00 6C 00"       // font "Arial"
    " 0A 00 00 00"                                     // font size 10
    " 00 00 00 00"                                     // reserved 1
    " 00 00 00 00 00 00 00 00"                         // text, text hover: black
    " F6 F6 F6 00 DD DD DD 00 DD DD DD 00"             // panel, hover background, panel border
    " 00 00 00 00 00 00 00 00 02 00 00 00"             // border width, font style, reserved 2
    " 10 00 00 00 0C 00 00 00 10 00 00 00 0C 00 00 00" // paddings L T R B
    " FF FE FF 03 32 00 35 00 30 00"                   // minimum width "250"
    " 01 00 00 00 C8 00 00 00 00 00 00 00"             // animation, duration 200, easing
    " FF FE FF 09 53 00 65 00 61 00 72 00 63 00 68 00 2E 00 2E 00 2E 00" // "Search..."
    " 18 00 00 00 00 00 00 00 00 00 00 00" // icon size 24, radius, button border width
    " FF FF FF 00 4C AF 50 00 4C AF 50 00" // icon, button border, button background
    " 01 00 00 00"                         // drop shadow
    " 01 00 FF FE FF 02 2D 00 31 00 FF FE FF 02 31 00 30 00" // map {"-1": "10"}
    " 00 00 00 00";                                          // close on click

// Builds an item like kItemHome with another text: the text, four empty strings, expanded 1 and no
// nested items. The count is written as one byte and each high byte as 00, so it suits only short
// texts with characters below U+0100.
std::string ItemHex(const char16_t* text) {
    std::string hex = "FF FE FF ";
    CString t(text);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X", t.GetLength());
    hex += buf;
    for (int i = 0; i < t.GetLength(); ++i) {
        std::snprintf(buf, sizeof buf, " %02X 00", t[i]);
        hex += buf;
    }
    return hex + " FF FE FF 00 FF FE FF 00 FF FE FF 00 FF FE FF 00 01 00 00 00 00 00";
}

// The expected record is put together without calling Serialize, so an error made equally in
// storing and loading cannot hide here.
std::string NewObjectHex() {
    // The version comes first as four bytes, 0x66 = 102, then the item count 5 in two bytes.
    std::string hex = "66 00 00 00 05 00 ";
    hex += kItemHome;
    for (const char16_t* t : {u"Blog", u"Contact", u"Work", u"About"})
        hex += " " + ItemHex(t);
    return hex + kNewObjectAfterItems;
}

// The stored record of settings 2..29 of a new object, for hand-made versions.
std::vector<std::uint8_t> RecordOfVersion(int version, bool withMap, bool withClose) {
    // Starts from a record that the current code stored, cuts its tail down to what the wanted
    // version holds, and then overwrites the version number.
    Extension e(new CVelmoraExtension);
    // Must differ from the 7 that VersionGates puts in the loading object, so that a value read
    // from the record can be told from one left alone.
    e->m_style.m_closeOnClick = 1;
    e->m_breakpointData.SetAt(u"768", u"14");
    std::vector<std::uint8_t> bytes = StoredRecord(*e);
    // A string of n units takes 4 + 2n bytes here, so "768" takes 10 and the others 8: 36 bytes in
    // all with the count. The sum holds for just these two entries, whatever order they are stored
    // in; another entry or a new default needs it changed.
    const size_t mapSize = 2 + 8 + 8 + 10 + 8; // count, "-1", "10", "768", "14"
    // The close flag is the last field and the map lies right before it, so the flag has to go
    // first for the map to be at the end and be cut by size.
    bytes.resize(bytes.size() - 4);            // drop the close flag
    if (!withMap)
        bytes.resize(bytes.size() - mapSize);
    // Puts the flag back as the integer 1 once the map has been dealt with.
    if (withClose)
        bytes.insert(bytes.end(), {1, 0, 0, 0});
    // Only the two low bytes are replaced; the high ones are already 0 from version 102. 5000 =
    // 0x1388 becomes 88 13.
    bytes[0] = static_cast<std::uint8_t>(version);
    bytes[1] = static_cast<std::uint8_t>(version >> 8);
    return bytes;
}

// Fills the items, settings and map with random values. A field added to the record has to be
// added here as well, or the round trip compares only its default.
void Randomise(CVelmoraExtension& e, std::mt19937& rng) {
    auto text = [&rng]() {
        // Zero is left out of the characters, while unpaired surrogates may occur, so the strings
        // need not be valid UTF-16 and have to survive as raw units.
        std::uniform_int_distribution<int> len(0, 300), ch(1, 0xFFFF);
        // Each len(rng) is a new draw: mostly the result is 0 to 11 units, otherwise anything from
        // 0 to 300. The long ones matter because a length above 255 does not fit the single count
        // byte of the short form.
        std::u16string s(static_cast<size_t>(len(rng) < 250 ? len(rng) % 12 : len(rng)), u' ');
        for (auto& c : s)
            c = static_cast<char16_t>(ch(rng));
        return CString(s);
    };
    // Takes the full 32 bits, so negative and senseless values are stored too; the record must
    // carry them unchanged.
    auto num = [&rng]() { return static_cast<int>(rng()); };
    // A std::function because the lambda has to call itself by name. The top level gets up to 7
    // items and lower ones up to 3, and the depth limit of 4 allows five levels, which keeps the
    // tree finite.
    std::function<void(CMenuItemArray&, int)> fill = [&](CMenuItemArray& items, int depth) {
        int n = static_cast<int>(rng() % (depth ? 4 : 8));
        for (int i = 0; i < n; ++i) {
            CMenuItem& item = items.AddNew();
            item.m_text = text();
            item.m_url = text();
            item.m_target = text();
            item.m_icon = text();
            item.m_textCopy = text();
            item.m_expanded = num();
            if (depth < 4)
                fill(item.m_children, depth + 1);
        }
    };
    // Removes the default items first; the map is not cleared, so its "-1" entry stays beside the
    // random ones.
    e.m_items.RemoveAll();
    fill(e.m_items, 0);
    e.m_style.m_fontName = text();
    e.m_style.m_minWidth = text();
    e.m_style.m_placeholder = text();
    int* ints[] = {
        &e.m_style.m_fontSize,          &e.m_style.m_reserved1,    &e.m_style.m_menuBorderWidth,
        &e.m_style.m_reserved2,         &e.m_style.m_fontStyle,    &e.m_style.m_paddingLeft,
        &e.m_style.m_paddingTop,        &e.m_style.m_paddingRight, &e.m_style.m_paddingBottom,
        &e.m_style.m_animation,         &e.m_style.m_duration,     &e.m_style.m_easing,
        &e.m_style.m_closeOnClick,      &e.m_style.m_iconSize,     &e.m_style.m_buttonBorderRadius,
        &e.m_style.m_buttonBorderWidth, &e.m_style.m_dropShadow};
    for (int* p : ints)
        *p = num();
    COLORREF* colors[] = {&e.m_style.m_textColor,         &e.m_style.m_menuBackColor,
                          &e.m_style.m_textHoverColor,    &e.m_style.m_backHoverColor,
                          &e.m_style.m_menuBorderColor,   &e.m_style.m_iconColor,
                          &e.m_style.m_buttonBorderColor, &e.m_style.m_buttonBackColor};
    for (COLORREF* p : colors)
        *p = rng();
    int entries = static_cast<int>(rng() % 5);
    // The order in which the two arguments are drawn is up to the compiler, so the same seed may
    // give other maps elsewhere. A repeated key overwrites, so there can be fewer new entries than
    // passes.
    for (int i = 0; i < entries; ++i)
        e.m_breakpointData.SetAt(text(), text());
}

void ExpectSameItems(const CMenuItemArray& a, const CMenuItemArray& b) {
    // Stops this level when the sizes differ, since the loop would index past the shorter list. It
    // returns from this call only; the caller goes on with the next sibling.
    ASSERT_EQ(a.GetSize(), b.GetSize());
    for (int i = 0; i < a.GetSize(); ++i) {
        EXPECT_EQ(a[i].m_text, b[i].m_text);
        EXPECT_EQ(a[i].m_url, b[i].m_url);
        EXPECT_EQ(a[i].m_target, b[i].m_target);
        EXPECT_EQ(a[i].m_icon, b[i].m_icon);
        EXPECT_EQ(a[i].m_textCopy, b[i].m_textCopy);
        EXPECT_EQ(a[i].m_expanded, b[i].m_expanded);
        ExpectSameItems(a[i].m_children, b[i].m_children);
    }
}
} // namespace

TEST(Serialize, NewObjectStoresExactlyTheseBytes) {
    Extension e(new CVelmoraExtension);
    // The expected text goes through FromHex and ToHex so that both sides have the same spacing,
    // and a failure prints two comparable hex strings.
    EXPECT_EQ(ToHex(StoredRecord(*e)), ToHex(FromHex(NewObjectHex())));
}

TEST(Serialize, NewObjectRoundTripsIntoAnotherNewObject) {
    Extension a(new CVelmoraExtension), b(new CVelmoraExtension);
    std::vector<std::uint8_t> bytes = StoredRecord(*a);
    Load(*b, bytes);
    EXPECT_EQ(b->m_items.GetSize(), 5);
    EXPECT_EQ(b->m_items[4].m_text, CString(u"About"));
    // Storing again and comparing bytes covers the settings that are not checked one by one.
    EXPECT_EQ(StoredRecord(*b), bytes);
}

TEST(Serialize, RandomTreesAndSettingsRoundTrip) {
    // A fixed seed, so a failing round can be run again with the same build.
    std::mt19937 rng(20101);
    for (int round = 0; round < 200; ++round) {
        Extension a(new CVelmoraExtension), b(new CVelmoraExtension);
        Randomise(*a, rng);
        std::vector<std::uint8_t> bytes = StoredRecord(*a);
        Load(*b, bytes);
        ExpectSameItems(a->m_items, b->m_items);
        EXPECT_EQ(b->GetURLCount(), a->GetURLCount());
        // Loading merges the map into the entries the new object had ("-1").
        CMapStringToString merged;
        // Begins with the default entry of the loading object and lays the stored ones over it,
        // which is what loading does: a stored "-1" wins, otherwise "10" remains.
        merged.SetAt(u"-1", u"10");
        for (POSITION pos = a->m_breakpointData.GetStartPosition(); pos;) {
            CString k, v;
            a->m_breakpointData.GetNextAssoc(pos, k, v);
            merged.SetAt(k, v);
        }
        ASSERT_EQ(b->m_breakpointData.GetCount(), merged.GetCount());
        for (POSITION pos = merged.GetStartPosition(); pos;) {
            CString k, v, got;
            merged.GetNextAssoc(pos, k, v);
            ASSERT_TRUE(b->m_breakpointData.Lookup(k, got));
            EXPECT_EQ(got, v);
        }
        // With the maps set aside, equal records mean equal settings and items.
        a->m_breakpointData.RemoveAll();
        // Compared by lookup above and not by bytes, because maps with equal entries need not be
        // walked, and so stored, in the same order.
        b->m_breakpointData.RemoveAll();
        EXPECT_EQ(StoredRecord(*a), StoredRecord(*b)) << "round " << round;
    }
}

// The map is read from version 101 on and the close flag from 102 on. A higher number such as 5000
// is not rejected but read like 102.
TEST(Serialize, VersionGates) {
    struct Case {
        int version;
        bool map;
        bool close;
    };
    const Case cases[] = {{0, false, false}, {100, false, false}, {101, true, false},
                          {102, true, true}, {103, true, true},   {5000, true, true}};
    for (const Case& c : cases) {
        Extension e(new CVelmoraExtension);
        e->m_style.m_closeOnClick = 7; // not in older records: must survive the load
        Load(*e, RecordOfVersion(c.version, c.map, c.close));
        // A record with the flag brings 1; without it the 7 set before loading has to remain.
        EXPECT_EQ(e->m_style.m_closeOnClick, c.close ? 1 : 7) << c.version;
        CString v;
        EXPECT_EQ(e->m_breakpointData.Lookup(u"768", v), c.map) << c.version;
        EXPECT_TRUE(e->m_breakpointData.Lookup(u"-1", v)); // kept from before loading
        EXPECT_EQ(e->m_items.GetSize(), 5);
    }
}

TEST(Serialize, Version100ReadsNothingAfterTheDropShadow) {
    // Trailing bytes after the drop shadow of a version 100 record are not read.
    std::vector<std::uint8_t> bytes = RecordOfVersion(100, false, false);
    // The length before the extra bytes are appended, which is where reading has to stop.
    size_t size = bytes.size();
    bytes.insert(bytes.end(), {0x05, 0x00, 0xFF});
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    Extension e(new CVelmoraExtension);
    e->Serialize(ar);
    // The position is taken while the archive is still open, so the check also fails if the
    // archive reads ahead of what it parses.
    EXPECT_EQ(file.GetPosition(), size);
}

TEST(Serialize, NestedItemsAreRebuilt) {
    Extension a(new CVelmoraExtension), b(new CVelmoraExtension);
    CMenuItem& top = a->m_items[0];
    CMenuItem first;
    first.m_text = u"first";
    first.m_children.AddNew().m_text = u"deep";
    top.m_children.Add(first);
    top.m_children.AddNew().m_text = u"second";
    Load(*b, StoredRecord(*a));
    // Counts what lies below the item and not the item itself: "first", "deep" and "second". With
    // the five top-level items the whole object comes to 8.
    EXPECT_EQ(b->GetURLCountMenu(b->m_items[0]), 3);
    EXPECT_EQ(b->GetURLCount(), 8);
    EXPECT_EQ(b->m_items[0].m_children[0].m_children[0].m_text, CString(u"deep"));
}

TEST(Serialize, LoadingReplacesAllItems) {
    Extension small(new CVelmoraExtension), big(new CVelmoraExtension);
    // Removes indices 2 to 4 and leaves "Home" and "Blog".
    small->m_items.RemoveAt(2, 3);
    for (int i = 0; i < 20; ++i)
        big->m_items.AddNew().m_text = u"extra";
    Load(*big, StoredRecord(*small));
    // Unlike the map, the list is replaced: 25 items before loading, 2 after, with none of the
    // extras left behind.
    ASSERT_EQ(big->m_items.GetSize(), 2);
    EXPECT_EQ(big->m_items[1].m_text, CString(u"Blog"));
}

// Each proper prefix of the record, from no bytes to all but the last, has to raise the
// end-of-file exception and not pass as a shorter record. The nested item and the second map entry
// put cuts inside those parts too.
TEST(Serialize, EveryTruncationEndsEarly) {
    Extension a(new CVelmoraExtension);
    a->m_items[0].m_children.AddNew().m_text = u"nested";
    a->m_breakpointData.SetAt(u"768", u"14|x");
    std::vector<std::uint8_t> bytes = StoredRecord(*a);
    for (size_t n = 0; n < bytes.size(); ++n) {
        Extension b(new CVelmoraExtension);
        std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
        try {
            Load(*b, cut);
            FAIL() << "a record cut at " << n << " of " << bytes.size() << " bytes loaded";
        } catch (const CArchiveException& e) {
            ASSERT_EQ(e.m_cause, CArchiveException::endOfFile) << n;
            // The reported offset may not lie beyond the bytes that were available.
            ASSERT_LE(e.m_offset, n);
        }
    }
}
