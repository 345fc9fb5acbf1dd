#include "framework/CString.h"

#include <gtest/gtest.h>

TEST(CString, FindMidLeftRightAtEdges) {
    CString s(u"file://C:\\a\\b.pdf");
    EXPECT_EQ(s.Find(u"file://"), 0);
    EXPECT_EQ(s.Find(u"zz"), -1);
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
    EXPECT_EQ(s.Replace(u"", u"x"), 0);
    CString t(u"  \t x y \r\n");
    t.Trim();
    EXPECT_EQ(t, CString(u"x y"));
    CString f(u"8000.");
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
    EXPECT_EQ(s.ToUtf8(), utf8);
}

TEST(CString, AppendIsAmortised) {
    CString s;
    for (int i = 0; i < 100000; ++i)
        s += u'x';
    EXPECT_EQ(s.GetLength(), 100000);
}
