// The extension object's defaults, its constant slots and the item tree.
#include "core/CVelmoraExtension.h"
#include "tests/common/OwnedExtension.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// The returned Extension owns the new object, so tests never delete it themselves.
Extension NewExtension() {
    return Extension(new CVelmoraExtension);
}

CMenuItem Item(const char16_t* text, const char16_t* url = u"") {
    CMenuItem item;
    item.m_text = text;
    item.m_url = url;
    return item;
}

// A (A1 (A1a), A2), B
void BuildExampleTree(CVelmoraExtension& e) {
    // A new object already holds five default items. Without this call A would be item 5 and every
    // number in the tree tests would be off.
    e.m_items.RemoveAll();
    CMenuItem a = Item(u"A", u"a.html");
    CMenuItem a1 = Item(u"A1", u"a1.html");
    // The tree is filled from the bottom up: A1 has its child before it goes into A, and A has
    // both children before it goes into the object. Adding a parent first would leave the stored
    // entry without the children added later.
    a1.m_children.Add(Item(u"A1a", u"a1a.html"));
    a.m_children.Add(a1);
    a.m_children.Add(Item(u"A2", u"a2.html"));
    e.m_items.Add(a);
    e.m_items.Add(Item(u"B", u"b.html"));
}
} // namespace

// Pins each default to a literal, so a changed default shows up as a failure on its own line.
TEST(Extension, NewObjectHoldsTheDefaults) {
    Extension e = NewExtension();
    const char16_t* texts[] = {u"Home", u"Blog", u"Contact", u"Work", u"About"};
    ASSERT_EQ(e->m_items.GetSize(), 5);
    for (int i = 0; i < 5; ++i) {
        const CMenuItem& item = e->m_items[i];
        EXPECT_EQ(item.m_text, CString(texts[i]));
        EXPECT_TRUE(item.m_url.IsEmpty() && item.m_target.IsEmpty() && item.m_icon.IsEmpty() &&
                    item.m_textCopy.IsEmpty());
        EXPECT_EQ(item.m_expanded, 1);
        EXPECT_EQ(item.m_children.GetSize(), 0);
    }
    EXPECT_EQ(e->m_style.m_fontName, CString(u"Arial"));
    EXPECT_EQ(e->m_style.m_fontSize, 10);
    EXPECT_EQ(e->m_style.m_minWidth, CString(u"250"));
    EXPECT_EQ(e->m_style.m_placeholder, CString(u"Search..."));
    EXPECT_EQ(e->m_style.m_reserved1, 0);
    EXPECT_EQ(e->m_style.m_reserved2, 2);
    EXPECT_EQ(e->m_style.m_menuBackColor, 0xF6F6F6u);
    EXPECT_EQ(e->m_style.m_backHoverColor, 0xDDDDDDu);
    EXPECT_EQ(e->m_style.m_menuBorderColor, 0xDDDDDDu);
    EXPECT_EQ(e->m_style.m_textColor, 0u);
    EXPECT_EQ(e->m_style.m_textHoverColor, 0u);
    EXPECT_EQ(e->m_style.m_iconColor, 0xFFFFFFu);
    // Colours keep red in the lowest byte, so 0x50AF4C is the web colour #4CAF50. The greys read
    // the same in both directions.
    EXPECT_EQ(e->m_style.m_buttonBackColor, 0x50AF4Cu);
    EXPECT_EQ(e->m_style.m_buttonBorderColor, 0x50AF4Cu);
    EXPECT_EQ(e->m_style.m_paddingLeft, 16);
    EXPECT_EQ(e->m_style.m_paddingTop, 12);
    EXPECT_EQ(e->m_style.m_paddingRight, 16);
    EXPECT_EQ(e->m_style.m_paddingBottom, 12);
    EXPECT_EQ(e->m_style.m_animation, 1);
    EXPECT_EQ(e->m_style.m_duration, 200);
    EXPECT_EQ(e->m_style.m_easing, 0);
    EXPECT_EQ(e->m_style.m_closeOnClick, 0);
    EXPECT_EQ(e->m_style.m_iconSize, 24);
    EXPECT_EQ(e->m_style.m_dropShadow, 1);
    EXPECT_EQ(e->m_breakpoint, -1);
    // The breakpoint map starts with a single entry whose key is the current breakpoint written as
    // text, here "-1".
    EXPECT_EQ(e->m_breakpointData.GetCount(), 1);
    CString v;
    EXPECT_TRUE(e->m_breakpointData.Lookup(u"-1", v));
    EXPECT_EQ(v, CString(u"10"));
    // The count is one for each item, even though all five links are still empty.
    EXPECT_EQ(e->GetURLCount(), 5);
}

