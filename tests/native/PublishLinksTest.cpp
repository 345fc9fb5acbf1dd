// Publish sub-folders, local-file links, and the files and fonts the page
// needs from the host.
#include "OutputTestSupport.h"

#include <gtest/gtest.h>

using namespace output_test;

namespace {
// Converts to UTF-8 std::string so a whole list can be compared with a literal vector and a
// mismatch prints readable text. Order and duplicates are kept, so each comparison checks both.
std::vector<std::string> Texts(const CStringArray& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetSize(); ++i)
        texts.push_back(list[i].ToUtf8());
    return texts;
}
} // namespace

// The extension is what follows the last dot after the last path separator, so
// "C:\a.b\noextension" has none and "b.tar.PNG" gives "png". Matching ignores case and the folder
// comes back in lower case.
TEST(PublishLinks, SubFolderByExtension) {
    // When several entries share an extension the last one decides, even with an empty folder:
    // "png|a" then "png|b" gives "b", while "png|a" then "png|" gives "". In "png|a|b" the folder
    // ends at the second bar, giving "a". The key is written without its dot, so ".png|dot" does
    // not match "x.png".
    const struct {
        // Entries of the form "extension|folder", in list order; the order matters because a later
        // match overrides an earlier one.
        std::vector<const char16_t*> folders;
        const char16_t* path;
        // The expected folder without leading or trailing separators added; empty means that the
        // file goes directly into the publish folder.
        const char* folder;
    } cases[] = {
        {{u"pdf|Files", u"png|images"}, u"C:\\a\\Report.PDF", "files"},
        {{u"pdf|Files", u"png|images"}, u"x.png", "images"},
        {{u"pdf|Files", u"png|images"}, u"x.gif", ""},
        {{u"pdf|Files", u"png|images"}, u"C:\\a.b\\noextension", ""},
        {{u"pdf|Files", u"png|images"}, u"./a.b/noextension", ""},
        {{u"pdf|Files", u"png|images"}, u"C:\\a\\b.tar.PNG", "images"},
        {{u"pdf|Files", u"png|images"}, u"file://C:\\docs\\r.pdf", "files"},
        {{u"pdf|Files", u"png|images"}, u"http://example.com/a/b.png", "images"},
        {{u"pdf|Files", u"png|images"}, u"", ""},
        {{u"pdf|Files", u"png|images"}, u".png", "images"},
        {{u"pdf|Files", u"png|images"}, u"x.", ""},
        {{u"png|a", u"png|b"}, u"x.png", "b"},
        {{u"png|a", u"png|"}, u"x.png", ""},
        {{u"png|a|b", u"gif"}, u"x.png", "a"},
        {{u"PNG|Images"}, u"x.png", "images"},
        {{u"png|Images"}, u"X.PNG", "images"},
        {{u"|root"}, u"x.", "root"},
        {{u".png|dot"}, u"x.png", ""},
        {{u"zip|Files\\Archives"}, u"a.zip", "files\\archives"},
        {{}, u"x.png", ""},
    };
    for (const auto& c : cases) {
        // A fresh object for each row, because a lookup rewrites the stored entries in lower case
        // and would otherwise carry over.
        Extension e = NewExtension();
        SetPublishFolders(*e, c.folders);
        EXPECT_EQ(e->GetPublishSubFolder(c.path).ToUtf8(), c.folder) << CString(c.path).ToUtf8();
    }
}

// The lookup has a side effect on the object: it folds the stored entries in place. Code that
// shows or saves these entries after a lookup sees the folded text.
TEST(PublishLinks, LookupsLowerCaseTheStoredEntries) {
    Extension e = NewExtension();
    SetPublishFolders(*e, {u"PDF|Files", u"Png|Images"});
    // "none" has no dot, so the call returns before it reaches the entries and their case
    // survives.
    e->GetPublishSubFolder(u"none");
    EXPECT_EQ(e->m_publishFolders[0], CString(u"PDF|Files")) << "no extension: no lookup";
    // No entry matches "txt", yet both are folded afterwards: the folding covers the entries
    // walked past and not just a match.
    e->GetPublishSubFolder(u"a.txt");
    EXPECT_EQ(e->m_publishFolders[0], CString(u"pdf|files"));
    EXPECT_EQ(e->m_publishFolders[1], CString(u"png|images"));
}

