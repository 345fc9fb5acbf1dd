// The site-structure parser: the trees it builds from the host's markup, its
// quirks, the child walk and long inputs.
#include "core/CVelmoraExtension.h"
#include "model/CXmlDocument.h"
#include "model/CXmlTagBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {
// One element as text: its name, its attributes sorted by name in
// parentheses, its children in brackets; an empty name shows as ''. The walk
// goes through GetFirstChild/GetNextChild and nests over different elements,
// as the dialogs do.
std::string PrintNode(CXmlDocument& doc, CXmlNode* node) {
    std::string out = node->m_name.IsEmpty() ? "''" : node->m_name.ToUtf8();
    // Collected and sorted before printing, so the expected strings do not depend on the order in
    // which the map hands out its entries.
    std::vector<std::pair<std::string, std::string>> attributes;
    // GetNextAssoc moves pos on to the next entry; a null position ends the loop, and an element
    // without attributes never enters it.
    for (POSITION pos = node->m_attributes.GetStartPosition(); pos;) {
        CString key, value;
        node->m_attributes.GetNextAssoc(pos, key, value);
        attributes.emplace_back(key.ToUtf8(), value.ToUtf8());
    }
    std::sort(attributes.begin(), attributes.end());
    if (!attributes.empty()) {
        out += '(';
        for (size_t i = 0; i < attributes.size(); ++i)
            out += (i ? " " : "") + attributes[i].first + "=\"" + attributes[i].second + "\"";
        out += ')';
    }
    // This restarts the walk of the node, so printing an element disturbs a walk that a caller has
    // open on it. The recursion inside the loop is fine because each element keeps its own cursor.
    // It goes as deep as the tree, which is why the test of deep nesting does not print.
    if (CXmlNode* child = doc.GetFirstChild(node)) {
        out += '[';
        for (bool first = true; child; child = doc.GetNextChild(node), first = false) {
            // Checked for every child printed, so each test that prints a tree also tests its
            // parent links.
            EXPECT_EQ(child->m_parent, node);
            out += (first ? "" : " ") + PrintNode(doc, child);
        }
        out += ']';
    }
    return out;
}

// Parse is expected to return 1 for every input of the table, even for empty text and for text
// without tags, so its result does not tell whether an element was found.
std::string ParseAndPrint(const std::u16string& text) {
    CXmlDocument doc;
    EXPECT_EQ(doc.Parse(text.c_str()), 1);
    EXPECT_EQ(doc.m_root.m_parent, nullptr);
    return PrintNode(doc, &doc.m_root);
}

// One row of the parser table: the label shown when it fails, the markup, and the expected tree in
// the notation of PrintNode.
struct Case {
    const char* what;
    std::u16string input;
    const char* tree;
};