// Calling SetDefaults on a used object resets the style but not the items: five more are added
// behind the existing ones, so 5 + 5 = 10, with the second "Home" at index 5. A caller wanting a
// clean list must empty it first.
TEST(Extension, SetDefaultsAppendsItemsAndStoresTheBreakpoint) {
    Extension e = NewExtension();
    e->m_style.m_fontName = u"Verdana";
    e->m_items[0].m_url = u"kept.html";
    e->LoadBreakpointData(768, 0);
    e->SetDefaults();
    EXPECT_EQ(e->m_items.GetSize(), 10);
    EXPECT_EQ(e->m_items[0].m_url, CString(u"kept.html"));
    EXPECT_EQ(e->m_items[5].m_text, CString(u"Home"));
    EXPECT_EQ(e->m_style.m_fontName, CString(u"Arial"));
    // The breakpoint survives the reset, and its entry "768" is filled next to the "-1" entry from
    // construction.
    EXPECT_EQ(e->m_breakpoint, 768);
    CString v;
    EXPECT_TRUE(e->m_breakpointData.Lookup(u"768", v));
    EXPECT_EQ(v, CString(u"10"));
    EXPECT_TRUE(e->m_breakpointData.Lookup(u"-1", v));
}

TEST(Extension, ConstantSlotsAnswerTheSameInAnyState) {
    Extension e = NewExtension();
    // The second round repeats the checks after the setters ran and a font and a link were
    // changed. That is how GetUniqueName is shown to stay empty after SetUniqueName(u"menu1"), and
    // GetAssetFileName(0) after SetAssetFileName.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(e->GetVersion(), 10);
        EXPECT_EQ(e->UseDIV(), 1);
        EXPECT_EQ(e->IncludePngFix(), 0);
        EXPECT_EQ(e->GetAssetCount(), 0);
        EXPECT_EQ(e->GetDisplayMode(), 0);
        for (CString s : {e->GetHeaderHtml(), e->GetBkColor(), e->GetUniqueName(), e->GetTheme(),
                          e->GetAssetFileName(0), e->GetAssetFileName(-7), e->GetBeginOfBodyHTML(),
                          e->GetBkImage(), e->GetEndOfBodyHTML(), e->GetStartofPageHTML()})
            EXPECT_TRUE(s.IsEmpty());
        // Change settings and feed the ignored setters; nothing else may change.
        CString html = e->GetHtml(u"");
        e->SetUniqueName(u"menu1");
        e->SetAssetFileName(0, u"x.png");
        e->SetID(42);
        e->SetRootFolder(u"C:\\root\\");
        e->SetSharedFolder(u"C:\\shared\\");
        e->SetStyleSheet(u"body{}");
        // The argument differs from the one used for the stored text, so equal output also shows
        // that GetHtml doesn't depend on it.
        EXPECT_EQ(e->GetHtml(u"ignored"), html);
        // These two changes come after the comparison because they may alter the HTML; the next
        // round takes a new reference text.
        e->m_style.m_fontName = u"Tahoma";
        e->m_items[1].m_url = u"x.html";
    }
}

TEST(Extension, MoveAndPublishFolders) {
    Extension e = NewExtension();
    // The arguments are the four edges, not a position and a size: 41 and 52 end up unchanged in
    // right and bottom.
    e->Move(1, 2, 41, 52);
    EXPECT_EQ(e->m_rect.left, 1);
    EXPECT_EQ(e->m_rect.top, 2);
    EXPECT_EQ(e->m_rect.right, 41);
    EXPECT_EQ(e->m_rect.bottom, 52);
    CStringArray first, second;
    first.Add(u"png|images");
    first.Add(u"pdf|files");
    second.Add(u"js|scripts");
    e->SetPublishFolders(first);
    // The second call replaces the list. Two entries followed by one must leave one, not three.
    e->SetPublishFolders(second);
    ASSERT_EQ(e->m_publishFolders.GetSize(), 1);
    EXPECT_EQ(e->m_publishFolders[0], CString(u"js|scripts"));
}

