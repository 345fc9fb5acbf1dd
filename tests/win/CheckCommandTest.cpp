// corvale-host check, and the warnings of publish, on one table of links:
// which items lead nowhere, with their numbers, texts, links and reasons.
#include "ProcessRunner.h"
#include "TestProjects.h"
#include "tests/common/RepositoryPath.h"

#include <gtest/gtest.h>

namespace {
// The pages a link can name here are "index" and "shop/lamps", the second with the bookmark
// "prices". The pages "offers" and "old", which some items link to, are left out on purpose.
const char kSite[] = "<site><page name=\"Home\" url=\"./index.html\"/>"
                     "<folder name=\"Shop\"><page name=\"Lamps\" url=\"./shop/lamps.html\">"
                     "<bookmark name=\"prices\"/></page></folder></site>";

// A project whose items cover every kind of link, one nested, with a file
// that is there and one that is not in the folder.
struct LinkProject {
    // Must stay the first member: the paths below are built from it, and members are initialised
    // in the order of their declaration.
    TempFolder folder;
    CString project = folder.File(u"links.cvlh");
    CString site = folder.File(u"site.xml");
    CString present = folder.File(u"price list.pdf");
    CString missing = folder.File(u"gone.pdf");

    // Without problems, four items are left out: the three that lead nowhere and the price list,
    // whose file does exist.
    explicit LinkProject(bool withProblems = true) {
        WriteFileBytes(present, {'%', 'P', 'D', 'F'});
        // The size less one leaves out the terminating null of the literal, which is not part of
        // the markup.
        WriteFileBytes(site, std::vector<BYTE>(kSite, kSite + sizeof kSite - 1));
        Extension e(new CVelmoraExtension);
        // Drops the items a new object may start with, so the numbers in the output count just
        // those added below.
        e->m_items.RemoveAll();
        auto add = [](CMenuItemArray& list, const char16_t* text, const CString& url) {
            CMenuItem& item = list.AddNew();
            item.m_text = text;
            item.m_url = url;
            return &item;
        };
        add(e->m_items, u"Home page", u"./index.html");
        // The children are added through this pointer before the next top-level item is, so it is
        // not used after e->m_items has grown, which may move the elements of an array.
        CMenuItem* shop = add(e->m_items, u"Shop", u"./shop/lamps.html#prices");
        if (withProblems) {
            add(shop->m_children, u"Old offers", u"./shop/offers.html");
            add(shop->m_children, u"Price list", u"file://" + present);
            add(e->m_items, u"Gone file", u"file://" + missing);
        }
        // A web address, a mail address and an empty link: none of the three is expected in the
        // output, whether or not it leads anywhere.
        add(e->m_items, u"Web", u"http://example.com/nothing.html");
        add(e->m_items, u"Mail", u"mailto:shop@example.com");
        add(e->m_items, u"Nothing", u"");
        if (withProblems)
            add(e->m_items, u"Old page \u00E9t\u00E9", u"./old.html#top");
        WriteFileBytes(project, ProjectFileBytes(RECT{0, 0, 40, 40}, StoredRecord(*e)));
    }
};
} // namespace

// Items are numbered from zero with children directly after their parent: Home page 0, Shop 1, Old
// offers 2, Price list 3, Gone file 4, Web 5, Mail 6, Nothing 7, Old page 8. The nested items
// therefore shift the number of each item after them.
TEST(CheckCommand, PrintsEachItemThatLeadsNowhereAndExitsOne) {
    LinkProject p;
    const std::string gone = p.missing.ToUtf8();
    ProcessResult r = RunHost({u"check", p.project, u"--site", p.site});
    EXPECT_EQ(r.exitCode, 1u) << r.err;
    // Links that lead nowhere are the result of the command, so they go to standard output
    // although the status is 1.
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "2\tOld offers\t./shop/offers.html\tNo page \"offers\" in this site\n"
              "4\tGone file\tfile://" +
                  gone + "\tFile not found: " + gone +
                  "\n"
                  "8\tOld page \xC3\xA9t\xC3\xA9\t./old.html#top\tNo page \"old\" in this site\n");

    // Without a site structure only the files are told.
    r = RunHost({u"check", p.project});
    EXPECT_EQ(r.exitCode, 1u) << r.err;
    EXPECT_EQ(r.out, "4\tGone file\tfile://" + gone + "\tFile not found: " + gone + "\n");
}

TEST(CheckCommand, ExitsZeroWhenEveryLinkLeadsSomewhere) {
    LinkProject p(false);
    ProcessResult r = RunHost({u"check", p.project, u"--site", p.site});
    EXPECT_EQ(r.exitCode, 0u) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
}

// A wrong command line exits with 2. A file that cannot be used exits with 1, the same status as a
// link that leads nowhere, so the message on standard error is what tells those two apart.
TEST(CheckCommand, BadInputIsReported) {
    LinkProject p;
    const std::string hint = "Try 'corvale-host check --help' for its usage.\n";
    const struct {
        std::vector<CString> args;
        std::string error;
    } usage[] = {
        {{u"check"}, "corvale-host: missing PROJECT\n" + hint},
        {{u"check", p.project, u"extra"}, "corvale-host: unexpected argument 'extra'\n" + hint},
        {{u"check", p.project, u"--site"},
         "corvale-host: option '--site' needs a value (SITE.xml)\n" + hint},
    };
    for (const auto& c : usage) {
        SCOPED_TRACE(c.error);
        ProcessResult r = RunHost(c.args);
        EXPECT_EQ(r.exitCode, 2u);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.error);
    }
    const struct {
        std::vector<CString> args;
        std::string error;
    } failures[] = {
        {{u"check", p.project, u"--site", p.folder.File(u"none.xml")}, "none.xml"},
        {{u"check", p.folder.File(u"none.cvlh")}, "none.cvlh"},
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(c.error);
        ProcessResult r = RunHost(c.args);
        EXPECT_EQ(r.exitCode, 1u);
        EXPECT_TRUE(FailedWithOneLine(r, c.error));
    }
}

// The lines of check appear here after the prefix "corvale-host: warning: ". They go to standard
// error and leave the status at 0, so standard output holds nothing but the path of the page
// written.
TEST(CheckCommand, PublishWarnsOfTheSameItemsAndStillPublishes) {
    LinkProject p;
    const std::string gone = p.missing.ToUtf8();
    const CString out = p.folder.File(u"site");
    ProcessResult r = RunHost({u"publish", p.project, out, u"--site", p.site, u"--assets",
                               CString::FromUtf8(RepositoryPath("node_modules"))});
    EXPECT_EQ(r.exitCode, 0u) << r.err;
    EXPECT_EQ(r.out, (out + u"\\index.html\n").ToUtf8());
    EXPECT_EQ(r.err,
              "corvale-host: warning: 2\tOld offers\t./shop/offers.html\tNo page \"offers\" in "
              "this site\n"
              "corvale-host: warning: 4\tGone file\tfile://" +
                  gone + "\tFile not found: " + gone +
                  "\n"
                  "corvale-host: warning: 8\tOld page \xC3\xA9t\xC3\xA9\t./old.html#top\tNo page "
                  "\"old\" in this site\n");
    EXPECT_FALSE(ReadFileBytes(out + u"\\index.html").empty());
    // Four bytes are the "%PDF" that LinkProject wrote, so the size shows that the content arrived
    // and not just the name.
    EXPECT_EQ(ReadFileBytes(out + u"\\files\\price list.pdf").size(), 4u)
        << "the file that is there is copied";
}