// The first element names m_root itself instead of becoming its child, and closing it does not
// leave it; so in "<a/><b/><c/>" the elements b and c land under a. The less obvious rows follow
// from a tag ending at the first ">". In "<a><!-- x > y --><b/></a>" the comment ends after x, the
// ">" of "-->" then opens an element with an empty name, b goes inside it, and "</a>" closes that
// unnamed element, which gives "a[''[b]]".
const Case kCases[] = {
    {"folders, pages and bookmarks",
     u"<site><folder name=\"Products\"><page name=\"Item\" url=\"./item.html\"/></folder>"
     u"<page name=\"Home\" url=\"./index.html\" current_page=\"true\"><bookmark name=\"top\"/>"
     u"</page></site>",
     "site[folder(name=\"Products\")[page(name=\"Item\" url=\"./item.html\")] "
     "page(current_page=\"true\" name=\"Home\" url=\"./index.html\")[bookmark(name=\"top\")]]"},
    {"declaration and comments are skipped",
     u"<?xml version=\"1.0\"?><!-- site --><site><!-- pages --><page name=\"a\"/><!-- x -->"
     u"<page name=\"b\"/></site>",
     "site[page(name=\"a\") page(name=\"b\")]"},
    {"document type declaration and processing instruction",
     u"<!DOCTYPE site><site><?pi data?><page/></site>", "site[page]"},
    {"elements after the root's end become its children", u"<a/><b/><c/>", "a[b c]"},
    {"after a closed root too", u"<a><b/></a><c><d/></c>", "a[b c[d]]"},
    {"single quotes give an empty value", u"<page name='x'>", "page(name=\"\")"},
    {"an unquoted value takes the next quoted one", u"<a x=1 y=\"2\"/>", "a(x=\"2\")"},
    {"an attribute written twice keeps the later value", u"<a x=\"1\" x=\"2\"/>", "a(x=\"2\")"},
    {"attribute names compare with case", u"<a Name=\"1\" name=\"2\"/>",
     "a(Name=\"1\" name=\"2\")"},
    {"a name without \"=\" runs into the next one", u"<a checked x=\"1\"/>", "a(checked x=\"1\")"},
    {"white space around names and \"=\" is trimmed", u"<a   x = \"1\"\t y=\"2\"  />",
     "a(x=\"1\" y=\"2\")"},
    {"values keep white space and references", u"<a x=\" a &amp; b \"/>", "a(x=\" a &amp; b \")"},
    {"a missing closing quote takes the rest", u"<a x=\"abc  >", "a(x=\"abc\")"},
    {"only U+0020 separates the name", u"<a\tx=\"1\"/>", "a\tx=\"1\""},
    {"\">\" between tags opens an element with an empty name", u"<a>x>y</a>", "a['']"},
    {"\">\" inside a quoted value ends the tag", u"<a><b t=\"x>y\">z</b></a>", "a[b(t=\"x\")['']]"},
    {"\">\" inside a comment ends the comment", u"<a><!-- x > y --><b/></a>", "a[''[b]]"},
    {"any closing tag ends the innermost element", u"<a><b></a><c/></b>", "a[b c]"},
    {"closing tags at the root stay at the root", u"<a></a></a></x><b/>", "a[b]"},
    {"unclosed elements nest", u"<a><b><c>", "a[b[c]]"},
    {"\"<\" inside a tag belongs to it", u"<a<b>", "ab"},
    {"\"</>\" is a self-closing tag with an empty name", u"<a></><b/>", "a['' b]"},
    {"text content is dropped", u"hello <a>world</a> !", "a"},
    {"empty text", u"", "''"},
    {"text without tags", u"no tags here", "''"},
};

// A row that fails does not stop the others, and its label names the quirk that changed.
TEST(XmlDocument, ParsesTheTreeOfEachCase) {
    for (const Case& c : kCases)
        EXPECT_EQ(ParseAndPrint(c.input), c.tree) << c.what;
}

TEST(XmlDocument, ParseReplacesTheWholeTree) {
    CXmlDocument doc;
    doc.Parse(u"<site a=\"1\"><page/><page/></site>");
    // With two children, starting a walk leaves the root's cursor set for the second page. The
    // next Parse discards that page, so the cursor has to be cleared along with the children.
    doc.GetFirstChild(&doc.m_root);
    doc.Parse(u"<other><x/></other>");
    EXPECT_EQ(PrintNode(doc, &doc.m_root), "other[x]");
    // Empty text is no reason to keep the old tree: the root loses its name and its children.
    doc.Parse(u"");
    EXPECT_EQ(PrintNode(doc, &doc.m_root), "''");
    EXPECT_EQ(doc.m_current, &doc.m_root);
    EXPECT_EQ(doc.m_root.m_cursor, nullptr);
}

// Nothing is closed here, so m_current is still at the innermost element, c, when the text ends.
TEST(XmlDocument, CurrentElementAfterParse) {
    CXmlDocument doc;
    doc.Parse(u"<a><b><c>");
    ASSERT_NE(doc.m_current, &doc.m_root);
    EXPECT_EQ(doc.m_current->m_name, CString(u"c"));
    // Reset must move m_current back to the root as well as drop the children, since the element
    // it pointed to belongs to the dropped tree.
    doc.Reset();
    EXPECT_EQ(doc.m_current, &doc.m_root);
    EXPECT_TRUE(doc.m_root.m_childNodes.IsEmpty());
    EXPECT_TRUE(doc.m_root.m_name.IsEmpty());
    EXPECT_TRUE(doc.m_root.m_attributes.IsEmpty());
}

