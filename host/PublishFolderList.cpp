#include "PublishFolderList.h"

const char16_t* const PublishFolderList::kDefault =
    u"png|images;jpg|images;jpeg|images;gif|images;svg|images;pdf|files;zip|files;"
    u"js|scripts;css|styles;ttf|fonts;woff|fonts;woff2|fonts;otf|fonts";

PublishFolderList::PublishFolderList(const CString& list) {
    int start = 0;
    while (start <= list.GetLength()) {
        int end = list.Find(u';', start);
        if (end < 0)
            end = list.GetLength();
        CString entry = list.Mid(start, end - start);
        if (!entry.IsEmpty())
            m_entries.Add(entry);
        start = end + 1;
    }
}

CString PublishFolderList::FolderOf(const CString& fileName) const {
    int dot = fileName.ReverseFind(u'.');
    int slash = fileName.ReverseFind(u'\\');
    if (fileName.ReverseFind(u'/') > slash)
        slash = fileName.ReverseFind(u'/');
    if (dot < 0 || dot < slash)
        return CString();
    CString extension = fileName.Mid(dot + 1);
    extension.MakeLower();
    CString folder;
    for (int i = 0; i < m_entries.GetSize(); ++i) {
        const CString& entry = m_entries[i];
        int bar = entry.Find(u'|');
        CString key = bar < 0 ? entry : entry.Left(bar);
        key.MakeLower();
        if (key != extension)
            continue;
        folder = bar < 0 ? CString() : entry.Mid(bar + 1);
        int second = folder.Find(u'|');
        if (second >= 0)
            folder = folder.Left(second);
        folder.MakeLower();
    }
    return folder;
}

CString PublishFolderList::PathOf(const CString& fileName) const {
    CString folder = FolderOf(fileName);
    folder.Replace(u"/", u"\\");
    return folder.IsEmpty() ? fileName : folder + u"\\" + fileName;
}

CString PublishFolderList::UrlOf(const CString& fileName) const {
    CString path = PathOf(fileName);
    path.Replace(u"\\", u"/");
    return path;
}

CString RelativeUrl(const CString& from, const CString& to) {
    CString url;
    CString folder(from);
    folder.Replace(u"\\", u"/");
    folder.Trim();
    folder.TrimRight(u"/");
    if (!folder.IsEmpty()) {
        url += u"../";
        for (int i = 0; i < folder.GetLength(); ++i)
            if (folder[i] == u'/')
                url += u"../";
    }
    CString target(to);
    target.Replace(u"\\", u"/");
    return url + target;
}