// The check looks at each path component and not at where the path ends up: "images/../x" would
// resolve below the folder but is refused for its "..". Two dots inside a longer component, as in
// "a..b", are accepted. Drive letters, leading separators, doubled separators, colons, wildcards
// and device names such as "con" or "lpt1.x" are refused too.
TEST(PublishLinks, SubFoldersThatLeaveThePublishFolderArePassedOver) {
    const struct {
        const char16_t* entry;
        const char* folder;
    } cases[] = {
        {u"png|images", "images"},
        {u"png|images\\sub", "images\\sub"},
        {u"png|images/sub/", "images/sub/"},
        {u"png|a..b", "a..b"},
        {u"png|..", ""},
        {u"png|..\\..\\x", ""},
        {u"png|images\\..\\..\\x", ""},
        {u"png|images/../x", ""},
        {u"png|. .", ""},
        {u"png|\\abs", ""},
        {u"png|/abs", ""},
        {u"png|\\\\server\\share", ""},
        {u"png|C:\\x", ""},
        {u"png|C:x", ""},
        {u"png|images:stream", ""},
        {u"png|con", ""},
        {u"png|lpt1.x", ""},
        {u"png|a*b", ""},
        {u"png|a\\\\b", ""},
    };
    for (const auto& c : cases) {
        Extension e = NewExtension();
        // "png|first" stands in front to show how a refused entry behaves: it still counts as the
        // last match and yields "", and the lookup does not fall back to "first".
        SetPublishFolders(*e, {u"png|first", c.entry});
        EXPECT_EQ(e->GetPublishSubFolder(u"x.png").ToUtf8(), c.folder) << CString(c.entry).ToUtf8();
    }
}

TEST(PublishLinks, RealUrl) {
    const struct {
        std::vector<const char16_t*> folders;
        const char16_t* link;
        // The link as the page will carry it; equal to the input in the rows where nothing may be
        // rewritten.
        const char* published;
    } cases[] = {
        {{u"pdf|files"}, u"file://C:\\docs\\report.pdf", "./files/report.pdf"},
        {{}, u"file://C:\\docs\\report.pdf", "./report.pdf"},
        {{u"png|images"}, u"file://C:\\docs\\report.pdf", "./report.pdf"},
        {{u"pdf|Files"}, u"file://C:\\Docs\\Sub\\Report.PDF", "./files/Report.PDF"},
        {{u"pdf|files"}, u"file://report.pdf", "file://report.pdf"},
        {{u"pdf|files"}, u"page.html", "page.html"},
        {{u"pdf|files"}, u"./page.html", "./page.html"},
        {{u"pdf|files"}, u"http://example.com/a.pdf", "http://example.com/a.pdf"},
        {{u"pdf|files"}, u"mailto:a@b.c", "mailto:a@b.c"},
        {{u"pdf|files"}, u"smartlink://Contact", "smartlink://Contact"},
        {{u"pdf|files"}, u"FILE://C:\\docs\\report.pdf", "FILE://C:\\docs\\report.pdf"},
        {{u"pdf|files"}, u"C:\\x\\file://report.pdf", "C:\\x\\file://report.pdf"},
        // The extension runs to the end of the link, so "#part" hides it.
        {{u"zip|files"}, u"file://C:\\x\\a.zip#part", "./a.zip#part"},
        {{u"pdf|files"}, u"file://\\\\server\\share\\r.pdf", "./files/r.pdf"},
        {{u"pdf|files"}, u"file://C:\\docs\\", "./"},
        // Only a link that begins with "file://" is a local file: one inside
        // a web address's parameters once published C:\secret.txt.
        {{u"pdf|files"}, u"see file://C:\\d\\a.pdf", "see file://C:\\d\\a.pdf"},
        {{u"txt|files"},
         u"https://example.com/?u=file://C:\\secret.txt",
         "https://example.com/?u=file://C:\\secret.txt"},
        // A publish folder that would leave the publish folder is passed over.
        {{u"pdf|..\\..\\x"}, u"file://C:\\d\\a.pdf", "./a.pdf"},
        {{u"pdf|files", u"pdf|C:\\x"}, u"file://C:\\d\\a.pdf", "./a.pdf"},
        {{u"pdf|files/sub"}, u"file://C:\\d\\a.pdf", "./files/sub/a.pdf"},
        // A name that climbs is not copied, so the link stays as written.
        {{u"pdf|files"}, u"file://C:\\d\\x/../../a.pdf", "file://C:\\d\\x/../../a.pdf"},
    };
    for (const auto& c : cases) {
        Extension e = NewExtension();
        SetPublishFolders(*e, c.folders);
        // GetRealURL takes its folder from the same entries as GetPublishSubFolder, so refused
        // folders and the last-match rule show up here as a missing path part.
        EXPECT_EQ(e->GetRealURL(c.link).ToUtf8(), c.published) << CString(c.link).ToUtf8();
    }
}

TEST(PublishLinks, AStoredNulInALinkDoesNotCutTheRewrittenPart) {
    // Found by fuzzing: the local folder was replaced as a C string, up to
    // the U+0000, and left the rest of it (a drive, "https://...") in place.
    Extension e = NewExtension();
    SetPublishFolders(*e, {u"pdf|files"});
    const CString link(std::u16string(u"file://C:\\d\0x:\\y\\a.pdf", 22));
    // Everything up to the last backslash must go, including the "x:\y\" behind the U+0000, and
    // the extension after it must still select "files".
    EXPECT_EQ(e->GetRealURL(link).ToUtf8(), "./files/a.pdf");
}

