#include "PublishFolderList.h"

#include "../output/PageOutput.h"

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
        if (entry.Find(u'|') > 0)
            m_entries.Add(entry);
        else if (!entry.IsEmpty())
            m_refused.Add(entry);
        start = end + 1;
    }
}

CString PublishFolderList::FolderOf(const CString& fileName) const {
    // The library's own lookup, so that the driver's files go where the
    // object's go, by the same rules (a folder that would leave the publish
    // folder is passed over); on a copy, since the lookup lower-cases it.
    CStringArray entries = m_entries;
    return PageOutput::PublishSubFolder(entries, fileName);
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
