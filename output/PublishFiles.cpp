// Files written at publish time: the search icon and the local files that
// menu links point to. Failed copies and writes are skipped.
#include "../framework/FileSystem.h"
#include "PageOutput.h"

namespace {
int MakeDirectoryPath(const CString& path) {
    for (int i = 1; i < path.GetLength(); ++i)
        if (path[i] == u'\\')
            FileSystem::CreateDirectory(path.Left(i));
    return FileSystem::CreateDirectory(path) ? 1 : 0;
}

CString FileNameOfPath(const CString& path) {
    int slash = path.ReverseFind(u'\\');
    return slash < 0 ? path : path.Mid(slash + 1);
}

// The name after the last backslash may still hold "/" parts; Windows reads
// a part of two or more dots (trailing spaces ignored) as a step up, which
// would put the copy outside the publish folder and overwrite whatever is
// there. Such names are skipped like a failed copy.
bool StaysInFolder(const CString& name) {
    int dots = 0;
    bool onlyDots = true;
    for (int i = 0; i <= name.GetLength(); ++i) {
        char16_t c = i < name.GetLength() ? name[i] : u'/';
        if (c == u'/') {
            if (onlyDots && dots >= 2)
                return false;
            dots = 0;
            onlyDots = true;
        } else if (c == u'.') {
            ++dots;
        } else if (c != u' ') {
            onlyDots = false;
        }
    }
    return !name.IsEmpty();
}

int WriteResourceToFile(const char16_t* name, const char16_t* type, const CString& folder) {
    const void* data = nullptr;
    size_t size = 0;
    if (!LoadModuleResource(name, type, &data, &size))
        return 1;
    CString path(folder);
    path.TrimRight(u"\\");
    path += u"\\";
    path += name;
    path.MakeLower();
    return FileSystem::WriteFile(path, data, size) ? 1 : 0;
}
} // namespace

CString PageOutput::PrepareImagesFolder(CStringArray& publishFolders, const CString& root,
                                        const CString& file) {
    CString folder = PublishSubFolder(publishFolders, file);
    MakeDirectoryPath(root + folder);
    if (!folder.IsEmpty())
        folder += u"\\";
    return folder;
}

int PageOutput::CopyFiles(const CPageModel& page, const CString& folder) {
    CString root(folder);
    CString destination(root);
    destination += PrepareImagesFolder(page.m_publishFolders, root, u"x.png");
    WriteResourceToFile(u"searchicon.png", u"PNG", destination);
    for (int i = 0; i < page.m_items.GetSize(); ++i)
        CopyLinkedFiles(page.m_publishFolders, root, page.m_items[i]);
    return 1;
}

void PageOutput::CopyLinkedFiles(CStringArray& publishFolders, const CString& root,
                                 const CMenuItem& item) {
    int at = item.m_url.Find(u"file://");
    if (at >= 0) {
        CString source = item.m_url.Mid(at + 7);
        CString folder = PrepareImagesFolder(publishFolders, root, source);
        CString name = FileNameOfPath(source);
        if (StaysInFolder(name))
            FileSystem::CopyFile(source, root + folder + name);
    }
    for (int i = 0; i < item.m_children.GetSize(); ++i)
        CopyLinkedFiles(publishFolders, root, item.m_children[i]);
}