TEST(XmlDocument, SetSiteStructureParsesIntoTheObject) {
    // The object is ended through DestroyObject and not with delete, so the smart pointer needs a
    // deleter of its own.
    std::unique_ptr<CVelmoraExtension, void (*)(CVelmoraExtension*)> e(
        new CVelmoraExtension, [](CVelmoraExtension* p) { p->DestroyObject(1); });
    e->SetSiteStructure(u"<site><page name=\"Home\"/></site>");
    EXPECT_EQ(PrintNode(e->m_siteStructure, &e->m_siteStructure.m_root),
              "site[page(name=\"Home\")]");
    // A second call on the same object replaces the first structure instead of adding to it, and
    // the empty string below clears it.
    e->SetSiteStructure(u"<site><folder/><folder/></site>");
    EXPECT_EQ(PrintNode(e->m_siteStructure, &e->m_siteStructure.m_root), "site[folder folder]");
    e->SetSiteStructure(u"");
    EXPECT_EQ(PrintNode(e->m_siteStructure, &e->m_siteStructure.m_root), "''");
}

// A missing attribute and one written as empty="" both give an empty string, so this call cannot
// tell whether an attribute is present. Names are compared with case: "Name" does not find "name".
TEST(XmlDocument, GetAttribute) {
    CXmlDocument doc;
    doc.Parse(u"<page name=\"Home\" empty=\"\"/>");
    EXPECT_EQ(CXmlDocument::GetAttribute(&doc.m_root, u"name"), CString(u"Home"));
    EXPECT_EQ(CXmlDocument::GetAttribute(&doc.m_root, u"Name"), CString());
    EXPECT_EQ(CXmlDocument::GetAttribute(&doc.m_root, u"url"), CString());
    EXPECT_EQ(CXmlDocument::GetAttribute(&doc.m_root, u"empty"), CString());
}

// The place of a walk is kept in the parent's m_cursor, so walks over different elements can be
// interleaved, but one element can have only one walk at a time. The calls below alternate between
// the root and its child a, and each continues where it stood: a, x, b, y.
TEST(XmlDocument, ChildWalk) {
    CXmlDocument doc;
    doc.Parse(u"<r><a><x/><y/></a><b/><c/></r>");
    CXmlNode* root = &doc.m_root;
    // No walk started yet: nothing to continue.
    EXPECT_EQ(doc.GetNextChild(root), nullptr);

    CXmlNode* a = doc.GetFirstChild(root);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_name, CString(u"a"));
    // A walk over a child nests inside the walk over its parent.
    CXmlNode* x = doc.GetFirstChild(a);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->m_name, CString(u"x"));
    CXmlNode* b = doc.GetNextChild(root);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->m_name, CString(u"b"));
    CXmlNode* y = doc.GetNextChild(a);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->m_name, CString(u"y"));
    EXPECT_EQ(doc.GetNextChild(a), nullptr);
    EXPECT_EQ(doc.GetNextChild(a), nullptr) << "stays at the end";

    // A leaf has no first child, and its walk is cleared.
    EXPECT_EQ(doc.GetFirstChild(b), nullptr);
    EXPECT_EQ(b->m_cursor, nullptr);
    EXPECT_EQ(doc.GetNextChild(b), nullptr);

    CXmlNode* c = doc.GetNextChild(root);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_name, CString(u"c"));
    EXPECT_EQ(doc.GetNextChild(root), nullptr);
    // A finished walk leaves the same null cursor as one that was never started. That is why
    // GetNextChild keeps giving null at the end and does not wrap round to the first child.
    EXPECT_EQ(root->m_cursor, nullptr);

    // Starting again restarts at the first child.
    EXPECT_EQ(doc.GetFirstChild(root), a);
    EXPECT_EQ(doc.GetNextChild(root), b);
    // One child only: the position is cleared at once.
    CXmlDocument one;
    one.Parse(u"<r><only/></r>");
    ASSERT_NE(one.GetFirstChild(&one.m_root), nullptr);
    EXPECT_EQ(one.m_root.m_cursor, nullptr);
    EXPECT_EQ(one.GetNextChild(&one.m_root), nullptr);
}

// The room counts characters and can be filled completely: 4096 fit exactly, and the next one
// doubles it to 8192.
TEST(XmlDocument, TagBufferStartsAt4096AndDoubles) {
    CXmlTagBuffer buffer;
    EXPECT_EQ(buffer.Room(), 4096u);
    for (int i = 0; i < 4096; ++i)
        buffer.Append(u'a');
    EXPECT_EQ(buffer.Room(), 4096u);
    buffer.Append(u'b');
    EXPECT_EQ(buffer.Room(), 8192u);
    // The length goes from 4097 to 12289. That passes 8192 but not 16384, so the room doubles once
    // more.
    for (int i = 0; i < 8192; ++i)
        buffer.Append(u'c');
    EXPECT_EQ(buffer.Room(), 16384u);
    ASSERT_EQ(buffer.Length(), 4096u + 1 + 8192);
    // The three places around the first growth: the last character of the old room, the one that
    // caused the doubling and the one after it. They show that growing keeps the content and the
    // order.
    EXPECT_EQ(buffer.Data()[4095], u'a');
    EXPECT_EQ(buffer.Data()[4096], u'b');
    EXPECT_EQ(buffer.Data()[4097], u'c');
    buffer.Empty();
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_EQ(buffer.Room(), 16384u) << "emptying keeps the room";
}

