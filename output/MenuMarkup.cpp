// GetHtml: the trigger button, the panel, the search input and one link per
// top-level item. Stored texts go in unescaped: the site's author writes them.
#include "PageOutput.h"
#include "PublishPaths.h"
#include "TextAppend.h"

namespace {
constexpr int kLookAhead = 8;

inline void Prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

bool LinksSomewhere(const CString& url) {
    return !url.IsEmpty() && url.CompareNoCase(u"http://") != 0;
}

void AppendIcon(CString& html, const CMenuItem& item) {
    if (item.m_icon.IsEmpty())
        return;
    Add(html, u"<i class=\"fa fa-");
    html += item.m_icon;
    Add(html, u" fa-icon\">&nbsp;</i>");
}

// An upper bound of the markup's length, short of rewritten local links that
// grow (they rarely do: the local path they lose is longer than "./folder/").
// The text is sized once up front with it: menus of many thousand items cost
// the same per item as small ones.
long long MarkupLength(const CString& placeholder, const CMenuItemArray& items) {
    long long length = 160 + placeholder.GetLength();
    for (int i = 0; i < items.GetSize(); ++i) {
        const CMenuItem& item = items[i];
        length += 63 + item.m_url.GetLength() + item.m_target.GetLength() +
                  item.m_icon.GetLength() + item.m_text.GetLength();
    }
    return length;
}
} // namespace

CString PageOutput::Html(const CPageModel& page) {
    const CMenuItemArray& items = page.m_items;
    CString html;
    long long length = MarkupLength(page.m_style.m_placeholder, items);
    if (length < (1LL << 30))
        html.Preallocate(static_cast<int>(length));
    Add(html, u"<div id=\"$ID$-button\"><div class=\"menu-icon\"></div></div>\r\n");
    Add(html, u"<div id=\"$ID$-menu\">\r\n");
    Add(html, u"<input type=\"text\" placeholder=\"");
    html += page.m_style.m_placeholder;
    Add(html, u"\" id=\"$ID$-input\">\r\n");
    const int count = items.GetSize();
    for (int i = 0; i < count; ++i) {
        const CMenuItem& item = items[i];
        // Each item's texts live in their own heap blocks; in a long menu
        // they are far from cache, so ask for those of a later item early.
        if (i + kLookAhead < count) {
            const CMenuItem& later = items[i + kLookAhead];
            Prefetch(later.m_url.GetString());
            Prefetch(later.m_text.GetString());
        }
        if (LinksSomewhere(item.m_url)) {
            Add(html, u"<a href=\"");
            // Only local-file links change; the others go in without a copy.
            if (PublishPaths::IsLocalFileLink(item.m_url))
                html += RealURL(page.m_publishFolders, item.m_url);
            else
                html += item.m_url;
            Add(html, u"\"");
            if (!item.m_target.IsEmpty()) {
                Add(html, u" target=\"");
                html += item.m_target;
                Add(html, u"\"");
            }
            Add(html, u">");
        } else {
            Add(html, u"<a href=\"#\">");
        }
        AppendIcon(html, item);
        html += item.m_text;
        Add(html, u"</a>\r\n");
    }
    Add(html, u"</div>\r\n");
    return html;
}
