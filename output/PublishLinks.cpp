// Publish sub-folders by file extension, local-file link rewriting, and the
// files and fonts the published page needs from the host.
#include "../core/CVelmoraExtension.h"
#include "ValueFormat.h"

namespace {
void AddUnique(CStringArray& list, const CString& text) {
    for (int i = 0; i < list.GetSize(); ++i)
        if (list[i] == text)
            return;
    list.Add(text);
}
} // namespace

CString CVelmoraExtension::GetPublishSubFolder(const CString& path) {
    int lastSlash = path.ReverseFind(u'\\');
    int forward = path.ReverseFind(u'/');
    if (forward > lastSlash)
        lastSlash = forward;
    int dot = path.ReverseFind(u'.');
    if (dot < 0 || dot < lastSlash)
        return CString();
    CString extension = path.Mid(dot + 1);
    extension.MakeLower();
    CString result;
    for (int i = 0; i < m_publishFolders.GetSize(); ++i) {
        m_publishFolders[i].MakeLower();
        if (GetSubString(m_publishFolders[i], 0, u'|') == extension)
            result = GetSubString(m_publishFolders[i], 1, u'|');
    }
    return result;
}

CString CVelmoraExtension::GetRealURL(const CString& link) {
    int start = link.Find(u"file://");
    if (start < 0)
        return link;
    int lastBackslash = link.ReverseFind(u'\\');
    if (lastBackslash < 0 || lastBackslash < start)
        return link;
    CString oldPart = link.Mid(start, lastBackslash - start + 1);
    CString newPart(u"./");
    CString folder = GetPublishSubFolder(link);
    if (!folder.IsEmpty())
        newPart += folder + u"/";
    CString result(link);
    result.Replace(oldPart, newPart);
    return result;
}

void CVelmoraExtension::IncludeResource(CStringArray& files) {
    AddUnique(files, u"jquery-1.12.4.min.js");
    if (m_easing != 0)
        AddUnique(files, u"jquery.ui.effect.min.js");
    bool icons = false;
    for (int i = 0; i < m_items.GetSize() && !icons; ++i) {
        const CMenuItem& item = m_items[i];
        icons = !item.m_icon.IsEmpty();
        for (int j = 0; j < item.m_children.GetSize() && !icons; ++j)
            icons = !item.m_children[j].m_icon.IsEmpty();
    }
    if (icons)
        AddUnique(files, u"fontawesome-webfont.ttf");
}

void CVelmoraExtension::IncludeFonts(CStringArray& fonts) {
    AddUnique(fonts, m_fontName);
}
