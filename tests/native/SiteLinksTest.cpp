// Links that lead nowhere, and the item made for a page of the site, on the
// Linux file system (a file link's path is used as it is).
#include "model/SiteLinks.h"
#include "model/CLinkForm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {
// The page names differ from the file names where it matters: "Home" has the url "./index.html",
// so a link to it can be found only by url. One page lies in a folder, so the search has to go
// below the top level.
const char16_t* kSite =
    u"<site><folder name=\"Products\"><page name=\"Item\" url=\"./products/item.html\">"
    u"<bookmark name=\"specs\"/></page></folder>"
    u"<page name=\"News\" url=\"./news.html\"><bookmark name=\"top\"/></page>"
    u"<page name=\"Home\" url=\"./index.html\" current_page=\"true\"/></site>";

// Gives each test a folder of its own with one existing file, and the parsed site. The links are
// checked against the real file system, so the folder must exist before the test body runs.
class SiteLinksTest : public testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X's in place and returns the same buffer.
        char pattern[] = "/tmp/corvale-links-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        m_folder = made;
        // The unnamed stream is closed at the end of the statement, so the file is on disk before
        // a test looks for it. The space in its name shows that link paths are used without
        // decoding.
        std::ofstream(m_folder + "/price list.pdf") << "%PDF";
        site.Parse(kSite);
    }
    void TearDown() override { std::system(("rm -rf '" + m_folder + "'").c_str()); }
    // An empty name gives the folder itself with a trailing slash, which serves as the case of a
    // path that exists but is no file.
    CString Path(const char* name) const { return CString::FromUtf8(m_folder + "/" + name); }

    std::string m_folder;
    CXmlDocument site;
};

// Only "./" page links and file links are judged; web, mail and smart links, and names without
// "./", pass unexamined. A bookmark is cut off before the page is looked up and is not checked
// itself: "./index.html#intro" passes although "Home" has no bookmark. The message names the page
// without folder and extension, so "./old/shop.html#cart" reports "shop".
TEST_F(SiteLinksTest, TellsEachLinkKind) {
    struct Case {
        const char* what;
        CString link;
        CString why; // empty: leads somewhere
    } cases[] = {
        {"page present", u"./news.html", u""},
        {"page present in a folder", u"./products/item.html", u""},
        {"page name compared without case", u"./NEWS.HTML", u""},
        {"page found by its url, not its name", u"./index.html", u""},
        {"url with a bookmark", u"./index.html#intro", u""},
        {"url elsewhere", u"./old/index.html", u"No page \"index\" in this site"},
        {"page missing", u"./gone.html", u"No page \"gone\" in this site"},
        {"page present with a bookmark", u"./news.html#top", u""},
        {"page missing with a bookmark", u"./old/shop.html#cart", u"No page \"shop\" in this site"},
        {"bookmark of the current page", u"#intro", u""},
        {"file present", u"file://" + Path("price list.pdf"), u""},
        {"file missing", u"file://" + Path("gone.pdf"), u"File not found: " + Path("gone.pdf")},
        {"a folder is no file", u"file://" + Path(""), u"File not found: " + Path("")},
        {"external address", u"http://example.com/gone.html", u""},
        {"mail address", u"mailto:info@example.com", u""},
        {"smart link", u"smartlink://next", u""},
        {"empty", u"", u""},
        {"relative without ./", u"gone.html", u""},
    };
    // Built once and used for all rows; the call with the index must give the same answer as the
    // one that walks the site.
    const CSiteLinkIndex index(&site);
    for (const Case& c : cases) {
        EXPECT_EQ(SiteLinks::WhyNowhere(c.link, &site).ToUtf8(), c.why.ToUtf8()) << c.what;
        EXPECT_EQ(SiteLinks::WhyNowhere(c.link, &site, index).ToUtf8(), c.why.ToUtf8())
            << c.what << " (through the index)";
    }
}

TEST(SiteLinkIndex, MatchesAsTheSiteWalkMatches) {
    CXmlDocument site;
    site.Parse(u"<site><page name=\"News\" url=\"./News.html\"/>"
               u"<folder name=\"Shop\"><page name=\"\u00C9t\u00E9\" url=\"./shop/ete.html\"/>"
               u"<other url=\"./x.html\"/></folder><page name=\"Gone\"/></site>");
    const CSiteLinkIndex index(&site);
    const struct {
        const char16_t* value;
        bool url, name;
    } cases[] = {
        {u"./news.html", true, false}, // case folded
        {u"./NEWS.HTML", true, false},
        {u"./shop/ete.html", true, false},
        {u"./x.html", true, false}, // any element, not only pages
        {u"news", false, true},
        {u"\u00E9T\u00C9", false, true}, // folded beyond ASCII as CompareNoCase folds
        {u"shop", false, true},
        {u"./gone.html", false, false},
        {u"", false, false}, // an empty value finds nothing
    };
    for (const auto& c : cases) {
        const CString value(c.value);
        EXPECT_EQ(index.HasUrl(value), c.url) << value.ToUtf8();
        EXPECT_EQ(index.HasName(value), c.name) << value.ToUtf8();
        // Ties the index to the walk, so that the table cannot be adjusted to an index that has
        // drifted away from it.
        EXPECT_EQ(index.HasUrl(value), CLinkForm::FindElement(&site, u"url", value) != nullptr);
        EXPECT_EQ(index.HasName(value), CLinkForm::FindElement(&site, u"name", value) != nullptr);
    }
    // A value that begins with U+0000 compares as empty: it matches an
    // element without the attribute ("Gone" has no url), as the walk finds.
    const CString nul(std::u16string(u"\0x", 2).c_str(), 2);
    EXPECT_EQ(index.HasUrl(nul), CLinkForm::FindElement(&site, u"url", nul) != nullptr);
    // Agreement alone would also hold if both found nothing, so the match itself is stated here.
    EXPECT_TRUE(index.HasUrl(nul));
    // An index over no site is allowed and simply finds nothing.
    const CSiteLinkIndex none(nullptr);
    EXPECT_FALSE(none.HasUrl(u"./news.html"));
}

