// GetHtml and GetHeaderHtml, compared character by character.
#include "OutputTestSupport.h"

#include <gtest/gtest.h>

using namespace output_test;

namespace {
const char* const kOpening = "<div id=\"$ID$-button\"><div class=\"menu-icon\"></div></div>\r\n"
                             "<div id=\"$ID$-menu\">\r\n";
const char* const kDefaultInput =
    "<input type=\"text\" placeholder=\"Search...\" id=\"$ID$-input\">\r\n";
const char* const kClosing = "</div>\r\n";

// The markup of an object whose only top-level item is the given one.
std::string HtmlOfOneItem(const CMenuItem& item, std::vector<const char16_t*> folders = {}) {
    Extension e = NewExtension();
    e->m_items.RemoveAll();
    e->m_items.Add(item);
    SetPublishFolders(*e, folders);
    return Utf8(e->GetHtml(u""));
}
} // namespace

TEST(MenuMarkup, NewObjectGivesTheDefaultMarkup) {
    Extension e = NewExtension();
    EXPECT_EQ(Lines(Utf8(e->GetHtml(u""))),
              Lines("<div id=\"$ID$-button\"><div class=\"menu-icon\"></div></div>\r\n"
                    "<div id=\"$ID$-menu\">\r\n"
                    "<input type=\"text\" placeholder=\"Search...\" id=\"$ID$-input\">\r\n"
                    "<a href=\"#\">Home</a>\r\n"
                    "<a href=\"#\">Blog</a>\r\n"
                    "<a href=\"#\">Contact</a>\r\n"
                    "<a href=\"#\">Work</a>\r\n"
                    "<a href=\"#\">About</a>\r\n"
                    "</div>\r\n"));
    // The argument plays no part, and nothing the call does shows in a second call.
    EXPECT_EQ(e->GetHtml(u"anything"), e->GetHtml(nullptr));
    EXPECT_EQ(e->GetHtml(u""), e->GetHtml(u""));
}

