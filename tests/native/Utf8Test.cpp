// Strict UTF-8 decoding and encoding of CString: the classic well-formed and
// ill-formed cases, and a site structure with damaged bytes.
#include "model/CXmlDocument.h"
#include "framework/CString.h"

#include <gtest/gtest.h>

namespace {
const char16_t R = 0xFFFD; // the replacement character

struct DecodeCase {
    const char* what;
    std::string bytes;
    std::u16string text;
};

const DecodeCase kDecodeCases[] = {
    {"ASCII", "a<b/>", u"a<b/>"},
    {"a real NUL byte", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    {"two bytes", "\xC3\xA9", u"\u00E9"},
    {"three bytes", "\xE2\x82\xAC", u"\u20AC"},
    {"byte-order mark", "\xEF\xBB\xBF", u"\uFEFF"},
    {"U+FFFF", "\xEF\xBF\xBF", u"\uFFFF"},
    {"four bytes", "\xF0\x9F\x98\x80", u"\U0001F600"},
    {"the last code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    {"lowest of each length", "\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80", u"\u0080\u0800\U00010000"},
    // Past U+10FFFF: no terminator, no "<".
    {"F4 90 80 80", "\xF4\x90\x80\x80", {R, R, R, R}},
    {"F4 90 80 BC", "\xF4\x90\x80\xBC", {R, R, R, R}},
    {"F5 lead", "\xF5\x80\x80\x80", {R, R, R, R}},
    // Overlong forms of "/", NUL and "<".
    {"C0 AF", "\xC0\xAF", {R, R}},
    {"C1 BC", "\xC1\xBC", {R, R}},
    {"C0 80", "\xC0\x80", {R, R}},
    {"E0 80 AF", "\xE0\x80\xAF", {R, R, R}},
    {"E0 9F BF", "\xE0\x9F\xBF", {R, R, R}},
    {"F0 80 80 AF", "\xF0\x80\x80\xAF", {R, R, R, R}},
    {"F0 8F BF BF", "\xF0\x8F\xBF\xBF", {R, R, R, R}},
    // Surrogates written out as UTF-8, alone and as a pair.
    {"ED A0 80", "\xED\xA0\x80", {R, R, R}},
    {"ED BF BF", "\xED\xBF\xBF", {R, R, R}},
    {"ED A0 BD ED B8 80", "\xED\xA0\xBD\xED\xB8\x80", {R, R, R, R, R, R}},
    {"ED 9F BF is U+D7FF", "\xED\x9F\xBF", u"\uD7FF"},
    // Stray and missing continuation bytes; a cut sequence is one U+FFFD.
    {"lone continuation", "\x80", {R}},
    {"continuations", "\x80\xBF\x41", {R, R, u'A'}},
    {"cut at the end", "\xE2\x82", {R}},
    {"cut before ASCII", "\xE2\x82<", {R, u'<'}},
    {"cut four", "\xF0\x9F\x98>", {R, u'>'}},
    {"lead after lead", "\xC3\xC3\xA9", {R, u'\u00E9'}},
    {"five and six bytes", "\xF8\x88\x80\x80\x80\xFC", {R, R, R, R, R, R}},
    {"FE FF", "\xFE\xFF", {R, R}},
};

TEST(Utf8, DecodesStrictly) {
    for (const DecodeCase& c : kDecodeCases)
        EXPECT_EQ(CString::FromUtf8(c.bytes).Str(), c.text) << c.what;
}

TEST(Utf8, EncodesValidTextAndReplacesLoneSurrogates) {
    struct Case {
        std::u16string text;
        std::string bytes;
        bool valid; // no lone surrogate: decoding gives the text back
    };
    const Case cases[] = {
        {u"a\u00E9\u20AC\U0001F600", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true},
        {{0xD800}, "\xEF\xBF\xBD", false},
        {{0xDC00, u'A'},
         "\xEF\xBF\xBD"
         "A",
         false},
        {{0xD83D, 0xD83D, 0xDE00}, "\xEF\xBF\xBD\xF0\x9F\x98\x80", false},
        {{u'x', 0xDBFF}, "x\xEF\xBF\xBD", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CString(c.text).ToUtf8(), c.bytes);
        if (c.valid) {
            EXPECT_EQ(CString::FromUtf8(c.bytes).Str(), c.text);
        }
    }
}

TEST(Utf8, DamagedBytesInASiteStructureMakeNoMarkup) {
    // Once, F4 90 80 80 ended the parse (U+0000) and C0 AF closed the tag
    // ("/"): both pages are there, with U+FFFD in their names.
    CXmlDocument doc;
    doc.Parse(
        CString::FromUtf8("<site><page name=\"a\xF4\x90\x80\x80\"/>"
                          "<page name=\"b\xC0\xAF\xF4\x90\x80\xBC\" url=\"./b.html\"/></site>"));
    EXPECT_EQ(doc.m_root.m_name, u"site");
    CXmlNode* first = doc.GetFirstChild(&doc.m_root);
    CXmlNode* second = doc.GetNextChild(&doc.m_root);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(doc.GetNextChild(&doc.m_root), nullptr);
    EXPECT_EQ(CXmlDocument::GetAttribute(first, u"name").Str(), (std::u16string{u'a', R, R, R, R}));
    EXPECT_EQ(CXmlDocument::GetAttribute(second, u"name").Str(),
              (std::u16string{u'b', R, R, R, R, R, R}));
    EXPECT_EQ(CXmlDocument::GetAttribute(second, u"url"), u"./b.html");
}
} // namespace
