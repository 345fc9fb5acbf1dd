// The link rules of the menu item dialog: every form of a stored link as it
// opens (kind, label, the controls shown and enabled, the fields), and what
// the kind, bookmark, target, page and file changes and OK make of it.
#include "model/CLinkForm.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {
using C = LinkControl;

// Each part serves a case. Item lies in a folder and Deep inside Home, so pages must be found at
// any depth. News has an <other> child that mustn't be listed as a bookmark, and Home has a
// <BOOKMARK> that must be. The last page has no name, to check that an empty name doesn't match
// it. Home is the current page.
const char16_t* kSite =
    u"<site><folder name=\"Products\"><page name=\"Item\" url=\"./products/item.html\">"
    u"<bookmark name=\"specs\"/></page></folder>"
    u"<page name=\"News\" url=\"./news.html\"><bookmark name=\"top\"/>"
    u"<bookmark name=\"archive\"/><other name=\"hidden\"/></page>"
    u"<page name=\"Home\" url=\"./index.html\" current_page=\"TRUE\"><bookmark name=\"intro\"/>"
    u"<BOOKMARK name=\"contact\"/><page name=\"Deep\" url=\"./deep.html\"/></page>"
    u"<page url=\"./nameless.html\"/></site>";

// What the rules asked of the dialog's controls, starting from the template:
// the URL box and the file box visible, everything enabled.
struct RecordingView : CLinkView {
    // The map has to name all controls LinkGroup asks for, since at() throws on a missing key.
    std::map<C, bool> shown{{C::urlBox, true},        {C::pageBox, false}, {C::selectButton, false},
                            {C::browseButton, false}, {C::fileBox, true},  {C::typeList, false},
                            {C::targetList, true},    {C::valueBox, true}, {C::bookmarkList, true}};
    // Tests read this map with [], which would insert a missing control as false and make it look
    // disabled.
    std::map<C, bool> enabled{
        {C::urlBox, true},       {C::pageBox, true},  {C::selectButton, true},
        {C::browseButton, true}, {C::fileBox, true},  {C::typeList, true},
        {C::targetList, true},   {C::valueBox, true}, {C::bookmarkList, true}};
    CString label = u"&URL:";
    std::vector<CString> bookmarks;
    CString selected = u"<none>";
    const char* focus = "";

    void Show(C control, bool show) override { shown[control] = show; }
    void Enable(C control, bool enable) override { enabled[control] = enable; }
    void Focus(C control) override {
        // Only the three controls that a kind change is expected to focus get a name of their own;
        // a wrong one shows up as "other", and no call at all leaves "".
        focus = control == C::urlBox         ? "url"
                : control == C::selectButton ? "select"
                : control == C::browseButton ? "browse"
                                             : "other";
    }
    void SetLinkLabel(const CString& text) override { label = text; }
    void FillBookmarks(const std::vector<CString>& entries) override {
        bookmarks = entries;
        selected = u"<none>";
    }
    void SelectBookmark(const CString& name) override {
        // The old selection goes first, so a name that isn't found leaves nothing selected. The
        // match ignores case but must be whole, and the entry's own spelling is recorded: asking
        // for "TOP" gives "top". An empty name picks the empty first entry, if the list has one.
        selected = u"<none>";
        for (const CString& entry : bookmarks)
            if (entry.CompareNoCase(name) == 0) {
                selected = entry;
                break;
            }
    }

    // The controls of the Link group that show, in a fixed order.
    std::string LinkGroup() const {
        std::string out;
        // The order of this array decides the order of the words in the expected texts, such as
        // "page select" and "browse file".
        const std::pair<C, const char*> names[] = {
            {C::urlBox, "url"},          {C::pageBox, "page"}, {C::selectButton, "select"},
            {C::browseButton, "browse"}, {C::fileBox, "file"}, {C::typeList, "type"}};
        for (const auto& [control, name] : names)
            if (shown.at(control))
                out += (out.empty() ? "" : " ") + std::string(name);
        return out;
    }
    // The brackets make an empty entry visible: "[]" is a list with one empty entry, while "" is a
    // list with none.
    std::string Bookmarks() const {
        std::string out;
        for (const CString& entry : bookmarks)
            out += "[" + entry.ToUtf8() + "]";
        return out;
    }
};

