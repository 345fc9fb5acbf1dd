// GetHtml: the trigger button, the panel, the search input and one link per
// top-level item. Stored texts go in unescaped: the site's author writes them.
#include "../core/CVelmoraExtension.h"

namespace {
bool LinksSomewhere(const CString& url) {
    return !url.IsEmpty() && url.CompareNoCase(u"http://") != 0;
}

void AppendIcon(CString& html, const CMenuItem& item) {
    if (item.m_icon.IsEmpty())
        return;
    html += u"<i class=\"fa fa-";
    html += item.m_icon;
    html += u" fa-icon\">&nbsp;</i>";
}
} // namespace

CString CVelmoraExtension::GetHtml(PCXSTR) {
    CString html;
    html += u"<div id=\"$ID$-button\"><div class=\"menu-icon\"></div></div>\r\n";
    html += u"<div id=\"$ID$-menu\">\r\n";
    html += u"<input type=\"text\" placeholder=\"";
    html += m_placeholder;
    html += u"\" id=\"$ID$-input\">\r\n";
    for (int i = 0; i < m_items.GetSize(); ++i) {
        const CMenuItem& item = m_items[i];
        if (LinksSomewhere(item.m_url)) {
            html += u"<a href=\"";
            html += GetRealURL(item.m_url);
            html += u"\"";
            if (!item.m_target.IsEmpty()) {
                html += u" target=\"";
                html += item.m_target;
                html += u"\"";
            }
            html += u">";
        } else {
            html += u"<a href=\"#\">";
        }
        AppendIcon(html, item);
        html += item.m_text;
        html += u"</a>\r\n";
    }
    html += u"</div>\r\n";
    return html;
}
