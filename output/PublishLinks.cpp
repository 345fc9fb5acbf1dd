// Publish sub-folders by file extension, local-file link rewriting, and the
// files and fonts the published page needs from the host.
#include "PageOutput.h"
#include "PublishPaths.h"
#include "ValueFormat.h"

namespace {
void AddUnique(CStringArray& list, const CString& text) {
    for (int i = 0; i < list.GetSize(); ++i)
        if (list[i] == text)
            return;
    list.Add(text);
}
} // namespace

CString PageOutput::PublishSubFolder(CStringArray& publishFolders, const CString& path) {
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
    for (int i = 0; i < publishFolders.GetSize(); ++i) {
        publishFolders[i].MakeLower();
        if (GetSubString(publishFolders[i], 0, u'|') != extension)
            continue;
        // A folder that would leave the publish folder ("..", a drive, a
        // leading separator) is passed over: the file goes to the publish
        // folder itself.
        result = GetSubString(publishFolders[i], 1, u'|');
        if (!PublishPaths::StaysInFolder(result))
            result.Empty();
    }
    return result;
}

CString PageOutput::RealURL(CStringArray& publishFolders, const CString& link) {
    if (!PublishPaths::IsLocalFileLink(link))
        return link;
    int lastBackslash = link.ReverseFind(u'\\');
    if (lastBackslash < 0)
        return link;
    // A name that would climb out of its folder is not copied either: the
    // page keeps the link as it was written.
    const CString name = link.Mid(lastBackslash + 1);
    if (!name.IsEmpty() && !PublishPaths::StaysInFolder(name))
        return link;
    // The local folder, from "file://" through the last backslash, becomes
    // the published one. It is the link's beginning, so it occurs nowhere
    // else in it (and a stored U+0000 cannot cut the text that is replaced).
    CString result(u"./");
    CString folder = PublishSubFolder(publishFolders, link);
    if (!folder.IsEmpty())
        result += folder + u"/";
    return result + name;
}

void PageOutput::IncludeResource(const CPageModel& page, CStringArray& files) {
    AddUnique(files, u"jquery-1.12.4.min.js");
    if (page.m_style.m_easing != 0)
        AddUnique(files, u"jquery.ui.effect.min.js");
    bool icons = false;
    for (int i = 0; i < page.m_items.GetSize() && !icons; ++i) {
        const CMenuItem& item = page.m_items[i];
        icons = !item.m_icon.IsEmpty();
        for (int j = 0; j < item.m_children.GetSize() && !icons; ++j)
            icons = !item.m_children[j].m_icon.IsEmpty();
    }
    if (icons)
        AddUnique(files, u"fontawesome-webfont.ttf");
}

void PageOutput::IncludeFonts(const CStyleSettings& style, CStringArray& fonts) {
    AddUnique(fonts, style.m_fontName);
}
