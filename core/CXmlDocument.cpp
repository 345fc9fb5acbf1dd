#include "CXmlDocument.h"

#include <vector>

CXmlDocument::CXmlDocument() : m_current(&m_root) {}

CXmlDocument::~CXmlDocument() = default;

void CXmlDocument::Reset() {
    m_root.DeleteChildren();
    m_root.m_name.Empty();
    m_root.m_attributes.RemoveAll();
    m_root.m_parent = nullptr;
    m_root.m_cursor = nullptr;
    m_current = &m_root;
}

int CXmlDocument::Parse(const char16_t* text) {
    Reset();
    if (!text || !*text)
        return 1;
    std::vector<char16_t> tag;
    tag.reserve(4096); // doubles as it fills: one pass, no reallocation per character
    bool inside = false;
    for (const char16_t* p = text; *p; ++p) {
        char16_t c = *p;
        if (c == u'<') {
            tag.push_back(c);
            inside = true;
        } else if (c == u'>') {
            tag.push_back(c);
            OnTag(tag.data(), tag.size());
            tag.clear();
            inside = false;
        } else if (inside) {
            tag.push_back(c);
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
    if ((kind == closing || kind == selfClosing) && m_current->m_parent)
        m_current = m_current->m_parent;
}

CXmlDocument::TagKind CXmlDocument::Classify(const char16_t* tag, size_t length,
                                             CString& content) {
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
    int space = content.Find(u' ');
    if (space < 0) {
        node.m_name = content;
        return;
    }
    node.m_name = content.Left(space);
    CString rest = content.Mid(space + 1);
    rest.Trim();
    while (!rest.IsEmpty()) {
        int eq = rest.Find(u'=');
        if (eq < 0)
            break;
        CString name = rest.Left(eq);
        name.Trim();
        int open = rest.Find(u'"', eq + 1);
        if (open < 0) {
            node.m_attributes.SetAt(name, CString());
            break;
        }
        int close = rest.Find(u'"', open + 1);
        if (close < 0) {
            node.m_attributes.SetAt(name, rest.Mid(open + 1));
            break;
        }
        node.m_attributes.SetAt(name, rest.Mid(open + 1, close - open - 1));
        rest = rest.Mid(close + 1);
    }
}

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

CString CXmlDocument::GetAttribute(const CXmlNode* element, const char16_t* name) {
    CString value;
    if (element)
        element->m_attributes.Lookup(name, value);
    return value;
}
