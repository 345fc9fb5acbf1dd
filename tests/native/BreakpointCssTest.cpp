// Per-breakpoint font sizes: LoadBreakpointData, StoreBreakpointData and
// GetBreakPointCSS.
#include "OutputTestSupport.h"

#include <gtest/gtest.h>

using namespace output_test;

namespace {
// The complete expected sheet for one pixel size. Tests compare it whole, so line ends,
// indentation and the $ID$ placeholder left in place all count.
std::string Sheet(const char* pixels) {
    return std::string("#$ID$-input, #$ID$-menu\r\n{\r\n   font-size: ") + pixels + "px;\r\n}\r\n";
}

// Gives "(none)" for a missing key, which keeps it apart from an entry whose value is an empty
// text.
std::string Stored(CVelmoraExtension& e, const char16_t* key) {
    CString value;
    if (!e.m_breakpointData.Lookup(key, value))
        return "(none)";
    return value.ToUtf8();
}
} // namespace

TEST(BreakpointCss, NewObjectHoldsTheDefaultBreakpoint) {
    Extension e = NewExtension();
    EXPECT_EQ(e->m_breakpoint, -1);
    EXPECT_EQ(e->m_breakpointData.GetCount(), 1);
    EXPECT_EQ(Stored(*e, u"-1"), "10");
    // The stored number is in points and the sheet in pixels, 4/3 as many: 10 gives 13.33, rounded
    // to 13.
    EXPECT_EQ(Utf8(e->GetBreakPointCSS(0, 0, -1, 0)), Sheet("13"));
    // A breakpoint without an entry gets the current font size.
    EXPECT_EQ(Utf8(e->GetBreakPointCSS(0, 0, 768, 0)), Sheet("13"));
}

// The number is read from the front of the value: leading spaces and a sign are accepted, reading
// stops at the first other character, and an overflow ends at 2147483647. Without digits the
// result is 0. For the sheet 0 means the font size in force, whereas LoadBreakpointData puts the 0
// into m_fontSize.
TEST(BreakpointCss, StoredValuesAndWhatTheyGive) {
    // Font size 11 (15px) in force; the entry for 500 is what is tested.
    const struct {
        const char16_t* value;
        // Not all rows follow 4/3 rounded to a whole number: 7 gives 9.3, -4 gives 8, and 97 and
        // the overflowing value both give 12.
        const char* css;    // GetBreakPointCSS for 500
        int loadedFontSize; // m_fontSize after LoadBreakpointData(500)
    } cases[] = {
        {u"14", "19", 14},
        {u"12|anything", "16", 12},
        {u"12|", "16", 12},
        {u"", "15", 0},
        {u"x", "15", 0},
        {u"|14", "15", 0},
        {u"0", "15", 0},
        {u" 20px", "27", 20},
        {u"+9", "12", 9},
        {u"-4", "8", -4},
        {u"97", "12", 97},
        {u"7", "9.3", 7},
        {u"99999999999", "12", 2147483647},
    };
    for (const auto& c : cases) {
        Extension e = NewExtension();
        // 11 gives 15, a result no row reaches from its own value, so 15 in the table shows that
        // the fallback was used.
        e->m_style.m_fontSize = 11;
        e->m_breakpointData.SetAt(u"500", c.value);
        std::string what = CString(c.value).ToUtf8();
        // The sheet is checked before loading, because LoadBreakpointData overwrites both the font
        // size and the current breakpoint.
        EXPECT_EQ(Utf8(e->GetBreakPointCSS(0, 0, 500, 0)), Sheet(c.css)) << what;
        EXPECT_EQ(e->m_style.m_fontSize, 11) << "GetBreakPointCSS changes no setting";
        EXPECT_EQ(e->m_breakpoint, -1) << "nor the current breakpoint";
        e->LoadBreakpointData(500, 0);
        EXPECT_EQ(e->m_breakpoint, 500);
        EXPECT_EQ(e->m_style.m_fontSize, c.loadedFontSize) << what;
        EXPECT_EQ(Stored(*e, u"500"), what) << "loading does not rewrite the entry";
    }
}