// The list gets jQuery in every row, the effect script when easing is not 0, and the icon font
// when an icon is found in the first two levels, in that order behind what the list already held.
TEST(PublishLinks, IncludeResource) {
    struct Case {
        const char* what;
        // Any value but 0 asks for the effect script, negative ones included, and the animation
        // switch does not hold it back.
        int easing;
        int animation;
        // icon depth: -1 none, 0 top level, 1 nested once, 2 nested twice
        int iconDepth;
        // Entries already in the list. They keep their places, and one that equals a needed file
        // exactly stops it from being added again; a difference in case does not.
        std::vector<const char16_t*> before;
        // The complete list in its expected order, not just the additions.
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"new object", 0, 1, -1, {}, {"jquery-1.12.4.min.js"}},
        {"easing 1", 1, 1, -1, {}, {"jquery-1.12.4.min.js", "jquery.ui.effect.min.js"}},
        {"easing without animation",
         32,
         0,
         -1,
         {},
         {"jquery-1.12.4.min.js", "jquery.ui.effect.min.js"}},
        {"easing -1", -1, 1, -1, {}, {"jquery-1.12.4.min.js", "jquery.ui.effect.min.js"}},
        {"top-level icon", 0, 1, 0, {}, {"jquery-1.12.4.min.js", "fontawesome-webfont.ttf"}},
        {"icon one level down", 0, 1, 1, {}, {"jquery-1.12.4.min.js", "fontawesome-webfont.ttf"}},
        {"icon two levels down is not examined", 0, 1, 2, {}, {"jquery-1.12.4.min.js"}},
        {"all three",
         5,
         1,
         0,
         {},
         {"jquery-1.12.4.min.js", "jquery.ui.effect.min.js", "fontawesome-webfont.ttf"}},
        {"kept entries stay in front",
         5,
         1,
         1,
         {u"site.js", u"jquery-1.12.4.min.js"},
         {"site.js", "jquery-1.12.4.min.js", "jquery.ui.effect.min.js", "fontawesome-webfont.ttf"}},
        {"equal only with case",
         0,
         1,
         -1,
         {u"JQUERY-1.12.4.MIN.JS"},
         {"JQUERY-1.12.4.MIN.JS", "jquery-1.12.4.min.js"}},
    };
    for (const Case& c : cases) {
        Extension e = NewExtension();
        e->m_style.m_easing = c.easing;
        e->m_style.m_animation = c.animation;
        if (c.iconDepth >= 0) {
            // Starts at a top-level item that is not the first, so that the search has to go past
            // its neighbours.
            CMenuItem* item = &e->m_items[2];
            // Each pass adds one child and steps into it. With depth 2 the icon lands on a
            // grandchild, which the search does not reach, so no font is expected. The pointer is
            // taken after Add, so growing the array cannot leave it dangling.
            for (int d = 0; d < c.iconDepth; ++d) {
                item->m_children.Add(Item(u"child"));
                item = &item->m_children[0];
            }
            item->m_icon = u"star";
        }
        CStringArray list;
        for (const char16_t* s : c.before)
            list.Add(s);
        e->IncludeResource(list);
        EXPECT_EQ(Texts(list), c.after) << c.what;
        // The host may hold a list that was already filled, so calling again must leave it
        // unchanged.
        e->IncludeResource(list);
        EXPECT_EQ(Texts(list), c.after) << c.what << ": the second call adds nothing";
    }
}

// The icon sits on the second child, behind a sibling without one: the search must not stop at the
// first child of an item.
TEST(PublishLinks, IconsAnywhereInTheFirstTwoLevels) {
    Extension e = NewExtension();
    e->m_items[4].m_children.Add(Item(u"a"));
    // The fourth argument is the icon; the URL and target before it stay empty.
    e->m_items[4].m_children.Add(Item(u"b", u"", u"", u"home"));
    CStringArray list;
    e->IncludeResource(list);
    EXPECT_EQ(Texts(list),
              (std::vector<std::string>{"jquery-1.12.4.min.js", "fontawesome-webfont.ttf"}));
}

// The font name is added unless an exactly equal entry exists: "arial" does not stand for "Arial".
// An empty name is added as an empty entry, once.
TEST(PublishLinks, IncludeFonts) {
    const struct {
        const char16_t* font;
        std::vector<const char16_t*> before;
        std::vector<std::string> after;
    } cases[] = {
        {u"Arial", {}, {"Arial"}},
        {u"Arial", {u"Arial"}, {"Arial"}},
        {u"Arial", {u"arial"}, {"arial", "Arial"}},
        {u"Times New Roman", {u"Verdana"}, {"Verdana", "Times New Roman"}},
        {u"", {}, {""}},
    };
    for (const auto& c : cases) {
        Extension e = NewExtension();
        e->m_style.m_fontName = c.font;
        CStringArray list;
        for (const char16_t* s : c.before)
            list.Add(s);
        e->IncludeFonts(list);
        // Called twice on purpose: the expected list has to hold after both calls, which shows
        // that the first call's entry is recognised.
        e->IncludeFonts(list);
        EXPECT_EQ(Texts(list), c.after) << CString(c.font).ToUtf8();
    }
}
