// Files written at publish time: the search icon and the local files that
// menu links point to. Failed copies and writes are skipped.
#include "../framework/FileSystem.h"
#include "PageOutput.h"
#include "PublishPaths.h"

#include <algorithm>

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

CString PageOutput::PublishedFilePath(CStringArray& publishFolders, const CString& link) {
    if (!PublishPaths::IsLocalFileLink(link))
        return CString();
    // The name after the last backslash may still hold "/" parts; one that
    // climbs ("..") would put the copy outside the publish folder and
    // overwrite whatever is there. Such names are skipped like a failed copy.
    const CString source = PublishPaths::LocalPath(link);
    const CString name = FileNameOfPath(source);
    if (!PublishPaths::StaysInFolder(name))
        return CString();
    CString folder = PublishSubFolder(publishFolders, source);
    if (!folder.IsEmpty())
        folder += u"\\";
    return folder + name;
}

int PageOutput::CopyFiles(const CPageModel& page, const CString& folder) {
    CString root(folder);
    CString destination(root);
    destination += PrepareImagesFolder(page.m_publishFolders, root, u"x.png");
    // A folder link planted in the publish folder would take the file out of
    // it: such a write is skipped like a failed one.
    if (FileSystem::StaysInside(root, destination))
        WriteResourceToFile(u"searchicon.png", u"PNG", destination);
    for (int i = 0; i < page.m_items.GetSize(); ++i)
        CopyLinkedFiles(page.m_publishFolders, root, page.m_items[i]);
    return 1;
}

void PageOutput::CopyLinkedFiles(CStringArray& publishFolders, const CString& root,
                                 const CMenuItem& item) {
    const CString path = PublishedFilePath(publishFolders, item.m_url);
    if (!path.IsEmpty()) {
        const CString source = PublishPaths::LocalPath(item.m_url);
        PrepareImagesFolder(publishFolders, root, source);
        const CString target = root + path;
        const int parent = std::max(target.ReverseFind(u'\\'), target.ReverseFind(u'/'));
        if (FileSystem::StaysInside(root, target.Left(parent)))
            FileSystem::CopyFile(source, target);
    }
    for (int i = 0; i < item.m_children.GetSize(); ++i)
        CopyLinkedFiles(publishFolders, root, item.m_children[i]);
}
