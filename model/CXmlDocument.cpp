#include "CXmlDocument.h"

#include "CXmlTagBuffer.h"

#include <utility>

CXmlDocument::CXmlDocument() : m_current(&m_root) {}

CXmlDocument::~CXmlDocument() {
    // The tree first: its lists point into the blocks.
    Reset();
}

void CXmlDocument::Reset() {
    m_root.DeleteChildren();
    m_blocks.clear();
    m_blockSize = m_blockUsed = 0;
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
    // Between tags everything but "<" and ">" is dropped; inside one, every
    // character up to its ">" (another "<" too) belongs to it. Runs are
    // found first and appended at once.
    CXmlTagBuffer tag;
    const char16_t* p = text;
    while (*p) {
        while (*p && *p != u'<' && *p != u'>')
            ++p;
        if (!*p)
            break;
        if (*p == u'<') {
            const char16_t* start = p;
            while (*p && *p != u'>')
                ++p;
            tag.Append(start, static_cast<size_t>(p - start));
            if (!*p)
                break; // a tag the text does not close is dropped
        }
        // Also outside a tag: a lone ">" is a tag with empty content.
        tag.Append(u'>');
        OnTag(tag.Data(), tag.Length());
        tag.Empty();
        ++p;
    }
    return 1;
}

void CXmlDocument::OnTag(const char16_t* tag, size_t length) {
    TagKind kind = Classify(tag, length);
    if (kind == skip)
        return;
    if (kind == opening || kind == selfClosing) {
        if (m_root.m_name.IsEmpty()) {
            SplitContent(m_content, m_root);
        } else {
            CXmlNode* node = NewNode();
            node->m_parent = m_current;
            m_current->m_childNodes.AddTail(node);
            SplitContent(m_content, *node);
            m_current = node;
        }
    }
    if ((kind == closing || kind == selfClosing) && m_current->m_parent)
        m_current = m_current->m_parent;
}

CXmlNode* CXmlDocument::NewNode() {
    if (m_blockUsed == m_blockSize) {
        // Blocks double up to a bound, so a small site costs little memory
        // and a large one few blocks.
        m_blockSize = m_blockSize == 0 ? 16 : (m_blockSize < 4096 ? 2 * m_blockSize : 4096);
        m_blocks.emplace_back(new CXmlNode[m_blockSize]);
        m_blockUsed = 0;
    }
    CXmlNode* node = &m_blocks.back()[m_blockUsed++];
    node->m_inDocumentStorage = true;
    return node;
}

CXmlDocument::TagKind CXmlDocument::Classify(const char16_t* tag, size_t length) {
    TagKind kind = opening;
    // Written through a pointer into room for the whole tag, then cut.
    m_content.resize(length);
    char16_t* const out = &m_content[0];
    size_t n = 0;
    for (size_t i = 0; i < length; ++i) {
        char16_t c = tag[i];
        char16_t prev = i ? tag[i - 1] : 0;
        if (prev == u'<') {
            if (c == u'!' || c == u'?')
                return skip;
            if (c == u'/')
                kind = closing;
            else if (c != u'<' && c != u'>')
                out[n++] = c;
        } else if (prev == u'/' && c == u'>') {
            if (n)
                --n;
            kind = selfClosing;
        } else if (c != u'<' && c != u'>') {
            out[n++] = c;
        }
    }
    m_content.resize(n);
    return kind;
}

namespace {
// White space as CString::Trim takes it off.
bool IsSpace(char16_t c) {
    return c == u' ' || (c >= 0x09 && c <= 0x0D);
}

// [begin, end) less white space at both ends.
void Trim(const char16_t*& begin, const char16_t*& end) {
    while (end > begin && IsSpace(end[-1]))
        --end;
    while (begin < end && IsSpace(*begin))
        ++begin;
}

const char16_t* Find(const char16_t* from, const char16_t* end, char16_t c) {
    while (from < end && *from != c)
        ++from;
    return from;
}

CString Text(const char16_t* begin, const char16_t* end) {
    return CString(begin, static_cast<int>(end - begin));
}
} // namespace

// The name runs to the first U+0020; the rest, trimmed, holds name="value"
// pairs, read by pointer so that no part of the tag is copied but the name,
// the attribute names and their values themselves.
void CXmlDocument::SplitContent(const std::u16string& content, CXmlNode& node) {
    const char16_t* const begin = content.data();
    const char16_t* const end = begin + content.size();
    const char16_t* space = Find(begin, end, u' ');
    node.m_name = Text(begin, space);
    if (space == end)
        return;
    const char16_t* pos = space + 1;
    const char16_t* last = end;
    Trim(pos, last);
    while (pos < last) {
        const char16_t* eq = Find(pos, last, u'=');
        if (eq == last)
            break;
        const char16_t* nameBegin = pos;
        const char16_t* nameEnd = eq;
        Trim(nameBegin, nameEnd);
        CString name = Text(nameBegin, nameEnd);
        const char16_t* open = Find(eq + 1, last, u'"');
        if (open == last) {
            node.m_attributes.SetAt(std::move(name), CString());
            break;
        }
        const char16_t* close = Find(open + 1, last, u'"');
        node.m_attributes.SetAt(std::move(name), Text(open + 1, close));
        if (close == last)
            break;
        pos = close + 1;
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