// Entries are numbered from 0, parents before their children: A is 0, A1 is 1, A1a is 2, A2 is 3
// and B is 4. GetURL and SetURL share this numbering, and a number outside it gives an empty link.
TEST(MenuTree, PreOrderNumbering) {
    Extension e = NewExtension();
    BuildExampleTree(*e);
    EXPECT_EQ(e->GetURLCount(), 5);
    const char16_t* links[] = {u"a.html", u"a1.html", u"a1a.html", u"a2.html", u"b.html"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(e->GetURL(i), CString(links[i])) << i;
    for (int n : {-1, 5, 1000, -2147483647 - 1})
        EXPECT_TRUE(e->GetURL(n).IsEmpty()) << n;
    // The count covers everything below the entry but not the entry itself: A has A1, A1a and A2,
    // and B has nothing.
    EXPECT_EQ(e->GetURLCountMenu(e->m_items[0]), 3);
    EXPECT_EQ(e->GetURLCountMenu(e->m_items[1]), 0);
    // With the counter starting at -1, number 2 is A1a, in agreement with GetURL(2). Comparing
    // addresses shows that the result points into the tree and not to a copy.
    int counter = -1;
    EXPECT_EQ(e->GetMenuItem(2, counter, nullptr), &e->m_items[0].m_children[0].m_children[0]);
}

TEST(MenuTree, SetUrlChangesOnlyTheNumberedEntry) {
    Extension e = NewExtension();
    // The default items have no children, so here the number equals the index in m_items.
    e->SetURL(4, u"about.html");
    EXPECT_EQ(e->m_items[4].m_url, CString(u"about.html"));
    EXPECT_TRUE(e->GetURL(0).IsEmpty());

    BuildExampleTree(*e);
    // Number 3 is A2, reached only after A1 and its child were counted. The calls with -1 and 5,
    // just outside 0 to 4, must change nothing.
    e->SetURL(3, u"new.html");
    e->SetURL(-1, u"bad");
    e->SetURL(5, u"bad");
    const char16_t* links[] = {u"a.html", u"a1.html", u"a1a.html", u"new.html", u"b.html"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(e->GetURL(i), CString(links[i])) << i;
}

TEST(MenuItem, AssignmentCopiesTheWholeSubtree) {
    CMenuItem source = Item(u"S", u"s.html");
    source.m_target = u"_blank";
    source.m_icon = u"home";
    source.m_textCopy = u"S";
    source.m_expanded = 0;
    for (int i = 0; i < 3; ++i) {
        CMenuItem child = Item(u"c");
        child.m_children.Add(Item(u"grandchild"));
        source.m_children.Add(child);
    }
    CMenuItem target;
    // The target starts with five children, more than the three of the source, so the assignment
    // has to drop the old ones and not merely overwrite the first three.
    for (int i = 0; i < 5; ++i)
        target.m_children.Add(Item(u"old"));
    target = source;
    EXPECT_EQ(target.m_children.GetSize(), 3);
    EXPECT_EQ(target.m_target, CString(u"_blank"));
    EXPECT_EQ(target.m_icon, CString(u"home"));
    EXPECT_EQ(target.m_expanded, 0);
    EXPECT_EQ(target.m_children[2].m_children[0].m_text, CString(u"grandchild"));
    // Changing a grandchild in the source after the assignment shows that the two trees share no
    // nodes, even two levels down.
    source.m_children[2].m_children[0].m_text = u"changed";
    EXPECT_EQ(target.m_children[2].m_children[0].m_text, CString(u"grandchild"));
    const CMenuItem& same = target; // through a reference, as a caller would
    // An assignment that cleared the children before copying would lose them here, as source and
    // target are the same object.
    target = same;                  // self-assignment does nothing
    EXPECT_EQ(target.m_children.GetSize(), 3);
    CMenuItem copy(target);
    EXPECT_EQ(copy.m_children[0].m_children.GetSize(), 1);
}

TEST(MenuItem, IsCreatableByClassName) {
    // The lookup by text works only while the class is registered under this name. A failed lookup
    // gives null, so the test stops before using the pointer.
    const CRuntimeClass* cls = CRuntimeClass::FromName("CMenuItem");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->m_wSchema, 1u);
    std::unique_ptr<CObject> object(cls->CreateObject());
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CMenuItem)));
    // The default constructor has run on the created object, as m_expanded is already 1.
    EXPECT_EQ(static_cast<CMenuItem*>(object.get())->m_expanded, 1);
}
