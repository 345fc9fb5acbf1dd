/*
 * Checks the string class at its edges: searching and cutting, case mapping, formatting, UTF-8
 * conversion and the handling of its storage. Lengths and positions count UTF-16 units, and nulls
 * inside a text are ordinary characters. Each test builds its own strings, but empty ones share a
 * single text, so a change must first give a string storage of its own. The last test covers
 * operations whose source lies inside the string being changed.
 */
#include "framework/CString.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

TEST(CString, FindMidLeftRightAtEdges) {
    CString s(u"file://C:\\a\\b.pdf");
    EXPECT_EQ(s.Find(u"file://"), 0);
    EXPECT_EQ(s.Find(u"zz"), -1);
    // A start or count outside the text is tolerated: searches find nothing, and cuts give an
    // empty text or stop at its ends.
    EXPECT_EQ(s.Find(u'a', 100), -1);
    EXPECT_EQ(s.ReverseFind(u'\\'), 11);
    EXPECT_EQ(s.Mid(12), CString(u"b.pdf"));
    EXPECT_EQ(s.Mid(100), CString());
    EXPECT_EQ(s.Mid(2, 0), CString());
    EXPECT_EQ(s.Left(-1), CString());
    EXPECT_EQ(s.Right(3), CString(u"pdf"));
    EXPECT_EQ(s.Right(100), s);
}

TEST(CString, CaseMappingCoversLatinGreekCyrillic) {
    // A fixed distance is not enough here. U+00D7 lies among the Latin capitals but has no lower
    // case; U+0410 moves by 0x20 and U+0401 by 0x50; U+0100 and U+0139 both move by one, though
    // one is even and the other odd.
    CString s(u"ABC\u00C4\u00D7\u0391\u0410\u0401\u0100\u0139z");
    s.MakeLower();
    EXPECT_EQ(s, CString(u"abc\u00E4\u00D7\u03B1\u0430\u0451\u0101\u013Az"));
    s.MakeUpper();
    EXPECT_EQ(s, CString(u"ABC\u00C4\u00D7\u0391\u0410\u0401\u0100\u0139Z"));
    EXPECT_EQ(CString(u"HTTP://").CompareNoCase(u"http://"), 0);
    EXPECT_NE(CString(u"http:/").CompareNoCase(u"http://"), 0);
}

TEST(CString, ReplaceTrimAndRemove) {
    CString s(u"a--b--c");
    EXPECT_EQ(s.Replace(u"--", u"+"), 2);
    EXPECT_EQ(s, CString(u"a+b+c"));
    // An empty search text matches nothing, so the text is left alone.
    EXPECT_EQ(s.Replace(u"", u"x"), 0);
    CString t(u"  \t x y \r\n");
    t.Trim();
    EXPECT_EQ(t, CString(u"x y"));
    CString f(u"8000.");
    // The argument is a set of characters, not a suffix: the point goes first, then all three
    // zeros before it.
    f.TrimRight(u".0");
    EXPECT_EQ(f, CString(u"8"));
    CString r(u"a.b.c");
    EXPECT_EQ(r.Remove(u'.'), 2);
    EXPECT_EQ(r, CString(u"abc"));
}

TEST(CString, FormatNumbers) {
    CString s;
    s.Format(u"#%02X%02X%02X", 0x4Cu, 0xAFu, 0x50u);
    EXPECT_EQ(s, CString(u"#4CAF50"));
    s.Format(u"%.4f", 4.8f);
    EXPECT_EQ(s, CString(u"4.8000"));
    s.Format(u"%d", -2147483647 - 1);
    EXPECT_EQ(s, CString(u"-2147483648"));
}

TEST(CString, Utf8RoundTripIncludingSurrogates) {
    std::string utf8 = "Men\xC3\xBC \xE2\x82\xAC \xF0\x9F\x98\x80";
    CString s = CString::FromUtf8(utf8);
    EXPECT_EQ(s.GetLength(), 9); // M e n ü space € space + surrogate pair
    // The surrogate pair must be joined again into one four-byte sequence, not written as two of
    // three bytes.
    EXPECT_EQ(s.ToUtf8(), utf8);
}

TEST(CString, AppendIsAmortised) {
    CString s;
    // Only the length is asserted. Copying the whole text at each append would move about 5
    // billion characters and show as a slow run.
    for (int i = 0; i < 100000; ++i)
        s += u'x';
    EXPECT_EQ(s.GetLength(), 100000);
}

TEST(CString, AnEmptyTextIsOnePointerToOneSharedEmptyText) {
    static_assert(sizeof(CString) == sizeof(void*), "a text is one pointer");
    const CString made, fromNull(static_cast<const char16_t*>(nullptr)), fromLiteral(u""),
        cut(u"abc", 0), repeated(u'x', 0);
    CString emptied(u"some text");
    emptied.Empty();
    CString trimmed(u"   ");
    trimmed.Trim();
    CString moved(u"moved");
    CString target(std::move(moved));
    const char16_t* shared = made.GetString();
    for (const CString* s : std::initializer_list<const CString*>{
             &fromNull, &fromLiteral, &cut, &repeated, &emptied, &trimmed, &moved}) {
        EXPECT_TRUE(s->IsEmpty());
        // Compares addresses, not contents: every way to an empty text, being moved from included,
        // must end at the same shared one.
        EXPECT_EQ(s->GetString(), shared);
        EXPECT_EQ(s->GetString()[0], u'\0');
    }
    // Changing a copy of an empty text never writes into the shared one.
    CString copy = made;
    copy += u'a';
    copy.MakeUpper();
    EXPECT_EQ(copy, CString(u"A"));
    EXPECT_EQ(shared[0], u'\0');
    EXPECT_EQ(target, CString(u"moved"));
}

TEST(CString, AppendingPartsOfItselfAndFillingABuffer) {
    CString s(u"abc");
    s += s; // the room grows while the text appended lies in it
    EXPECT_EQ(s, CString(u"abcabc"));
    // Appends "bcab", read from the string's own storage, which must stay readable until the copy
    // is done even if the string grows.
    s.Append(s.GetString() + 1, 4);
    EXPECT_EQ(s, CString(u"abcabcbcab"));
    s = s.GetString() + 3; // assigned from inside itself
    EXPECT_EQ(s, CString(u"abcbcab"));

    // Sets the length to 4 at once and returns room to write in; the terminator is in place
    // without a closing call.
    char16_t* buffer = s.GetBufferSetLength(4);
    for (int i = 0; i < 4; ++i)
        buffer[i] = static_cast<char16_t>(u'w' + i);
    EXPECT_EQ(s, CString(u"wxyz"));
    EXPECT_EQ(s.GetLength(), 4);
    EXPECT_EQ(s.GetString()[4], u'\0');
    s.GetBufferSetLength(0);
    EXPECT_TRUE(s.IsEmpty());
    // Embedded nulls count as characters everywhere.
    CString withNull(u"a\0b", 3);
    EXPECT_EQ(withNull.GetLength(), 3);
    EXPECT_NE(withNull, CString(u"a"));
    withNull.MakeUpper();
    EXPECT_EQ(withNull.GetAt(2), u'B');
}