// The Link To list as the dialog reads it back: no entry for smart links.
int ReadBack(int linkKind) {
    // Kinds 0 to 3 come back as they are. Kind 4, a smart link, becomes -1, so Finish has to leave
    // the link alone for both values.
    return linkKind >= 0 && linkKind <= 3 ? linkKind : -1;
}

struct Opened {
    CLinkForm form;
    RecordingView view;
};

void Open(Opened& o, const CString& link, const CString& target, CXmlDocument* document) {
    // The link and target must be set before the call, because the form works out its kinds,
    // fields and control states from them.
    o.form.m_link = link;
    o.form.m_target = target;
    o.form.Open(document, o.view);
}
} // namespace

TEST(LinkForm, EveryStoredLinkOpensAsItsKind) {
    CXmlDocument doc;
    doc.Parse(kSite);
    // The list starts with an empty entry, followed by the bookmarks of one page. These are
    // Home's, expected whenever the link leads to no page of the site.
    const char* current = "[][intro][contact]";
    const char* news = "[][top][archive]";
    struct Case {
        const char16_t* link;
        // 0 is an address, 1 a page of the site, 2 e-mail, 3 a file and 4 a smart link.
        int kind;
        const char16_t* label;
        const char* shows;
        bool target;   // Target list enabled
        bool bookmark; // bookmark list enabled
        // The name is spelled as in the link, not as in the site: "./NEWS.HTML#TOP" gives "NEWS"
        // although the page is called "News". When the link should name a page but none is found,
        // the field holds the prompt.
        const char16_t* pageName;
        const char16_t* fileName;
        const char* bookmarks;
        // "./news.html" selects nothing, while "./news.html#" selects the empty entry, because the
        // '#' is there with nothing behind it. An empty link selects the empty entry too.
        const char16_t* selected; // bookmark entry selected
        // Opening and pressing OK must give back the link unchanged, except for file links, which
        // are put together again from the file name.
        const char16_t* stored;   // the link after OK
    };
    // One row traced: "./products/item.html#specs" gives the page name "item", which matches Item
    // in its folder without regard to case. The list is filled with that page's bookmarks, "specs"
    // is found there, and the link opens as kind 1. If either the page or the bookmark had been
    // missing, as in "./news.html#gone", the kind would be 0.
    const Case cases[] = {
        // External addresses, and what falls back to them.
        {u"http://example.com/a", 0, u"&URL:", "url", true, false, u"", u"", current, u"<none>",
         u"http://example.com/a"},
        {u"ftp://host/x", 0, u"&URL:", "url", true, false, u"", u"", current, u"<none>",
         u"ftp://host/x"},
        {u"C:\\docs\\a.pdf", 0, u"&URL:", "url", true, false, u"", u"", current, u"<none>",
         u"C:\\docs\\a.pdf"},
        {u"https://x.org/./y", 0, u"&URL:", "url", true, false, u"", u"", current, u"<none>",
         u"https://x.org/./y"},
        {u"index.html", 0, u"&URL:", "url", true, false, CLinkForm::kPrompt, u"", current,
         u"<none>", u"index.html"},
        {u"./gone.html", 0, u"&URL:", "url", true, false, CLinkForm::kPrompt, u"", current,
         u"<none>", u"./gone.html"},
        {u"./a.b.news", 0, u"&URL:", "url", true, false, CLinkForm::kPrompt, u"", current,
         u"<none>", u"./a.b.news"},
        {u"#nothing", 0, u"&URL:", "url", true, false, CLinkForm::kPrompt, u"", current, u"<none>",
         u"#nothing"},
        // The page is found, its bookmark is not: shown as an address.
        {u"./news.html#gone", 0, u"&URL:", "url", true, false, u"news", u"", news, u"<none>",
         u"./news.html#gone"},
        // An empty page name names no page, not the first page without a name.
        {u"./", 0, u"&URL:", "url", true, false, CLinkForm::kPrompt, u"", current, u"<none>",
         u"./"},
        {u"./folder/", 0, u"&URL:", "url", true, false, CLinkForm::kPrompt, u"", current, u"<none>",
         u"./folder/"},
        // Pages of the site.
        {u"./news.html", 1, u"&Page:", "page select", true, true, u"news", u"", news, u"<none>",
         u"./news.html"},
        {u"./news", 1, u"&Page:", "page select", true, true, u"news", u"", news, u"<none>",
         u"./news"},
        {u"./news.html#top", 1, u"&Page:", "page select", true, true, u"news", u"", news, u"top",
         u"./news.html#top"},
        {u"./NEWS.HTML#TOP", 1, u"&Page:", "page select", true, true, u"NEWS", u"", news, u"top",
         u"./NEWS.HTML#TOP"},
        {u"./news.html#", 1, u"&Page:", "page select", true, true, u"news", u"", news, u"",
         u"./news.html#"},
        {u"./products/item.html#specs", 1, u"&Page:", "page select", true, true, u"item", u"",
         "[][specs]", u"specs", u"./products/item.html#specs"},
        {u"./deep.html", 1, u"&Page:", "page select", true, true, u"deep", u"", "[]", u"<none>",
         u"./deep.html"},
        // A bookmark of the current page; also behind a page that is gone.
        {u"#intro", 1, u"&Page:", "page select", true, true, CLinkForm::kPrompt, u"", current,
         u"intro", u"#intro"},
        {u"#Contact", 1, u"&Page:", "page select", true, true, CLinkForm::kPrompt, u"", current,
         u"contact", u"#Contact"},
        {u"./gone.html#intro", 1, u"&Page:", "page select", true, true, CLinkForm::kPrompt, u"",
         current, u"intro", u"./gone.html#intro"},
        // An empty link: a page still to be chosen.
        {u"", 1, u"&Page:", "page select", true, true, CLinkForm::kPrompt, u"", current, u"", u""},
        // E-mail.
        {u"mailto:info@example.org", 2, u"T&o:", "url", false, false, u"", u"", current, u"<none>",
         u"mailto:info@example.org"},
        {u"MAILTO:info", 2, u"T&o:", "url", false, false, u"", u"", current, u"<none>",
         u"MAILTO:info"},
        // Files: the "file://" search keeps its case.
        {u"file:///C:/a.pdf", 3, u"&Filename:", "browse file", true, false, u"", u"/C:/a.pdf",
         current, u"<none>", u"file:///C:/a.pdf"},
        {u"file://C:\\My Files\\b c.doc", 3, u"&Filename:", "browse file", true, false, u"",
         u"C:\\My Files\\b c.doc", current, u"<none>", u"file://C:\\My Files\\b c.doc"},
        {u"FILE://C:\\a.pdf", 3, u"&Filename:", "browse file", true, false, u"", u"", current,
         u"<none>", u"file://"},
        {u"File:x file://y", 3, u"&Filename:", "browse file", true, false, u"", u"y", current,
         u"<none>", u"file://y"},
        {u"file:C:\\x", 3, u"&Filename:", "browse file", true, false, u"", u"", current, u"<none>",
         u"file://"},
        // Smart links: stored back as they are, the Type list showing the type.
        {u"smartlink://next", 4, u"Type:", "type", true, false, u"", u"", current, u"<none>",
         u"smartlink://next"},
        {u"smartlink://Next", 4, u"Type:", "type", true, false, u"", u"", current, u"<none>",
         u"smartlink://Next"},
        {u"SmartLink://whatever", 4, u"Type:", "type", true, false, u"", u"", current, u"<none>",
         u"SmartLink://whatever"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.link).ToUtf8());
        // The form and the recording are new for each row, so no control state or selection is
        // carried over from the row before.
        Opened o;
        Open(o, c.link, u"", &doc);
        EXPECT_EQ(o.form.m_linkKind, c.kind);
        EXPECT_EQ(o.view.label, c.label);
        EXPECT_EQ(o.view.LinkGroup(), c.shows);
        EXPECT_EQ(o.view.enabled[C::targetList], c.target);
        EXPECT_EQ(o.view.enabled[C::bookmarkList], c.bookmark);
        EXPECT_FALSE(o.view.enabled[C::valueBox]) << "an empty target is the same window";
        EXPECT_EQ(o.form.m_pageName, c.pageName);
        EXPECT_EQ(o.form.m_fileName, c.fileName);
        EXPECT_EQ(o.view.Bookmarks(), c.bookmarks);
        EXPECT_EQ(o.view.selected, c.selected);
        // The current page is the same for every link, also for those that open another page. The
        // lookup by "home" finds "Home" because values are compared without case.
        EXPECT_EQ(o.form.m_pCurrentPage, CLinkForm::FindElement(&doc, u"name", u"home"));
        // OK, with the Link To list read back first.
        o.form.m_linkKind = ReadBack(o.form.m_linkKind);
        o.form.Finish();
        EXPECT_EQ(o.form.m_link, c.stored);
        EXPECT_EQ(o.form.m_target, u"");
    }
}