TEST(BreakpointCss, LoadingABreakpointWithoutAnEntryChangesOnlyTheBreakpoint) {
    Extension e = NewExtension();
    e->m_style.m_fontSize = 16;
    e->LoadBreakpointData(768, 0);
    EXPECT_EQ(e->m_breakpoint, 768);
    EXPECT_EQ(e->m_style.m_fontSize, 16);
    EXPECT_EQ(e->m_breakpointData.GetCount(), 1) << "no entry is created";
    // Storing creates the missing entry under the current breakpoint. The entry for -1 stays at
    // 10, since setting m_fontSize to 16 above did not touch the map.
    e->StoreBreakpointData();
    EXPECT_EQ(Stored(*e, u"768"), "16");
    EXPECT_EQ(Stored(*e, u"-1"), "10");
    EXPECT_EQ(e->m_breakpointData.GetCount(), 2);
}

TEST(BreakpointCss, StoreThenLoadRoundTrip) {
    Extension e = NewExtension();
    e->LoadBreakpointData(768, 0);
    e->m_style.m_fontSize = 14;
    e->StoreBreakpointData();
    // Loading replaces m_fontSize, so the 14 would be lost had it not been stored first.
    e->LoadBreakpointData(-1, 0);
    EXPECT_EQ(e->m_style.m_fontSize, 10);
    // With -1 current and 10 in force, the sheet for 768 still comes from its own entry: 14 gives
    // 18.67, so 19.
    EXPECT_EQ(Utf8(e->GetBreakPointCSS(0, 0, 768, 0)), Sheet("19"));
    EXPECT_EQ(Utf8(e->GetBreakPointCSS(0, 0, -1, 0)), Sheet("13"));
    e->LoadBreakpointData(768, 0);
    EXPECT_EQ(e->m_style.m_fontSize, 14);
    EXPECT_EQ(Utf8(e->GetBreakPointCSS(0, 0, 768, 0)), Sheet("19"));

    // Storing again replaces the value of the entry.
    e->m_style.m_fontSize = 20;
    e->StoreBreakpointData();
    EXPECT_EQ(Stored(*e, u"768"), "20");
    EXPECT_EQ(e->m_breakpointData.GetCount(), 2);
}

TEST(BreakpointCss, SetDefaultsStoresUnderTheCurrentBreakpoint) {
    Extension e = NewExtension();
    e->LoadBreakpointData(768, 0);
    e->m_style.m_fontSize = 30;
    // Resets the font size to 10 and writes it to the entry of the current breakpoint, which stays
    // 768; the 30 set above is gone.
    e->SetDefaults();
    EXPECT_EQ(e->m_breakpoint, 768);
    EXPECT_EQ(Stored(*e, u"768"), "10");
}

TEST(BreakpointCss, UnusedArgumentsHaveNoEffect) {
    Extension e = NewExtension();
    e->m_breakpointData.SetAt(u"320", u"24");
    // Includes 320, which is also a key, and both ends of int. The lowest value is written as a
    // subtraction because 2147483648 does not fit an int literal.
    const int others[] = {0, -1, 1, 320, 2147483647, -2147483647 - 1};
    for (int a : others) {
        EXPECT_EQ(Utf8(e->GetBreakPointCSS(a, a, 320, a)), Sheet("32")) << a;
        EXPECT_EQ(Utf8(e->GetBreakPointCSS(a, ~a, -1, a)), Sheet("13")) << a;
    }
    for (int a : others) {
        // A new object for each value, because loading changes the current breakpoint and the font
        // size.
        Extension f = NewExtension();
        f->m_breakpointData.SetAt(u"320", u"24");
        f->LoadBreakpointData(320, a);
        EXPECT_EQ(f->m_style.m_fontSize, 24) << a;
        EXPECT_EQ(f->m_breakpoint, 320) << a;
        EXPECT_EQ(f->m_breakpointData.GetCount(), 2) << a;
    }
}

TEST(BreakpointCss, KeysAreDecimalTextOfTheNumber) {
    Extension e = NewExtension();
    e->m_breakpointData.SetAt(u"0768", u"20"); // not the key of 768
    e->m_breakpointData.SetAt(u"-2147483648", u"8");
    // The lookup compares text, so "0768" is not found for 768 and the current size 10 gives 13.
    EXPECT_EQ(Utf8(e->GetBreakPointCSS(0, 0, 768, 0)), Sheet("13"));
    // The lowest int has no positive counterpart, so making its key must not rely on negating it.
    // Its entry 8 gives 10.67, so 11.
    EXPECT_EQ(Utf8(e->GetBreakPointCSS(0, 0, -2147483647 - 1, 0)), Sheet("11"));
}
