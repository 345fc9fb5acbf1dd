/*
 * Scans a text once from front to back and reports the first place where it stops being a single,
 * properly nested element tree. Reader moves one shared position, m_at, through the text:
 * Problem() recognises the tags and keeps a stack of open element names, while Attributes()
 * consumes the rest of an opening tag. A failure leaves through Stop(), which turns a position
 * into a line and column. Warn() passes a non-empty result on as a warning and stays silent
 * otherwise.
 */
#include "SiteStructureCheck.h"

#include "HostCommand.h"

#include <vector>

namespace {
bool IsNameChar(char16_t c) {
    // There is no separate rule for the first character, so a name may start with a digit. Every
    // UTF-16 unit above 0x7F passes, which lets both halves of a surrogate pair through.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_' || c == u'-' || c == u':' || c == u'.' || c > 0x7F;
}

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// A reader over the text that keeps where it stopped.
class Reader {
public:
    explicit Reader(const CString& text) : m_text(text) {}

    CString Problem() {
        // The names of the elements still open, outermost first. A closing tag must match the last
        // one, which makes the nesting strict.
        std::vector<CString> open;
        // True once the top element is complete. For <site><page/></site> it stays false at
        // <page/>, because site is still open, and turns true when </site> empties the stack; a
        // lone <site/> sets it at once.
        bool closedTop = false;
        for (;;) {
            while (m_at < m_text.GetLength() && m_text[m_at] != u'<') {
                if (m_text[m_at] == u'>')
                    return Stop(m_at, u"a '>' outside a tag");
                ++m_at;
            }
            if (m_at == m_text.GetLength())
                break;
            // Kept because the steps below move m_at, and SkipPast leaves it at the end of the
            // text when it fails; the report should point at the '<'.
            const int tag = m_at;
            // Comments are tested before declarations: "<!--" also starts with "<!", and would
            // then end at the first '>' inside the comment.
            if (Starts(u"<!--")) {
                if (!SkipPast(u"-->"))
                    return Stop(tag, u"a comment that is not closed");
                continue;
            }
            if (Starts(u"<?") || Starts(u"<!")) {
                if (!SkipPast(u">"))
                    return Stop(tag, u"a declaration that is not closed");
                continue;
            }
            ++m_at;
            const bool closing = Starts(u"/");
            if (closing)
                ++m_at;
            const CString name = Name();
            if (name.IsEmpty())
                return Stop(tag, u"a '<' that starts no element");
            if (closing) {
                SkipSpace();
                if (!Starts(u">"))
                    return Stop(tag, u"a tag that is not closed");
                ++m_at;
                if (open.empty() || open.back() != name)
                    return Stop(tag, u"'</" + name + u">' closes no open element of that name");
                open.pop_back();
                closedTop = open.empty();
                continue;
            }
            if (closedTop)
                return Stop(tag, u"a second top element after the first one closed");
            CString why;
            bool selfClosing = false;
            if (!Attributes(selfClosing, why))
                return Stop(m_at, why);
            if (selfClosing)
                closedTop = open.empty();
            else
                open.push_back(name);
        }
        if (!open.empty())
            return Stop(m_at, u"the element '" + open.back() + u"' is not closed");
        if (!closedTop)
            return Stop(m_at, u"no element");
        return CString();
    }

private:
    bool Starts(const char16_t* s) const {
        // Tests for s at m_at without moving. The length is checked before each character is read,
        // so a text that ends in the middle of s gives false.
        int i = 0;
        for (; s[i]; ++i)
            if (m_at + i >= m_text.GetLength() || m_text[m_at + i] != s[i])
                return false;
        return true;
    }

    bool SkipPast(const char16_t* end) {
        for (; m_at < m_text.GetLength(); ++m_at)
            if (Starts(end)) {
                m_at += CString(end).GetLength();
                return true;
            }
        return false;
    }

    void SkipSpace() {
        while (m_at < m_text.GetLength() && IsSpace(m_text[m_at]))
            ++m_at;
    }

    CString Name() {
        const int start = m_at;
        while (m_at < m_text.GetLength() && IsNameChar(m_text[m_at]))
            ++m_at;
        return m_text.Mid(start, m_at - start);
    }

    // name="value" pairs up to ">" or "/>", in double quotes (the library
    // reads no other), with no "<" or ">" inside a value.
    bool Attributes(bool& selfClosing, CString& why) {
        for (;;) {
            const int before = m_at;
            SkipSpace();
            // The end of the tag is tested before the space rule below, so that <page> and <page/>
            // need no space after the name.
            if (Starts(u"/>") || Starts(u">")) {
                selfClosing = Starts(u"/>");
                m_at += selfClosing ? 2 : 1;
                return true;
            }
            if (m_at == m_text.GetLength()) {
                why = u"a tag that is not closed";
                return false;
            }
            // An unmoved m_at means that no space came before this point, so a="1"b="2" stops at
            // the b. Name() is then not called, and m_at stays on the offending character for the
            // report.
            if (m_at == before || Name().IsEmpty()) {
                why = u"a tag that holds something other than name=\"value\" pairs";
                return false;
            }
            SkipSpace();
            if (!Starts(u"=")) {
                why = u"an attribute without '=' and a value";
                return false;
            }
            ++m_at;
            SkipSpace();
            if (!Starts(u"\"")) {
                why = u"an attribute value that is not in double quotes";
                return false;
            }
            // The place of the opening quote. Both failures below go back to it, since an unclosed
            // quote may otherwise be noticed only far down the text.
            const int value = m_at++;
            while (m_at < m_text.GetLength() && m_text[m_at] != u'"') {
                if (m_text[m_at] == u'<' || m_text[m_at] == u'>') {
                    m_at = value;
                    why = u"an attribute value with '<' or '>' in it";
                    return false;
                }
                ++m_at;
            }
            if (m_at == m_text.GetLength()) {
                m_at = value;
                why = u"an attribute value that is not closed";
                return false;
            }
            ++m_at;
        }
    }

    // "reading stopped at line L, column C: WHY" for the place at.
    CString Stop(int at, const CString& why) const {
        int line = 1;
        int column = 1;
        for (int i = 0; i < at && i < m_text.GetLength(); ++i) {
            if (m_text[i] == u'\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        CString where;
        where.Format(u"reading stopped at line %d, column %d: ", line, column);
        return where + why;
    }

    // Only a reference, so the text must outlive the Reader.
    const CString& m_text;
    // Nothing sets this back, so a Reader serves for one call of Problem().
    int m_at = 0;
};
} // namespace

namespace SiteStructureCheck {
CString Problem(const CString& text) {
    return Reader(text).Problem();
}

void Warn(const CString& path, const CString& text) {
    const CString problem = Problem(text);
    if (!problem.IsEmpty())
        HostContext::Warn(path, u"holds no site structure; " + problem);
}
} // namespace SiteStructureCheck