TEST(LinkForm, SmartLinksSelectTheirType) {
    for (int type = 0; type < CLinkForm::kSmartLinkCount; ++type) {
        Opened o;
        // No document is passed, as a smart link is recognised from its text alone.
        Open(o, CLinkForm::kSmartLinks[type], u"", nullptr);
        EXPECT_EQ(o.form.m_linkKind, CLinkForm::kSmartLink);
        // The type is the position of the text in kSmartLinks, so the order of that table matters.
        EXPECT_EQ(o.form.m_smartLinkType, type);
        EXPECT_FALSE(o.view.enabled[C::typeList]) << "nothing is composed from the list";
    }
    // The loop above compares the table only with itself and wouldn't notice two swapped entries.
    // These literals fix both the texts and their order.
    const char16_t* strings[] = {
        u"smartlink://parent", u"smartlink://child", u"smartlink://next",  u"smartlink://previous",
        u"smartlink://back",   u"smartlink://close", u"smartlink://print", u"smartlink://reload"};
    for (int type = 0; type < CLinkForm::kSmartLinkCount; ++type)
        EXPECT_EQ(CString(CLinkForm::kSmartLinks[type]), strings[type]);
    Opened unknown;
    Open(unknown, u"smartlink://reload ", u"", nullptr);
    EXPECT_EQ(unknown.form.m_smartLinkType, 0);
}

