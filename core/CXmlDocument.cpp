/*
 * Turns markup text into a tree of nodes that callers then walk child by child. Parse collects
 * each tag up to its closing bracket, OnTag classifies it and moves m_current down or up the tree,
 * and SplitContent fills in the node's name and attributes. The first element takes m_root itself;
 * later ones are allocated under m_current. A new parse discards the old tree, so node pointers
 * from before it must not be kept.
 */
#include "CXmlDocument.h"

#include "CXmlTagBuffer.h"

CXmlDocument::CXmlDocument() : m_current(&m_root) {}

CXmlDocument::~CXmlDocument() = default;

void CXmlDocument::Reset() {
    m_root.DeleteChildren();
    m_root.m_name.Empty();
    m_root.m_attributes.RemoveAll();
    m_root.m_parent = nullptr;
    m_root.m_cursor = nullptr;
    // m_current may still point at a child that was just deleted.
    m_current = &m_root;
}

int CXmlDocument::Parse(const char16_t* text) {
    Reset();
    if (!text || !*text)
        return 1;
    CXmlTagBuffer tag;
    bool inside = false;
    // A tag left open at the end of the text never reaches OnTag and is dropped.
    for (const char16_t* p = text; *p; ++p) {
        char16_t c = *p;
        if (c == u'<') {
            tag.Append(c);
            inside = true;
        } else if (c == u'>') {
            // Also outside a tag: a lone ">" is a tag with empty content.
            tag.Append(c);
            OnTag(tag.Data(), tag.Length());
            tag.Empty();
            inside = false;
        } else if (inside) {
            tag.Append(c);
        }
    }
    return 1;
}

void CXmlDocument::OnTag(const char16_t* tag, size_t length) {
    CString content;
    TagKind kind = Classify(tag, length, content);
    if (kind == skip)
        return;
    if (kind == opening || kind == selfClosing) {
        if (m_root.m_name.IsEmpty()) {
            SplitContent(content, m_root);
        } else {
            CXmlNode* node = new CXmlNode;
            node->m_parent = m_current;
            m_current->m_childNodes.AddTail(node);
            SplitContent(content, *node);
            m_current = node;
        }
    }
    // Closing tags are not matched by name: one just steps up a level, and the root, having no
    // parent, stops the climb. A self-closing element steps down and straight back up, so the next
    // element becomes its sibling.
    if ((kind == closing || kind == selfClosing) && m_current->m_parent)
        m_current = m_current->m_parent;
}

CXmlDocument::TagKind CXmlDocument::Classify(const char16_t* tag, size_t length, CString& content) {
    TagKind kind = opening;
    std::u16string out;
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        char16_t c = tag[i];
        char16_t prev = i ? tag[i - 1] : 0;
        if (prev == u'<') {
            if (c == u'!' || c == u'?')
                return skip;
            if (c == u'/')
                kind = closing;
            else if (c != u'<' && c != u'>')
                out += c;
        } else if (prev == u'/' && c == u'>') {
            // The slash was appended one step earlier as an ordinary character: "b/" becomes "b"
            // again.
            if (!out.empty())
                out.pop_back();
            kind = selfClosing;
        } else if (c != u'<' && c != u'>') {
            out += c;
        }
    }
    content = CString(std::move(out));
    return kind;
}

void CXmlDocument::SplitContent(const CString& content, CXmlNode& node) {
    int space = content.Find(u' '); // only U+0020 separates the name
    if (space < 0) {
        node.m_name = content;
        return;
    }
    node.m_name = content.Left(space);
    CString rest = content.Mid(space + 1);
    rest.Trim();
    // Walk the attribute text by index: a tag with many attributes must not
    // copy its remaining text once per attribute.
    const std::u16string& text = rest.Str();
    const size_t npos = std::u16string::npos;
    size_t pos = 0;
    // For name="Home" id="3" the first pass finds eq 4, open 5 and close 10; the next starts at
    // 11, and Trim drops the blank before id.
    while (pos < text.size()) {
        size_t eq = text.find(u'=', pos);
        if (eq == npos)
            break;
        CString name(text.substr(pos, eq - pos));
        name.Trim();
        size_t open = text.find(u'"', eq + 1);
        if (open == npos) {
            node.m_attributes.SetAt(name, CString());
            break;
        }
        size_t close = text.find(u'"', open + 1);
        if (close == npos) {
            node.m_attributes.SetAt(name, CString(text.substr(open + 1)));
            break;
        }
        node.m_attributes.SetAt(name, CString(text.substr(open + 1, close - open - 1)));
        pos = close + 1;
    }
}

// The walk's position lives in the element: walks over different elements can nest, but two over
// the same element disturb each other.
CXmlNode* CXmlDocument::GetFirstChild(CXmlNode* element) {
    if (!element || element->m_childNodes.IsEmpty()) {
        if (element)
            element->m_cursor = nullptr;
        return nullptr;
    }
    element->m_cursor = element->m_childNodes.GetHeadPosition();
    return static_cast<CXmlNode*>(element->m_childNodes.GetNext(element->m_cursor));
}

CXmlNode* CXmlDocument::GetNextChild(CXmlNode* element) {
    if (!element || !element->m_cursor)
        return nullptr;
    return static_cast<CXmlNode*>(element->m_childNodes.GetNext(element->m_cursor));
}

// An absent attribute and an empty one both give an empty string.
CString CXmlDocument::GetAttribute(const CXmlNode* element, const char16_t* name) {
    CString value;
    if (element)
        element->m_attributes.Lookup(name, value);
    return value;
}