// Without a site structure there is nothing to say that a page is missing, so page links get no
// message. This covers a null document, one never parsed and one parsed from empty text.
TEST_F(SiteLinksTest, PageLinksAreNotToldWithoutSiteStructure) {
    CXmlDocument none;
    EXPECT_FALSE(SiteLinks::HasStructure(&none));
    EXPECT_FALSE(SiteLinks::HasStructure(nullptr));
    EXPECT_EQ(SiteLinks::WhyNowhere(u"./gone.html", &none).ToUtf8(), "");
    EXPECT_EQ(SiteLinks::WhyNowhere(u"./gone.html", nullptr).ToUtf8(), "");
    none.Parse(u"");
    EXPECT_EQ(SiteLinks::WhyNowhere(u"./gone.html", &none).ToUtf8(), "");
    // Files are told all the same.
    EXPECT_EQ(SiteLinks::WhyNowhere(u"file://" + Path("x.txt"), nullptr),
              u"File not found: " + Path("x.txt"));
    // A site without pages holds none of them.
    none.Parse(u"<site/>");
    // The root element alone counts as structure, so from here on a missing page is reported.
    EXPECT_TRUE(SiteLinks::HasStructure(&none));
    EXPECT_EQ(SiteLinks::WhyNowhere(u"./news.html", &none).ToUtf8(),
              "No page \"news\" in this site");
}

// The search goes down through folders and pages only, with element names compared without case; a
// page inside another element such as "group" does not count.
TEST(SiteLinks, HasPageOnlyThroughFoldersAndPages) {
    struct Case {
        const char16_t* text;
        bool hasPage;
    } cases[] = {
        {u"", false},
        {u"<site/>", false},
        {u"<site><folder name=\"Empty\"/></site>", false},
        {u"<site><FOLDER name=\"A\"><Page name=\"P\"/></FOLDER></site>", true},
        // Below an element the dialogs do not show, nothing is shown.
        {u"<site><group><page name=\"P\"/></group></site>", false},
        {u"<site><page name=\"Home\"/></site>", true},
    };
    for (const auto& c : cases) {
        CXmlDocument site;
        site.Parse(c.text);
        // The bound of 1000 levels is far above the depth of these rows, so it does not affect
        // their results.
        EXPECT_EQ(SiteLinks::HasPage(&site, 1000), c.hasPage) << CString(c.text).ToUtf8();
    }
    EXPECT_FALSE(SiteLinks::HasPage(nullptr, 1000));

    // The bound on levels: a page three levels down.
    CXmlDocument deep;
    // The levels are counted below the root: folder 1, folder 2, page 3. A bound of 3 therefore
    // still reaches the page and a bound of 2 does not.
    deep.Parse(u"<site><folder><folder><page name=\"P\"/></folder></folder></site>");
    EXPECT_TRUE(SiteLinks::HasPage(&deep, 3));
    EXPECT_FALSE(SiteLinks::HasPage(&deep, 2));
}

TEST(SiteLinks, ItemForPageIsWhatTheItemDialogComposes) {
    CXmlDocument site;
    site.Parse(kSite);
    CXmlNode* item = CLinkForm::FindElement(&site, u"name", u"Item");
    ASSERT_NE(item, nullptr);
    // The page's name goes into both the text and its copy, and its url is taken as written. The
    // target, icon and children stay empty.
    const CMenuItem made = SiteLinks::ItemForPage(&site, item);
    EXPECT_EQ(made.m_text.ToUtf8(), "Item");
    EXPECT_EQ(made.m_textCopy.ToUtf8(), "Item");
    EXPECT_EQ(made.m_url.ToUtf8(), "./products/item.html");
    EXPECT_EQ(made.m_target.ToUtf8(), "");
    EXPECT_EQ(made.m_icon.ToUtf8(), "");
    EXPECT_EQ(made.m_children.GetSize(), 0);

    // A page without a url attribute gets an empty link, as Select Page
    // gives the dialog; the current page's bookmarks do not enter the link.
    CXmlDocument odd;
    // The page is the current one and has a bookmark but no url, so a link made from the bookmark
    // would show up here as something other than empty.
    odd.Parse(u"<site><page name=\"Bare\" current_page=\"true\"><bookmark name=\"b\"/></page>"
              u"</site>");
    CXmlNode* bare = CLinkForm::FindElement(&odd, u"name", u"Bare");
    ASSERT_NE(bare, nullptr);
    const CMenuItem plain = SiteLinks::ItemForPage(&odd, bare);
    EXPECT_EQ(plain.m_text.ToUtf8(), "Bare");
    EXPECT_EQ(plain.m_url.ToUtf8(), "");
}
} // namespace