TEST(LinkForm, TargetKindComesFromTheStoredTarget) {
    struct Case {
        const char16_t* target;
        int kind;
    };
    // Kind 0 is the same window, 1 a new one and 2 a target given by name. "_self" and "_blank"
    // are matched without case but as a whole, so " _self" with its leading space is a name.
    // "_top" and "_parent" have no kind of their own and count as names too.
    const Case cases[] = {{u"", 0},        {u"_self", 0},  {u"_SELF", 0},
                          {u"_blank", 1},  {u"_Blank", 1}, {u"_top", 2},
                          {u"_parent", 2}, {u"frame1", 2}, {u" _self", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.target).ToUtf8());
        Opened o;
        Open(o, u"http://x", c.target, nullptr);
        EXPECT_EQ(o.form.m_targetKind, c.kind);
        // The value box is usable only for a named target, since the other two kinds fix the text.
        EXPECT_EQ(o.view.enabled[C::valueBox], c.kind == 2);
        EXPECT_EQ(o.form.m_target, c.target) << "the stored target is kept";
    }
}

TEST(LinkForm, KindChangeSetsUpTheChosenKind) {
    CXmlDocument doc;
    doc.Parse(kSite);
    struct Case {
        const char16_t* link; // opened with target "_top"
        int kind;             // picked
        const char16_t* becomes;
        const char16_t* label;
        const char* shows;
        bool target;
        bool bookmark;
        const char16_t* targetAfter;
        int targetKind;
        const char* focus;
    };
    const Case cases[] = {
        {u"mailto:x", 0, u"http://", u"&URL:", "url", true, false, u"_top", 2, "url"},
        {u"./a.html", 0, u"./a.html", u"&URL:", "url", true, false, u"_top", 2, "url"},
        {u"smartlink://back", 0, u"http://", u"&URL:", "url", true, false, u"_top", 2, "url"},
        {u"http://x", 1, u"", u"&Page:", "page select", true, true, u"_top", 2, "select"},
        {u"http://x", 2, u"mailto:", u"T&o:", "url", false, false, u"", 0, "url"},
        {u"./news.html", 3, u"file://", u"&Filename:", "browse file", true, false, u"", 0,
         "browse"},
        {u"file:///a", 2, u"mailto:", u"T&o:", "url", false, false, u"", 0, "url"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.link).ToUtf8() + " -> " + std::to_string(c.kind));
        Opened o;
        Open(o, c.link, u"_top", &doc);
        // ChangeKind takes the picked kind from this field, so it must be set before the call.
        o.form.m_linkKind = c.kind;
        // Clears what opening may have selected, so that the check for an empty entry below can
        // only be met by ChangeKind itself.
        o.view.selected = u"<none>";
        o.form.ChangeKind(o.view);
        EXPECT_EQ(o.form.m_link, c.becomes);
        EXPECT_EQ(o.view.label, c.label);
        EXPECT_EQ(o.view.LinkGroup(), c.shows);
        EXPECT_EQ(o.view.enabled[C::targetList], c.target);
        EXPECT_EQ(o.view.enabled[C::bookmarkList], c.bookmark);
        EXPECT_EQ(o.form.m_target, c.targetAfter);
        EXPECT_EQ(o.form.m_targetKind, c.targetKind);
        EXPECT_EQ(o.view.enabled[C::valueBox], c.targetKind == 2);
        EXPECT_EQ(o.view.selected, u"") << "the first (empty) bookmark entry";
        EXPECT_STREQ(o.view.focus, c.focus);
        // An address opens with an empty page name, so the prompt seen here was set by the switch
        // to the page kind.
        if (c.kind == 1) {
            EXPECT_EQ(o.form.m_pageName, CLinkForm::kPrompt);
        }
    }
    // No entry picked: nothing changes.
    Opened none;
    Open(none, u"smartlink://back", u"", &doc);
    // This is also the value the dialog reads back for a smart link, so the link and the visible
    // Type list have to survive the call.
    none.form.m_linkKind = -1;
    none.form.ChangeKind(none.view);
    EXPECT_EQ(none.form.m_link, u"smartlink://back");
    EXPECT_EQ(none.view.LinkGroup(), "type");
}