TEST(MenuMarkup, LinkLines) {
    const struct {
        const char* what;
        CMenuItem item;
        std::vector<const char16_t*> folders;
        const char* line;
    } cases[] = {
        {"link, target and icon",
         Item(u"Home", u"page2.html", u"_blank", u"home"),
         {},
         "<a href=\"page2.html\" target=\"_blank\"><i class=\"fa fa-home fa-icon\">&nbsp;</i>"
         "Home</a>\r\n"},
        {"link only",
         Item(u"Blog", u"http://example.com/blog"),
         {},
         "<a href=\"http://example.com/blog\">Blog</a>\r\n"},
        {"link and target",
         Item(u"Top", u"./index.html", u"_top"),
         {},
         "<a href=\"./index.html\" target=\"_top\">Top</a>\r\n"},
        {"link and icon",
         Item(u"Mail", u"mailto:a@b.c", u"", u"envelope"),
         {},
         "<a href=\"mailto:a@b.c\"><i class=\"fa fa-envelope fa-icon\">&nbsp;</i>Mail</a>\r\n"},
        {"HTTP:// links nowhere, its target is dropped",
         Item(u"X", u"HTTP://", u"_blank"),
         {},
         "<a href=\"#\">X</a>\r\n"},
        {"http:// links nowhere",
         Item(u"X", u"http://", u"_self", u"star"),
         {},
         "<a href=\"#\"><i class=\"fa fa-star fa-icon\">&nbsp;</i>X</a>\r\n"},
        {"Http:// links nowhere", Item(u"X", u"Http://"), {}, "<a href=\"#\">X</a>\r\n"},
        {"http://x links somewhere", Item(u"X", u"http://x"), {}, "<a href=\"http://x\">X</a>\r\n"},
        {"empty link with an icon",
         Item(u"Home", u"", u"", u"home"),
         {},
         "<a href=\"#\"><i class=\"fa fa-home fa-icon\">&nbsp;</i>Home</a>\r\n"},
        {"empty link with a target",
         Item(u"Home", u"", u"_blank"),
         {},
         "<a href=\"#\">Home</a>\r\n"},
        {"local file with a folder for its extension",
         Item(u"Report", u"file://C:\\docs\\report.pdf"),
         {u"pdf|files"},
         "<a href=\"./files/report.pdf\">Report</a>\r\n"},
        {"local file without a folder",
         Item(u"Report", u"file://C:\\docs\\report.pdf"),
         {u"png|images"},
         "<a href=\"./report.pdf\">Report</a>\r\n"},
        {"local file, folder names are lower-cased",
         Item(u"Report", u"file://C:\\Docs\\Report.PDF", u"_blank"),
         {u"PDF|Files"},
         "<a href=\"./files/Report.PDF\" target=\"_blank\">Report</a>\r\n"},
        {"a rewritten link longer than the stored one",
         Item(u"R", u"file://\\r.pdf"),
         {u"pdf|a-long-folder-name"},
         "<a href=\"./a-long-folder-name/r.pdf\">R</a>\r\n"},
        {"file:// inside a web address is no local file",
         Item(u"W", u"https://example.com/?u=file://C:\\secret.txt"),
         {u"txt|files"},
         "<a href=\"https://example.com/?u=file://C:\\secret.txt\">W</a>\r\n"},
        {"a publish folder that climbs out is passed over",
         Item(u"R", u"file://C:\\docs\\r.pdf"),
         {u"pdf|..\\..\\x"},
         "<a href=\"./r.pdf\">R</a>\r\n"},
        {"file:// without a backslash stays",
         Item(u"R", u"file://report.pdf"),
         {u"pdf|files"},
         "<a href=\"file://report.pdf\">R</a>\r\n"},
        {"stored texts go in unescaped",
         Item(u"<b>Fish & \"Chips\"</b>", u"a.html?x=1&y=\"2\"", u"a\"b", u"x\" y"),
         {},
         "<a href=\"a.html?x=1&y=\"2\"\" target=\"a\"b\"><i class=\"fa fa-x\" y fa-icon\">"
         "&nbsp;</i><b>Fish & \"Chips\"</b></a>\r\n"},
        {"texts are not trimmed",
         Item(u"  padded  ", u" a.html "),
         {},
         "<a href=\" a.html \">  padded  </a>\r\n"},
        {"empty text", Item(u"", u"a.html"), {}, "<a href=\"a.html\"></a>\r\n"},
        {"non-ASCII text",
         Item(u"Caf\u00E9 \u65E5\u672C", u"caf\u00E9.html"),
         {},
         "<a href=\"caf\xC3\xA9.html\">Caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC</a>\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HtmlOfOneItem(c.item, c.folders),
                  std::string(kOpening) + kDefaultInput + c.line + kClosing)
            << c.what;
}

TEST(MenuMarkup, NestedItemsNeverAppear) {
    Extension e = NewExtension();
    e->m_items.RemoveAll();
    CMenuItem work = Item(u"Work", u"work.html");
    CMenuItem child = Item(u"Child", u"child.html", u"_blank", u"star");
    child.m_children.Add(Item(u"Grandchild", u"file://C:\\x\\a.zip"));
    work.m_children.Add(child);
    e->m_items.Add(work);
    e->m_items.Add(Item(u"About"));
    EXPECT_EQ(Utf8(e->GetHtml(u"")), std::string(kOpening) + kDefaultInput +
                                         "<a href=\"work.html\">Work</a>\r\n"
                                         "<a href=\"#\">About</a>\r\n" +
                                         kClosing);
}

TEST(MenuMarkup, NoItemsAndPlaceholders) {
    Extension e = NewExtension();
    e->m_items.RemoveAll();
    EXPECT_EQ(Utf8(e->GetHtml(u"")), std::string(kOpening) + kDefaultInput + kClosing);

    const struct {
        const char16_t* placeholder;
        const char* line;
    } cases[] = {
        {u"", "<input type=\"text\" placeholder=\"\" id=\"$ID$-input\">\r\n"},
        {u"Find \"it\" <now>",
         "<input type=\"text\" placeholder=\"Find \"it\" <now>\" id=\"$ID$-input\">\r\n"},
        {u" Suchen\u2026 ", "<input type=\"text\" placeholder=\" Suchen\xE2\x80\xA6 \" "
                            "id=\"$ID$-input\">\r\n"},
    };
    for (const auto& c : cases) {
        e->m_style.m_placeholder = c.placeholder;
        EXPECT_EQ(Utf8(e->GetHtml(u"")), std::string(kOpening) + c.line + kClosing);
    }
}

TEST(MenuMarkup, LookupLowerCasesThePublishFoldersAndNothingElse) {
    Extension e = NewExtension();
    e->m_items[0].m_url = u"file://C:\\a\\b.PDF";
    SetPublishFolders(*e, {u"PDF|Files", u"PNG|Images"});
    CString before = e->GetHtml(u"");
    EXPECT_EQ(e->m_publishFolders[0], CString(u"pdf|files"));
    EXPECT_EQ(e->m_publishFolders[1], CString(u"png|images"));
    EXPECT_EQ(e->m_items[0].m_url, CString(u"file://C:\\a\\b.PDF"));
    EXPECT_EQ(e->GetHtml(u""), before);
}

TEST(MenuMarkup, HeaderHtmlIsEmpty) {
    Extension e = NewExtension();
    EXPECT_TRUE(e->GetHeaderHtml().IsEmpty());
    e->m_items[0].m_icon = u"home";
    e->m_style.m_placeholder = u"x";
    EXPECT_TRUE(e->GetHeaderHtml().IsEmpty());
}

TEST(MenuMarkup, LongMenusKeepEveryLineInOrder) {
    for (int count : {1, 7, 8, 9, 100, 3000}) {
        Extension e = NewExtension();
        e->m_items.RemoveAll();
        std::string expected = std::string(kOpening) + kDefaultInput;
        for (int i = 0; i < count; ++i) {
            std::string n = std::to_string(i);
            CMenuItem& item = e->m_items.AddNew();
            item.m_text = CString::FromUtf8("Entry " + n);
            if (i % 2) {
                item.m_url = CString::FromUtf8("file://C:\\d\\f" + n + ".pdf");
                expected += "<a href=\"./files/f" + n + ".pdf\">Entry " + n + "</a>\r\n";
            } else {
                expected += "<a href=\"#\">Entry " + n + "</a>\r\n";
            }
        }
        SetPublishFolders(*e, {u"pdf|files"});
        EXPECT_EQ(Utf8(e->GetHtml(u"")), expected + kClosing) << count << " items";
    }
}
