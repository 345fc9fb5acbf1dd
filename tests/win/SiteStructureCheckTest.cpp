// The driver's check of a site structure file: where reading stops, and
// why, for texts the library's lenient parser would take without a word.
#include "host/SiteStructureCheck.h"

#include <gtest/gtest.h>

// Each text goes through Problem and its whole message is compared, so the position and the
// wording are both fixed here. An empty message stands for a well-formed site structure. Changing
// a message or how positions are counted means changing this table too.
TEST(SiteStructureCheck, SaysWhereReadingStopped) {
    // Lines and columns count from 1, and a text that ends too early is reported one past its last
    // character: "just some words" has 15 characters and gives column 16. A bad attribute value is
    // reported at its opening quote, not at the wrong character: in the "a>b" case <site> takes 6
    // columns and <page name= takes 11, so the quote is column 18.
    const struct {
        const char16_t* text;
        const char16_t* problem; // empty: a site structure
    } cases[] = {
        {u"<site><folder name=\"Blog\"><page name=\"News\" url=\"./news.html\"/></folder>"
         u"<page name=\"Home\" url=\"./index.html\" current_page=\"true\"><bookmark name=\"top\"/>"
         u"</page></site>",
         u""},
        {u"<?xml version=\"1.0\"?>\r\n<!-- the site -->\r\n<site>\r\n  <page name = \"A\" />\r\n"
         u"</site>\r\n",
         u""},
        {u"<site/>", u""},
        {u"", u"reading stopped at line 1, column 1: no element"},
        {u"just some words", u"reading stopped at line 1, column 16: no element"},
        {u"<site><page name=\"a\"/></page></site>",
         u"reading stopped at line 1, column 23: '</page>' closes no open element of that name"},
        {u"<site>\n  <page name=\"a\">\n</site>",
         u"reading stopped at line 3, column 1: '</site>' closes no open element of that name"},
        {u"<site><page name=\"a\"/>",
         u"reading stopped at line 1, column 23: the element 'site' is not closed"},
        {u"<site><page name='a'/></site>",
         u"reading stopped at line 1, column 18: an attribute value that is not in double quotes"},
        {u"<site><page name=\"a>b\"/></site>",
         u"reading stopped at line 1, column 18: an attribute value with '<' or '>' in it"},
        {u"<site><page name=\"a/></site>",
         u"reading stopped at line 1, column 18: an attribute value with '<' or '>' in it"},
        {u"<site><page name=\"a",
         u"reading stopped at line 1, column 18: an attribute value that is not closed"},
        {u"<site><page name></site>",
         u"reading stopped at line 1, column 17: an attribute without '=' and a value"},
        {u"<site><page name=\"a\"url=\"b\"/></site>",
         u"reading stopped at line 1, column 21: a tag that holds something other than "
         u"name=\"value\" pairs"},
        {u"<site><page", u"reading stopped at line 1, column 12: a tag that is not closed"},
        {u"<site>a > b</site>", u"reading stopped at line 1, column 9: a '>' outside a tag"},
        {u"<site>< page/></site>",
         u"reading stopped at line 1, column 7: a '<' that starts no element"},
        {u"<site></site><site></site>",
         u"reading stopped at line 1, column 14: a second top element after the first one closed"},
        {u"<site><!-- open", u"reading stopped at line 1, column 7: a comment that is not closed"},
        {u"<?xml", u"reading stopped at line 1, column 1: a declaration that is not closed"},
    };
    // EXPECT lets the remaining cases run after a mismatch, and the streamed text tells which case
    // failed.
    for (const auto& c : cases)
        EXPECT_EQ(SiteStructureCheck::Problem(c.text), CString(c.problem))
            << CString(c.text).ToUtf8();
}

// No time is measured: a check that went over the text again for each level would still pass, only
// much more slowly.
TEST(SiteStructureCheck, ALongNestingCostsOnePass) {
    // Ten thousand nested folders, well formed, then one left open.
    CString text;
    // Each opening tag has 17 characters and each closing tag 9, so the loops build 260000
    // characters on one line.
    for (int i = 0; i < 10000; ++i)
        text += u"<folder name=\"f\">";
    for (int i = 0; i < 10000; ++i)
        text += u"</folder>";
    EXPECT_EQ(SiteStructureCheck::Problem(text), CString());
    // The 6 characters of the unclosed <site> make 260006, so the end of the text is column
    // 260007.
    text = u"<site>" + text;
    EXPECT_EQ(SiteStructureCheck::Problem(text),
              CString(u"reading stopped at line 1, column 260007: the element 'site' is not "
                      u"closed"));
}