TEST(LinkForm, BookmarkChangeRewritesThePagePart) {
    struct Case {
        const char16_t* link;
        int kind;
        const char16_t* entry;
        const char16_t* becomes;
    };
    const Case cases[] = {
        {u"./a.html#b", 1, u"", u"./a.html"},    {u"./a.html", 1, u"", u"./a.html"},
        {u"./a.html#b#c", 1, u"", u"./a.html"},  {u"./a.html#b", 1, u"x", u"./a.html#x"},
        {u"./a.html", 1, u"x", u"./a.html#x"},   {u"", 1, u"x", u"#x"},
        {u"#old", 1, u"new one", u"#new one"},   {u"./a.html#b#c", 1, u"x", u"./a.html#x"},
        {u"http://x#y", 0, u"z", u"http://x#y"}, {u"mailto:a#b", 2, u"z", u"mailto:a#b"},
        {u"http://x#y", 0, u"", u"http://x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.link).ToUtf8() + " + " + CString(c.entry).ToUtf8());
        // Neither Open nor a view is needed, as the result depends only on the link, its kind and
        // the entry passed in.
        CLinkForm form;
        form.m_link = c.link;
        form.m_linkKind = c.kind;
        form.ChangeBookmark(c.entry);
        EXPECT_EQ(form.m_link, c.becomes);
    }
}

TEST(LinkForm, TargetChangeSetsTheTargetAndTheValueBox) {
    struct Case {
        int kind;
        const char16_t* target;
    };
    // A named target starts out empty, ready to be typed in, rather than keeping the previous
    // text.
    const Case cases[] = {{0, u"_self"}, {1, u"_blank"}, {2, u""}};
    for (const Case& c : cases) {
        CLinkForm form;
        RecordingView view;
        // The starting text differs from all three results, so each row proves that the target was
        // really written.
        form.m_target = u"frame1";
        form.m_targetKind = c.kind;
        form.ChangeTarget(view);
        EXPECT_EQ(form.m_target, c.target);
        EXPECT_EQ(view.enabled[C::valueBox], c.kind == 2);
    }
}

TEST(LinkForm, ChoosingAPageTakesItsUrlAndBookmarks) {
    CXmlDocument doc;
    doc.Parse(kSite);
    Opened o;
    // An empty link opens as a page still to be chosen, with the bookmarks of the current page in
    // the list.
    Open(o, u"", u"", &doc);
    o.form.ChoosePage(CLinkForm::FindElement(&doc, u"name", u"News"), o.view);
    // The name comes from the element's attribute here, hence "News", while opening "./news.html"
    // takes "news" from the link.
    EXPECT_EQ(o.form.m_pageName, u"News");
    EXPECT_EQ(o.form.m_link, u"./news.html");
    EXPECT_EQ(o.form.m_linkKind, 1);
    // The list now holds the bookmarks of the chosen page instead of those of Home, with the empty
    // entry selected.
    EXPECT_EQ(o.view.Bookmarks(), "[][top][archive]");
    EXPECT_EQ(o.view.selected, u"");
    // The next step in the dialog builds on the URL just taken: "./news.html" plus "archive" gives
    // "./news.html#archive".
    o.form.ChangeBookmark(u"archive");
    EXPECT_EQ(o.form.m_link, u"./news.html#archive");

    // A page without name or url: both empty; no element: only the kind.
    o.form.ChoosePage(CLinkForm::FindElement(&doc, u"url", u"./nameless.html"), o.view);
    // The missing name leaves the field empty and doesn't bring back the prompt or keep "News".
    EXPECT_EQ(o.form.m_pageName, u"");
    EXPECT_EQ(o.form.m_link, u"./nameless.html");
    EXPECT_EQ(o.view.Bookmarks(), "[]");
    // Moves the kind away from 1, so the check after the call shows that it is set even without an
    // element.
    o.form.m_linkKind = 0;
    o.form.ChoosePage(nullptr, o.view);
    EXPECT_EQ(o.form.m_link, u"./nameless.html");
    EXPECT_EQ(o.form.m_linkKind, 1);
}

TEST(LinkForm, FinishComposesFileLinksOnly) {
    struct Case {
        int kind;
        const char16_t* link;
        const char16_t* fileName;
        const char16_t* stored;
    };
    const Case cases[] = {
        {3, u"file://", u"C:\\a b\\c.pdf", u"file://C:\\a b\\c.pdf"},
        {3, u"anything", u"", u"file://"},
        {0, u"http://x", u"C:\\a.pdf", u"http://x"},
        {1, u"./a.html#b", u"C:\\a.pdf", u"./a.html#b"},
        {2, u"mailto:a", u"C:\\a.pdf", u"mailto:a"},
        {-1, u"smartlink://print", u"x", u"smartlink://print"},
        {4, u"smartlink://print", u"x", u"smartlink://print"},
    };
    for (const Case& c : cases) {
        CLinkForm form;
        form.m_linkKind = c.kind;
        form.m_link = c.link;
        // A file is chosen in every row, also for the other kinds, to show that a file name left
        // in the form doesn't get into their links.
        form.ChooseFile(c.fileName);
        form.Finish();
        EXPECT_EQ(form.m_link, c.stored) << c.kind;
    }
}

TEST(LinkForm, WithoutSiteStructureOrCurrentPageTheBookmarkListStaysEmpty) {
    CXmlDocument noCurrent;
    // The value "yes" doesn't mark a current page. "TRUE" in kSite and "true" in the large
    // document below do.
    noCurrent.Parse(u"<site><page name=\"A\" url=\"./a.html\" current_page=\"yes\"/></site>");
    CXmlDocument empty;
    // Three ways to have no current page: no document, one without the mark and one that was never
    // parsed. The cast gives the list a single element type, which nullptr alone would prevent.
    for (CXmlDocument* document : {static_cast<CXmlDocument*>(nullptr), &noCurrent, &empty}) {
        Opened o;
        // The bookmark needs a current page to be looked up in, so the link falls back to an
        // address.
        Open(o, u"#intro", u"", document);
        EXPECT_EQ(o.form.m_pCurrentPage, nullptr);
        EXPECT_EQ(o.view.Bookmarks(), "");
        EXPECT_EQ(o.form.m_linkKind, 0) << "no bookmark to find";
        Opened page;
        Open(page, u"", u"", document);
        // The empty link opens as a page even when there is no site to choose from.
        EXPECT_EQ(page.form.m_linkKind, 1);
        EXPECT_EQ(page.view.selected, u"<none>") << "an empty list selects nothing";
    }
}

TEST(LinkForm, FindElementWalksDepthFirstInDocumentOrder) {
    CXmlDocument doc;
    doc.Parse(u"<site name=\"x\"><a name=\"x\" id=\"1\"><b name=\"y\" id=\"2\">"
              u"<c name=\"z\" id=\"3\"/></b></a><d name=\"Y\" id=\"4\"/><e name=\"z\" id=\"5\"/>"
              u"</site>");
    struct Case {
        const char16_t* value;
        const char16_t* id;
    };
    // Nested elements come before later siblings: "y" gives 2 inside the first branch, not 4, and
    // "Z" gives 3, not 5. "X" gives 1 although the root has the same name, so the search starts
    // below the root. An empty value finds nothing.
    const Case cases[] = {
        {u"X", u"1"}, {u"y", u"2"}, {u"Z", u"3"}, {u"w", nullptr}, {u"", nullptr}};
    for (const Case& c : cases) {
        CXmlNode* found = CLinkForm::FindElement(&doc, u"name", c.value);
        // A null id marks a search that must fail, and no attribute may be read from its result.
        if (!c.id)
            EXPECT_EQ(found, nullptr);
        else
            EXPECT_EQ(CXmlDocument::GetAttribute(found, u"id"), c.id);
    }
}

TEST(LinkForm, LargeAndStrangeInputOpensAndStoresUnchanged) {
    // Thousands of pages nested as deep, thousands of bookmarks, a 64 KB attribute.
    const int count = 5000;
    CString text = u"<site>";
    for (int i = 0; i < count; ++i) {
        CString tag;
        // The page tags are never closed, so each page lies inside the one before it and the
        // searches below have to go 5000 levels down.
        tag.Format(u"<page name=\"p%d\" url=\"./p%d.html\">", i, i);
        text += tag;
    }
    // This page sits at the very bottom, inside p4999, and is the current one. All bookmarks
    // belong to it.
    text += u"<page name=\"Bm\" current_page=\"true\" url=\"./bm.html\">";
    for (int i = 0; i < count; ++i) {
        CString tag;
        tag.Format(u"<bookmark name=\"b%d\"/>", i);
        text += tag;
    }
    const CString huge(u'h', 65536);
    text += u"<bookmark name=\"" + huge + u"\"/></page>";
    CXmlDocument doc;
    doc.Parse(text);

    Opened deep;
    Open(deep, u"./p4999.html", u"", &doc);
    EXPECT_EQ(deep.form.m_linkKind, 1);
    EXPECT_EQ(deep.form.m_pageName, u"p4999");
    // The bookmarks of Bm, one level further down, don't count for p4999. Only direct children are
    // listed.
    EXPECT_EQ(deep.view.Bookmarks(), "[]") << "the page's own bookmarks: none";
    EXPECT_EQ(deep.form.m_pCurrentPage, CLinkForm::FindElement(&doc, u"name", u"bm"));

    Opened gone;
    // "b4999" does exist, but in Bm. The page named in the link decides where to look, so the link
    // opens as an address.
    Open(gone, u"./p4999.html#b4999", u"", &doc);
    EXPECT_EQ(gone.form.m_linkKind, 0) << "a bookmark of another page";

    Opened many;
    Open(many, u"#" + huge, u"", &doc);
    EXPECT_EQ(many.form.m_linkKind, 1);
    // The empty first entry, the 5000 numbered ones and the huge one make 5002.
    EXPECT_EQ(many.view.bookmarks.size(), static_cast<size_t>(count + 2));
    EXPECT_EQ(many.view.selected, huge);

    // A 100,000-character link, control characters, characters outside the BMP.
    const CString longLink = u"http://x/" + CString(u'a', 100000);
    const CString controls = CString(u"./\x01\x1F\x7F\t\r\n#\x02");
    // A hex escape takes in every hex digit that follows. The '@' and the 'x' aren't hex digits
    // and so end the escapes before them; a letter such as 'a' there would change the character.
    const CString astral = u"mailto:\xD83D\xDE00@\xD800x"; // a pair and a lone surrogate
    // The four links go through different kinds. The last one is a smart link of unknown type,
    // which is read back as -1 and must still be stored as it was.
    for (const CString& link : {longLink, controls, astral, CString(u"smartlink://\xD83D\xDE00")}) {
        Opened o;
        Open(o, link, u"", &doc);
        o.form.m_linkKind = ReadBack(o.form.m_linkKind);
        o.form.Finish();
        EXPECT_EQ(o.form.m_link, link);
    }
}