TEST(XmlDocument, WideSiteStructureOf100000Elements) {
    const int count = 100000;
    std::u16string text = u"<site>";
    for (int i = 0; i < count; ++i)
        text += u"<page name=\"p" + CString::FromUtf8(std::to_string(i)).Str() + u"\" url=\"./p" +
                CString::FromUtf8(std::to_string(i)).Str() + u".html\"/>";
    text += u"</site>";
    CXmlDocument doc;
    doc.Parse(text.c_str());
    EXPECT_EQ(doc.m_root.m_name, CString(u"site"));
    ASSERT_EQ(doc.m_root.m_childNodes.GetCount(), count);
    // Serves as the count of the pages and as the number expected in their attributes, so a lost,
    // doubled or misplaced child shows at the first index where it matters.
    int i = 0;
    for (CXmlNode* page = doc.GetFirstChild(&doc.m_root); page;
         page = doc.GetNextChild(&doc.m_root), ++i) {
        std::string n = std::to_string(i);
        ASSERT_EQ(CXmlDocument::GetAttribute(page, u"name").ToUtf8(), "p" + n);
        ASSERT_EQ(CXmlDocument::GetAttribute(page, u"url").ToUtf8(), "./p" + n + ".html");
        // Each page closes itself. If one stayed open, the next page would become its child
        // instead of its sibling.
        ASSERT_TRUE(page->m_childNodes.IsEmpty());
    }
    EXPECT_EQ(i, count);
}

TEST(XmlDocument, LongTagsAndManyAttributes) {
    // One value far longer than the first room of the tag buffer.
    std::u16string value(200000, u'v');
    CXmlDocument doc;
    doc.Parse((u"<page url=\"" + value + u"\" name=\"n\"/>").c_str());
    EXPECT_EQ(CXmlDocument::GetAttribute(&doc.m_root, u"url").Str(), value);
    EXPECT_EQ(CXmlDocument::GetAttribute(&doc.m_root, u"name"), CString(u"n"));

    // 20,000 attributes in one tag.
    std::u16string tag = u"<a";
    // The names are all different, so none replaces another and the count must be exactly 20000.
    // Values are seven times the index, which makes the last one 19999 * 7 = 139993.
    for (int i = 0; i < 20000; ++i)
        tag += u" k" + CString::FromUtf8(std::to_string(i)).Str() + u"=\"" +
               CString::FromUtf8(std::to_string(i * 7)).Str() + u"\"";
    tag += u">";
    doc.Parse(tag.c_str());
    ASSERT_EQ(doc.m_root.m_attributes.GetCount(), 20000);
    EXPECT_EQ(CXmlDocument::GetAttribute(&doc.m_root, u"k19999"), CString(u"139993"));
}

// No element is closed, so each one nests in the one before. Code that calls itself once per
// level, in the parser or in the destruction of the tree, would need 200,000 stack frames here.
TEST(XmlDocument, DeepNestingParsesAndIsDestroyedWithoutRecursion) {
    const int depth = 200000;
    std::u16string text;
    text.reserve(depth * 3);
    for (int i = 0; i < depth; ++i)
        text += u"<a>";
    auto doc = std::make_unique<CXmlDocument>();
    doc->Parse(text.c_str());
    // Starts at one because the root is itself the first "<a>".
    int levels = 1;
    // Goes down through first children in a loop; PrintNode would recurse once for each level.
    for (CXmlNode* n = &doc->m_root; (n = doc->GetFirstChild(n)) != nullptr;)
        ++levels;
    EXPECT_EQ(levels, depth);
    doc->Parse(text.c_str()); // Reset destroys the old tree first
    // Destroys the second tree through the destructor, the other way in which a tree of this depth
    // ends.
    doc.reset();
}
} // namespace
