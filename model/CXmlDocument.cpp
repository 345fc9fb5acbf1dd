#include "CXmlDocument.h"

#include <new>

CXmlDocument::CXmlDocument() : m_current(&m_root) {}

CXmlDocument::~CXmlDocument() = default;

void CXmlDocument::Reset() {
    // The elements own nothing outside the arena: giving its blocks back
    // frees the whole tree at once, however deep.
    m_root.m_childNodes.Clear();
    m_root.m_name = CXmlName();
    m_root.m_attributes = CXmlAttributes();
    m_root.m_parent = nullptr;
    m_root.m_cursor = nullptr;
    m_current = &m_root;
    m_arena.Release();
}

int CXmlDocument::Parse(const char16_t* text) {
    Reset();
    if (!text || !*text)
        return 1;
    // Between tags everything but "<" and ">" is dropped; inside one, every
    // character up to its ">" (another "<" too) belongs to it.
    const char16_t* p = text;
    while (*p) {
        while (*p && *p != u'<' && *p != u'>')
            ++p;
        if (!*p)
            break;
        const char16_t* start = p;
        if (*p == u'<') {
            while (*p && *p != u'>')
                ++p;
            if (!*p)
                break; // a tag the text does not close is dropped
        }
        // Also outside a tag: a lone ">" is a tag with empty content.
        OnTag(start, p);
        ++p;
    }
    return 1;
}

void CXmlDocument::OnTag(const char16_t* tag, const char16_t* end) {
    TagKind kind = Classify(tag, end);
    if (kind == skip)
        return;
    if (kind == opening || kind == selfClosing) {
        if (m_root.m_name.IsEmpty()) {
            SplitContent(m_root);
        } else {
            // Never destroyed one by one: the arena's blocks go at once.
            auto* node = new (m_arena.Allocate(sizeof(CXmlNode))) CXmlNode;
            node->m_parent = m_current;
            m_current->m_childNodes.AddTail(node);
            SplitContent(*node);
            m_current = node;
        }
    }
    if ((kind == closing || kind == selfClosing) && m_current->m_parent)
        m_current = m_current->m_parent;
}

CXmlDocument::TagKind CXmlDocument::Classify(const char16_t* tag, const char16_t* end) {
    // Each character is judged with the one before it; the tag's own ">"
    // follows end.
    TagKind kind = opening;
    m_content.Empty();
    char16_t prev = 0;
    for (const char16_t* p = tag; p < end; prev = *p++) {
        char16_t c = *p;
        if (prev == u'<') {
            if (c == u'!' || c == u'?')
                return skip;
            if (c == u'/')
                kind = closing;
            else if (c != u'<')
                m_content.Append(c);
        } else if (c != u'<') {
            m_content.Append(c);
        }
    }
    if (prev == u'/') {
        // "/>" takes the content's last character off (the slash, unless
        // the slash followed "<" and made the tag closing).
        if (!m_content.IsEmpty())
            m_content.Cut(m_content.Length() - 1);
        kind = selfClosing;
    }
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

const char16_t kNoText[1] = {0};
} // namespace

// The name runs to the first U+0020; the rest, trimmed, holds name="value"
// pairs, read by pointer; the name and each attribute's name and value are
// copied to the arena once.
void CXmlDocument::SplitContent(CXmlNode& node) {
    const char16_t* const begin = m_content.Data();
    const char16_t* const end = begin + m_content.Length();
    const char16_t* space = Find(begin, end, u' ');
    if (space != begin)
        node.m_name.m_text = m_arena.CopyText(begin, static_cast<size_t>(space - begin));
    if (space == end)
        return;
    const char16_t* pos = space + 1;
    const char16_t* last = end;
    Trim(pos, last);
    m_pending.clear();
    m_pendingIndex.clear();
    auto set = [&](const char16_t* nameBegin, const char16_t* nameEnd, const char16_t* valueBegin,
                   const char16_t* valueEnd) {
        CXmlAttributes::Entry entry;
        entry.nameLength = static_cast<uint32_t>(nameEnd - nameBegin);
        entry.valueLength = static_cast<uint32_t>(valueEnd - valueBegin);
        entry.value = entry.valueLength ? m_arena.CopyText(valueBegin, entry.valueLength) : kNoText;
        // An equal name takes the later value in the earlier place.
        const std::u16string_view name(nameBegin, entry.nameLength);
        size_t found = m_pending.size();
        if (m_pending.size() < 16) {
            for (size_t i = 0; i < m_pending.size(); ++i)
                if (std::u16string_view(m_pending[i].name, m_pending[i].nameLength) == name) {
                    found = i;
                    break;
                }
        } else {
            if (m_pendingIndex.empty())
                for (size_t i = 0; i < m_pending.size(); ++i)
                    m_pendingIndex.emplace(
                        std::u16string_view(m_pending[i].name, m_pending[i].nameLength), i);
            auto it = m_pendingIndex.find(name);
            if (it != m_pendingIndex.end())
                found = it->second;
        }
        if (found < m_pending.size()) {
            m_pending[found].value = entry.value;
            m_pending[found].valueLength = entry.valueLength;
            return;
        }
        entry.name = entry.nameLength ? m_arena.CopyText(nameBegin, entry.nameLength) : kNoText;
        m_pending.push_back(entry);
        if (!m_pendingIndex.empty())
            m_pendingIndex.emplace(std::u16string_view(entry.name, entry.nameLength),
                                   m_pending.size() - 1);
    };
    while (pos < last) {
        const char16_t* eq = Find(pos, last, u'=');
        if (eq == last)
            break;
        const char16_t* nameBegin = pos;
        const char16_t* nameEnd = eq;
        Trim(nameBegin, nameEnd);
        const char16_t* open = Find(eq + 1, last, u'"');
        if (open == last) {
            set(nameBegin, nameEnd, open, open);
            break;
        }
        const char16_t* close = Find(open + 1, last, u'"');
        set(nameBegin, nameEnd, open + 1, close);
        if (close == last)
            break;
        pos = close + 1;
    }
    SetAttributes(node);
}

// The attributes gathered for one element move to one block of the arena.
void CXmlDocument::SetAttributes(CXmlNode& node) {
    if (m_pending.empty())
        return;
    using Array = CXmlAttributes::Array;
    void* block =
        m_arena.Allocate(sizeof(Array) + m_pending.size() * sizeof(CXmlAttributes::Entry));
    auto* array = new (block) Array{m_pending.size()};
    auto* entries = reinterpret_cast<CXmlAttributes::Entry*>(array + 1);
    for (size_t i = 0; i < m_pending.size(); ++i)
        entries[i] = m_pending[i];
    node.m_attributes.m_array = array;
}

CXmlNode* CXmlDocument::GetFirstChild(CXmlNode* element) {
    if (!element || element->m_childNodes.IsEmpty()) {
        if (element)
            element->m_cursor = nullptr;
        return nullptr;
    }
    element->m_cursor = element->m_childNodes.GetHeadPosition();
    return element->m_childNodes.GetNext(element->m_cursor);
}

CXmlNode* CXmlDocument::GetNextChild(CXmlNode* element) {
    if (!element || !element->m_cursor)
        return nullptr;
    return element->m_childNodes.GetNext(element->m_cursor);
}

CString CXmlDocument::GetAttribute(const CXmlNode* element, const char16_t* name) {
    CString value;
    if (element)
        element->m_attributes.Lookup(name, value);
    return value;
}
